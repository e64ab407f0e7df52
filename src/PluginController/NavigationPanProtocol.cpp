/*
 * Supplies permissive defaults, so an adopter overrides only what it wants to forbid, and searches
 * embedded screens for one that refuses.
 */
#include "PluginController/NavigationPanProtocol.h"

#include "UIKit/UIViewController.h"

namespace plexora {

NavigationPanProtocol::~NavigationPanProtocol() = default;

bool NavigationPanProtocol::allowNavigationPan() const { return true; }

bool NavigationPanProtocol::shouldAllowParentNavigationPan() const { return true; }

void NavigationPanProtocol::dismissalAction(bool, std::function<void(bool)>) {}

NavigationPanProtocol* childPanRestrictingController(
    const std::vector<std::shared_ptr<UIKit::UIViewController>>& controllers) {
    for (const auto& controller : controllers) {
        auto* pan = dynamic_cast<NavigationPanProtocol*>(controller.get());
        // A controller is asked before its children, and its whole subtree before the next
        // sibling. The returned pointer is not owning.
        if (pan && !pan->shouldAllowParentNavigationPan()) return pan;
        if (auto* found = childPanRestrictingController(controller->children())) return found;
    }
    return nullptr;
}

}  // namespace plexora
