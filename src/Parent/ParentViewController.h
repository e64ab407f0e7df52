#pragma once
// The base class of plain screens: the shared life-cycle steps, theme and
// language layout before each appearance, and popup marking of what it
// presents.

#include "PluginController/LifeCycleProtocol.h"

#include "UIKit/UIViewController.h"

namespace plexora {

class ParentViewController : public UIKit::UIViewController, public LifeCycleProtocol {
public:
    ParentViewController();
    ~ParentViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void addChild(std::shared_ptr<UIKit::UIViewController> child) override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    UIKit::UIStatusBarStyle preferredStatusBarStyle() const override;

    // The platform's presentation; 0.75 s later the presented screen becomes
    // a popup window when this screen is one.
    void present(std::shared_ptr<UIKit::UIViewController> controller, bool animated, Completion completion = nullptr);

protected:
    void didMake() override;
};

}  // namespace plexora
