#pragma once
// The decoded gauge with the two services every drawing needs: the current
// value as a number held between 0 and the maximum, and the labels' font.
// Also the gauge's fixed sizes and colours, and the two strict number
// readings the drawing routines use.

#include "Gauge/GaugeUIModel.h"

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace plexora {

struct GaugeUIHandler {
    GaugeUIModel gaugeUIModel;

    // Null when the text is not a gauge; the reason goes to debug output.
    static std::optional<GaugeUIHandler> withGaugeJson(std::string_view json);

    // The current value read leniently ("1,234.5", "75%", "3/4" as a
    // fraction), held at or below the maximum and at or above 0; 0 without
    // a current value or a readable maximum.
    UIKit::CGFloat getActualValueWithInLimit() const;
    // The application's font at the size, with the asked traits when its
    // family has them.
    UIKit::UIFont getFont(UIKit::CGFloat fontSize, bool isBold, bool isItalic) const;

    bool operator==(const GaugeUIHandler&) const = default;
};

// A base-10 integer written in full: optional sign, digits only, in range.
std::optional<std::int64_t> wholeNumber(std::string_view text);
// wholeNumber, or 0 for anything else.
std::int64_t wholeNumberOrZero(std::string_view text);
// A maximum or target on the gauge's scale: a decimal number as the current
// value is read ("99.5", "-3"), so a maximum that is not whole still gives
// the scale its length; none for anything else.
std::optional<double> scaleNumber(std::string_view text);
// scaleNumber, or 0 for anything else.
double scaleNumberOrZero(std::string_view text);
// A number as the C library reads it in the C locale, the whole text
// consumed, not starting with white space ("12.5", "1e1", "-5").
std::optional<double> rangeValue(std::string_view text);

// Fixed sizes, paddings, dash lengths and default colours of the drawing.
struct GaugeUIConstants {
    static const UIKit::UIColor& defaultNonFilledColor();
    static const UIKit::UIColor& defaultFilledColor();
    static const UIKit::UIColor& defaultMinMaxLabelTxtColor();
    static const UIKit::UIColor& defaultCurrentValueLabelTxtColor();
    static const UIKit::UIColor& defaultTargetValueLabelTxtColor();
    static const UIKit::UIColor& defaultTargetDashedLineColor();
    static const UIKit::UIColor& pointerFillColorType1();
    static const UIKit::UIColor& pointerStrokeColorType1();
    static const UIKit::UIColor& pointerFillColorType2();
    static const UIKit::UIColor& pointerStrokeColorType2();

    static constexpr double lineLengthOfTargetType1 = 3.0;
    static constexpr double spaceLengthOfTargetType1 = 3.0;
    static constexpr double lineLengthOfTargetType2 = 3.0;
    static constexpr double spaceLengthOfTargetType2 = 3.0;
    static constexpr double lineLengthOfTargetType3 = 3.0;
    static constexpr double spaceLengthOfTargetType3 = 3.0;
    static constexpr double lineLengthOfTargetType5 = 2.0;
    static constexpr double spaceLengthOfTargetType5 = 0.0;

    static constexpr UIKit::CGFloat minAvailableWidthForAllGauge = 200.0;
    static constexpr UIKit::CGFloat minCircleRadiusForAllGauge = 45.0;
    static constexpr UIKit::CGFloat minLineThicknessForAllGauge = 15.0;
    static constexpr UIKit::CGFloat bottomPaddingOfCircleCenterType1 = 63.0;
    static constexpr UIKit::CGFloat topPaddingOfGaugeType1 = 50.0;
    static constexpr UIKit::CGFloat bottomPaddingOfCircleCenterType2 = 63.0;
    static constexpr UIKit::CGFloat topPaddingOfGaugeType2 = 50.0;
    static constexpr UIKit::CGFloat bottomPaddingOfCircleCenterType3 = 63.0;
    static constexpr UIKit::CGFloat topPaddingOfGaugeType3 = 50.0;
    static constexpr UIKit::CGFloat thicknessOfOuterCircleLineType3 = 6.0;
    static constexpr UIKit::CGFloat minOuterLineThicknessForGaugeType3 = 5.0;
    static constexpr UIKit::CGFloat inBetweenSpaceOfOuterAndInnerCircleType3 = 0.0;
};

// Not used by the system; kept for hosts that hold a gauge's text.
class GaugeHandler {
public:
    explicit GaugeHandler(std::string json);
    virtual ~GaugeHandler();
    const std::string& json() const { return m_json; }
    // The gauge's text as given.
    std::string parse() const;

private:
    std::string m_json;
};

}  // namespace plexora
