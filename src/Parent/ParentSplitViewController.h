#pragma once
// The base split view controller: the shared life-cycle steps, theme,
// language direction and text size like the other base screens.

#include "PluginController/LifeCycleProtocol.h"

#include "UIKit/UISplitViewController.h"

namespace plexora {

class ParentSplitViewController : public UIKit::UISplitViewController, public LifeCycleProtocol {
public:
    ParentSplitViewController();
    explicit ParentSplitViewController(UIKit::UISplitViewControllerStyle style);
    ~ParentSplitViewController() override;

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
