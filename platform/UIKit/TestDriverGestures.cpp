// Touches at given points and two-finger gestures.
#include "UIKit/TestDriver.h"

#include "UIKit/UIControl.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIPresentationController.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

namespace UIKit {

namespace {

// Gives the first enabled recogniser of the asked type in the order the view lists them. The
// dynamic cast takes subclasses too, and a disabled one is passed over in favour of a later
// enabled one. The caller gets its own share of it, so it outlives a handler that takes it off the
// view.
template <typename Recognizer>
std::shared_ptr<Recognizer> firstEnabled(UIView& view) {
    for (const auto& recognizer : view.gestureRecognizers())
        if (auto typed = std::dynamic_pointer_cast<Recognizer>(recognizer); typed && typed->isEnabled())
            return typed;
    return nullptr;
}

}  // namespace

DriverResult TestDriver::tapAt(UIView& view, CGPoint point) {
    CGPoint centre;
    // Handlers run by the touch or by pump() may drop the view from its tree; this share keeps it
    // until the result is built.
    auto keep = view.sharedView();
    if (auto checked = checkTouchable(view, centre); !checked) return checked;
    auto tap = firstEnabled<UITapGestureRecognizer>(view);
    if (!tap) return DriverResult::failure(view.className() + " has no enabled tap recogniser");
    // Sent after the refusals above, so a view without a usable recogniser sees no touch.
    view.touchesBeganWithEvent();
    if (!tap->simulateRecognized(point))
        return DriverResult::failure(view.className() + ": the tap did not recognise");
    pump();
    return DriverResult::success();
}

DriverResult TestDriver::tapOutsidePopover() {
    auto presented = presentedController();
    auto presentation = presented ? presented->presentationController() : nullptr;
    if (!presentation || presentation->presentationStyle() != UIModalPresentationStyle::popover ||
        !presentation->containerView() || !presented->viewIfLoaded())
        return DriverResult::failure("no popover is showing");
    // The tap below may dismiss the controller; this share holds it until the method returns.
    auto keep = presented;
    const auto& container = *presentation->containerView();
    const auto& view = *presented->viewIfLoaded();
    // Wide of the popover by more than its arrow.
    const CGRect popover = view.convert(view.bounds(), nullptr).insetBy(-24, -24);
    // Eight points in from the container's edges: one of 400 by 800 at the origin gives corners
    // from (8, 8) to (392, 792), and the midpoints of its four sides.
    const CGRect screen = container.convert(container.bounds(), nullptr).insetBy(8, 8);
    const CGPoint candidates[] = {{screen.minX(), screen.minY()}, {screen.maxX(), screen.minY()},
                                  {screen.minX(), screen.maxY()}, {screen.maxX(), screen.maxY()},
                                  {screen.midX(), screen.minY()}, {screen.midX(), screen.maxY()},
                                  {screen.minX(), screen.midY()}, {screen.maxX(), screen.midY()}};
    for (const CGPoint& point : candidates) {
        // The hit view must be the container itself. A point over the popover, or over another
        // view lying on the container, is passed over and the next one tried.
        if (popover.contains(point) || m_window->hitTest(point, nullptr) != &container) continue;
        // Goes through the window like any touch, so what the container does with it decides
        // whether the popover closes.
        m_window->tap(point);
        pump();
        return DriverResult::success();
    }
    return DriverResult::failure("the popover leaves no room beside it to tap");
}

DriverResult TestDriver::touch(UIControl& control, const std::vector<CGPoint>& path) {
    CGPoint centre;
    auto keep = control.sharedView();
    // Called for its verdict; the centre it fills in is not used, since the path says where the
    // touch goes.
    if (auto checked = checkTouchable(control, centre); !checked) return checked;
    if (path.empty()) return DriverResult::failure("a touch needs at least one point");
    control.touchesBeganWithEvent();
    if (!control.simulateTouches(path))
        return DriverResult::failure(control.className() + " took no touches");
    pump();
    return DriverResult::success();
}

// One press runs as began at `from`, changed at each move, ended at the last place. From (10, 10)
// with moves (10, 40) and (10, 90) it ends at (10, 90); with no moves it ends where it began.
DriverResult TestDriver::longPress(UIView& view, CGPoint from, const std::vector<CGPoint>& moves) {
    CGPoint centre;
    auto keep = view.sharedView();
    if (auto checked = checkTouchable(view, centre); !checked) return checked;
    auto press = firstEnabled<UILongPressGestureRecognizer>(view);
    if (!press) return DriverResult::failure(view.className() + " has no enabled long-press recogniser");
    view.touchesBeganWithEvent();
    if (!press->simulate(UIGestureRecognizerState::began, from))
        return DriverResult::failure(view.className() + ": the long press did not begin");
    // Pumping after each state lets the handler's effects settle before the finger moves on.
    pump();
    CGPoint at = from;
    for (const auto& point : moves) {
        at = point;
        press->simulate(UIGestureRecognizerState::changed, at);
        pump();
    }
    press->simulate(UIGestureRecognizerState::ended, at);
    pump();
    return DriverResult::success();
}

DriverResult TestDriver::pinch(UIView& view, CGFloat scale, int steps) {
    CGPoint point;
    auto keep = view.sharedView();
    if (auto checked = checkTouchable(view, point); !checked) return checked;
    auto recognizer = firstEnabled<UIPinchGestureRecognizer>(view);
    if (!recognizer) return DriverResult::failure(view.className() + " has no enabled pinch recogniser");
    // With no steps the loop below would not run, and the scale would jump from 1 to its end value
    // without a changed state.
    if (steps < 1) return DriverResult::failure("a pinch needs at least one step");
    // The checked point is in the window's coordinates, while the recogniser takes the view's own.
    const CGPoint centre = view.convertFrom(point, m_window.get());
    view.touchesBeganWithEvent();
    if (!recognizer->simulatePinch(UIGestureRecognizerState::began, centre, 1))
        return DriverResult::failure(view.className() + ": the pinch did not begin");
    pump();
    for (int i = 1; i <= steps; ++i) {
        // The scale is counted from the start of the pinch, not from the last step: to 2 in 4
        // steps gives 1.25, 1.5, 1.75 and 2. A handler that sets the scale back is overruled by
        // the next step.
        recognizer->simulatePinch(UIGestureRecognizerState::changed, centre, 1 + (scale - 1) * i / steps);
        pump();
    }
    recognizer->simulatePinch(UIGestureRecognizerState::ended, centre, scale);
    pump();
    return DriverResult::success();
}

DriverResult TestDriver::twist(UIView& view, CGFloat radians, int steps) {
    CGPoint point;
    auto keep = view.sharedView();
    if (auto checked = checkTouchable(view, point); !checked) return checked;
    auto recognizer = firstEnabled<UIRotationGestureRecognizer>(view);
    if (!recognizer) return DriverResult::failure(view.className() + " has no enabled rotation recogniser");
    if (steps < 1) return DriverResult::failure("a turn needs at least one step");
    const CGPoint centre = view.convertFrom(point, m_window.get());
    view.touchesBeganWithEvent();
    if (!recognizer->simulateRotation(UIGestureRecognizerState::began, centre, 0))
        return DriverResult::failure(view.className() + ": the turn did not begin");
    pump();
    // Each step turns by its share; a handler may set the rotation back.
    for (int i = 1; i <= steps; ++i) {
        // Adds to what the recogniser holds now. For 1.2 radians in 4 steps, a handler that sets
        // the rotation back to 0 sees 0.3 four times, and one that leaves it sees 0.3, 0.6, 0.9
        // and 1.2; both turn by 1.2.
        recognizer->simulateRotation(UIGestureRecognizerState::changed, centre,
                                     recognizer->rotation() + radians / steps);
        pump();
    }
    // Ends on the rotation as it stands. Passing `radians` here would turn the view a second time
    // for a handler that sets it back.
    recognizer->simulateRotation(UIGestureRecognizerState::ended, centre, recognizer->rotation());
    pump();
    return DriverResult::success();
}

}  // namespace UIKit
