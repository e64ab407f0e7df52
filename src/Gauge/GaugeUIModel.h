#pragma once
// The decoded gauge description. The markup kit that owns these types is not
// part of the library yet; this is the least the gauge needs of it, with JSON
// keys named as the fields (gaugeType "type1" … "type5"). The markup kit's
// owner replaces it.

#include "Base/Error.h"
#include "Base/Expected.h"
#include "UIKit/Geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plexora {

// Raw values are the JSON texts that select each dial.
enum class GaugeType { first, second, third, fourth, fifth };
std::optional<GaugeType> gaugeTypeFromRawValue(std::string_view text);
std::string rawValue(GaugeType type);

struct GaugeRange {
    std::optional<std::string> color;
    std::optional<std::string> value;
    bool operator==(const GaugeRange&) const = default;
};

// The text style of a group of labels.
struct GaugeTextProperties {
    UIKit::CGFloat fontSize = 12;
    bool isBold = false;
    bool isItalic = false;
    std::optional<std::string> textColor;
    bool operator==(const GaugeTextProperties&) const = default;
};

struct GaugeUIModel {
    std::optional<GaugeType> gaugeType;
    std::optional<std::string> currentValue;
    std::optional<std::string> maxValue;
    std::optional<std::string> maxDisplayValue;
    std::optional<std::string> targetValue;
    std::optional<std::string> targetDisplayValue;
    std::optional<std::string> currentValueTitle;
    std::optional<std::string> valueType;
    std::optional<std::string> filledColor;
    std::optional<std::string> nonFilledColor;
    std::optional<std::string> backgroundColor;
    std::optional<std::string> targetColor;
    std::optional<std::string> pointerColor;
    std::optional<std::vector<GaugeRange>> ranges;
    // Keys "minMaxTextProperties", "currentValueTextProperties",
    // "targetTextProperties"; absent ones give the default style.
    GaugeTextProperties minMaxTextProperties;
    GaugeTextProperties currentValueTextProperties;
    GaugeTextProperties targetTextProperties;

    GaugeTextProperties getMinMaxTextProperties() const { return minMaxTextProperties; }
    GaugeTextProperties getCurrentValueTextProperties() const { return currentValueTextProperties; }
    GaugeTextProperties getTargetTextProperties() const { return targetTextProperties; }

    // A JSON object text; a member of the wrong type, an unknown gauge type
    // or text that is not JSON is an error naming the member.
    static Base::Expected<GaugeUIModel, Base::Error> decode(std::string_view json);

    bool operator==(const GaugeUIModel&) const = default;
};

}  // namespace plexora
