#pragma once
// Lets a screen, or a screen embedded in another, forbid the navigation
// controller's swipe-back gesture.

#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <vector>

namespace plexora {

class NavigationPanProtocol {
public:
    virtual ~NavigationPanProtocol();
    // Asked of the screen on top of the stack.
    virtual bool allowNavigationPan() const;
    // Asked of screens embedded in the top one, at any depth.
    virtual bool shouldAllowParentNavigationPan() const;
    // By default nothing happens and the completion is not called.
    virtual void dismissalAction(bool canDismiss, std::function<void(bool)> completion);
};

// The first controller, depth first through the list and their children,
// that forbids its parent's swipe-back gesture.
NavigationPanProtocol* childPanRestrictingController(
    const std::vector<std::shared_ptr<UIKit::UIViewController>>& controllers);

}  // namespace plexora
