#pragma once
// The geometry of the dials and bar, the label paddings and the side of the
// target label: pure functions of the drawing rectangle's size and the
// model's numbers, so the drawing routines only turn them into layers.
//
// Angles are radians from the positive x axis, growing clockwise on screen
// (y down): π points left, 1.5π straight up.

#include "Gauge/GaugeUIModel.h"

#include "UIKit/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace plexora {

namespace gauge {

constexpr double kPi = 3.141592653589793;
// The 1.1π dial of the second and third types: from 0.95π over the top to 2.05π.
constexpr double kOpenDialStart = 0.95 * kPi;
constexpr double kOpenDialEnd = 0.05 * kPi;
constexpr double kOpenDialSweep = 1.1 * kPi;

// The circle of a dial: centre, radius of the line's centre, its thickness
// and the radius of its outer edge. The third type adds the radius and
// thickness of its inner filled band.
struct Dial {
    UIKit::CGPoint center;
    UIKit::CGFloat radius = 0;
    UIKit::CGFloat lineThickness = 0;
    UIKit::CGFloat outerRadius = 0;
    UIKit::CGFloat bandRadius = 0;
    UIKit::CGFloat bandThickness = 0;
};

// First and second types: centre 63 above the bottom; from a width of 200
// the radius follows the height (H − 113) with a 25-point line, below it
// the radius is 45 with a 15-point line.
Dial halfDial(UIKit::CGSize size);
// Third type: a thin outer ring (6, or 5 when narrow) round a 20-point band
// (15 when narrow) that touches its inner edge.
Dial rangedDial(UIKit::CGSize size);
// Fourth type: a ring centred in the rectangle, radius H − 114.5 from a
// width of 200, else 45; 15 thick either way.
Dial ringDial(UIKit::CGSize size);

UIKit::CGPoint pointOnCircle(UIKit::CGPoint center, UIKit::CGFloat radius, double angle);

// The angle of a value on the dials. Not finite when the maximum is 0.
double halfDialAngle(double value, double maximum);  // π + value·π / max
double openDialAngle(double value, double maximum);  // 0.95π + value·1.1π / max
double ringAngle(double value, double maximum);      // π/2 + value·2π / max

// Fifth type: the bar runs from x = 29 to W − 29 on the middle line;
// x(n) = (W − 58)·n / max + 29, not held to the bar.
constexpr UIKit::CGFloat kBarInset = 29.0;
constexpr UIKit::CGFloat kBarThickness = 15.0;
UIKit::CGFloat barPosition(UIKit::CGFloat width, double value, double maximum);

// How far above the container's bottom the labels' tops stand, and how far
// from its centre the minimum and maximum labels are centred. Null for a
// type that does not show the label.
std::optional<UIKit::CGFloat> bottomPaddingForMinMaxLabel(std::optional<GaugeType> type);
std::optional<UIKit::CGFloat> bottomPaddingForCurrentValueLabel(std::optional<GaugeType> type);

// Where the target label stands against its anchor: centred above it on
// the bar and at half the maximum, otherwise on the outer side of the mark.
enum class TargetLabelSide { centredAbove, left, right };
TargetLabelSide targetLabelSide(std::optional<GaugeType> type, const std::string& targetValue,
                                const std::string& maxValue);

// Where the target stands on the scale, kept within 0…maximum so that its mark
// stays on the dial; none when the maximum is not a positive number (the scale
// has no length). A target that is not a number stands at 0.
std::optional<double> targetOnScale(const std::string& targetValue, const std::string& maxValue);

// "80.0" for 80, "12.5" for 12.5: the shortest text that reads back as the
// same number, with at least one digit after the point.
std::string shortestDecimalText(double value);

}  // namespace gauge

}  // namespace plexora
