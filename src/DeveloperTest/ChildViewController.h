#pragma once
// A development screen that shows another controller inset in it (90% of
// its size, centred, rounded), to try child containment by hand.

#include "UIKit/UIViewController.h"

#include <memory>

namespace plexora {

class ChildViewController : public UIKit::UIViewController {
public:
    explicit ChildViewController(std::shared_ptr<UIKit::UIViewController> child);
    ~ChildViewController() override;

    const std::shared_ptr<UIKit::UIViewController>& child() const { return m_child; }
    void viewDidLoad() override;

private:
    const std::shared_ptr<UIKit::UIViewController> m_child;
};

}  // namespace plexora
