#include "Form/LiveForm/Router/FormRouter.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Form/LiveForm/ChildScreens/Drafts/DraftManager.h"

#include "Dispatcher/ModuleProtocols.h"
#include "Form/LiveForm/Interactor/FormInteractor.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormChildScreens.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "Form/Payments/PaymentsManager.h"
#include "UISDK/FormScreenWarmUp.h"
#include "UISDK/StateRestoration/StateRestoration.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/PlexoraError.h"

#include "Dispatch/DispatchQueue.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIDevice.h"

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;

FormRouter::FormRouter() = default;
FormRouter::~FormRouter() = default;

// --- Building --------------------------------------------------------------------

namespace {

struct Module {
    std::shared_ptr<FormViewController> screen;
    std::shared_ptr<FormRouter> router;
    std::shared_ptr<FormPresenter> presenter;
};

// Screen, router and presenter around an engine; the screen holds the
// presenter, the presenter holds engine, router and data source, and every
// reference back up is weak.
Module assemble(const std::shared_ptr<FormInteractor>& interactor, FormPresenter::Options options,
                std::weak_ptr<URLRouterProtocol> parentURLRouter,
                std::weak_ptr<ComponentUIDelegate> componentUIDelegate) {
    noteFormScreenMade();
    Module module;
    module.screen = UIKit::UIViewController::make<FormViewController>(UIKit::UITableViewStyle::grouped);
    module.router = std::make_shared<FormRouter>();
    module.presenter =
        std::make_shared<FormPresenter>(std::static_pointer_cast<FormViewProtocol>(module.screen), interactor,
                                        module.router, std::move(options));
    module.presenter->setParentRouter(std::move(parentURLRouter));
    module.screen->setPresenter(module.presenter);
    module.screen->setComponentUIDelegate(std::move(componentUIDelegate));
    return module;
}

FormPresenter::Options presenterOptions(const FormRouter::ModuleOptions& options) {
    FormPresenter::Options presenter;
    presenter.forceDismissalOnSubmit = options.forceDismissalOnSubmit;
    presenter.delegate = options.delegate;
    presenter.sdkDelegate = options.sdkDelegate;
    presenter.mode = options.mode;
    presenter.embedProperties = options.embedProperties;
    presenter.bulkRecordNames = options.bulkRecordNames;
    return presenter;
}

FormInteractor::Configuration interactorConfiguration(
    const FormRouter::ModuleOptions& options, FormInteractor::ComponentPtr component,
    std::optional<RIRavaRodidirov::Form> form = std::nullopt) {
    FormInteractor::Configuration configuration;
    configuration.component = std::move(component);
    configuration.form = std::move(form);
    configuration.accessType = options.accessType;
    configuration.embedProperties = options.embedProperties;
    configuration.viewLinkName = options.viewLinkName;
    configuration.recordLinkId = options.recordLinkId;
    configuration.bulkRecordLinkIds = options.bulkRecordLinkIds;
    return configuration;
}

}  // namespace

FormRouter::ScreenPtr FormRouter::createFormModule(const RIRavaRodidirov::Form& form,
                                                   const ModuleOptions& options) {
    auto interactor = std::make_shared<FormInteractor>(interactorConfiguration(options, nullptr, form));
    auto module =
        assemble(interactor, presenterOptions(options), options.parentURLRouter, options.componentUIDelegate);
    module.screen->setTitle(form.displayName);
    interactor->presenter = module.presenter;
    module.router->m_viewController = module.screen;
    return module.screen;
}

FormRouter::ScreenPtr FormRouter::createFormModule(
    ComponentPtr component, const ModuleOptions& options,
    std::optional<RIRavaRodidirov::OfflineRecord> offlineRecord) {
    const std::string title = component ? component->displayName() : std::string();
    auto configuration = interactorConfiguration(options, std::move(component));
    configuration.offlineRecord = std::move(offlineRecord);
    configuration.restoredComponent = StateRestoration::shared().currentLiveComponent();
    auto interactor = std::make_shared<FormInteractor>(std::move(configuration));
    auto module =
        assemble(interactor, presenterOptions(options), options.parentURLRouter, options.componentUIDelegate);
    module.screen->setTitle(title);
    interactor->presenter = module.presenter;
    module.router->m_viewController = module.screen;
    return module.screen;
}

FormRouter::ScreenPtr FormRouter::createFormModule(
    const RIRavaRodidirov::LookUpAPIConfiguration& configuration, FormUIMode mode,
    std::weak_ptr<LookUpFormModuleDelegate> delegate, std::weak_ptr<ComponentUIDelegate> componentUIDelegate,
    std::weak_ptr<URLRouterProtocol> parentURLRouter) {
    auto interactor = std::make_shared<FormInteractor>(configuration);
    FormPresenter::Options options;
    options.lookUpDelegate = std::move(delegate);
    options.mode = mode;
    auto module =
        assemble(interactor, std::move(options), std::move(parentURLRouter), std::move(componentUIDelegate));
    // No title: the lookup picker gives it one.
    interactor->presenter = module.presenter;
    module.router->m_viewController = module.screen;
    return module.screen;
}

// --- Open-URL tasks and alerts -------------------------------------------------------

Promises::Promise<OpenUrlManagerStatus> FormRouter::execute(
    const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks,
    const std::shared_ptr<URLRouterProtocol>& parentRouterProtocol,
    const std::shared_ptr<FormModuleDelegate>& moduleDelegate, OpenUrlState openUrlState) {
    return URLRouterProtocol::execute(openUrlTasks, parentRouterProtocol, moduleDelegate, openUrlState);
}

void FormRouter::showDismissalAlert(const std::string& message, std::function<void(bool)> handler) {
    const bool isPad = isPadIdiom();
    auto alert = UIKit::UIViewController::make<UIKit::UIAlertController>(
        std::nullopt, message,
        isPad ? UIKit::UIAlertControllerStyle::alert : UIKit::UIAlertControllerStyle::actionSheet);
    alert->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.ok"),
                                                UIKit::UIAlertActionStyle::default_,
                                                [handler](UIKit::UIAlertAction&) {
                                                    if (handler) handler(true);
                                                }));
    alert->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.cancel"),
                                                UIKit::UIAlertActionStyle::cancel,
                                                [handler](UIKit::UIAlertAction&) {
                                                    if (handler) handler(false);
                                                }));
    present(alert, true);
}

// --- Relays ------------------------------------------------------------------------------

std::vector<FieldAccessPath> filtered(const std::vector<FieldAccessPath>& paths,
                                      const std::string& subFormLinkName, const std::string& recordId) {
    std::vector<FieldAccessPath> kept;
    for (const auto& path : paths)
        if (path.isRowPath() && path.subFormLinkName() == subFormLinkName && path.entryId() == recordId)
            kept.push_back(path);
    return kept;
}

void FormRouter::subFormWorkFlowActionsCompleted(
    const SubFormViewModels& subFormViewModels,
    const std::vector<FieldAccessPath>& affectedSubFormChoiceFieldAccessPaths) {
    for (const auto& [linkName, viewModel] : subFormViewModels) {
        const auto* subForm = viewModel.as<SubFormViewModel>();
        auto listing = m_subFormReportCallBackDelegate.lock();
        if (subForm && listing) listing->workFlowActionsCompleted(*subForm);
    }
    auto listing = m_subFormReportCallBackDelegate.lock();
    auto editor = listing ? listing->subFormCallBack() : nullptr;
    if (!editor) return;
    const auto subForm = editor->subFormViewModel();
    const auto row = editor->record();
    if (!subForm || !row) return;
    for (const auto& path :
         filtered(affectedSubFormChoiceFieldAccessPaths, subForm->fieldBase.linkName, row->entry.entryId)) {
        const FieldViewModel choice = editor->viewModel(path);
        if (!choice.as<ChoiceViewModelProtocol>()) continue;
        if (auto lookup = editor->lookupChoiceSelectionCallBackDelegate()) lookup->reload(choice);
        if (auto picker = editor->choiceSelectionCallBackDelegate()) picker->reload(choice);
    }
}

void FormRouter::choiceWorkFlowActionsCompleted(const SubFormViewModels& choiceViewModels) {
    for (const auto& [linkName, viewModel] : choiceViewModels) {
        if (auto lookup = m_lookupChoiceSelectionCallBackDelegate.lock()) lookup->reload(viewModel);
        if (auto picker = m_choiceSelectionCallBackDelegate.lock()) picker->reload(viewModel);
    }
}

void FormRouter::subFormLocationUpdated(const SubFormViewModels& subFormViewModels,
                                        FormOnUserInputClientAPIHandler::LocationState locationState,
                                        const FieldAccessPath& fieldAccessPath,
                                        std::optional<double> latitude, std::optional<double> longitude) {
    for (const auto& [linkName, viewModel] : subFormViewModels) {
        const auto* subForm = viewModel.as<SubFormViewModel>();
        auto listing = m_subFormReportCallBackDelegate.lock();
        if (!subForm || !listing) continue;
        const auto shown = listing->subFormViewModel();
        if (!shown || shown->subformViewType != RIRavaRodidirov::SubformViewType::inPlace) continue;
        std::optional<int> expanded;
        for (std::size_t i = 0; i < shown->records.size(); ++i) {
            if (shown->records[i].mode == SubFormRecordMode::expanded) {
                expanded = static_cast<int>(i);
                break;
            }
        }
        listing->modifyToCurrentSenario(*subForm);
        if (!expanded) continue;
        listing->setRecordExpanded(*expanded);
        if (!listing->isScreenAlive()) continue;
        if (auto editor = listing->inlineRowEditor())
            editor->locationUpdated(latitude, longitude, locationState, fieldAccessPath);
    }
}

// --- Drafts and payments -------------------------------------------------------------------

void FormRouter::presentDraftFor(
    const ComponentPtr& form, const std::shared_ptr<UIKit::UIBarButtonItem>& barButtonItem,
    const std::shared_ptr<DraftManagerDelegate>& delegate,
    const std::optional<std::unordered_map<std::string, std::string>>& fieldDict) {
    auto& manager = draftManager();
    manager.viewController = m_viewController;
    manager.barButtonItem = barButtonItem;
    manager.formComponent = form;
    manager.delegate = delegate;
    manager.fieldDict = fieldDict;
    manager.showAllSavedDrafts();
}

Promises::Promise<PaymentOutcome> FormRouter::presentPaymentPortal(const ComponentPtr& component,
                                                                   const std::string& url) {
    auto screen = m_viewController.lock();
    if (!screen) {
        return Promises::Promise<PaymentOutcome>::error(
            Base::makeError<RIRavaRodidirov::PlexoraError::CommonError>(
                RIRavaRodidirov::PlexoraError::CommonError::Case::request, 65));
    }
    m_paymentManager = std::make_unique<PaymentsManager>(url, component, screen);
    return m_paymentManager->executePaymentsAction();
}

// --- Managers, made on first use ----------------------------------------------------------

namespace {
template <typename Manager>
Manager& lazily(std::unique_ptr<Manager>& slot) {
    if (!slot) slot = std::make_unique<Manager>();
    return *slot;
}
}  // namespace

FormSignatureManager& FormRouter::signatureManager() {
    return lazily(m_signatureManager);
}
FormAudioManager& FormRouter::audioManager() {
    return lazily(m_audioManager);
}
FormVideoManager& FormRouter::videoManager() {
    return lazily(m_videoManager);
}
FormImageManager& FormRouter::imageManager() {
    return lazily(m_imageManager);
}
FormFileUploadManager& FormRouter::fileManager() {
    return lazily(m_fileManager);
}
FormContactsManager& FormRouter::contactsManager() {
    return lazily(m_contactsManager);
}
FormARPickerManager& FormRouter::arManager() {
    return lazily(m_arManager);
}
DraftManager& FormRouter::draftManager() {
    if (!m_draftManager) m_draftManager = std::make_shared<DraftManager>();
    return *m_draftManager;
}

FormDocumentScanManager* FormRouter::documentScanManager() {
    // Decided once: the document camera exists from iOS 13 on.
    if (!m_documentScanManager) {
        m_documentScanManager.emplace(UIKit::UIDevice::isSystemVersionAtLeast(13)
                                          ? std::make_unique<FormDocumentScanManager>()
                                          : nullptr);
    }
    return m_documentScanManager->get();
}

}  // namespace plexora
