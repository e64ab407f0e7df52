// The local backend's pivot tables and charts: pivots/<linkName>.json
// (Report/PivotPage.h) names the report whose records a pivot sums up; the
// page is rendered from them when asked for and served on the loopback
// address, where the pivot screen's web view loads it.

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/LocalBackendFiles.h"

#include "RIRavaRodidirov/JSONReading.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/PivotPage.h"
#include "RIRavaRodidirov/Report/PivotPageServer.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/Report/ReportRecordStore.h"

#include <nlohmann/json.hpp>

namespace RIRavaRodidirov {

namespace {

// Wraps a plain text message as the generic error type, so the failures worded in this file all
// take the same shape. The message is taken by value and moved on.
Base::Error pivotFailure(std::string message) {
    return Base::makeError<Base::GenericError>(std::move(message));
}

}  // namespace

// Works in two stages. The pivot's own file is read and decoded on the spot, and the rest waits
// until the store is free and the source report is seeded. Each path answers the handler once,
// with the page's address or an error.
void LocalBackend::fetchPivotUrl(const Reports::ReportInfo& report,
                                 CompletionHandler<std::string> completion) {
    using R = Result<std::string>;
    if (!isNetworkAvailable()) return completion(R(Base::makeUnexpected(localbackend::offlineError())));
    const std::string owner = report.appOwner.value_or("");
    const std::string app = report.appLinkName.value_or("");
    // Captures by reference, so it may be used only before this method returns and must not be
    // carried into the callbacks below.
    const auto notFound = [&] {
        return R(Base::makeUnexpected(pivotFailure("The pivot \"" + report.linkName + "\" was not found.")));
    };
    // The three names become parts of a file path, so they are checked before any path is built. A
    // refused name gets the same answer as a missing pivot.
    if (!localbackend::isPlainName(owner) || !localbackend::isPlainName(app) ||
        !localbackend::isPlainName(report.linkName))
        return completion(notFound());
    const auto folder = applicationFolder(owner, app);
    if (folder.empty()) return completion(notFound());
    const auto file = folder / "pivots" / (report.linkName + ".json");
    // Three outcomes are kept apart: an error when the read fails, an empty optional when there is
    // no document, and the document itself.
    auto document = localbackend::readSampleDocument(localbackend::SampleDocument::pivot, file);
    if (!document) return completion(R(Base::makeUnexpected(document.error())));
    if (!*document) return completion(notFound());
    Reports::PivotDefinition pivot;
    try {
        // Decoding reports a malformed document by throwing. The fault is turned into an ordinary
        // failure here, so it does not leave through the caller.
        pivot = Reports::PivotDefinition::decode(**document);
    } catch (const jsonreading::Fault& fault) {
        return completion(R(Base::makeUnexpected(
            pivotFailure("The pivot cannot be read: " + localbackend::documentFault(file, fault)))));
    }
    const bool chart = report.type == ComponentType::pivotChart;
    const Reports::ReportRecordStore::Scope scope{owner, app};
    // Copied out first, because the capture list below moves the pivot away and its report name
    // could no longer be read from it.
    const std::string source = pivot.report;
    // A store another program holds is waited for off the main thread, as a list's page is.
    whenStoreFree<std::string>(
        [pivot = std::move(pivot), chart, scope, source](LocalBackend& self,
                                                         CompletionHandler<std::string> answered) {
            // The inner callback takes copies of the pivot and scope. The scope's owner and app
            // are also arguments of this same call, so moving the scope into the capture could
            // empty them before they are read.
            self.withSeededReport(scope.owner, scope.app, source,
                                  [&self, pivot, chart, scope, completion = std::move(answered)](
                                      Result<Reports::ReportDefinition> definition) mutable {
                                      if (!definition)
                                          return completion(R(Base::makeUnexpected(definition.error())));
                                      // Checked before the records are read, so a pivot that does
                                      // not fit the report's definition fails without that work.
                                      if (auto wrong = pivot.mismatch(*definition))
                                          return completion(R(Base::makeUnexpected(pivotFailure(*wrong))));
                                      auto stored =
                                          self.recordStore()->formRecords(scope, definition->formLinkName);
                                      if (!stored) return completion(R(Base::makeUnexpected(stored.error())));
                                      std::vector<Reports::PivotRecord> records;
                                      records.reserve(stored->size());
                                      // Only the values are wanted for the page, and they are
                                      // moved out, so the stored list must not be read after this
                                      // loop.
                                      for (auto& record : *stored)
                                          records.push_back(std::move(record.values));
                                      // Held from the check through the publishing, so two pivots
                                      // asked for at once cannot each create a page server. The
                                      // server is made for the first pivot and kept for later
                                      // ones.
                                      std::lock_guard made(self.m_pivotPagesMutex);
                                      if (!self.m_pivotPages)
                                          self.m_pivotPages = std::make_unique<Reports::PivotPageServer>();
                                      completion(self.m_pivotPages->publish(
                                          Reports::renderPivotPage(pivot, *definition, records, chart)));
                                  });
        },
        std::move(completion));
}

}  // namespace RIRavaRodidirov
