#pragma once
// The base split view controller: the shared life-cycle steps, theme,
// language direction and text size like the other base screens; its own
// first load sets up theme and fonts without the network follow-up.

#include "Parent/ParentScreen.h"

#include "UIKit/UISplitViewController.h"

namespace plexora {

extern template class ParentScreen<UIKit::UISplitViewController>;

class ParentSplitViewController : public ParentScreen<UIKit::UISplitViewController> {
public:
    ParentSplitViewController();
    explicit ParentSplitViewController(UIKit::UISplitViewControllerStyle style);
    ~ParentSplitViewController() override;

protected:
    bool followsNetworkChanges() const override { return false; }
};

}  // namespace plexora
