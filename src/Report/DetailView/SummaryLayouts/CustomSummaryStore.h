#pragma once
// The custom summary documents of one load of a report, by record ID. One
// store belongs to each report screen, which makes a new one on every fetch
// or refresh, so paging back to a record shows its document without asking
// the server again. Entries are never evicted; a failed download is not
// kept. Main queue only.

#include "Promise/Promise.h"

#include "RIRavaRodidirov/Forward.h"

#include "Foundation/Data.h"

#include <map>
#include <memory>
#include <string>

namespace plexora {

class CustomSummaryStore : public std::enable_shared_from_this<CustomSummaryStore> {
public:
    CustomSummaryStore();
    ~CustomSummaryStore();

    // The record's rendered document: from the cache, else downloaded for
    // the component and kept. Two requests for one uncached record both
    // download; the later answer is kept.
    Promises::Promise<Foundation::Data> retrieveSummary(const RIRavaRodidirov::Reports::Record& record,
                                                        const RIRavaRodidirov::ComponentProtocol& component);

    std::map<std::string, Foundation::Data> customSummaryDictionary;
};

}  // namespace plexora
