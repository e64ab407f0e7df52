#pragma once
// The markup page's colour reader, which the gauge drawing uses for every
// colour of its model. The page element views that own it are not part of
// the library yet; their owner moves it to them.

#include "UIKit/Forward.h"

#include <optional>
#include <string>

namespace plexora {

// "rgba(r, g, b, a)", "rgb(r, g, b)", "#RRGGBB" or "#RRGGBBAA"; channels
// over 255 and alpha are passed on unclamped. A missing text, or one that
// fits no form, gives the clear colour.
UIKit::UIColor getColorFrom(const std::optional<std::string>& hexOrRgbOrRgbaString);

}  // namespace plexora
