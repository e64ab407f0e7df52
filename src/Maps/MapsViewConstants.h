#pragma once
// Sizes of the map report's footer and pin glyphs, and the default pin
// colour; the same on every device.

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include <optional>

namespace plexora {

struct MapsViewConstants {
    static constexpr UIKit::CGFloat footerHeight = 49;
    static constexpr UIKit::CGFloat iconWidth = 20;
    static constexpr UIKit::CGFloat iconHeight = 20;
    static constexpr UIKit::CGFloat iconSelWidth = 30;
    static constexpr UIKit::CGFloat iconSelHeight = 30;
    static constexpr UIKit::CGFloat fontSizeSel = 25;
    static constexpr UIKit::CGFloat fontSize = 15;
    // "#0076ff".
    static const std::optional<UIKit::UIColor>& mapDefaultIconColor();
};

}  // namespace plexora
