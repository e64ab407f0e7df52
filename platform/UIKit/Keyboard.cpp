/*
 * Simulates the on-screen keyboard as one process-wide state: a frame, a visibility flag and the
 * input being served. Text inputs report gaining and losing the focus; show and hideNow turn that
 * into a new frame and four synchronous notifications. A focus transfer brackets the loss and the
 * gain, so a hide requested in between waits until the outermost transfer ends and is dropped if
 * another input took over.
 */
#include "UIKit/Keyboard.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UITextInput.h"
#include "UIKit/UIView.h"
#include "UIKit/UIWindow.h"

#include <algorithm>

namespace UIKit {

namespace {

struct State {
    // Empty means the default for the device idiom; a height of 0 set on purpose still counts as
    // set.
    std::optional<CGFloat> height;
    bool visible = false;
    CGRect frame;
    UITextInput* input = nullptr;
    int transfers = 0;
    // An input ended editing during a transfer and no other has begun since.
    bool hidePending = false;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

CGFloat Keyboard::viewHeight(const UIView* view) {
    if (!view) return 0;
    const CGFloat h = view->frame().size.height;
    if (h > 0) return h;
    const CGSize intrinsic = view->intrinsicContentSize();
    if (intrinsic.height > 0) return intrinsic.height;
    // A view sized by its constraints (a picker holding wheels) is as tall as
    // they make it across the screen's width.
    const CGFloat width = PlatformSettings::current().mainScreenSize.width;
    // The required width and the low-priority zero height let the constraints push the height up
    // from nothing. The cast is needed because measuring is not a const operation.
    const CGSize fitted = const_cast<UIView*>(view)->systemLayoutSizeFitting(
        {width, 0}, LayoutPriority::required, LayoutPriority::fittingSizeLevel);
    return fitted.height > 0 ? fitted.height : 0;
}

namespace {

CGRect shownFrame(const UIView* inputView, const UIView* accessoryView) {
    const CGSize screen = PlatformSettings::current().mainScreenSize;
    // An input view replaces the key height, while the accessory adds to it; a null accessory adds
    // 0. With 291 for the keys, a 44 high accessory and a screen 844 high, the total is 335 and
    // the frame starts at y 509.
    const CGFloat keys = inputView ? Keyboard::viewHeight(inputView) : Keyboard::height();
    const CGFloat total = keys + Keyboard::viewHeight(accessoryView);
    return CGRect(0, screen.height - total, screen.width, total);
}

// The same height just below the screen's bottom edge: where the keyboard slides in from and out
// to.
CGRect offscreen(const CGRect& frame) {
    const CGSize screen = PlatformSettings::current().mainScreenSize;
    return CGRect(0, screen.height, screen.width, frame.size.height);
}

void post(const Foundation::Notification::Name& n, const CGRect& begin, const CGRect& end) {
    Foundation::UserInfo info;
    info.set(keyboardFrameBeginUserInfoKey(), Foundation::AnyObject::of(begin));
    info.set(keyboardFrameEndUserInfoKey(), Foundation::AnyObject::of(end));
    info.set(keyboardAnimationDurationUserInfoKey(),
             Foundation::PropertyListValue(Keyboard::animationDuration));
    // Stored as a 64-bit integer because keyboardAnimationCurve reads it back with asInteger; the
    // duration is stored as a real in the same way.
    info.set(keyboardAnimationCurveUserInfoKey(),
             Foundation::PropertyListValue(std::int64_t(Keyboard::animationCurve)));
    info.set(keyboardIsLocalUserInfoKey(), Foundation::PropertyListValue(true));
    Foundation::NotificationCenter::defaultCenter().post(n, nullptr, std::move(info));
}

void show(const CGRect& end) {
    State& s = state();
    // A keyboard already up moves from its present frame, a hidden one from below the screen.
    const CGRect begin = s.visible ? s.frame : offscreen(end);
    // State is updated before the first post, so an observer asking for the frame inside a "will"
    // notification already gets the final one.
    s.visible = true;
    s.frame = end;
    post(keyboardWillChangeFrameNotification(), begin, end);
    post(keyboardWillShowNotification(), begin, end);
    post(keyboardDidChangeFrameNotification(), begin, end);
    post(keyboardDidShowNotification(), begin, end);
}

void hideNow() {
    State& s = state();
    if (!s.visible) return;
    // Copied before the state is cleared, since the notifications still need the frame being left.
    const CGRect begin = s.frame;
    const CGRect end = offscreen(begin);
    s.visible = false;
    s.frame = CGRect{};
    post(keyboardWillChangeFrameNotification(), begin, end);
    post(keyboardWillHideNotification(), begin, end);
    post(keyboardDidChangeFrameNotification(), begin, end);
    post(keyboardDidHideNotification(), begin, end);
}

}  // namespace

const Foundation::Notification::Name& keyboardWillShowNotification() {
    return UIApplication::keyboardWillShowNotification();
}
const Foundation::Notification::Name& keyboardDidShowNotification() {
    return UIApplication::keyboardDidShowNotification();
}
const Foundation::Notification::Name& keyboardWillHideNotification() {
    return UIApplication::keyboardWillHideNotification();
}
const Foundation::Notification::Name& keyboardDidHideNotification() {
    return UIApplication::keyboardDidHideNotification();
}
const Foundation::Notification::Name& keyboardWillChangeFrameNotification() {
    static const Foundation::Notification::Name n("UIKeyboardWillChangeFrameNotification");
    return n;
}
const Foundation::Notification::Name& keyboardDidChangeFrameNotification() {
    static const Foundation::Notification::Name n("UIKeyboardDidChangeFrameNotification");
    return n;
}
const std::string& keyboardFrameBeginUserInfoKey() {
    static const std::string k("UIKeyboardFrameBeginUserInfoKey");
    return k;
}
const std::string& keyboardFrameEndUserInfoKey() {
    return UIApplication::keyboardFrameEndUserInfoKey();
}
const std::string& keyboardAnimationDurationUserInfoKey() {
    return UIApplication::keyboardAnimationDurationUserInfoKey();
}
const std::string& keyboardAnimationCurveUserInfoKey() {
    static const std::string k("UIKeyboardAnimationCurveUserInfoKey");
    return k;
}
const std::string& keyboardIsLocalUserInfoKey() {
    static const std::string k("UIKeyboardIsLocalUserInfoKey");
    return k;
}

std::optional<CGRect> keyboardFrameBegin(const Foundation::Notification& note) {
    if (auto r = note.objectValue<CGRect>(keyboardFrameBeginUserInfoKey())) return *r;
    return std::nullopt;
}
std::optional<CGRect> keyboardFrameEnd(const Foundation::Notification& note) {
    if (auto r = note.objectValue<CGRect>(keyboardFrameEndUserInfoKey())) return *r;
    return std::nullopt;
}
std::optional<double> keyboardAnimationDuration(const Foundation::Notification& note) {
    const auto* v = note.value(keyboardAnimationDurationUserInfoKey());
    if (v && v->asReal()) return *v->asReal();
    return std::nullopt;
}
std::optional<long> keyboardAnimationCurve(const Foundation::Notification& note) {
    const auto* v = note.value(keyboardAnimationCurveUserInfoKey());
    if (v && v->asInteger()) return long(*v->asInteger());
    return std::nullopt;
}

CGFloat Keyboard::height() {
    if (state().height) return *state().height;
    return PlatformSettings::current().idiom == UIUserInterfaceIdiom::pad ? 398 : 291;
}

void Keyboard::setHeight(std::optional<CGFloat> height) {
    state().height = height;
}
bool Keyboard::isVisible() {
    return state().visible;
}
CGRect Keyboard::frame() {
    return state().visible ? state().frame : CGRect{};
}
UITextInput* Keyboard::activeInput() {
    return state().input;
}

void Keyboard::inputDidBeginEditing(UITextInput& input, const UIView* inputView,
                                    const UIView* accessoryView) {
    State& s = state();
    s.input = &input;
    // Taking the focus cancels a hide left by the previous input, so the end of the transfer
    // leaves the keyboard up.
    s.hidePending = false;
    show(shownFrame(inputView, accessoryView));
}

void Keyboard::inputViewsDidReload(UITextInput& input, const UIView* inputView, const UIView* accessoryView) {
    State& s = state();
    // Only the input being served may change the frame, and a reload never brings up a hidden
    // keyboard.
    if (s.input != &input || !s.visible) return;
    const CGRect end = shownFrame(inputView, accessoryView);
    // An equal frame posts nothing, unlike inputDidBeginEditing, which posts even when the frame
    // stays the same.
    if (end == s.frame) return;
    show(end);
}

void Keyboard::inputDidEndEditing(UITextInput& input) {
    State& s = state();
    // An input that lost its place to another may report its end late; the keyboard then belongs
    // to the newer one.
    if (s.input != &input) return;
    s.input = nullptr;
    // Moving the focus to another input keeps the keyboard up.
    if (s.transfers > 0) {
        s.hidePending = true;
        return;
    }
    hideNow();
}

void Keyboard::beginFocusTransfer() {
    ++state().transfers;
}

void Keyboard::endFocusTransfer() {
    State& s = state();
    // Transfers nest, and an end without a begin leaves the count at 0.
    s.transfers = std::max(0, s.transfers - 1);
    // Moving from A to B: A's end clears the input and sets hidePending, B's begin sets the input
    // and clears the flag, and nothing hides here. If B never begins, both conditions still hold
    // and the delayed hide runs now.
    if (s.transfers == 0 && s.hidePending && !s.input) {
        s.hidePending = false;
        hideNow();
    }
}

bool Keyboard::showForFirstResponder() {
    UIWindow* window = UIApplication::shared().keyWindow();
    if (!window) return false;
    auto* input = dynamic_cast<UITextInput*>(window->firstResponder());
    if (!input) return false;
    // Already up for this input: success without posting the notifications again.
    if (state().visible && state().input == input) return true;
    inputDidBeginEditing(*input, input->inputView().get(), input->inputAccessoryView().get());
    return true;
}

bool Keyboard::hide() {
    State& s = state();
    if (!s.visible) return false;
    if (UITextInput* input = s.input) {
        // An input that is not a view, or is in no window, skips endEditing and is dropped by the
        // forced path below.
        UIWindow* window = dynamic_cast<UIView*>(input) ? dynamic_cast<UIView*>(input)->window() : nullptr;
        if (window) window->endEditing(true);
    }
    // Still up (the input refused and was forced, or nothing was editing).
    if (s.visible && !s.input) hideNow();
    // The input is cleared before hiding, so observers of the hide no longer find an active input.
    if (s.visible && s.input) {
        s.input = nullptr;
        hideNow();
    }
    return true;
}

void Keyboard::resetForTesting() {
    State& s = state();
    // Drops the set height, the input and any open transfers without posting a hide.
    s = State{};
}

}  // namespace UIKit
