/*
 * Starts as a loading screen and becomes a container: loading the view starts the presenter, which
 * later calls back with a title, a list or an error. A list is wrapped in a shell that is added as
 * a child and fills the screen. From then on the section-list calls go to that child, found afresh
 * each time; before that they do nothing or give an empty answer.
 */
#include "UISDK/SectionListView/SectionListViewController.h"

#include "PluginController/HomeBarButtonHandlingProtocol.h"

#include "Dispatcher/SectionListUtil.h"
#include "Extensions/UIView+Layout.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "SectionList/SectionListInteractor.h"
#include "Utilities/PlexoraIcon.h"

#include "RIRavaRodidirov/SectionList.h"

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIView.h"

namespace plexora {

SectionListViewController::SectionListViewController() = default;
SectionListViewController::~SectionListViewController() = default;

void SectionListViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    view()->setBackgroundColor(UIKit::UIColor::systemGroupedBackground());
    if (m_presenter) m_presenter->viewDidLoad();
    configureBarButtonItem();
}

void SectionListViewController::configureBarButtonItem() {
    // The target is kept as the controller base; come back to this class through it.
    auto home = homeItem(weakController(), [](const std::shared_ptr<void>& target) {
        // A void pointer may only be cast back to the type it was made from. This class has
        // several bases, so its own address need not equal that of the controller base; the
        // checked second cast bridges the two.
        auto* screen = dynamic_cast<SectionListViewController*>(static_cast<UIKit::UIViewController*>(target.get()));
        if (screen && screen->m_presenter) screen->m_presenter->homeBarButtonAction();
    });
    home->setAccessibilityLabel("Home");
    navigationItem().setLeftBarButtonItem(home);
    // Set second so that a reserved button wins; with none reserved, the home button stays.
    if (auto reserved = holder(*this).reservedLeftBarButtonItem()) navigationItem().setLeftBarButtonItem(reserved);
}

void SectionListViewController::setScreenTitle(const std::optional<std::string>& title) {
    // No name clears the title rather than leaving an earlier one in place.
    setTitle(title.value_or(std::string()));
}

void SectionListViewController::renderedSectionList(const RIRavaRodidirov::SectionList& sectionList) {
    auto interactor = SectionListInteractor::create(sectionList, false, std::nullopt);
    // The list passed in has just been fetched, so the shell's interactor is told not to get it
    // from the server.
    interactor->setIsToFetchFromServer(false);
    auto shell = SectionListUtil::sectionControllerWithInteractor(interactor, sectionList, std::nullopt, std::nullopt);
    // The reserved button moves on to the shell, since the bar that carried it here is hidden
    // next.
    setLeftBarButtonItem(*shell, holder(*this).reservedLeftBarButtonItem());
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    // A child before its view loads: the shell's screens find the navigation controller and its theme then.
    addChild(shell);
    auto shellView = shell->view();
    // Otherwise the constraints made from the autoresizing mask could conflict with those of the
    // layout below.
    shellView->setTranslatesAutoresizingMaskIntoConstraints(false);
    view()->addSubview(shellView);
    // Completes the containment that addChild() began, once the shell's view is in the hierarchy.
    shell->didMove(this);
    // Has to follow addSubview(): before it the shell's view has no superview to fill.
    fillSuperView(*shellView, UIKit::UIEdgeInsets{});
}

// A failed first fetch leaves only the error view: its reload asks again rather than strand the application.
void SectionListViewController::networkFailureReloadData() {
    if (m_presenter) m_presenter->reloadSectionList();
}

// Looked up on each call instead of stored, so it starts to answer by itself once the shell is
// added. The pointer is borrowed from the child and good only while that child lives; callers use
// it at once and do not keep it.
SectionOpenUrlHandlerProtocol* SectionListViewController::embeddedHandler() const {
    const auto& shown = children();
    if (shown.empty()) return nullptr;
    // Casts sideways from the controller type to the protocol, giving null when the first child
    // does not implement it.
    return dynamic_cast<SectionOpenUrlHandlerProtocol*>(shown.front().get());
}

void SectionListViewController::open(std::shared_ptr<UIKit::UIViewController> viewController,
                                     const std::optional<RIRavaRodidirov::Component>& component) {
    // Without a handler the request is dropped, not queued for when the shell arrives; the other
    // calls below that return nothing do the same.
    if (auto* handler = embeddedHandler()) handler->open(std::move(viewController), component);
}

void SectionListViewController::changeSectionLayout(std::shared_ptr<UIKit::UIViewController> viewController) {
    if (auto* handler = embeddedHandler()) handler->changeSectionLayout(std::move(viewController));
}

void SectionListViewController::executeScriptType(RIRavaRodidirov::ScriptType type) {
    if (auto* handler = embeddedHandler()) handler->executeScriptType(type);
}

void SectionListViewController::reloadView() {
    if (auto* handler = embeddedHandler()) handler->reloadView();
}

void SectionListViewController::openInitialComponent() {
    if (auto* handler = embeddedHandler()) handler->openInitialComponent();
}

RIRavaRodidirov::Application SectionListViewController::currentApplication() {
    if (auto* handler = embeddedHandler()) return handler->currentApplication();
    // Callers that ask before the shell is in place get an application with empty names, not a
    // failure.
    return RIRavaRodidirov::Application::minimal("", "");
}

std::shared_ptr<UIKit::UIViewController> SectionListViewController::currentActiveComponentController() {
    if (auto* handler = embeddedHandler()) return handler->currentActiveComponentController();
    return nullptr;
}

// An empty result may mean that no shell is in place yet or that the shell has no environment
// selected; the caller cannot tell which.
std::optional<RIRavaRodidirov::Environment> SectionListViewController::getSelectedEnvironment() const {
    if (auto* handler = embeddedHandler()) return handler->getSelectedEnvironment();
    return std::nullopt;
}

std::optional<std::string> SectionListViewController::getSelectedUserID() const {
    if (auto* handler = embeddedHandler()) return handler->getSelectedUserID();
    return std::nullopt;
}

RIRavaRodidirov::OptionalEnvironmentInfo SectionListViewController::getEnvironmentInfo() {
    if (auto* handler = embeddedHandler()) return handler->getEnvironmentInfo();
    return std::nullopt;
}

void SectionListViewController::failedToRestoreEvironmentComponent(const RIRavaRodidirov::Component& component) {
    if (auto* handler = embeddedHandler()) handler->failedToRestoreEvironmentComponent(component);
}

std::string SectionListViewController::className() const { return "SectionListViewController"; }

}  // namespace plexora
