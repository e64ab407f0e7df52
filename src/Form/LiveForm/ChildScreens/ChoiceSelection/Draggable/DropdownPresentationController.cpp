#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DropdownPresentationController.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"

#include "RIRavaRodidirov/Plexora.h"

#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace plexora {

std::shared_ptr<DropdownPresentationController> DropdownPresentationController::make(
    const std::shared_ptr<UIKit::UIViewController>& presented,
    const std::shared_ptr<UIKit::UIViewController>& presenting) {
    auto controller = std::make_shared<DropdownPresentationController>(presented, presenting);
    controller->setDelegate(std::weak_ptr<UIKit::UIAdaptivePresentationControllerDelegate>(controller));
    return controller;
}

DropdownPresentationController::DropdownPresentationController(
    const std::shared_ptr<UIKit::UIViewController>& presented,
    const std::shared_ptr<UIKit::UIViewController>& presenting)
    : UIKit::UIPopoverPresentationController(presented, presenting) {
    setPermittedArrowDirections(UIKit::UIPopoverArrowDirection::up | UIKit::UIPopoverArrowDirection::down);
}

DropdownPresentationController::~DropdownPresentationController() {
    RIRavaRodidirov::printOnDebug("Deinit occured for DropdownPresentationController");
}

UIKit::CGRect DropdownPresentationController::frameOfPresentedViewInContainerView() const {
    auto presenting = presentingViewController();
    if (!presenting ||
        DraggableViewController::modeOf(presenting->traitCollection()) == FormViewMode::regular)
        return UIKit::UIPopoverPresentationController::frameOfPresentedViewInContainerView();
    if (const auto& view = presenting->viewIfLoaded()) return view->frame();
    return containerView() ? containerView()->bounds() : UIKit::CGRect{};
}

void DropdownPresentationController::presentationTransitionWillBegin() {
    UIKit::UIPopoverPresentationController::presentationTransitionWillBegin();
    if (presentationStyle() == UIKit::UIModalPresentationStyle::popover) return;
    auto sheet = std::dynamic_pointer_cast<DraggableViewController>(presentedViewController());
    if (!sheet) return;
    sheet->expand(false);
    sheet->configureController();
    sheet->configureTarget();
}

UIKit::UIModalPresentationStyle DropdownPresentationController::adaptivePresentationStyle(
    UIKit::UIPresentationController&, const UIKit::UITraitCollection&) {
    return UIKit::UIModalPresentationStyle::overFullScreen;
}

}  // namespace plexora
