#pragma once
// The steps the base screens run inside the platform's life-cycle calls,
// always after the base class's own call. Shared by the parent classes.

#include "UIKit/Forward.h"

#include <memory>

namespace plexora {

class LifeCycleProtocol;

// Large titles, layout under opaque bars, presentation context, theme,
// text-size wiring, back button, then (unless `observeNetwork` is false,
// page screens) the network-change subscription.
void parentViewDidLoad(UIKit::UIViewController& screen, LifeCycleProtocol& lifeCycle, bool observeNetwork = true);
// Large titles, keyboard toggle, language layout, current application.
void parentViewWillAppear(UIKit::UIViewController& screen, LifeCycleProtocol& lifeCycle);
// A screen leaving its stack re-applies the stack's language layout and
// theme; the keyboard toggle ends.
void parentViewWillDisappear(UIKit::UIViewController& screen, LifeCycleProtocol& lifeCycle);
// A child whose view is loaded takes the theme at once.
void parentDidAddChild(UIKit::UIViewController& child);
// Status bar and the view's tint follow the new appearance.
void parentTraitCollectionDidChange(UIKit::UIViewController& screen);
// A screen presented from a popup window is a popup window too, unless it
// was opened as a new window.
void markPresentedFromPopup(UIKit::UIViewController& presented);

}  // namespace plexora
