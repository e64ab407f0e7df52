#pragma once
// Colours of the map report's screens, each resolved once.

#include "UIKit/UIColor.h"

#include <optional>

namespace plexora {

struct MapsColorConstants {
    // The line above a record's get-direction strip.
    static const UIKit::UIColor& horizontalSeparatorViewBGColor();
    // The map screen's own background: the shared white.
    static const std::optional<UIKit::UIColor>& viewBGColor();
};

}  // namespace plexora
