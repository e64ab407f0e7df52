#pragma once
// The on-screen keyboard of the simulated device. It shows when a text input
// becomes first responder in a window and hides when the focus leaves text
// input, posting the platform's notifications with the frames (screen
// coordinates), animation duration and curve in their user information.
// An input's inputView takes the keyboard's place (its height is the input
// view's), and its accessory view sits on top. Notifications are posted
// synchronously: will-change-frame, will-show/hide, did-change-frame,
// did-show/hide.

#include "Foundation/NotificationCenter.h"
#include "UIKit/Geometry.h"

#include <optional>
#include <string>

namespace UIKit {

class UITextInput;
class UIView;

// The names on the responder, as the platform has them.
const Foundation::Notification::Name& keyboardWillShowNotification();
const Foundation::Notification::Name& keyboardDidShowNotification();
const Foundation::Notification::Name& keyboardWillHideNotification();
const Foundation::Notification::Name& keyboardDidHideNotification();
const Foundation::Notification::Name& keyboardWillChangeFrameNotification();
const Foundation::Notification::Name& keyboardDidChangeFrameNotification();
// CGRect values (AnyObject), a double, an integer curve, a Boolean.
const std::string& keyboardFrameBeginUserInfoKey();
const std::string& keyboardFrameEndUserInfoKey();
const std::string& keyboardAnimationDurationUserInfoKey();
const std::string& keyboardAnimationCurveUserInfoKey();
const std::string& keyboardIsLocalUserInfoKey();

// Reads of a keyboard notification's user information.
std::optional<CGRect> keyboardFrameBegin(const Foundation::Notification& note);
std::optional<CGRect> keyboardFrameEnd(const Foundation::Notification& note);
std::optional<double> keyboardAnimationDuration(const Foundation::Notification& note);
std::optional<long> keyboardAnimationCurve(const Foundation::Notification& note);

class Keyboard {
public:
    static constexpr double animationDuration = 0.25;
    static constexpr long animationCurve = 7;  // the keyboard's own curve

    // The keyboard's height without accessory: the one set here, else 291 on
    // phones and 398 on tablets.
    static CGFloat height();
    static void setHeight(std::optional<CGFloat> height);

    // How tall an input or accessory view stands on the keyboard: its frame's
    // height, else its intrinsic height, else what its constraints make it.
    static CGFloat viewHeight(const UIView* view);

    static bool isVisible();
    // The frame on screen, or a zero rect when hidden.
    static CGRect frame();
    // The input the keyboard serves, or null.
    static UITextInput* activeInput();

    // Test helpers: focus the key window's first text input as a tap on it
    // would (show), or end editing in the key window (hide, forced).
    static bool showForFirstResponder();
    static bool hide();

    // Called by text inputs as they take and leave the focus.
    static void inputDidBeginEditing(UITextInput& input, const UIView* inputView,
                                     const UIView* accessoryView);
    static void inputDidEndEditing(UITextInput& input);
    static void inputViewsDidReload(UITextInput& input, const UIView* inputView, const UIView* accessoryView);
    // While the focus moves from one input to another, the keyboard stays up.
    static void beginFocusTransfer();
    static void endFocusTransfer();

    // Hidden, height unset; for test teardown.
    static void resetForTesting();
};

}  // namespace UIKit
