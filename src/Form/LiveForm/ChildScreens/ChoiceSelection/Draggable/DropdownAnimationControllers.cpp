#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DropdownAnimationControllers.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"

#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

#include <cmath>

namespace plexora {

using UIKit::UITransitionContextKey;
using UIKit::UIViewControllerContextTransitioning;

namespace {

// The context lives while the controller that presents keeps it; a
// completion that outlives that controller has nothing to report to.
std::function<void(bool)> dropdownCompleter(UIViewControllerContextTransitioning& context,
                                            const std::shared_ptr<UIKit::UIViewController>& keeper) {
    std::weak_ptr<UIKit::UIViewController> weak = keeper;
    auto* raw = &context;
    return [weak, raw](bool) {
        if (weak.lock()) raw->completeTransition(!raw->transitionWasCancelled());
    };
}

void dropdownCompleteAtOnce(UIViewControllerContextTransitioning& context) {
    context.completeTransition(!context.transitionWasCancelled());
}

}  // namespace

// --- Presenting ---------------------------------------------------------------------------------

DropdownPresentingAnimationController::DropdownPresentingAnimationController() = default;
DropdownPresentingAnimationController::~DropdownPresentingAnimationController() = default;

double DropdownPresentingAnimationController::transitionDuration(
    const UIViewControllerContextTransitioning*) const {
    return duration;
}

void DropdownPresentingAnimationController::animateTransition(UIViewControllerContextTransitioning& context) {
    auto from = context.viewController(UITransitionContextKey::from);
    auto to = context.viewController(UITransitionContextKey::to);
    auto sheet = std::dynamic_pointer_cast<DraggableViewController>(to);
    if (!from || !sheet || !from->viewIfLoaded()) {
        // Whatever it is still shows, without motion.
        if (to) {
            to->view()->setFrame(context.finalFrame(*to));
            context.containerView().addSubview(to->view());
        }
        dropdownCompleteAtOnce(context);
        return;
    }
    m_toViewController = to;
    m_fromViewController = from;
    context.containerView().addSubview(sheet->view());
    from->view()->setFrame(context.finalFrame(*from));
    sheet->view()->setFrame(context.finalFrame(*sheet));
    if (DraggableViewController::modeOf(from->traitCollection()) == FormViewMode::regular) {
        dropdownCompleteAtOnce(context);
        return;
    }
    sheet->presentAnimation(duration, dropdownCompleter(context, from));
}

// --- Dismissing ---------------------------------------------------------------------------------

DropdownDismissingAnimationController::DropdownDismissingAnimationController() = default;
DropdownDismissingAnimationController::~DropdownDismissingAnimationController() = default;

double DropdownDismissingAnimationController::duration(const DraggableViewController* sheet) {
    if (!sheet) return longestDuration;
    const double quotient = sheet->height() / sheet->verticalVelocity();
    // A last drag upwards gives a negative time: the full slide-out instead.
    if (!std::isfinite(quotient) || quotient <= 0) return longestDuration;
    return std::min(quotient, longestDuration);
}

double DropdownDismissingAnimationController::transitionDuration(
    const UIViewControllerContextTransitioning*) const {
    auto sheet = m_fromViewController.lock();
    return duration(sheet.get());
}

void DropdownDismissingAnimationController::animateTransition(UIViewControllerContextTransitioning& context) {
    auto sheet = std::dynamic_pointer_cast<DraggableViewController>(
        context.viewController(UITransitionContextKey::from));
    auto to = context.viewController(UITransitionContextKey::to);
    if (!sheet || !to || !sheet->viewIfLoaded() || !to->viewIfLoaded()) {
        dropdownCompleteAtOnce(context);
        return;
    }
    m_toViewController = to;
    m_fromViewController = sheet;
    sheet->view()->setFrame(context.finalFrame(*sheet));
    to->view()->setFrame(context.finalFrame(*to));
    if (DraggableViewController::modeOf(to->traitCollection()) == FormViewMode::regular) {
        dropdownCompleteAtOnce(context);
        return;
    }
    sheet->dismissAnimation(duration(sheet.get()), dropdownCompleter(context, to));
}

}  // namespace plexora
