#include "Parent/ParentViewController.h"

#include "Parent/ParentLifeCycle.h"
#include "PluginController/ThemeHandlingProtocol.h"

#include "Dispatch/DispatchQueue.h"
#include "UIKit/UIApplication.h"

namespace plexora {

ParentViewController::ParentViewController() = default;

ParentViewController::~ParentViewController() { kqDeinit(); }

void ParentViewController::didMake() {
    UIViewController::didMake();
    recordLifeCycleIdentity();
}

void ParentViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    parentViewDidLoad(*this, *this);
}

void ParentViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    parentViewWillAppear(*this, *this);
    setParentEnvironmentInfo(*this, parentEnvironmentInfo(*this));
}

void ParentViewController::viewWillDisappear(bool animated) {
    UIViewController::viewWillDisappear(animated);
    parentViewWillDisappear(*this, *this);
}

void ParentViewController::addChild(std::shared_ptr<UIKit::UIViewController> child) {
    auto added = child;
    UIViewController::addChild(std::move(child));
    parentDidAddChild(*added);
}

void ParentViewController::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    UIViewController::traitCollectionDidChange(previous);
    parentTraitCollectionDidChange(*this);
}

UIKit::UIStatusBarStyle ParentViewController::preferredStatusBarStyle() const {
    // The look-ups keep what they find on the screen's carrier.
    return const_cast<ParentViewController*>(this)->kqPreferredStatusBarStyle();
}

void ParentViewController::present(std::shared_ptr<UIKit::UIViewController> controller, bool animated,
                                   Completion completion) {
    std::weak_ptr<UIKit::UIViewController> presented = controller;
    UIViewController::present(std::move(controller), animated, std::move(completion));
    Dispatch::DispatchQueue::main().asyncAfter(0.75, [presented] {
        if (auto screen = presented.lock()) markPresentedFromPopup(*screen);
    });
}

}  // namespace plexora
