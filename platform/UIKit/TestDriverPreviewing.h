#pragma once
// A firm press as a person makes it on a device with pressure-sensitive
// touch: the screen registered for previews under the finger shows its
// preview (peek), and pressing on (`commit`) opens it (pop).

#include "UIKit/TestDriver.h"

#include <memory>

namespace UIKit {

class UIViewController;

// `previewed`, when given, receives the preview shown.
DriverResult pressFirmly(TestDriver& driver, UIView& view, CGPoint point, bool commit,
                         std::shared_ptr<UIViewController>* previewed = nullptr);

}  // namespace UIKit
