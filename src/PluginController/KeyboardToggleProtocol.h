#pragma once
// Screens that move their content out of the keyboard's way. The base
// screens switch observation on before each appearance and off after each
// disappearance (the life-cycle hooks), so a hidden screen never reacts.
// A keyboard change reaches a screen's presented screen first: an alert
// lets the screen itself adjust, a search controller adjusts together with
// it, any other presented screen adjusts alone.

#include "UIKit/Geometry.h"

#include "Foundation/NotificationCenter.h"
#include "UIKit/Forward.h"

#include <memory>

namespace plexora {

class KeyboardToggleProtocol {
public:
    KeyboardToggleProtocol();
    virtual ~KeyboardToggleProtocol();

    virtual bool shouldRespondForKeyboardNotification() const = 0;
    // Observe (and stop observing) the keyboard's will-show and will-hide
    // notifications when the screen wants them; other observations stay.
    virtual void configureDefaults();
    virtual void deConfigureDefaults();
    // The screen's own move, inside the keyboard's animation. The frame is
    // the keyboard's end frame (zero when the notification has none); info
    // is null without user information.
    virtual void adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame, double duration,
                                             const Foundation::UserInfo* info) = 0;

protected:
    virtual UIKit::UIViewController& keyboardToggleScreen() = 0;
};

// Adopt as `public KeyboardToggle<Screen>`: the mixin reaches its screen
// through the adopter's type.
template <class Adopter>
class KeyboardToggle : public KeyboardToggleProtocol {
protected:
    UIKit::UIViewController& keyboardToggleScreen() final { return static_cast<Adopter&>(*this); }
};

// The usual answer of a scrolling screen: its bottom content inset becomes
// the keyboard's height (`resting` when it hides: the room a bar over the
// screen's foot takes) in an animation of the given duration; the other
// insets stay.
void adjustBottomInsetForKeyboard(const std::shared_ptr<UIKit::UIScrollView>& scrollView, bool isShowing,
                                  UIKit::CGRect keyboardFrame, double duration, UIKit::CGFloat resting = 0);

// A popover's source under the keyboard: the lists around the source scroll
// it up to the keyboard's edge and the popover stands again beside it, so its
// arrow keeps pointing at a field in sight. `screen` is the popover's screen
// or one inside it (the first of its navigation stack).
void keepPopoverSourceOverKeyboard(UIKit::UIViewController& screen, UIKit::CGRect keyboardFrame);

// The notification targets of every controller: the toggle for an adopter,
// nothing otherwise.
void keyboardWillShow(UIKit::UIViewController& controller, const Foundation::Notification& notification);
void keyboardWillHide(UIKit::UIViewController& controller, const Foundation::Notification& notification);
// Installs the life-cycle hooks once; adopting the mixin does it.
void installKeyboardToggleHooks();

}  // namespace plexora
