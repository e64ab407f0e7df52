#pragma once
// Colours of the map report's screens, each resolved once.

#include "UIKit/UIColor.h"

namespace plexora {

struct MapsColorConstants {
    // The line above a record's get-direction strip.
    static const UIKit::UIColor& horizontalSeparatorViewBGColor();
};

}  // namespace plexora
