/*
 * Works out a tip's position in two dependent steps: the arrow's centre comes from the reference
 * and the type, then the bubble's offset is measured from that centre. Whether the tip hangs is
 * decided apart from both. Nothing here keeps state, so equal input gives equal placement.
 */
#include "ToolTip/ToolTipPlacement.h"

namespace plexora {

using UIKit::CGFloat;

ToolTipMetrics toolTipMetrics(PopUpAppearanceType appearance, std::optional<CGFloat> verticalOffset) {
    ToolTipMetrics metrics = appearance == PopUpAppearanceType::native ? ToolTipMetrics{50, 7, 15, 10}
                                                                         : ToolTipMetrics{30, 15, 10, 7};
    // Presence decides, not value: an offset of 0 still replaces the gap.
    if (verticalOffset) metrics.arrowGap = *verticalOffset;
    return metrics;
}

namespace {

CGFloat arrowCentre(const ToolTipPlacementInput& in) {
    switch (in.type) {
        case PopUpType::left: return in.reference.minX() + in.arrowInset;
        case PopUpType::right: return in.reference.maxX() - in.arrowInset;
        case PopUpType::center: break;
    }
    return in.reference.midX();
}

CGFloat bubbleOffset(const ToolTipPlacementInput& in, CGFloat arrowX) {
    const CGFloat halfWidth = in.bubbleWidth / 2, a = in.arrowInset;
    switch (in.adjust) {
        case PopUpAdjustType::right: {
            // Arrow a points in from the bubble's right end, bubble held inside the left edge.
            const CGFloat offset = -(halfWidth - a);
            const CGFloat limit = in.host.minX() + a / 2;
            // With the arrow at 40, a width of 200, an inset of 30 and a host starting at 0, the
            // offset of -70 would put the left end at -130, short of the limit 15. The result is
            // 75, and the bubble spans 15 to 215.
            if (arrowX + offset - halfWidth < limit) return limit - (arrowX - halfWidth);
            return offset;
        }
        case PopUpAdjustType::left: {
            const CGFloat offset = halfWidth - a;
            const CGFloat limit = in.host.maxX() - a / 2;
            if (limit < arrowX + offset + halfWidth) return limit - (arrowX + halfWidth);
            return offset;
        }
        case PopUpAdjustType::auto_:
        case PopUpAdjustType::center: break;
    }
    // The side of the host the reference sits on decides; no clamping.
    if (1.5 * in.host.midX() < in.reference.midX()) return -(halfWidth - a);
    // For a host from 0 to 400, a reference centred below 100 pushes the bubble right; from 100 to
    // 300 it stays centred on the arrow.
    if (in.reference.midX() < 0.5 * in.host.midX()) return halfWidth - a;
    return 0;
}

}  // namespace

ToolTipPlacement placeToolTip(const ToolTipPlacementInput& input) {
    ToolTipPlacement placement;
    placement.arrowX = arrowCentre(input);
    placement.bubbleOffset = bubbleOffset(input, placement.arrowX);
    // Only the room below is tested.
    placement.hangs = input.host.maxY() >= input.reference.maxY() + input.height;
    return placement;
}

}  // namespace plexora
