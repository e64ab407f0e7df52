#pragma once
// A report list's refresh started by the screen rather than a pull: the
// control shows as if pulled.

#include "UIKit/Forward.h"

namespace plexora {

// Scrolls the control into view above the content, animated, and starts it.
void beginRefreshingInView(UIKit::UIRefreshControl& control, UIKit::UIScrollView& scroller);

}  // namespace plexora
