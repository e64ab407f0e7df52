#pragma once
// The life-cycle overrides the base screens share, over the platform class
// each extends: the platform's own call first, then the shared step of
// ParentLifeCycle. ParentViewController, ParentTableViewController,
// ParentCollectionViewController, ParentPageViewController and
// ParentSplitViewController add only what is theirs. Instantiated for
// UIViewController, UIPageViewController and UISplitViewController.

#include "PluginController/LifeCycleProtocol.h"

#include "UIKit/Forward.h"
#include "UIKit/UIViewController.h"

#include <memory>

namespace plexora {

template <typename Platform>
class ParentScreen : public Platform, public LifeCycle<ParentScreen<Platform>> {
public:
    using Platform::Platform;
    ~ParentScreen() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void addChild(std::shared_ptr<UIKit::UIViewController> child) override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;
    UIKit::UIStatusBarStyle preferredStatusBarStyle() const override;

protected:
    void didMake() override;
    // Page screens leave network changes to the pages they show.
    virtual bool followsNetworkChanges() const { return true; }
};

extern template class ParentScreen<UIKit::UIViewController>;

}  // namespace plexora
