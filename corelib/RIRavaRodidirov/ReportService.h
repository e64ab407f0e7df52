#pragma once
// The core library's report service. The host or a test installs one; until
// then every call fails with a clear error.

#include "Foundation/Forward.h"
#include "RIRavaRodidirov/ARCacherDelegate.h"
#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "RIRavaRodidirov/Services.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace RIRavaRodidirov {

class ComponentData;

namespace Reports {
struct AggregateSummaryInfo;
struct BaseReport;
struct BlueprintInfo;
struct CalendarReportAPIConfiguration;
struct ExportConfiguration;
struct LocationInfo;
struct MapReportAPIConfiguration;
struct KanbanReport;
struct KanbanReportAPIConfiguration;
struct Transition;
struct ExportActionType;
struct ARData;
struct ARDetails;
struct ChildReport;
struct CustomActionResponse;
struct DataBlock;
struct DeleteResponse;
struct FileDownloadAPIServiceProperties;
struct Record;
struct RecordValue;
struct ReportInfo;
enum class AuditActionType : std::uint8_t;
}  // namespace Reports

class KQReportService {
public:
    virtual ~KQReportService();
    // The report screens' calls. Each fails with a clear error unless the
    // installed service answers it.

    // A range of a list report's records, shaped by the configuration.
    virtual void fetchListReport(const Reports::ReportInfo& report,
                                 const ListReportAPIConfiguration& configuration,
                                 CompletionHandler<ListReport> completion, bool shouldCacheResponse);
    // How many records the configuration's query matches.
    virtual void fetchTotalRecordsCount(const Reports::ReportInfo& report,
                                        const ReportAPIConfiguration& configuration,
                                        CompletionHandler<int> completion);
    virtual void fetchCalendarReport(const Reports::ReportInfo& report,
                                     const Reports::CalendarReportAPIConfiguration& configuration,
                                     CompletionHandler<Reports::ChildReport> completion);
    virtual void fetchMapReport(const Reports::ReportInfo& report,
                                const Reports::MapReportAPIConfiguration& configuration,
                                CompletionHandler<Reports::ChildReport> completion);
    // A kanban board: its columns and, in each asked column, the records of
    // the configuration's range with the column's count.
    virtual void fetchKanbanReport(const Reports::ReportInfo& report,
                                   const Reports::KanbanReportAPIConfiguration& configuration,
                                   CompletionHandler<Reports::KanbanReport> completion);
    // Moves a record of a kanban board to another column: its grouping field
    // takes the column's value (none for the unassigned column). The edits a
    // person starts (a move, a delete, a duplicate) carry the attempt's key
    // (WriteKey.h): a retry with it answers as the first write did.
    virtual void updateKanbanRecord(const Reports::ReportInfo& report, const std::string& recordID,
                                    const std::string& groupingFieldLinkName, const std::string& categoryKey,
                                    CompletionHandler<bool> completion,
                                    const std::optional<std::string>& writeKey = std::nullopt);
    virtual void exportReport(const Reports::ReportInfo& report, const Reports::ExportActionType& option,
                              const ReportAPIConfiguration& reportConfig,
                              const Reports::ExportConfiguration& exportConfig,
                              CompletionHandler<Foundation::Data> completion);
    virtual void fetchLocations(const std::string& searchText, int limit,
                                CompletionHandler<std::vector<Reports::LocationInfo>> completion);
    virtual void fetchAggregateSummaryInfo(
        const ComponentProtocol& component, const ReportAPIConfiguration& configuration,
        CompletionHandler<std::vector<Reports::AggregateSummaryInfo>> completion);
    // The report's auto filter: with `isForAllOption` every filter option
    // with its first page of values; otherwise one option's page of values
    // from `from` (1-based), marked saturated on the last page, with the
    // digest the next page is asked with.
    virtual void fetchFilterOptions(const Reports::ReportInfo& report,
                                    const std::optional<std::string>& fieldLinkName, std::optional<int> from,
                                    const std::optional<std::string>& optionDigest, bool isForAllOption,
                                    CompletionHandler<std::vector<Reports::Filter>> completion);
    virtual void fetchBlueprintInfo(const Reports::BaseReport& report, const Reports::Record& record,
                                    CompletionHandler<Reports::BlueprintInfo> completion);
    virtual void executeTransition(const Reports::Transition& transition,
                                   const Reports::BlueprintInfo& blueprint, const Reports::Record& record,
                                   const Reports::BaseReport& report,
                                   CompletionHandler<Reports::CustomActionResponse> completion,
                                   const std::optional<std::string>& writeKey = std::nullopt);
    // A workflow a person runs on records, keyed as an edit is: the key
    // travels to the server even where this one writes nothing.
    virtual void performCustomAction(const std::string& workFlowLinkName,
                                     const std::vector<std::string>& recordIDs,
                                     const Reports::ReportInfo& report,
                                     CompletionHandler<Reports::CustomActionResponse> completion,
                                     const std::optional<std::string>& writeKey = std::nullopt);
    virtual void auditLog(Reports::AuditActionType action, const Reports::ReportInfo& report,
                          const std::vector<Reports::Record>& records,
                          const ReportAPIConfiguration& configuration, CompletionHandler<bool> completion);
    virtual void exportCustomRecordSummary(const std::string& recordID, const Reports::ReportInfo& report,
                                           std::optional<bool> hasPrintTemplate,
                                           std::optional<Reports::AuditActionType> actionType,
                                           CompletionHandler<Foundation::Data> completion);
    virtual void pushNotification(bool shouldEnable, const Reports::ReportInfo& report,
                                  CompletionHandler<bool> completion);
    virtual void downloadImage(const Reports::RecordValue& value, const std::string& recordId,
                               CompletionHandler<Foundation::Data> completion);
    virtual void downloadMedia(const std::string& url,
                               const std::optional<Reports::FileDownloadAPIServiceProperties>& properties,
                               CompletionHandler<Foundation::Data> completion);
    virtual void downloadSubFormImage(const std::string& url, CompletionHandler<Foundation::Data> completion);
    virtual void downloadARThumbnail(const Reports::ARData& arData,
                                     CompletionHandler<Foundation::Data> completion);
    virtual void downloadARModel(const Reports::ARData& arData, std::shared_ptr<ARCacherDelegate> cacher,
                                 CompletionHandler<Foundation::Data> completion);
    virtual void fetchARDetails(const Reports::ARData& arData,
                                CompletionHandler<Reports::ARDetails> completion);
    // Deletes the records (IDs in order); one result per record.
    virtual void deleteRecords(const std::vector<std::string>& recordIDs, const Reports::ReportInfo& report,
                               CompletionHandler<Reports::DeleteResponse> completion,
                               const std::optional<std::string>& writeKey = std::nullopt);
    // Adds a copy of each record; true when every copy was made.
    virtual void duplicateRecords(const std::vector<std::string>& recordIDs,
                                  const Reports::ReportInfo& report, CompletionHandler<bool> completion,
                                  const std::optional<std::string>& writeKey = std::nullopt);
    virtual void decryptValue(const Reports::RecordValue& value, const Reports::Record& record,
                              const ComponentProtocol& report,
                              CompletionHandler<Reports::RecordValue> completion);
    // The first page of a related-records block's view: the records that
    // refer to the record through the block's link field.
    virtual void fetchRelatedReport(const std::string& recordID, const Reports::ReportInfo& base,
                                    const Reports::DataBlock& block,
                                    const ReportAPIConfiguration& configuration,
                                    CompletionHandler<ListReport> completion);
    // The page after the records `loaded` holds; the answer holds that page alone.
    virtual void loadMoreRecordsInRelatedReport(const ListReport& loaded, const std::string& recordID,
                                                const Reports::ReportInfo& base,
                                                const Reports::DataBlock& block,
                                                const ReportAPIConfiguration& configuration,
                                                CompletionHandler<ListReport> completion);
    // A report component as the server gives it, with its first data (an
    // embedded report opens from it when the application's list is not known).
    virtual void fetchView(const Reports::ReportInfo& report, CompletionHandler<ComponentData> completion);
    // The address of the page the platform renders a pivot table or chart in.
    virtual void fetchPivotUrl(const Reports::ReportInfo& report, CompletionHandler<std::string> completion);

    // The installed service guarded (CallGuard.h: once, main thread, time-out).
    static std::shared_ptr<KQReportService> shared();
    // The installed service itself, or the default backend.
    static std::shared_ptr<KQReportService> installed();
    // Null restores the default.
    static void setShared(std::shared_ptr<KQReportService> service);
};

}  // namespace RIRavaRodidirov
