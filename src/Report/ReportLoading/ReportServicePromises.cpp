/*
 * Turns the core report service's handler-style calls into promises: each method passes the shared
 * service a handler that settles the promise it returns. Transitions and custom actions go through
 * keyedWrite, which takes an identity of the write and supplies a key for the core call; the rest
 * go through guardedPromise. Only the list fetch and the total count inspect the answer before
 * passing it on, and both use the same test for impossible counts. No state is kept here between
 * calls, but a transition needs the blueprint info that fetchBlueprintInfo brings.
 */
#include "Report/ReportLoading/ReportServicePromises.h"

#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/ReportService.h"

#include "Foundation/Data.h"
#include "Promise/Promise.h"

#include <limits>

namespace plexora {

namespace RR = RIRavaRodidirov;
using RR::Reports::ReportInfo;

namespace {

// Gives both answer checks in this file the same error case, invalidResponse, so a caller can
// treat an unusable answer alike wherever it was found; only the reason text differs.
Base::Error unreadableReport(const std::string& why) {
    return Base::makeError<RR::PlexoraError::ResponseError>(
        RR::PlexoraError::ResponseError::Case::invalidResponse, std::optional<std::string>(why));
}

// A count no report can have: below zero, or the largest number (an
// overflowed or unset counter on the way).
bool isGarbageCount(long long count) {
    // Takes a long long so that an int and any wider counter widen without loss before the
    // comparison. With a 32-bit int, -1 and 2147483647 are garbage, while 0 and 2147483646 pass:
    // an empty report is a valid count.
    return count < 0 || count >= std::numeric_limits<int>::max();
}

}  // namespace

// Fetches one page, then checks it. Whether it is a first page is worked out before the answer
// comes and captured by value, because the configuration is only borrowed and may be gone by then.
// A startIndex of 0 or 1 without a prefetched base report counts as first; startIndex 51, or any
// index with a prefetched report, does not, and such a page passes even without a base report.
Promises::Promise<RR::Reports::ChildReport> ReportServicePromises::fetchListReport(
    const RR::ComponentProtocol& component, const RR::ListReportAPIConfiguration& listReportAPIInfo,
    bool shouldCacheResponse) {
    // The lambda captures the arguments by reference, here and in the other methods, so it has to
    // run before the method returns; it must not be stored for a later start.
    return RR::guardedPromise<RR::Reports::ChildReport>([&](auto handler) {
               auto info = RR::Reports::reportInfo(component);
               RR::KQReportService::shared()->fetchListReport(info, listReportAPIInfo, std::move(handler),
                                                              shouldCacheResponse);
           })
        .then([firstPage = listReportAPIInfo.fetchMode.startIndex <= 1 &&
                           !listReportAPIInfo.moreInfo.prefetchedBaseReport](
                  RR::Reports::ChildReport page) -> Promises::Promise<RR::Reports::ChildReport> {
            // A first page without its report has nothing to lay its rows out by.
            if (firstPage && !page.baseReport)
                return Promises::Promise<RR::Reports::ChildReport>::error(
                    unreadableReport("The report's answer came without the report."));
            // An impossible total costs the page only its total, as the rows are still usable: a
            // total of -1 becomes unset, while 0 stays. Readers of the page must therefore expect
            // no total even when the server sent one.
            if (page.totalRecords && isGarbageCount(*page.totalRecords)) page.totalRecords.reset();
            return Promises::Promise<RR::Reports::ChildReport>::value(std::move(page));
        });
}

// Here the count is the whole answer, so an impossible one rejects the promise, whereas
// fetchListReport merely drops it. A caller can thus tell a failed count from a report with 0
// records.
Promises::Promise<int> ReportServicePromises::fetchTotalRecordsCount(
    const RR::ComponentProtocol& report, const RR::ReportAPIConfiguration& apiConfig) {
    return RR::guardedPromise<int>([&](auto handler) {
               RR::KQReportService::shared()->fetchTotalRecordsCount(RR::Reports::reportInfo(report),
                                                                     apiConfig, std::move(handler));
           })
        .then([](int count) -> Promises::Promise<int> {
            if (isGarbageCount(count))
                return Promises::Promise<int>::error(
                    unreadableReport("The report's count " + std::to_string(count) + " cannot be right."));
            return Promises::Promise<int>::value(count);
        });
}

// Unlike a list page, the calendar answer is not checked for its base report or its total, so a
// caller has to handle either being absent. The map fetch below passes its answer on in the same
// way.
Promises::Promise<RR::Reports::ChildReport> ReportServicePromises::fetchCalendarReport(
    const RR::ComponentProtocol& component,
    const RR::Reports::CalendarReportAPIConfiguration& calendarAPIInfo) {
    return RR::guardedPromise<RR::Reports::ChildReport>([&](auto handler) {
        auto info = RR::Reports::reportInfo(component);
        RR::KQReportService::shared()->fetchCalendarReport(info, calendarAPIInfo, std::move(handler));
    });
}

Promises::Promise<RR::Reports::ChildReport> ReportServicePromises::fetchMapReport(
    const RR::ComponentProtocol& from, const RR::Reports::MapReportAPIConfiguration& mapInfo) {
    return RR::guardedPromise<RR::Reports::ChildReport>([&](auto handler) {
        auto info = RR::Reports::reportInfo(from);
        RR::KQReportService::shared()->fetchMapReport(info, mapInfo, std::move(handler));
    });
}

// The core takes the report info first and the action type second, the reverse of this signature,
// so keep the order in mind when changing either.
Promises::Promise<Foundation::Data> ReportServicePromises::exportReport(
    const RR::Reports::ExportActionType& with, const RR::ComponentProtocol& for_,
    const RR::ReportAPIConfiguration& reportConfig, const RR::Reports::ExportConfiguration& exportConfig) {
    return RR::guardedPromise<Foundation::Data>([&](auto handler) {
        auto info = RR::Reports::reportInfo(for_);
        RR::KQReportService::shared()->exportReport(info, with, reportConfig, exportConfig,
                                                    std::move(handler));
    });
}

// Text and limit reach the core as given: an empty search or a limit of 0 still starts a call, so
// a caller wanting none must hold it back.
Promises::Promise<std::vector<RR::Reports::LocationInfo>> ReportServicePromises::fetchLocation(
    const std::string& searchText, int limit) {
    return RR::guardedPromise<std::vector<RR::Reports::LocationInfo>>([&](auto handler) {
        RR::KQReportService::shared()->fetchLocations(searchText, limit, std::move(handler));
    });
}

Promises::Promise<std::vector<RR::Reports::AggregateSummaryInfo>>
ReportServicePromises::fetchAggregateSummary(const RR::ComponentProtocol& component,
                                             const RR::ReportAPIConfiguration& configuration) {
    return RR::guardedPromise<std::vector<RR::Reports::AggregateSummaryInfo>>([&](auto handler) {
        // The core takes the component itself here, not a reportInfo made from it as in the
        // fetches above.
        RR::KQReportService::shared()->fetchAggregateSummaryInfo(component, configuration,
                                                                 std::move(handler));
    });
}

// The result is what executeTransition takes as its blueprint, including the current stage that
// goes into the identity of that write, so fetch it for the same record.
Promises::Promise<RR::Reports::BlueprintInfo> ReportServicePromises::fetchBlueprintInfo(
    const RR::Reports::BaseReport& report, const RR::Reports::Record& record) {
    return RR::guardedPromise<RR::Reports::BlueprintInfo>([&](auto handler) {
        RR::KQReportService::shared()->fetchBlueprintInfo(report, record, std::move(handler));
    });
}

// The record comes from one argument and its stage from another, so the caller has to pair a
// record with its own blueprint info. The stage is part of the identity beside the transition's
// link name: the same transition taken from another stage is described as a different write.
Promises::Promise<RR::Reports::CustomActionResponse> ReportServicePromises::executeTransition(
    const RR::Reports::Transition& transition, const RR::Reports::BlueprintInfo& of,
    const RR::Reports::Record& in, const RR::Reports::BaseReport& report) {
    // A transition is a write of its record: keyed, so a retry after a lost answer takes it once.
    const RR::WriteIdentity write("transition", RR::WriteBody{report.formLinkName, in.recordID},
                                  RR::WriteBody{of.currentStage, transition.linkName});
    return RR::keyedWrite<RR::Reports::CustomActionResponse>(
        write, nullptr, [&](const std::string& key, auto handler) {
            // The key has to travel with the core call; without it the request would carry nothing
            // to tie a retry to the first attempt.
            RR::KQReportService::shared()->executeTransition(transition, of, in, report, std::move(handler),
                                                             key);
        });
}

Promises::Promise<RR::Reports::CustomActionResponse> ReportServicePromises::performCustomAction(
    const std::string& workFlowLinkName, const std::vector<std::string>& onRecords,
    const RR::ComponentProtocol& fromReport) {
    // Made once, outside the lambda, because the identity and the core call both need it and must
    // describe the same report.
    const auto info = RR::Reports::reportInfo(fromReport);
    // The identity names the target first (owner, app, report and the record ids) and then the
    // workflow run on it. An absent owner or app becomes an empty string, which keeps the parts in
    // fixed positions. Leaving the record ids out would give runs on different records the same
    // identity.
    const RR::WriteIdentity write(
        "custom action",
        RR::WriteBody{info.appOwner.value_or(""), info.appLinkName.value_or(""), info.linkName}.add(
            onRecords),
        RR::WriteBody{workFlowLinkName});
    return RR::keyedWrite<RR::Reports::CustomActionResponse>(
        write, nullptr, [&](const std::string& key, auto handler) {
            RR::KQReportService::shared()->performCustomAction(workFlowLinkName, onRecords, info,
                                                               std::move(handler), key);
        });
}

// The caller supplies a ready ReportInfo, so no component is converted here; the same holds for
// exportCustomRecordSummary.
Promises::Promise<bool> ReportServicePromises::auditLog(RR::Reports::AuditActionType action,
                                                        const ReportInfo& in,
                                                        const std::vector<RR::Reports::Record>& records,
                                                        const RR::ReportAPIConfiguration& apiConfig) {
    return RR::guardedPromise<bool>([&](auto handler) {
        RR::KQReportService::shared()->auditLog(action, in, records, apiConfig, std::move(handler));
    });
}

// Both optionals are passed on still unset when the caller leaves them so; no default is chosen at
// this level.
Promises::Promise<Foundation::Data> ReportServicePromises::exportCustomRecordSummary(
    const std::string& recordID, const ReportInfo& ofReport, std::optional<bool> hasPrintTemplate,
    std::optional<RR::Reports::AuditActionType> actionType) {
    return RR::guardedPromise<Foundation::Data>([&](auto handler) {
        RR::KQReportService::shared()->exportCustomRecordSummary(recordID, ofReport, hasPrintTemplate,
                                                                 actionType, std::move(handler));
    });
}

// One core call serves both directions: true asks for notifications on this report and false turns
// them off.
Promises::Promise<bool> ReportServicePromises::mobileNotification(bool enable,
                                                                  const RR::ComponentProtocol& component) {
    return RR::guardedPromise<bool>([&](auto handler) {
        auto info = RR::Reports::reportInfo(component);
        RR::KQReportService::shared()->pushNotification(enable, info, std::move(handler));
    });
}

Promises::Promise<Foundation::Data> ReportServicePromises::downloadImage(const RR::Reports::RecordValue& from,
                                                                         const std::string& recordId) {
    return RR::guardedPromise<Foundation::Data>([&](auto handler) {
        RR::KQReportService::shared()->downloadImage(from, recordId, std::move(handler));
    });
}

Promises::Promise<Foundation::Data> ReportServicePromises::downloadMedia(
    const std::string& from, const std::optional<RR::Reports::FileDownloadAPIServiceProperties>& using_) {
    return RR::guardedPromise<Foundation::Data>([&](auto handler) {
        RR::KQReportService::shared()->downloadMedia(from, using_, std::move(handler));
    });
}

Promises::Promise<Foundation::Data> ReportServicePromises::downloadSubFormImage(const std::string& from) {
    return RR::guardedPromise<Foundation::Data>(
        [&](auto handler) { RR::KQReportService::shared()->downloadSubFormImage(from, std::move(handler)); });
}

Promises::Promise<Foundation::Data> ReportServicePromises::downloadARThumbnail(
    const RR::Reports::ARData& arData) {
    return RR::guardedPromise<Foundation::Data>([&](auto handler) {
        RR::KQReportService::shared()->downloadARThumbnail(arData, std::move(handler));
    });
}

Promises::Promise<Foundation::Data> ReportServicePromises::downloadARModel(
    const RR::Reports::ARData& arData, std::shared_ptr<RR::ARCacherDelegate> using_) {
    return RR::guardedPromise<Foundation::Data>([&](auto handler) {
        // The delegate is moved out of the by-value parameter, so this lambda can hand it over
        // only once; a second run would pass a null pointer.
        RR::KQReportService::shared()->downloadARModel(arData, std::move(using_), std::move(handler));
    });
}

// The value is not enough by itself: the core is also given the record holding it and the report
// component, again without a reportInfo conversion. The decrypted value arrives as a new result,
// and the const argument stays as it was.
Promises::Promise<RR::Reports::RecordValue> ReportServicePromises::decryptValue(
    const RR::Reports::RecordValue& value, const RR::Reports::Record& in,
    const RR::ComponentProtocol& ofReport) {
    return RR::guardedPromise<RR::Reports::RecordValue>([&](auto handler) {
        RR::KQReportService::shared()->decryptValue(value, in, ofReport, std::move(handler));
    });
}

}  // namespace plexora
