#pragma once
// The base class of paged screens: the shared life-cycle steps of the base
// screens, without the network-change subscription.

#include "PluginController/LifeCycleProtocol.h"

#include "UIKit/UIPageViewController.h"

namespace plexora {

class ParentPageViewController : public UIKit::UIPageViewController, public LifeCycleProtocol {
public:
    explicit ParentPageViewController(
        UIKit::UIPageViewControllerTransitionStyle style = UIKit::UIPageViewControllerTransitionStyle::scroll,
        UIKit::UIPageViewControllerNavigationOrientation orientation =
            UIKit::UIPageViewControllerNavigationOrientation::horizontal,
        UIKit::CGFloat interPageSpacing = 0);
    ~ParentPageViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void addChild(std::shared_ptr<UIKit::UIViewController> child) override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    UIKit::UIStatusBarStyle preferredStatusBarStyle() const override;

protected:
    void didMake() override;
};

}  // namespace plexora
