/*
 * Supplies UIKit with the presentation controller and the slide animators for a draggable panel,
 * and passes the registered scroll view to each as it is made. The latest of each is kept in a
 * member, so a scroll view registered later still reaches it. A free function also finds which
 * controller in a stack of such panels should present next.
 */
#include "Presentation/DraggableTransitionDelegate.h"

#include "Presentation/DraggablePresentationAnimator.h"
#include "Presentation/DraggablePresentationController.h"

#include "UIKit/UIViewController.h"

namespace plexora {

DraggableTransitionDelegate::DraggableTransitionDelegate() = default;
DraggableTransitionDelegate::~DraggableTransitionDelegate() = default;

void DraggableTransitionDelegate::setAdjustableScrollView(AdjustableScrollViewReference scrollView) {
    m_adjustableScrollView = std::move(scrollView);
    if (m_presentationController) m_presentationController->setAdjustableScrollView(m_adjustableScrollView);
    if (m_animationControllerForPresent) m_animationControllerForPresent->setAdjustableScrollView(m_adjustableScrollView);
    if (m_animationControllerForDismiss) m_animationControllerForDismiss->setAdjustableScrollView(m_adjustableScrollView);
}

std::shared_ptr<UIKit::UIPresentationController> DraggableTransitionDelegate::presentationController(
    const std::shared_ptr<UIKit::UIViewController>& presented, const std::shared_ptr<UIKit::UIViewController>& presenting,
    UIKit::UIViewController*) {
    m_presentationController = DraggablePresentationController::make(presented, presenting);
    m_presentationController->setAdjustableScrollView(m_adjustableScrollView);
    return m_presentationController;
}

std::shared_ptr<UIKit::UIViewControllerAnimatedTransitioning> DraggableTransitionDelegate::animationControllerForPresented(
    UIKit::UIViewController&, UIKit::UIViewController&, UIKit::UIViewController&) {
    m_animationControllerForPresent = std::make_shared<DraggablePresentationAnimator>();
    m_animationControllerForPresent->setAdjustableScrollView(m_adjustableScrollView);
    return m_animationControllerForPresent;
}

std::shared_ptr<UIKit::UIViewControllerAnimatedTransitioning> DraggableTransitionDelegate::animationControllerForDismissed(
    UIKit::UIViewController& dismissed) {
    // Made anew for each dismissal and given the current scroll view, whose inset it returns to
    // zero.
    m_animationControllerForDismiss = std::make_shared<DraggableDismissionAnimator>();
    m_animationControllerForDismiss->setAdjustableScrollView(m_adjustableScrollView);
    // The parent hears of the dismissal when the animator is requested, so before the slide
    // starts. An expired or unset parent is skipped.
    if (auto parent = m_parent.lock()) parent->willDismiss(dismissed);
    return m_animationControllerForDismiss;
}

// Climbs from the screen through its draggable sheets. If the screen shows sheet A, A shows sheet
// B and B shows an alert with another kind of delegate, the result is B. A sheet already being
// dismissed ends the climb too, so the controller beneath it is returned rather than one about to
// go.
UIKit::UIViewController& presentingOverSheets(UIKit::UIViewController& screen) {
    UIKit::UIViewController* from = &screen;
    for (auto shown = from->presentedViewController();
         shown && !shown->isBeingDismissed() &&
         std::dynamic_pointer_cast<DraggableTransitionDelegate>(shown->transitioningDelegate());
         shown = from->presentedViewController())
        from = shown.get();
    return *from;
}

}  // namespace plexora
