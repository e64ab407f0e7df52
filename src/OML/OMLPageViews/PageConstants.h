#pragma once
// Page-wide values: AR viewer sizes by device, the page background and the
// border of plain-layout columns.

#include "UIKit/Geometry.h"
#include "UIKit/UIColor.h"

namespace plexora {

struct PageConstants {
    static UIKit::CGFloat defaultMinimumARViewerHeight();
    static UIKit::CGFloat defaultARViewHeightMultiplicationFactor();
    static const UIKit::UIColor& defaultBGColor();
    static const UIKit::UIColor& pagePlainLayoutBorderColor();
};

}  // namespace plexora
