#pragma once
// Every view controller, the system's own and the platform's, answers
// holder(): its InstanceCarrier, made and attached on first read and living
// exactly as long as the controller. Read it afresh for each access.
//
// The left-bar-button operations put the host's button where the screen
// that shows it will find it (reservedLeftBarButtonItem).

#include "PluginController/InstanceCarrier.h"

#include "UIKit/Forward.h"

#include <memory>
#include <utility>

namespace plexora {

InstanceCarrier& holder(UIKit::UIViewController& controller);
// Whether a carrier is attached yet (reading holder() attaches one).
bool hasHolder(const UIKit::UIViewController& controller);
// Replaces the carrier; nothing in the system does, the protocol allows it.
void setHolder(UIKit::UIViewController& controller, std::shared_ptr<InstanceCarrier> carrier);

// The screen that shows while an application's section list loads: it keeps
// the host's left button and hands it to the shell it builds.
class LeftBarButtonForwarding {
public:
    virtual ~LeftBarButtonForwarding();
};

// Shells that rebuild their bar buttons from a description. They make a
// title description of the host's button (its style, weak target, action and
// title; an image is not carried over) and the button built from it.
class LeftBarButtonRebuilding {
public:
    virtual ~LeftBarButtonRebuilding();
    virtual std::pair<std::shared_ptr<CustomBarButtonItem>, std::shared_ptr<UIKit::UIBarButtonItem>>
    titleBarButtonDescription(const UIKit::UIBarButtonItem& item) = 0;
};

// Stores the button for the target; no button changes nothing.
void setLeftBarButtonItem(UIKit::UIViewController& target, std::shared_ptr<UIKit::UIBarButtonItem> button);

}  // namespace plexora
