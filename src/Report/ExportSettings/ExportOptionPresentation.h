#pragma once
// How the export screens show their pickers: inside a navigation
// controller, and on a tablet as a popover with the arrow up or down,
// anchored on a bar button item when there is one, else on a view's bounds.

#include "UIKit/Forward.h"

#include <memory>

namespace plexora {

class ParentNavigationController;

std::shared_ptr<ParentNavigationController> exportOptionNavigation(
    std::shared_ptr<UIKit::UIViewController> root, const std::shared_ptr<UIKit::UIView>& sourceView,
    const std::shared_ptr<UIKit::UIBarButtonItem>& barButton = nullptr);

}  // namespace plexora
