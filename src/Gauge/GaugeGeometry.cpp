/*
 * Turns a drawing size and the gauge's numbers into positions, without keeping any state. A
 * drawing routine first takes a Dial for its size, then maps a value to an angle, and
 * pointOnCircle turns that angle into a point for a mark or label. The value mappings divide by
 * the maximum unchecked, so callers either test the result for being finite or go through
 * targetOnScale, which refuses a maximum that is not positive. Text numbers are read by the
 * scaleNumber functions of the gauge handler.
 */
#include "Gauge/GaugeGeometry.h"

#include "Gauge/GaugeUIHandler.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace plexora::gauge {

using C = GaugeUIConstants;

Dial halfDial(UIKit::CGSize size) {
    Dial dial;
    const bool wide = !(size.width < C::minAvailableWidthForAllGauge);
    // For 300 by 200 the radius is 200 - 113 = 87 and the outer edge 87 + 12.5 = 99.5, round a
    // centre at (150, 137).
    dial.radius = wide ? size.height - (C::topPaddingOfGaugeType1 + C::bottomPaddingOfCircleCenterType1)
                       : C::minCircleRadiusForAllGauge;
    dial.lineThickness = wide ? 25.0 : C::minLineThicknessForAllGauge;
    dial.center = {size.width * 0.5, size.height - C::bottomPaddingOfCircleCenterType1};
    dial.outerRadius = dial.radius + dial.lineThickness * 0.5;
    return dial;
}

Dial rangedDial(UIKit::CGSize size) {
    Dial dial;
    const bool wide = C::minAvailableWidthForAllGauge <= size.width;
    dial.center = {size.width * 0.5, size.height - C::bottomPaddingOfCircleCenterType3};
    if (wide) {
        dial.radius = size.height - (C::bottomPaddingOfCircleCenterType3 + C::topPaddingOfGaugeType3);
        dial.lineThickness = C::thicknessOfOuterCircleLineType3;
        dial.bandThickness = 20;
    } else {
        dial.radius = C::minCircleRadiusForAllGauge;
        dial.lineThickness = C::minOuterLineThicknessForGaugeType3;
        dial.bandThickness = C::minLineThicknessForAllGauge;
    }
    dial.outerRadius = dial.radius + dial.lineThickness * 0.5;
    // Steps inward from the ring's centre line: half the ring, the gap, then half the band. With a
    // radius of 87 this is 87 - 3 - 0 - 10 = 74, so the band covers 64 to 84 and meets the ring's
    // inner edge at 84.
    dial.bandRadius = ((dial.radius - dial.lineThickness * 0.5) - C::inBetweenSpaceOfOuterAndInnerCircleType3) -
                      dial.bandThickness * 0.5;
    return dial;
}

Dial ringDial(UIKit::CGSize size) {
    Dial dial;
    const bool wide = !(size.width < C::minAvailableWidthForAllGauge);
    dial.center = {size.width * 0.5, size.height * 0.5};
    dial.radius = wide ? size.height + (-114.5) : C::minCircleRadiusForAllGauge;
    dial.lineThickness = wide ? 15.0 : C::minLineThicknessForAllGauge;
    dial.outerRadius = dial.radius + dial.lineThickness * 0.5;
    return dial;
}

UIKit::CGPoint pointOnCircle(UIKit::CGPoint center, UIKit::CGFloat radius, double angle) {
    return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

double halfDialAngle(double value, double maximum) {
    // 25 of 100 gives 1.25π, halfway between left and straight up.
    return kPi + (value * kPi) / maximum;
}

double openDialAngle(double value, double maximum) {
    // 50 of 100 gives 0.95π + 0.55π = 1.5π, the top of the dial.
    return kOpenDialStart + (value * kOpenDialSweep) / maximum;
}

double ringAngle(double value, double maximum) {
    // Zero stands at the bottom and values grow clockwise: 25 of 100 gives π, the left side.
    return (value * 6.283185307179586) / maximum + 1.5707963267948966;
}

UIKit::CGFloat barPosition(UIKit::CGFloat width, double value, double maximum) {
    const UIKit::CGFloat length = (width - kBarInset) - kBarInset;
    // For a width of 358 the bar is 300 long, so 50 of 100 lands at 150 + 29 = 179, the middle.
    return (length * value) / maximum + kBarInset;
}

std::optional<UIKit::CGFloat> bottomPaddingForMinMaxLabel(std::optional<GaugeType> type) {
    if (!type) return std::nullopt;
    switch (*type) {
        case GaugeType::first: return C::bottomPaddingOfCircleCenterType1 - 5;
        case GaugeType::second: return C::bottomPaddingOfCircleCenterType2 - 15;
        case GaugeType::third: return C::bottomPaddingOfCircleCenterType3 - 15;
        case GaugeType::fourth:
        case GaugeType::fifth: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<UIKit::CGFloat> bottomPaddingForCurrentValueLabel(std::optional<GaugeType> type) {
    if (!type) return std::nullopt;
    switch (*type) {
        case GaugeType::first: return C::bottomPaddingOfCircleCenterType1 - 12;
        case GaugeType::second: return C::bottomPaddingOfCircleCenterType2 - 12;
        case GaugeType::third: return C::bottomPaddingOfCircleCenterType3 - 12;
        case GaugeType::fifth: return 73;
        case GaugeType::fourth: return std::nullopt;  // centred instead
    }
    return std::nullopt;
}

TargetLabelSide targetLabelSide(std::optional<GaugeType> type, const std::string& targetValue,
                                const std::string& maxValue) {
    const double target = scaleNumberOrZero(targetValue);
    const double half = scaleNumberOrZero(maxValue) * 0.5;
    // The bar is tested first, so its label is centred whatever the numbers say. Unreadable texts
    // count as 0; with both unreadable, 0 equals 0 and the label is centred as well.
    if (type == GaugeType::fifth || target == half) return TargetLabelSide::centredAbove;
    return target < half ? TargetLabelSide::left : TargetLabelSide::right;
}

std::optional<double> targetOnScale(const std::string& targetValue, const std::string& maxValue) {
    const auto maximum = scaleNumber(maxValue);
    // The negated test also keeps the clamp below valid, which needs a lower bound no greater than
    // the upper. On a maximum of 100, a target of 120 stands at 100 and one of -5 at 0.
    if (!maximum || !(*maximum > 0)) return std::nullopt;
    return std::clamp(scaleNumberOrZero(targetValue), 0.0, *maximum);
}

std::string shortestDecimalText(double value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return std::to_string(value);
    std::string text(buffer, end);
    if (!std::isfinite(value)) return text;
    // Whole numbers come out of to_chars without a point, so 80 becomes "80" and then "80.0". Text
    // with an exponent is left alone, since ".0" after the exponent would not be a number.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

}  // namespace plexora::gauge
