/*
 * Checks how a label aligns, measures, wraps, shrinks and colours its text. The expected sizes
 * rest on text measuring in which a character is half the point size wide and a line at 10 points
 * is 12 high, so they can be worked out by counting characters. Measuring the intrinsic size and
 * laying out in the bounds may use different fonts, and one test interleaves the two. Other tests
 * change platform settings, such as the layout direction or text size, and read what the label
 * makes of them.
 */
#include "TextTestFixture.h"

#include "UIKit/UILabel.h"

#include <gtest/gtest.h>

using namespace UIKit;

namespace {

class LabelTest : public TextTestFixture {};

}  // namespace

TEST_F(LabelTest, NaturalAlignmentFollowsTheLayoutDirection) {
    // One row gives the app's direction, the view's own attribute, the alignment set on the label
    // and the alignment it should resolve to. Natural follows the attribute when that forces a
    // direction and the app otherwise; left and center stay as given even when the app runs right
    // to left.
    struct Case {
        UIUserInterfaceLayoutDirection appDirection;
        UISemanticContentAttribute attribute;
        NSTextAlignment alignment;
        NSTextAlignment expected;
    };
    using D = UIUserInterfaceLayoutDirection;
    using S = UISemanticContentAttribute;
    const Case cases[] = {
        {D::leftToRight, S::unspecified, NSTextAlignment::natural, NSTextAlignment::left},
        {D::rightToLeft, S::unspecified, NSTextAlignment::natural, NSTextAlignment::right},
        {D::rightToLeft, S::forceLeftToRight, NSTextAlignment::natural, NSTextAlignment::left},
        {D::leftToRight, S::forceRightToLeft, NSTextAlignment::natural, NSTextAlignment::right},
        {D::rightToLeft, S::unspecified, NSTextAlignment::left, NSTextAlignment::left},
        {D::rightToLeft, S::unspecified, NSTextAlignment::center, NSTextAlignment::center},
    };
    for (const Case& c : cases) {
        PlatformSettings::setLayoutDirection(c.appDirection);
        auto window = makeWindow();
        auto label = UIView::make<UILabel>(CGRect(0, 0, 200, 20));
        window->addSubview(label);
        label->setSemanticContentAttribute(c.attribute);
        label->setTextAlignment(c.alignment);
        EXPECT_EQ(label->effectiveTextAlignment(), c.expected)
            << int(c.appDirection) << "/" << int(c.attribute);
    }
    PlatformSettings::setLayoutDirection(UIUserInterfaceLayoutDirection::rightToLeft);
    auto label = UIView::make<UILabel>(CGRect(0, 0, 200, 20));
    // Four characters at 10 points are 20 wide, so right alignment puts them at 200 - 20 = 180,
    // and a 12 point line centred in a height of 20 starts at 4.
    label->setText("abcd");
    label->setFont(UIFont::systemFont(10));
    // The text sits at the trailing (right) edge.
    EXPECT_EQ(label->textRect(label->bounds(), 1), CGRect(180, 0, 20, 12).offsetBy(0, 4));
}

TEST_F(LabelTest, SizesComeFromTheMeasurerAndWrapAtThePreferredWidth) {
    auto label = UIView::make<UILabel>();
    label->setFont(UIFont::systemFont(10));
    EXPECT_EQ(label->intrinsicContentSize(), (CGSize{0, 0}));
    label->setText("one two three");
    EXPECT_EQ(label->intrinsicContentSize(), (CGSize{65, 12}));

    label->setNumberOfLines(0);
    // At 40 points a line holds 8 characters: "one two" takes 35 and "three" goes to a second
    // line. At 30 it holds 6, so each word gets its own line and the widest is 25.
    label->setPreferredMaxLayoutWidth(40);
    EXPECT_EQ(label->intrinsicContentSize(), (CGSize{35, 24}));
    EXPECT_EQ(label->sizeThatFits({30, 0}), (CGSize{25, 36}));
    label->setNumberOfLines(1);
    // Limited to one line, the 65 point text is reported no wider than the 40 points offered.
    EXPECT_EQ(label->sizeThatFits({40, 0}), (CGSize{40, 12}));

    // In its bounds: lines below the bottom are cut and the last one shows truncated.
    label->setNumberOfLines(0);
    // Two lines need 24 points and the frame has 20, so just the first fits.
    label->setFrame(CGRect(0, 0, 40, 20));
    EXPECT_EQ(label->visibleLineCount(), 1u);
    EXPECT_TRUE(label->isTruncated());
}

TEST_F(LabelTest, AttributedTextKeepsItsRunsAndShowsInTheDump) {
    auto label = UIView::make<UILabel>();
    label->setFont(UIFont::systemFont(10));
    label->setTextColor(UIColor::red());
    NSMutableAttributedString text("Name *");
    // The range covers the asterisk alone, at index 5. Its own colour wins over the label's, while
    // the font, which the text does not set, comes from the label.
    text.addAttribute(NSAttributedStringKey::foregroundColor, UIColor::systemRed(), NSRange{5, 1});
    label->setAttributedText(text);
    auto shown = *label->attributedText();
    EXPECT_EQ(*colorAttribute(shown.attributes(0), NSAttributedStringKey::foregroundColor), UIColor::red());
    EXPECT_EQ(*colorAttribute(shown.attributes(5), NSAttributedStringKey::foregroundColor),
              UIColor::systemRed());
    EXPECT_EQ(*fontAttribute(shown.attributes(5)), UIFont::systemFont(10));
    EXPECT_EQ(label->text(), "Name *");
    auto attrs = label->debugAttributes();
    EXPECT_NE(std::find(attrs.begin(), attrs.end(), "text=\"Name *\""), attrs.end());

    label->setText(std::nullopt);
    EXPECT_FALSE(label->hasText());
    EXPECT_FALSE(label->attributedText());
}

TEST_F(LabelTest, ShrinksToFitAndFollowsTheTextSize) {
    auto label = UIView::make<UILabel>(CGRect(0, 0, 50, 20));
    label->setFont(UIFont::systemFont(20));
    label->setText("abcdefghij");  // 100 points at 20
    label->setAdjustsFontSizeToFitWidth(true);
    // Fitting 100 points into 50 takes a factor of 0.5, which gives 20 * 0.5 = 10. A minimum of
    // 0.8 stops at 16, where the text still needs 80 points.
    label->setMinimumScaleFactor(0.5);
    EXPECT_NEAR(label->fittingFont().pointSize(), 10, 0.01);
    label->setMinimumScaleFactor(0.8);
    EXPECT_NEAR(label->fittingFont().pointSize(), 16, 0.01);  // never below the minimum

    auto window = makeWindow();
    auto dynamic = UIView::make<UILabel>();
    dynamic->setFont(UIFont::preferredFont(UIFontTextStyle::body));
    dynamic->setAdjustsFontForContentSizeCategory(true);
    window->addSubview(dynamic);
    // The category changes after the label is in the window, and the label picks up the new body
    // size without its font being set again.
    PlatformSettings::setContentSizeCategory(UIContentSizeCategory::accessibilityMedium);
    EXPECT_EQ(dynamic->font().pointSize(), 28);
}

// A label shrunk to fit its width lays out at the smaller font, yet measures
// at its own as a fresh label does, both ways round; a new font is measured
// anew.
TEST_F(LabelTest, MeasuringAtItsOwnFontAfterAShrunkLayoutGivesTheOwnSize) {
    const auto make = [] {
        auto label = UIView::make<UILabel>(CGRect(0, 0, 50, 20));
        label->setFont(UIFont::systemFont(20));
        label->setText("abcdefghij");
        label->setAdjustsFontSizeToFitWidth(true);
        label->setMinimumScaleFactor(0.5);
        return label;
    };
    const CGSize own = make()->intrinsicContentSize();
    auto label = make();
    // The layout is read before measuring, so a shrunk result already exists that the measurement
    // must not reuse.
    const CGFloat shrunkWidth = label->textLayout().size.width;
    EXPECT_LT(shrunkWidth, own.width);
    EXPECT_EQ(label->intrinsicContentSize(), own) << "after the shrunk layout";
    EXPECT_EQ(label->textLayout().size.width, shrunkWidth) << "after measuring at its own font";
    label->setFont(UIFont::systemFont(30));
    EXPECT_GT(label->intrinsicContentSize().height, own.height);
}

TEST_F(LabelTest, HighlightedTextColourShowsOnlyWhileHighlighted) {
    auto label = UIView::make<UILabel>();
    label->setTextColor(UIColor::red());
    EXPECT_FALSE(label->highlightedTextColor());
    label->setHighlighted(true);
    EXPECT_EQ(label->currentTextColor(), UIColor::red()) << "highlighted, with no colour for it";
    label->setHighlightedTextColor(UIColor::blue());
    EXPECT_EQ(label->currentTextColor(), UIColor::blue());
    label->setHighlightedTextColor(UIColor::green());
    EXPECT_EQ(*label->highlightedTextColor(), UIColor::green());
    label->setHighlighted(false);
    EXPECT_EQ(label->currentTextColor(), UIColor::red());
    label->setHighlighted(true);
    // Clearing the highlight colour while highlighted falls back to the normal text colour.
    label->setHighlightedTextColor(std::nullopt);
    EXPECT_EQ(label->currentTextColor(), UIColor::red());
}
