#pragma once
// A person letting go of a drag from another application over a view.

#include "UIKit/TestDriver.h"

#include <memory>

namespace UIKit {

class UIDropSession;

// Offers the session to the view (the nearest view up from it that takes
// drops decides); the main loop then runs until idle, so loads on
// background queues have finished. Fails, saying so, when it was refused.
DriverResult drop(TestDriver& driver, UIView& view, const std::shared_ptr<UIDropSession>& session);

}  // namespace UIKit
