/*
 * Offers the core report service as static functions that return promises, so callers can chain
 * loads, exports, downloads and record actions without passing handlers. Nothing is shared between
 * calls in this class. Two results are examined on the way: a list page can be rejected or lose
 * its total, and a total count can be rejected. Most service types are only forward declared,
 * which keeps this header light but means a caller must include the full definitions of the
 * promise and of the result it uses.
 */
#pragma once
// Promise forms of the core report service's calls: each starts one core
// call and settles with its outcome unchanged. Calls that take a component
// hand the core its reportInfo(), made just before the call.

#include "Foundation/Forward.h"
#include "RIRavaRodidirov/Forward.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Promises {
// Declaring functions that return Promise<T> needs no definition of it; calling them does, so
// callers include Promise/Promise.h themselves.
template <class T>
class Promise;
}
namespace RIRavaRodidirov::Reports {
// An enum can be declared ahead only with its underlying type, and this one must match the
// definition or the two will not compile together. The declaration makes the type complete, so it
// can be passed by value and held in an optional below.
enum class AuditActionType : std::uint8_t;
}  // namespace RIRavaRodidirov::Reports

namespace plexora {

class ReportServicePromises {
public:
    // Only static functions live here, so creating an object is ruled out at compile time.
    ReportServicePromises() = delete;
    using Data = Foundation::Data;

    // Rejects when a first page comes without its base report, unless the configuration already
    // carries a prefetched one. An impossible total is cleared instead, and the page still
    // arrives.
    static Promises::Promise<RIRavaRodidirov::Reports::ChildReport> fetchListReport(
        const RIRavaRodidirov::ComponentProtocol& component,
        const RIRavaRodidirov::ListReportAPIConfiguration& listReportAPIInfo, bool shouldCacheResponse);
    // Rejects a negative count or the largest int rather than returning it; 0 is a valid result.
    static Promises::Promise<int> fetchTotalRecordsCount(const RIRavaRodidirov::ComponentProtocol& report,
                                                         const RIRavaRodidirov::ReportAPIConfiguration& apiConfig);
    static Promises::Promise<RIRavaRodidirov::Reports::ChildReport> fetchCalendarReport(
        const RIRavaRodidirov::ComponentProtocol& component,
        const RIRavaRodidirov::Reports::CalendarReportAPIConfiguration& calendarAPIInfo);
    static Promises::Promise<RIRavaRodidirov::Reports::ChildReport> fetchMapReport(
        const RIRavaRodidirov::ComponentProtocol& from, const RIRavaRodidirov::Reports::MapReportAPIConfiguration& mapInfo);
    static Promises::Promise<Data> exportReport(
        const RIRavaRodidirov::Reports::ExportActionType& with,
        const RIRavaRodidirov::ComponentProtocol& for_,
        const RIRavaRodidirov::ReportAPIConfiguration& reportConfig,
        const RIRavaRodidirov::Reports::ExportConfiguration& exportConfig);
    static Promises::Promise<std::vector<RIRavaRodidirov::Reports::LocationInfo>> fetchLocation(
        const std::string& searchText, int limit);
    static Promises::Promise<std::vector<RIRavaRodidirov::Reports::AggregateSummaryInfo>> fetchAggregateSummary(
        const RIRavaRodidirov::ComponentProtocol& component,
        const RIRavaRodidirov::ReportAPIConfiguration& configuration);
    static Promises::Promise<RIRavaRodidirov::Reports::BlueprintInfo> fetchBlueprintInfo(
        const RIRavaRodidirov::Reports::BaseReport& report, const RIRavaRodidirov::Reports::Record& record);
    // Sent as a keyed write whose identity is made of the form, the record, its current stage and
    // the transition. Pass the blueprint info of the same record, since the stage is read from
    // there.
    static Promises::Promise<RIRavaRodidirov::Reports::CustomActionResponse> executeTransition(
        const RIRavaRodidirov::Reports::Transition& transition, const RIRavaRodidirov::Reports::BlueprintInfo& of,
        const RIRavaRodidirov::Reports::Record& in, const RIRavaRodidirov::Reports::BaseReport& report);
    // Also a keyed write: the identity covers the report, the record ids and the workflow, so
    // changing any of them describes another write.
    static Promises::Promise<RIRavaRodidirov::Reports::CustomActionResponse> performCustomAction(
        const std::string& workFlowLinkName, const std::vector<std::string>& onRecords,
        const RIRavaRodidirov::ComponentProtocol& fromReport);
    static Promises::Promise<bool> auditLog(RIRavaRodidirov::Reports::AuditActionType action,
                                            const RIRavaRodidirov::Reports::ReportInfo& in,
                                            const std::vector<RIRavaRodidirov::Reports::Record>& records,
                                            const RIRavaRodidirov::ReportAPIConfiguration& apiConfig);
    static Promises::Promise<Data> exportCustomRecordSummary(
        const std::string& recordID, const RIRavaRodidirov::Reports::ReportInfo& ofReport,
        std::optional<bool> hasPrintTemplate, std::optional<RIRavaRodidirov::Reports::AuditActionType> actionType);
    static Promises::Promise<bool> mobileNotification(bool enable, const RIRavaRodidirov::ComponentProtocol& component);
    static Promises::Promise<Data> downloadImage(const RIRavaRodidirov::Reports::RecordValue& from,
                                                 const std::string& recordId);
    static Promises::Promise<Data> downloadMedia(
        const std::string& from, const std::optional<RIRavaRodidirov::Reports::FileDownloadAPIServiceProperties>& using_);
    static Promises::Promise<Data> downloadSubFormImage(const std::string& from);
    static Promises::Promise<Data> downloadARThumbnail(const RIRavaRodidirov::Reports::ARData& arData);
    // The delegate is taken by shared pointer and handed over to the core call, so the caller need
    // not give up its own reference.
    static Promises::Promise<Data> downloadARModel(const RIRavaRodidirov::Reports::ARData& arData,
                                                   std::shared_ptr<RIRavaRodidirov::ARCacherDelegate> using_);
    static Promises::Promise<RIRavaRodidirov::Reports::RecordValue> decryptValue(
        const RIRavaRodidirov::Reports::RecordValue& value, const RIRavaRodidirov::Reports::Record& in,
        const RIRavaRodidirov::ComponentProtocol& ofReport);
};

}  // namespace plexora
