// Finger drags on pan recognisers; pans that may recognise together move as one.
#include "UIKit/TestDriver.h"

#include "UIKit/UIDragInteraction.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIView.h"
#include "UIKit/UIWindow.h"

namespace UIKit {

DriverResult TestDriver::liftToDrag(UIView& view, std::vector<UIDragItem>& items) {
    CGPoint point;
    auto keep = view.sharedView();
    if (auto checked = checkTouchable(view, point); !checked) return checked;
    items = UIDragInteraction::lift(view).items;
    pump();
    return DriverResult::success();
}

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
    // Other pans on the view follow the finger too where either side lets them.
    std::vector<std::shared_ptr<UIGestureRecognizer>> pans{pan};
    for (const auto& recognizer : view.gestureRecognizers()) {
        if (recognizer == pan || !recognizer->isEnabled() ||
            !dynamic_cast<const UIPanGestureRecognizer*>(recognizer.get()))
            continue;
        auto first = pan->delegate();
        auto other = recognizer->delegate();
        if ((first && first->shouldRecognizeSimultaneously(*pan, *recognizer)) ||
            (other && other->shouldRecognizeSimultaneously(*recognizer, *pan)))
            pans.push_back(recognizer);
    }
    const CGPoint start = view.convertFrom(point, m_window.get());
    if (!pan->simulate(UIGestureRecognizerState::began, start)) {
        return DriverResult::failure(pan->className() + " on " + view.className() + " did not begin");
    }
    for (size_t i = 1; i < pans.size(); ++i) pans[i]->simulate(UIGestureRecognizerState::began, start);
    pump();
    for (int i = 1; i <= steps; ++i) {
        const CGPoint moved{translation.x * i / steps, translation.y * i / steps};
        for (const auto& each : pans)
            each->simulate(UIGestureRecognizerState::changed, {start.x + moved.x, start.y + moved.y}, moved,
                           velocity);
        pump();
    }
    for (const auto& each : pans)
        each->simulate(UIGestureRecognizerState::ended, {start.x + translation.x, start.y + translation.y},
                       translation, velocity);
    pump();
    return DriverResult::success();
}

}  // namespace UIKit
