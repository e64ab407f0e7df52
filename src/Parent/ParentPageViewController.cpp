#include "Parent/ParentPageViewController.h"

namespace plexora {

ParentPageViewController::ParentPageViewController(
    UIKit::UIPageViewControllerTransitionStyle style,
    UIKit::UIPageViewControllerNavigationOrientation orientation, UIKit::CGFloat interPageSpacing)
    : ParentScreen(style, orientation, interPageSpacing) {}

ParentPageViewController::~ParentPageViewController() = default;

}  // namespace plexora
