#include "TextTestFixture.h"

#include "UIKit/FontRegistry.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UIFont.h"

#include <gtest/gtest.h>

using namespace UIKit;

namespace {

class TextMeasurementTest : public TextTestFixture {};

// Lines as their text, for readable failures.
std::vector<std::string> lineTexts(const TextLayout& layout, const NSAttributedString& text) {
    std::vector<std::string> out;
    for (auto& line : layout.lines) out.push_back(text.attributedSubstring(line.range).string());
    return out;
}

}  // namespace

TEST_F(TextMeasurementTest, MetricBackendWrapsWordsAtTheWidth) {
    // 10-point font: every character is 5 points wide, every line 12 tall.
    const UIFont font = UIFont::systemFont(10);
    struct Case {
        const char* text;
        CGFloat width;
        std::vector<std::string> lines;
        CGFloat usedWidth;
    };
    const Case cases[] = {
        {"hello world", 1000, {"hello world"}, 55},
        {"hello world", 50, {"hello ", "world"}, 25},
        {"hello world", 30, {"hello ", "world"}, 25},
        {"a bb ccc dddd", 35, {"a bb ", "ccc ", "dddd"}, 20},
        {"abcdefghij", 25, {"abcde", "fghij"}, 25},  // a long word breaks between characters
        {"one\ntwo", 1000, {"one", "two"}, 15},
        {"one\n\ntwo", 1000, {"one", "", "two"}, 15},
        {"trailing\n", 1000, {"trailing", ""}, 40},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80 x",
         10,
         {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80 ", "x"},
         10},                                    // emoji are one character
        {"spaces   ", 1000, {"spaces   "}, 30},  // trailing spaces take no width
    };
    for (const Case& c : cases) {
        const NSAttributedString text(c.text);
        TextLayoutOptions options;
        options.width = c.width;
        const TextLayout layout = TextMeasurer::current().layout(text, options, font);
        EXPECT_EQ(lineTexts(layout, text), c.lines) << c.text << " at " << c.width;
        EXPECT_DOUBLE_EQ(layout.size.width, c.usedWidth) << c.text;
        EXPECT_DOUBLE_EQ(layout.size.height, 12 * CGFloat(c.lines.size())) << c.text;
        EXPECT_EQ(TextMeasurer::current().lineCount(c.text, font, c.width), c.lines.size()) << c.text;
    }
    EXPECT_EQ(TextMeasurer::current().layout("", font, {}).lineCount(), 0u);
}

TEST_F(TextMeasurementTest, LineLimitTruncatesTheLastLine) {
    const UIFont font = UIFont::systemFont(10);
    TextLayoutOptions options;
    options.width = 50;
    options.numberOfLines = 2;
    options.lineBreakMode = NSLineBreakMode::byTruncatingTail;
    const TextLayout layout = TextMeasurer::current().layout("one two three four five six", font, options);
    ASSERT_EQ(layout.lineCount(), 2u);
    EXPECT_EQ(layout.unlimitedLineCount, 3u);
    EXPECT_FALSE(layout.lines[0].truncated);
    EXPECT_TRUE(layout.lines[1].truncated);
    EXPECT_TRUE(layout.isTruncated());
    EXPECT_DOUBLE_EQ(layout.lines[1].width, 50);  // runs into the ellipsis at the edge
    EXPECT_DOUBLE_EQ(layout.size.height, 24);
}

TEST_F(TextMeasurementTest, AttributedRunsSetWidthsHeightsAndSpacing) {
    NSMutableAttributedString text("ab cd");
    text.addAttribute(NSAttributedStringKey::font, UIFont::systemFont(20), NSRange{3, 2});
    text.addAttribute(NSAttributedStringKey::kern, 1.0, NSRange{0, 2});
    TextLayout one = TextMeasurer::current().layout(text, {}, UIFont::systemFont(10));
    // a, b: 5 + 1 kern each; space 5; c, d: 10 each.
    EXPECT_DOUBLE_EQ(one.size.width, 12 + 5 + 20);
    EXPECT_DOUBLE_EQ(one.size.height, 24);  // the tallest font sets the line

    NSParagraphStyle style;
    style.lineSpacing = 3;
    style.paragraphSpacing = 7;
    style.minimumLineHeight = 15;
    NSMutableAttributedString para("a\nb c", {{std::string(NSAttributedStringKey::paragraphStyle), style}});
    TextLayoutOptions narrow;
    narrow.width = 10;
    const TextLayout layout = TextMeasurer::current().layout(para, narrow, UIFont::systemFont(10));
    ASSERT_EQ(layout.lineCount(), 3u);
    EXPECT_DOUBLE_EQ(layout.lines[1].y, 15 + 3 + 7);
    EXPECT_DOUBLE_EQ(layout.lines[2].y, 15 + 3 + 7 + 15 + 3);
    EXPECT_DOUBLE_EQ(layout.size.height, 3 * 15 + 2 * 3 + 7);
}

TEST_F(TextMeasurementTest, FontFileBackendMeasuresRealGlyphs) {
    auto real = std::make_shared<FreeTypeTextMeasurer>();
    ScopedTextMeasurer scope(real);
    const UIFont font = UIFont::systemFont(20);
    const CGFloat narrow = TextMeasurer::current().width("iiii", font);
    const CGFloat wide = TextMeasurer::current().width("WWWW", font);
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, narrow * 2);
    EXPECT_EQ(TextMeasurer::current().name(), "freetype");
    // Shaping applies the font's kerning: "AV" is tighter than its parts.
    EXPECT_LT(TextMeasurer::current().width("AV", font),
              TextMeasurer::current().width("A", font) + TextMeasurer::current().width("V", font));
    // A registered font is measured from its own file.
    ASSERT_TRUE(FontRegistry::registerFont("/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"));
    const UIFont icons = *UIFont::named("FontAwesome", 20);
    EXPECT_GT(TextMeasurer::current().width("\xEF\x80\x93", icons), 0);  // U+F013
}
