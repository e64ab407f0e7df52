#pragma once
// The keys of the messages between phone and watch, and the events the
// phone reports to the watch.

#include "WatchConnectivity/WCSession.h"

namespace plexora {

using WatchDictionary = WatchConnectivity::Message;

// Every message from the watch names its request under "watchMessage".
struct WatchMessage {
    static constexpr const char* key = "watchMessage";
    struct Keys {
        static constexpr const char* authentication = "authentication";
        static constexpr const char* syncReports = "syncReports";
        static constexpr const char* fetchReport = "fetchReport";
        static constexpr const char* fromIndex = "fromIndex";
        static constexpr const char* removeReport = "removeReport";
    };
};

struct WatchReply {
    struct Keys {
        static constexpr const char* noData = "nodata";
        static constexpr const char* error = "error";
        static constexpr const char* reports = "reports";
        static constexpr const char* records = "records";
        static constexpr const char* totalRecords = "totalRecords";
    };
};

// An event for the watch; every message names it under "applicationMessage".
class ApplicationMessage {
public:
    static constexpr const char* key = "applicationMessage";
    struct Keys {
        static constexpr const char* addedReport = "addedReport";
        static constexpr const char* removedReport = "removedReport";
        static constexpr const char* userSignedOut = "userSignedOut";
    };
    enum class Kind { addedReport, removedReport, userSignedOut };

    static ApplicationMessage addedReport(WatchDictionary report) {
        return {Kind::addedReport, std::move(report)};
    }
    static ApplicationMessage removedReport(WatchDictionary report) {
        return {Kind::removedReport, std::move(report)};
    }
    static ApplicationMessage userSignedOut() { return {Kind::userSignedOut, {}}; }

    Kind kind() const { return m_kind; }
    // The report's dictionary with the event's name set under the key; only
    // the name for a sign-out.
    WatchDictionary message() const;

private:
    ApplicationMessage(Kind kind, WatchDictionary report) : m_kind(kind), m_report(std::move(report)) {}
    Kind m_kind;
    WatchDictionary m_report;
};

}  // namespace plexora
