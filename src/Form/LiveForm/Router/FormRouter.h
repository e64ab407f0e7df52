#pragma once
// The router of a live form module. Its builders assemble the five objects
// of a form screen (screen, presenter, engine, router, data source) and
// return the bare screen: whoever holds it holds the module, and letting it
// go frees everything. The router then presents the form's child screens,
// owns one input manager of each kind (made on first use), and hands later
// results to the child screens that are still open, all of which it holds
// weakly.

#include "Form/LiveForm/FormProtocols.h"
#include "Form/LiveForm/Managers/FormFieldManagers.h"
#include "Form/LiveForm/ViewModel/FormUIMode.h"
#include "Form/Pickers/PickerDelegate.h"

#include "OMLKit/EmbedProperties.h"
#include "RIRavaRodidirov/Enumerations.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Forward.h"

#include "UIKit/Geometry.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIViewController.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class PaymentsManager;

class CRMChoiceRecordCallBackDelegate;
class CRMChoiceRecordPageCallBackDelegate;
class DraftManager;

class ARViewModel;
class AudioViewModel;
class ComponentUIDelegate;
class DateTimeViewModel;
class DateViewModel;
class FileUploadViewModel;
class FormSDKDelegate;
class SignatureViewModel;
class SubFormCallBackDelegate;
class TimeViewModel;
class VideoViewModel;

// The row paths of one row of one sub-form, in order; other paths dropped.
std::vector<RIRavaRodidirov::FieldAccessPath> filtered(
    const std::vector<RIRavaRodidirov::FieldAccessPath>& paths, const std::string& subFormLinkName,
    const std::string& recordId);

class FormRouter final : public FormRouterProtocol,
                         public UIKit::UIPopoverPresentationControllerDelegate,
                         public std::enable_shared_from_this<FormRouter> {
public:
    using ScreenPtr = std::shared_ptr<UIKit::UIViewController>;
    using ComponentPtr = std::shared_ptr<const RIRavaRodidirov::ComponentProtocol>;

    // What every builder takes besides the form, component or lookup it
    // builds from.
    struct ModuleOptions {
        RIRavaRodidirov::FormAccessType accessType = RIRavaRodidirov::FormAccessType::newRecord;
        bool forceDismissalOnSubmit = false;
        std::optional<OMLKit::EmbedProperties> embedProperties;
        std::optional<std::string> viewLinkName;
        std::optional<std::string> recordLinkId;
        std::optional<std::vector<std::string>> bulkRecordLinkIds;
        std::vector<std::pair<std::string, std::string>> bulkRecordNames;
        FormUIMode mode = FormUIMode::normal;
        std::weak_ptr<FormModuleDelegate> delegate;
        std::weak_ptr<FormSDKDelegate> sdkDelegate;
        std::weak_ptr<ComponentUIDelegate> componentUIDelegate;
        std::weak_ptr<URLRouterProtocol> parentURLRouter;
    };

    // A form the caller already holds (bulk edit).
    static ScreenPtr createFormModule(const RIRavaRodidirov::Form& form, const ModuleOptions& options);
    // A component or a form description, optionally an offline record of it.
    static ScreenPtr createFormModule(
        ComponentPtr component, const ModuleOptions& options,
        std::optional<RIRavaRodidirov::OfflineRecord> offlineRecord = std::nullopt);
    // The add-record form of a lookup field.
    static ScreenPtr createFormModule(const RIRavaRodidirov::LookUpAPIConfiguration& configuration,
                                      FormUIMode mode, std::weak_ptr<LookUpFormModuleDelegate> delegate,
                                      std::weak_ptr<ComponentUIDelegate> componentUIDelegate,
                                      std::weak_ptr<URLRouterProtocol> parentURLRouter);

    FormRouter();
    ~FormRouter() override;
    FormRouter(const FormRouter&) = delete;
    FormRouter& operator=(const FormRouter&) = delete;

    // --- The form screen ------------------------------------------------------
    UIKit::UIViewController* viewController() override { return m_viewController.lock().get(); }
    ScreenPtr formScreen() const { return m_viewController.lock(); }
    void setViewController(std::weak_ptr<UIKit::UIViewController> screen) {
        m_viewController = std::move(screen);
    }

    // --- Open child screens ------------------------------------------------------
    std::shared_ptr<LookUpChoiceSelectionCallBackDelegate> lookupChoiceSelectionCallBackDelegate()
        const override {
        return m_lookupChoiceSelectionCallBackDelegate.lock();
    }
    void setLookupChoiceSelectionCallBackDelegate(
        std::weak_ptr<LookUpChoiceSelectionCallBackDelegate> picker) override {
        m_lookupChoiceSelectionCallBackDelegate = std::move(picker);
    }
    std::shared_ptr<ChoiceSelectionCallBackDelegate> choiceSelectionCallBackDelegate() const override {
        return m_choiceSelectionCallBackDelegate.lock();
    }
    void setChoiceSelectionCallBackDelegate(std::weak_ptr<ChoiceSelectionCallBackDelegate> picker) override {
        m_choiceSelectionCallBackDelegate = std::move(picker);
    }
    std::shared_ptr<SubFormReportCallBackDelegate> subFormReportCallBackDelegate() const override {
        return m_subFormReportCallBackDelegate.lock();
    }
    void setSubFormReportCallBackDelegate(std::weak_ptr<SubFormReportCallBackDelegate> listing) {
        m_subFormReportCallBackDelegate = std::move(listing);
    }
    // A row editor's callback; nothing of the form module sets it.
    std::shared_ptr<SubFormCallBackDelegate> subFormCallBackDelegate() const override {
        return m_subFormCallBackDelegate.lock();
    }

    // --- Open-URL tasks and alerts ---------------------------------------------------
    using URLRouterProtocol::execute;
    std::shared_ptr<URLRouterProtocol> sharedURLRouter() override { return shared_from_this(); }
    Promises::Promise<OpenUrlManagerStatus> execute(
        const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks,
        const std::shared_ptr<URLRouterProtocol>& parentRouterProtocol,
        const std::shared_ptr<FormModuleDelegate>& moduleDelegate, OpenUrlState openUrlState) override;
    void showDismissalAlert(const std::string& message, std::function<void(bool)> handler) override;

    // --- Relays of change sets ---------------------------------------------------------
    void subFormWorkFlowActionsCompleted(
        const SubFormViewModels& subFormViewModels,
        const std::vector<RIRavaRodidirov::FieldAccessPath>& affectedSubFormChoiceFieldAccessPaths) override;
    void choiceWorkFlowActionsCompleted(const SubFormViewModels& choiceViewModels) override;
    void subFormLocationUpdated(const SubFormViewModels& subFormViewModels,
                                FormOnUserInputClientAPIHandler::LocationState locationState,
                                const RIRavaRodidirov::FieldAccessPath& fieldAccessPath,
                                std::optional<double> latitude, std::optional<double> longitude) override;

    // --- Presentation --------------------------------------------------------------------
    // Every modal screen of the form goes through here.
    void present(const ScreenPtr& controller, bool animated);
    void presentPopOverPresentation(const ScreenPtr& controller,
                                    const std::shared_ptr<UIKit::UIView>& referenceView,
                                    std::optional<UIKit::CGSize> preferredContentSize,
                                    UIKit::UIModalPresentationStyle modalPresentationStyle);
    // Pushed on a phone; on a tablet presented inside a navigation controller.
    void presentOrPush(const ScreenPtr& controller, const std::shared_ptr<UIKit::UIView>& referenceView,
                       std::optional<UIKit::CGSize> preferredContentSize,
                       UIKit::UIModalPresentationStyle modalPresentationStyle);
    void presentDatePicker(const DateViewModel& viewModel,
                           const std::shared_ptr<UIKit::UIView>& referenceView,
                           std::weak_ptr<PickerDelegate> delegate) override;
    void presentDateTimePicker(const DateTimeViewModel& viewModel,
                               const std::shared_ptr<UIKit::UIView>& referenceView,
                               std::weak_ptr<PickerDelegate> delegate) override;
    void presentTimePicker(const TimeViewModel& viewModel,
                           const std::shared_ptr<UIKit::UIView>& referenceView,
                           std::weak_ptr<PickerDelegate> delegate) override;
    void presentChoicePicker(const FieldViewModel& viewModel,
                             const std::shared_ptr<UIKit::UIView>& referenceView,
                             std::weak_ptr<ChoiceSelectionDelegate> delegate) override;
    void presentSubFieldChoicePicker(const ChoiceSubFieldViewModel& subField, const FieldViewModel& viewModel,
                                     const std::shared_ptr<UIKit::UIView>& referenceView,
                                     std::weak_ptr<CountrySelectionDelegate> countryDelegate,
                                     std::weak_ptr<PrefixSelectionDelegate> prefixDelegate) override;
    void presentPhoneCodePicker(const PhoneNumberViewModel& viewModel,
                                const std::shared_ptr<UIKit::UIView>& referenceView,
                                std::weak_ptr<PhoneCodeSelectionDelegate> delegate) override;
    // Every pop-over it presents becomes a full screen in compact width.
    UIKit::UIModalPresentationStyle adaptivePresentationStyle(
        UIKit::UIPresentationController& controller, const UIKit::UITraitCollection& traits) override;
    static constexpr UIKit::CGSize sheetSize{630, 790};
    static constexpr UIKit::CGSize pickerSize{360, 250};

    // --- Input managers --------------------------------------------------------------------
    FormSignatureManager& signatureManager();
    FormAudioManager& audioManager();
    FormVideoManager& videoManager();
    FormImageManager& imageManager();
    FormFileUploadManager& fileManager();
    FormContactsManager& contactsManager();
    FormDocumentScanManager* documentScanManager();
    FormARPickerManager& arManager();
    DraftManager& draftManager();
    PaymentsManager* paymentManager() const { return m_paymentManager.get(); }

    using View = std::shared_ptr<UIKit::UIView>;
    // The field's kind picks its manager; the manager is pointed at the
    // field and given the request's action (FormRouter+InputManagers.cpp).
    void presentMediaController(const MediaRequest& request) override;
    void presentImageCameraController(const ImageViewModel& viewModel, const View& referenceView,
                                      const std::shared_ptr<FormImageManagerDelegate>& delegate) override;
    // --- Previews and context menus of media and AR fields (FormRouter+Previews.cpp) --------
    std::shared_ptr<UIKit::UIViewController> previewviewingController(
        const FieldViewModel& viewModel, const std::shared_ptr<FormCellDelegate>& delegate) override;
    void commitPreviewviewingController(const ScreenPtr& controller, const FieldViewModel& viewModel,
                                        const std::shared_ptr<FormCellDelegate>& delegate) override;
    void commitContextConfiguration(
        const std::shared_ptr<UIKit::UIContextMenuConfiguration>& configuration,
        const std::shared_ptr<UIKit::UIContextMenuInteractionCommitAnimating>& animator,
        const FieldViewModel& viewModel, const std::shared_ptr<FormCellDelegate>& delegate) override;
    std::shared_ptr<UIKit::UIContextMenuConfiguration> contextMenuInteraction(
        const std::shared_ptr<UIKit::UIContextMenuInteraction>& interaction, UIKit::CGPoint location,
        const FieldViewModel& viewModel, const std::shared_ptr<FormCellDelegate>& delegate,
        const View& referenceView) override;

    void presentContactsController(const FieldViewModel& viewModel, const View& referenceView,
                                   std::weak_ptr<FormCellDelegate> delegate) override;
    void presentDocumentScanner(const FieldViewModel& viewModel, const View& referenceView,
                                std::weak_ptr<FormDocumentScanManagerDelegate> delegate) override;

    // --- Drafts and payments ---------------------------------------------------------------------
    void presentDraftFor(
        const ComponentPtr& form, const std::shared_ptr<UIKit::UIBarButtonItem>& barButtonItem,
        const std::shared_ptr<DraftManagerDelegate>& delegate,
        const std::optional<std::unordered_map<std::string, std::string>>& fieldDict) override;
    Promises::Promise<PaymentOutcome> presentPaymentPortal(const ComponentPtr& component,
                                                           const std::string& url) override;

    // --- Child screens of fields (FormRouter+ChildScreens.cpp) ---------------------------------
    void pushSubFormReportController(const SubFormViewModel& viewModel,
                                     RIRavaRodidirov::FormLayoutType layoutType,
                                     std::weak_ptr<SubFormReportDelegate> delegate) override;
    void presentCRMChoiceController(const CRMViewModel& viewModel, const View& referenceView,
                                    std::weak_ptr<CRMChoiceRecordPageDelegate> delegate) override;
    void presentRichTextEditor(const RichTextViewModel& viewModel,
                               std::weak_ptr<RichTextEditorViewControllerDelegate> delegate) override;
    void presentMapModifierController(const AddressViewModel& viewModel, const View& referenceView,
                                      std::weak_ptr<AddressLocationModifierDelegate> delegate) override;
    void presentMapController(const AddressViewModel& viewModel, const View& referenceView,
                              std::weak_ptr<AddressSelectionMapViewControllerDelegate> delegate) override;
    std::shared_ptr<CRMChoiceRecordPageCallBackDelegate> crmChoiceSelectionCallBackDelegate() const {
        return m_crmChoiceSelectionCallBackDelegate.lock();
    }
    std::shared_ptr<CRMChoiceRecordCallBackDelegate> crmChoiceCallBackDelegate() const {
        return m_crmChoiceCallBackDelegate.lock();
    }
    static constexpr UIKit::CGSize crmSize{414, 660};

    // --- Downloaded files and image marks (FormRouter+MediaResults.cpp) -------------------------
    void media(const Bytes& data, const Path& path, const std::string& sourcePath,
               const FieldViewModel& subForm) override;
    void urlImage(const Bytes& data, const Path& path, const std::string& urlString,
                  const FieldViewModel& subForm) override;
    void urlImageDownLoadFailed(const Path& path, const std::string& urlString,
                                const FieldViewModel& subForm) override;
    void mediaDownLoadFailed(const Path& path, const std::string& sourcePath,
                             const FieldViewModel& subForm) override;
    void mediaDownLoadSourcePathEmpty(const Path& path, const FieldViewModel& subForm) override;
    void uploadedData(const Path& path, const std::string& sourcePath,
                      const FieldViewModel& subForm) override;
    void annotationInfo(const std::optional<RIRavaRodidirov::JSONDictionary>& annotation,
                        const Bytes& imageData, const Path& path, const FieldViewModel& subForm) override;

    // --- Answers to the pickers' page requests (FormRouter+ChoicePages.cpp) ---------------------
    void loadedChoices(const Path& path, const FieldViewModel& viewModel,
                       const FieldViewModel& subForm) override;
    void loadedSearchChoices(const Path& path, const FieldViewModel& viewModel,
                             const std::string& searchString, const FieldViewModel& subForm) override;
    void loadedSearchChoices(const Path& path, const FieldViewModel& viewModel,
                             const Criteria& searchCriteria, const FieldViewModel& subForm) override;
    void failedToLoadChoices(const Path& path, const FieldViewModel& viewModel, const FieldViewModel& subForm,
                             const std::string& reason) override;
    void failedToLoadSearchChoices(const Path& path, const FieldViewModel& viewModel,
                                   const std::string& searchString, const FieldViewModel& subForm,
                                   const std::string& reason) override;
    void failedToLoadSearchChoices(const Path& path, const FieldViewModel& viewModel,
                                   const Criteria& searchCriteria, const FieldViewModel& subForm,
                                   const std::string& reason) override;
    void loadedAdvancedDisplayFields(const Path& path, const FieldViewModel& viewModel,
                                     const FieldViewModel& subForm) override;
    void failedToloadAdvancedDisplayFields(const Path& path) override;
    void loadedCRMChoices(const Path& path, const CRMViewModel& viewModel,
                          const FieldViewModel& subForm) override;
    void loadedCRMSearchChoices(const Path& path, const CRMViewModel& viewModel,
                                const std::string& searchString, const FieldViewModel& subForm) override;
    void failedToLoadCRMChoices(const Path& path, const CRMViewModel& viewModel,
                                const FieldViewModel& subForm) override;
    void failedToLoadCRMSearchChoices(const Path& path, const CRMViewModel& viewModel,
                                      const std::string& searchString,
                                      const FieldViewModel& subForm) override;
    void loadedCRMChoice(const CRMRecordViewModel& record, const std::string& id, const Path& path,
                         const FieldViewModel& subForm) override;
    void failedToLoadCRMChoice(const std::string& id, const Base::Error& error, const Path& path,
                               const FieldViewModel& subForm) override;

private:
    // The manager of a media or AR field, pointed at the field, the delegate
    // and this screen (and the reference view, when given); null for any
    // other field, the manager untouched.
    FormFieldManager* previewManager(const FieldViewModel& viewModel,
                                     const std::shared_ptr<FormCellDelegate>& delegate,
                                     const View* referenceView);
    // A committed image preview: a link image shows it, an annotated one
    // opens its editor instead, an image without data shows nothing.
    void commitImagePreview(const ScreenPtr& controller, const FieldViewModel& viewModel,
                            const std::shared_ptr<FormCellDelegate>& delegate);
    // The sub-form result routing of a row field's answer: true when the
    // path is a row path of a given sub-form, whether or not an editor took it.
    bool routedToRowEditor(
        const Path& path, const FieldViewModel& subForm,
        const std::function<void(SubFormCallBackDelegate&, const SubFormViewModel&)>& call);
    // A pop-over on the reference view at the size, its arrow up or down.
    static void anchor(UIKit::UIViewController& controller,
                       const std::shared_ptr<UIKit::UIView>& referenceView, UIKit::CGSize size);
    // A full screen on a phone, a sheet on a tablet; neither is swiped away.
    static void asSheet(UIKit::UIViewController& controller, UIKit::CGSize size);
    // The form's navigation stack once the form's editing has ended; none
    // once the form has gone.
    std::shared_ptr<UIKit::UINavigationController> stackAfterEditing() const;
    // Points a manager at a field before a use.
    template <typename Manager, typename Delegate>
    Manager& prepare(Manager& manager, const FieldViewModel& viewModel, const View& referenceView,
                     Delegate delegate);

    std::weak_ptr<UIKit::UIViewController> m_viewController;
    std::weak_ptr<LookUpChoiceSelectionCallBackDelegate> m_lookupChoiceSelectionCallBackDelegate;
    std::weak_ptr<ChoiceSelectionCallBackDelegate> m_choiceSelectionCallBackDelegate;
    std::weak_ptr<CRMChoiceRecordPageCallBackDelegate> m_crmChoiceSelectionCallBackDelegate;
    std::weak_ptr<CRMChoiceRecordCallBackDelegate> m_crmChoiceCallBackDelegate;
    std::unique_ptr<FormSignatureManager> m_signatureManager;
    std::unique_ptr<FormAudioManager> m_audioManager;
    std::unique_ptr<FormVideoManager> m_videoManager;
    std::unique_ptr<FormImageManager> m_imageManager;
    std::unique_ptr<FormFileUploadManager> m_fileManager;
    std::unique_ptr<FormContactsManager> m_contactsManager;
    std::weak_ptr<SubFormReportCallBackDelegate> m_subFormReportCallBackDelegate;
    std::weak_ptr<SubFormCallBackDelegate> m_subFormCallBackDelegate;
    std::unique_ptr<PaymentsManager> m_paymentManager;
    // Not yet made, made, or (before iOS 13) made empty.
    std::optional<std::unique_ptr<FormDocumentScanManager>> m_documentScanManager;
    std::unique_ptr<FormARPickerManager> m_arManager;
    std::shared_ptr<DraftManager> m_draftManager;
};

}  // namespace plexora
