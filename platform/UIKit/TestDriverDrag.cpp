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
    // A finger landing mid-view starts no screen-edge pan.
    auto dragsWith = [](const UIGestureRecognizer& recognizer) {
        return recognizer.isEnabled() && dynamic_cast<const UIPanGestureRecognizer*>(&recognizer) &&
               !dynamic_cast<const UIScreenEdgePanGestureRecognizer*>(&recognizer);
    };
    std::shared_ptr<UIGestureRecognizer> pan;
    for (const auto& recognizer : view.gestureRecognizers()) {
        if (dragsWith(*recognizer)) {
            pan = recognizer;
            break;
        }
    }
    if (!pan) return DriverResult::failure(view.className() + " has no enabled pan recogniser");
    // Other pans on the view follow the finger too where either side lets them.
    std::vector<std::shared_ptr<UIGestureRecognizer>> pans{pan};
    for (const auto& recognizer : view.gestureRecognizers()) {
        if (recognizer == pan || !dragsWith(*recognizer)) continue;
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

DriverResult TestDriver::swipeFromEdge(UIRectEdge edge, CGFloat distance, int steps) {
    if (edge != UIRectEdge::left && edge != UIRectEdge::right)
        return DriverResult::failure("a swipe comes from the left or the right edge");
    if (steps < 1) return DriverResult::failure("a swipe needs at least one step");
    pump();
    const auto bounds = m_window->bounds();
    const bool fromLeft = edge == UIRectEdge::left;
    const CGPoint start{fromLeft ? bounds.minX() + 1 : bounds.maxX() - 1, bounds.midY()};
    const CGFloat inward = fromLeft ? distance : -distance;
    // The edge's recognisers on the touched view and its ancestors, deepest first.
    struct Candidate {
        std::shared_ptr<UIGestureRecognizer> recognizer;
        std::shared_ptr<UIView> view;
    };
    std::vector<Candidate> candidates;
    for (UIView* at = m_window->hitTest(start, nullptr); at; at = at->superview()) {
        for (const auto& recognizer : at->gestureRecognizers()) {
            const auto* edgePan = dynamic_cast<const UIScreenEdgePanGestureRecognizer*>(recognizer.get());
            if (edgePan && recognizer->isEnabled() && (unsigned(edgePan->edges()) & unsigned(edge)))
                candidates.push_back({recognizer, at->sharedView()});
        }
    }
    auto local = [&](const Candidate& c, CGFloat dx) {
        const CGPoint at = c.view->convertFrom(start, m_window.get());
        return CGPoint{at.x + dx, at.y};
    };
    // The first that begins takes the finger; others follow where either side lets them.
    std::vector<Candidate> following;
    for (const auto& candidate : candidates) {
        if (!following.empty()) {
            auto& first = *following.front().recognizer;
            auto mine = candidate.recognizer->delegate();
            auto theirs = first.delegate();
            if (!(mine && mine->shouldRecognizeSimultaneously(*candidate.recognizer, first)) &&
                !(theirs && theirs->shouldRecognizeSimultaneously(first, *candidate.recognizer)))
                continue;
        }
        if (candidate.recognizer->simulate(UIGestureRecognizerState::began, local(candidate, 0)))
            following.push_back(candidate);
    }
    if (following.empty()) {
        return DriverResult::failure(std::string("no screen-edge pan began at the ") +
                                     (fromLeft ? "left" : "right") + " edge");
    }
    pump();
    for (int i = 1; i <= steps; ++i) {
        const CGPoint moved{inward * i / steps, 0};
        for (const auto& each : following)
            each.recognizer->simulate(UIGestureRecognizerState::changed, local(each, moved.x), moved, {});
        pump();
    }
    for (const auto& each : following)
        each.recognizer->simulate(UIGestureRecognizerState::ended, local(each, inward), {inward, 0}, {});
    pump();
    return DriverResult::success();
}

}  // namespace UIKit
