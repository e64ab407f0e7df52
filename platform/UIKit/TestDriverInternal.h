#pragma once
// What the driver's source files share.

#include "UIKit/TestDriver.h"

#include <memory>
#include <string>
#include <vector>

namespace UIKit {

class UITextInput;
class UIView;
class UIViewController;
class UIWindow;

// The keyboard's window and what it holds for the input being edited: the
// input's accessory and input views are the input's, lent while it edits.
struct TestDriver::KeyboardHost {
    KeyboardHost();
    ~KeyboardHost();
    // Gives the lent views back (out of the keyboard's window).
    void release();

    std::shared_ptr<UIWindow> window;
    // The keys, shown when the input brings no input view of its own.
    std::shared_ptr<UIView> keys;
    const UITextInput* input = nullptr;
    std::shared_ptr<UIView> accessory;
    std::shared_ptr<UIView> inputView;
};

// The texts a person reads on an alert controller (title, message, actions);
// empty for any other controller or an alert on its way out.
std::vector<std::string> alertTexts(const UIViewController* controller);

}  // namespace UIKit
