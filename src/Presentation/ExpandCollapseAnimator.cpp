/*
 * Moves one controller between being a child in a host view and being presented, animating its
 * view between the two rectangles. Expanding detaches the controller and presents it; the platform
 * then asks the animator, as the transitioning delegate, for the object that runs the animation,
 * and the new state is recorded in the presentation's completion. Collapsing dismisses and embeds
 * again in that completion. The host view has to be set first, because installing the
 * transitioning delegate there is what lets the other steps run. Controllers and views are held
 * weakly, so a step locks what it needs and gives up when something is gone.
 */
#include "Presentation/ExpandCollapseAnimator.h"

#include "Extensions/UIView+Layout.h"

#include "Base/WeakCallback.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

#include <optional>

namespace plexora {

using UIKit::UITransitionContextKey;
using UIKit::UIView;
using UIKit::UIViewController;
using UIKit::UIViewControllerContextTransitioning;

namespace {

// Takes a controller out of its parent and its view out of the tree.
void detach(UIViewController& controller) {
    // A child has to hear willMove(nullptr) before it leaves its parent. Without a parent this
    // part is skipped, but the view still comes out of its superview.
    if (controller.parent()) {
        controller.willMove(nullptr);
        controller.removeFromParent();
    }
    // Asking for viewIfLoaded avoids loading a view just to remove it.
    if (auto view = controller.viewIfLoaded()) view->removeFromSuperview();
}

// The completion outlives the transition only while the controller that
// keeps the context (the presenting one) is alive.
UIView::Completion completing(UIViewControllerContextTransitioning& context, std::weak_ptr<UIViewController> keeper) {
    // The context arrives by reference and is not owned here, so the raw pointer may be used only
    // after the keeper has been locked.
    auto* raw = &context;
    return [raw, keeper = std::move(keeper)](bool finished) {
        if (keeper.lock()) raw->completeTransition(finished);
    };
}

// The view goes to `frame` with square corners over the transition; the
// controller under `keeper` keeps the context.
void moveSquared(UIViewControllerContextTransitioning& context, const std::shared_ptr<UIView>& view,
                 UIKit::CGRect frame, UITransitionContextKey keeper) {
    // The animation starts from whatever frame and corners the caller has left on the view. Its
    // completion ends the transition, which the platform would otherwise regard as still running.
    UIView::animate(
        HostViewAnimationController::duration, 0, UIKit::UIViewAnimationOptions::curveEaseInOut,
        [view, frame] {
            view->setFrame(frame);
            view->layer().setCornerRadius(0);
        },
        completing(context, context.viewController(keeper)));
}

// The moving controller, its view and the host view, or nothing when one
// of them is gone (the transition then completes at once).
struct Moving {
    std::shared_ptr<UIViewController> controller;
    std::shared_ptr<UIView> view;
    std::shared_ptr<UIView> reference;
};

// Callers must return at once on nullopt: the context has already been completed here, and
// completing it again would end the same transition twice. If the host view dies while the
// controller is expanded, for example, the collapse ends with no animation.
std::optional<Moving> moving(UIViewControllerContextTransitioning& context, UITransitionContextKey key,
                             const std::weak_ptr<UIView>& referenceView) {
    Moving m{context.viewController(key), nullptr, referenceView.lock()};
    if (m.controller) m.view = m.controller->view();
    if (m.controller && m.view && m.reference) return m;
    context.completeTransition(true);
    return std::nullopt;
}

}  // namespace

HostViewAnimationController::~HostViewAnimationController() = default;

// Reports the same constant that moveSquared animates with, so the platform's timing and the real
// animation stay in step.
double HostViewAnimationController::transitionDuration(const UIViewControllerContextTransitioning*) const {
    return duration;
}

void ExpandAnimationController::animateTransition(UIViewControllerContextTransitioning& context) {
    auto m = moving(context, UITransitionContextKey::to, m_referenceView);
    if (!m) return;
    auto [controller, view, reference] = *m;
    UIView& container = context.containerView();
    // In a presentation the animator itself must put the incoming view into the container.
    container.addSubview(view);
    // The host's bounds are in its own coordinates. A 300 by 200 host whose corner lies at (20,
    // 100) in the container gives a starting frame of (20, 100, 300, 200).
    view->setFrame(reference->convert(reference->bounds(), &container));
    view->layer().setCornerRadius(reference->layer().cornerRadius());
    // Without clipping, content could draw outside the small rounded rectangle while it grows.
    view->setClipsToBounds(true);
    // When presenting, the presenting controller is the one under `from`; when dismissing it is
    // under `to`, which is why the two animations pass different keepers.
    moveSquared(context, view, context.finalFrame(*controller), UITransitionContextKey::from);
}

void CollapseAnimationController::animateTransition(UIViewControllerContextTransitioning& context) {
    auto m = moving(context, UITransitionContextKey::from, m_referenceView);
    if (!m) return;
    auto [controller, view, reference] = *m;
    // The view is already in the container, so only the target is needed: the host's rectangle as
    // it is now, even if it has moved since the expansion.
    moveSquared(context, view, reference->convert(reference->bounds(), &context.containerView()),
                UITransitionContextKey::to);
}

ExpandCollapseAnimatorDelegate::~ExpandCollapseAnimatorDelegate() = default;

ExpandCollapseAnimator::ExpandCollapseAnimator(std::weak_ptr<UIViewController> viewController)
    : m_viewController(std::move(viewController)) {}

ExpandCollapseAnimator::~ExpandCollapseAnimator() = default;

// Created on first use and then kept, so the host view set on it is still there when the platform
// asks for the animation.
ExpandAnimationController& ExpandCollapseAnimator::presentingAnimationController() {
    if (!m_presentingAnimationController) m_presentingAnimationController = std::make_shared<ExpandAnimationController>();
    return *m_presentingAnimationController;
}

CollapseAnimationController& ExpandCollapseAnimator::dismissingAnimationController() {
    if (!m_dismissingAnimationController) m_dismissingAnimationController = std::make_shared<CollapseAnimationController>();
    return *m_dismissingAnimationController;
}

void ExpandCollapseAnimator::setEmbeddedView(std::weak_ptr<UIView> view) {
    m_embeddedView = std::move(view);
    presentingAnimationController().setReferenceView(m_embeddedView);
    dismissingAnimationController().setReferenceView(m_embeddedView);
    auto controller = m_viewController.lock();
    if (!controller) return;
    // expired() is true both for a view that was never given and for one already destroyed.
    if (!m_embeddedView.expired()) {
        controller->setTransitioningDelegate(weak_from_this());
        // The custom style leaves the presenting screen's views in place, where full screen would
        // take them out; the collapse needs the host view there to measure.
        controller->setModalPresentationStyle(UIKit::UIModalPresentationStyle::custom);
    } else {
        // Clearing the delegate also turns embed, expand and collapse into no-ops, since they test
        // for it.
        controller->setTransitioningDelegate({});
        controller->setModalPresentationStyle(UIKit::UIModalPresentationStyle::fullScreen);
    }
}

bool ExpandCollapseAnimator::isAnimatedBySelf(const UIViewController& controller) const {
    return controller.transitioningDelegate() != nullptr;
}

void ExpandCollapseAnimator::changed(bool expanded) {
    // Set before the delegate is called, so that expanded() already gives the new value inside the
    // callback.
    m_expanded = expanded;
    if (auto d = m_delegate.lock()) d->animatorDidChangeState();
}

void ExpandCollapseAnimator::embed() {
    auto controller = m_viewController.lock();
    auto host = m_embeddedViewController.lock();
    auto hostView = m_embeddedView.lock();
    if (!controller || !host || !hostView || !isAnimatedBySelf(*controller)) return;
    // Detaching first makes a repeated embed harmless: the controller leaves its old place before
    // it is added again.
    detach(*controller);
    host->addChild(controller);
    auto view = controller->view();
    hostView->addSubview(view);
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    controller->didMove(host.get());
    // Comes after addSubview because constraints to a superview need the view to be in it.
    alignSuperView(*view);
}

void ExpandCollapseAnimator::expand() {
    auto controller = m_viewController.lock();
    auto host = m_embeddedViewController.lock();
    if (!controller || !host || !isAnimatedBySelf(*controller)) return;
    detach(*controller);
    // Undoes what embed set: the transition places the view by frame, which needs the autoresizing
    // mask back.
    controller->view()->setTranslatesAutoresizingMaskIntoConstraints(true);
    std::weak_ptr<ExpandCollapseAnimator> weakSelf = weak_from_this();
    host->present(controller, true,
                  Base::weakCallback(weakSelf, [](ExpandCollapseAnimator& self) { self.changed(true); }));
}

void ExpandCollapseAnimator::collapse() {
    auto controller = m_viewController.lock();
    if (!controller || !isAnimatedBySelf(*controller)) return;
    // Only a controller that is itself presented is dismissed: an embedded
    // one asked to dismiss would take down the screen that hosts it.
    auto presenter = controller->presentingViewController();
    // An embedded controller reports the presenter of its host, but that presenter's presented
    // controller is the host, not this one, so the comparison fails and no dismissal is made.
    if (presenter && presenter->presentedViewController() == controller) {
        std::weak_ptr<ExpandCollapseAnimator> weakSelf = weak_from_this();
        // The dismissal lets go of the controller before its completion;
        // the completion keeps it until it is embedded again.
        controller->dismiss(true, Base::weakCallback(weakSelf, [controller](ExpandCollapseAnimator& self) {
                                self.embed();
                                self.changed(false);
                            }));
        return;
    }
    // Nothing is presented, so the controller is put into the host without animation and the state
    // changes at once.
    embed();
    changed(false);
}

std::shared_ptr<UIKit::UIViewControllerAnimatedTransitioning> ExpandCollapseAnimator::animationControllerForPresented(
    UIViewController&, UIViewController&, UIViewController&) {
    // Called for its effect of filling the member, which is then returned as a shared pointer.
    presentingAnimationController();
    return m_presentingAnimationController;
}

std::shared_ptr<UIKit::UIViewControllerAnimatedTransitioning> ExpandCollapseAnimator::animationControllerForDismissed(
    UIViewController&) {
    dismissingAnimationController();
    return m_dismissingAnimationController;
}

std::shared_ptr<UIKit::UIPresentationController> ExpandCollapseAnimator::presentationController(
    const std::shared_ptr<UIViewController>&, const std::shared_ptr<UIViewController>&, UIViewController*) {
    // With null the platform falls back to its standard presentation controller.
    return nullptr;
}

}  // namespace plexora
