/*
 * Puts child screens on top of a screen, finds them again by a test and detaches them, and builds
 * the loading screen's show and hide on these helpers. The shorter showContentLoader overloads
 * only fill in defaults and end in the one that takes a colour, so an override of that one sees
 * their calls too.
 */
#include "PluginController/Views/ContentLoadingProtocol.h"

#include "UIKit/Geometry.h"

// The layout helpers' header names CGFloat without its namespace.
namespace plexora {
}

#include "Extensions/UIView+Layout.h"
#include "PluginController/Views/ContentLoadingController.h"

#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace plexora {

using UIKit::UIViewController;

void attachOverlayChild(UIViewController& screen, const std::shared_ptr<UIViewController>& child) {
    screen.addChild(child);
    // Reading the child's view loads it: its set-up runs here.
    screen.view()->addSubview(child->view());
    // UIKit expects didMove after the child's view is in place. Pinning comes last, as it needs
    // both views in one tree.
    child->didMove(&screen);
    fillParentSafeArea(*child);
}

// The pointer is borrowed from the screen's list of children; whoever needs it past a detachment
// must take a shared reference, as detachFirstChild does.
UIViewController* firstChild(UIViewController& screen, const std::function<bool(const UIViewController&)>& matches) {
    for (const auto& child : screen.children()) {
        if (matches(*child)) return child.get();
    }
    return nullptr;
}

bool detachFirstChild(UIViewController& screen, const std::function<bool(const UIViewController&)>& matches) {
    auto* found = firstChild(screen, matches);
    if (!found) return false;
    // Keep the child alive through its own detachment.
    auto child = found->sharedController();
    // A match without a parent still counts as found, though nothing is left to detach.
    if (!child->parent()) return true;
    child->willMove(nullptr);
    // Asking for the view itself would load it just to remove it.
    if (const auto& view = child->viewIfLoaded()) view->removeFromSuperview();
    child->removeFromParent();
    return true;
}

ContentLoadingProtocol::~ContentLoadingProtocol() = default;

void ContentLoadingProtocol::showContentLoader() { showContentLoader(std::nullopt); }

void ContentLoadingProtocol::showContentLoader(const std::optional<std::string>& message) {
    showContentLoader(message, UIKit::UIColor::clear());
}

void ContentLoadingProtocol::showContentLoader(const std::optional<std::string>& message,
                                               const std::optional<UIKit::UIColor>& bgColor) {
    hideContentLoader();
    auto loader = UIViewController::make<ContentLoadingController>(showSlowNetworkLabel());
    auto& screen = contentLoadingScreen();
    attachOverlayChild(screen, loader);
    loader->view()->setBackgroundColor(bgColor.value_or(UIKit::UIColor::clear()));
    // Set after attaching, so the fade runs on a label that is already on the screen.
    loader->setContentMessage(message);
}

void ContentLoadingProtocol::hideContentLoader() {
    detachFirstChild(contentLoadingScreen(), [](const UIViewController& child) {
        return dynamic_cast<const ContentLoadingController*>(&child) != nullptr;
    });
}

bool ContentLoadingProtocol::showSlowNetworkLabel() { return true; }

}  // namespace plexora
