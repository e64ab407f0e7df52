#pragma once
// Where the tool tip goes, as plain arithmetic over rectangles in the host's
// coordinates: the arrow's centre, the bubble's offset from it and whether
// the tip hangs below its reference or rises above it. The view turns these
// into constraint constants.

#include "ToolTip/PopUpType.h"

#include "UIKit/Geometry.h"

#include <optional>

namespace plexora {

struct ToolTipMetrics {
    UIKit::CGFloat arrowInset = 0;   // a: arrow centre from the bubble's end
    UIKit::CGFloat arrowGap = 0;     // g: reference edge to the arrow's tip
    UIKit::CGFloat textMarginX = 0;  // text inside the bubble, sideways
    UIKit::CGFloat textMarginY = 0;  // and vertically
};

// custom: 30, 15, 10, 7; native: 50, 7, 15, 10. A vertical offset replaces the gap.
ToolTipMetrics toolTipMetrics(PopUpAppearanceType appearance, std::optional<UIKit::CGFloat> verticalOffset = {});

struct ToolTipPlacementInput {
    UIKit::CGRect reference;  // R: the reference view's frame in the host
    UIKit::CGRect host;       // S: the host's frame in its own superview
    UIKit::CGFloat bubbleWidth = 0;
    UIKit::CGFloat height = 0;  // the whole tool tip's
    PopUpType type = PopUpType::center;
    PopUpAdjustType adjust = PopUpAdjustType::auto_;
    UIKit::CGFloat arrowInset = 30;
};

struct ToolTipPlacement {
    UIKit::CGFloat arrowX = 0;        // from the host's leading edge
    UIKit::CGFloat bubbleOffset = 0;  // bubble centre = arrowX + offset
    bool hangs = true;                // below the reference; else above it
};

ToolTipPlacement placeToolTip(const ToolTipPlacementInput& input);

}  // namespace plexora
