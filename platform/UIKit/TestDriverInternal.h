#pragma once
// What the driver's source files share.

#include <string>
#include <vector>

namespace UIKit {

class UIViewController;

// The texts a person reads on an alert controller (title, message, actions);
// empty for any other controller or an alert on its way out.
std::vector<std::string> alertTexts(const UIViewController* controller);

}  // namespace UIKit
