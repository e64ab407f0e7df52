#pragma once
// Where an alert's parts are on screen, for the test driver: a person can
// tap only an action they can see.

#include "UIKit/Geometry.h"

#include <optional>
#include <string>

namespace UIKit {

class UIAlertController;

// The action's row in window coordinates; none when the alert is not shown
// or has no such action.
std::optional<CGRect> alertActionFrame(const UIAlertController& alert, const std::string& title);

// The height an alert's card takes in a popover of the given width: its texts,
// fields and actions, with no room left under them.
CGFloat alertPopoverHeight(const UIAlertController& alert, CGFloat width);

}  // namespace UIKit
