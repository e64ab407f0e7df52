#pragma once
// The left bar item the page screens (an HTML page, a markup page) share and
// the way they are left.

#include "UIKit/Forward.h"

#include <memory>

namespace plexora {

// "Cancel" when the screen is presented, else the back item; no target yet.
std::shared_ptr<UIKit::UIBarButtonItem> pageLeaveItem(const UIKit::UIViewController& screen);
// The item in the screen's left place, or the one its holder reserved for it.
void setPageLeftBarButtonItem(UIKit::UIViewController& screen, std::shared_ptr<UIKit::UIBarButtonItem> item);
// An embedded screen that may not be left as it is (a form with changes)
// decides first; else the screen is dismissed.
void leavePage(UIKit::UIViewController& screen);

}  // namespace plexora
