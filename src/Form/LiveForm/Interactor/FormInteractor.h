#pragma once
// The engine of one live form screen: holds the form being filled in beside
// the copies it is compared against, obtains it (held, reused, restored or
// fetched by access type), writes edits into it under the form queue, runs
// rules off the main thread, merges the change sets that rules, formulas and
// address lookups return, and saves and restores it for state restoration.
// Owned by the form presenter; holds the presenter weakly.

#include "Form/LiveForm/Interactor/FormInteractorProtocols.h"
#include "Form/LiveForm/Interactor/FormUploadClientAPIHandler.h"
#include "Form/LiveForm/OnUserInput/FormOnUserInputClientAPIHandler.h"
#include "Foundation/Forward.h"

#include "OMLKit/EmbedProperties.h"
#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Forward.h"
#include "RIRavaRodidirov/WriteIdentity.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plexora {

class FormInteractor final : public FormInteractorInputProtocol,
                             public FormOnUserInputClientAPIDelegate,
                             public FormUploadClientAPIHandlerProtocol,
                             public RIRavaRodidirov::ARCacherDelegate,
                             public RIRavaRodidirov::FormUploadResponseProtocol,
                             public std::enable_shared_from_this<FormInteractor> {
public:
    using Form = RIRavaRodidirov::Form;
    using FieldAccessPath = RIRavaRodidirov::FieldAccessPath;
    using WorkFlowChangeSet = RIRavaRodidirov::WorkFlowChangeSet;
    using ChangeSetResult = RIRavaRodidirov::Result<WorkFlowChangeSet>;
    using ComponentPtr = std::shared_ptr<const RIRavaRodidirov::ComponentProtocol>;
    using DecodeCompletion = std::function<void(ChangeSetResult, std::optional<Form>)>;

    // What the module builder knows when it makes the engine. A built form
    // (bulk edit) is used as it is; otherwise the component's form is fetched
    // by access type.
    struct Configuration {
        ComponentPtr component;
        std::optional<Form> form;
        RIRavaRodidirov::FormAccessType accessType = RIRavaRodidirov::FormAccessType::unspecified;
        std::optional<OMLKit::EmbedProperties> embedProperties;
        std::optional<std::string> viewLinkName;
        std::optional<std::string> recordLinkId;
        std::optional<std::vector<std::string>> bulkRecordLinkIds;
        std::optional<RIRavaRodidirov::OfflineRecord> offlineRecord;
        // The live component a restored session was showing.
        ComponentPtr restoredComponent;
    };
    explicit FormInteractor(Configuration configuration);
    // The add-entry form of a lookup field.
    explicit FormInteractor(const RIRavaRodidirov::LookUpAPIConfiguration& configuration);
    ~FormInteractor() override;
    FormInteractor(const FormInteractor&) = delete;
    FormInteractor& operator=(const FormInteractor&) = delete;

    // Stored state (the module builder sets presenter once the module is assembled).
    std::optional<RIRavaRodidirov::OfflineRecord> offlineRecord;
    UploadWatcherDictionary watcherDictionary;
    std::vector<FieldAccessPath> onUserInputPendingFieldAccessPaths;
    bool isSubmitPressed = false;
    bool isSaveAsDraftsPressed = false;
    std::weak_ptr<FormInteractorOutputProtocol> presenter;
    ComponentPtr component;
    std::optional<OMLKit::EmbedProperties> embedProperties;
    RIRavaRodidirov::FormAccessType formAccessType = RIRavaRodidirov::FormAccessType::unspecified;
    std::optional<Form> initialForm;
    std::optional<Form> draftAppliedForm;
    std::optional<Form> overridenInitialForm;
    std::optional<std::string> viewLinkName;
    std::optional<std::string> recordLinkId;
    std::optional<std::vector<std::string>> bulkRecordLinkIds;
    RIRavaRodidirov::Application application;
    std::optional<RIRavaRodidirov::LookUpAPIConfiguration> lookUpAssitant;
    ComponentPtr restoredComponent;
    FormUploadClientAPIHandler uploadClientAPIHandler;
    std::unordered_map<std::string, std::string> subFormDeletedEntries;
    std::unordered_map<FieldAccessPath, int> fieldApiOperations;
    std::unordered_map<FieldAccessPath, int> addressFieldApiOperations;

    // The live form, read and written on any thread through the form queue.
    std::optional<Form> form() const override;
    std::optional<RIRavaRodidirov::FormLayoutType> formLayoutType() const override;
    void setForm(std::optional<Form> form) override;
    void setSubFormDeletedEntries(std::unordered_map<std::string, std::string> entries) override {
        subFormDeletedEntries = std::move(entries);
    }
    const std::unordered_map<std::string, std::string>& deletedSubFormEntries() const override {
        return subFormDeletedEntries;
    }
    bool decoded() const { return m_decoded; }

    // Load.
    void fetchForm() override;
    // Registers the saved-state observers; repeated calls leave one set.
    void addObserver();

    // Prefill (adjust a form before it is stored; nothing of the interactor changes).
    static std::optional<Form> populateFormFromFieldValueDict(
        const std::optional<Form>& form,
        const std::optional<std::map<std::string, std::string>>& fieldValueDict);
    Form addEmbedProperties(const Form& form) const;

    // State restoration.
    void encodeForm(const Foundation::Notification& notification);
    void removeEncodedForm(const Foundation::Notification& notification);
    void removeEncodedForm();
    void decodeForm(DecodeCompletion completion);

    // Edits, rules, formulas, change sets.
    void saveChanges(const FieldAccessPath& fieldAccessPath,
                     const RIRavaRodidirov::InputValues& value) override;
    void saveChanges(const FormEditValue& edit) override;
    void saveTypedText(const FieldAccessPath& fieldAccessPath, std::string_view text) override;
    void saveChanges(const std::vector<FieldAccessPath>& fieldAccessPaths,
                     const std::vector<RIRavaRodidirov::InputValues>& values) override;
    void checkAndExecuteRule(const std::string& fieldLinkName) override;
    void checkForFormula(const FieldAccessPath& fieldAccessPath, const std::optional<std::string>& tagId,
                         bool updateLocation) override;
    void checkForUserInputChanges(const FieldAccessPath& fieldAccessPath,
                                  const std::optional<std::string>& tagId, bool updateLocation) override;
    void locationUpdation(const WorkFlowChangeSet& changeSet,
                          FormOnUserInputClientAPIHandler::LocationState locationState,
                          std::optional<double> latitude, std::optional<double> longitude,
                          const FieldAccessPath& fieldAccessPath) override;
    void addPendingFieldAccessPath(const FieldAccessPath& path) override;
    void formulaRunEnded(const FieldAccessPath& path, const Base::Error& error) override;
    void rowLocationUpdated(std::optional<double> latitude, std::optional<double> longitude,
                            FormOnUserInputClientAPIHandler::LocationState locationState,
                            const FieldAccessPath& fieldAccessPath) override;
    // Looks up a row's address; no lookup assistant travels with it.
    void fetchLocation(const FieldAccessPath& path,
                       const std::optional<RIRavaRodidirov::AddressElements>& addressElements) override;

    // The core's on-user-input callbacks.
    void onUserInputStarted(const FieldAccessPath& path, const std::optional<std::string>& tagId) override;
    void onUserInputCompleted(const FieldAccessPath& path, const std::optional<std::string>& tagId,
                              const Base::Error& error) override;
    void locationUpdationStarted(const FieldAccessPath& path) override;
    void locationUpdationEnded(const FieldAccessPath& path) override;
    void onUserInputUpdation(const WorkFlowChangeSet& change) override;
    void onUserInputChainCompleted(const FieldAccessPath& path,
                                   const std::optional<std::string>& tagId) override;
    std::optional<Form> getUpdatedForm() override;

    // Questions about the form.
    bool checkFormHasModified() const override;
    bool checkDraftHasModified() const override;
    bool canAutoSubmit() const override;
    std::optional<FormAnalyticsInfo> formAnalyticsInfo() const override;
    std::optional<NextUrlTask> nextUrlTask() const override;
    RIRavaRodidirov::LookUpAPIConfiguration::FieldInfo getFieldInfo(
        const FieldAccessPath& path) const override;
    std::vector<std::string> standardOCRFieldsTobeRemoved(const FieldAccessPath& path) const override;
    static std::vector<FieldAccessPath> getLocalAdvancedLookupSearchFieldAccessPath(
        const std::optional<std::string>& subFormName,
        const std::vector<RIRavaRodidirov::FieldPtr>& fieldArray);
    void removeLocalAdvancedLookupSearchDatabases();
    static void removeLocalAdvancedLookupSearchDatabases(const Form& form);
    void flushTasks() override;
    void flushAlerts() override;
    ComponentPtr getComponent() const override { return component; }
    RIRavaRodidirov::Application getApplication() const override { return application; }
    RIRavaRodidirov::FormAccessType getFormAccessType() const override { return formAccessType; }
    std::optional<RIRavaRodidirov::LookUpAPIConfiguration> getLookUpAssitant() const override {
        return lookUpAssitant;
    }
    std::optional<std::string> getViewLinkName() const override { return viewLinkName; }
    std::optional<std::string> getRecordLinkId() const override { return recordLinkId; }

    // AR downloads through the core, by the way the form was opened (its own
    // access type). Each core call gets an adapter holding only the
    // completion, which runs on the core's thread with the core's result;
    // nothing is asked (and the completion never runs) without a form or an
    // identifier the way needs.
    // The AR field's sets, stored into the form (a sub-form's AR field
    // definition serves every row) before the caller hears the result, on
    // the main queue. Without a form or an identifier the way needs, the
    // caller hears an error rather than nothing.
    void fetchARSets(const FieldAccessPath& fieldAccessPath, ARSetsCompletion completion) override;
    void downloadARModelAsset(const RIRavaRodidirov::ARModel& model, const FieldAccessPath& fieldAccessPath,
                              ARDataCompletion completion) override;
    void downLoadPublicData(const FieldAccessPath& fieldAccessPath, const std::string& urlString) override;
    void downloadARModelThumbnail(const RIRavaRodidirov::ARModel& model,
                                  const FieldAccessPath& fieldAccessPath,
                                  ARDataCompletion completion) override;
    void downloadARMarkers(const FieldAccessPath& fieldAccessPath, ARMarkersCompletion completion) override;
    // The core's request to unpack a downloaded archive: handed to the ZIP
    // extractor, which refuses archives that reach outside the folder.
    Base::Expected<Base::Unit, Base::Error> unzipFile(const std::string& archive,
                                                      const std::string& destination, bool overwrite,
                                                      const std::optional<std::string>& password) override;

    // Submission and button actions (FormInteractor+Submit.cpp). A second
    // submission while one is out is ignored until its result arrives.
    void formSubmission() override;
    void formSubmit();
    void reUploadFailedUploads();
    // Forgets the uploads of fields and rows the form no longer holds, so a
    // deleted row's file neither holds nor refuses a submission.
    void forgetUploadsOfGoneFields();
    void performAction(const std::string& buttonLinkName) override;
    std::vector<FieldAccessPath> checkPhoneNumberValidation() const override;
    std::vector<FieldAccessPath> checkMandatoryMediaFields() const override;
    // The resume step after each upload end and on-user-input chain end.
    void checkForPendingProcessAndSubmit();
    // Whether a submission now goes to the offline store (a new record while
    // offline, an offline entry's edit always), whose entry carries the
    // fields' files itself, so a failed upload does not hold it back.
    bool submissionGoesToOfflineStore() const;
    // How long a waiting submission or draft save waits for on-user-input
    // work whose end the core never reports (seconds).
    static constexpr double pendingWorkTimeout = 60;

    // Field uploads (FormInteractor+Upload.cpp).
    void uploadData(const FieldAccessPath& path, const std::string& fileName,
                    const RIRavaRodidirov::Bytes& data,
                    const std::optional<std::map<std::string, std::string>>& annotationInfo) override;
    void percentageUploaded(const RIRavaRodidirov::FormUploadRequest& request, float percentage,
                            const std::shared_ptr<RIRavaRodidirov::UploadTask>& task) override;

    // Media downloads (FormInteractor+Download.cpp): the source path a media
    // value stores, and each listed field's file fetched from the record or
    // by address; fields without a file are marked empty at once.
    std::optional<std::string> sourcePath(const FieldAccessPath& path) const;
    void downloadData(const std::vector<FieldAccessPath>& paths) override;
    // An image field's picture with its marks, for a form opened on a record;
    // on failure the picture and marks the form's value holds, if any.
    void downloadAnnotationInfo(const FieldAccessPath& path) override;

    // Sub-form rows after the screen changed them (FormInteractor+Rows.cpp).
    void subFormDeleteRows(const std::vector<int>& rowNo, const std::string& subFormLinkName) override;
    void subFormAddEntry(const RIRavaRodidirov::SubFormEntry& entry,
                         const std::string& subFormLinkName) override;
    void subFormUpdateEntry(const RIRavaRodidirov::SubFormEntry& entry,
                            const std::string& subFormLinkName) override;
    void swapEntries(int from, int to, const std::string& subFormLinkName) override;
    void subFormDeleteEntries(const std::vector<std::string>& entryIds,
                              const std::string& subFormLinkName) override;
    // One row added or deleted with the sub-form's workflow (FormInteractor+RowWorkflows.cpp).
    // Every road ends in a report, so the rows listing takes input again.
    void subFormOnAddRow(const RIRavaRodidirov::SubFormEntry& entry,
                         const std::string& subFormLinkName) override;
    void subFormOnDeleteRow(int rowNo, const std::string& subFormLinkName) override;
    void subFormOnDeleteEntry(const std::string& entryId, const std::string& subFormLinkName) override;

    // Drafts (FormInteractor+Drafts.cpp).
    void saveDraftAfterCompletionOfPendingTasks() override;
    // Each field's display name by link name, for the drafts listing.
    std::unordered_map<std::string, std::string> getFormFieldDisplayNameDict() const override;
    void checkForPendingTasksAndSaveDraft();
    void fetchDraft(int draftId, DraftCompletion<WorkFlowChangeSet> completion) override;
    void fetchDraftPreview(DraftCompletion<RIRavaRodidirov::DraftPreview> completion) override;
    void deleteDraft(int draftId,
                     DraftCompletion<RIRavaRodidirov::SingleDraftDeletionResponse> completion) override;

    // Choice pages (FormInteractor+Choices.cpp).
    using FormInteractorInputProtocol::loadMoreChoice;
    void loadMoreChoice(const FieldAccessPath& fieldAccessPath, const std::string& searchString,
                        std::optional<int> startIndex) override;
    // A lookup's search by criteria (none: plain paging) and the display
    // fields it searches by; every request is answered, as above.
    void loadMoreChoice(const FieldAccessPath& fieldAccessPath,
                        const std::vector<RIRavaRodidirov::IntegrationSearchCriteria>& searchCriteria,
                        int startIndex) override;
    void loadAdvancedLookupDisplayFields(const FieldAccessPath& fieldAccessPath) override;
    bool shouldLocallySearch(const FieldAccessPath& fieldAccessPath) const override;
    // A CRM field's records page by page and one record's details
    // (FormInteractor+CRMChoices.cpp); every request is answered.
    void loadMoreChoiceforCRM(const FieldAccessPath& fieldAccessPath, const std::string& searchString,
                              std::optional<int> startIndex) override;
    void loadChoiceforCRM(const FieldAccessPath& fieldAccessPath, const std::string& id) override;

private:
    using SearchCriteria = std::vector<RIRavaRodidirov::IntegrationSearchCriteria>;
    // Asks the core for a page of an integration field by criteria, by the
    // way the form was opened; false when that way lacks what it needs.
    bool requestIntegrationPage(
        const Form& form, const SearchCriteria& criteria, const FieldAccessPath& path, int start,
        RIRavaRodidirov::CompletionHandler<RIRavaRodidirov::KQFormAPIService::ChoicePage>& completion);
    void displayFieldsArrived(
        const FieldAccessPath& path,
        RIRavaRodidirov::Result<RIRavaRodidirov::KQFormAPIService::DisplayFields> result);
    void crmPageArrived(const FieldAccessPath& path, const std::string& searchString, int start,
                        RIRavaRodidirov::Result<RIRavaRodidirov::KQFormAPIService::CRMRecords> result);
    // A page of a search by text or by criteria: kept in the form unless it
    // answers a search, then handed on; a failure is reported for the search.
    template <class Search>
    void choicePageArrived(const FieldAccessPath& path, const Search& search, std::uint64_t turn, int start,
                           RIRavaRodidirov::Result<RIRavaRodidirov::KQFormAPIService::ChoicePage> result);
    // Each search of a field's choices takes the next turn (a plain page
    // takes none, 0); only the answer to a field's latest search is heard,
    // so a late answer to an earlier search never replaces a later one's.
    std::uint64_t takeSearchTurn(const FieldAccessPath& path, bool searching);
    bool isLatestSearch(const FieldAccessPath& path, std::uint64_t turn) const;
    std::unordered_map<FieldAccessPath, std::uint64_t> m_latestSearches;
    std::uint64_t m_searchCount = 0;
    void loadCompletion(ChangeSetResult result);
    void acceptDecodedForm(ChangeSetResult result, std::optional<Form> initial);
    void offlineRecordCompletion(
        RIRavaRodidirov::Result<std::pair<Form, std::optional<RIRavaRodidirov::FailureResponse>>> result);
    bool restoreTest() const;
    std::shared_ptr<Foundation::NSUserActivity> stateRestoreUserActivity() const;
    RIRavaRodidirov::FormInfo formInfo() const;
    // Both run inside a barrier block on the form queue.
    void saveChange(const FieldAccessPath& fieldAccessPath, const RIRavaRodidirov::InputValues& value);
    void mergeChangeSet(const WorkFlowChangeSet& changeSet);
    bool hasModified(const std::optional<Form>& reference) const;
    std::shared_ptr<FormInteractor> strongSelf();
    // The newest rule run of each field that has applied (main thread): an
    // older run that answers after it is dropped, so a field's runs never
    // apply out of order.
    std::unordered_map<std::string, std::uint64_t> m_appliedRuleRuns;
    std::uint64_t m_ruleRunCount = 0;

    // The form is touched only inside blocks on the form queue, whatever the
    // thread: every change as a synchronous barrier block, every read as a
    // plain synchronous block. Neither may be called from a block already
    // running on that queue.
    void writeForm(const std::function<void(std::optional<Form>&)>& write);
    std::optional<Form> readForm() const;
    bool hasForm() const;

    // Submission and draft state.
    void saveDraft();
    void submissionEnded();
    void waitForPendingWork();
    void pendingWorkTimedOut(unsigned generation, std::uint64_t uploadActivity);
    // Gives up the work a pressed submit or draft save waits for, and tells
    // the person (a calculation, else an upload, did not finish in time).
    void abandonPendingWork(bool calculating);
    void refusePendingWork(const std::string& message);
    // The fields a formula run for the edited field at `path` computes.
    std::vector<FieldAccessPath> formulaTargets(const FieldAccessPath& path) const;
    // Marks the fields of the runs that did not finish, and clears the rest.
    void showUnfinishedCalculations();
    // Asks again the formula runs that did not finish; false when none was asked.
    bool askUnfinishedFormulasAgain();
    // The edited fields whose formula run did not finish, with what the
    // person is told of each; a submit asks them again.
    std::vector<std::pair<FieldAccessPath, std::string>> m_unfinishedFormulas;
    std::vector<FieldAccessPath> m_markedCalculationFields;
    void downloadByAddress(const FieldAccessPath& path, const std::string& urlString);
    void uploadCompleted(const FieldAccessPath& path, std::uint64_t token,
                         RIRavaRodidirov::Result<RIRavaRodidirov::FileUploadResponse> result);
    void reportRowUpload(const FieldAccessPath& path, const std::string& serverPath);
    bool m_submissionInFlight = false;
    // The keys last sent of the submission and of the draft save not yet
    // known to be stored, and the entries they make (WriteKey.h): one entry
    // until it is known stored or the form is Reset, so a correction sent
    // after a lost answer is kept as that entry and never as a second.
    std::optional<std::string> m_submitWriteKey;
    std::optional<std::string> m_draftWriteKey;
    std::optional<std::string> m_submitEntry;
    std::optional<std::string> m_draftEntry;
    // A send of this entry got no answer that says what happened: it may
    // be stored, and a retry that cannot reach the store says so.
    bool m_submitAnswerLost = false;
    // What a write of the form names (WriteIdentity.h): its road, the form
    // and the records it writes to, and its values.
    RIRavaRodidirov::WriteIdentity sentWrite(const char* road, const RIRavaRodidirov::Form& form) const;
    // The entry of a submit that makes a record; empty for an edit.
    std::string submitEntry();
    std::uint64_t m_lastUploadToken = 0;
    unsigned m_pendingWaitGeneration = 0;
    // Counts upload progress reports: a submit waiting on an upload gives up
    // only after a whole time-out in which no upload moved.
    std::uint64_t m_uploadActivity = 0;

    std::optional<Form> m_form;
    bool m_decoded = false;
};

// The tablet-scene test: iOS 13 or later on a pad.
bool isTabletScene();

}  // namespace plexora
