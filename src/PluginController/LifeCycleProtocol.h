#pragma once
// The life-cycle steps every base screen shares (large titles, an empty back
// button, the status-bar style from the theme, keyboard observation, the
// current-application bookkeeping and the clean-up on release), and the
// seams through which later mixins (network changes, keyboard toggle) join
// those steps without the base screens changing.

#include "Foundation/NotificationCenter.h"
#include "UIKit/Forward.h"

#include <functional>
#include <string>

namespace UIKit {
enum class UIStatusBarStyle;
}  // namespace UIKit

namespace plexora {

class LifeCycleProtocol {
public:
    virtual ~LifeCycleProtocol();

    // Large titles only for a screen that adopts LargeTitleProtocol.
    virtual void configureForLargeTitleProtocol();
    // The next screen's back button shows an arrow without text.
    virtual void configureBackButton();
    virtual void configureKeyboardToggle();
    virtual void deConfigureKeyboardToggle();
    virtual UIKit::UIStatusBarStyle kqPreferredStatusBarStyle();
    // Publishes the screen's environment, user and application as current.
    virtual void kqSetCurrentApplicationInfo();
    // Debug line and removal from the default notification centre; the
    // adopter's destructor calls it.
    virtual void kqDeinit();

protected:
    // The adopter records its name and identity once it is owned (didMake),
    // because a destructor no longer sees the most-derived type.
    void recordLifeCycleIdentity();
    virtual UIKit::UIViewController& lifeCycleController() = 0;

private:
    std::string m_typeName;
    Foundation::ObjectIdentity m_identity;
};

// Adopt as `public LifeCycle<Screen>`: the mixin reaches its screen through
// the adopter's type.
template <class Adopter>
class LifeCycle : public LifeCycleProtocol {
protected:
    UIKit::UIViewController& lifeCycleController() final { return static_cast<Adopter&>(*this); }
};

// The same steps for controllers that do not adopt the class.
void configureForLargeTitle(UIKit::UIViewController& controller);
void configureBackButton(UIKit::UIViewController& controller);
UIKit::UIStatusBarStyle kqPreferredStatusBarStyle(UIKit::UIViewController& controller);
void kqSetCurrentApplicationInfo(UIKit::UIViewController& controller);

// Behaviour of mixins built elsewhere that the base screens run at fixed
// points; each mixin installs its own. Unset hooks do nothing.
struct LifeCycleHooks {
    // View did load: a screen that handles network changes observes them.
    std::function<void(UIKit::UIViewController&)> subscribeToNetworkChanges;
    // The "networkDidChange" target: asks the screen's network handling.
    std::function<void(UIKit::UIViewController&)> networkDidChange;
    // Before each appearance and after each disappearance.
    std::function<void(UIKit::UIViewController&)> configureKeyboardToggle;
    std::function<void(UIKit::UIViewController&)> deConfigureKeyboardToggle;
};
LifeCycleHooks& lifeCycleHooks();

// The notification target of the base screens.
void networkDidChange(UIKit::UIViewController& controller);
// The window that shows a controller, found through its parents (their
// views load on the way).
UIKit::UIWindow* getParentWindow(UIKit::UIViewController& controller);

}  // namespace plexora
