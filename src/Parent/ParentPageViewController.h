#pragma once
// The base class of paged screens: the shared life-cycle steps of the base
// screens, without the network-change subscription.

#include "Parent/ParentScreen.h"

#include "UIKit/UIPageViewController.h"

namespace plexora {

extern template class ParentScreen<UIKit::UIPageViewController>;

class ParentPageViewController : public ParentScreen<UIKit::UIPageViewController> {
public:
    explicit ParentPageViewController(
        UIKit::UIPageViewControllerTransitionStyle style = UIKit::UIPageViewControllerTransitionStyle::scroll,
        UIKit::UIPageViewControllerNavigationOrientation orientation =
            UIKit::UIPageViewControllerNavigationOrientation::horizontal,
        UIKit::CGFloat interPageSpacing = 0);
    ~ParentPageViewController() override;

protected:
    bool followsNetworkChanges() const override { return false; }
};

}  // namespace plexora
