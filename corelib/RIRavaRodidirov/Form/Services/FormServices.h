#pragma once
// The core's form services: fetching a form by the way it was opened, from
// the server or the offline store, evaluating formulas, and dropping the
// local search tables of lookup fields. Installed implementations answer on
// the main queue; the default one serves the sample application's forms.

#include "RIRavaRodidirov/ARCacherDelegate.h"
#include "RIRavaRodidirov/AddressMapInfo.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/JSONValue.h"
#include "RIRavaRodidirov/Form/Services/OfflineRecord.h"
#include "RIRavaRodidirov/Services.h"

#include "Foundation/Data.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace RIRavaRodidirov {

class WorkFlowChangeSet;

namespace Reports {
struct ReportInfo;
}

// What a form fetch names: the form and its application.
struct FormInfo {
    FormInfo(std::string linkName, std::string displayName, std::string appLinkName, std::string appOwner,
             std::optional<ComponentOpenUrlInfo> openUrlInfo, OptionalEnvironmentInfo environmentInfo);
    std::string linkName;
    std::string displayName;
    std::string appLinkName;
    std::string appOwner;
    std::optional<ComponentOpenUrlInfo> openUrlInfo;
    OptionalEnvironmentInfo environmentInfo;
};

// One form of a chain of add-entry forms: its application, its lookup
// field and how it was opened.
struct LookUpAPIAdapter {
    std::string appLinkName;
    FieldAccessPath fieldName = FieldAccessPath::field("");
    std::string formName;
    FormAccessType parentFormAccessType = FormAccessType::unspecified;
    bool operator==(const LookUpAPIAdapter&) const = default;
};

// The lookup field whose add-entry form is being filled in, and the form it
// reads its choices from.
struct LookUpAPIConfiguration {
    struct FieldInfo {
        bool fetchedAllChoices = false;
        bool operator==(const FieldInfo&) const = default;
    };
    FormAccessType formType = FormAccessType::lookupAddForm;
    // The form that holds the lookup field (its application owner is the
    // owner of the looked-up form too).
    std::optional<FormInfo> formInformation;
    std::string referenceAppLinkName;
    std::string referenceFormLinkName;
    FieldAccessPath fieldAccessPath = FieldAccessPath::field("");
    FieldInfo fieldInfo;
    std::string referenceEnvironmentAppName;
    // The report the outermost form of the chain was opened from.
    std::optional<std::string> viewLinkName;
    std::string formUniqueID;
    // One per form of a chain of nested add-entry forms, outermost first.
    std::vector<LookUpAPIAdapter> adapters;
};

// Why a submission or an offline entry was refused: an optional message, a
// message per field, and the open-URL tasks to run afterwards.
struct FailureResponse {
    std::vector<std::pair<FieldAccessPath, std::string>> fieldErrors;
    std::optional<std::string> message;
    std::optional<std::vector<OpenUrlTask>> openUrlTasks;
};

// A submission the server accepted: its message, the tasks to run after it,
// the payment page to open first, and the record it made (which a lookup
// field's add form hands to its picker).
struct SuccessResponse {
    std::optional<std::string> message;
    std::vector<OpenUrlTask> openUrlTasks;
    std::optional<std::string> paymentURL;
    std::optional<Choice> choice;
    // A bulk edit's records that no longer exist (deleted meanwhile), left
    // as they were while the others were edited.
    std::vector<std::string> goneRecordIDs;
};

// The server's answer to a submission.
struct SubmitResponse {
    std::variant<SuccessResponse, FailureResponse> value;
    const SuccessResponse* success() const { return std::get_if<SuccessResponse>(&value); }
    const FailureResponse* failure() const { return std::get_if<FailureResponse>(&value); }
};

// The server's answer to a saved draft: success, or a refusal with its text.
struct SaveDraftResponse {
    struct Success {};
    struct Failure {
        std::string message;
    };
    std::variant<Success, Failure> value;
    const Failure* failure() const { return std::get_if<Failure>(&value); }
};

// One saved draft as the drafts listing previews it: its id, the time of
// its last save ("dd-MMM-yyyy HH:mm:ss") and one entry per field (link name
// to saved text).
struct SingleDraftInPreview {
    int draftId = 0;
    std::string modifiedDate;
    std::vector<std::map<std::string, std::string>> content;
    bool operator==(const SingleDraftInPreview&) const = default;
};

// The saved drafts of a form, newest first.
struct DraftPreview {
    std::vector<SingleDraftInPreview> drafts;
};

// The answer to deleting one draft.
struct SingleDraftDeletionResponse {
    int draftId = 0;
    std::optional<std::string> message;
};

// One field file on its way to the server: what is sent, for which field of
// which form, and in which context (the way the form was opened). An
// annotation is sent only with an image.
struct FormUploadRequest {
    FieldAccessPath fieldAccessPath = FieldAccessPath::field("");
    std::string fileName;
    Bytes data;
    std::optional<std::map<std::string, std::string>> annotation;
    Form form;
    std::optional<std::string> reportLinkName;
    std::optional<std::string> recordID;
    std::optional<LookUpAPIConfiguration> lookupAssistant;
    // The sender's mark for this upload, handed back with each progress report.
    std::uint64_t token = 0;
};

// The server's answer to an upload: the stored file's id (empty when it
// stored nothing) and its server path.
struct FileUploadResponse {
    std::string fileId;
    std::string sourcePath;
};

// A record's image with the marks drawn over it: the image's bytes and
// the annotation (none when it has none).
struct AnnotatedResponse {
    Bytes imageData;
    std::optional<JSONDictionary> annotation;
};

// A running transfer that its owner may cancel.
class UploadTask {
public:
    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }

private:
    std::atomic<bool> m_cancelled{false};
};

// Hears the progress of an upload, on any thread, with the request it was
// given and the task that may be cancelled.
class FormUploadResponseProtocol {
public:
    virtual ~FormUploadResponseProtocol();
    virtual void percentageUploaded(const FormUploadRequest& request, float percentage,
                                    const std::shared_ptr<UploadTask>& task) = 0;
};

namespace callguard {
class Deadline;
// Hears an upload's progress for its delegate: each report keeps the
// upload's guard waiting one more time-out.
std::shared_ptr<FormUploadResponseProtocol> watchedUpload(std::weak_ptr<FormUploadResponseProtocol> delegate,
                                                          std::shared_ptr<Deadline> deadline);
}  // namespace callguard

// The receiver of a form's on-user-input work: loaders, change sets, the end
// of each chain, and the current form when the core needs it.
class FormOnUserInputResponseProtocol {
public:
    virtual ~FormOnUserInputResponseProtocol();
    virtual void onUserInputStarted(const FieldAccessPath& path, const std::optional<std::string>& tagId) = 0;
    virtual void onUserInputCompleted(const FieldAccessPath& path, const std::optional<std::string>& tagId,
                                      const Base::Error& error) = 0;
    virtual void locationUpdationStarted(const FieldAccessPath& path) = 0;
    virtual void locationUpdationEnded(const FieldAccessPath& path) = 0;
    virtual void onUserInputUpdation(const WorkFlowChangeSet& change) = 0;
    virtual void onUserInputChainCompleted(const FieldAccessPath& path,
                                           const std::optional<std::string>& tagId) = 0;
    virtual std::optional<Form> getUpdatedForm() = 0;
};

using FormResponseDelegate = std::weak_ptr<FormOnUserInputResponseProtocol>;

namespace callguard {
// The guard of a call answered through its delegate (a field's formula, its
// on-user-input scripts, its dynamic pick list): the run's end
// (onUserInputChainCompleted) reaches the delegate once, on the main thread,
// or the time-out's error does (onUserInputCompleted with it, then the end),
// so a screen waiting on the run never waits for good. What the service says
// after the end or the time-out is dropped, as a read's late answer is.
std::shared_ptr<FormOnUserInputResponseProtocol> guardedResponder(FormResponseDelegate delegate,
                                                                  const FieldAccessPath& path,
                                                                  std::shared_ptr<Deadline> deadline);
}  // namespace callguard

// The context of a field's on-user-input script run.
struct KelvoProperties {
    std::optional<Form> form;
    std::optional<std::string> tagId;
    std::optional<std::string> recordLinkId;
    std::optional<std::string> viewLinkName;
    std::optional<LookUpAPIConfiguration> lookupAssistant;
};

class KQFormAPIService {
public:
    virtual ~KQFormAPIService();

    // A stand-alone form.
    virtual void fetch(const FormInfo& formInfo, FormResponseDelegate delegate,
                       CompletionHandler<WorkFlowChangeSet> completionHandler) = 0;
    // A report's add form.
    virtual void fetchForReportLinkName(const std::string& reportLinkName, const FormInfo& formInfo,
                                        FormResponseDelegate delegate,
                                        CompletionHandler<WorkFlowChangeSet> completionHandler) = 0;
    // A report's edit form for one record.
    virtual void fetchForRecordID(const std::string& recordID, const std::string& reportLinkName,
                                  const FormInfo& formInfo, FormResponseDelegate delegate,
                                  CompletionHandler<WorkFlowChangeSet> completionHandler) = 0;
    // The report's form in its bulk-edit shape (no values).
    virtual void fetchForBulkEditingRecordsIn(const Reports::ReportInfo& report,
                                              const std::string& formLinkName,
                                              CompletionHandler<Form> completionHandler);
    // The add-entry form of a lookup field.
    virtual void fetch(const LookUpAPIConfiguration& configuration, FormResponseDelegate delegate,
                       CompletionHandler<WorkFlowChangeSet> completionHandler) = 0;

    // Formula evaluation of one field; results reach the delegate.
    virtual void executeFormula(const FieldAccessPath& path, FormResponseDelegate delegate,
                                const Form& form) = 0;
    virtual void executeFormulaForReportLinkName(const std::string& reportLinkName,
                                                 const FieldAccessPath& path, FormResponseDelegate delegate,
                                                 const Form& form) = 0;
    virtual void executeFormulaForRecordID(const std::string& recordID, const std::string& reportLinkName,
                                           const FieldAccessPath& path, FormResponseDelegate delegate,
                                           const Form& form) = 0;
    virtual void executeFormula(const FieldAccessPath& path, const LookUpAPIConfiguration& lookupAssistant,
                                FormResponseDelegate delegate, const Form& form) = 0;

    // The field's on-user-input workflow with the assistant's computation,
    // and the refresh of its dynamic pick list; results reach the delegate,
    // which hears the end of each through onUserInputChainCompleted.
    virtual void computeLumoWithOnUserInput(const KelvoProperties& kelvoProperties,
                                            const FieldAccessPath& path, FormResponseDelegate delegate);
    virtual void executeDynamicPickList(const FieldAccessPath& path, const Form& form,
                                        FormResponseDelegate delegate);
    // A CRM record's fields, on the main queue. The CRM requests default to
    // the local backend's sample CRM records and fail offline or without them.
    virtual void fetchDetailsForCRMField(ModuleType module, const std::string& crmId,
                                         CompletionHandler<CRMFieldValue> completionHandler);
    // A CRM field's records for a form: one page from a 0-based start index,
    // matching a search text (empty: every record), the service choosing the
    // page size; and the details of one record. Both name the field's form
    // component by its id. Each answers once, on the main queue.
    using CRMRecords = std::vector<CRMFieldValue>;
    virtual void fetchChoicesFromCRMForm(const std::string& searchString, const std::string& componentId,
                                         int fromIndex, const FormInfo& formInfo, ModuleType moduleType,
                                         CompletionHandler<CRMRecords> completionHandler);
    virtual void fetchDetailsForCRMField(const std::string& componentId, const FormInfo& formInfo,
                                         ModuleType moduleType, const std::string& crmId,
                                         CompletionHandler<CRMRecords> completionHandler);
    // Geocodes an address; completes once, on a queue of the service's choosing.
    virtual void fetchAddress(const AddressElements& addressElements, const std::string& apiKey,
                              CompletionHandler<AddressMapInfo> completionHandler);
    // The address at a point (its display name and parts; the coordinates
    // answered need not be the point's), and up to `limit` addresses a typed
    // text names, within a country when a lower-case region code is given.
    // Each completes once, on the main queue.
    virtual void fetchAddressForLatitude(double latitude, double longitude, const std::string& apiKey,
                                         CompletionHandler<AddressMapInfo> completionHandler);
    virtual void fetchAddresses(const std::string& searchString, const std::string& limit,
                                const std::optional<std::string>& countryCode,
                                CompletionHandler<std::vector<AddressMapInfo>> completionHandler);

    // The AR sets (model library) of an AR field, one variant per way the
    // form was opened. By default the library the form's definition holds.
    using ARSets = std::vector<ARSet>;
    virtual void fetchARSets(const Form& form, const FieldAccessPath& path,
                             CompletionHandler<ARSets> completion);
    virtual void fetchARSetsForReportLinkName(const std::string& reportLinkName, const FieldAccessPath& path,
                                              const Form& form, CompletionHandler<ARSets> completion);
    virtual void fetchARSetsForRecordID(const std::string& reportLinkName, const std::string& recordId,
                                        const FieldAccessPath& path, const Form& form,
                                        CompletionHandler<ARSets> completion);
    virtual void fetchARSets(const Form& form, const FieldAccessPath& path,
                             const LookUpAPIConfiguration& lookupAssistant,
                             CompletionHandler<ARSets> completion);

    // AR downloads, one variant per way the form was opened (as the fetches
    // above). The model asset and the markers arrive as archives that the
    // cacher delegate unpacks; the thumbnail is the image's data.
    using ARMarkers = std::map<std::string, Foundation::Data>;
    virtual void downloadARModelAsset(const ARModel& model, const FieldAccessPath& path, const Form& form,
                                      std::shared_ptr<ARCacherDelegate> cacherDelegate,
                                      CompletionHandler<Foundation::Data> completionHandler);
    virtual void downloadARModelAssetForReportLinkName(const ARModel& model,
                                                       const std::string& reportLinkName,
                                                       const FieldAccessPath& path, const Form& form,
                                                       std::shared_ptr<ARCacherDelegate> cacherDelegate,
                                                       CompletionHandler<Foundation::Data> completionHandler);
    virtual void downloadARModelAssetForRecordID(const ARModel& model, const std::string& reportLinkName,
                                                 const std::string& recordId, const FieldAccessPath& path,
                                                 const Form& form,
                                                 std::shared_ptr<ARCacherDelegate> cacherDelegate,
                                                 CompletionHandler<Foundation::Data> completionHandler);
    virtual void downloadARModelAsset(const ARModel& model, const FieldAccessPath& path, const Form& form,
                                      const LookUpAPIConfiguration& lookupAssistant,
                                      std::shared_ptr<ARCacherDelegate> cacherDelegate,
                                      CompletionHandler<Foundation::Data> completionHandler);
    virtual void downloadARModelThumbnail(const std::string& filePath, const FieldAccessPath& path,
                                          const Form& form,
                                          CompletionHandler<Foundation::Data> completionHandler);
    virtual void downloadARModelThumbnailForReportLinkName(
        const std::string& filePath, const std::string& reportLinkName, const FieldAccessPath& path,
        const Form& form, CompletionHandler<Foundation::Data> completionHandler);
    virtual void downloadARModelThumbnailForRecordID(const std::string& filePath,
                                                     const std::string& reportLinkName,
                                                     const std::string& recordId, const FieldAccessPath& path,
                                                     const Form& form,
                                                     CompletionHandler<Foundation::Data> completionHandler);
    virtual void downloadARModelThumbnail(const std::string& filePath, const FieldAccessPath& path,
                                          const Form& form, const LookUpAPIConfiguration& lookupAssistant,
                                          CompletionHandler<Foundation::Data> completionHandler);
    virtual void downloadARMarkers(const FieldAccessPath& path, const Form& form,
                                   std::shared_ptr<ARCacherDelegate> cacherDelegate,
                                   CompletionHandler<ARMarkers> completionHandler);
    virtual void downloadARMarkersForReportLinkName(const std::string& reportLinkName,
                                                    const FieldAccessPath& path, const Form& form,
                                                    std::shared_ptr<ARCacherDelegate> cacherDelegate,
                                                    CompletionHandler<ARMarkers> completionHandler);
    virtual void downloadARMarkersForRecordID(const std::string& reportLinkName, const std::string& recordId,
                                              const FieldAccessPath& path, const Form& form,
                                              std::shared_ptr<ARCacherDelegate> cacherDelegate,
                                              CompletionHandler<ARMarkers> completionHandler);
    virtual void downloadARMarkers(const FieldAccessPath& path, const Form& form,
                                   const LookUpAPIConfiguration& lookupAssistant,
                                   std::shared_ptr<ARCacherDelegate> cacherDelegate,
                                   CompletionHandler<ARMarkers> completionHandler);

    // Submissions, one variant per way the form was opened, a button's
    // on-click workflow and the drafts of a form. By default the local
    // backend stores them; answers come on the main queue.
    virtual void submit(const Form& form, CompletionHandler<SubmitResponse> completionHandler);
    virtual void submitForReportLinkName(const std::string& reportLinkName, const Form& form,
                                         CompletionHandler<SubmitResponse> completionHandler);
    virtual void updateRecord(const std::string& recordID, const std::string& reportLinkName,
                              const Form& form, CompletionHandler<SubmitResponse> completionHandler);
    // A bulk edit's submit: the values the form holds go into every record,
    // in one step.
    virtual void updateRecords(const std::vector<std::string>& recordIDs, const std::string& reportLinkName,
                               const Form& form, CompletionHandler<SubmitResponse> completionHandler);
    virtual void submit(const LookUpAPIConfiguration& lookupAssistant, const Form& form,
                        CompletionHandler<SubmitResponse> completionHandler);
    virtual void executeOnClick(const Button& button, const Form& form,
                                CompletionHandler<WorkFlowChangeSet> completionHandler);
    // A sub-form's on-add-row and on-delete-row workflows, one variant per way
    // the form was opened. The field and the form both still hold the row.
    virtual void executeOnAddRow(const FieldProtocol& subFormField, const Form& form,
                                 FormResponseDelegate delegate,
                                 CompletionHandler<WorkFlowChangeSet> completionHandler);
    virtual void executeOnAddRowForReportLinkName(const std::string& reportLinkName,
                                                  const FieldProtocol& subFormField, const Form& form,
                                                  FormResponseDelegate delegate,
                                                  CompletionHandler<WorkFlowChangeSet> completionHandler);
    virtual void executeOnAddRowForRecordID(const std::string& recordID, const std::string& reportLinkName,
                                            const FieldProtocol& subFormField, const Form& form,
                                            FormResponseDelegate delegate,
                                            CompletionHandler<WorkFlowChangeSet> completionHandler);
    virtual void executeOnAddRow(const FieldProtocol& subFormField, const Form& form,
                                 const LookUpAPIConfiguration& lookupAssistant, FormResponseDelegate delegate,
                                 CompletionHandler<WorkFlowChangeSet> completionHandler);
    virtual void executeOnDeleteRow(int rowNumber, const FieldProtocol& subFormField, const Form& form,
                                    FormResponseDelegate delegate,
                                    CompletionHandler<WorkFlowChangeSet> completionHandler);
    virtual void executeOnDeleteRowForReportLinkName(const std::string& reportLinkName, int rowNumber,
                                                     const FieldProtocol& subFormField, const Form& form,
                                                     FormResponseDelegate delegate,
                                                     CompletionHandler<WorkFlowChangeSet> completionHandler);
    virtual void executeOnDeleteRowForRecordID(const std::string& recordID, const std::string& reportLinkName,
                                               int rowNumber, const FieldProtocol& subFormField,
                                               const Form& form, FormResponseDelegate delegate,
                                               CompletionHandler<WorkFlowChangeSet> completionHandler);
    virtual void executeOnDeleteRow(int rowNumber, const FieldProtocol& subFormField, const Form& form,
                                    const LookUpAPIConfiguration& lookupAssistant,
                                    FormResponseDelegate delegate,
                                    CompletionHandler<WorkFlowChangeSet> completionHandler);
    // Sends a field's file; by default the local backend keeps it among its
    // data. Progress reaches the delegate, the answer comes on the main queue.
    virtual void upload(const FormUploadRequest& request, std::weak_ptr<FormUploadResponseProtocol> delegate,
                        CompletionHandler<FileUploadResponse> completionHandler);
    // The stored file of a record's field, and an image named by a web
    // address or by a server path of the application. By default the local
    // backend answers from the files it keeps, and a web address from the
    // image download service's network source; answers come on the main queue.
    virtual void download(const std::string& reportLinkName, const std::string& recordId,
                          const FieldAccessPath& path, const Form& form, CompletionHandler<Bytes> completion);
    // A record's image field with its annotation. By default the local
    // backend answers from the file it keeps and the annotation stored with
    // the field's value; the answer comes on the main queue.
    virtual void downloadAnnotatedImage(const std::string& reportLinkName, const std::string& recordId,
                                        const FieldAccessPath& path, const Form& form,
                                        CompletionHandler<AnnotatedResponse> completion);
    virtual void downloadImage(const std::string& urlString, const std::string& appOwnerName,
                               const std::string& appLinkName, CompletionHandler<Bytes> completion);
    virtual void saveInDrafts(const Form& form, CompletionHandler<SaveDraftResponse> completion);
    virtual void fetchDraft(int draftId, const Form& form, CompletionHandler<WorkFlowChangeSet> completion);
    virtual void deleteDraft(int draftId, const Form& form,
                             CompletionHandler<SingleDraftDeletionResponse> completion);
    virtual void fetchSavedDrafts(const Form& form, CompletionHandler<DraftPreview> completion);

    // One page of the choices of a choice, user or integration field, from a
    // 0-based start index, matching a search text (empty: every choice); at
    // most CoreConstants::choiceFetchLimit choices. One variant per way the
    // form was opened. By default a lookup pages the records of the form it
    // looks up and any other field its own choices; offline it fails. The
    // answer comes once, on the main queue.
    using ChoicePage = std::vector<Choice>;
    virtual void fetchChoices(const std::string& searchString, const FieldAccessPath& path, const Form& form,
                              int fromIndex, CompletionHandler<ChoicePage> completionHandler);
    virtual void fetchChoicesForReportLinkName(const std::string& reportLinkName,
                                               const std::string& searchString, const FieldAccessPath& path,
                                               const Form& form, int fromIndex,
                                               CompletionHandler<ChoicePage> completionHandler);
    virtual void fetchChoicesWithRecordID(const std::string& recordID, const std::string& reportLinkName,
                                          const std::string& searchString, const FieldAccessPath& path,
                                          const Form& form, int fromIndex,
                                          CompletionHandler<ChoicePage> completionHandler);
    virtual void fetchChoices(const std::string& searchString, const FieldAccessPath& path, const Form& form,
                              int fromIndex, const LookUpAPIConfiguration& lookupAssitant,
                              CompletionHandler<ChoicePage> completionHandler);

    // The display fields a lookup's advanced search offers, one variant per
    // way the form was opened, and the offline store's. By default the
    // looked-up form's display field, online and offline alike.
    using DisplayFields = std::vector<AdvancedLookupDisplayField>;
    virtual void fetchAdvancedLookupDisplayFields(const FieldAccessPath& path, const Form& form,
                                                  CompletionHandler<DisplayFields> completionHandler);
    virtual void fetchAdvancedLookupDisplayFieldsForReportLinkName(
        const std::string& reportLinkName, const FieldAccessPath& path, const Form& form,
        CompletionHandler<DisplayFields> completionHandler);
    virtual void fetchAdvancedLookupDisplayFieldsWithRecordID(
        const std::string& recordID, const std::string& reportLinkName, const FieldAccessPath& path,
        const Form& form, CompletionHandler<DisplayFields> completionHandler);
    virtual void fetchAdvancedLookupDisplayFields(const FieldAccessPath& path, const Form& form,
                                                  const LookUpAPIConfiguration& lookupAssistant,
                                                  CompletionHandler<DisplayFields> completionHandler);
    virtual void offlineAdvanceLookupDisplayFields(const FieldAccessPath& path, const Form& form,
                                                   CompletionHandler<DisplayFields> completionHandler);

    // A page of a lookup's records matching every criterion (a criterion's
    // label names a display field; its value is looked for in it), on the
    // server by the way the form was opened, and over what the offline store
    // holds. By default from the looked-up form's records; the server ones
    // fail offline. Answers come once, on the main queue.
    using Criteria = std::vector<IntegrationSearchCriteria>;
    virtual void fetchChoicesForAdvancedSearch(const Criteria& criteria, const FieldAccessPath& path,
                                               const Form& form, int fromIndex,
                                               const DisplayFields& displayCriteria,
                                               CompletionHandler<ChoicePage> completionHandler);
    virtual void fetchChoicesForAdvancedSearchForReportLinkName(
        const Criteria& criteria, const std::string& reportLinkName, const FieldAccessPath& path,
        const Form& form, int fromIndex, const DisplayFields& displayCriteria,
        CompletionHandler<ChoicePage> completionHandler);
    virtual void fetchChoicesForAdvancedSearchWithRecordID(
        const Criteria& criteria, const std::string& reportLinkName, const std::string& recordID,
        const FieldAccessPath& path, const Form& form, int fromIndex, const DisplayFields& displayCriteria,
        CompletionHandler<ChoicePage> completionHandler);
    virtual void fetchChoicesForAdvancedSearch(const Criteria& criteria, const FieldAccessPath& path,
                                               const Form& form, int fromIndex,
                                               const DisplayFields& displayCriteria,
                                               const LookUpAPIConfiguration& lookupAssistant,
                                               CompletionHandler<ChoicePage> completionHandler);
    // A page of an integration field's records matching every criterion (a
    // criterion's label names one of the field's display fields; none:
    // every record), from a 0-based start index, one variant per way the
    // form was opened (the add form of a lookup asks as a new form does).
    // By default the field's own choices whose text holds each value; it
    // fails offline, as the server would. The answer comes once, on the
    // main queue.
    virtual void fetchChoicesforIntegrationField(const Criteria& searchCriteria, const FieldAccessPath& path,
                                                 const Form& form, int fromIndex,
                                                 CompletionHandler<ChoicePage> completionHandler);
    virtual void fetchChoicesforIntegrationFieldForReportLinkName(
        const std::string& reportLinkName, const Criteria& searchCriteria, const FieldAccessPath& path,
        const Form& form, int fromIndex, CompletionHandler<ChoicePage> completionHandler);
    virtual void fetchChoicesforIntegrationFieldWithRecordID(const std::string& recordID,
                                                             const std::string& reportLinkName,
                                                             const Criteria& searchCriteria,
                                                             const FieldAccessPath& path, const Form& form,
                                                             int fromIndex,
                                                             CompletionHandler<ChoicePage> completionHandler);
    // The offline store's search takes no start index: one answer holds
    // every match.
    virtual void offlineAdvanceLookupSearch(const Form& form, const FieldAccessPath& path,
                                            const Criteria& criteria, const DisplayFields& displayCriteria,
                                            CompletionHandler<ChoicePage> completionHandler);

    // The same search over the device's copy of a lookup's records (a field
    // whose lookup has every choice on the device), named by the form's
    // unique identifier and the field's path; no start index either.
    virtual void localSearchChoice(const Form& component, const FieldAccessPath& path,
                                   const Criteria& criteria, const DisplayFields& displayCriteria,
                                   const std::string& formUniqueIdentifier,
                                   CompletionHandler<ChoicePage> completionHandler);

    // Drops the local advanced-lookup search table of a lookup field.
    virtual void deleteAdvancedLookupLocalSearchDB(const FieldAccessPath& path, const Form& form,
                                                   CompletionHandler<bool> completionHandler) = 0;

    // The installed service guarded (CallGuard.h: once, main thread, time-out).
    static KQFormAPIService& shared();
    // The installed service itself, for one that stands in front of it.
    static std::shared_ptr<KQFormAPIService> installed();
    // Null restores the default (the sample application's forms).
    static void setShared(std::shared_ptr<KQFormAPIService> service);
};

class OfflineFormServices {
public:
    virtual ~OfflineFormServices();
    // A stand-alone form from the offline store; cacheResponse hears whether
    // the answer was cached.
    virtual void fetch(const FormInfo& formInfo, CompletionHandler<WorkFlowChangeSet> completionHandler,
                       bool shouldCacheResponse, std::function<void(bool)> cacheResponse) = 0;
    // The form of a stored record, with the failures the server gave it.
    virtual void fetchForm(
        const FormInfo& formInfo, const OfflineRecord& record,
        CompletionHandler<std::pair<Form, std::optional<FailureResponse>>> completionHandler) = 0;

    // The installed services guarded (CallGuard.h: once, main thread, time-out).
    static OfflineFormServices& shared();
    // The installed services themselves, for one that stands in front of them.
    static std::shared_ptr<OfflineFormServices> installed();
    static void setShared(std::shared_ptr<OfflineFormServices> services);
};

}  // namespace RIRavaRodidirov
