#pragma once
// An image of one colour: status dots and plain fills.

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIColor.h"

#include <memory>
#include <optional>

namespace plexora {

// An image of the size filled with the colour; none without a colour.
std::shared_ptr<UIKit::UIImage> imageWithColor(const std::optional<UIKit::UIColor>& color, UIKit::CGSize size);

}  // namespace plexora
