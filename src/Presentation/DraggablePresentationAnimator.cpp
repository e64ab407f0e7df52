/*
 * Runs the two slides of the draggable panel: in from its edge when presented, back out when
 * dismissed. Each run takes the handle and shadow views from the screen's presentation controller,
 * works out the anchor from the container's current bounds and turns it into an offscreen
 * translation. Transforms and the scroll view's inset are what gets animated; the resting frame
 * comes from the context. Both runs end by reporting to that context, because UIKit keeps a
 * transition open until it is told of completion.
 */
#include "Presentation/DraggablePresentationAnimator.h"

#include "Extensions/UIView+Layout.h"
#include "Presentation/DraggablePresentationController.h"

#include "UIKit/UIImageView.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace plexora {

using UIKit::CGAffineTransform;
using UIKit::UITransitionContextKey;
using UIKit::UIView;
using UIKit::UIViewController;
using UIKit::UIViewControllerContextTransitioning;

namespace {

// Gives null for a missing controller and also for one presented in another style, since the cast
// then fails. Both animators test for this before they touch the handle or shadow views.
std::shared_ptr<DraggablePresentationController> draggableController(const std::shared_ptr<UIViewController>& c) {
    return c ? std::dynamic_pointer_cast<DraggablePresentationController>(c->presentationController()) : nullptr;
}

UIView& anchorHandle(DraggablePresentationController& pc, SnapAnchor anchor) {
    if (anchor == SnapAnchor::bottom) return pc.horizontalScrubberView();
    return pc.verticalScrubberView();
}

// The context lives as long as the controller it was run for (the one that
// presents) keeps it: a completion that outlives that controller has
// nothing left to report to.
}  // namespace

DraggableTransitionAnimator::DraggableTransitionAnimator() = default;
DraggableTransitionAnimator::~DraggableTransitionAnimator() = default;

double DraggableTransitionAnimator::transitionDuration(const UIViewControllerContextTransitioning*) const {
    return duration;
}

SnapAnchor DraggableTransitionAnimator::snapAnchor(const UIView& container) const {
    return DraggableGeometry::snapAnchor(container.bounds().size, appLayoutIsRightToLeft());
}

DraggablePresentationAnimator::DraggablePresentationAnimator() = default;
DraggablePresentationAnimator::~DraggablePresentationAnimator() = default;

void DraggablePresentationAnimator::animateTransition(UIViewControllerContextTransitioning& context) {
    auto presented = context.viewController(UITransitionContextKey::to);
    auto presenting = context.viewController(UITransitionContextKey::from);
    auto pc = draggableController(presented);
    // Without a draggable presentation controller there is no handle or shadow to move, so the
    // transition is reported as complete at once rather than left open.
    if (!presented || !pc) {
        context.completeTransition(true);
        return;
    }
    auto view = presented->view();
    auto shadow = pc->bgShadowView().sharedView();
    auto vertical = pc->verticalScrubberView().sharedView();
    auto horizontal = pc->horizontalScrubberView().sharedView();
    // Zeroed outside the animation, so that the inset grows from nothing while the panel slides
    // in.
    UIView::performWithoutAnimation([this] { m_adjustableScrollView.setContentInset({}); });

    UIView& container = context.containerView();
    const SnapAnchor anchor = snapAnchor(container);
    const UIKit::CGPoint offset = DraggableGeometry::offscreenOffset(anchor, container.bounds().size);
    const auto start = CGAffineTransform::makeTranslation(offset.x, offset.y);
    // The frame is set before the transform because UIKit's frame is not meaningful once a
    // transform other than identity applies. The translation then displaces the panel without
    // altering its resting place.
    view->setFrame(context.finalFrame(*presented));
    view->setTransform(start);
    anchorHandle(*pc, anchor).setTransform(start);
    shadow->setTransform(start);
    container.addSubview(view);

    // The animation blocks hold their own copy of the reference instead of the animator itself, so
    // they do not depend on its lifetime.
    auto scrollView = m_adjustableScrollView;
    std::weak_ptr<UIViewController> keeper = presenting;
    auto* raw = &context;
    UIView::animate(
        duration, 0, UIKit::UIViewAnimationOptions::curveEaseInOut,
        [view, vertical, horizontal, shadow, anchor, scrollView] {
            // The transforms must be reset before the inset is worked out: the view's frame
            // reflects its transform, and would otherwise still be the offscreen one.
            for (const auto& v : {view, vertical, horizontal, shadow}) v->setTransform(CGAffineTransform::identity());
            scrollView.setContentInset(DraggableGeometry::contentInset(anchor, view->frame()));
        },
        [keeper, raw](bool finished) {
            if (keeper.lock()) raw->completeTransition(finished);
        });
}

DraggableDismissionAnimator::DraggableDismissionAnimator() = default;
DraggableDismissionAnimator::~DraggableDismissionAnimator() = default;

void DraggableDismissionAnimator::animateTransition(UIViewControllerContextTransitioning& context) {
    auto dismissed = context.viewController(UITransitionContextKey::from);
    auto presenter = context.viewController(UITransitionContextKey::to);
    auto pc = draggableController(dismissed);
    if (!dismissed || !pc) {
        context.completeTransition(!context.transitionWasCancelled());
        return;
    }
    auto view = dismissed->view();
    UIView& container = context.containerView();
    // Measured anew, so a container that went from 1024 x 768 to 768 x 1024 while the panel was up
    // sends it out through the bottom, not the side.
    const SnapAnchor anchor = snapAnchor(container);
    const UIKit::CGPoint offset = DraggableGeometry::offscreenOffset(anchor, container.bounds().size);
    const auto end = CGAffineTransform::makeTranslation(offset.x, offset.y);
    auto handle = anchorHandle(*pc, anchor).sharedView();
    auto shadow = pc->bgShadowView().sharedView();

    auto scrollView = m_adjustableScrollView;
    std::weak_ptr<UIViewController> keeper = presenter;
    auto* raw = &context;
    UIView::animate(
        duration, 0, UIKit::UIViewAnimationOptions::curveEaseInOut,
        [view, handle, shadow, end, scrollView] {
            scrollView.setContentInset({});
            for (const auto& v : {view, handle, shadow}) v->setTransform(end);
        },
        [keeper, raw](bool) {
            // Success is read from the context and not from the animation's own flag, so a
            // cancelled dismissal is reported as not completed.
            if (keeper.lock()) raw->completeTransition(!raw->transitionWasCancelled());
        });
}

}  // namespace plexora
