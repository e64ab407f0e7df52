#pragma once
// The look the stand-in's spinning wheels share (the picker view and the date
// picker): the band across the middle that marks the chosen row, and rows
// fading as they turn away from it. Internal to the drawing of those views.

#include "UIKit/CGContext.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIColor.h"

#include <algorithm>
#include <cstdlib>

namespace UIKit::detail {

// Fills the band of a wheel `rowHeight` tall across the middle of `bounds`
// and answers it.
inline CGRect drawWheelBand(CGContext& context, const CGRect& bounds, CGFloat rowHeight) {
    const CGRect band(bounds.minX() + 8, bounds.midY() - rowHeight / 2, bounds.width() - 16, rowHeight);
    context.setFillColor(UIColor::systemFill());
    context.fillPath(UIBezierPath::roundedRect(band, 8));
    return band;
}

// How strongly a row `offset` rows from the chosen one reads.
inline double wheelRowAlpha(int offset) {
    return offset == 0 ? 1.0 : std::max(0.15, 0.55 - 0.12 * (std::abs(offset) - 1));
}

}  // namespace UIKit::detail
