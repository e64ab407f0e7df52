#pragma once
// Whether a screen is the only screen of a navigation controller that was
// presented modally (itself or inside a presented container). Such a screen
// closes by dismissing its navigation controller; a pushed one goes back.
// Every view controller answers; the answer is computed at each read.

#include "UIKit/Forward.h"

namespace plexora {

bool isPresented(const UIKit::UIViewController& controller);

// Goes back from a screen pushed onto a stack of two or more; false (and
// nothing done) for a presented screen or one alone in its stack.
bool popIfPushed(UIKit::UIViewController& controller, bool animated);

}  // namespace plexora
