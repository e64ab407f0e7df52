// Finger drags on pan recognisers.
#include "UIKit/TestDriver.h"

#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIView.h"
#include "UIKit/UIWindow.h"

namespace UIKit {

DriverResult TestDriver::drag(UIView& view, CGPoint translation, CGPoint velocity, int steps) {
    if (steps < 1) return DriverResult::failure("a drag needs at least one step");
    CGPoint point;
    auto keep = view.sharedView();
    if (auto checked = checkTouchable(view, point); !checked) return checked;
    std::shared_ptr<UIGestureRecognizer> pan;
    for (const auto& recognizer : view.gestureRecognizers()) {
        if (recognizer->isEnabled() && dynamic_cast<const UIPanGestureRecognizer*>(recognizer.get())) {
            pan = recognizer;
            break;
        }
    }
    if (!pan) return DriverResult::failure(view.className() + " has no enabled pan recogniser");
    const CGPoint start = view.convertFrom(point, m_window.get());
    if (!pan->simulate(UIGestureRecognizerState::began, start)) {
        return DriverResult::failure(pan->className() + " on " + view.className() + " did not begin");
    }
    pump();
    for (int i = 1; i <= steps; ++i) {
        const CGPoint moved{translation.x * i / steps, translation.y * i / steps};
        pan->simulate(UIGestureRecognizerState::changed, {start.x + moved.x, start.y + moved.y}, moved, velocity);
        pump();
    }
    pan->simulate(UIGestureRecognizerState::ended, {start.x + translation.x, start.y + translation.y}, translation,
                  velocity);
    pump();
    return DriverResult::success();
}

}  // namespace UIKit
