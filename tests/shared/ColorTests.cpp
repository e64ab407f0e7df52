/*
 * Covers the conversions between colours and text, the inversion of greys, the named colours of
 * the asset catalogue and the choice of a readable text colour. The parsers return an optional, so
 * each is tried with accepted and with rejected input, and accepted results go through one
 * component comparison with a small tolerance. Named colours need the assets the fixture provides,
 * while the contrast test at the end works on plain colours and runs without it.
 */
#include "AssetsFixture.h"

#include "Constants/ColorConstants.h"
#include "Constants/HelperColorConstants.h"
#include "Extensions/UIColor+Utilities.h"
#include "Utilities/PlexoraIcon.h"

#include "UIKit/UITraitCollection.h"

#include <gtest/gtest.h>

using namespace plexora;
using UIKit::UIColor;

namespace {

using ColorTest = AssetsFixture;

UIKit::UITraitCollection traits(UIKit::UIUserInterfaceStyle style) {
    UIKit::UITraitCollection t;
    t.userInterfaceStyle = style;
    return t;
}

// Takes an optional so that parser results can be passed directly, and a plain colour converts by
// itself. The label matters because a failure is reported at a line in here, not at the caller. A
// missing colour ends only this helper, and the calling test goes on.
void expectComponents(const std::optional<UIColor>& color, double r, double g, double b, double a,
                      const std::string& label) {
    ASSERT_TRUE(color) << label;
    const auto c = components(*color);
    EXPECT_NEAR(c.r, r, 1e-9) << label;
    EXPECT_NEAR(c.g, g, 1e-9) << label;
    EXPECT_NEAR(c.b, b, 1e-9) << label;
    EXPECT_NEAR(c.a, a, 1e-9) << label;
}

TEST_F(ColorTest, HexTextCutsEachComponentTowardZero) {
    EXPECT_EQ(hex(UIColor(1, 0, 0)), "#ff0000");
    EXPECT_EQ(hex(UIColor(0.5, 0, 0)), "#7f0000");
    EXPECT_EQ(hex(UIColor(0.999, 0.2, 1)), "#fe33ff");
}

TEST_F(ColorTest, InvertedTurnsOnlyGreys) {
    // A grey has three equal components, and each becomes one minus itself while alpha stays:
    // white at 0.4 turns into black at 0.4. Unequal components leave the colour as it was.
    expectComponents(inverted(UIColor(1, 1, 1, 0.4)), 0, 0, 0, 0.4, "white");
    expectComponents(inverted(UIColor(0.2, 0.4, 0.6)), 0.2, 0.4, 0.6, 1, "colour");
    // The given colour serves in light mode and its inversion in dark mode, so 0.25 becomes 0.75.
    const UIColor dynamic = dynamicColor(UIColor(0.25, 0.25, 0.25));
    expectComponents(dynamic.resolvedColor(traits(UIKit::UIUserInterfaceStyle::light)), 0.25, 0.25, 0.25, 1, "light");
    expectComponents(dynamic.resolvedColor(traits(UIKit::UIUserInterfaceStyle::dark)), 0.75, 0.75, 0.75, 1, "dark");
}

// In "#12G456" the scan ends with 0x12, or 18, which lands in the lowest byte and so in blue; the
// digits read are not treated as red. The rejected "12345#6" and "1#23456" have the right length
// of seven, so they show that the position of the sign is checked too.
TEST_F(ColorTest, SixDigitHexNeedsItsSignAndLengthAndStopsAtTheFirstNonHexDigit) {
    struct Case {
        const char* text;
        bool accepted;
        double r, g, b;
    } cases[] = {
        {"#FF8800", true, 1, 136 / 255.0, 0}, {"#12G456", true, 0, 0, 18 / 255.0},  // the scan stops at G
        {"FF8800", false, 0, 0, 0},           {"#FF88001", false, 0, 0, 0},
        {"#GG0000", false, 0, 0, 0},  // no digit at all
        {"12345#6", false, 0, 0, 0},  // the sign belongs in front
        {"1#23456", false, 0, 0, 0},          {"", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto color = hexString(c.text, 0.5);
        ASSERT_EQ(color.has_value(), c.accepted) << c.text;
        if (c.accepted) expectComponents(color, c.r, c.g, c.b, 0.5, c.text);
    }
}

TEST_F(ColorTest, EightDigitHexCarriesAlphaLast) {
    expectComponents(getColorWithAlphaFrom8Digit("#FF000080"), 1, 0, 0, 128 / 255.0, "#FF000080");
    expectComponents(getColorWithAlphaFrom8Digit("#11223344"), 0x11 / 255.0, 0x22 / 255.0, 0x33 / 255.0,
                     0x44 / 255.0, "#11223344");
    // Nine characters with the sign in front are needed. "#XX000080" has both and still fails,
    // because its scan finds no digit at the start.
    for (const char* rejected : {"FF000080", "#FF0000", "#FF0000800", "#", "#XX000080"})
        EXPECT_FALSE(getColorWithAlphaFrom8Digit(rejected)) << rejected;
}

TEST_F(ColorTest, RgbListNeedsThreeNumbers) {
    expectComponents(rgbString("rgb(255, 128, 0)", 1), 1, 128 / 255.0, 0, 1, "rgb()");
    expectComponents(rgbString("12,34,56", 0.3), 12 / 255.0, 34 / 255.0, 56 / 255.0, 0.3, "plain");
    // The rejected texts hold four numbers, two numbers, an empty field, a middle field with two
    // numbers in it, and no numbers at all.
    for (const char* rejected : {"rgba(1,2,3,0.5)", "1,2", "1,,3", "1,2 3,4", "a,b,c"})
        EXPECT_FALSE(rgbString(rejected, 1)) << rejected;
    // Above 255 gives an extended-range component, kept as it is.
    expectComponents(rgbString("300,0,0", 1), 300 / 255.0, 0, 0, 1, "300");
    EXPECT_EQ(hex(*rgbString("255,0,0", 1)), "#ff0000");
}

TEST_F(ColorTest, NamedColoursComeFromTheAssetsElseTheFallback) {
    const auto light = traits(UIKit::UIUserInterfaceStyle::light);
    const auto dark = traits(UIKit::UIUserInterfaceStyle::dark);

    const UIColor label = *ColorConstants::label();
    // Comparing the two resolved values shows that the asset has separate light and dark entries.
    // A fixed colour would resolve to the same value twice.
    EXPECT_NE(label.resolvedColor(light), label.resolvedColor(dark));  // the asset follows the appearance
    EXPECT_EQ(label, *UIColor::named("clr_label", frameworkBundle()));

    const UIColor missing = namedColor("clr_not_in_the_catalogue", UIColor(0.1, 0.2, 0.3));
    expectComponents(missing, 0.1, 0.2, 0.3, 1, "fallback");

    // Every member names an asset of the catalogue.
    for (const auto* member :
         {&ColorConstants::white(), &ColorConstants::black(), &ColorConstants::label(), &ColorConstants::secondaryLabel(),
          &ColorConstants::background(), &ColorConstants::secondaryBackground(), &ColorConstants::groupedBackground(),
          &ColorConstants::secondaryGroupedBackground(), &ColorConstants::tertiaryBackground(),
          &ColorConstants::tertiaryBackgroundGrouped(), &ColorConstants::systemBlue(),
          &HelperColorConstants::contentLabelTextColor(), &HelperColorConstants::contentButtonBorderColor(),
          &HelperColorConstants::actionLoadingBackgroundColor(), &HelperColorConstants::actionLoadingMaskColor(),
          &HelperColorConstants::actionLoadingSeparatorColor(), &HelperColorConstants::actionLoadingInnerRingColor(),
          &HelperColorConstants::alertButtonHighlightColor()}) {
        ASSERT_TRUE(member->has_value());
        EXPECT_TRUE(member->value().isDynamic());
    }
}

}  // namespace

// A text in a theme colour over the same colour at 15 % on the footer's
// ground, light and dark: the ink is brought to read at 4.5:1 or better,
// toward black on a light ground and toward white on a dark one, and an
// ink that already reads is left as it is.
TEST(ReadableInkTest, ATintOverItsOwnWashReadsOnLightAndDarkGrounds) {
    struct Case {
        const char* what;
        UIKit::UIColor ink;
        UIKit::UIColor ground;
        bool darker;
    };
    const Case cases[] = {
        {"blue on white", UIKit::UIColor(0, 0.478, 1, 1), UIKit::UIColor::white(), true},
        {"orange on white", UIKit::UIColor(0.82, 0.33, 0.18, 1), UIKit::UIColor::white(), true},
        {"teal on near black", UIKit::UIColor(0.1, 0.5, 0.5, 1), UIKit::UIColor::white(0.11), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Mixes 15 % ink with 85 % ground into the opaque colour behind the text. For blue on
        // white, red becomes 0.85 and green about 0.92, while blue stays at 1.
        const UIKit::UIColor seen = plexora::composited(c.ink.withAlphaComponent(0.15), c.ground);
        // Confirms that the case starts below the limit; otherwise the check after readableInk()
        // could pass with the ink unchanged.
        EXPECT_LT(plexora::contrastRatio(c.ink, seen), 4.5) << "the fault: the tint on its own wash";
        const UIKit::UIColor ink = plexora::readableInk(c.ink, seen);
        EXPECT_GE(plexora::contrastRatio(ink, seen), 4.5);
        const auto from = plexora::components(c.ink), to = plexora::components(ink);
        // The sum of the components stands in for brightness: a smaller sum means the ink moved
        // toward black, which is expected on white, and a larger or equal one fits the near-black
        // ground.
        EXPECT_EQ(to.r + to.g + to.b < from.r + from.g + from.b, c.darker);
    }
    // The largest possible ratio: (1 + 0.05) / (0 + 0.05) = 21.
    EXPECT_NEAR(plexora::contrastRatio(UIKit::UIColor::black(), UIKit::UIColor::white()), 21, 1e-9);
    const UIKit::UIColor black = UIKit::UIColor::black();
    EXPECT_EQ(plexora::readableInk(black, UIKit::UIColor::white()), black) << "already readable";
}
