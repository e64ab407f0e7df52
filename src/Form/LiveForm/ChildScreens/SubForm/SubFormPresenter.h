#pragma once
// The presenter of a sub-form row editor. It owns the row's data source and
// the row's field editor, which takes every event of the row's cells,
// managers and pickers; each change is written into the row, its own table
// refreshed and the change reported to its owner (the rows listing), which runs uploads, loading and
// workflows and feeds the results back through SubFormCallBackDelegate. Holds its screen and owner weakly.

#include "Form/LiveForm/ChildScreens/ChoiceSelection/ChoiceSelectionDelegate.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormProtocols.h"
#include "Form/LiveForm/Managers/FormManagerDelegates.h"
#include "Form/LiveForm/Managers/MediaRequest.h"
#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/LiveForm/Router/FormChildScreens.h"
#include "Form/LiveForm/ViewModel/SubFieldViewModel.h"
#include "Form/Pickers/PickerDelegate.h"
#include "Form/Pickers/SubFieldPickerDelegates.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plexora {

class ARThumbnailDownloads;
class FieldEditor;

class SubFormPresenter final : public SubFormPresenterProtocol,
                               public SubFormCallBackDelegate,
                               public std::enable_shared_from_this<SubFormPresenter> {
public:
    SubFormPresenter(std::weak_ptr<SubFormViewProtocol> interface,
                     std::shared_ptr<SubFormRouterProtocol> router);
    ~SubFormPresenter() override;
    SubFormPresenter(const SubFormPresenter&) = delete;
    SubFormPresenter& operator=(const SubFormPresenter&) = delete;
    // The presenter becomes its data source's delegate once it is owned.
    static std::shared_ptr<SubFormPresenter> make(std::weak_ptr<SubFormViewProtocol> interface,
                                                  std::shared_ptr<SubFormRouterProtocol> router,
                                                  std::optional<SubFormViewModel> subFormViewModel,
                                                  std::optional<SubFormRecordViewModel> record);

    // --- State ------------------------------------------------------------------------
    const std::shared_ptr<SubFormDataSource>& dataSource() const override { return m_dataSource; }
    std::shared_ptr<SubFormDelegate> delegate() const override { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<SubFormDelegate> delegate) override { m_delegate = std::move(delegate); }
    bool showsToolTip = false;
    bool isToolTipShown() const { return m_isToolTipShown; }
    const std::shared_ptr<SubFormRouterProtocol>& router() const { return m_router; }
    std::shared_ptr<SubFormViewProtocol> view() const { return m_view.lock(); }

    // --- Screen ------------------------------------------------------------------------
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void showToolTip() override;
    // Hands a presented editor's row to the owner once and closes; an
    // inline row is taken field by field and never submitted.
    void submit() override;
    void footerView(FormFooterView& footerView, const FormFooterButtonViewModel& button) override;
    double estimatedHeightForFooter(int section) const override;
    bool isSectionHeaderShownOrSectionDoesntExist(int section) const;
    MaskType maskType(const Foundation::IndexPath& indexPath) const override;
    MaskType maskType(FieldRef viewModel) const override;

    // The one delegate of the row's cells and media managers, sharing this
    // presenter's lifetime (SubFormPresenter+FieldEditor.cpp).
    std::shared_ptr<FieldEditor> fieldEditor() override;

    // --- What the cells ask of the screen, through the field editor ---------------------
    FormViewMode viewMode() const override;
    std::optional<RIRavaRodidirov::ThemeInfo> theme() const override;
    View sourceView() const override;
    std::shared_ptr<const RIRavaRodidirov::Application> formApplication() const override;
    DisableMode disableMode() const override;
    void beginUpdates() override;
    void endUpdates() override;

    // --- The keyboard bar's screens and web cells (SubFormPresenter+CellExtras.cpp) ---
    // Answered from the row's own copy of the field, never the cell's.
    void accessoryInputView(const KeyboardAccessoryContent& content, FieldRef viewModel,
                            const View& view) override;
    void didLoad(FieldRef viewModel, UIKit::CGFloat height) override;
    void execute(const RIRavaRodidirov::OpenUrlTask& task, FieldRef viewModel) override;
    // --- An other choice's box and contact drops -------------------------------------------
    void didBeginEditingOtherChoice(FieldRef viewModel, const View& firstResponder) override;
    void dropAddress(const RIRavaRodidirov::AddressElements& address,
                     const AddressViewModel& viewModel) override;
    void dropName(const NameElements& name, const NameViewModel& viewModel) override;
    void dropEmail(const std::string& email, const SingleLineViewModel& viewModel) override;
    void dropPhoneNumber(const std::string& number, const std::optional<RIRavaRodidirov::Choice>& callingCode,
                         const PhoneNumberViewModel& viewModel) override;

    // --- Pressed sub-fields, their pickers and the address screens ------------------------
    void didPress(SubFieldRef subField, FieldRef viewModel, const View& view) override;
    void modifyLocationTapped(const CompositeFieldViewProtocol* viewModel, const View& view) override;

    // --- Screens opened from a tap, and what they hand back (SubFormPresenter+Pickers.cpp) ---
    using FieldEditorScreen::scanned;
    void scanned(const std::string& text, const FieldViewModel& viewModel) override;
    void submittedLookupChoice(const RIRavaRodidirov::Choice& choice,
                               const RIRavaRodidirov::FieldAccessPath& path) override;
    void dismissedLookupChoice(const RIRavaRodidirov::Choice& choice,
                               const RIRavaRodidirov::FieldAccessPath& path) override;
    void fetchChoices(int startIndex, const FieldViewModel& viewModel) override;
    void fetchSearchChoices(int startIndex, const FieldViewModel& viewModel,
                            const std::string& searchString) override;
    void fetchSearchChoices(int startIndex, const FieldViewModel& viewModel,
                            const RIRavaRodidirov::IntegrationSearchCriteriaList& searchCriteria) override;
    void fetchCRMChoices(int startIndex, const CRMViewModel& viewModel) override;
    void fetchCRMSearchChoices(int startIndex, const CRMViewModel& viewModel,
                               const std::string& searchString) override;
    void fetchCRMChoice(const std::string& id, const CRMViewModel& viewModel) override;
    void fetchAdvancedLookupDisplayFields(const RIRavaRodidirov::FieldAccessPath& fieldAccessPath) override;
    bool shouldLocallySearch(const RIRavaRodidirov::FieldAccessPath& advancedLookupSearch) const override;
    std::optional<RIRavaRodidirov::LookUpAPIConfiguration> lookupAssistant(
        const FieldViewModel& viewModel) const override;

    // --- Image marks, the first capture and AR fields (SubFormPresenter+Media.cpp,
    // SubFormPresenter+InitialCapture.cpp) -------------------------------------------------
    void downloadAnnotationInfo(const ImageViewModel& viewModel) override;
    // The end of a camera screen opened on the row's first opening.
    void cancelledCapturing(const ImageViewModel& viewModel) override;
    void completedCapturing(const ImageViewModel& viewModel) override;
    // Starts the row's first capture once per row (SubFormPresenter+InitialCapture.cpp).
    void performCapturingIfNeeded();
    void showARLimitationBanner() override;
    // The model's thumbnail once the owner downloaded it; the first ask starts the download.
    std::optional<Foundation::Data> downloadARThumbnail(const ARViewModel& viewModel) override;
    void fetchARSets(const ARViewModel& viewModel, Interactor::ARSetsCompletion completion) override;
    void downloadARMarkers(const ARViewModel& viewModel, Interactor::ARMarkersCompletion completion) override;
    void downloadARAsset(const RIRavaRodidirov::ARModel& model, const ARViewModel& viewModel,
                         Interactor::ARDataCompletion completion) override;
    void downloadThumbnail(const RIRavaRodidirov::ARModel& model, const ARViewModel& viewModel,
                           Interactor::ARDataCompletion completion) override;
    // The owner's, so that an event from a row names the form.
    std::optional<FormAnalyticsInfo> formAnalyticsInfo() const override;

    // The typed text as the owner takes it: a phone number with its calling code.
    static RIRavaRodidirov::InputValues modifiedTextFieldValue(const std::optional<std::string>& text,
                                                               const FieldViewModelProtocol& viewModel);

    // --- Reloads -------------------------------------------------------------------------
    void reloadView(const std::vector<Foundation::IndexPath>& indexPaths, bool animated);
    void beginAndEndUpdates(bool animated);
    // Re-measures on the next turn of the main queue, while the editor lives.
    void beginAndEndUpdatesAsync(bool animated);

    // --- SubFormCallBackDelegate ---------------------------------------------------------------
    std::optional<SubFormViewModel> subFormViewModel() const override;
    std::optional<SubFormRecordViewModel> record() const override;
    FieldViewModel viewModel(const RIRavaRodidirov::FieldAccessPath& path) const override;
    std::shared_ptr<LookUpChoiceSelectionCallBackDelegate> lookupChoiceSelectionCallBackDelegate()
        const override;
    std::shared_ptr<ChoiceSelectionCallBackDelegate> choiceSelectionCallBackDelegate() const override;
    // Pages and records the owner loaded for the row's pickers, with its copy
    // of the sub-form; another sub-form's answer is dropped.
    void loadedChoices(const Path& path, const FieldViewModel& viewModel,
                       const SubFormViewModel& subForm) override;
    void loadedSearchChoices(const Path& path, const FieldViewModel& viewModel,
                             const std::string& searchString, const SubFormViewModel& subForm) override;
    void loadedSearchChoices(const Path& path, const FieldViewModel& viewModel, const Criteria& criteria,
                             const SubFormViewModel& subForm) override;
    void failedToLoadChoices(const Path& path, const FieldViewModel& viewModel,
                             const SubFormViewModel& subForm, const std::string& reason) override;
    void failedToLoadSearchChoices(const Path& path, const FieldViewModel& viewModel,
                                   const std::string& searchString, const SubFormViewModel& subForm,
                                   const std::string& reason) override;
    void failedToLoadSearchChoices(const Path& path, const FieldViewModel& viewModel,
                                   const Criteria& criteria, const SubFormViewModel& subForm,
                                   const std::string& reason) override;
    void fetchedAdvancedLookupDisplayFields(const FieldViewModel& viewModel,
                                            const SubFormViewModel& subForm) override;
    void loadedCRMChoices(const Path& path, const CRMViewModel& viewModel,
                          const SubFormViewModel& subForm) override;
    void loadedCRMSearchChoices(const Path& path, const CRMViewModel& viewModel,
                                const std::string& searchString, const SubFormViewModel& subForm) override;
    void failedToLoadCRMChoices(const Path& path, const CRMViewModel& viewModel,
                                const SubFormViewModel& subForm) override;
    void failedToLoadCRMSearchChoices(const Path& path, const CRMViewModel& viewModel,
                                      const std::string& searchString,
                                      const SubFormViewModel& subForm) override;
    void loadedCRMChoice(const CRMRecordViewModel& record, const std::string& id, const Path& path,
                         const SubFormViewModel& subForm) override;
    void failedToLoadCRMChoice(const std::string& id, const Base::Error& error, const Path& path,
                               const SubFormViewModel& subForm) override;
    // An address look-up's loader and result for the open row.
    void locationUpdated(std::optional<double> latitude, std::optional<double> longitude, LocationState,
                         const RIRavaRodidirov::FieldAccessPath& path) override;
    void changeLocationLoader(const RIRavaRodidirov::FieldAccessPath& path, bool isLoading) override;
    void updateProgress(float progress, const RIRavaRodidirov::FieldAccessPath& path) override;
    void changeLoader(const RIRavaRodidirov::FieldAccessPath& path, const std::optional<std::string>& tagId,
                      bool isLoading) override;
    void reload(const std::optional<SubFormViewModel>& subForm, RIRavaRodidirov::FormLayoutType layoutType,
                const std::optional<SubFormRecordViewModel>& record) override;
    // Downloads, uploads and marks the owner finished for the row's media
    // fields, with its copy of the sub-form; another sub-form's are dropped.
    void media(const RIRavaRodidirov::Bytes& data, const Path& path, const std::string& sourcePath,
               const SubFormViewModel& subForm) override;
    void mediaDownLoadFailed(const Path& path, const std::string& sourcePath,
                             const SubFormViewModel& subForm) override;
    void mediaDownLoadSourcePathEmpty(const Path& path, const SubFormViewModel& subForm) override;
    void uploadedData(const Path& path, const std::string& sourcePath,
                      const SubFormViewModel& subForm) override;
    void urlImage(const RIRavaRodidirov::Bytes& data, const Path& path, const std::string& urlString,
                  const SubFormViewModel& subForm) override;
    void urlImageDownLoadFailed(const Path& path, const std::string& urlString,
                                const SubFormViewModel& subForm) override;
    void annotatedInfo(const Path& path, const std::optional<RIRavaRodidirov::JSONDictionary>& annotation,
                       const RIRavaRodidirov::Bytes& imageData, const SubFormViewModel& subForm) override;
    void workFlowActionsCompleted(const SubFormViewModel& subForm) override;

private:
    // The row path of a field of the open row; none without a row.
    std::optional<RIRavaRodidirov::FieldAccessPath> rowFieldPath(
        const FieldViewModelProtocol& viewModel) const;
    // Whether a result for the path belongs to the open row.
    bool isForOpenRow(const RIRavaRodidirov::FieldAccessPath& path) const;
    std::optional<RIRavaRodidirov::FieldAccessPath> rowSubFieldPath(const SubFieldViewModelProtocol* subField,
                                                                    const FieldViewModel& viewModel) const;
    // Clears a field's error in the row and at the owner, re-measuring where it showed.
    void clearRowError(const RIRavaRodidirov::FieldAccessPath& path, bool hidesBanner);
    // A drop clears the target's error without re-measuring: the drop's own reload redraws it.
    void clearDropTarget(const RIRavaRodidirov::FieldAccessPath& path);
    void dropComposite(
        const CompositeFieldViewProtocol& viewModel,
        const std::function<std::optional<Foundation::IndexPath>(const RIRavaRodidirov::FieldAccessPath&)>&
            fill,
        const std::function<std::optional<RIRavaRodidirov::FieldValue>(const SubFieldViewModel&)>& entry);
    void reloadLocationInfo(const std::optional<Foundation::IndexPath>& place);
    bool isInlineSubForm() const;
    void requestDownloads();
    // Whether an answer's sub-form is the one the editor shows.
    bool isOwnSubForm(const SubFormViewModel& subForm) const;
    // Rebuilds the row from the owner's copy of the sub-form and redraws;
    // false for another sub-form.
    bool adoptOwnerSubForm(const SubFormViewModel& subForm, const std::optional<SubFormRecordViewModel>& row);
    // A dynamic lookup's stored value lists the choices just loaded.
    void refreshDynamicLookup(const RIRavaRodidirov::FieldAccessPath& path, const FieldViewModel& viewModel);
    // A rich text or recognised text: stored unvalidated, reported as an update.
    void storeReturnedText(const FieldViewModel& field, const std::string& text) override;
    // Opens the camera for the next image field waiting for its first
    // capture; false when none waits.
    bool startNextCapture();
    void finishCapture(const ImageViewModel& viewModel);
    // Reloads the field's row when a result for this sub-form stored something.
    void applyOwnerResult(const SubFormViewModel& subForm,
                          const std::function<std::optional<Foundation::IndexPath>()>& store);
    // What the screens that edit one field hand back through the field editor:
    // the location adjuster's coordinates (SubFormPresenter+RowEvents.cpp), the
    // address map's place, a calling code, a prefix or country
    // (SubFormPresenter+SubFieldPicks.cpp).
    void storeLocation(const AddressViewModel& address, double latitude, double longitude) override;
    void storePlace(const AddressViewModel& opened, const RIRavaRodidirov::AddressMapInfo& place) override;
    void storePhoneCode(const PhoneNumberViewModel& viewModel,
                        const RIRavaRodidirov::PhoneCode& phoneCode) override;
    void storeBoxChoice(const std::optional<RIRavaRodidirov::Choice>& picked,
                        const ChoiceSubFieldViewModel& subField, const FieldViewModel& viewModel,
                        PickedBox kind) override;

    // The row as the field editor's host (SubFormPresenter+FieldEditor.cpp).
    class EditorHost;
    void makeFieldEditor();

    std::weak_ptr<SubFormDelegate> m_delegate;
    std::shared_ptr<SubFormDataSource> m_dataSource;
    std::unique_ptr<ARThumbnailDownloads> m_arThumbnails;
    // Image fields still waiting for the capture they ask for on open, in order.
    std::vector<FieldViewModel> m_pendingCaptures;
    bool m_isToolTipShown = false;
    std::weak_ptr<SubFormViewProtocol> m_view;
    std::shared_ptr<SubFormRouterProtocol> m_router;
    std::unique_ptr<FieldEditor> m_editor;
};

}  // namespace plexora
