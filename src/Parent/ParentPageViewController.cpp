#include "Parent/ParentPageViewController.h"

#include "Parent/ParentLifeCycle.h"

#include "UIKit/UIApplication.h"

namespace plexora {

ParentPageViewController::ParentPageViewController(UIKit::UIPageViewControllerTransitionStyle style,
                                                   UIKit::UIPageViewControllerNavigationOrientation orientation,
                                                   UIKit::CGFloat interPageSpacing)
    : UIPageViewController(style, orientation, interPageSpacing) {}

ParentPageViewController::~ParentPageViewController() { kqDeinit(); }

void ParentPageViewController::didMake() {
    UIPageViewController::didMake();
    recordLifeCycleIdentity();
}

void ParentPageViewController::viewDidLoad() {
    UIPageViewController::viewDidLoad();
    parentViewDidLoad(*this, *this, false);
}

void ParentPageViewController::viewWillAppear(bool animated) {
    UIPageViewController::viewWillAppear(animated);
    parentViewWillAppear(*this, *this);
}

void ParentPageViewController::viewWillDisappear(bool animated) {
    UIPageViewController::viewWillDisappear(animated);
    parentViewWillDisappear(*this, *this);
}

void ParentPageViewController::addChild(std::shared_ptr<UIKit::UIViewController> child) {
    auto added = child;
    UIPageViewController::addChild(std::move(child));
    parentDidAddChild(*added);
}

void ParentPageViewController::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    UIPageViewController::traitCollectionDidChange(previous);
    parentTraitCollectionDidChange(*this);
}

UIKit::UIStatusBarStyle ParentPageViewController::preferredStatusBarStyle() const {
    return const_cast<ParentPageViewController*>(this)->kqPreferredStatusBarStyle();
}

}  // namespace plexora
