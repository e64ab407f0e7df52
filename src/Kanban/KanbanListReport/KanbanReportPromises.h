#pragma once
// The kanban calls of the core report service as promises, and the query a
// board or a column asks with: the held report's hierarchy and query items,
// with the component's open-URL query string on the first fetch and
// afterwards only when it is to be kept.

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/Report/KanbanReport.h"
#include "RIRavaRodidirov/Services.h"

#include <optional>
#include <string>

namespace Promises {
template <class T>
class Promise;
}

namespace plexora {

class KanbanReportPromises {
public:
    KanbanReportPromises() = delete;
    static Promises::Promise<RIRavaRodidirov::Reports::KanbanReport> fetchKanbanReport(
        const RIRavaRodidirov::ComponentProtocol& component,
        const RIRavaRodidirov::Reports::KanbanReportAPIConfiguration& configuration);
    // A move is one attempt with one key (WriteKey.h) until an answer says
    // what happened: the same move (the record, from its column, to the
    // other) asked again is made once; another is a write of its own. Its
    // answer after the time-out goes to `lateAnswer`.
    static Promises::Promise<bool> updateKanbanRecord(
        const RIRavaRodidirov::ComponentProtocol& component, const std::string& recordID,
        const std::string& groupingFieldLinkName, const std::string& fromCategoryKey,
        const std::string& categoryKey, RIRavaRodidirov::CompletionHandler<bool> lateAnswer = nullptr);

    // Whether a refetch keeps the query string: the host says so, else the
    // held report's component does.
    static bool sendQueryString(const std::optional<RIRavaRodidirov::Reports::KanbanReport>& held,
                                bool hostRetainsQuery);
    // Without a report (the first fetch) the component's query string is sent.
    static RIRavaRodidirov::ReportAPIConfiguration queryConfiguration(
        const std::optional<RIRavaRodidirov::Reports::KanbanReport>& held,
        const RIRavaRodidirov::Component& component, bool hostRetainsQuery);
};

}  // namespace plexora
