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
// Dismisses what the screen presents at once, then the screen with animation.
void closeController(UIKit::UIViewController& controller);

}  // namespace plexora
