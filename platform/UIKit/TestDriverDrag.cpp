// Finger drags on pan recognisers; pans that may recognise together move as one; taps beside a popover.
#include "UIKit/TestDriver.h"

#include "UIKit/UIDragInteraction.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIPresentationController.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"
#include "UIKit/ViewTreeDump.h"

#include <cmath>

namespace UIKit {

DriverResult TestDriver::liftToDrag(UIView& view, std::vector<UIDragItem>& items) {
    CGPoint point;
    auto keep = view.sharedView();
    if (auto checked = checkTouchable(view, point); !checked) return checked;
    // Written only once the touch check has passed, so a refused lift leaves the caller's vector
    // as it was. An empty list still counts as success.
    items = UIDragInteraction::lift(view).items;
    pump();
    return DriverResult::success();
}

// One pan leads and decides whether the drag happens at all; the others only follow it. The set is
// fixed before the first event, so a recogniser enabled or added by a handler midway does not
// join.
DriverResult TestDriver::drag(UIView& view, CGPoint translation, CGPoint velocity, int steps) {
    if (steps < 1) return DriverResult::failure("a drag needs at least one step");
    CGPoint point;
    // Holds the view through the whole gesture, since handlers run during the steps and may take
    // it out of the tree.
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
    // Each candidate is weighed against the leading pan only, not against the other followers.
    // Either delegate's yes is enough, and each is asked with its own recogniser first.
    for (const auto& recognizer : view.gestureRecognizers()) {
        if (recognizer == pan || !dragsWith(*recognizer)) continue;
        auto first = pan->delegate();
        auto other = recognizer->delegate();
        if ((first && first->shouldRecognizeSimultaneously(*pan, *recognizer)) ||
            (other && other->shouldRecognizeSimultaneously(*recognizer, *pan)))
            pans.push_back(recognizer);
    }
    // The checked point is in window coordinates, while the recognisers are fed points in the
    // view's own.
    const CGPoint start = view.convertFrom(point, m_window.get());
    if (!pan->simulate(UIGestureRecognizerState::began, start)) {
        return DriverResult::failure(pan->className() + " on " + view.className() + " did not begin");
    }
    // Starts at 1 because index 0 is the leading pan, which has already begun.
    for (size_t i = 1; i < pans.size(); ++i) pans[i]->simulate(UIGestureRecognizerState::began, start);
    pump();
    for (int i = 1; i <= steps; ++i) {
        // The translation is the total since the finger landed, not the part added by this step:
        // 90 points in 3 steps reports 30, 60 and 90.
        const CGPoint moved{translation.x * i / steps, translation.y * i / steps};
        for (const auto& each : pans)
            each->simulate(UIGestureRecognizerState::changed, {start.x + moved.x, start.y + moved.y}, moved,
                           velocity);
        pump();
    }
    // The lift repeats the place and total of the last step, so it adds no movement of its own.
    for (const auto& each : pans)
        each->simulate(UIGestureRecognizerState::ended, {start.x + translation.x, start.y + translation.y},
                       translation, velocity);
    pump();
    return DriverResult::success();
}

// Walks from the touched view up to the window and stops at the first taker: either a scroll view
// with room, handed to scroll(), or a pan recogniser that agrees to begin. At each view scrolling
// is tried before its recognisers.
DriverResult TestDriver::swipe(CGPoint from, CGPoint translation, CGPoint velocity, int steps) {
    if (steps < 1) return DriverResult::failure("a swipe needs at least one step");
    layout();
    if (!m_window->bounds().contains(from)) return DriverResult::failure("a swipe starts on the screen");
    UIView* hit = m_window->hitTest(from, nullptr);
    if (!hit) return DriverResult::failure("nothing takes a touch at " + toString(from));
    // The failure message at the end still describes this view, after recognisers that refused may
    // have run code that removed it.
    auto keep = hit->sharedView();
    // A tie counts as sideways, so a move of (10, 10) looks for horizontal room.
    const bool across = std::abs(translation.x) >= std::abs(translation.y);
    // The recognisers of the touched view and its ancestors, deepest first: the first that begins takes
    // the finger. A list that scrolls the way the finger moves scrolls; one that cannot lets it pass.
    for (UIView* at = hit; at; at = at->superview()) {
        auto* scrolls = dynamic_cast<UIScrollView*>(at);
        if (scrolls && scrolls->isScrollEnabled() && scrolls->isUserInteractionEnabled()) {
            const UIEdgeInsets inset = scrolls->adjustedContentInset();
            const CGSize size = scrolls->bounds().size;
            // Content and insets together must exceed the visible size on the swipe's axis. In a
            // list 800 high with insets of 50 and 34, content of 900 makes 984 and scrolls;
            // content of 700 makes 784 and lets the finger pass.
            const bool moves = across
                                   ? scrolls->contentSize().width + inset.left + inset.right > size.width
                                   : scrolls->contentSize().height + inset.top + inset.bottom > size.height;
            if (moves) {
                const CGPoint offset = scrolls->contentOffset();
                // Content follows the finger, so the offset moves the opposite way: from offset
                // 40, a finger going up by 100 (-100) asks for 140. The swipe's steps and velocity
                // play no part on this path.
                return scroll(*scrolls, {offset.x - translation.x, offset.y - translation.y});
            }
        }
        for (const auto& recognizer : at->gestureRecognizers()) {
            // A scroll view's own pan is passed over because scrolling was settled just above;
            // without this, a list with no room could still swallow the swipe.
            if (!recognizer->isEnabled() || !dynamic_cast<UIPanGestureRecognizer*>(recognizer.get()) ||
                dynamic_cast<UIScreenEdgePanGestureRecognizer*>(recognizer.get()) ||
                (scrolls && recognizer == scrolls->panGestureRecognizer()))
                continue;
            // Both live through the gesture, whatever its handlers take away.
            auto pan = recognizer;
            auto owner = at->sharedView();
            const CGPoint start = at->convertFrom(from, m_window.get());
            // A refusal is not a failure: the next recogniser is tried, then the next ancestor.
            if (!pan->simulate(UIGestureRecognizerState::began, start)) continue;
            pump();
            for (int i = 1; i <= steps; ++i) {
                const CGPoint moved{translation.x * i / steps, translation.y * i / steps};
                pan->simulate(UIGestureRecognizerState::changed, {start.x + moved.x, start.y + moved.y},
                              moved, velocity);
                pump();
            }
            pan->simulate(UIGestureRecognizerState::ended, {start.x + translation.x, start.y + translation.y},
                          translation, velocity);
            pump();
            return DriverResult::success();
        }
    }
    return DriverResult::failure("nothing under " + describeView(*hit) + " follows a swipe");
}

DriverResult TestDriver::tapOutsidePresented() {
    auto presented = presentedController();
    if (!presented) return DriverResult::failure("nothing is presented to tap beside");
    auto controller = presented->presentationController();
    auto view = controller ? controller->presentedView() : nullptr;
    auto container = controller ? controller->containerView() : nullptr;
    // Without a window, the container's place on screen could not be worked out below.
    if (!view || !container || !container->window())
        return DriverResult::failure("the presented screen is not shown");
    layout();
    CGRect shown = view->convert(view->bounds(), m_window.get());
    const CGRect screen = container->convert(container->bounds(), m_window.get());
    // A presented view over the whole screen that draws its sheet inside itself (over a dimmed rest):
    // what its visible parts cover is the sheet.
    if (shown.contains(screen)) {
        // If none of the parts is visible, the full-screen rect stays and the call ends in the
        // "covers the whole screen" failure.
        CGRect parts;
        bool any = false;
        for (const auto& sub : view->subviews()) {
            const CGRect seen = visibleRect(*sub);
            if (seen.isEmpty()) continue;
            // The first part replaces the rect instead of joining it, so the initial empty value
            // never stretches the result.
            parts = any ? parts.unionWith(seen) : seen;
            any = true;
        }
        if (any) shown = parts;
    }
    // The middle of the widest strip the presented screen leaves free, beside or above and below it.
    struct Strip {
        CGFloat size;
        CGPoint middle;
    };
    // For a 400 by 800 screen with a sheet from y 300 down to the bottom, the sizes are 0, 0, 300
    // and 0, and the tap lands at (200, 150).
    const Strip strips[] = {
        {shown.minX() - screen.minX(), {(screen.minX() + shown.minX()) / 2, shown.midY()}},
        {screen.maxX() - shown.maxX(), {(shown.maxX() + screen.maxX()) / 2, shown.midY()}},
        {shown.minY() - screen.minY(), {shown.midX(), (screen.minY() + shown.minY()) / 2}},
        {screen.maxY() - shown.maxY(), {shown.midX(), (shown.maxY() + screen.maxY()) / 2}},
    };
    // Only a strictly larger strip wins, so equal ones resolve in the order left, right, above,
    // below.
    const Strip* widest = &strips[0];
    for (const auto& strip : strips)
        if (strip.size > widest->size) widest = &strip;
    // Sizes can be negative when the presented view reaches past the screen; those end here too
    // unless another side has at least a point free.
    if (widest->size < 1) return DriverResult::failure(describeView(*view) + " covers the whole screen");
    // Success means the tap was delivered; whether the presented screen went away is for the
    // caller to look at.
    m_window->tap(widest->middle);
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
    // One point inside the edge, so the hit test falls within the window: x is 1 or 399 for a
    // window 400 wide.
    const CGPoint start{fromLeft ? bounds.minX() + 1 : bounds.maxX() - 1, bounds.midY()};
    const CGFloat inward = fromLeft ? distance : -distance;
    // The edge's recognisers on the touched view and its ancestors, deepest first.
    struct Candidate {
        std::shared_ptr<UIGestureRecognizer> recognizer;
        std::shared_ptr<UIView> view;
    };
    // Collected in full before any recogniser begins, with shared ownership of both parts, so
    // handlers that change the tree cannot disturb the walk or free a recogniser in use.
    std::vector<Candidate> candidates;
    for (UIView* at = m_window->hitTest(start, nullptr); at; at = at->superview()) {
        for (const auto& recognizer : at->gestureRecognizers()) {
            const auto* edgePan = dynamic_cast<const UIScreenEdgePanGestureRecognizer*>(recognizer.get());
            // The edges are bit flags, so a recogniser set for both sides matches a swipe from
            // either.
            if (edgePan && recognizer->isEnabled() && (unsigned(edgePan->edges()) & unsigned(edge)))
                candidates.push_back({recognizer, at->sharedView()});
        }
    }
    // The landing point is converted afresh on each call, so a view that its handlers have moved
    // gets a point that fits where it is now.
    auto local = [&](const Candidate& c, CGFloat dx) {
        const CGPoint at = c.view->convertFrom(start, m_window.get());
        return CGPoint{at.x + dx, at.y};
    };
    // The first that begins takes the finger; others follow where either side lets them.
    std::vector<Candidate> following;
    for (const auto& candidate : candidates) {
        // Until one has begun, each candidate is simply tried. After that a candidate needs a yes
        // from its own delegate or from the first one's.
        if (!following.empty()) {
            auto& first = *following.front().recognizer;
            auto mine = candidate.recognizer->delegate();
            auto theirs = first.delegate();
            if (!(mine && mine->shouldRecognizeSimultaneously(*candidate.recognizer, first)) &&
                !(theirs && theirs->shouldRecognizeSimultaneously(first, *candidate.recognizer)))
                continue;
        }
        // A candidate that refuses to begin is left out and hears nothing of the later steps.
        if (candidate.recognizer->simulate(UIGestureRecognizerState::began, local(candidate, 0)))
            following.push_back(candidate);
    }
    // Also reached when nothing took the touch at the edge, as the candidate list is then empty.
    if (following.empty()) {
        return DriverResult::failure(std::string("no screen-edge pan began at the ") +
                                     (fromLeft ? "left" : "right") + " edge");
    }
    pump();
    for (int i = 1; i <= steps; ++i) {
        const CGPoint moved{inward * i / steps, 0};
        // Velocity is passed as zero here and at the lift, so a handler can judge the swipe only
        // by how far it went. From the right edge a distance of 80 arrives as -80.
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
