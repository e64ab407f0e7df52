#include "Parent/ParentViewController.h"

#include "Parent/ParentLifeCycle.h"
#include "PluginController/ThemeHandlingProtocol.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/UINavigationController.h"

namespace plexora {

ParentViewController::ParentViewController() = default;

ParentViewController::~ParentViewController() = default;

void ParentViewController::viewWillAppear(bool animated) {
    ParentScreen::viewWillAppear(animated);
    setParentEnvironmentInfo(*this, parentEnvironmentInfo(*this));
}

void ParentViewController::present(std::shared_ptr<UIKit::UIViewController> controller, bool animated,
                                   Completion completion) {
    std::weak_ptr<UIKit::UIViewController> presented = controller;
    UIViewController::present(std::move(controller), animated, std::move(completion));
    Dispatch::DispatchQueue::main().asyncAfter(
        0.75, Base::weakCallback(presented,
                                 [](UIKit::UIViewController& screen) { markPresentedFromPopup(screen); }));
}

void ParentViewController::popOrDismiss(bool animated, Completion completion) {
    if (auto navigation = navigationController(); navigation && navigation->viewControllers().size() >= 2) {
        navigation->popViewController(animated);
        if (completion) completion();
        return;
    }
    UIViewController::dismiss(animated, std::move(completion));
}

}  // namespace plexora
