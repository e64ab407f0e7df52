/*
 * Checks the arithmetic behind the gauge drawing against tables of worked numbers, without making
 * a gauge view or a window. A size gives a dial, a value with its maximum gives an angle or a bar
 * position, and a dial's centre with a radius and an angle gives a point to draw at. The two
 * StrokedPath tests then check which points a stroked arc or line covers, and how far an arc
 * sweeps. Angles are in radians and y grows downwards, so angles grow clockwise and 1.5 pi is the
 * top of a circle.
 */
#include "Gauge/GaugeGeometry.h"

#include "UIKit/StrokedPath.h"
#include "UIKit/UIBezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace plexora;
using namespace plexora::gauge;
using UIKit::CGPoint;
using UIKit::CGSize;

namespace {

constexpr double kGeometryTolerance = 1e-6;

// The function pointer lets one loop run all three sizing functions. The expected outer radius is
// the radius plus half the thickness, for example 137 + 25 / 2 = 149.5.
struct DialCase {
    const char* name;
    Dial (*dial)(CGSize);
    CGSize size;
    CGPoint center;
    double radius, thickness, outer;
};

// From a width of 200 the half and ranged dials have a radius of the height less 113 and a centre
// 63 above the bottom, so a height of 250 gives 137 and 187. At 199.9 the radius is 45 whatever
// the height, but the centre still follows it: 400 gives 337.
TEST(GaugeGeometry, DialsAreSizedFromTheHeightFromAWidthOf200) {
    const std::vector<DialCase> cases{
        {"half, wide", halfDial, {300, 250}, {150, 187}, 137, 25, 149.5},
        {"half, exactly 200", halfDial, {200, 250}, {100, 187}, 137, 25, 149.5},
        {"half, narrow", halfDial, {199.9, 400}, {99.95, 337}, 45, 15, 52.5},
        {"half, 320 x 200", halfDial, {320, 200}, {160, 137}, 87, 25, 99.5},
        {"half, 400 x 300", halfDial, {400, 300}, {200, 237}, 187, 25, 199.5},
        {"ranged, wide", rangedDial, {300, 250}, {150, 187}, 137, 6, 140},
        {"ranged, narrow", rangedDial, {199.9, 250}, {99.95, 187}, 45, 5, 47.5},
        {"ring, wide", ringDial, {320, 200}, {160, 100}, 85.5, 15, 93},
        {"ring, exactly 200", ringDial, {200, 200}, {100, 100}, 85.5, 15, 93},
        {"ring, narrow", ringDial, {150, 200}, {75, 100}, 45, 15, 52.5},
    };
    for (const auto& c : cases) {
        const Dial dial = c.dial(c.size);
        EXPECT_NEAR(dial.center.x, c.center.x, kGeometryTolerance) << c.name;
        EXPECT_NEAR(dial.center.y, c.center.y, kGeometryTolerance) << c.name;
        EXPECT_NEAR(dial.radius, c.radius, kGeometryTolerance) << c.name;
        EXPECT_NEAR(dial.lineThickness, c.thickness, kGeometryTolerance) << c.name;
        EXPECT_NEAR(dial.outerRadius, c.outer, kGeometryTolerance) << c.name;
    }
    // The third type's band touches the ring's inner edge.
    EXPECT_NEAR(rangedDial({300, 250}).bandRadius, 124, kGeometryTolerance);
    // The ring of thickness 6 reaches in to 137 - 3 = 134, and a band 20 thick about radius 124
    // reaches out to 124 + 10 = 134, so neither a gap nor an overlap is left.
    EXPECT_NEAR(rangedDial({300, 250}).bandThickness, 20, kGeometryTolerance);
    EXPECT_NEAR(rangedDial({199.9, 250}).bandRadius, 35, kGeometryTolerance);
}

// The half dial runs from pi over pi, the open dial from 0.95 pi over 1.1 pi, and the ring from
// 0.5 pi over a full turn. For 25 of 100 the open dial gives 0.95 pi + 0.275 pi = 1.225 pi.
TEST(GaugeGeometry, ValuesMapOntoEachDialsSweep) {
    struct AngleCase {
        double (*angle)(double, double);
        double value;
        double maximum;
        double expected;
    };
    // Values outside the scale run on past the ends, as 150 of 100 on the half dial gives 2.5 pi.
    // Holding a value within its scale is left to the caller.
    const std::vector<AngleCase> cases{
        {halfDialAngle, 50, 100, 1.5 * kPi},
        {halfDialAngle, 75, 100, 1.75 * kPi},
        {halfDialAngle, 150, 100, 2.5 * kPi},
        {halfDialAngle, 5, -10, 0.5 * kPi},
        {openDialAngle, 50, 100, 1.5 * kPi},
        {openDialAngle, 25, 100, 1.225 * kPi},
        {openDialAngle, 150, 100, 2.6 * kPi},
        {openDialAngle, -10, 100, 0.84 * kPi},
        {ringAngle, 25, 100, kPi},
        {ringAngle, 50, 100, 1.5 * kPi},
        {ringAngle, 30, 40, 2 * kPi},
        {ringAngle, 100, 100, 2.5 * kPi},
        {halfDialAngle, 49.75, 99.5, 1.5 * kPi},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.angle(c.value, c.maximum), c.expected, 1e-9) << c.value << "/" << c.maximum;
    // Zero divided by zero is NaN in floating point, so a caller has to test the angle before it
    // places anything with it.
    EXPECT_FALSE(std::isfinite(halfDialAngle(0, 0))) << "a maximum of 0 gives no angle";
}

TEST(GaugeGeometry, WorkedTargetPointsLieOnTheirCircles) {
    const Dial dial = halfDial({300, 250});
    // 75 of 100 is 1.75 pi, whose cosine is 0.7071 and sine -0.7071. With radius 149.5 the point
    // is 150 + 105.71 across and 187 - 105.71 down; the label's point lies 10 further out on the
    // same ray.
    const CGPoint outer = pointOnCircle(dial.center, dial.outerRadius, halfDialAngle(75, 100));
    const CGPoint label = pointOnCircle(dial.center, dial.outerRadius + 10, halfDialAngle(75, 100));
    EXPECT_NEAR(outer.x, 255.71, 0.01);
    EXPECT_NEAR(outer.y, 81.29, 0.01);
    EXPECT_NEAR(label.x, 262.78, 0.01);
    EXPECT_NEAR(label.y, 74.22, 0.01);
    // The open dial starts below its centre: the centre's y is 237 and the start's is about 29
    // lower on the screen.
    const CGPoint start = pointOnCircle(halfDial({400, 300}).center, 187, kOpenDialStart);
    EXPECT_NEAR(start.x, 15.3, 0.05);
    EXPECT_NEAR(start.y, 266.3, 0.05);
}

TEST(GaugeGeometry, BarPositionsRunFromInsetToInsetAndAreNotHeld) {
    const std::vector<std::pair<double, double>> cases{{25, 114.5}, {80, 302.6}, {120, 439.4}, {-10, -5.2}, {0, 29}, {100, 371}};
    for (const auto& [value, x] : cases) EXPECT_NEAR(barPosition(400, value, 100), x, 1e-9) << value;
    EXPECT_NEAR(barPosition(400, -100, -100), 371, 1e-9) << "a negative maximum fills the bar";
}

TEST(GaugeGeometry, LabelPaddingsPerType) {
    struct PaddingCase {
        std::optional<GaugeType> type;
        std::optional<double> minMax, current;
    };
    const std::vector<PaddingCase> cases{
        {GaugeType::first, 58, 51},  {GaugeType::second, 48, 51}, {GaugeType::third, 48, 51},
        {GaugeType::fourth, std::nullopt, std::nullopt}, {GaugeType::fifth, std::nullopt, 73},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bottomPaddingForMinMaxLabel(c.type), c.minMax);
        EXPECT_EQ(bottomPaddingForCurrentValueLabel(c.type), c.current);
    }
}

// The side comes from comparing the target with half the maximum, without rounding: 50 of 101 is
// below 50.5 and goes left. A maximum that cannot be read counts as 0, which makes "0" its own
// half. The fifth type is centred above even at 10 of 100.
TEST(GaugeGeometry, TargetLabelStandsOnTheOuterSideOfTheMark) {
    struct SideCase {
        GaugeType type;
        const char* target;
        const char* maximum;
        TargetLabelSide side;
    };
    using S = TargetLabelSide;
    const std::vector<SideCase> cases{
        {GaugeType::first, "50", "100", S::centredAbove},
        {GaugeType::first, "75", "100", S::right},
        {GaugeType::second, "25", "100", S::left},
        {GaugeType::third, "50", "101", S::left},
        {GaugeType::first, "49.5", "100", S::left},
        {GaugeType::first, "", "100", S::left},
        // A maximum that is not whole still has its half: 5 of 99.5 is low, 80 high.
        {GaugeType::first, "5", "99.5", S::left},
        {GaugeType::first, "80", "99.5", S::right},
        {GaugeType::first, "49.75", "99.5", S::centredAbove},
        {GaugeType::first, "0", "abc", S::centredAbove},
        {GaugeType::first, "-5", "abc", S::left},
        {GaugeType::fifth, "10", "100", S::centredAbove},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(targetLabelSide(c.type, c.target, c.maximum), c.side) << c.target << " of " << c.maximum;
    }
}

// The text keeps a decimal part for whole numbers and otherwise has just the digits needed to read
// back the same double, which for 0.1 + 0.2 takes seventeen.
TEST(GaugeGeometry, RangeTotalsReadAsTheShortestDecimal) {
    EXPECT_EQ(shortestDecimalText(80), "80.0");
    EXPECT_EQ(shortestDecimalText(12.5), "12.5");
    EXPECT_EQ(shortestDecimalText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(shortestDecimalText(-3), "-3.0");
}

TEST(StrokedPath, ArcBandsReachHalfTheWidthAndRoundEndsReachPastThem) {
    // The upper half circle about (150, 187), radius 137.
    const auto arc = UIKit::UIBezierPath::arc({150, 187}, 137, kPi, 0, true);
    // Half of 35 is 17.5, which puts the edge between the probes at 17.4 and 17.6. The round end
    // is a half disc of that same radius about (13, 187), so 10 below it hits and 18 below misses.
    const UIKit::StrokedPath band(arc, 35, UIKit::CAShapeLayerLineCap::round);
    struct HitCase {
        CGPoint point;
        bool hit;
        const char* why;
    };
    const std::vector<HitCase> cases{
        {{150, 50}, true, "on the centre line at the top"},
        {{150, 50 - 17.4}, true, "just inside the outer edge"},
        {{150, 50 - 17.6}, false, "just past the outer edge"},
        {{150, 187 + 137}, false, "the lower half is not drawn"},
        {{13, 187 + 10}, true, "within the round end below the left end"},
        {{13, 187 + 18}, false, "past the round end"},
        {{150, 187}, false, "the centre"},
    };
    for (const auto& c : cases) EXPECT_EQ(band.contains(c.point), c.hit) << c.why;

    const UIKit::StrokedPath butt(arc, 35, UIKit::CAShapeLayerLineCap::butt);
    EXPECT_FALSE(butt.contains({13, 187 + 10})) << "flat ends stop at the end point";
}

TEST(StrokedPath, LinesDotsAndSweepsAsThePlatformDrawsThem) {
    UIKit::UIBezierPath line;
    line.move({29, 50});
    line.addLine({371, 50});
    const UIKit::StrokedPath bar(line, 25, UIKit::CAShapeLayerLineCap::round);
    EXPECT_TRUE(bar.contains({200, 62}));
    EXPECT_FALSE(bar.contains({200, 63}));
    EXPECT_TRUE(bar.contains({29 - 12, 50}));
    EXPECT_FALSE(bar.contains({29 - 13, 50}));

    // A line of no length still paints a disc of radius 5 with round ends, but nothing with flat
    // ones.
    UIKit::UIBezierPath dot;
    dot.move({10, 10});
    dot.addLine({10, 10});
    EXPECT_TRUE(UIKit::StrokedPath(dot, 10, UIKit::CAShapeLayerLineCap::round).contains({13, 10}));
    EXPECT_FALSE(UIKit::StrokedPath(dot, 10, UIKit::CAShapeLayerLineCap::butt).contains({10, 10}));
    EXPECT_FALSE(UIKit::StrokedPath(UIKit::UIBezierPath(), 10).contains({0, 0}));

    EXPECT_NEAR(UIKit::arcSweep(kPi, 0, true), kPi, 1e-12);
    // A clockwise sweep whose end is the smaller number goes through zero: 0.05 + 2 - 0.95 = 1.1
    // turns of pi. Equal angles give no sweep, while angles a whole turn apart give a full circle.
    EXPECT_NEAR(UIKit::arcSweep(0.95 * kPi, 0.05 * kPi, true), 1.1 * kPi, 1e-12);
    EXPECT_NEAR(UIKit::arcSweep(0, 2 * kPi, false), -2 * kPi, 1e-12) << "a full turn either way";
    EXPECT_NEAR(UIKit::arcSweep(0.5 * kPi, 2.5 * kPi, true), 2 * kPi, 1e-12);
    EXPECT_NEAR(UIKit::arcSweep(1.0, 1.0, true), 0, 1e-12);
}

}  // namespace
