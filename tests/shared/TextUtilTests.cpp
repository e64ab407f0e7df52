/*
 * Checks the text helpers: reading numbers, finding a substring, marking search words and
 * shrinking wide attachments. Positions are counted in UTF-16 units throughout, because attributed
 * strings use them too. The highlight tests do not look at the text but collect the marked ranges
 * from the attribute runs and compare those.
 */
#include "AssetsFixture.h"

#include "Extensions/String+Utilities.h"

#include "UIKit/NSAttributedString.h"

#include <gtest/gtest.h>

using namespace plexora;
using Foundation::NSRange;

namespace {

using TextUtilTest = AssetsFixture;

TEST_F(TextUtilTest, NumbersReadInEnglishNotationFirst) {
    // German uses the comma as decimal sign and the point to group digits. Reading "3.5" by the
    // device's rules first could therefore give another number, which makes the order of the two
    // attempts visible.
    UIKit::PlatformSettings::setLocaleIdentifier("de_DE");
    EXPECT_EQ(toCGFloatInEngLocale("3.5"), 3.5);
    EXPECT_EQ(toCGFloatInEngLocale("3,5"), 3.5);  // not English: read as the device writes numbers
    EXPECT_EQ(toCGFloatInEngLocale("-12"), -12);
    // Text that is no number gives 0, so a caller cannot tell it from a real "0".
    EXPECT_EQ(toCGFloatInEngLocale("abc"), 0);
    EXPECT_EQ(toCGFloatInEngLocale(""), 0);
    // The value passes through a float, and 0.1f widened to double is about 0.1000000015, so a
    // comparison with plain 0.1 would fail.
    EXPECT_EQ(toCGFloatInEngLocale("0.1"), static_cast<double>(0.1f));  // float precision
}

TEST_F(TextUtilTest, RangesAreNonOverlappingUtf16Ranges) {
    // Each expected pair is start and length. In "aaa" the search goes on at 2 after the match at
    // 0, and the single letter left there cannot match again. In the emoji text the first x is at
    // 2, the accented letter takes one unit at 3, and the second x is at 4. An empty search text
    // finds nothing.
    struct Case {
        const char* text;
        const char* search;
        std::vector<NSRange> expected;
    } cases[] = {
        {"a<br>b<br>", "<br>", {{1, 4}, {6, 4}}},
        {"aaa", "aa", {{0, 2}}},
        {"\xF0\x9F\x98\x80x\xC3\xA9x", "x", {{2, 1}, {4, 1}}},  // an emoji is two units
        {"abc", "", {}},
        {"abc", "d", {}},
        {"Abc", "a", {}},  // case matters
    };
    for (const auto& c : cases) EXPECT_EQ(ranges(c.text, c.search), c.expected) << c.text << " / " << c.search;
}

// Ranges that carry both the bold font and the single underline.
std::vector<NSRange> marked(const UIKit::NSAttributedString& text, double* size = nullptr) {
    std::vector<NSRange> out;
    for (const auto& [range, attributes] : text.runs()) {
        auto font = UIKit::fontAttribute(attributes);
        // A run needs both a font and underline style 1, and one with just one of them is skipped.
        if (!font || UIKit::numberAttribute(attributes, UIKit::NSAttributedStringKey::underlineStyle) != 1) continue;
        // With several matching runs the size of the last one stays, so the caller checks that
        // there is exactly one.
        if (size) *size = font->pointSize();
        out.push_back(range);
    }
    return out;
}

TEST_F(TextUtilTest, SearchWordsAreHighlightedIgnoringCase) {
    // "Sal" starts at 0 and "Ord" at 6, after "Sales" and the space.
    const std::vector<NSRange> expected{{0, 3}, {6, 3}};
    EXPECT_EQ(marked(boldAndUnderline("Sales Order", "sal ord", 14)), expected);
    EXPECT_EQ(marked(boldAndUnderline("Sales Order", "sal ord ", 14)), expected);  // a trailing space changes nothing
    // Two spaces in a row must not produce an empty word that disturbs the other two.
    EXPECT_EQ(marked(boldAndUnderline("Sales Order", "SAL  ORD", 14, false)), expected);
    EXPECT_TRUE(marked(boldAndUnderline("Sales Order", "xyz", 14)).empty());
    EXPECT_EQ(boldAndUnderline("", "a", 14).length(), 0);
}

TEST_F(TextUtilTest, DynamicHighlightSizeFollowsThePreferredTextSize) {
    // The size asked for is 14 each time, and the second number is what it becomes in that
    // category.
    const std::pair<UIKit::UIContentSizeCategory, double> table[] = {
        {UIKit::UIContentSizeCategory::medium, 14},
        {UIKit::UIContentSizeCategory::large, 15},
        {UIKit::UIContentSizeCategory::accessibilityMedium, 23},
    };
    for (auto [category, size] : table) {
        // Set before the highlight is made, since the size is worked out during that call.
        UIKit::PlatformSettings::setContentSizeCategory(category);
        double found = 0;
        ASSERT_EQ(marked(boldAndUnderline("Sales", "sa", 14, true), &found).size(), 1u);
        EXPECT_EQ(found, size);
    }
}

TEST_F(TextUtilTest, WideAttachmentsShrinkToTheWidth) {
    auto wide = std::make_shared<UIKit::NSTextAttachment>();
    // The factor is 300 / 1000, so the height goes from 500 to 150. The offset of -4 is not scaled
    // and keeps the image at its place on the line.
    wide->setBounds(UIKit::CGRect({0, -4}, {1000, 500}));
    auto narrow = std::make_shared<UIKit::NSTextAttachment>();
    // Already narrower than 300, so it must be neither shrunk nor enlarged.
    narrow->setBounds(UIKit::CGRect({0, 0}, {200, 100}));
    UIKit::NSMutableAttributedString text("before ");
    text.append(UIKit::NSAttributedString::withAttachment(wide));
    text.append(UIKit::NSAttributedString(" middle "));
    text.append(UIKit::NSAttributedString::withAttachment(narrow));

    // The attachments are shared with the text, so their new bounds can be read through the
    // pointers kept above.
    scaleDownImageToFit(text, 300);
    EXPECT_EQ(wide->bounds(), UIKit::CGRect({0, -4}, {300, 150}));
    EXPECT_EQ(narrow->bounds(), UIKit::CGRect({0, 0}, {200, 100}));
}

}  // namespace
