#pragma once
// The sliding-pane button and the two actions behind the shared buttons:
// close a screen, open the sliding pane.

#include "UIKit/Forward.h"

#include <memory>

namespace plexora {

class CustomBarButtonItem;

// Screens that answer the sliding-pane button adopt this and override
// slidePaneAction(); every other screen does nothing on it.
class BarButtonHandlingProtocol {
public:
    virtual ~BarButtonHandlingProtocol();
    virtual void slidePaneAction();
};

// "ic_slidingPane" in a done-style image description whose target is the
// screen (not owned) and whose action is slidePaneAction().
std::shared_ptr<CustomBarButtonItem> customSlidePaneButtonItem(UIKit::UIViewController& controller);
void slidePaneAction(UIKit::UIViewController& controller);
// A screen whose close is not the shared one adopts this. The close items
// often aim at a wrapper (a window's navigation or component container), so
// the shared close looks for the screen on show inside it.
class ControllerClosingProtocol {
public:
    virtual ~ControllerClosingProtocol();
    virtual void closeController() = 0;
};

// The screen's own close when it or the screen on show inside it adopts
// ControllerClosingProtocol, else the shared close.
void closeController(UIKit::UIViewController& controller);
// The shared close: dismisses what the screen presents at once, then the
// screen with animation.
void dismissPresentedThenController(UIKit::UIViewController& controller);

}  // namespace plexora
