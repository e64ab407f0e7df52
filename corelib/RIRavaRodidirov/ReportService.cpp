/*
 * Gives each virtual report call a default answer, which is an error handed to its completion, and
 * keeps the one service the process has installed. A subclass overrides the calls it can serve;
 * the rest fall through to the bodies here, which ignore their arguments and pass the completion
 * and the call's name to one helper. Callers normally come in through `shared()`, which adds the
 * guard, while `installed()` chooses between the service last set and the default backend. That
 * choice reads a single slot that `setShared()` writes, both under the slot's mutex.
 */
#include "RIRavaRodidirov/ReportService.h"
#include "RIRavaRodidirov/CallGuard.h"

#include "RIRavaRodidirov/ComponentData.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Report/DeleteResponse.h"
#include "RIRavaRodidirov/Report/KanbanReport.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Foundation/Data.h"

#include <mutex>

namespace RIRavaRodidirov {

KQReportService::~KQReportService() = default;
// This class is declared in its own header, but its destructor lives here; defining it a second
// time elsewhere would break the link.
ARCacherDelegate::~ARCacherDelegate() = default;

namespace {

// T is deduced from the completion, so one helper serves calls of every result type. The operation
// is spelled by hand at each call and ends the message: "fetchMapReport" gives "The report service
// does not answer fetchMapReport". Keep it equal to the method's name when renaming one.
template <class T>
void unanswered(CompletionHandler<T>& completion, const char* operation) {
    // Only the error side is filled, so no empty T is made up that a caller could take for a real
    // answer.
    const Result<T> failure{Base::makeUnexpected(
        Base::makeError<Base::GenericError>(std::string("The report service does not answer ") + operation))};
    // The completion is invoked before the report call returns, on the thread that made it. Code
    // calling an unguarded service must therefore not hold a non-recursive lock that its
    // completion takes too.
    completion(failure);
}

}  // namespace

void KQReportService::fetchListReport(const Reports::ReportInfo&, const ListReportAPIConfiguration&,
                                      CompletionHandler<ListReport> completion, bool) {
    unanswered(completion, "fetchListReport");
}
// An error rather than a count of 0, so that a report nobody counted is not shown as an empty one.
void KQReportService::fetchTotalRecordsCount(const Reports::ReportInfo&, const ReportAPIConfiguration&,
                                             CompletionHandler<int> completion) {
    unanswered(completion, "fetchTotalRecordsCount");
}
void KQReportService::fetchCalendarReport(const Reports::ReportInfo&,
                                          const Reports::CalendarReportAPIConfiguration&,
                                          CompletionHandler<Reports::ChildReport> completion) {
    unanswered(completion, "fetchCalendarReport");
}
void KQReportService::fetchMapReport(const Reports::ReportInfo&, const Reports::MapReportAPIConfiguration&,
                                     CompletionHandler<Reports::ChildReport> completion) {
    unanswered(completion, "fetchMapReport");
}
void KQReportService::fetchKanbanReport(const Reports::ReportInfo&,
                                        const Reports::KanbanReportAPIConfiguration&,
                                        CompletionHandler<Reports::KanbanReport> completion) {
    unanswered(completion, "fetchKanbanReport");
}
// The three strings are the record's ID, the grouping field's link name and the column's key, in
// that order; being of one type, swapped ones still compile. The last parameter is the write key.
// Its default stands in the header alone, and C++ takes a default from the static type of the
// call, so an override should repeat the same one.
void KQReportService::updateKanbanRecord(const Reports::ReportInfo&, const std::string&, const std::string&,
                                         const std::string&, CompletionHandler<bool> completion,
                                         const std::optional<std::string>&) {
    unanswered(completion, "updateKanbanRecord");
}
void KQReportService::exportReport(const Reports::ReportInfo&, const Reports::ExportActionType&,
                                   const ReportAPIConfiguration&, const Reports::ExportConfiguration&,
                                   CompletionHandler<Foundation::Data> completion) {
    unanswered(completion, "exportReport");
}
// The call fails as a whole, without a result per record, and does so even for an empty list of
// IDs.
void KQReportService::deleteRecords(const std::vector<std::string>&, const Reports::ReportInfo&,
                                    CompletionHandler<Reports::DeleteResponse> completion,
                                    const std::optional<std::string>&) {
    unanswered(completion, "deleteRecords");
}
// The completion gets an error and not `false`, so a caller can tell a service that cannot copy
// from one that answered.
void KQReportService::duplicateRecords(const std::vector<std::string>&, const Reports::ReportInfo&,
                                       CompletionHandler<bool> completion,
                                       const std::optional<std::string>&) {
    unanswered(completion, "duplicateRecords");
}
void KQReportService::fetchView(const Reports::ReportInfo&, CompletionHandler<ComponentData> completion) {
    unanswered(completion, "fetchView");
}
void KQReportService::fetchPivotUrl(const Reports::ReportInfo&, CompletionHandler<std::string> completion) {
    unanswered(completion, "fetchPivotUrl");
}
void KQReportService::fetchLocations(const std::string&, int,
                                     CompletionHandler<std::vector<Reports::LocationInfo>> completion) {
    unanswered(completion, "fetchLocations");
}
void KQReportService::fetchAggregateSummaryInfo(
    const ComponentProtocol&, const ReportAPIConfiguration&,
    CompletionHandler<std::vector<Reports::AggregateSummaryInfo>> completion) {
    unanswered(completion, "fetchAggregateSummaryInfo");
}
// The unnamed optionals are the field's link name, the 1-based start and the digest of the page
// before; the bool asks for all options at once.
void KQReportService::fetchFilterOptions(const Reports::ReportInfo&, const std::optional<std::string>&,
                                         std::optional<int>, const std::optional<std::string>&, bool,
                                         CompletionHandler<std::vector<Reports::Filter>> completion) {
    unanswered(completion, "fetchFilterOptions");
}
void KQReportService::fetchBlueprintInfo(const Reports::BaseReport&, const Reports::Record&,
                                         CompletionHandler<Reports::BlueprintInfo> completion) {
    unanswered(completion, "fetchBlueprintInfo");
}
// Nothing is written here, so the write key goes unused and a retry with it meets the same error.
void KQReportService::executeTransition(const Reports::Transition&, const Reports::BlueprintInfo&,
                                        const Reports::Record&, const Reports::BaseReport&,
                                        CompletionHandler<Reports::CustomActionResponse> completion,
                                        const std::optional<std::string>&) {
    unanswered(completion, "executeTransition");
}
void KQReportService::performCustomAction(const std::string&, const std::vector<std::string>&,
                                          const Reports::ReportInfo&,
                                          CompletionHandler<Reports::CustomActionResponse> completion,
                                          const std::optional<std::string>&) {
    unanswered(completion, "performCustomAction");
}
// An override that logs nothing on purpose has to answer for itself: left to this body, the caller
// sees a failure.
void KQReportService::auditLog(Reports::AuditActionType, const Reports::ReportInfo&,
                               const std::vector<Reports::Record>&, const ReportAPIConfiguration&,
                               CompletionHandler<bool> completion) {
    unanswered(completion, "auditLog");
}
void KQReportService::exportCustomRecordSummary(const std::string&, const Reports::ReportInfo&,
                                                std::optional<bool>, std::optional<Reports::AuditActionType>,
                                                CompletionHandler<Foundation::Data> completion) {
    unanswered(completion, "exportCustomRecordSummary");
}
void KQReportService::pushNotification(bool, const Reports::ReportInfo&, CompletionHandler<bool> completion) {
    unanswered(completion, "pushNotification");
}
void KQReportService::downloadImage(const Reports::RecordValue&, const std::string&,
                                    CompletionHandler<Foundation::Data> completion) {
    unanswered(completion, "downloadImage");
}
void KQReportService::downloadMedia(const std::string&,
                                    const std::optional<Reports::FileDownloadAPIServiceProperties>&,
                                    CompletionHandler<Foundation::Data> completion) {
    unanswered(completion, "downloadMedia");
}
void KQReportService::downloadSubFormImage(const std::string&,
                                           CompletionHandler<Foundation::Data> completion) {
    unanswered(completion, "downloadSubFormImage");
}
void KQReportService::downloadARThumbnail(const Reports::ARData&,
                                          CompletionHandler<Foundation::Data> completion) {
    unanswered(completion, "downloadARThumbnail");
}
// The cacher is not called or kept; this call's share of it ends with the call.
void KQReportService::downloadARModel(const Reports::ARData&, std::shared_ptr<ARCacherDelegate>,
                                      CompletionHandler<Foundation::Data> completion) {
    unanswered(completion, "downloadARModel");
}
void KQReportService::fetchARDetails(const Reports::ARData&,
                                     CompletionHandler<Reports::ARDetails> completion) {
    unanswered(completion, "fetchARDetails");
}
// The value is not handed back as it came, so a still encrypted text cannot pass for the decrypted
// one.
void KQReportService::decryptValue(const Reports::RecordValue&, const Reports::Record&,
                                   const ComponentProtocol&,
                                   CompletionHandler<Reports::RecordValue> completion) {
    unanswered(completion, "decryptValue");
}
void KQReportService::fetchRelatedReport(const std::string&, const Reports::ReportInfo&,
                                         const Reports::DataBlock&, const ReportAPIConfiguration&,
                                         CompletionHandler<ListReport> completion) {
    unanswered(completion, "fetchRelatedReport");
}
void KQReportService::loadMoreRecordsInRelatedReport(const ListReport&, const std::string&,
                                                     const Reports::ReportInfo&, const Reports::DataBlock&,
                                                     const ReportAPIConfiguration&,
                                                     CompletionHandler<ListReport> completion) {
    unanswered(completion, "loadMoreRecordsInRelatedReport");
}

namespace {

// The mutex guards `service`. A null `service` means that none is installed, which is also the
// state at the start.
struct Slot {
    std::mutex mutex;
    std::shared_ptr<KQReportService> service;
};

// Made on first use, which C++ does once even when threads race, and never deleted: a call
// arriving while the process exits still finds a live mutex. The service left in it is likewise
// not released at exit.
Slot& slot() {
    static auto* made = new Slot();
    return *made;
}

}  // namespace

std::shared_ptr<KQReportService> KQReportService::shared() {
    return callguard::boundary<KQReportService>();
}

// Returns a shared pointer of the caller's own, so a service replaced by `setShared()` in the
// middle of a call lives until that caller lets go.
std::shared_ptr<KQReportService> KQReportService::installed() {
    auto& s = slot();
    std::lock_guard lock(s.mutex);
    if (s.service) return s.service;
    // The default is asked for each time and not stored in the slot. This runs with the lock held,
    // and the mutex is not recursive, so making the backend must not call `installed()` or
    // `setShared()` on this thread.
    return ServiceLocator::defaultBackend();
}

// After `setShared(a)`, `installed()` gives a; after `setShared(nullptr)` it gives the default
// backend again. Pointers handed out earlier keep their old service.
void KQReportService::setShared(std::shared_ptr<KQReportService> service) {
    auto& s = slot();
    std::lock_guard lock(s.mutex);
    // The slot's hold on the previous service ends here, under the lock. If it was the last one,
    // that service's destructor runs now and must not come back to this slot.
    s.service = std::move(service);
}

}  // namespace RIRavaRodidirov
