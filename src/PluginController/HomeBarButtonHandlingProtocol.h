#pragma once
// The home button of the shells: it closes the application's whole modal
// stack (a sheet on top first, without animation, then the application's
// navigation controller, animated), so the host's own screen comes back,
// and records the application list as the place to restore.
//
// Every controller has these operations (free functions); the marker
// protocol is what the shells adopt.

#include "PluginController/InstanceCarrierProtocol.h"

#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace plexora {

class CustomBarButtonItem;

class HomeBarButtonHandlingProtocol {
public:
    virtual ~HomeBarButtonHandlingProtocol();
};

// How the home action records the application list as the last place; the
// state restoration store plugs in here. Unset members: nothing recorded.
struct HomeStateRecording {
    // The store's allowToTrackLastState.
    std::function<bool()> allowToTrackLastState;
    // Records the dashboard state "application list" for the window.
    std::function<void(UIKit::UIWindow*)> recordAppList;
};
HomeStateRecording& homeStateRecording();

// A custom button with the framework's "ic_home" in the button's tint,
// dimmed while pressed, sending homeBarButtonAction() to the screen.
std::shared_ptr<UIKit::UIButton> homeButton(UIKit::UIViewController& screen);
void homeBarButtonAction(UIKit::UIViewController& screen);

// A plain bar item with "ic_home" whose action runs on the target while it
// lives.
using HomeItemAction = std::function<void(const std::shared_ptr<void>& target)>;
std::shared_ptr<UIKit::UIBarButtonItem> homeItem(std::weak_ptr<void> target, HomeItemAction action);

// The described form for shells that rebuild their bars: plain, "ic_home",
// the target kept (weakly) only when it is a view controller.
std::shared_ptr<CustomBarButtonItem> customHomeItem(std::weak_ptr<void> controllerTarget,
                                                    std::function<void(void* target)> action);
template <typename T>
std::shared_ptr<CustomBarButtonItem> customHomeItem(const std::shared_ptr<T>& target, void (T::*action)()) {
    std::weak_ptr<void> kept;
    if constexpr (std::is_base_of_v<UIKit::UIViewController, T>) kept = target;
    std::function<void(void*)> send;
    if (action) send = [action](void* object) { (static_cast<T*>(object)->*action)(); };
    return customHomeItem(kept, std::move(send));
}

}  // namespace plexora
