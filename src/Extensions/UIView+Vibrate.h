#pragma once
// The shake a view does to say "no": a short horizontal wobble with the
// error haptic.

#include "UIKit/Forward.h"

namespace plexora {

void vibrate(UIKit::UIView& view);

}  // namespace plexora
