/*
 * Turns the callback answers of the report service into promises, and works out which query a
 * fetch carries. A fetch goes through a guarded promise, while a move goes through a keyed write
 * whose identity is built here from the record and its two columns. The query helpers hold no
 * state: they read the report the caller already has, and the absence of one means this is the
 * first fetch.
 */
#include "Kanban/KanbanListReport/KanbanReportPromises.h"

#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/ReportService.h"

#include "Promise/Promise.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

namespace {

// Empty both when the component has no open-URL info and when that info carries no query string,
// so callers can assign the result without checking.
std::optional<std::string> kanbanQueryString(const RR::ComponentProtocol& component) {
    const auto info = component.openUrlInfo();
    return info ? info->queryString : std::nullopt;
}

}  // namespace

Promises::Promise<RR::Reports::KanbanReport> KanbanReportPromises::fetchKanbanReport(
    const RR::ComponentProtocol& component, const RR::Reports::KanbanReportAPIConfiguration& configuration) {
    return RR::guardedPromise<RR::Reports::KanbanReport>([&](auto handler) {
        RR::KQReportService::shared()->fetchKanbanReport(RR::Reports::reportInfo(component), configuration,
                                                         std::move(handler));
    });
}

Promises::Promise<bool> KanbanReportPromises::updateKanbanRecord(const RR::ComponentProtocol& component,
                                                                 const std::string& recordID,
                                                                 const std::string& groupingFieldLinkName,
                                                                 const std::string& fromCategoryKey,
                                                                 const std::string& categoryKey,
                                                                 RR::CompletionHandler<bool> lateAnswer) {
    const auto info = RR::Reports::reportInfo(component);
    // The first body names the record, the second the change. Because the column left is part of
    // it, moving a card from "open" to "done" and later from "done" to "open" gives two
    // identities, and so does reaching "done" from "new". A missing owner or app link name counts
    // as an empty string.
    const RR::WriteIdentity move(
        "kanban move",
        RR::WriteBody{info.appOwner.value_or(""), info.appLinkName.value_or(""), info.linkName, recordID},
        RR::WriteBody{groupingFieldLinkName, fromCategoryKey, categoryKey});
    return RR::keyedWrite<bool>(move, std::move(lateAnswer), [&](const std::string& key, auto handler) {
        // The service is told only the new category; fromCategoryKey serves the identity alone.
        RR::KQReportService::shared()->updateKanbanRecord(info, recordID, groupingFieldLinkName, categoryKey,
                                                          std::move(handler), key);
    });
}

bool KanbanReportPromises::sendQueryString(const std::optional<RR::Reports::KanbanReport>& held,
                                           bool hostRetainsQuery) {
    // The host's wish wins before the held report is looked at, so this can be true with no report
    // at all.
    if (hostRetainsQuery) return true;
    if (!held || !held->report.component) return false;
    const auto info = held->report.component->openUrlInfo();
    return info && info->isToRetainQuery;
}

RR::ReportAPIConfiguration KanbanReportPromises::queryConfiguration(
    const std::optional<RR::Reports::KanbanReport>& held, const RR::Component& component,
    bool hostRetainsQuery) {
    RR::ReportAPIConfiguration configuration;
    if (!held) {
        configuration.queryString = kanbanQueryString(component);
        return configuration;
    }
    configuration.reportHierarchy = held->report.hierarchy;
    configuration.queryItems = held->report.queryItems;
    // A refetch reads the held report's own component, not the `component` argument, which matters
    // only on the first fetch. If the held report has no component, no query string is sent even
    // when the host retains it.
    if (sendQueryString(held, hostRetainsQuery) && held->report.component)
        configuration.queryString = kanbanQueryString(*held->report.component);
    return configuration;
}

}  // namespace plexora
