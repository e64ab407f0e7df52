#pragma once
// The default implementation of the core library's services: serves the
// applications described by JSON documents in a folder (the sample
// application) and keeps what it writes — the section-list cache and the
// lists saved for offline use — in a SQLite database in a data folder.
//
// Folder layout: <sampleAppFolder>/apps/<owner>/<appLinkName>/application.json,
// the form definitions beside it in forms/<formLinkName>.json, and
// <sampleAppFolder>/fonts.json (font family → weight → an http or https URL,
// a path relative to the sample folder, or an absolute path inside the
// system's fonts folder; paths that lead elsewhere are left out).
//
// HTML pages are read from pages/<linkName>.html beside the forms; CRM
// records from <sampleAppFolder>/crm.json.
//
// List reports are read from reports/<reportLinkName>.json beside the forms,
// and their records from the database's records table, which form
// submissions write into (insertRecord) and sample reports seed once.
//
// "Server" calls fail with a connection error while isNetworkAvailable() is
// false; cache and offline reads work offline.

#include "RIRavaRodidirov/Approval.h"
#include "RIRavaRodidirov/NotificationServices.h"
#include "RIRavaRodidirov/PageService.h"
#include "RIRavaRodidirov/Report/RecordComments.h"
#include "RIRavaRodidirov/ReportService.h"
#include "RIRavaRodidirov/SQLiteStatement.h"
#include "RIRavaRodidirov/Services.h"
#include "RIRavaRodidirov/WriteOnce.h"

#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace RIRavaRodidirov {

struct AddressElements;
struct CRMFieldValue;
enum class ModuleType : unsigned char;
struct Choice;
struct LookupSettings;
struct AddressMapInfo;
namespace Reports {
class PivotPageServer;
class ReportRecordStore;
struct ReportDefinition;
}  // namespace Reports
class Form;
struct DraftPreview;
struct AppList;
struct FormInfo;
struct OfflineRecord;
struct OfflineReport;
struct SubmitResponse;
using Bytes = std::vector<std::uint8_t>;

class LocalBackend final : public KQAPIService,
                           public KQCacheService,
                           public OfflineServices,
                           public KQReportService,
                           public KQPageAPIService,
                           public KQRecordCommentsService,
                           public KQNotificationAPIService,
                           public KQApprovalService {
public:
    // Either folder may be empty: no applications, or nothing kept on disk.
    LocalBackend(std::filesystem::path sampleAppFolder, std::filesystem::path dataFolder);
    ~LocalBackend() override;
    LocalBackend(const LocalBackend&) = delete;
    LocalBackend& operator=(const LocalBackend&) = delete;

    static constexpr const char* databaseFileName = "plexora_core.sqlite";
    static constexpr const char* systemFontsFolder = "/usr/share/fonts";

    void fetchSectionList(const Application& application, const OptionalEnvironmentInfo& environmentInfo,
                          CompletionHandler<SectionList> completionHandler,
                          bool shouldCacheResponse) override;
    void fetchComponents(const Application& application, const std::vector<std::string>& componentLinkNames,
                         const OptionalEnvironmentInfo& environmentInfo,
                         CompletionHandler<std::vector<Component>> completionHandler) override;
    void fetchFontDetails(const std::string& fontName,
                          CompletionHandler<std::optional<FontURLDictionary>> completionHandler) override;

    std::optional<SectionList> fetchSectionListFromCache(
        const ApplicationProtocol& application, const OptionalEnvironmentInfo& environmentInfo) override;
    // The applications of the sample folder whose section lists are cached
    // (LocalBackend+AppList.cpp).
    std::optional<std::vector<Application>> fetchAppListFromCache(
        const std::optional<std::string>& workSpaceName) override;

    Promises::Promise<std::optional<SectionList>> sectionListAvailableInOffline(
        const Application& application) override;
    bool isOfflineEnabled(const ComponentProtocol& component) override;

    void fetchListReport(const Reports::ReportInfo& report, const ListReportAPIConfiguration& configuration,
                         CompletionHandler<ListReport> completion, bool shouldCacheResponse) override;
    // What a report launcher opens (LocalBackend+ReportViews.cpp).
    void fetchView(const Reports::ReportInfo& report, CompletionHandler<ComponentData> completion) override;
    // The address of a pivot's page (LocalBackend+Pivots.cpp): pivots/<linkName>.json
    // sums up a report's records, served on the loopback address.
    void fetchPivotUrl(const Reports::ReportInfo& report, CompletionHandler<std::string> completion) override;
    void fetchTotalRecordsCount(const Reports::ReportInfo& report,
                                const ReportAPIConfiguration& configuration,
                                CompletionHandler<int> completion) override;
    // Distinct values of the report's filter columns among its records, 50
    // to a page; the digest is the next page's start.
    void fetchFilterOptions(const Reports::ReportInfo& report,
                            const std::optional<std::string>& fieldLinkName, std::optional<int> from,
                            const std::optional<std::string>& optionDigest, bool isForAllOption,
                            CompletionHandler<std::vector<Reports::Filter>> completion) override;
    void fetchAggregateSummaryInfo(
        const ComponentProtocol& component, const ReportAPIConfiguration& configuration,
        CompletionHandler<std::vector<Reports::AggregateSummaryInfo>> completion) override;
    // A map report's records around the request's centre (kilometres or
    // miles as its units say); without a centre, around the report's fixed
    // centre, or a MapReportError asking for one.
    void fetchMapReport(const Reports::ReportInfo& report,
                        const Reports::MapReportAPIConfiguration& configuration,
                        CompletionHandler<Reports::ChildReport> completion) override;
    // A calendar report's records of the asked month (0 January to 11
    // December) with their events by day.
    void fetchCalendarReport(const Reports::ReportInfo& report,
                             const Reports::CalendarReportAPIConfiguration& configuration,
                             CompletionHandler<Reports::ChildReport> completion) override;
    // A kanban board's columns (its definition's categories) and, per asked
    // column, the records of the range whose grouping column holds its value,
    // with the column's count (LocalBackend+Kanban.cpp).
    void fetchKanbanReport(const Reports::ReportInfo& report,
                           const Reports::KanbanReportAPIConfiguration& configuration,
                           CompletionHandler<Reports::KanbanReport> completion) override;
    // Sets the board's grouping column of the record to the column's value;
    // only the board's own grouping column and columns are taken.
    void updateKanbanRecord(const Reports::ReportInfo& report, const std::string& recordID,
                            const std::string& groupingFieldLinkName, const std::string& categoryKey,
                            CompletionHandler<bool> completion,
                            const std::optional<std::string>& writeKey = std::nullopt) override;
    // Places of the sample's gazetteer ("places.json") whose name holds the
    // text, case-blind, in stored order, at most `limit`.
    void fetchLocations(const std::string& searchText, int limit,
                        CompletionHandler<std::vector<Reports::LocationInfo>> completion) override;
    Promises::Promise<ListReport> fetchListReportFromOffline(
        const ComponentProtocol& component, const std::optional<OfflineReportQueryItem>& queryItems) override;

    // An HTML page's HTML from pages/<linkName>.html beside the forms.
    void fetchHTML(const Reports::PageInfo& page, CompletionHandler<std::string> completionHandler) override;
    // Markup pages (LocalBackend+Pages.cpp): pages/<linkName>.xml, its
    // elements' data in pages/<linkName>.json, the copies kept in the data folder.
    void fetchPage(const Reports::PageInfo& page, bool shouldCacheResponse,
                   CompletionHandler<PageMarkup> completionHandler) override;
    void fetchPageFromCache(const Reports::PageInfo& page,
                            CompletionHandler<PageMarkup> completionHandler) override;
    void fetchExternalData(const std::vector<std::string>& ids, const Reports::PageInfo& page,
                           CompletionHandler<std::map<std::string, std::string>> completionHandler) override;
    void fetchUpdatedOML(const std::vector<std::string>& ids, const Reports::PageInfo& page,
                         CompletionHandler<std::map<std::string, std::string>> completionHandler) override;
    void executeFunction(const std::string& functionName, const Reports::PageInfo& page,
                         CompletionHandler<ExecuteFuctionResult> completionHandler) override;
    void downloadPageImage(const std::string& fileName, const Reports::PageInfo& page,
                           CompletionHandler<std::vector<std::uint8_t>> completionHandler) override;
    // AR viewers of markup pages (LocalBackend+AR.cpp): the application's
    // ar/sets.json, its markers and model archives, unpacked into the data
    // folder's ar_cache/<owner>/<app>.
    void fetchARSetDetails(const std::string& setIds, const Reports::PageInfo& page,
                           CompletionHandler<std::vector<ARSet>> completionHandler) override;
    void downloadARMarkerDetails(
        const std::string& setIds, const std::vector<ARSet>& sets, const Reports::PageInfo& page,
        std::shared_ptr<ARCacherDelegate> cacherDelegate,
        CompletionHandler<std::map<std::string, Foundation::Data>> completionHandler) override;
    void downloadARModelAssets(const std::string& filePath, const std::string& modelAssetUrl,
                               const Reports::PageInfo& page,
                               std::shared_ptr<ARCacherDelegate> cacherDelegate,
                               CompletionHandler<Foundation::Data> completionHandler) override;

    // Adds a submitted record of a form (its values by column link name);
    // the reports over that form list it. The answer is the record's ID.
    Result<std::string> insertRecord(const ComponentProtocol& form,
                                     const std::vector<std::pair<std::string, std::string>>& values);
    // --- Records of a report's form (LocalBackend+Records.cpp) ---
    // Keyed (writeKey), each is made once: a retry answers as the first did.
    void deleteRecords(const std::vector<std::string>& recordIDs, const Reports::ReportInfo& report,
                       CompletionHandler<Reports::DeleteResponse> completion,
                       const std::optional<std::string>& writeKey = std::nullopt) override;
    void duplicateRecords(const std::vector<std::string>& recordIDs, const Reports::ReportInfo& report,
                          CompletionHandler<bool> completion,
                          const std::optional<std::string>& writeKey = std::nullopt) override;
    // Runs a custom action of the report on the records; answers its message.
    // The sample runs no workflow and writes nothing, so its key keeps nothing.
    void performCustomAction(const std::string& workFlowLinkName, const std::vector<std::string>& recordIDs,
                             const Reports::ReportInfo& report,
                             CompletionHandler<Reports::CustomActionResponse> completion,
                             const std::optional<std::string>& writeKey = std::nullopt) override;
    // The record's custom summary: the sample's print template, an HTML
    // document of the report's columns and the record's values (escaped);
    // for a print or a saved PDF (an action type given), a PDF of them.
    void exportCustomRecordSummary(const std::string& recordID, const Reports::ReportInfo& report,
                                   std::optional<bool> hasPrintTemplate,
                                   std::optional<Reports::AuditActionType> actionType,
                                   CompletionHandler<Foundation::Data> completion) override;
    // The bytes of a record's file or image value: a file a form uploaded
    // (its "/uploads/" path); any other address is not the backend's.
    using KQAPIService::downloadImage;
    void downloadImage(const Reports::RecordValue& value, const std::string& recordId,
                       CompletionHandler<Foundation::Data> completion) override;
    void downloadMedia(const std::string& url,
                       const std::optional<Reports::FileDownloadAPIServiceProperties>& properties,
                       CompletionHandler<Foundation::Data> completion) override;
    // The report's records as a file of the configuration's type: the
    // chosen records in their order, or every record the report's query
    // (search, filters, sort) matches; the configuration's columns (unknown
    // ones left out) or all of the report's.
    void exportReport(const Reports::ReportInfo& report, const Reports::ExportActionType& option,
                      const ReportAPIConfiguration& reportConfig,
                      const Reports::ExportConfiguration& exportConfig,
                      CompletionHandler<Foundation::Data> completion) override;
    // A related-records block's view (a report of the block's application):
    // pages of the records whose link field holds the record's ID.
    static constexpr int relatedRecordsPageSize = 50;
    void fetchRelatedReport(const std::string& recordID, const Reports::ReportInfo& base,
                            const Reports::DataBlock& block, const ReportAPIConfiguration& configuration,
                            CompletionHandler<ListReport> completion) override;
    void loadMoreRecordsInRelatedReport(const ListReport& loaded, const std::string& recordID,
                                        const Reports::ReportInfo& base, const Reports::DataBlock& block,
                                        const ReportAPIConfiguration& configuration,
                                        CompletionHandler<ListReport> completion) override;
    // Notes that records were printed or exported; true once noted.
    void auditLog(Reports::AuditActionType action, const Reports::ReportInfo& report,
                  const std::vector<Reports::Record>& records, const ReportAPIConfiguration& configuration,
                  CompletionHandler<bool> completion) override;
    // How many audit entries were noted (the host shows it).
    int auditEntryCount() const { return m_auditEntries; }
    // Switches the report's notifications; true once stored.
    void pushNotification(bool shouldEnable, const Reports::ReportInfo& report,
                          CompletionHandler<bool> completion) override;
    // The stored values (by column link name) of one record of a report.
    Result<std::vector<std::pair<std::string, std::string>>> recordValues(const std::string& owner,
                                                                          const std::string& appLinkName,
                                                                          const std::string& reportLinkName,
                                                                          const std::string& recordID);
    // Sets the given values on every record of a report, in one transaction;
    // keyed, once (a bulk edit's retry answers as its first write did).
    Result<Base::Unit> updateRecords(const std::string& owner, const std::string& appLinkName,
                                     const std::string& reportLinkName,
                                     const std::vector<std::string>& recordIDs,
                                     const std::vector<std::pair<std::string, std::string>>& values,
                                     const std::optional<std::string>& writeKey = std::nullopt);

    // Keeps (or drops) the offline copy of a list report.
    Result<Base::Unit> saveReportOffline(const ComponentProtocol& report, bool saved = true);
    // The same on the store roads' queue (asked again once a store another
    // program held is let go), answered on the main queue.
    void keepReportOffline(const ComponentProtocol& report, bool saved,
                           CompletionHandler<Base::Unit> completion);
    // The definition of a list report, its sample records seeded.
    Result<Reports::ReportDefinition> reportDefinition(const std::string& owner,
                                                       const std::string& appLinkName,
                                                       const std::string& reportLinkName);
    // A sample report's records are seeded off the caller's thread, a
    // report of more generated values than this (records times columns) on
    // a queue of its own, so that a smaller one never waits behind it.
    static constexpr long long backgroundSeedValues = 20000;
    // Runs a read road; when it finds the store held by another program it
    // runs once more after the store was waited for off the main thread.
    template <class T>
    void whenStoreFree(Base::UniqueFunction<void(LocalBackend&, CompletionHandler<T>)> road,
                       CompletionHandler<T> completion);
    // The same for a road answered by a promise (the offline store's): `road`
    // settles its promise as it returns; one that found the store held is
    // asked again once the store was waited for, and the promise settles then.
    template <class T>
    Promises::Promise<T> promisedWhenStoreFree(Base::UniqueFunction<Promises::Promise<T>()> road);
    // Runs `read` of this backend on the store roads' queue once `seed` has
    // answered (a road of withSeededReport or withSeededForm), asked again
    // once a store another program held is let go; answered on the main queue.
    using SeedRoad = std::function<void(LocalBackend&, Base::UniqueFunction<void(Result<Base::Unit>)>)>;
    template <class T>
    void readWhenSeeded(SeedRoad seed, std::function<Result<T>(LocalBackend&)> read,
                        CompletionHandler<T> completion);
    // Runs `then` with the report's definition once its records are seeded:
    // at once when they are, on the main queue once its seed is done on a
    // seeding queue (in a store in memory, which has one connection, on the
    // caller's thread). Callers meanwhile wait for the same seed; a failed
    // seed is their error. A board waits for the report it shows too.
    void withSeededReport(const std::string& owner, const std::string& appLinkName,
                          const std::string& reportLinkName,
                          Base::UniqueFunction<void(Result<Reports::ReportDefinition>)> then);
    // The same for every sample report over a form (what a lookup of the
    // form lists), one after the other; the first failed seed is the error.
    void withSeededForm(const std::string& owner, const std::string& appLinkName,
                        const std::string& formLinkName, Base::UniqueFunction<void(Result<Base::Unit>)> then);

    // Saves the application's current section list for offline use.
    Result<Base::Unit> makeAvailableOffline(const Application& application,
                                            const OptionalEnvironmentInfo& environmentInfo = std::nullopt);
    // The stored JSON form definition of a form component, when there is one.
    std::optional<std::string> formDefinition(const ComponentProtocol& form) const;
    // The server's formulas and on-user-input rules of a form
    // (workflows/<form>.json); none when it has none, an error naming the
    // document when it cannot be read.
    Result<SampleWorkflows> formWorkflows(const std::string& owner, const std::string& appLinkName,
                                          const std::string& formLinkName) const;
    // The sample address (addresses.json) that the given parts name; none
    // when no address matches or no part is given.
    // Each fails when addresses.json exists but cannot be read; no file is no address.
    Result<std::optional<AddressMapInfo>> sampleAddress(const AddressElements& elements) const;
    // The sample address nearest a point, none when none lies within
    // `sampleAddressReach` degrees of it.
    static constexpr double sampleAddressReach = 0.02;
    Result<std::optional<AddressMapInfo>> sampleAddress(double latitude, double longitude) const;
    // The sample addresses whose display name holds the text, ignoring case,
    // at most `limit` of them in file order; none for a blank text.
    Result<std::vector<AddressMapInfo>> sampleAddresses(const std::string& searchText,
                                                        std::size_t limit) const;

    // The section list as the documents describe it, without network checks.
    Result<SectionList> loadSectionList(const std::string& appOwnerName, const std::string& appLinkName,
                                        const OptionalEnvironmentInfo& environmentInfo) const;

    // --- Form entries (LocalBackend+Forms.cpp) --------------------------------
    // A submitted form becomes a record of its form (values by field link
    // name); an edit replaces what the record holds of the form's fields
    // whole, what the person removed removed, and an edit older than the
    // record's latest change of a field (by its key's turn, or `turn` for a
    // write sent without a key of its own) leaves that field as it is.
    // Drafts and offline entries keep the whole form. Every value is a bound
    // parameter.
    Result<std::string> submitRecord(const Form& form);
    // What a server answers for a form whose required values are missing: one
    // error per shown required field (and row field) left empty, in order;
    // none when the form may be stored.
    std::vector<std::pair<FieldAccessPath, std::string>> missingRequiredValues(const Form& form) const;
    Result<Base::Unit> updateFormRecord(const Form& form, const std::string& recordID,
                                        const std::string& attempt = {});
    // A bulk edit: the form's values on every chosen record of a report that
    // still exists, in one transaction; the answer is the IDs of those gone
    // (deleted meanwhile), left as they were. None left: refused, as the
    // edit of a gone record is (FormError's recordNotFound).
    Result<std::vector<std::string>> updateFormRecords(const Form& form, const std::string& reportLinkName,
                                                       const std::vector<std::string>& recordIDs);
    // The stored records of a form: ID, then its values by link name.
    using FormRecord = std::pair<std::string, std::vector<std::pair<std::string, std::string>>>;
    Result<std::vector<FormRecord>> formRecords(const std::string& owner, const std::string& appLinkName,
                                                const std::string& formLinkName);
    // Saves a draft (the form's applied draft when it has one); the answer is its id.
    Result<int> saveDraft(const Form& form);
    Result<Form> draft(const Form& form, int draftId);
    Result<Base::Unit> deleteDraft(const Form& form, int draftId);
    Result<DraftPreview> drafts(const Form& form);
    Promises::Promise<SubmitResponse> submitForm(const Form& form) override;
    Promises::Promise<SubmitResponse> submitFailedEntry(const OfflineRecord& offlineRecord,
                                                        const Form& form) override;
    Promises::Promise<SubmitResponse> updateForm(const Form& form,
                                                 const OfflineRecord& offlineRecord) override;
    // Keeps an uploaded field file under the data folder (in memory without
    // one); the answer is the file's server path.
    Result<std::string> storeUpload(const Form& form, const std::string& fileName, const Bytes& data);
    // The bytes of a file stored by storeUpload.
    Result<Bytes> uploadedFile(const std::string& sourcePath);
    // The offline entries of a form, oldest first: entry id and stored form.
    Result<std::vector<std::pair<std::string, Form>>> offlineEntries(const Form& form);

    // --- The offline store's entries (LocalBackend+Offline.cpp) -----------------
    // Applications and forms in the order of their oldest entry; a form's
    // entries oldest first, an unreadable one kept as a record that says so.
    // Pictures and files of entries are written out under offlineFilesFolder().
    Promises::Promise<std::optional<AppList>> applicationsAvailableInOffline() override;
    Promises::Promise<int> fetchOfflineEntriesCount(const Application& application) override;
    Promises::Promise<std::vector<std::pair<FormInfo, int>>> fetchAvailableOfflineForms(
        const Application& application) override;
    Promises::Promise<OfflineReport> fetchOfflineReport(const FormInfo& formInfo) override;
    // True when the entry was there; the entries-changed notification follows.
    Promises::Promise<bool> deleteOfflinRecord(const OfflineRecord& record,
                                               const OfflineReport& report) override;
    // The stored form of one entry of a form.
    Result<Form> offlineEntryForm(const FormInfo& formInfo, const OfflineRecord& record);
    Promises::Promise<Form> fetchOfflineEntryForm(const FormInfo& formInfo,
                                                  const OfflineRecord& record) override;
    std::filesystem::path offlineFilesFolder() const;

    // --- Lookups (LocalBackend+Lookups.cpp) -------------------------------------
    // A page of a lookup's choices: the records of the form it looks up (in
    // the owner's application it names), keyed by record ID, valued by the
    // lookup's display field; a search keeps those whose text contains it.
    // The sample records of the reports over that form are seeded first.
    Result<std::vector<Choice>> lookupChoices(const std::string& owner, const LookupSettings& lookup,
                                              const std::string& search, int start, int limit);
    // The records of a lookup a link's text may name, by ID or display text
    // (ReportRecordStore::lookupRecordsNamed), as choices.
    Result<std::vector<Choice>> lookupChoicesNamed(const std::string& owner, const LookupSettings& lookup,
                                                   const std::string& text);
    // Reads `page` of this backend once the reports over the lookup's form
    // are seeded, on the store roads' queue (asked again once a store another
    // program held is let go); answered on the main queue.
    void fetchLookupPage(const std::string& owner, const LookupSettings& lookup,
                         std::function<Result<std::vector<Choice>>(LocalBackend&)> page,
                         CompletionHandler<std::vector<Choice>> completion);

    // --- CRM records (LocalBackend+CRM.cpp) -------------------------------------
    // The sample CRM service: crm.json beside the applications holds each
    // module's records (by the module's raw value), each with its fields.
    // One page of a module's records from the start index, those whose name
    // or a field holds the search text (empty: all), each with its fields;
    // and one record by its id. Without the file no CRM service is connected.
    Result<std::vector<CRMFieldValue>> crmRecords(ModuleType module, const std::string& search, int start,
                                                  int limit) const;
    Result<CRMFieldValue> crmRecord(ModuleType module, const std::string& id) const;

    // --- Record comments (LocalBackend+Comments.cpp) ---------------------------
    // Threads of a report's records in the database, oldest first, ten
    // top-level comments to a page and three replies to a reply page. The
    // application's comments.json names its users (who may be mentioned), the
    // current user (the author of what is posted; only an author may delete)
    // and the sample threads seeded on the first records of a report's form.
    static constexpr int commentsPageSize = 10;
    static constexpr int repliesPageSize = 3;
    Promises::Promise<CommentsList> getComments(const CommentScope& scope, const std::string& recordID,
                                                const std::optional<std::string>& commentID,
                                                std::optional<int> fetchType) override;
    Promises::Promise<CommentsList> getCommentsForReplies(const CommentScope& scope,
                                                          const std::string& recordID,
                                                          const std::string& parentId,
                                                          const std::optional<std::string>& commentID,
                                                          std::optional<int> fetchType) override;
    Promises::Promise<CommentSuccessResponse> addComment(
        const CommentScope& scope, const std::string& recordID, const std::string& comment,
        const std::optional<std::string>& parentCommentID,
        const std::optional<std::string>& writeKey = std::nullopt) override;
    Promises::Promise<int> deleteComment(const CommentScope& scope, const std::string& recordID,
                                         const std::string& commentID,
                                         const std::optional<std::string>& writeKey = std::nullopt) override;
    Promises::Promise<std::vector<User>> getUsers(const CommentScope& scope,
                                                  const std::string& query) override;
    // Drops every comment of the records (of any report of the application).
    Result<Base::Unit> deleteRecordComments(const std::string& owner, const std::string& appLinkName,
                                            const std::vector<std::string>& recordIDs);
    // The comments table (defined beside the comment calls).
    class CommentStore;
    // Gives each record of a page of a report with comments its comment count.
    void countComments(const std::string& owner, const std::string& appLinkName,
                       const Reports::ReportDefinition& definition, ListReport& page);

    // --- Notifications (LocalBackend+Notifications.cpp) -------------------------
    // The user's notifications, newest first, ten to a page; the sample's
    // notifications.json seeds them once per database.
    static constexpr int notificationsPageSize = 10;
    void fetchNewNotifications(const std::optional<std::string>& lastNotificationID, bool filterUnread,
                               const std::optional<KQNotificationApp>& filteredApp,
                               CompletionHandler<KQNotificationList> completionHandler) override;
    void notificationMarkAsRead(const std::vector<std::string>& notificationIDs,
                                CompletionHandler<std::string> completionHandler) override;
    void notificationMarkAsUnRead(const std::vector<std::string>& notificationIDs,
                                  CompletionHandler<std::string> completionHandler) override;
    void notificationDelete(const std::vector<std::string>& notificationIDs,
                            CompletionHandler<std::string> completionHandler) override;
    void notificationMarkAllRead(CompletionHandler<std::string> completionHandler) override;
    void fetchNotifiedApplist(CompletionHandler<std::vector<KQNotificationApp>> completionHandler) override;
    void fetchNewNotificationRedirectionInfo(
        const std::string& notificationID, KQNotification::Category category,
        CompletionHandler<KQNotificationRedirection> completionHandler) override;
    void fetchINSId(CompletionHandler<std::string> completionHandler) override;
    void registerAPNS(const APNSActionInfo& info, CompletionHandler<std::string> completionHandler) override;
    void unRegisterAPNS(const APNSActionInfo& info,
                        CompletionHandler<std::string> completionHandler) override;
    void resetNotificationCountToZero(CompletionHandler<bool> completionHandler) override;
    // The device token registered under an installation id, if any.
    std::optional<std::string> registeredDeviceToken(const std::string& installID);
    class NotificationStore;
    // --- Approvals (LocalBackend+Approvals.cpp) ---------------------------------
    // Tasks of an application's approvals.json (its users, the signed-in
    // user, the tasks with their record values and history), seeded once
    // into the database. The pending list holds the waiting tasks the user
    // approves or submitted, the completed list those acted on; newest
    // first, ten to a form's page. Only a task's approver may approve or
    // reject it, only its submitter recall it; each action records history.
    static constexpr int approvalsPageSize = 10;
    void fetchRecentApprovalList(const ApprovalAPIInfo& info, CompletionHandler<Approval> completion) override;
    void fetchApprovalList(const ApprovalAPIInfo& info, const std::string& formLinkName, int fromIndex,
                           CompletionHandler<Approval> completion) override;
    void fetchApprovalSummary(const std::string& formLinkName, const std::string& recordID,
                              const std::string& approvalID, const Component& component,
                              CompletionHandler<ApprovalSummary> completion) override;
    void executeApprovalAction(ApprovalStatus status, const std::string& comment,
                               const ApprovalSummary& summary, CompletionHandler<ApprovalAction> completion,
                               const std::optional<std::string>& writeKey = std::nullopt) override;
    // Acts as another user of the sample (by mail address) from now on; the
    // file's signed-in user when empty.
    void setApprovalUser(std::string mailAddress);
    // The approval tables (defined beside the approval calls), opened on first use.
    class ApprovalStore;
    ApprovalStore& approvalStoreForCall();
    // A page of a list from the index (every form's, or one form's).
    void answerApprovalList(const ApprovalAPIInfo& info, const std::optional<std::string>& formLinkName,
                            int fromIndex, CompletionHandler<Approval> completion);
    // A task's summary and an action on it, each asked when the store is free.
    void answerApprovalSummary(const std::string& formLinkName, const std::string& recordID,
                               const std::string& approvalID, const Component& component,
                               CompletionHandler<ApprovalSummary> completion);
    void answerApprovalAction(ApprovalStatus status, const std::string& comment,
                              const ApprovalSummary& summary, CompletionHandler<ApprovalAction> completion,
                              const std::optional<std::string>& writeKey);

    const std::filesystem::path& sampleAppFolder() const { return m_sampleAppFolder; }
    const std::filesystem::path& dataFolder() const { return m_dataFolder; }

private:
    class Store;
    std::filesystem::path applicationFolder(const std::string& owner, const std::string& appLinkName) const;
    std::filesystem::path pageFolder(const Reports::PageInfo& page) const;
    std::filesystem::path pageCacheFile(const Reports::PageInfo& page) const;
    class ARDownloadService arDownloads(const Reports::PageInfo& page) const;
    // pages/<linkName>.json of the page, an empty object when there is none.
    Result<nlohmann::json> pageServerDocument(const Reports::PageInfo& page) const;
    std::optional<std::string> fontFileURL(const std::string& value) const;
    // Every readable entry of addresses.json, in file order.
    Result<std::vector<AddressMapInfo>> sampleAddresses() const;

    std::filesystem::path m_sampleAppFolder;
    std::filesystem::path m_dataFolder;
    // The section lists' store and the records' store, opened on the store
    // roads' queue: each accessor waits for the open (null store without a
    // data folder).
    struct Opened;
    std::shared_ptr<Opened> m_opened;
    Store* store();
    // The first column of the section lists' store's first row (none without
    // a data folder); on the main thread, busy at once where another program
    // holds the file.
    Result<std::optional<std::string>> storedSectionList(const char* sql,
                                                         const std::vector<std::string>& values);
    const std::shared_ptr<Reports::ReportRecordStore>& recordStore();
    // The report's definition, its sample records not seeded.
    Result<Reports::ReportDefinition> unseededReportDefinition(const std::string& owner,
                                                               const std::string& appLinkName,
                                                               const std::string& reportLinkName);
    // A report's document decoded, or the definition decoded from the same text before: the
    // screens ask for a report's definition at every page and count, and a form's lookups read
    // every report of their application at each page.
    Result<Reports::ReportDefinition> decodedReport(const std::filesystem::path& path,
                                                    const std::string& text) const;
    struct DecodedReports;
    std::shared_ptr<DecodedReports> m_decodedReports;
    // The link names of the application's reports over a form.
    std::vector<std::string> reportsOverForm(const std::string& owner, const std::string& appLinkName,
                                             const std::string& formLinkName) const;
    // Before the first record this backend writes of a form: the record
    // store keeps the keys of every column the form's reports order, group,
    // count or search by (ReportRecordStore::keepKeysOf), so each record
    // written keys them and a report's first sorted page finds them made.
    void keepReportKeys(const std::string& owner, const std::string& appLinkName,
                        const std::string& formLinkName);
    std::mutex m_keptFormsMutex;
    std::set<std::tuple<std::string, std::string, std::string>> m_keptForms;
    struct Seeding;
    std::shared_ptr<Seeding> m_seeding;
    // withSeededReport for the report's own records alone.
    void withOwnSeed(const std::string& owner, const std::string& appLinkName,
                     const std::string& reportLinkName,
                     Base::UniqueFunction<void(Result<Reports::ReportDefinition>)> then);
    // A kanban board's answer, its records seeded.
    void answerKanban(const Reports::ReportInfo& report,
                      const Reports::KanbanReportAPIConfiguration& configuration,
                      CompletionHandler<Reports::KanbanReport>& completion);
    std::atomic<int> m_auditEntries{0};
    // Runs `write` once per key (none: every time), as WriteOnce.h says:
    // the write and its key are kept in one transaction of the store the
    // write goes to (`inStore`, its statement road), both or neither;
    // `digest` is the store's own of what the write was sent.
    Result<std::string> writeOnce(const std::optional<std::string>& key, const char* kind,
                                  const std::string& digest, const writekeys::Write& write,
                                  const writekeys::Statement& inStore);
    std::mutex m_writeOnceMutex;
    // Saves over the draft `draftID` while it is there, else as a new draft.
    Result<int> saveDraftOnce(const Form& form, const std::optional<std::string>& draftID,
                              const std::string& body);
    // What submitForm, updateForm and submitFailedEntry do once the store is free.
    Promises::Promise<SubmitResponse> keepOfflineEntry(const Form& form);
    Promises::Promise<SubmitResponse> editOfflineEntry(const Form& form, const OfflineRecord& offlineRecord);
    Promises::Promise<SubmitResponse> sendOfflineEntry(const OfflineRecord& offlineRecord, const Form& form);
    // Drafts and offline entries; opened on first use.
    class FormStore;
    FormStore& formStore();
    std::once_flag m_formStoreOnce;
    std::shared_ptr<FormStore> m_formStore;
    CommentStore& commentStore();
    // What addComment, deleteComment and updateKanbanRecord do once the store is free.
    Promises::Promise<CommentSuccessResponse> storeComment(const CommentScope& scope,
                                                           const std::string& recordID,
                                                           const std::string& comment,
                                                           const std::optional<std::string>& parentCommentID,
                                                           const std::optional<std::string>& writeKey);
    Promises::Promise<int> removeComment(const CommentScope& scope, const std::string& recordID,
                                         const std::string& commentID,
                                         const std::optional<std::string>& writeKey);
    void moveKanbanRecord(const Reports::ReportInfo& report, const std::string& recordID,
                          const std::string& groupingFieldLinkName, const std::string& categoryKey,
                          CompletionHandler<bool> completion, const std::optional<std::string>& writeKey);
    // A record's comments once the sample threads are on the report's records.
    Promises::Promise<CommentsList> seededComments(const CommentScope& scope, const std::string& recordID,
                                                   const std::optional<std::string>& commentID,
                                                   std::optional<int> fetchType);
    std::once_flag m_commentStoreOnce;
    std::shared_ptr<CommentStore> m_commentStore;
    NotificationStore& notificationStore();
    Result<Base::Unit> seedSampleNotifications(NotificationStore& store);
    Result<std::vector<KQNotificationApp>> sampleNotificationApps() const;
    void changeNotifications(const char* sql, const std::vector<std::string>& notificationIDs,
                             CompletionHandler<std::string> completionHandler);
    // The notification roads' own work, on the store roads' queue.
    void notificationsPage(const std::optional<std::string>& lastNotificationID, bool filterUnread,
                           const std::optional<KQNotificationApp>& filteredApp,
                           CompletionHandler<KQNotificationList> completionHandler);
    void changeNotificationsNow(const char* sql, const std::vector<std::string>& notificationIDs,
                                CompletionHandler<std::string> completionHandler);
    void markAllNotificationsRead(CompletionHandler<std::string> completionHandler);
    void notifiedApps(CompletionHandler<std::vector<KQNotificationApp>> completionHandler);
    void notificationRedirection(const std::string& notificationID, KQNotification::Category category,
                                 CompletionHandler<KQNotificationRedirection> completionHandler);
    std::once_flag m_notificationStoreOnce;
    std::shared_ptr<NotificationStore> m_notificationStore;
    std::once_flag m_approvalStoreOnce;
    std::shared_ptr<ApprovalStore> m_approvalStore;
    // Made on the first pivot asked for (on the store roads' queue, or on
    // the main queue after a seed).
    std::mutex m_pivotPagesMutex;
    std::unique_ptr<Reports::PivotPageServer> m_pivotPages;
};

}  // namespace RIRavaRodidirov
