#pragma once
// A copy of an image stretched into a square and cut to the circle inside
// it; bar buttons with a round picture (a user's photo) use it.

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include <memory>

namespace plexora {

// The square's side is the smaller side of newSize; the corners outside the
// inscribed circle are transparent. None when that side is zero.
std::shared_ptr<UIKit::UIImage> circularImage(const UIKit::UIImage& image, UIKit::CGSize newSize);

}  // namespace plexora
