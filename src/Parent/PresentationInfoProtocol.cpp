#include "Parent/PresentationInfoProtocol.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UIViewController.h"

namespace plexora {

bool isPresented(const UIKit::UIViewController& controller) {
    auto navigation = controller.navigationController();
    if (!navigation) return false;
    // The platform reports a presenter also for a navigation controller that
    // sits inside a presented container (a tab bar controller, say).
    if (!navigation->presentingViewController()) return false;
    return navigation->viewControllers().size() == 1;
}

bool popIfPushed(UIKit::UIViewController& controller, bool animated) {
    auto navigation = controller.navigationController();
    if (isPresented(controller) || !navigation || navigation->viewControllers().size() < 2) return false;
    navigation->popViewController(animated);
    return true;
}

}  // namespace plexora
