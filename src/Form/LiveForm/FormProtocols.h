#pragma once
// How the five objects of a live form module talk: the screen and its cells
// call the presenter through FormPresenterProtocol, the presenter calls the
// router through FormRouterProtocol, and the module tells the screen that
// opened it how things went through FormModuleDelegate (or, for a lookup
// field's add form, LookUpFormModuleDelegate).

#include "Alert/AlertMessageProtocol.h"
#include "Alert/URLRouterProtocol.h"
#include "Form/Cells/FormCellDelegate.h"
#include "Form/LiveForm/DataSource/FormDataSourceDelegate.h"
#include "Form/LiveForm/FieldEditor/FieldEditorScreen.h"
#include "Form/LiveForm/HeaderFooterViews/FormFooterViewDelegate.h"
#include "Form/LiveForm/Interactor/FormInteractorProtocols.h"
#include "Form/LiveForm/Managers/MediaRequest.h"
#include "Form/LiveForm/OnUserInput/FormOnUserInputClientAPIHandler.h"

#include "OMLKit/EmbedProperties.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Forward.h"
#include "RIRavaRodidirov/OpenUrl.h"

#include "Promise/Promise.h"
#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace RIRavaRodidirov {
enum class FormLayoutType : int;
}  // namespace RIRavaRodidirov

namespace plexora {

class ChoiceSelectionCallBackDelegate;
class ChoiceSelectionDelegate;
class FieldEditor;
class CountrySelectionDelegate;
class PhoneCodeSelectionDelegate;
class PhoneNumberViewModel;
class PrefixSelectionDelegate;
struct ChoiceSubFieldViewModel;
class DateTimeViewModel;
class DateViewModel;
class DraftManagerDelegate;
class FormDataSource;
class FormImageManagerDelegate;
class FormModuleDelegate;
class ImageViewModel;
class LookUpChoiceSelectionCallBackDelegate;
class PickerDelegate;
class SubFormReportCallBackDelegate;
class SubFormCallBackDelegate;
class FormDocumentScanManagerDelegate;
class AddressLocationModifierDelegate;
class AddressSelectionMapViewControllerDelegate;
class AddressViewModel;
class ARViewModel;
class AudioViewModel;
class CRMChoiceRecordPageDelegate;
class FileUploadViewModel;
class FormARPickerManagerDelegate;
class FormAudioManagerDelegate;
class FormFileUploadManagerDelegate;
class FormSignatureManagerDelegate;
class FormVideoManagerDelegate;
class SignatureViewModel;
class VideoViewModel;
class CRMViewModel;
struct CRMRecordViewModel;
class RichTextEditorViewControllerDelegate;
class RichTextViewModel;
class SubFormReportDelegate;
class SubFormViewModel;
class TimeViewModel;

// The lookup picker that opened an add form hears of the record it made:
// once submitted, and again once the form has closed.
class LookUpFormModuleDelegate {
public:
    virtual ~LookUpFormModuleDelegate();
    virtual void submitted(const RIRavaRodidirov::Choice& choice,
                           const RIRavaRodidirov::LookUpAPIConfiguration& configuration) = 0;
    virtual void dismissedLookup(const RIRavaRodidirov::Choice& choice,
                                 const RIRavaRodidirov::LookUpAPIConfiguration& configuration) = 0;
};

// What the column layout asks of the presenter: a field's current view model.
class FormRegularModeProtocol {
public:
    virtual ~FormRegularModeProtocol();
    virtual FieldViewModel refinedViewModel(const FieldViewModel& viewModel) const = 0;
};

// The presenter as the screen, its column views and its cells see it.
class FormPresenterProtocol : public FieldEditorScreen,
                              public FormDataSourceDelegate,
                              public FormFooterViewDelegate,
                              public FormRegularModeProtocol {
public:
    ~FormPresenterProtocol() override;

    // Both delegate bases ask for the screen's mode; one answer serves both.
    FormViewMode viewMode() const override = 0;

    virtual void viewDidLoad() = 0;
    // A request to leave the form; `completion` hears whether leaving was agreed.
    virtual void leftBarButtonClicked(bool canDismiss, std::function<void(bool)> completion) = 0;
    virtual void saveDraft() = 0;
    virtual void showDrafts(const std::shared_ptr<UIKit::UIBarButtonItem>& barButtonItem) = 0;
    virtual void resetForm() = 0;
    virtual bool canFooterBeShown(int section) const = 0;
    virtual RIRavaRodidirov::FormLayoutType layoutType() const = 0;

    virtual std::shared_ptr<FormInteractorInputProtocol> interactor() const = 0;
    virtual const std::shared_ptr<FormDataSource>& dataSource() const = 0;
    // The one delegate of the form's cells and media managers.
    virtual std::shared_ptr<FieldEditor> fieldEditor() = 0;
    virtual const std::optional<OMLKit::EmbedProperties>& embedProperties() const = 0;
};

// How a payment page ended: the platform confirmed the payment, or the
// person left the page (or it reached the callback without a payment).
enum class PaymentStatus { confirmed, cancelled };

// The payment page's outcome: the tasks and alerts to run after it.
struct PaymentOutcome {
    std::vector<RIRavaRodidirov::OpenUrlTask> openURL;
    std::vector<std::string> alert;
    PaymentStatus status = PaymentStatus::confirmed;
};

// The router as the presenter sees it: navigation of the form and the
// open child screens that later results reach.
class FormRouterProtocol : public AlertMessageProtocol, public URLRouterProtocol {
public:
    using URLRouterProtocol::execute;
    using SubFormViewModels = std::unordered_map<std::string, FieldViewModel>;
    ~FormRouterProtocol() override;

    // The form screen; every alert and screen change goes through it.
    UIKit::UIViewController* viewController() override = 0;

    // Runs open-URL tasks; the status tells whether the caller reloads.
    virtual Promises::Promise<OpenUrlManagerStatus> execute(
        const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks,
        const std::shared_ptr<URLRouterProtocol>& parentRouterProtocol,
        const std::shared_ptr<FormModuleDelegate>& moduleDelegate, OpenUrlState openUrlState) = 0;

    // The leave confirmation; the handler hears the user's choice.
    virtual void showDismissalAlert(const std::string& message, std::function<void(bool)> handler) = 0;

    // The open child screens, held weakly.
    virtual std::shared_ptr<LookUpChoiceSelectionCallBackDelegate> lookupChoiceSelectionCallBackDelegate()
        const = 0;
    virtual void setLookupChoiceSelectionCallBackDelegate(
        std::weak_ptr<LookUpChoiceSelectionCallBackDelegate>) = 0;
    virtual std::shared_ptr<ChoiceSelectionCallBackDelegate> choiceSelectionCallBackDelegate() const = 0;
    virtual void setChoiceSelectionCallBackDelegate(std::weak_ptr<ChoiceSelectionCallBackDelegate>) = 0;
    virtual std::shared_ptr<SubFormReportCallBackDelegate> subFormReportCallBackDelegate() const = 0;
    // A row editor opened on its own (not the listing's inline one); none by default.
    virtual std::shared_ptr<SubFormCallBackDelegate> subFormCallBackDelegate() const { return nullptr; }

    // Change sets reaching the open sub-form and choice screens.
    virtual void subFormWorkFlowActionsCompleted(
        const SubFormViewModels& subFormViewModels,
        const std::vector<RIRavaRodidirov::FieldAccessPath>& affectedSubFormChoiceFieldAccessPaths) = 0;
    virtual void choiceWorkFlowActionsCompleted(const SubFormViewModels& choiceViewModels) = 0;
    virtual void subFormLocationUpdated(const SubFormViewModels& subFormViewModels,
                                        FormOnUserInputClientAPIHandler::LocationState locationState,
                                        const RIRavaRodidirov::FieldAccessPath& fieldAccessPath,
                                        std::optional<double> latitude, std::optional<double> longitude) = 0;

    // The camera of an image field that asks for a capture when the form opens.
    virtual void presentImageCameraController(const ImageViewModel& viewModel,
                                              const std::shared_ptr<UIKit::UIView>& referenceView,
                                              const std::shared_ptr<FormImageManagerDelegate>& delegate) = 0;
    // The saved drafts of the form, anchored on the bar button.
    virtual void presentDraftFor(
        const std::shared_ptr<const RIRavaRodidirov::ComponentProtocol>& form,
        const std::shared_ptr<UIKit::UIBarButtonItem>& barButtonItem,
        const std::shared_ptr<DraftManagerDelegate>& delegate,
        const std::optional<std::unordered_map<std::string, std::string>>& fieldDict) = 0;
    // The payment page a submission asks for; settles when the page is done.
    virtual Promises::Promise<PaymentOutcome> presentPaymentPortal(
        const std::shared_ptr<const RIRavaRodidirov::ComponentProtocol>& component,
        const std::string& url) = 0;

    // The child screens a field opens; by default nothing opens.
    virtual void pushSubFormReportController(const SubFormViewModel& viewModel,
                                             RIRavaRodidirov::FormLayoutType layoutType,
                                             std::weak_ptr<SubFormReportDelegate> delegate);
    virtual void presentCRMChoiceController(const CRMViewModel& viewModel,
                                            const std::shared_ptr<UIKit::UIView>& referenceView,
                                            std::weak_ptr<CRMChoiceRecordPageDelegate> delegate);
    virtual void presentRichTextEditor(const RichTextViewModel& viewModel,
                                       std::weak_ptr<RichTextEditorViewControllerDelegate> delegate);
    virtual void presentMapModifierController(const AddressViewModel& viewModel,
                                              const std::shared_ptr<UIKit::UIView>& referenceView,
                                              std::weak_ptr<AddressLocationModifierDelegate> delegate);
    virtual void presentMapController(const AddressViewModel& viewModel,
                                      const std::shared_ptr<UIKit::UIView>& referenceView,
                                      std::weak_ptr<AddressSelectionMapViewControllerDelegate> delegate);
    // A media or AR field's peek preview and context menu, and their commits;
    // the delegate serves as the field manager's own. By default none.
    virtual std::shared_ptr<UIKit::UIViewController> previewviewingController(
        const FieldViewModel& /*viewModel*/, const std::shared_ptr<FormCellDelegate>& /*delegate*/) {
        return nullptr;
    }
    virtual void commitPreviewviewingController(
        const std::shared_ptr<UIKit::UIViewController>& /*controller*/, const FieldViewModel& /*viewModel*/,
        const std::shared_ptr<FormCellDelegate>& /*delegate*/) {}
    virtual void commitContextConfiguration(
        const std::shared_ptr<UIKit::UIContextMenuConfiguration>& /*configuration*/,
        const std::shared_ptr<UIKit::UIContextMenuInteractionCommitAnimating>& /*animator*/,
        const FieldViewModel& /*viewModel*/, const std::shared_ptr<FormCellDelegate>& /*delegate*/) {}
    virtual std::shared_ptr<UIKit::UIContextMenuConfiguration> contextMenuInteraction(
        const std::shared_ptr<UIKit::UIContextMenuInteraction>& /*interaction*/, UIKit::CGPoint /*location*/,
        const FieldViewModel& /*viewModel*/, const std::shared_ptr<FormCellDelegate>& /*delegate*/,
        const std::shared_ptr<UIKit::UIView>& /*referenceView*/) {
        return nullptr;
    }
    // The keyboard bar's contacts and document-scanner items; by default nothing opens.
    virtual void presentContactsController(const FieldViewModel& /*viewModel*/,
                                           const std::shared_ptr<UIKit::UIView>& /*referenceView*/,
                                           std::weak_ptr<FormCellDelegate> /*delegate*/) {}
    virtual void presentDocumentScanner(const FieldViewModel& /*viewModel*/,
                                        const std::shared_ptr<UIKit::UIView>& /*referenceView*/,
                                        std::weak_ptr<FormDocumentScanManagerDelegate> /*delegate*/) {}

    // A media or AR field's request (its sheet, one input, one action on
    // its value) to the manager of the field's kind; by default nothing opens.
    virtual void presentMediaController(const MediaRequest& request);

    // A field's picker in a pop-over anchored on the view (tablets).
    virtual void presentDatePicker(const DateViewModel& viewModel,
                                   const std::shared_ptr<UIKit::UIView>& referenceView,
                                   std::weak_ptr<PickerDelegate> delegate) = 0;
    virtual void presentDateTimePicker(const DateTimeViewModel& viewModel,
                                       const std::shared_ptr<UIKit::UIView>& referenceView,
                                       std::weak_ptr<PickerDelegate> delegate) = 0;
    virtual void presentTimePicker(const TimeViewModel& viewModel,
                                   const std::shared_ptr<UIKit::UIView>& referenceView,
                                   std::weak_ptr<PickerDelegate> delegate) = 0;
    // The choice picker of a field in the draggable sheet anchored on the view;
    // the router keeps the picker's call-back weakly.
    virtual void presentChoicePicker(const FieldViewModel& viewModel,
                                     const std::shared_ptr<UIKit::UIView>& referenceView,
                                     std::weak_ptr<ChoiceSelectionDelegate> delegate) = 0;
    // The country or prefix picker of a composite field's choice sub-field,
    // in the same sheet; nothing for other sub-fields.
    virtual void presentSubFieldChoicePicker(const ChoiceSubFieldViewModel& /*subField*/,
                                             const FieldViewModel& /*viewModel*/,
                                             const std::shared_ptr<UIKit::UIView>& /*referenceView*/,
                                             std::weak_ptr<CountrySelectionDelegate> /*countryDelegate*/,
                                             std::weak_ptr<PrefixSelectionDelegate> /*prefixDelegate*/) {}
    // The calling-code picker of a phone number field, in the same sheet.
    virtual void presentPhoneCodePicker(const PhoneNumberViewModel& /*viewModel*/,
                                        const std::shared_ptr<UIKit::UIView>& /*referenceView*/,
                                        std::weak_ptr<PhoneCodeSelectionDelegate> /*delegate*/) {}

    // Answers to the pickers' page requests (FormRouter+ChoicePages.cpp): a
    // row field's goes to the row editor opened from the rows listing, any
    // other to the form's open lookup or CRM picker; dropped when none is
    // open. `subForm` is the sub-form that owns the path, empty for a field
    // of the form. By default nothing is relayed.
    using Criteria = std::vector<RIRavaRodidirov::IntegrationSearchCriteria>;
    using Path = RIRavaRodidirov::FieldAccessPath;
    virtual void loadedChoices(const Path&, const FieldViewModel&, const FieldViewModel& /*subForm*/) {}
    virtual void loadedSearchChoices(const Path&, const FieldViewModel&, const std::string&,
                                     const FieldViewModel&) {}
    virtual void loadedSearchChoices(const Path&, const FieldViewModel&, const Criteria&,
                                     const FieldViewModel&) {}
    // With what the person reads of the failure.
    virtual void failedToLoadChoices(const Path&, const FieldViewModel&, const FieldViewModel& /*subForm*/,
                                     const std::string& /*reason*/) {}
    virtual void failedToLoadSearchChoices(const Path&, const FieldViewModel&, const std::string&,
                                           const FieldViewModel&, const std::string& /*reason*/) {}
    virtual void failedToLoadSearchChoices(const Path&, const FieldViewModel&, const Criteria&,
                                           const FieldViewModel&, const std::string& /*reason*/) {}
    virtual void loadedAdvancedDisplayFields(const Path&, const FieldViewModel&, const FieldViewModel&) {}
    virtual void failedToloadAdvancedDisplayFields(const Path&) {}
    virtual void loadedCRMChoices(const Path&, const CRMViewModel&, const FieldViewModel&) {}
    virtual void loadedCRMSearchChoices(const Path&, const CRMViewModel&, const std::string&,
                                        const FieldViewModel&) {}
    virtual void failedToLoadCRMChoices(const Path&, const CRMViewModel&, const FieldViewModel&) {}
    virtual void failedToLoadCRMSearchChoices(const Path&, const CRMViewModel&, const std::string&,
                                              const FieldViewModel&) {}
    virtual void loadedCRMChoice(const CRMRecordViewModel&, const std::string& /*id*/, const Path&,
                                 const FieldViewModel&) {}
    virtual void failedToLoadCRMChoice(const std::string& /*id*/, const Base::Error&, const Path&,
                                       const FieldViewModel&) {}

    // Downloaded files and image marks (FormRouter+MediaResults.cpp): a row
    // field's go to the row editor opened from the rows listing; a form
    // field's marks go to the image manager while it serves that field. By
    // default nothing is relayed.
    using Bytes = RIRavaRodidirov::Bytes;
    virtual void media(const Bytes&, const Path&, const std::string& /*sourcePath*/, const FieldViewModel&) {}
    virtual void urlImage(const Bytes&, const Path&, const std::string& /*urlString*/,
                          const FieldViewModel&) {}
    virtual void urlImageDownLoadFailed(const Path&, const std::string& /*urlString*/,
                                        const FieldViewModel&) {}
    virtual void mediaDownLoadFailed(const Path&, const std::string& /*sourcePath*/, const FieldViewModel&) {}
    virtual void mediaDownLoadSourcePathEmpty(const Path&, const FieldViewModel&) {}
    // A row file's upload came back with the file's place on the server.
    virtual void uploadedData(const Path&, const std::string& /*sourcePath*/, const FieldViewModel&) {}
    virtual void annotationInfo(const std::optional<RIRavaRodidirov::JSONDictionary>&,
                                const Bytes& /*imageData*/, const Path&, const FieldViewModel& /*subForm*/) {}
};

}  // namespace plexora
