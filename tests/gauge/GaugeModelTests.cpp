/*
 * Checks how gauge JSON becomes a model and how the model's texts become numbers, colours and
 * fonts. withGaugeJson() either decodes the whole text into a handler or gives none and writes a
 * debug line; the handler then works out the value to draw from the model it holds. The current
 * value is read leniently, while whole numbers and range values are read strictly and give nothing
 * on a stray character. The tests read results directly and never show a view.
 */
#include "GaugeFixture.h"

#include "Gauge/GaugeUIHandler.h"
#include "Gauge/UIColor+GetColorFrom.h"
#include "RIRavaRodidirov/Plexora.h"

#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace plexora;

namespace {

class GaugeModelTest : public GaugeFixture {};

// When decoding fails the check records it, and an empty handler is returned so that the remaining
// cases still run instead of reading an empty optional.
GaugeUIHandler handlerOf(nlohmann::json members) {
    auto handler = GaugeUIHandler::withGaugeJson(gaugeJson(members));
    EXPECT_TRUE(handler) << members.dump();
    return handler.value_or(GaugeUIHandler{});
}

struct ValueCase {
    const char* current;
    const char* maximum;
    const char* valueType;  // null: none
    double expected;
};

// The value is raised to zero first and then cut to the maximum. That order shows when the maximum
// is negative: 5 of -10 gives -10, where the reverse order would give 0.
TEST_F(GaugeModelTest, CurrentValueIsReadLenientlyAndHeldWithinTheMaximum) {
    // Characters that are no part of a number are dropped, so "3/4" reads as 34 unless the value
    // type marks it as a fraction, when only the part before the slash counts.
    const std::vector<ValueCase> cases{
        {"1,234.5", "2000", nullptr, 1234.5},
        {"75%", "100", nullptr, 75},
        {"3/4", "100", "fraction", 3},
        {"3/4", "100", nullptr, 34},
        {"3/4", "20", nullptr, 20},  // 34 held at the maximum
        {"12/20", "100", "fracwithval", 12},
        {"3/4", "100", "Fraction", 34},  // only the exact lower-case texts are fractions
        {"-5", "100", nullptr, 0},       // below zero stands at zero, not at 5
        {"-58", "100", nullptr, 0},
        {"\u221258", "100", nullptr, 0},  // the typographic minus
        {"-58/100", "100", "fraction", 0},
        {"-1,234.5%", "100", nullptr, 0},
        {"58-", "100", nullptr, 58},  // a mark after the number is no sign
        {"250", "200", nullptr, 200},
        {"abc", "100", nullptr, 0},
        {"5", "-10", nullptr, -10},  // a negative maximum wins over any value
        {"5", "abc", nullptr, 0},
        {"50", "100.5", nullptr, 50},
    };
    for (const auto& c : cases) {
        nlohmann::json json{{"currentValue", c.current}, {"maxValue", c.maximum}};
        // The key is left out when there is no value type, which tests a missing field and not a
        // null one.
        if (c.valueType) json["valueType"] = c.valueType;
        EXPECT_NEAR(handlerOf(json).getActualValueWithInLimit(), c.expected, 1e-3)
            << c.current << " of " << c.maximum << " as " << (c.valueType ? c.valueType : "-");
    }
    EXPECT_EQ(handlerOf({{"currentValue", "5"}}).getActualValueWithInLimit(), 0) << "no maximum";
    EXPECT_EQ(handlerOf({{"maxValue", "100"}}).getActualValueWithInLimit(), 0) << "no current value";
}

TEST_F(GaugeModelTest, DecodesEveryFieldAndReportsTextThatIsNoGauge) {
    const auto handler = handlerOf({{"gaugeType", "type3"},
                                    {"currentValue", "40"},
                                    {"maxValue", "100"},
                                    {"maxDisplayValue", "100 kg"},
                                    {"ranges", {{{"color", "#FF0000"}, {"value", "30"}}, {{"value", "70"}}}},
                                    {"minMaxTextProperties", {{"fontSize", 9}, {"isBold", true}, {"textColor", "#00FF00"}}}});
    const GaugeUIModel& model = handler.gaugeUIModel;
    EXPECT_EQ(model.gaugeType, GaugeType::third);
    EXPECT_EQ(model.maxDisplayValue, "100 kg");
    ASSERT_TRUE(model.ranges);
    // A range without a colour keeps its place in the list with no colour set; it is not dropped.
    EXPECT_EQ(*model.ranges, (std::vector<GaugeRange>{{"#FF0000", "30"}, {std::nullopt, "70"}}));
    // The flag missing from the JSON reads as false, and a missing property group, as for the
    // target, equals a default one.
    EXPECT_EQ(model.getMinMaxTextProperties(), (GaugeTextProperties{9, true, false, "#00FF00"}));
    EXPECT_EQ(model.getTargetTextProperties(), GaugeTextProperties{});

    std::vector<std::string> debug;
    // The sink holds a reference to the local vector, so it has to be removed before the test
    // ends. The lines arrive as views and are copied into strings to be kept.
    RIRavaRodidirov::setDebugSink([&](std::string_view line) { debug.emplace_back(line); });
    // One wrong field refuses the whole text: a number where a string is expected, an unknown type
    // name, or a single object in place of the list of ranges.
    for (const char* bad : {"", "not json", "[1, 2]", R"({"maxValue": 100})", R"({"gaugeType": "type9"})",
                            R"({"ranges": {"value": "1"}})"}) {
        debug.clear();
        EXPECT_FALSE(GaugeUIHandler::withGaugeJson(bad)) << bad;
        EXPECT_EQ(debug.size(), 1u) << bad << ": the reason goes to debug output";
    }
    RIRavaRodidirov::setDebugSink(nullptr);
}

TEST_F(GaugeModelTest, WholeNumbersAndRangeValuesAreReadStrictly) {
    // One leading sign is allowed and the rest must be digits. The largest 64-bit value is
    // accepted, and one more gives no value instead of wrapping round.
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> wholes{
        {"100", 100},  {"+7", 7},         {"-10", -10},         {"0", 0},        {"", std::nullopt},
        {"+", std::nullopt}, {"-", std::nullopt}, {"99.5", std::nullopt}, {"1,000", std::nullopt},
        {" 100", std::nullopt}, {"1e2", std::nullopt}, {"+-5", std::nullopt},
        {"9223372036854775807", INT64_MAX}, {"9223372036854775808", std::nullopt},
    };
    for (const auto& [text, expected] : wholes) EXPECT_EQ(wholeNumber(text), expected) << "\"" << text << "\"";

    // Unlike whole numbers, range values may have a fraction or an exponent, so "1e1" is 10, but
    // spaces on either side and trailing marks are refused.
    const std::vector<std::pair<std::string, std::optional<double>>> ranges{
        {"12.5", 12.5}, {"1e1", 10}, {"-5", -5}, {"", std::nullopt}, {" 5", std::nullopt},
        {"5 ", std::nullopt}, {"5%", std::nullopt}, {"\t5", std::nullopt}, {"abc", std::nullopt},
    };
    for (const auto& [text, expected] : ranges) EXPECT_EQ(rangeValue(text), expected) << "\"" << text << "\"";
}

TEST_F(GaugeModelTest, ColourTextsOfEveryFormAndTheClearColourForTheRest) {
    using UIKit::UIColor;
    // The prefixes are matched in lower case, and rgba needs its fourth part. In the eight-digit
    // form the last pair is the opacity: 80 in hex is 128, giving 128 / 255. A component that is
    // no number counts as 0 and does not spoil the rest.
    const std::vector<std::pair<std::optional<std::string>, UIColor>> cases{
        {"rgba(255, 0, 0, 0.5)", UIColor(1, 0, 0, 0.5)},
        {"rgba(255,0,0)", UIColor::clear()},
        {"rgb(0, 128, 255)", UIColor(0, 128 / 255.0, 1, 1)},
        {"rgb(255,0,0)", UIColor(1, 0, 0, 1)},
        {"RGB(1,2,3)", UIColor::clear()},
        {"#ff000080", UIColor(1, 0, 0, 128 / 255.0)},
        {"#ff0000", UIColor(1, 0, 0, 1)},
        {"ff0000", UIColor::clear()},
        {"red", UIColor::clear()},
        {"", UIColor::clear()},
        {std::nullopt, UIColor::clear()},
        {"rgb(x,2,3)", UIColor(0, 2 / 255.0, 3 / 255.0, 1)},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(getColorFrom(text), expected) << text.value_or("<none>");
    }
}

TEST_F(GaugeModelTest, DefaultColoursAreTheSystemColoursAndLightGreyTrack) {
    EXPECT_EQ(GaugeUIConstants::defaultNonFilledColor(), UIKit::UIColor(245 / 255.0, 245 / 255.0, 245 / 255.0, 1));
    EXPECT_EQ(GaugeUIConstants::defaultFilledColor(), UIKit::UIColor::gray());
    EXPECT_EQ(GaugeUIConstants::defaultTargetDashedLineColor(), UIKit::UIColor::black());
    // These functions return references, so the list can hold addresses and the loop compares the
    // shared colours without copying them.
    for (const auto* color :
         {&GaugeUIConstants::defaultMinMaxLabelTxtColor(), &GaugeUIConstants::pointerFillColorType2()}) {
        EXPECT_EQ(*color, UIKit::UIColor::label()) << "black in light, white in dark";
    }
    EXPECT_EQ(&GaugeUIConstants::defaultFilledColor(), &GaugeUIConstants::defaultFilledColor()) << "made once";
}

TEST_F(GaugeModelTest, LabelFontCarriesTheAskedTraitsAtTheAskedSize) {
    // A handler with no decoded model is enough, since the font depends only on the arguments.
    const GaugeUIHandler handler;
    using Traits = UIKit::UIFontDescriptorSymbolicTraits;
    const UIKit::UIFont plain = handler.getFont(15, false, false);
    EXPECT_EQ(plain.pointSize(), 15);
    EXPECT_EQ(plain.symbolicTraits(), Traits::none);
    const UIKit::UIFont both = handler.getFont(15, true, true);
    EXPECT_EQ(both.pointSize(), 15);
    // Traits are a set of flags, so bold and italic are looked for one at a time, and the plain
    // font is the one compared with none.
    EXPECT_TRUE(UIKit::contains(both.symbolicTraits(), Traits::traitBold));
    EXPECT_TRUE(UIKit::contains(both.symbolicTraits(), Traits::traitItalic));
    EXPECT_TRUE(UIKit::contains(handler.getFont(10, false, true).symbolicTraits(), Traits::traitItalic));
}

}  // namespace
