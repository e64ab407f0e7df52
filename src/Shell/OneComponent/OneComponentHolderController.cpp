/*
 * Runs the shell of an application with a single component: an inner screen shows it, while an
 * interactor asks for newer section lists and reports back here. viewDidLoad() builds the inner
 * screen from the list given at construction, makes this controller the interactor's output and
 * only then starts the fetch. A loaded list with another layout swaps the whole shell; one with
 * another first component swaps the inner screen through open(). reloadView() sends the same
 * request again under a loader, which either outcome of the fetch hides.
 */
#include "Shell/OneComponent/OneComponentHolderController.h"

#include "Dispatcher/SectionListUtil.h"
#include "Extensions/CustomBarButtonItem.h"
#include "Extensions/UIView+Layout.h"
#include "Parent/ParentNavigationController.h"
#include "PluginController/HomeBarButtonHandlingProtocol.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "SectionList/SectionListInteractor.h"
#include "Shell/OneColumnLayout/OneColumnController.h"
#include "Shell/OneColumnLayout/OneColumnPresenter.h"
#include "Shell/OneComponent/OneComponentViewController.h"
#include "Utilities/Translator.h"

#include "UIKit/UINavigationController.h"

namespace plexora {

// The item refers to its target weakly, so a screen carrying the button does not keep the shell
// alive. The target passes through a void pointer: it must be stored as a UIViewController
// pointer, as the parameter type ensures, because the cast back assumes exactly that address.
void reserveHomeButton(UIKit::UIViewController& screen, const std::shared_ptr<UIKit::UIViewController>& target) {
    auto item = customHomeItem(std::weak_ptr<void>(target), [](void* shown) {
        homeBarButtonAction(*static_cast<UIKit::UIViewController*>(shown));
    });
    InstanceCarrier& carrier = holder(screen);
    carrier.setReservedCustomBarButtonItem(item);
    carrier.setReservedLeftBarButtonItem(item->getBarButtonItem());
}

// A blank controller fills m_componentController until viewDidLoad() puts the real inner screen
// there, so componentController() is not null before the view loads. The blank one is not attached
// as a child.
OneComponentHolderController::OneComponentHolderController(
    const RIRavaRodidirov::SectionList& sectionList, bool isToFetchSection,
    const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo)
    : ShellEnvironmentHandler(environmentInfo),
      m_application(sectionList.application()),
      m_sectionList(sectionList),
      m_interactor(SectionListInteractor::create(sectionList, isToFetchSection, environmentInfo)),
      m_componentController(UIKit::UIViewController::make<UIKit::UIViewController>()) {}

OneComponentHolderController::~OneComponentHolderController() = default;

void OneComponentHolderController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    m_componentController = UIKit::UIViewController::make<OneComponentViewController>(m_sectionList);
    addComponentControllerToParent();
    m_interactor->setInteractorOutput(sharedAs<OneComponentHolderController>());
    m_interactor->fetchSectionsListFromServer(getEnvironmentInfo());
}

void OneComponentHolderController::viewWillAppear(bool animated) {
    ParentViewController::viewWillAppear(animated);
    recordLastState(m_sectionList.application(), getEnvironmentInfo());
}

// Containment runs in UIKit's order: child first, then its view, then didMove(). fillSuperView()
// comes after addSubview() because it needs the superview to lay out against.
void OneComponentHolderController::addComponentControllerToParent() {
    addChild(m_componentController);
    view()->addSubview(m_componentController->view());
    m_componentController->didMove(this);
    fillSuperView(*m_componentController->view());
}

// Mirrors the attaching steps in reverse. viewIfLoaded() avoids building a view just to remove it.
// The member still points at the detached controller afterwards, so the caller has to replace it.
void OneComponentHolderController::removeComponentController() {
    if (!m_componentController) return;
    m_componentController->willMove(nullptr);
    if (auto shown = m_componentController->viewIfLoaded()) shown->removeFromSuperview();
    m_componentController->removeFromParent();
}

void OneComponentHolderController::sectionListingLoaded(const RIRavaRodidirov::SectionList& sectionList, bool) {
    setParentEnvironmentInfo(*this, getEnvironmentInfo());
    hideActionLoader(true);
    // Kept alive while the shell may be replaced below.
    auto self = sharedController();
    // The layout is compared with that of the list given at construction. The interactor is handed
    // on to the new shell rather than made again.
    if (sectionList.layout() != m_sectionList.layout()) {
        auto shell = SectionListUtil::sectionControllerWithInteractor(m_interactor, sectionList, std::nullopt,
                                                                      getEnvironmentInfo());
        SectionListUtil::changeInSectionController(shell, self);
    }
    auto* inner = dynamic_cast<OneComponentViewController*>(m_componentController.get());
    // Nothing is rendered when the inner screen found no component to show, or when open() was
    // given a screen without one; such a screen is left alone.
    if (!inner || !inner->renderedComponent()) return;
    auto first = sectionList.firstVisibleComponent();
    // With A on screen, a list starting with A changes nothing and keeps the user's place, while
    // one starting with B opens B. An empty list also leaves A in place.
    if (!first || *first == *inner->renderedComponent()) return;
    open(SectionListUtil::componentController(*first, std::nullopt, {}, nullptr, nullptr, nullptr), first);
}

void OneComponentHolderController::sectionListLoaded(const Base::Error&) {
    // The component on screen stays; only a loader of reloadView() goes.
    hideActionLoader(true);
}

// A null screen is ignored and the current one stays. The old child must go before
// m_componentController is overwritten, since removeComponentController() works on that member.
// The component travels along so that the next loaded list can be compared with it.
void OneComponentHolderController::open(std::shared_ptr<UIKit::UIViewController> viewController,
                                        const std::optional<RIRavaRodidirov::Component>& component) {
    if (!viewController) return;
    removeComponentController();
    reserveHomeButton(*viewController, sharedController());
    m_componentController = UIKit::UIViewController::make<OneComponentViewController>(viewController, component,
                                                                                      m_application);
    addComponentControllerToParent();
}

void OneComponentHolderController::changeSectionLayout(std::shared_ptr<UIKit::UIViewController> viewController) {
    SectionListUtil::changeInSectionController(viewController, sharedController());
}

// Both close types dismiss the navigation controller; any other type goes back one screen. Outside
// a navigation controller nothing happens.
void OneComponentHolderController::executeScriptType(RIRavaRodidirov::ScriptType type) {
    auto navigation = navigationController();
    if (!navigation) return;
    if (type == RIRavaRodidirov::ScriptType::close || type == RIRavaRodidirov::ScriptType::closeAll) {
        navigation->dismiss(true);
    } else {
        navigation->popViewController(true);
    }
}

void OneComponentHolderController::reloadView() {
    showActionLoader(KQLocalizedString("ui.label.loading"));
    m_interactor->fetchSectionsListFromServer(getEnvironmentInfo());
}

// Goes down two levels: the inner screen's first child is the navigation controller made in
// configureView(), and the front of its stack is the component's own screen. With the stack [list,
// detail] the result is list, not detail. Before the inner screen is configured there are no
// children and the result is null.
std::shared_ptr<UIKit::UIViewController> OneComponentHolderController::currentActiveComponentController() {
    if (!m_componentController) return nullptr;
    const auto& children = m_componentController->children();
    if (children.empty()) return nullptr;
    if (auto* navigation = dynamic_cast<UIKit::UINavigationController*>(children.front().get())) {
        auto stack = navigation->viewControllers();
        return stack.empty() ? nullptr : stack.front();
    }
    return children.front();
}

std::string OneComponentHolderController::className() const { return "OneComponentHolderController"; }

}  // namespace plexora
