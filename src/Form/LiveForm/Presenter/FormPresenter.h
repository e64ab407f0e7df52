#pragma once
// The presenter of the live form screen. It drives the screen's whole life:
// the first load with its location and geo-fence checks, the form's error
// and its alerts and open-URL tasks, every workflow change set the engine
// merges, resets, the footer's buttons, the leave request and the results
// of submissions, drafts and button actions. It owns the engine, the router
// and the data source, and holds the screen and every delegate weakly.
//
// The cells, the media managers and the pickers talk to its field editor,
// which edits the fields and passes on what they ask of the screen as a
// whole (FieldEditorScreen); the other child screens' reports reach it
// through their delegate protocols; those that their own modules handle
// keep the protocols' defaults here.

#include "Form/LiveForm/ChildScreens/ChoiceSelection/ChoiceSelectionDelegate.h"
#include "Form/LiveForm/FormProtocols.h"
#include "Form/LiveForm/Managers/FormManagerDelegates.h"
#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/LiveForm/ViewModel/FormUIMode.h"
#include "Form/LiveForm/ViewModel/FormViewModelPointers.h"
#include "Form/Pickers/PickerDelegate.h"
#include "Form/Pickers/SubFieldPickerDelegates.h"

#include "Foundation/Forward.h"
#include "OMLKit/EmbedProperties.h"
#include "RIRavaRodidirov/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plexora {

class ARThumbnailDownloads;
class FieldEditor;
class FormDataSource;
class FormLocationManager;
class FormModuleDelegate;
class FormSDKDelegate;
class LinkFieldViewProtocol;
struct FormEditValue;
struct FormFooterButtonViewModel;

class FormPresenter : public FormPresenterProtocol,
                      public FormInteractorOutputProtocol,
                      public DraftManagerDelegate,
                      public SubFormReportDelegate,
                      public SubFormDelegate,
                      public std::enable_shared_from_this<FormPresenter> {
public:
    // What the builders give besides the module's objects.
    struct Options {
        bool forceDismissalOnSubmit = false;
        std::weak_ptr<FormModuleDelegate> delegate;
        std::weak_ptr<LookUpFormModuleDelegate> lookUpDelegate;
        std::weak_ptr<FormSDKDelegate> sdkDelegate;
        FormUIMode mode = FormUIMode::normal;
        std::optional<OMLKit::EmbedProperties> embedProperties;
        // A bulk edit's records, ID and name as the person saw them: a record
        // deleted meanwhile is told by its name.
        std::vector<std::pair<std::string, std::string>> bulkRecordNames;
    };

    FormPresenter(std::weak_ptr<FormViewProtocol> interface,
                  std::shared_ptr<FormInteractorInputProtocol> interactor,
                  std::shared_ptr<FormRouterProtocol> router, Options options);
    ~FormPresenter() override;
    FormPresenter(const FormPresenter&) = delete;
    FormPresenter& operator=(const FormPresenter&) = delete;

    // --- State ---------------------------------------------------------------
    std::shared_ptr<FormInteractorInputProtocol> interactor() const override { return m_interactor; }
    std::shared_ptr<FormViewProtocol> view() const override { return m_view.lock(); }
    const std::shared_ptr<FormRouterProtocol>& router() const { return m_router; }
    const std::shared_ptr<FormDataSource>& dataSource() const override { return m_dataSource; }
    std::shared_ptr<FormModuleDelegate> delegate() const { return m_delegate.lock(); }
    std::shared_ptr<LookUpFormModuleDelegate> lookUpDelegate() const { return m_lookUpDelegate.lock(); }
    std::shared_ptr<FormSDKDelegate> sdkDelegate() const { return m_sdkDelegate.lock(); }
    FormUIMode mode() const { return m_mode; }
    const std::optional<OMLKit::EmbedProperties>& embedProperties() const override {
        return m_embedProperties;
    }
    bool forceDismissalOnSubmit() const { return m_forceDismissalOnSubmit; }
    std::shared_ptr<URLRouterProtocol> parentRouter() const { return m_parentRouter.lock(); }
    void setParentRouter(std::weak_ptr<URLRouterProtocol> router) { m_parentRouter = std::move(router); }
    // Made on first use; a reset replaces it.
    FormLocationManager& formLocationManager();

    // --- Values the screen and the cells read ----------------------------------
    std::vector<FormBarButtonTypes> rightBarButtonTypes() const;
    std::optional<FormAnalyticsInfo> formAnalyticsInfo() const override;
    RIRavaRodidirov::FormLayoutType layoutType() const override;
    std::shared_ptr<const RIRavaRodidirov::Application> formApplication() const override;
    std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> formComponent() const override;
    std::optional<RIRavaRodidirov::FormAccessType> formAccessType() const override;
    std::optional<RIRavaRodidirov::LookUpAPIConfiguration> formLookUpAssitant() const override;
    DisableMode disableMode() const override;
    // The application owner accounts whose forms draw disabled fields in the
    // special look; a setting, empty unless the host sets it.
    static void setSpecialDisableModeAccounts(std::vector<std::string> accounts);

    // --- What the cells ask of the screen, through the field editor ----------------
    FormViewMode viewMode() const override;
    std::optional<RIRavaRodidirov::ThemeInfo> theme() const override;
    View sourceView() const override;
    MaskType maskType(FieldRef viewModel) const override;
    void beginUpdates() override;
    void endUpdates() override;
    FieldViewModel refinedViewModel(const FieldViewModel& viewModel) const override;

    // The one delegate of the cells and the media managers, sharing this
    // presenter's lifetime (FormPresenter+FieldEditor.cpp).
    std::shared_ptr<FieldEditor> fieldEditor() override;

    // --- What the editor passes on: an other choice's box, web content, previews -----
    void didBeginEditingOtherChoice(FieldRef viewModel, const View& firstResponder) override;
    void execute(const RIRavaRodidirov::OpenUrlTask& task, FieldRef viewModel) override;
    std::shared_ptr<UIKit::UIViewControllerPreviewing> registerForPreviewing(
        const std::shared_ptr<UIKit::UIViewControllerPreviewingDelegate>& delegate,
        const View& sourceView) override;
    void unregisterForPreviewing(const std::shared_ptr<UIKit::UIViewControllerPreviewing>& context) override;
    // Contact values dropped on a field (FormPresenter+Drops.cpp).
    void dropPhoneNumber(const std::string& number, const std::optional<RIRavaRodidirov::Choice>& callingCode,
                         const PhoneNumberViewModel& viewModel) override;
    void dropEmail(const std::string& email, const SingleLineViewModel& viewModel) override;
    void dropAddress(const RIRavaRodidirov::AddressElements& address,
                     const AddressViewModel& viewModel) override;
    void dropName(const NameElements& name, const NameViewModel& viewModel) override;
    // The keyboard bar's items; a text item standing for a scanned card's
    // value fills the field (FormPresenter+AccessoryResults.cpp).
    void accessoryInputView(const KeyboardAccessoryContent& content, FieldRef viewModel,
                            const View& view) override;
    // The form's value for an edited text: a phone field's with its calling code.
    static RIRavaRodidirov::InputValues modifiedTextFieldValue(const std::optional<std::string>& text,
                                                               const FieldViewModel& viewModel);
    // A link's whole value with the edited box's text in its place.
    static RIRavaRodidirov::InputValues modifiedInputValue(const std::optional<std::string>& text,
                                                           const SubFieldViewModelProtocol& subField,
                                                           const LinkFieldViewProtocol& link);
    void modifyLocationTapped(const CompositeFieldViewProtocol* viewModel, const View& view) override;
    // AR thumbnails and web cells' heights (FormPresenter+Media.cpp).
    std::optional<Foundation::Data> downloadARThumbnail(const ARViewModel& viewModel) override;
    void didLoad(FieldRef viewModel, UIKit::CGFloat height) override;

    // --- Lookup pickers (FormPresenter+PickedValues.cpp) ---------------------------------
    void dismissedLookupChoice(const RIRavaRodidirov::Choice& choice,
                               const RIRavaRodidirov::FieldAccessPath& fieldAccessPath) override;
    // A lookup picker's requests (FormPresenter+LookupRequests.cpp): pages,
    // the advanced search, and the add-entry form's configuration and record.
    void fetchSearchChoices(int startIndex, const FieldViewModel& viewModel,
                            const RIRavaRodidirov::IntegrationSearchCriteriaList& searchCriteria) override;
    void fetchAdvancedLookupDisplayFields(const RIRavaRodidirov::FieldAccessPath& fieldAccessPath) override;
    bool shouldLocallySearch(const RIRavaRodidirov::FieldAccessPath& advancedLookupSearch) const override;
    std::optional<RIRavaRodidirov::LookUpAPIConfiguration> lookupAssistant(
        const FieldViewModel& viewModel) const override;
    void submittedLookupChoice(const RIRavaRodidirov::Choice& choice,
                               const RIRavaRodidirov::FieldAccessPath& fieldAccessPath) override;

    // --- Sub-form rows from the listing and row editors (FormPresenter+SubFormRows.cpp) --
    void subFormDismissed(const SubFormViewModel& subForm) override;
    void swapEntries(const std::string& entryId, int to, const SubFormViewModel& subForm) override;
    void deleteRecords(const std::vector<std::string>& entryIds, const SubFormViewModel& subForm) override;
    void addRecord(const SubFormRecordViewModel& record, const SubFormViewModel& subForm) override;
    void updateRecord(const SubFormRecordViewModel& record, const SubFormViewModel& subForm) override;
    void submitted(const SubFormViewModel& subForm, const SubFormRecordViewModel& record) override;
    using InputValues = SubFormReportDelegate::InputValues;
    using FieldAccessPath = SubFormReportDelegate::FieldAccessPath;
    using FieldValues = SubFormReportDelegate::FieldValues;
    using SubFormDelegate::didChange;
    using SubFormDelegate::didEndEditing;
    using SubFormDelegate::executeOnUserInput;
    // Field edits in the listing's rows (FormPresenter+RowEdits.cpp): both
    // copies of the sub-form take them, then uploads and on-user-input work.
    void didChange(const InputValues& fieldValue, const FieldAccessPath& path,
                   const SubFormViewModel& subForm) override;
    void didEndEditing(const InputValues& fieldValue, const FieldAccessPath& path,
                       const SubFormViewModel& subForm, bool shouldExecuteOnUserInput,
                       bool shouldUpdateLocation) override;
    void inlineRowRefused(const FieldAccessPath& path, const std::string& message) override;
    void update(const InputValues& fieldValue, const FieldAccessPath& path, const SubFormViewModel& subForm,
                bool shouldExecuteOnUserInput, bool shouldUpdateLocation) override;
    void update(const FieldValues& fieldValues, const FieldAccessPath& path, const SubFormViewModel& subForm,
                bool shouldExecuteOnUserInput, bool shouldUpdateLocation) override;
    void upload(const InputValues& fieldValue, const FieldAccessPath& path,
                const SubFormViewModel& subForm) override;
    void upload(const FieldValues& fieldValues, const FieldAccessPath& path,
                const SubFormViewModel& subForm) override;
    void executeOnUserInput(const FieldAccessPath& path, const SubFormViewModel& subForm,
                            const std::optional<std::string>& tagId) override;
    void downloadUrlImage(const FieldAccessPath& path, const std::string& urlString,
                          const SubFormViewModel& subForm) override;
    void fetchLocation(const FieldAccessPath& path,
                       const std::optional<RIRavaRodidirov::AddressElements>& addressElements,
                       const SubFormViewModel& subForm) override;

    // --- Texts the scanner hands back (FormPresenter+ReturnedTexts.cpp) ---------------------
    using FieldEditorScreen::scanned;
    void scanned(const std::string& text, const FieldViewModel& viewModel) override;

    // --- AR fields (FormPresenter+ARResults.cpp) -------------------------------------------
    void fetchARSets(const ARViewModel& viewModel, Interactor::ARSetsCompletion completion) override;
    void downloadARMarkers(const ARViewModel& viewModel, Interactor::ARMarkersCompletion completion) override;
    void downloadARAsset(const RIRavaRodidirov::ARModel& model, const ARViewModel& viewModel,
                         Interactor::ARDataCompletion completion) override;
    void downloadAnnotation(const RIRavaRodidirov::ARModel& model, const ARViewModel& viewModel,
                            TagsCompletion completion) override;
    void downloadThumbnail(const RIRavaRodidirov::ARModel& model, const ARViewModel& viewModel,
                           Interactor::ARDataCompletion completion) override;
    // The same for a sub-form row's field, answered on the main thread.
    void fetchARSets(const FieldAccessPath& path,
                     ARCompletion<std::vector<RIRavaRodidirov::ARSet>> completion) override;
    void downloadARMarkers(const FieldAccessPath& path,
                           ARCompletion<std::map<std::string, Foundation::Data>> completion) override;
    void downloadARAsset(const RIRavaRodidirov::ARModel& model, const FieldAccessPath& path,
                         ARCompletion<Foundation::Data> completion) override;
    void downloadThumbnail(const RIRavaRodidirov::ARModel& model, const FieldAccessPath& path,
                           ARCompletion<Foundation::Data> completion) override;
    void showARLimitationBanner() override;

    // --- CRM record picker pages (FormPresenter+CRMChoices.cpp) -------------------------
    void fetchCRMChoices(int startIndex, const CRMViewModel& viewModel) override;
    void fetchCRMSearchChoices(int startIndex, const CRMViewModel& viewModel,
                               const std::string& searchString) override;
    void fetchCRMChoice(const std::string& id, const CRMViewModel& viewModel) override;

    // --- A row editor reporting to the form (FormPresenter+RowEditor.cpp) -------------------
    std::optional<std::string> viewLinkName() const override;
    std::optional<std::string> formUniqueID() const override;
    // The form screen, which hosts the editor's screens, loaded or not.
    std::shared_ptr<UIKit::UIViewController> parentViewController() const override;
    // An inline editor grew or shrank: the table measures its rows again.
    void beginAndEndUpdates(bool animated) override;
    // A row's text edit began: the form's banner hides and the field comes
    // into sight, through the form's field editor (FormPresenter+FieldEditor.cpp).
    void didBeginEditing(const FieldViewModel& viewModel, const View& firstResponder) override;
    void executeFormula(const RIRavaRodidirov::FieldAccessPath& path,
                        const std::optional<std::string>& tagId) override;
    RIRavaRodidirov::LookUpAPIConfiguration::FieldInfo getFieldInfo(
        const RIRavaRodidirov::FieldAccessPath& path) const override;
    void update(const InputValues& fieldValue, const FieldAccessPath& path, bool shouldExecuteOnUserInput,
                bool shouldUpdateLocation) override;
    void addLookupChoice(const RIRavaRodidirov::Choice& choice,
                         const FieldAccessPath& fieldAccessPath) override;
    void fetchChoices(const FieldAccessPath& path, const std::string& searchString, int startIndex) override;
    void fetchChoices(const FieldAccessPath& path,
                      const std::vector<RIRavaRodidirov::IntegrationSearchCriteria>& searchCriteria,
                      int startIndex) override;
    void fetchCRMChoices(const FieldAccessPath& path, const std::string& searchString,
                         int startIndex) override;
    void fetchCRMChoice(const std::string& id, const FieldAccessPath& path) override;
    void initialCapturingPerformed(const SubFormViewModel& subForm, const std::string& entryId) override;
    void downloadUrlImage(const FieldAccessPath& path, const std::string& urlString) override;
    void downloadData(const std::vector<FieldAccessPath>& paths) override;
    using FieldEditorScreen::downloadAnnotationInfo;
    void downloadAnnotationInfo(const FieldAccessPath& path) override;
    void fetchLocation(const FieldAccessPath& path,
                       const std::optional<RIRavaRodidirov::AddressElements>& addressElements) override;
    std::vector<std::string> standardOCRFieldsTobeRemoved(const FieldAccessPath& path) const override;
    // One row through the sub-form's workflows (FormPresenter+RowWorkflows.cpp).
    void deleteRecord(const std::string& entryId, const SubFormViewModel& subForm) override;
    void onAddRowExtecuted(const std::string& subFormLinkName,
                           const RIRavaRodidirov::SubFormEntry& entry) override;
    void onAddRowExtecutionFailed(const Base::Error& error, const std::string& subFormLinkName,
                                  const RIRavaRodidirov::SubFormEntry& entry) override;
    void onDeleteRowExtecuted(int rowNo, const std::string& subFormLinkName,
                              const std::string& entryId) override;
    void onDeleteRowExtecutionFailed(int rowNo, const Base::Error& error, const std::string& subFormLinkName,
                                     const std::string& entryId) override;

    // --- Load ------------------------------------------------------------------------
    void viewDidLoad() override;
    void formLoaded(const RIRavaRodidirov::Form& form,
                    const RIRavaRodidirov::WorkFlowChangeSet& changeSet) override;
    void loadView(const Base::Error& error) override;
    void loadView(const RIRavaRodidirov::Form& form, const RIRavaRodidirov::WorkFlowChangeSet& changeSet);
    // Starts an input the form asks for as it opens; true while one is pending.
    bool performInitialInputs();
    void executeExternalInteractions(const RIRavaRodidirov::Form& form);
    using FieldEditorScreen::execute;
    Promises::Promise<void> execute(const std::optional<std::vector<RIRavaRodidirov::OpenUrlTask>>& tasks,
                                    const std::optional<std::vector<std::string>>& alerts,
                                    OpenUrlState openUrlState);
    Promises::Promise<void> execute(const std::optional<std::vector<RIRavaRodidirov::OpenUrlTask>>& tasks,
                                    OpenUrlState openUrlState);
    // How long a located form waits for the device's first location.
    static constexpr double locationTimeout = 30;

    // --- Reset, footer, drafts ------------------------------------------------------------
    void resetForm() override;
    void didSelectFooterButton(const FormFooterButtonViewModel& button);
    void footerView(FormFooterView& footerView, const FormFooterButtonViewModel& button) override;
    void saveDraft() override;
    void showDrafts(const std::shared_ptr<UIKit::UIBarButtonItem>& barButtonItem) override;
    bool canFooterBeShown(int section) const override;
    void scrollToNearest(std::vector<ViewModelColumnPosition> positions);
    // Whether a shown field's box holds a text it refused: then nothing is
    // saved, the person is told and the nearest such field is scrolled to.
    bool stopsAtRefusedFields();
    // The submission: the field checks first (failures become field errors
    // and nothing is sent), then the loader and the engine's submission.
    void submit();
    void fieldErrors(const std::vector<RIRavaRodidirov::FieldAccessPath>& mediaFieldAccessPaths,
                     const std::vector<RIRavaRodidirov::FieldAccessPath>& phoneNumberFieldAccessPaths);
    // A bulk edit sends its chosen fields to every selected record, the empty
    // ones too: the fields it would empty are named and confirmed first.
    // True when the submission waits for that confirmation.
    bool asksBeforeEmptyingRecords();
    // The drafts listing's requests (FormPresenter+Drafts.cpp).
    void selectedDraftId(int draftId) override;
    void deleteDraft(int draftId,
                     Completion<RIRavaRodidirov::SingleDraftDeletionResponse> completion) override;
    void fetchAllSavedDrafts(Completion<RIRavaRodidirov::DraftPreview> completion) override;
    bool isAppliedDraftModified() const override;
    void hideShowDraftsButton() override;
    std::unordered_set<std::string> draftHtmlFieldNames() const override;

    // --- Leaving ---------------------------------------------------------------------------
    void leftBarButtonClicked(bool canDismiss, std::function<void(bool)> completion) override;

    // --- Submission, draft and button results -----------------------------------------------
    void formSubmitted(const RIRavaRodidirov::SubmitResponse& response) override;
    void formSubmitted(const Base::Error& error) override;
    void draftSubmitted(const RIRavaRodidirov::SaveDraftResponse& response, bool isUpdation) override;
    void draftSubmitted(const Base::Error& error) override;
    void buttonActionPerformed(const RIRavaRodidirov::WorkFlowChangeSet& changeSet) override;
    void handleSubmitSuccess(const RIRavaRodidirov::SuccessResponse& response);
    void handleSubmitFailure(const RIRavaRodidirov::FailureResponse& response);
    void configureAfterSuccess(const PaymentOutcome& outcome, std::function<void()> lookupDelegateCompletion,
                               const std::optional<RIRavaRodidirov::Choice>& lookupChoice);
    // The payment page's end: a confirmed payment runs the submission's
    // follow-up tasks; a cancelled one runs none and says so.
    void paymentEnded(const PaymentOutcome& outcome,
                      const std::vector<RIRavaRodidirov::OpenUrlTask>& submitTasks);
    // What a bulk edit says of its records deleted meanwhile, by name.
    std::string goneRecordsText(const std::vector<std::string>& goneIDs) const;

    // --- Pages for the lookup and CRM pickers (FormPresenter+ChoicePages.cpp) ------------------
    // A composite field's country or prefix opens its picker.
    void didPress(SubFieldRef subField, FieldRef viewModel, const View& view) override;
    void fetchChoices(int startIndex, const FieldViewModel& viewModel) override;
    void fetchSearchChoices(int startIndex, const FieldViewModel& viewModel,
                            const std::string& searchString) override;
    void choicesFor(const RIRavaRodidirov::FieldAccessPath& fieldAccessPath,
                    const std::vector<RIRavaRodidirov::Choice>& choices, const std::string& searchString,
                    int startIndex) override;
    void failedToLoadChoicesFor(const RIRavaRodidirov::FieldAccessPath& fieldAccessPath,
                                const std::string& searchString, const Base::Error& error) override;
    void choicesFor(const RIRavaRodidirov::FieldAccessPath& fieldAccessPath,
                    const std::vector<RIRavaRodidirov::Choice>& choices, const SearchCriteria& searchCriteria,
                    int startIndex) override;
    void failedToLoadChoicesFor(const RIRavaRodidirov::FieldAccessPath& fieldAccessPath,
                                const SearchCriteria& searchCriteria, const Base::Error& error) override;
    void loadedAdvancedDisplayFields(
        const RIRavaRodidirov::FieldAccessPath& fieldAccessPath,
        const std::vector<RIRavaRodidirov::AdvancedLookupDisplayField>& fields) override;
    void failedToloadAdvancedDisplayFields(const RIRavaRodidirov::FieldAccessPath& fieldAccessPath) override;
    void choicesForCRM(const RIRavaRodidirov::FieldAccessPath& fieldAccessPath,
                       const RIRavaRodidirov::CRMField& crmField,
                       const std::vector<RIRavaRodidirov::CRMFieldValue>& crmFieldValues,
                       const std::string& searchString, int startIndex) override;
    void failedToLoadChoicesForCRM(const RIRavaRodidirov::FieldAccessPath& fieldAccessPath,
                                   const std::string& searchString) override;
    void choiceForCRM(const RIRavaRodidirov::FieldAccessPath& fieldAccessPath,
                      const std::vector<RIRavaRodidirov::CRMFieldValue>& crmFieldValues,
                      const std::string& id) override;
    void failedToLoadCRMChoice(const std::string& id, const Base::Error& error,
                               const RIRavaRodidirov::FieldAccessPath& fieldAccessPath) override;

    // --- Workflow results ---------------------------------------------------------------------
    void workFlowActionsCompleted(const RIRavaRodidirov::WorkFlowChangeSet& changeSet) override;
    void uploadProgress(const RIRavaRodidirov::FieldAccessPath& path, float progress) override;
    // Downloaded media files (FormPresenter+Downloads.cpp).
    void media(const RIRavaRodidirov::Bytes& data, const RIRavaRodidirov::FieldAccessPath& path,
               const std::string& sourcePath) override;
    void urlImage(const RIRavaRodidirov::Bytes& data, const RIRavaRodidirov::FieldAccessPath& path,
                  const std::string& urlString) override;
    void urlImageDownLoadFailed(const RIRavaRodidirov::FieldAccessPath& path,
                                const std::string& urlString) override;
    void mediaDownLoadFailed(const RIRavaRodidirov::FieldAccessPath& path,
                             const std::string& sourcePath) override;
    void mediaSourcePathEmpty(const RIRavaRodidirov::FieldAccessPath& path) override;
    void uploadedData(const RIRavaRodidirov::FieldAccessPath& path, const std::string& sourcePath) override;
    // An image's marks: stored, the row redrawn, then handed to an open row
    // editor or to the image manager serving the field.
    void annotatedInfo(const RIRavaRodidirov::FieldAccessPath& path,
                       const std::optional<RIRavaRodidirov::JSONDictionary>& annotationInfo,
                       const RIRavaRodidirov::Bytes& imageData) override;
    void downloadAnnotationInfo(const ImageViewModel& viewModel) override;
    void changeLoader(const RIRavaRodidirov::FieldAccessPath& path, const std::optional<std::string>& tagId,
                      bool isLoading) override;
    void changeLocationLoader(const RIRavaRodidirov::FieldAccessPath& path, bool isLoading) override;
    void markUnfinishedCalculations(const std::vector<RIRavaRodidirov::FieldAccessPath>& marked,
                                    const std::vector<RIRavaRodidirov::FieldAccessPath>& cleared,
                                    const std::string& message) override;
    void locationUpdated(const RIRavaRodidirov::WorkFlowChangeSet& changeSet,
                         FormOnUserInputClientAPIHandler::LocationState locationState,
                         const RIRavaRodidirov::FieldAccessPath& fieldAccessPath,
                         std::optional<double> latitude, std::optional<double> longitude) override;
    void locationUpdated(std::optional<double> latitude, std::optional<double> longitude,
                         FormOnUserInputClientAPIHandler::LocationState locationState,
                         const RIRavaRodidirov::FieldAccessPath& fieldAccessPath) override;
    void handleFailureResponseForOfflineEntry(const RIRavaRodidirov::FailureResponse& response) override;

    // --- Image capture on open ------------------------------------------------------------------
    void cancelledCapturing(const ImageViewModel& viewModel) override;
    void completedCapturing(const ImageViewModel& viewModel) override;

private:
    // Sets the response's field errors; the positions of those on screen.
    std::vector<ViewModelColumnPosition> markFieldErrors(const RIRavaRodidirov::FailureResponse& response);
    // A page loaded without a search, placed at its start index.
    void placeChoicePage(const RIRavaRodidirov::FieldAccessPath& fieldAccessPath, const ChoiceModels& page,
                         int startIndex);
    // A value a child screen hands back, always in this order: stored in the
    // data source, its cell redrawn, written into the form, then the field's
    // on-user-input work and its rules. Without an engine only the first two.
    struct StoredChildValue {
        std::optional<ViewModelColumnPosition> position;
        bool runsOnUserInput = true;
    };
    void applyChildScreenValue(const RIRavaRodidirov::FieldAccessPath& path, const std::string& ruleLinkName,
                               const std::function<StoredChildValue()>& store, bool animated,
                               const std::function<RIRavaRodidirov::InputValues()>& coreValue);
    // A prefix or country picked for a name or address (none clears it).
    // The steps of a row field's edit: the screen's copy, the engine's copy,
    // the file's upload, the on-user-input work.
    std::optional<ViewModelColumnPosition> mirrorRowValue(const InputValues& value,
                                                          const FieldAccessPath& path, bool setInitialValue,
                                                          bool reload);
    void uploadRowValue(const InputValues& value, const FieldAccessPath& path);
    // What the screens that edit one field hand back through the field
    // editor: a text as the field's whole new value (FormPresenter+ReturnedTexts.cpp),
    // the location adjuster's coordinates (FormPresenter+MapLocation.cpp), the
    // address map's place (FormPresenter+AddressPicks.cpp), a calling code and
    // a prefix or country (FormPresenter+PickedValues.cpp).
    void storeReturnedText(const FieldViewModel& viewModel, const std::string& text) override;
    void storeLocation(const AddressViewModel& address, double latitude, double longitude) override;
    void storePlace(const AddressViewModel& opened, const RIRavaRodidirov::AddressMapInfo& place) override;
    void storePhoneCode(const PhoneNumberViewModel& viewModel,
                        const RIRavaRodidirov::PhoneCode& phoneCode) override;
    void storeBoxChoice(const std::optional<RIRavaRodidirov::Choice>& picked,
                        const ChoiceSubFieldViewModel& subField, const FieldViewModel& viewModel,
                        PickedBox kind) override;
    // A card dropped on a name or address: filled in the data source, its
    // row reloaded, the boxes written, on-user-input work and rules run.
    void dropComposite(const RIRavaRodidirov::FieldAccessPath& path,
                       const std::function<std::optional<ViewModelColumnPosition>()>& fill,
                       const std::function<std::vector<FormEditValue>(const FieldViewModel&)>& values);
    void arThumbnailArrived(const std::string& modelId, const std::optional<Foundation::Data>& data);
    bool handleFormError(const RIRavaRodidirov::Form& form);
    std::optional<std::string> loadedTitle(const RIRavaRodidirov::Form& form) const;
    // What a person reads when a draft cannot be saved or applied.
    static std::string draftFailureText(const Base::Error& error);
    // A resource of the device that cannot be used (a store another program
    // holds, a data folder that cannot be written to), in its own words.
    static std::optional<std::string> deviceRefusalText(const Base::Error& error);
    // A device's refusal in its own words, else "an error occurred": what a
    // failed submit and a picker's failed page of choices say.
    static std::string refusalOrErrorText(const Base::Error& error);
    void redrawDownloaded(const std::optional<ViewModelColumnPosition>& position);
    void initialInputEnded(const ImageViewModel& viewModel);
    // The loaded form shows: its content loader goes and its table appears.
    void revealForm();
    void checkLocation(const RIRavaRodidirov::Form& form,
                       const RIRavaRodidirov::WorkFlowChangeSet& changeSet);
    void locationStatusArrived(const RIRavaRodidirov::Form& form,
                               const RIRavaRodidirov::WorkFlowChangeSet& changeSet,
                               const std::optional<RIRavaRodidirov::DeviceLocation>& location,
                               const Base::Error& error);
    void loadLocated(const RIRavaRodidirov::Form& form, const RIRavaRodidirov::WorkFlowChangeSet& changeSet,
                     const RIRavaRodidirov::DeviceLocation& location);
    // Whether the form leaves after a success, by the leave rule.
    bool shouldLeaveAfterSuccess(bool regardAccessType) const;
    // Leaves after a submission: bulk edit through its navigation, else plainly.
    void leaveAfterSubmit(std::function<void()> completion);
    void notifyDismissedLookup(const std::optional<RIRavaRodidirov::Choice>& lookupChoice);
    std::shared_ptr<FormPresenter> strongSelf();
    std::weak_ptr<FormPresenter> weakSelf();
    // The form as the field editor's host (FormPresenter+FieldEditor.cpp).
    class EditorHost;
    void makeFieldEditor();

    std::shared_ptr<FormInteractorInputProtocol> m_interactor;
    std::weak_ptr<FormViewProtocol> m_view;
    std::shared_ptr<FormRouterProtocol> m_router;
    std::shared_ptr<FormDataSource> m_dataSource;
    // The inline rows' fields whose boxes hold a text they refused.
    std::vector<RIRavaRodidirov::FieldAccessPath> m_refusedRowFields;
    // A bulk edit's emptying confirmed for the submission under way.
    bool m_emptyingConfirmed = false;
    std::weak_ptr<FormModuleDelegate> m_delegate;
    std::weak_ptr<LookUpFormModuleDelegate> m_lookUpDelegate;
    std::weak_ptr<FormSDKDelegate> m_sdkDelegate;
    FormUIMode m_mode = FormUIMode::normal;
    std::optional<OMLKit::EmbedProperties> m_embedProperties;
    bool m_forceDismissalOnSubmit = false;
    // A send's answer was lost and none since said it was saved (a refusal
    // of a later send does not say the first was not): what was sent may
    // already be saved, and leaving says so rather than that nothing was.
    bool m_sentMayBeSaved = false;
    std::vector<std::pair<std::string, std::string>> m_bulkRecordNames;
    std::unique_ptr<FormLocationManager> m_formLocationManager;
    std::weak_ptr<URLRouterProtocol> m_parentRouter;
    // The wait for a located form's first location.
    std::shared_ptr<Foundation::Timer> m_locationTimeout;
    // Made on the first AR thumbnail asked for.
    std::shared_ptr<ARThumbnailDownloads> m_arThumbnails;
    std::unique_ptr<FieldEditor> m_editor;
};

}  // namespace plexora
