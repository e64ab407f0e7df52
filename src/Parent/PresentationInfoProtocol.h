#pragma once
// Whether a screen is the only screen of a navigation controller that was
// presented modally (itself or inside a presented container). Such a screen
// closes by dismissing its navigation controller; a pushed one goes back.
// Every view controller answers; the answer is computed at each read.

#include "UIKit/Forward.h"

namespace plexora {

bool isPresented(const UIKit::UIViewController& controller);

}  // namespace plexora
