/*
 * Turns keyboard notifications into layout moves of the screens that adopt the mixin. Constructing
 * an adopter installs the life-cycle hooks; through them configureDefaults() registers the
 * observers, and a notification then runs through keyboardChange() into toggle(), which settles
 * who adjusts and calls adjustLayoutByKeyboardState(). Observers are keyed by the controller's
 * identity, so adding and removing must name the same screen. The two free helpers at the end
 * serve an adopter's own move and keep no state.
 */
#include "PluginController/KeyboardToggleProtocol.h"

#include "PluginController/LifeCycleProtocol.h"

#include "Base/WeakCallback.h"
#include "UIKit/Keyboard.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UISearchBar.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

#include <algorithm>

namespace plexora {

using UIKit::UIViewController;

namespace {

UIKit::UIViewAnimationOptions keyboardOptions(const Foundation::Notification* note) {
    auto curve = UIKit::UIViewAnimationOptions::curveLinear;
    if (note) {
        // Only the four public curves are used; the keyboard's own (7) is not.
        if (auto raw = UIKit::keyboardAnimationCurve(*note); raw && *raw >= 0 && *raw < 4) {
            // The animation options hold the curve from bit 16 up: raw curve 2 becomes 2 << 16 =
            // 0x20000. The range check keeps other raw values from setting unrelated option bits.
            curve = UIKit::UIViewAnimationOptions((unsigned long)*raw << 16);
        }
    }
    // A change that arrives in mid-animation continues from where the views stand, without a jump.
    return UIKit::UIViewAnimationOptions::beginFromCurrentState | curve;
}

void toggle(UIViewController& screen, KeyboardToggleProtocol& adopter, bool isShowing,
            const Foundation::Notification* note) {
    if (auto presented = screen.presentedViewController()) {
        if (!dynamic_cast<UIKit::UIAlertController*>(presented.get())) {
            if (auto* inner = dynamic_cast<KeyboardToggleProtocol*>(presented.get())) {
                // The same rule applies again to what the presented screen presents: with A
                // presenting B presenting C, all plain adopters, only C adjusts. If B does not
                // adopt, neither A nor C moves.
                toggle(*presented, *inner, isShowing, note);
            }
            if (!dynamic_cast<UIKit::UISearchController*>(presented.get())) return;
        }
    }
    const double duration = note ? UIKit::keyboardAnimationDuration(*note).value_or(0) : 0;
    std::weak_ptr<UIViewController> weak = screen.weakController();
    UIKit::UIView::animate(
        duration, 0, keyboardOptions(note),
        Base::weakCallback(weak, [](UIViewController& strong) { strong.view()->layoutIfNeeded(); }));
    const UIKit::CGRect frame = note ? UIKit::keyboardFrameEnd(*note).value_or(UIKit::CGRect{}) : UIKit::CGRect{};
    // The info pointer refers into the notification, so an adopter that needs the values after
    // this call must copy them.
    adopter.adjustLayoutByKeyboardState(isShowing, frame, duration, note ? &note->userInfo : nullptr);
}

void keyboardChange(UIViewController& controller, const Foundation::Notification& notification, bool isShowing) {
    if (auto* adopter = dynamic_cast<KeyboardToggleProtocol*>(&controller)) {
        toggle(controller, *adopter, isShowing, &notification);
    }
}

}  // namespace

void keyboardWillShow(UIViewController& controller, const Foundation::Notification& notification) {
    keyboardChange(controller, notification, true);
}

void keyboardWillHide(UIViewController& controller, const Foundation::Notification& notification) {
    keyboardChange(controller, notification, false);
}

void installKeyboardToggleHooks() {
    // The static's initialiser runs once, on the first call. It assigns only the two keyboard
    // entries, so hooks installed by other mixins stay.
    static const bool installed = [] {
        auto& hooks = lifeCycleHooks();
        hooks.configureKeyboardToggle = [](UIViewController& controller) {
            if (auto* adopter = dynamic_cast<KeyboardToggleProtocol*>(&controller)) adopter->configureDefaults();
        };
        hooks.deConfigureKeyboardToggle = [](UIViewController& controller) {
            if (auto* adopter = dynamic_cast<KeyboardToggleProtocol*>(&controller)) adopter->deConfigureDefaults();
        };
        return true;
    }();
    (void)installed;
}

// A base constructor runs before the adopter's own body, so the hooks are in place before the
// first such screen can appear.
KeyboardToggleProtocol::KeyboardToggleProtocol() { installKeyboardToggleHooks(); }

KeyboardToggleProtocol::~KeyboardToggleProtocol() = default;

void KeyboardToggleProtocol::configureDefaults() {
    // deConfigureDefaults() asks the same question, so the answer must hold between the two calls:
    // a switch to false in between leaves the observers registered.
    if (!shouldRespondForKeyboardNotification()) return;
    auto& screen = keyboardToggleScreen();
    auto& center = Foundation::NotificationCenter::defaultCenter();
    // Observing twice would move the content twice per change.
    deConfigureDefaults();
    center.addObserver(screen.weakController(), UIKit::keyboardWillShowNotification(), nullptr,
                       [](UIViewController& controller, const Foundation::Notification& note) {
                           keyboardWillShow(controller, note);
                       });
    center.addObserver(screen.weakController(), UIKit::keyboardWillHideNotification(), nullptr,
                       [](UIViewController& controller, const Foundation::Notification& note) {
                           keyboardWillHide(controller, note);
                       });
}

void KeyboardToggleProtocol::deConfigureDefaults() {
    if (!shouldRespondForKeyboardNotification()) return;
    auto& screen = keyboardToggleScreen();
    auto& center = Foundation::NotificationCenter::defaultCenter();
    // Removal goes by notification name, unlike the one in kqDeinit(), which names only the
    // observer.
    center.removeObserver(Foundation::ObjectIdentity(&screen), UIKit::keyboardWillShowNotification());
    center.removeObserver(Foundation::ObjectIdentity(&screen), UIKit::keyboardWillHideNotification());
}

void adjustBottomInsetForKeyboard(const std::shared_ptr<UIKit::UIScrollView>& scrollView, bool isShowing,
                                  UIKit::CGRect keyboardFrame, double duration, UIKit::CGFloat resting) {
    if (!scrollView) return;
    auto insets = scrollView->contentInset();
    // The inset is replaced, not added to, so repeated show notifications do not pile up: heights
    // 291 and then 336 leave 336, not 627.
    insets.bottom = isShowing ? keyboardFrame.height() : resting;
    UIKit::UIView::animate(duration, [scrollView, insets] { scrollView->setContentInset(insets); });
}

void keepPopoverSourceOverKeyboard(UIViewController& screen, UIKit::CGRect keyboardFrame) {
    // The screen presented is the first of its parents; asking one never
    // presented would make it a presentation controller of its own.
    auto presented = screen.sharedController();
    while (auto parent = presented->parent()) presented = parent;
    if (!presented->presentingViewController()) return;
    auto popover = std::dynamic_pointer_cast<UIKit::UIPopoverPresentationController>(
        presented->presentationController());
    if (!popover || popover->presentationStyle() != UIKit::UIModalPresentationStyle::popover) return;
    auto source = popover->sourceView();
    // Without a window the source has no position to compare, and an empty keyboard frame has no
    // edge to scroll to.
    if (!source || !source->window() || keyboardFrame.isEmpty()) return;
    // Converting to a null view gives window coordinates. This is a function because the source's
    // position changes with each scroll below.
    const auto bottomOf = [&] { return source->convert(source->bounds(), nullptr).maxY(); };
    UIKit::CGFloat covered = bottomOf() - keyboardFrame.minY();
    if (covered <= 0) return;
    // Inner lists scroll first and outer ones take what is left: with the source's bottom at 700
    // and the keyboard's top at 600, an inner list that can move 60 leaves 40 for the next.
    for (auto* level = source->superview(); level && covered > 0; level = level->superview()) {
        auto* list = dynamic_cast<UIKit::UIScrollView*>(level);
        if (!list) continue;
        const auto inset = list->adjustedContentInset();
        // The furthest offset the list can rest at: content 900, bottom inset 20 and bounds 600
        // give 320. For content shorter than the bounds the sum can fall below the top rest
        // position; the max then keeps the upper limit from dropping under the lower one, which
        // std::clamp requires.
        const UIKit::CGFloat highest =
            std::max(-inset.top, list->contentSize().height + inset.bottom - list->bounds().height());
        auto offset = list->contentOffset();
        const UIKit::CGFloat to = std::clamp(offset.y + covered, -inset.top, highest);
        // A list at its end, or pulled past it, would stand still or move back and cover the
        // source further, so it is passed over.
        if (to <= offset.y) continue;
        offset.y = to;
        list->setContentOffset(offset, false);
        // Layout has to settle before the source is measured again, or the remainder could come
        // from old positions.
        list->layoutIfNeeded();
        covered = bottomOf() - keyboardFrame.minY();
    }
    if (popover->containerView()) popover->layoutContainer();
}

}  // namespace plexora
