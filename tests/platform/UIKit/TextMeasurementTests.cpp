#include "TextTestFixture.h"

#include "Foundation/StringUtils.h"
#include "UIKit/FontRegistry.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/TextRendering.h"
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

// Layouts are kept by text and width; anything else that decides the lines
// must reach the answer too.
TEST_F(TextMeasurementTest, AMeasuredTextIsMeasuredAgainWhenWhatDecidesItsLinesChanges) {
    const UIFont font = UIFont::systemFont(10);
    const NSAttributedString text("alpha beta gamma");
    TextLayoutOptions wide;
    wide.width = 1000;
    EXPECT_DOUBLE_EQ(TextMeasurer::current().layout(text, wide, font).size.width, 80);

    // Each variation against a measurer that keeps nothing (not installed).
    const MetricTextMeasurer fresh;
    NSMutableAttributedString kerned("alpha beta gamma");
    kerned.addAttribute(NSAttributedStringKey::kern, 2.0, NSRange{0, 5});
    struct Case {
        const char* what;
        NSAttributedString text;
        UIFont font;
        CGFloat width;
        std::size_t lines;
        NSLineBreakMode mode;
    };
    const Case cases[] = {
        {"same", text, font, 1000, 0, NSLineBreakMode::byWordWrapping},
        {"narrower", text, font, 30, 0, NSLineBreakMode::byWordWrapping},
        {"line limit", text, font, 30, 2, NSLineBreakMode::byWordWrapping},
        {"truncating", text, font, 30, 2, NSLineBreakMode::byTruncatingTail},
        {"character wrap", text, font, 33, 0, NSLineBreakMode::byCharWrapping},
        {"default font", text, UIFont::systemFont(14), 1000, 0, NSLineBreakMode::byWordWrapping},
        {"bold default font", text, UIFont::boldSystemFont(14), 1000, 0, NSLineBreakMode::byWordWrapping},
        {"attributes", kerned, font, 1000, 0, NSLineBreakMode::byWordWrapping},
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            TextLayoutOptions options;
            options.width = c.width;
            options.numberOfLines = c.lines;
            options.lineBreakMode = c.mode;
            const TextLayout kept = TextMeasurer::current().layout(c.text, options, c.font);
            const TextLayout made = fresh.layout(c.text, options, c.font);
            EXPECT_EQ(kept.size, made.size) << c.what << ", round " << round;
            EXPECT_EQ(kept.lineCount(), made.lineCount()) << c.what << ", round " << round;
            EXPECT_EQ(kept.isTruncated(), made.isTruncated()) << c.what << ", round " << round;
        }
    }

    // Another backend installed, then the first again.
    {
        ScopedTextMeasurer real(std::make_shared<FreeTypeTextMeasurer>());
        EXPECT_NE(TextMeasurer::current().layout(text, wide, font).size.width, 80);
    }
    EXPECT_DOUBLE_EQ(TextMeasurer::current().layout(text, wide, font).size.width, 80);

    // An attachment resized under the same text.
    auto attachment = std::make_shared<NSTextAttachment>();
    attachment->setBounds(CGRect(0, 0, 10, 10));
    const NSAttributedString pictured = NSAttributedString::withAttachment(attachment);
    EXPECT_DOUBLE_EQ(TextMeasurer::current().layout(pictured, wide, font).size.width, 10);
    attachment->setBounds(CGRect(0, 0, 30, 10));
    EXPECT_DOUBLE_EQ(TextMeasurer::current().layout(pictured, wide, font).size.width, 30);
}

// A long text of several paragraphs is laid out a paragraph at a time; its
// lines are those of the text laid out whole (a line limit it never reaches
// takes that road), with either backend, however its paragraphs end and
// whatever their styles and runs.
TEST_F(TextMeasurementTest, ALongTextLaysOutAsOneWhateverItsParagraphs) {
    const UIFont font = UIFont::systemFont(15);
    const auto paragraphs = [](const std::vector<std::string>& texts, const char* separator) {
        std::string out;
        for (int copy = 0; copy < 6; ++copy) {
            for (const auto& text : texts) {
                if (!out.empty()) out += separator;
                out += text;
            }
        }
        return out;
    };
    const std::string sentence =
        "The order arrived on Tuesday and was checked against its invoice before anyone signed for it. ";
    const std::string para = sentence + sentence + sentence;
    NSParagraphStyle spaced;
    spaced.lineSpacing = 2;
    spaced.paragraphSpacing = 9;
    spaced.paragraphSpacingBefore = 4;
    spaced.firstLineHeadIndent = 20;
    spaced.headIndent = 6;
    spaced.lineHeightMultiple = 1.3;
    NSMutableAttributedString runs(paragraphs({para, para.substr(0, 60)}, "\n"));
    // A bold run and a larger one, each across a paragraph's end.
    runs.addAttribute(NSAttributedStringKey::font, UIFont::boldSystemFont(15), NSRange{250, 120});
    runs.addAttribute(NSAttributedStringKey::font, UIFont::systemFont(24), NSRange{700, 300});
    runs.addAttribute(NSAttributedStringKey::kern, 0.5, NSRange{900, 400});
    struct Case {
        const char* what;
        NSAttributedString text;
        CGFloat width;
    };
    const Case cases[] = {
        {"paragraphs", NSAttributedString(paragraphs({para}, "\n")), 320},
        {"ends in a newline", NSAttributedString(paragraphs({para}, "\n") + "\n"), 320},
        {"empty paragraphs between", NSAttributedString(paragraphs({para, "", ""}, "\n")), 320},
        {"begins with a newline", NSAttributedString("\n" + paragraphs({para}, "\n")), 320},
        {"carriage returns", NSAttributedString(paragraphs({para, ""}, "\r\n")), 320},
        {"separators of other kinds", NSAttributedString(paragraphs({para}, "\u2028") + "\n" + para), 320},
        {"spacing and indents",
         NSAttributedString(paragraphs({para, ""}, "\n"),
                            {{std::string(NSAttributedStringKey::paragraphStyle), spaced}}),
         280},
        {"runs across paragraphs", runs, 300},
        {"other scripts",
         NSAttributedString(
             paragraphs({"Caf\u00e9 cr\u00e8me br\u00fbl\u00e9e " + para,
                         "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd", "\U0001F44D\U0001F3FD done"},
                        "\n")),
         250},
        {"unbounded width", NSAttributedString(paragraphs({para}, "\n")), greatestFiniteMagnitude},
    };
    const auto backends = {std::shared_ptr<const TextMeasurer>(std::make_shared<MetricTextMeasurer>()),
                           std::shared_ptr<const TextMeasurer>(std::make_shared<FreeTypeTextMeasurer>())};
    for (const auto& backend : backends) {
        ScopedTextMeasurer installed(backend);
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + ", " + backend->name();
            ASSERT_GE(c.text.length(), 1024) << what;
            TextLayoutOptions unlimited;
            unlimited.width = c.width;
            TextLayoutOptions whole = unlimited;
            whole.numberOfLines = 1000000;
            const TextLayout byParagraph = TextMeasurer::current().layout(c.text, unlimited, font);
            const TextLayout inOne = TextMeasurer::current().layout(c.text, whole, font);
            EXPECT_EQ(lineTexts(byParagraph, c.text), lineTexts(inOne, c.text)) << what;
            ASSERT_EQ(byParagraph.lineCount(), inOne.lineCount()) << what;
            for (std::size_t n = 0; n < inOne.lineCount(); ++n) {
                const TextLine& a = byParagraph.lines[n];
                const TextLine& b = inOne.lines[n];
                EXPECT_EQ(a.range, b.range) << what << ", line " << n;
                EXPECT_DOUBLE_EQ(a.width, b.width) << what << ", line " << n;
                EXPECT_DOUBLE_EQ(a.height, b.height) << what << ", line " << n;
                // Offsets are summed paragraph by paragraph: alike to far below a pixel.
                EXPECT_NEAR(a.y, b.y, 1e-6) << what << ", line " << n;
                EXPECT_NEAR(a.baseline, b.baseline, 1e-6) << what << ", line " << n;
            }
            const auto expectSize = [&](CGSize size, const char* how) {
                EXPECT_DOUBLE_EQ(size.width, inOne.size.width) << what << how;
                EXPECT_NEAR(size.height, inOne.size.height, 1e-6) << what << how;
            };
            expectSize(byParagraph.size, "");
            EXPECT_EQ(byParagraph.unlimitedLineCount, inOne.unlimitedLineCount) << what;
            expectSize(TextMeasurer::current().layoutSize(c.text, unlimited, font), ", its size alone");
            // A measurer that keeps nothing (not installed) lays it out alike.
            const TextLayout unkept = backend->name() == "metric"
                                          ? MetricTextMeasurer().layout(c.text, unlimited, font)
                                          : FreeTypeTextMeasurer().layout(c.text, unlimited, font);
            expectSize(unkept.size, ", nothing kept");
        }
    }
}

// A long text's paragraphs are kept and found again inside the next text
// measured: each edit of one paragraph (its characters or only its
// attributes, in any script) lays out as the edited text does afresh, the
// paragraphs it left alone kept or not.
TEST_F(TextMeasurementTest, AnEditedParagraphOfALongTextIsNeverTakenForTheOneBefore) {
    const UIFont font = UIFont::systemFont(15);
    const std::string sentence =
        "The order arrived on Tuesday and was checked against its invoice before anyone signed for it. ";
    const std::string para = sentence + sentence + sentence;
    const std::string hebrew = "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd ";
    const std::string thumbs = "\U0001F44D\U0001F3FD";
    // Five paragraphs, the middle one in two scripts with an emoji.
    const auto note = [&](const std::string& middle) {
        return para + "\n" + para + "\n" + middle + "\n" + para + "\n" + para;
    };
    const std::string middle = hebrew + thumbs + " " + para;
    const NSAttributedString first(note(middle));
    const NSInteger middleStart = NSInteger(Foundation::Strings::utf16Count(para)) * 2 + 2;
    NSMutableAttributedString bolded(first);
    bolded.addAttribute(NSAttributedStringKey::font, UIFont::boldSystemFont(15),
                        NSRange{middleStart + 20, 40});
    NSMutableAttributedString larger(bolded);
    larger.addAttribute(NSAttributedStringKey::font, UIFont::systemFont(24), NSRange{middleStart + 20, 40});
    NSMutableAttributedString recoloured(first);
    recoloured.addAttribute(NSAttributedStringKey::foregroundColor, UIColor::red(), NSRange{middleStart, 10});
    struct Step {
        const char* what;
        NSAttributedString text;
    };
    const Step steps[] = {
        {"the note", first},
        {"a letter typed in the middle", NSAttributedString(note(hebrew + thumbs + " x" + para))},
        {"the emoji's tone deleted", NSAttributedString(note(hebrew + "\U0001F44D " + para))},
        {"a letter replaced, the length kept",
         NSAttributedString(note(hebrew + thumbs + " " + "t" + para.substr(1)))},
        {"back to the note", first},
        {"a bold run in the middle", bolded},
        {"the run larger", larger},
        {"only a colour", recoloured},
        {"the paragraphs swapped",
         NSAttributedString(para + "\n" + middle + "\n" + para + "\n" + para + "\n" + para)},
        {"a paragraph split", NSAttributedString(note(hebrew + "\n" + thumbs + " " + para))},
        {"two paragraphs joined",
         NSAttributedString(para + "\n" + para + middle + "\n" + para + "\n" + para)},
    };
    for (const auto& backend :
         {std::shared_ptr<const TextMeasurer>(std::make_shared<MetricTextMeasurer>()),
          std::shared_ptr<const TextMeasurer>(std::make_shared<FreeTypeTextMeasurer>())}) {
        ScopedTextMeasurer installed(backend);
        for (const Step& step : steps) {
            const std::string what = std::string(step.what) + ", " + backend->name();
            ASSERT_GE(step.text.length(), 1024) << what;
            TextLayoutOptions options;
            options.width = 300;
            // A measurer that is not installed keeps nothing: the text laid out afresh.
            const TextLayout fresh = backend->name() == "metric"
                                         ? MetricTextMeasurer().layout(step.text, options, font)
                                         : FreeTypeTextMeasurer().layout(step.text, options, font);
            const TextLayout kept = TextMeasurer::current().layout(step.text, options, font);
            EXPECT_EQ(lineTexts(kept, step.text), lineTexts(fresh, step.text)) << what;
            ASSERT_EQ(kept.lineCount(), fresh.lineCount()) << what;
            for (std::size_t n = 0; n < kept.lineCount(); ++n) {
                EXPECT_EQ(kept.lines[n].range, fresh.lines[n].range) << what << ", line " << n;
                EXPECT_DOUBLE_EQ(kept.lines[n].width, fresh.lines[n].width) << what << ", line " << n;
                EXPECT_DOUBLE_EQ(kept.lines[n].y, fresh.lines[n].y) << what << ", line " << n;
            }
            const CGSize size = TextMeasurer::current().layoutSize(step.text, options, font);
            EXPECT_DOUBLE_EQ(size.width, fresh.size.width) << what;
            EXPECT_DOUBLE_EQ(size.height, fresh.size.height) << what;
            EXPECT_EQ(kept.unlimitedLineCount, fresh.unlimitedLineCount) << what;
        }
    }
}

// Typing into a long note measures it at two widths a key (the view's and
// unbounded), and a note of more paragraphs than are kept empties the kept
// layouts partway through: each measure still matches the text laid out
// afresh, the paragraphs before the one typed into left as they were.
TEST_F(TextMeasurementTest, ALongNoteTypedIntoAtTwoWidthsMeasuresAsLaidOutAfresh) {
    const UIFont font = UIFont::systemFont(15);
    const auto note = [](std::size_t paragraphs, const std::string& last) {
        std::string text;
        for (std::size_t i = 0; i < paragraphs; ++i)
            text += "Paragraph " + std::to_string(i) + " of the delivery note, checked and signed.\n";
        return text + last;
    };
    struct Case {
        const char* what;
        std::size_t paragraphs;
    };
    const Case cases[] = {{"a note of some paragraphs", 40}, {"more paragraphs than are kept", 5000}};
    ScopedTextMeasurer installed(std::make_shared<MetricTextMeasurer>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string typed[] = {"a", "ab", "ab cdefgh ijkl mnopqr stuvw xyz abc defghi jklmno pq", "ab"};
        for (const std::string& last : typed) {
            SCOPED_TRACE(last);
            const NSAttributedString text(note(c.paragraphs, last));
            for (const CGFloat width : {CGFloat(200), greatestFiniteMagnitude}) {
                TextLayoutOptions options;
                options.width = width;
                const TextLayout fresh = MetricTextMeasurer().layout(text, options, font);
                const CGSize size = TextMeasurer::current().layoutSize(text, options, font);
                EXPECT_DOUBLE_EQ(size.width, fresh.size.width);
                EXPECT_NEAR(size.height, fresh.size.height, 1e-6);
                const TextLayout kept = TextMeasurer::current().layout(text, options, font);
                ASSERT_EQ(kept.lineCount(), fresh.lineCount());
                EXPECT_EQ(kept.lines.back().range, fresh.lines.back().range);
                EXPECT_NEAR(kept.lines.back().y, fresh.lines.back().y, 1e-6);
            }
        }
    }
}

// A page of many texts, each measured at two widths, measured again in
// another order, and again after more texts than are kept came between:
// each measures as laid out afresh, whether its layout was kept, moved back
// from the older ones or let go.
TEST_F(TextMeasurementTest, TextsMeasuredAgainAfterManyOthersMeasureAsLaidOutAfresh) {
    const UIFont font = UIFont::systemFont(13);
    ScopedTextMeasurer installed(std::make_shared<MetricTextMeasurer>());
    const MetricTextMeasurer fresh;
    auto text = [](int i) {
        return NSAttributedString("Row " + std::to_string(i) + " of the page" +
                                  std::string(std::size_t(i % 7), 'x'));
    };
    auto check = [&](int i, CGFloat width) {
        TextLayoutOptions options;
        options.width = width;
        options.numberOfLines = i % 3;
        const TextLayout kept = TextMeasurer::current().layout(text(i), options, font);
        const TextLayout made = fresh.layout(text(i), options, font);
        EXPECT_EQ(kept.size, made.size) << i << " at " << width;
        EXPECT_EQ(kept.lineCount(), made.lineCount()) << i << " at " << width;
    };
    const int page = 3000;
    for (const char* what : {"first", "again", "backwards"}) {
        SCOPED_TRACE(what);
        for (int n = 0; n < page; ++n) {
            const int i = std::string(what) == "backwards" ? page - 1 - n : n;
            check(i, 60);
            check(i, greatestFiniteMagnitude);
        }
    }
    for (int i = page; i < 4 * page; ++i) check(i, 60);
    for (int i = 0; i < page; i += 97) check(i, 60);
}

// Kept layouts share their texts and fonts: a text measured in many fonts,
// past the fonts kept at once, and texts alternating with their neighbours
// measure again as laid out afresh, in each font and at each width.
TEST_F(TextMeasurementTest, TextsInManyFontsMeasuredAgainMeasureAsLaidOutAfresh) {
    ScopedTextMeasurer installed(std::make_shared<MetricTextMeasurer>());
    const MetricTextMeasurer fresh;
    auto font = [](int f) {
        return f % 2 ? UIFont::boldSystemFont(8 + f * 0.5) : UIFont::systemFont(8 + f * 0.5);
    };
    auto text = [](int i) { return NSAttributedString(i % 2 ? "North depot and its pumps" : "South yard"); };
    auto check = [&](int i, int f, CGFloat width) {
        TextLayoutOptions options;
        options.width = width;
        const TextLayout kept = TextMeasurer::current().layout(text(i), options, font(f));
        const TextLayout made = fresh.layout(text(i), options, font(f));
        EXPECT_EQ(kept.size, made.size) << i << " in font " << f << " at " << width;
        EXPECT_EQ(kept.lineCount(), made.lineCount()) << i << " in font " << f << " at " << width;
    };
    const int fonts = 150;
    for (const char* what : {"first", "again"}) {
        SCOPED_TRACE(what);
        for (int f = 0; f < fonts; ++f) {
            for (int i = 0; i < 3; ++i) {
                check(i, f, 70);
                check(i, f, greatestFiniteMagnitude);
            }
        }
    }
    for (int f = fonts - 1; f >= 0; f -= 7) check(1, f, 70);
}

TEST_F(TextMeasurementTest, ANameMeasuresWithTheFaceRegisteredUnderItNow) {
    ScopedTextMeasurer real(std::make_shared<FreeTypeTextMeasurer>());
    const std::string file = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
    ASSERT_TRUE(FontRegistry::registerFont(file));
    const UIFont icons = *UIFont::named("FontAwesome", 20);
    const std::string glyphs = "\xEF\x80\x93\xEF\x80\x93";  // U+F013 twice
    const CGFloat registered = TextMeasurer::current().width(glyphs, icons);
    ASSERT_TRUE(FontRegistry::unregisterFont(file));
    // The file's glyphs are gone: the fallback face draws another width.
    const CGFloat fallback = FreeTypeTextMeasurer().width(glyphs, icons);
    ASSERT_NE(registered, fallback);
    EXPECT_EQ(TextMeasurer::current().width(glyphs, icons), fallback);
}

// The font-file backend measures what the drawing lays out: the same file
// for every weight and style, the same advances, the same borrowed glyphs, so
// text laid out on one line (or in n lines) draws that way.
TEST_F(TextMeasurementTest, FontFileBackendMeasuresWhatIsDrawn) {
    ASSERT_TRUE(
        FontRegistry::ensureRegistered("/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"));
    // A registered face whose family the machine also holds in a wider face
    // of the same weight: drawn in its own file, not in the family's bold.
    ASSERT_TRUE(
        FontRegistry::ensureRegistered("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"));
    const FreeTypeTextMeasurer real;
    struct Case {
        const char* name;
        UIFont font;
    };
    const Case fonts[] = {
        {"regular 17", UIFont::systemFont(17)},
        {"regular 13", UIFont::systemFont(13)},
        {"light 15", UIFont::systemFont(15, UIFontWeight::light)},
        {"medium 15", UIFont::systemFont(15, UIFontWeight::medium)},
        {"semibold 17", UIFont::systemFont(17, UIFontWeight::semibold)},
        {"bold 20", UIFont::boldSystemFont(20)},
        {"heavy 12", UIFont::systemFont(12, UIFontWeight::heavy)},
        {"italic 14", UIFont::italicSystemFont(14)},
        {"mono 12", UIFont::monospacedSystemFont(12)},
        {"icons 20", *UIFont::named("FontAwesome", 20)},
        {"registered condensed bold 17", *UIFont::named("DejaVuSansCondensed-Bold", 17)},
    };
    const char* texts[] = {"Good afternoon, Alex", "12 open work orders", "Door access reader offline",
                           "AVATAR Wolf \xC3\xA9t\xC3\xA9 fi",
                           "\xEF\x80\x93\xEF\x80\x87"};  // icons: drawn from the icon font in any font
    for (const Case& c : fonts) {
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(c.name) + ": " + text);
            const NSAttributedString string(text, {{std::string(NSAttributedStringKey::font), c.font}});
            const CGFloat measured = real.layout(string, TextLayoutOptions{}, c.font).size.width;
            const CGFloat drawn = detail::drawnText(string, CGRect(0, 0, -1, -1), CGTextOptions{}).size.width;
            EXPECT_NEAR(measured, drawn, 0.01);
            // Drawn in exactly the width it was laid out in, it stays on one line.
            EXPECT_EQ(detail::drawnText(string, CGRect(0, 0, measured, 100), CGTextOptions{}).lineCount, 1u);
        }
    }
    // Wrapped text breaks where the layout broke it.
    const UIFont font = UIFont::systemFont(15);
    const NSAttributedString paragraph(
        "The door access reader at the north entrance went offline during the night shift",
        {{std::string(NSAttributedStringKey::font), font}});
    for (const CGFloat width : {90.0, 140.0, 217.0, 300.0}) {
        TextLayoutOptions options;
        options.width = width;
        const TextLayout layout = real.layout(paragraph, options, font);
        EXPECT_EQ(detail::drawnText(paragraph, CGRect(0, 0, width, 1000), CGTextOptions{}).lineCount,
                  layout.lineCount())
            << width;
    }
}
