#include "Parent/ParentSplitViewController.h"

namespace plexora {

ParentSplitViewController::ParentSplitViewController() = default;

ParentSplitViewController::ParentSplitViewController(UIKit::UISplitViewControllerStyle style)
    : ParentScreen(style) {}

ParentSplitViewController::~ParentSplitViewController() = default;

}  // namespace plexora
