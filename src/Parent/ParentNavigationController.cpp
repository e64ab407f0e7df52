/*
 * A navigation stack that hands per-screen decisions to its top controller: rotation, status bar
 * style and whether the swipe back may begin. Theme and language layout are applied to the stack
 * itself, on loading, on appearing and, for the theme, on a trait change. The file also builds the
 * wrapped stack for a component and decides where a left bar button goes, either directly onto a
 * root screen or into a controller's holder for later use.
 */
#include "Parent/ParentNavigationController.h"

#include "Constants/ColorConstants.h"
#include "Parent/ComponentController.h"
#include "Parent/ParentLifeCycle.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/LanguageLayoutProtocol.h"
#include "PluginController/LifeCycleProtocol.h"
#include "PluginController/NavigationBarStyle.h"
#include "PluginController/NavigationPanProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"

#include "UIKit/UIApplication.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UIView.h"

namespace plexora {

using UIKit::UIViewController;

ParentNavigationController::ParentNavigationController() = default;

ParentNavigationController::ParentNavigationController(std::shared_ptr<UIViewController> rootViewController)
    : UINavigationController(std::move(rootViewController)) {}

ParentNavigationController::~ParentNavigationController() = default;

std::shared_ptr<UIViewController> ParentNavigationController::componentStack(
    std::shared_ptr<UIViewController> componentController, RIRavaRodidirov::Application application,
    std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> component,
    RIRavaRodidirov::OptionalEnvironmentInfo environmentInfo) {
    // The component's screen becomes the root of its own stack, and that stack is wrapped in a
    // ComponentController. The wrapper is a plain view controller, so it can be pushed onto
    // another navigation stack, which UIKit refuses for a navigation controller.
    auto inner = make<ParentNavigationController>(std::move(componentController));
    return make<ComponentController>(std::move(inner), std::move(application), std::move(component),
                                     std::move(environmentInfo));
}

void ParentNavigationController::viewDidLoad() {
    UINavigationController::viewDidLoad();
    view()->setBackgroundColor(ColorConstants::background());
    navigationBar().setTranslucent(true);
    setExtendedLayoutIncludesOpaqueBars(true);
    setDefinesPresentationContext(true);
    auto& pop = *interactivePopGestureRecognizer();
    pop.setEnabled(true);
    // Makes gestureRecognizerShouldBegin below the judge of the swipe back.
    pop.setDelegate(sharedAs<ParentNavigationController>());
    reloadTheme(*this, false);
}

void ParentNavigationController::viewWillAppear(bool animated) {
    UINavigationController::viewWillAppear(animated);
    reloadLanguageLayout(*this);
    // Repeated on each appearance, so a theme changed while the stack was off screen is picked up.
    reloadTheme(*this, false);
    setApplicationInfo();
}

void ParentNavigationController::setApplicationInfo() { kqSetCurrentApplicationInfo(*this); }

void ParentNavigationController::addChild(std::shared_ptr<UIViewController> child) {
    // A second reference, because the argument is moved into the base call and the child is needed
    // afterwards.
    auto added = child;
    UINavigationController::addChild(std::move(child));
    parentDidAddChild(*added);
}

void ParentNavigationController::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    UINavigationController::traitCollectionDidChange(previous);
    reloadTheme(*this, false);
}

std::shared_ptr<UIViewController> ParentNavigationController::popViewController(bool animated) {
    auto presented = presentedViewController();
    // Applies when the presented controller is a navigation controller that is also marked as
    // PlainBarDetailNavigation; anything else presented stays up. With nothing presented the cast
    // gives null and the pop goes ahead directly.
    if (auto* detail = dynamic_cast<UIKit::UINavigationController*>(presented.get());
        detail && dynamic_cast<PlainBarDetailNavigation*>(detail)) {
        auto stack = detail->viewControllers();
        // Closed without animation and before the pop, so the detail doesn't stay above a screen
        // that is leaving.
        if (!stack.empty()) stack.front()->dismiss(false);
    }
    return UINavigationController::popViewController(animated);
}

UIKit::UIInterfaceOrientationMask ParentNavigationController::supportedInterfaceOrientations() const {
    // The cast is needed because topViewController() isn't const; the stack is only read here.
    auto top = const_cast<ParentNavigationController*>(this)->topViewController();
    return top ? top->supportedInterfaceOrientations() : UIKit::UIInterfaceOrientationMask::all;
}

UIKit::UIStatusBarStyle ParentNavigationController::preferredStatusBarStyle() const {
    auto top = const_cast<ParentNavigationController*>(this)->topViewController();
    // An empty stack falls back to the base class's style, whereas the orientation mask above
    // falls back to all.
    return top ? top->preferredStatusBarStyle() : UINavigationController::preferredStatusBarStyle();
}

// Two vetoes, checked in order: the top screen's own allowNavigationPan(), then a pan-restricting
// controller found from its children. A top screen without NavigationPanProtocol has no say
// itself, but its children can still block the swipe.
bool ParentNavigationController::gestureRecognizerShouldBegin(UIKit::UIGestureRecognizer&) {
    auto top = topViewController();
    if (!top) return true;
    if (auto* pan = dynamic_cast<NavigationPanProtocol*>(top.get()); pan && !pan->allowNavigationPan()) return false;
    return childPanRestrictingController(top->children()) == nullptr;
}

void ParentNavigationController::present(std::shared_ptr<UIViewController> controller, bool animated,
                                         Completion completion) {
    auto presented = controller;
    UINavigationController::present(std::move(controller), animated, std::move(completion));
    // Must follow the base call, which sets the presenter that the popup check reads. The extra
    // reference above keeps the controller reachable after the move.
    markPresentedFromPopup(*presented);
}

// A ParentNavigationController passes the button to its root screen, since the bar shows the items
// of its screens and not its own. Any other controller, or a stack that is still empty, gets it
// reserved in its own holder.
void configureLeftBarButtonItem(UIKit::UIViewController& controller,
                                std::shared_ptr<UIKit::UIBarButtonItem> barbutton) {
    if (auto* navigation = dynamic_cast<ParentNavigationController*>(&controller)) {
        auto stack = navigation->viewControllers();
        if (!stack.empty()) {
            auto& root = *stack.front();
            // A forwarding root doesn't take the button itself, so it is reserved in the root's
            // holder instead of being placed in the bar.
            if (dynamic_cast<LeftBarButtonForwarding*>(&root)) {
                holder(root).setReservedLeftBarButtonItem(std::move(barbutton));
            } else {
                setLeftBarButtonItem(root, std::move(barbutton));
            }
            return;
        }
    }
    // ComponentController and WebViewController read the reserved item in viewDidLoad, so for them
    // it has to be set before their view loads.
    holder(controller).setReservedLeftBarButtonItem(std::move(barbutton));
}

}  // namespace plexora
