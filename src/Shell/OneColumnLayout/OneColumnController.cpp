/*
 * Hosts the component list in an inner navigation controller and turns shell requests into pushes,
 * pops and fetches on it. Most of them go through the list's presenter and are dropped when it has
 * none. A component opened before the inner stack exists is stored and pushed when the screen has
 * appeared. The two free functions at the top write the last application or component to the
 * shared state store.
 */
#include "Shell/OneColumnLayout/OneColumnController.h"
#include "Shell/OneColumnLayout/OneColumnPresenter.h"

#include "Extensions/CustomBarButtonItem.h"
#include "Extensions/UIView+Layout.h"
#include "Parent/ParentNavigationController.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "Shell/ApplicationSettings/LanguageSettingsViewController.h"
#include "Shell/ComponentList/ComponentsListViewDataSource.h"
#include "Shell/OneColumnLayout/OneColumnViewController.h"
#include "UISDK/StateRestoration/StateRestoration.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/UINavigationController.h"

namespace plexora {

// Records nothing when tracking is not allowed or no application is known, so callers can pass an
// optional straight through.
void recordLastState(const std::optional<RIRavaRodidirov::Application>& application,
                     const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) {
    auto& store = StateRestoration::shared();
    if (!store.allowToTrackLastState() || !application) return;
    store.record(StateRestoration::State(StateRestoration::ApplicationState{*application, environmentInfo}), nullptr);
}

void recordLastComponent(const RIRavaRodidirov::Component& component,
                         const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) {
    auto& store = StateRestoration::shared();
    if (!store.allowToTrackLastState()) return;
    store.record(StateRestoration::State(StateRestoration::ComponentState{
                     std::make_shared<const RIRavaRodidirov::Component>(component), environmentInfo}),
                 nullptr);
}

OneColumnController::OneColumnController(UIKit::UITableViewStyle style,
                                         RIRavaRodidirov::Application application,
                                         const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo)
    : ShellEnvironmentHandler(environmentInfo),
      m_listController(UIKit::UIViewController::make<OneColumnViewController>(style)),
      m_application(std::move(application)) {}

OneColumnController::~OneColumnController() = default;

void OneColumnController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    // Set before the list is embedded, so that the list has its delegate by the time its view can
    // load and report a selection.
    m_listController->setDelegate(sharedAs<OneColumnController>());
    auto navigation = UIKit::UIViewController::make<ParentNavigationController>(m_listController);
    auto navigationView = navigation->view();
    navigationView->setTranslatesAutoresizingMaskIntoConstraints(false);
    addChild(navigation);
    view()->addSubview(navigationView);
    navigation->didMove(this);
    fillSuperView(*navigationView);

    // The inner list draws the bar, so the item reserved on this container is passed to the list's
    // carrier; a missing item clears both entries there.
    auto item = holder(*this).reservedCustomBarButtonItem();
    InstanceCarrier& listCarrier = holder(*m_listController);
    listCarrier.setReservedCustomBarButtonItem(item);
    listCarrier.setReservedLeftBarButtonItem(item ? item->getBarButtonItem() : nullptr);
    m_listController->setTitle(applicationTitle(m_application));
}

void OneColumnController::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    recordLastState(currentApplication(), getEnvironmentInfo());
}

void OneColumnController::viewDidAppear(bool animated) {
    ParentViewController::viewDidAppear(animated);
    // Delivers what open() stored before there was a stack. Both values are reset after use,
    // because this method runs on every appearance and would otherwise push the same screen again
    // on returning to it.
    if (m_componentController) {
        if (auto presenter = m_listController->presenter()) presenter->push(m_componentController);
        m_componentController.reset();
    }
    if (m_stateRestoredComponent) {
        m_listController->setStateRestoredComponent(m_stateRestoredComponent);
        m_stateRestoredComponent.reset();
    }
}

// The list's loaded data wins over the application given at construction, which serves until a
// list has been loaded.
RIRavaRodidirov::Application OneColumnController::currentApplication() {
    if (auto loaded = m_listController->viewData().currentApplication()) return *loaded;
    return m_application;
}

std::shared_ptr<UIKit::UIViewController> OneColumnController::currentActiveComponentController() {
    auto navigation = m_listController->navigationController();
    if (!navigation) return nullptr;
    auto stack = navigation->viewControllers();
    // Only a language settings screen directly above the list counts. A stack of the list alone
    // has size 1 and gives null, list plus settings gives the settings, and list plus some other
    // screen gives null again.
    if (stack.size() < 2 || !dynamic_cast<LanguageSettingsViewController*>(stack[1].get())) return nullptr;
    return stack[1];
}

void OneColumnController::open(std::shared_ptr<UIKit::UIViewController> viewController,
                               const std::optional<RIRavaRodidirov::Component>& component) {
    if (!viewController) return;
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    // The selection is noted with a delay, whether the controller is pushed now or stored. The
    // callback holds this screen weakly, so a pending one neither keeps it alive nor touches it
    // once it is gone.
    Dispatch::DispatchQueue::main().asyncAfter(
        0.5, Base::weakCallback<OneColumnController>(weak, [component](OneColumnController& strong) {
            strong.m_lastSelectedComponent = component;
        }));
    // The list gets its navigation controller in viewDidLoad. Before that the request is stored
    // for viewDidAppear; there is room for one, so a second early call replaces the first.
    if (m_listController->navigationController()) {
        if (auto presenter = m_listController->presenter()) presenter->push(viewController);
        return;
    }
    m_componentController = std::move(viewController);
    m_stateRestoredComponent = component;
}

void OneColumnController::changeSectionLayout(std::shared_ptr<UIKit::UIViewController> viewController) {
    if (auto presenter = m_listController->presenter()) presenter->changeIn(viewController);
}

// Removes at most one screen. UIKit never pops the root controller, so with just the list on the
// stack this does nothing and callers need no check.
void OneColumnController::popListTop() {
    if (auto navigation = m_listController->navigationController()) navigation->popViewController(true);
}

// The script type makes no difference here: each one just closes the top screen.
void OneColumnController::executeScriptType(RIRavaRodidirov::ScriptType) { popListTop(); }

void OneColumnController::reloadView() {
    // The loader is shown on the list, so the screen covering it is popped first.
    popListTop();
    m_listController->showActionLoader(KQLocalizedString("ui.label.loading"));
    if (auto presenter = m_listController->presenter()) presenter->fetchSectionList(getEnvironmentInfo(), false);
}

void OneColumnController::openInitialComponent() {
    popListTop();
    m_listController->pushInitialComponent();
}

// Called by the list itself and takes effect at once, unlike the delayed note made in open().
void OneColumnController::didSelectedComponent(const std::optional<RIRavaRodidirov::Component>& component) {
    m_lastSelectedComponent = component;
}

std::string OneColumnController::className() const { return "OneColumnController"; }

}  // namespace plexora
