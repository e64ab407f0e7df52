#pragma once
// The base class of plain screens: the shared life-cycle steps, theme and
// language layout before each appearance, and popup marking of what it
// presents.

#include "Parent/ParentScreen.h"

#include "UIKit/UIViewController.h"

namespace plexora {

class ParentViewController : public ParentScreen<UIKit::UIViewController> {
public:
    ParentViewController();
    ~ParentViewController() override;

    // The shared steps, then the environment this screen shows its data in.
    void viewWillAppear(bool animated) override;
    // The platform's presentation; 0.75 s later the presented screen becomes
    // a popup window when this screen is one.
    void present(std::shared_ptr<UIKit::UIViewController> controller, bool animated,
                 Completion completion = nullptr);

protected:
    // For a screen that is also pushed: on a stack of two or more screens it
    // pops instead of being dismissed, and the completion runs at once.
    void popOrDismiss(bool animated, Completion completion);
};

}  // namespace plexora
