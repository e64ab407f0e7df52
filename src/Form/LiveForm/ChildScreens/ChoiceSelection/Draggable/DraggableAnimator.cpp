#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableAnimator.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DropdownAnimationControllers.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DropdownPresentationController.h"

#include "UIKit/UIView.h"

namespace plexora {

DraggableAnimator::DraggableAnimator() = default;
DraggableAnimator::~DraggableAnimator() = default;

const std::shared_ptr<DropdownPresentingAnimationController>&
DraggableAnimator::presentingAnimationController() {
    if (!m_presentingAnimationController)
        m_presentingAnimationController = std::make_shared<DropdownPresentingAnimationController>();
    return m_presentingAnimationController;
}

const std::shared_ptr<DropdownDismissingAnimationController>&
DraggableAnimator::dismissingAnimationController() {
    if (!m_dismissingAnimationController)
        m_dismissingAnimationController = std::make_shared<DropdownDismissingAnimationController>();
    return m_dismissingAnimationController;
}

std::shared_ptr<UIKit::UIViewControllerAnimatedTransitioning>
DraggableAnimator::animationControllerForPresented(UIKit::UIViewController&, UIKit::UIViewController&,
                                                   UIKit::UIViewController&) {
    return presentingAnimationController();
}

std::shared_ptr<UIKit::UIViewControllerAnimatedTransitioning>
DraggableAnimator::animationControllerForDismissed(UIKit::UIViewController&) {
    return dismissingAnimationController();
}

std::shared_ptr<UIKit::UIPresentationController> DraggableAnimator::presentationController(
    const std::shared_ptr<UIKit::UIViewController>& presented,
    const std::shared_ptr<UIKit::UIViewController>& presenting, UIKit::UIViewController*) {
    if (!isPadIdiom()) return nullptr;
    auto reference = m_referenceView.lock();
    if (!reference) return nullptr;
    auto popover = DropdownPresentationController::make(presented, presenting);
    popover->setReferenceView(reference);
    popover->setSourceView(reference);
    popover->setSourceRect(reference->bounds());
    popover->setReferenceRect(m_referenceRect);
    if (m_referenceRect) popover->setSourceRect(*m_referenceRect);
    popover->setPermittedArrowDirections(m_permittedArrowDirections);
    return popover;
}

}  // namespace plexora
