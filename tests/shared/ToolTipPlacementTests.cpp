/*
 * Checks the tooltip geometry as plain calculation, with no views on screen. Each row of the table
 * fills a ToolTipPlacementInput, and placeToolTip must return the arrow position, the bubble's
 * shift and the side it opens to. The rows sit on and just past each limit, so a changed
 * comparison shows up. The remaining tests cover the measurements of the two looks and the
 * conversion of raw numbers to enum cases.
 */
#include "ToolTip/PopUpType.h"
#include "ToolTip/ToolTipPlacement.h"

#include <gtest/gtest.h>

using namespace plexora;
using UIKit::CGRect;

namespace {

struct PlacementCase {
    const char* name;
    CGRect reference;
    CGRect host;
    double bubbleWidth;
    double height;
    PopUpType type;
    PopUpAdjustType adjust;
    // Distance from the bubble's edge to the arrow when the bubble extends to one side. For the
    // left and right types it is also the arrow's distance from that end of the reference: 100 +
    // 30 = 130, or 300 - 50 = 250.
    double arrowInset;
    double arrowX;
    // How far the bubble's centre lies from the arrow, negative to the left. Unclamped it is half
    // the width less the inset: 200 / 2 - 30 = 70. Held at the right limit it is what still fits:
    // 360 - 100 - 310 = -50.
    double offset;
    // True when the bubble opens below the reference. A reference ending at 607 with a height of
    // 60 just reaches the host's bottom at 667 and hangs; ending at 608 it rises.
    bool hangs;
};

// The left and right adjustments keep 15 points free on each side, which puts the limits at x = 15
// and x = 360 for this host. For the offset host they move with its frame to 55 and 325.
const CGRect phone(0, 0, 375, 667);

// S's middle x is 187.5: its 1.5 and 0.5 multiples are 281.25 and 93.75.
const PlacementCase placementCases[] = {
    {"reference on the right: bubble extends left", {300, 100, 24, 24}, phone, 200, 60, PopUpType::center,
     PopUpAdjustType::auto_, 30, 312, -70, true},
    {"exactly 1.5 times the middle: centred", {269.25, 100, 24, 24}, phone, 200, 60, PopUpType::center,
     PopUpAdjustType::auto_, 30, 281.25, 0, true},
    {"exactly 0.5 times the middle: centred", {81.75, 100, 24, 24}, phone, 200, 60, PopUpType::center,
     PopUpAdjustType::auto_, 30, 93.75, 0, true},
    {"reference on the left: bubble extends right", {20, 100, 24, 24}, phone, 200, 60, PopUpType::center,
     PopUpAdjustType::auto_, 30, 32, 70, true},
    {"auto does not clamp", {0, 100, 10, 10}, phone, 300, 60, PopUpType::center, PopUpAdjustType::auto_, 30, 5, 120,
     true},
    {"left arrow type", {100, 100, 200, 40}, phone, 100, 60, PopUpType::left, PopUpAdjustType::auto_, 30, 130, 0,
     true},
    {"right arrow type, native inset", {100, 100, 200, 40}, phone, 100, 60, PopUpType::right, PopUpAdjustType::auto_,
     50, 250, 0, true},
    // right adjust: left edge = arrowX - 70 - 100 must not pass 15.
    {"right adjust, left edge exactly on the line", {175, 100, 20, 20}, phone, 200, 60, PopUpType::center,
     PopUpAdjustType::right, 30, 185, -70, true},
    {"right adjust, one point further left is held", {174, 100, 20, 20}, phone, 200, 60, PopUpType::center,
     PopUpAdjustType::right, 30, 184, -69, true},
    // left adjust: right edge = arrowX + 70 + 100 must not pass 360.
    {"left adjust near the right side is held", {300, 100, 20, 20}, phone, 200, 60, PopUpType::center,
     PopUpAdjustType::left, 30, 310, -50, true},
    {"left adjust with room", {50, 100, 20, 20}, phone, 200, 60, PopUpType::center, PopUpAdjustType::left, 30, 60,
     70, true},
    {"exactly enough room below: hangs", {100, 587, 20, 20}, phone, 100, 60, PopUpType::center,
     PopUpAdjustType::auto_, 30, 110, 0, true},
    {"one point short below: rises, whatever the room above", {100, 588, 20, 20}, phone, 100, 60,
     PopUpType::center, PopUpAdjustType::auto_, 30, 110, 0, false},
    {"no room above either: still rises", {100, 20, 20, 640}, phone, 100, 60, PopUpType::center,
     PopUpAdjustType::auto_, 30, 110, 0, false},
    // A host away from its superview's origin: its frame, not its bounds, counts.
    {"offset host clamps on its frame", {50, 100, 20, 20}, CGRect(40, 100, 300, 500), 200, 60, PopUpType::center,
     PopUpAdjustType::right, 30, 60, 95, true},
    {"offset host decides vertically on its frame", {50, 520, 20, 20}, CGRect(40, 100, 300, 500), 200, 60,
     PopUpType::center, PopUpAdjustType::auto_, 30, 60, 70, true},
    {"offset host, no room under its frame's bottom", {50, 560, 20, 20}, CGRect(40, 100, 300, 500), 200, 60,
     PopUpType::center, PopUpAdjustType::auto_, 30, 60, 70, false},
};

TEST(ToolTipPlacementTest, ArrowBubbleAndSideFollowTheReferenceAndTheHost) {
    for (const auto& c : placementCases) {
        // Rows marked auto are run a second time as center and must give the same result. The
        // other rows repeat their own adjustment.
        for (auto adjust : {c.adjust, c.adjust == PopUpAdjustType::auto_ ? PopUpAdjustType::center : c.adjust}) {
            SCOPED_TRACE(c.name);
            ToolTipPlacementInput input;
            input.reference = c.reference;
            input.host = c.host;
            input.bubbleWidth = c.bubbleWidth;
            input.height = c.height;
            input.type = c.type;
            input.adjust = adjust;
            input.arrowInset = c.arrowInset;
            const auto placement = placeToolTip(input);
            EXPECT_DOUBLE_EQ(placement.arrowX, c.arrowX);
            EXPECT_DOUBLE_EQ(placement.bubbleOffset, c.offset);
            EXPECT_EQ(placement.hangs, c.hangs);
        }
    }
}

TEST(ToolTipPlacementTest, MetricsOfEachLookAndTheVerticalOffset) {
    const auto custom = toolTipMetrics(PopUpAppearanceType::custom);
    EXPECT_EQ((std::vector<double>{custom.arrowInset, custom.arrowGap, custom.textMarginX, custom.textMarginY}),
              (std::vector<double>{30, 15, 10, 7}));
    const auto native = toolTipMetrics(PopUpAppearanceType::native);
    EXPECT_EQ((std::vector<double>{native.arrowInset, native.arrowGap, native.textMarginX, native.textMarginY}),
              (std::vector<double>{50, 7, 15, 10}));
    // The second argument replaces the look's own arrow gap. Zero counts as a given value and does
    // not bring the default back.
    EXPECT_EQ(toolTipMetrics(PopUpAppearanceType::native, 5).arrowGap, 5);
    EXPECT_EQ(toolTipMetrics(PopUpAppearanceType::custom, 0).arrowGap, 0);
}

// Numbers just past the last case, and a negative one, give an empty optional instead of a nearby
// case.
TEST(ToolTipPlacementTest, RawValuesOutsideTheRangeGiveNoCase) {
    EXPECT_EQ(popUpType(2), PopUpType::right);
    EXPECT_FALSE(popUpType(3));
    EXPECT_FALSE(popUpType(-1));
    EXPECT_EQ(popUpAdjustType(0), PopUpAdjustType::auto_);
    EXPECT_EQ(popUpAdjustType(3), PopUpAdjustType::right);
    EXPECT_FALSE(popUpAdjustType(4));
    EXPECT_EQ(popUpAppearanceType(1), PopUpAppearanceType::native);
    EXPECT_FALSE(popUpAppearanceType(2));
}

}  // namespace
