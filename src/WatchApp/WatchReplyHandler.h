#pragma once
// Answers the watch's requests: the list of chosen reports, and pages of a
// report's records.

#include "WatchApp/WatchMessages.h"

#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class WatchReplyHandler {
public:
    static constexpr int pageSize = 50;

    static WatchReplyHandler& default_();
    // Whether the shared handler has been made.
    static bool hasDefault();

    // ["reports": the whole list] or ["nodata": ""].
    void loadReports(const WatchConnectivity::ReplyHandler& reply);
    // ["records": …, "totalRecords": n], ["nodata": ""] or ["error": text];
    // the reply comes from the main queue.
    void fetchReport(const WatchDictionary& message, WatchConnectivity::ReplyHandler reply);

    // One record as the watch shows it.
    static WatchDictionary recordDictionary(const RIRavaRodidirov::Reports::Record& record,
                                            const RIRavaRodidirov::Reports::ChildReport& report);

private:
    WatchReplyHandler() = default;
};

}  // namespace plexora
