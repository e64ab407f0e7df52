/*
 * Routes the shared bar buttons to the screen they concern. Both protocols are found by dynamic
 * cast at the time of the tap, so a controller opts in just by inheriting from one. Closing first
 * searches the containers for a screen with its own close and otherwise falls back to dismissal.
 */
#include "Extensions/UIViewController+BarButtons.h"

#include "Extensions/CustomBarButtonItem.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIImage.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIViewController.h"

namespace plexora {

BarButtonHandlingProtocol::~BarButtonHandlingProtocol() = default;

void BarButtonHandlingProtocol::slidePaneAction() {}

std::shared_ptr<CustomBarButtonItem> customSlidePaneButtonItem(UIKit::UIViewController& controller) {
    // Weak, so the button does not keep its screen alive.
    std::weak_ptr<UIKit::UIViewController> screen = controller.weakController();
    auto item = std::make_shared<CustomBarButtonItem>(
        CustomBarButtonType::makeImage(UIKit::UIImage::named("ic_slidingPane", frameworkBundle())),
        UIKit::UIBarButtonItemStyle::done, screen,
        [](void* target) { slidePaneAction(*static_cast<UIKit::UIViewController*>(target)); });
    // An icon alone says nothing to a screen reader.
    item->setAccessibility("sliding_pane_menu", KQLocalizedString("ui.label.menu"));
    return item;
}

void slidePaneAction(UIKit::UIViewController& controller) {
    if (auto* handler = dynamic_cast<BarButtonHandlingProtocol*>(&controller)) handler->slidePaneAction();
}

ControllerClosingProtocol::~ControllerClosingProtocol() = default;

namespace {

// The controller itself, else the top of a navigation stack or a
// container's only child, down to the first screen with its own close.
std::shared_ptr<UIKit::UIViewController> ownClose(UIKit::UIViewController& controller) {
    for (auto shown = controller.sharedController(); shown;) {
        if (dynamic_cast<ControllerClosingProtocol*>(shown.get())) return shown;
        // Checked before the child count, since a navigation stack may hold several children and
        // shows the top one. An empty stack, or a container with no child or several, ends the
        // search.
        if (auto* navigation = dynamic_cast<UIKit::UINavigationController*>(shown.get())) {
            shown = navigation->topViewController();
        } else if (shown->children().size() == 1) {
            shown = shown->children().front();
        } else {
            shown = nullptr;
        }
    }
    return nullptr;
}

}  // namespace

void closeController(UIKit::UIViewController& controller) {
    if (auto own = ownClose(controller)) {
        // The cast cannot fail, as ownClose returns only adopters. An override must not call the
        // free closeController on itself, which would lead straight back here;
        // dismissPresentedThenController is the way to the shared close.
        dynamic_cast<ControllerClosingProtocol&>(*own).closeController();
        return;
    }
    dismissPresentedThenController(controller);
}

void dismissPresentedThenController(UIKit::UIViewController& controller) {
    // While a screen presents another, UIKit's dismiss removes only the presented one, so the
    // screen's own dismissal waits for the first to complete.
    if (auto presented = controller.presentedViewController()) {
        std::weak_ptr<UIKit::UIViewController> screen = controller.weakController();
        presented->dismiss(
            false, Base::weakCallback(screen, [](UIKit::UIViewController& strong) { strong.dismiss(true); }));
        return;
    }
    controller.dismiss(true);
}

}  // namespace plexora
