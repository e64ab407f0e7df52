/*
 * Checks attributed strings by editing them and comparing the text, the attribute runs or both
 * with values worked out by hand. Text goes in and comes out as UTF-8, while lengths and ranges
 * count UTF-16 units, so many cases mix ASCII with longer characters. The run tests put a string
 * through describe, which flattens its runs into one comparable line. The later tests turn to
 * equality, to attribute sets shared between texts, and to how long an attachment lives.
 * Table-driven cases name themselves in their failure messages.
 */
#include "TextTestFixture.h"

#include "Foundation/StringUtils.h"
#include "UIKit/NSAttributedString.h"
#include "UIKit/UIImage.h"

#include <gtest/gtest.h>

using namespace UIKit;

namespace {

class AttributedStringTest : public TextTestFixture {};

// The key for fonts of whatever weight: describe prints B for systemFont(9) just as for
// boldSystemFont(12).
const std::string bold(NSAttributedStringKey::font);
const std::string color(NSAttributedStringKey::foregroundColor);

// "(location,length:font?color?)" per run.
std::string describe(const NSAttributedString& s) {
    // Font and colour alone are printed, and by presence, not value. Two neighbouring runs can
    // therefore print the same letters and still differ, in font size or in an attribute such as
    // underline.
    std::string out;
    for (auto& [range, attrs] : s.runs()) {
        out += "(" + std::to_string(range.location) + "," + std::to_string(range.length) + ":";
        if (attrs.count(bold)) out += "B";
        if (attrs.count(color)) out += "C";
        out += ")";
    }
    return out;
}

}  // namespace

// The literals are split after \x80 because b and c are hex digits: written together, they would
// be read as part of the escape.
TEST_F(AttributedStringTest, RunsKeepTheirUtf16RangesThroughEdits) {
    // "😀" is two UTF-16 units; "é" one.
    NSMutableAttributedString s(
        "a\xF0\x9F\x98\x80"
        "bc\xC3\xA9");
    EXPECT_EQ(s.length(), 6);
    s.addAttribute(NSAttributedStringKey::font, UIFont::boldSystemFont(12), NSRange{1, 2});
    s.addAttribute(NSAttributedStringKey::foregroundColor, UIColor::red(), NSRange{4, 2});
    // Units: a is 0, the emoji 1 and 2, b 3, c 4, é 5. The stretches without attributes get runs
    // of their own, so the runs cover the text with no gaps.
    EXPECT_EQ(describe(s), "(0,1:)(1,2:B)(3,1:)(4,2:C)");

    struct Edit {
        const char* name;
        std::function<void(NSMutableAttributedString&)> apply;
        const char* text;
        const char* runs;
    };
    // Expected runs also show merging. The plain "xy" inserted at 1 joins the plain "a" as (0,3:),
    // and the emoji's run moves from 1 to 3 with its length unchanged.
    const Edit edits[] = {
        {"insert before the emoji", [](auto& m) { m.insert(NSAttributedString("xy"), 1); },
         "axy\xF0\x9F\x98\x80"
         "bc\xC3\xA9",
         "(0,3:)(3,2:B)(5,1:)(6,2:C)"},
        {"replace inside the coloured run inherits its colour",
         [](auto& m) {
             m.replaceCharacters(NSRange{4, 1}, "ZZZ");
         },
         "a\xF0\x9F\x98\x80"
         "bZZZ\xC3\xA9",
         "(0,1:)(1,2:B)(3,1:)(4,4:C)"},
        {"append at the end takes the last character's attributes",
         [](auto& m) {
             // An empty range at 6, the length, is a valid place to insert. No character stands
             // there to inherit from, so the colour comes from é before it and the run grows from
             // 2 to 3.
             m.replaceCharacters(NSRange{6, 0}, "!");
         },
         "a\xF0\x9F\x98\x80"
         "bc\xC3\xA9!",
         "(0,1:)(1,2:B)(3,1:)(4,3:C)"},
        {"delete the emoji",
         [](auto& m) {
             // Both halves of the emoji go together. The plain runs on either side, "a" and "b",
             // then touch and become one run (0,2:), and the coloured run slides from 4 to 2.
             m.deleteCharacters(NSRange{1, 2});
         },
         "abc\xC3\xA9", "(0,2:)(2,2:C)"},
        {"replace with attributed text keeps its runs",
         [](auto& m) {
             // Q brings its own font of size 9. It stays apart from the emoji's bold 12 although
             // both print as B, since runs join only when their values are equal.
             m.replaceCharacters(NSRange{0, 1}, NSAttributedString("Q", {{bold, UIFont::systemFont(9)}}));
         },
         "Q\xF0\x9F\x98\x80"
         "bc\xC3\xA9",
         "(0,1:B)(1,2:B)(3,1:)(4,2:C)"},
        {"setAttributes over two runs",
         [](auto& m) {
             m.setAttributes({}, NSRange{0, 6});
         },
         "a\xF0\x9F\x98\x80"
         "bc\xC3\xA9",
         "(0,6:)"},
    };
    for (const Edit& e : edits) {
        // Each edit starts from a fresh copy, so the expected ranges don't depend on the order of
        // the table.
        NSMutableAttributedString copy = s;
        e.apply(copy);
        EXPECT_EQ(copy.string(), e.text) << e.name;
        EXPECT_EQ(describe(copy), e.runs) << e.name;
    }
}

// Plain text is read a vector at a time and edited in place: its two forms
// must stay the same text across the vector's edges, a character beyond
// ASCII anywhere in it, and edits that bring one in or take it out.
TEST_F(AttributedStringTest, PlainTextAndItsEditsReadTheSameInBothForms) {
    const std::string long40(40, 'n');
    // Longer than what is widened in place: a note read a buffer at a time.
    const std::string note(1500, 'w');
    // A high surrogate with no low half has no valid UTF-8 form. The expected text is built from
    // what the conversion returns, so the case doesn't spell out those bytes.
    const std::string lone = Foundation::Strings::fromUtf16(std::u16string(1, u'\xD83D'));
    struct Case {
        const char* name;
        std::string text;
        NSRange range;
        std::u16string replacement;
    };
    // Lengths are picked to put the two bytes of é on an edge: after 15 letters they are bytes 15
    // and 16, after 511 letters bytes 511 and 512. Ranges are in UTF-16 units, so {2,1} removes
    // the whole é from "abé".
    const std::vector<Case> cases = {
        {"typed at the end of a long note", long40, {40, 0}, u"x"},
        {"beyond ASCII past the first sixteen bytes", long40 + "\xC3\xA9" + long40, {3, 1}, u"y"},
        {"beyond ASCII as the last byte of a vector", std::string(15, 'a') + "\xC3\xA9", {0, 0}, u"z"},
        {"an emoji typed into plain text", long40, {20, 0}, u"\U0001F600"},
        {"the only character beyond ASCII deleted", "ab\xC3\xA9" + long40, {2, 1}, u""},
        {"a whole note replaced", long40, {0, 40}, u"short"},
        {"a lone surrogate's stand-in kept", lone + long40, {1, 2}, u"q"},
        {"a long note typed into", note, {1500, 0}, u"x"},
        {"a long note beyond ASCII past its first buffer", note + "\xC3\xA9", {700, 1}, u"y"},
        {"beyond ASCII across a buffer's edge", std::string(511, 'a') + "\xC3\xA9" + note, {0, 0}, u"z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NSMutableAttributedString s(c.text);
        EXPECT_EQ(s.utf16(), Foundation::Strings::toUtf16(c.text));
        // The expected text comes from the standard library's own replace on UTF-16, whose indexes
        // count the same units as NSRange.
        std::u16string expected = s.utf16();
        expected.replace(std::size_t(c.range.location), std::size_t(c.range.length), c.replacement);
        s.replaceCharacters(c.range, NSAttributedString(Foundation::Strings::fromUtf16(c.replacement)));
        EXPECT_EQ(s.utf16(), expected);
        EXPECT_EQ(s.string(), Foundation::Strings::fromUtf16(expected));
        // The edited text must also equal one built afresh, for instance where the deletion leaves
        // pure ASCII behind.
        EXPECT_EQ(s, NSAttributedString(Foundation::Strings::fromUtf16(expected)));
    }
}

TEST_F(AttributedStringTest, LookupsEnumerationAndEquality) {
    NSMutableAttributedString s("hello world");
    s.addAttribute(NSAttributedStringKey::link, std::string("https://example.com"), NSRange{6, 5});
    // The colour ends inside the link, which makes three runs: 0 to 6 coloured, 6 to 8 both, 8 to
    // 11 link alone.
    s.addAttribute(NSAttributedStringKey::foregroundColor, UIColor::blue(), NSRange{0, 8});

    NSRange effective;
    const AttributeValue* link = s.attribute(NSAttributedStringKey::link, 7, &effective);
    ASSERT_TRUE(link);
    EXPECT_EQ(std::get<std::string>(*link), "https://example.com");
    EXPECT_EQ(effective, (NSRange{6, 2}));  // the run also has the colour up to 8
    NSRange longest;
    // Given a range to search, the lookup joins neighbouring runs whose link is equal, whatever
    // else differs: {6,2} and {8,3} give {6,5}.
    s.attribute(NSAttributedStringKey::link, 7, &longest, s.fullRange());
    EXPECT_EQ(longest, (NSRange{6, 5}));

    std::vector<std::pair<NSRange, bool>> stretches;
    // Enumerating one attribute joins runs in the same way, so three runs give two stretches. The
    // callback gets null for the stretch without a link.
    s.enumerateAttribute(
        NSAttributedStringKey::link, s.fullRange(),
        [&](const AttributeValue* v, NSRange r, bool&) { stretches.emplace_back(r, v != nullptr); });
    EXPECT_EQ(stretches, (std::vector<std::pair<NSRange, bool>>{{{0, 6}, false}, {{6, 5}, true}}));

    int visited = 0;
    s.enumerateAttributes(s.fullRange(), [&](const Attributes&, NSRange, bool& stop) {
        ++visited;
        stop = true;
    });
    EXPECT_EQ(visited, 1);
    EXPECT_TRUE(s.hasAttribute(NSAttributedStringKey::link));
    EXPECT_FALSE(s.hasAttribute(NSAttributedStringKey::attachment));

    // The same text and attributes built in another order, from two pieces whose colours meet at
    // 6. Equality must not depend on how a text was put together.
    NSMutableAttributedString same("hello ");
    same.addAttribute(NSAttributedStringKey::foregroundColor, UIColor::blue(), NSRange{0, 6});
    NSMutableAttributedString tail("world");
    tail.addAttribute(NSAttributedStringKey::link, std::string("https://example.com"), NSRange{0, 5});
    tail.addAttribute(NSAttributedStringKey::foregroundColor, UIColor::blue(), NSRange{0, 2});
    same.append(tail);
    EXPECT_EQ(same, s);
    same.removeAttribute(NSAttributedStringKey::link, NSRange{10, 1});
    EXPECT_NE(same, s);
    EXPECT_EQ(s.attributedSubstring(NSRange{6, 5}).string(), "world");
    // Ranges in a substring start again from 0, so the colour over 6 to 8 becomes {0,2}, as in
    // tail.
    EXPECT_EQ(s.attributedSubstring(NSRange{6, 5}), tail);

    auto attachment = std::make_shared<NSTextAttachment>(std::make_shared<UIImage>(CGSize{16, 16}, 2.0));
    const NSAttributedString icon = NSAttributedString::withAttachment(attachment);
    EXPECT_EQ(icon.length(), 1);
    EXPECT_TRUE(icon.hasAttribute(NSAttributedStringKey::attachment));
    EXPECT_EQ(attachment->displaySize(), (CGSize{16, 16}));
}

// Each death check runs its statement in a child process, so s is still "abc" for the next. Index
// 3 is refused because a lookup needs a character there. {-1,1} ends at 0, within the text, so
// checking the end alone would miss it.
TEST_F(AttributedStringTest, OutOfRangeEditsStopWithAMessage) {
    NSMutableAttributedString s("abc");
    EXPECT_DEATH(s.addAttribute(NSAttributedStringKey::kern, 1.0, NSRange{2, 5}), "out of bounds");
    EXPECT_DEATH(s.attributes(3), "out of bounds");
    EXPECT_DEATH(s.replaceCharacters(NSRange{-1, 1}, "x"), "out of bounds");
}

TEST_F(AttributedStringTest, TextsSharingAttributesCompareByThemAndEditApart) {
    const SharedAttributes style = shareAttributes({{bold, UIFont::systemFont(15)}, {color, UIColor::red()}});
    const NSAttributedString made(std::string("North depot"), style);
    // Equal to the same text made from its own copy of the attributes.
    const NSAttributedString copied("North depot", *style);
    EXPECT_EQ(made, copied);
    EXPECT_NE(made, NSAttributedString(std::string("North depot"),
                                       shareAttributes({{bold, UIFont::systemFont(13)}})));
    EXPECT_NE(made, NSAttributedString(std::string("North"), style));

    // Whether a text is the plain text in those attributes, without making it.
    struct Case {
        const char* name;
        NSAttributedString text;
        std::string plain;
        SharedAttributes attributes;
        bool same;
    };
    NSMutableAttributedString twoRuns("North depot", *style);
    twoRuns.addAttribute(NSAttributedStringKey::kern, 1.0, NSRange{0, 5});
    // An empty text matches whatever the attributes, having no character to carry them, and a null
    // set means none. The trailing space in "North depot " is enough to differ.
    const Case cases[] = {
        {"same text, same set", made, "North depot", style, true},
        {"same text, an equal set", made, "North depot", shareAttributes(*style), true},
        {"other text", made, "North depot ", style, false},
        {"other attributes", made, "North depot", shareAttributes({{color, UIColor::red()}}), false},
        {"two runs", twoRuns, "North depot", style, false},
        {"empty in any attributes", NSAttributedString(), "", style, true},
        {"empty against text", NSAttributedString(), "North", style, false},
        {"text against empty", made, "", style, false},
        {"no attributes", NSAttributedString("abc"), "abc", nullptr, true},
        {"non-ASCII", NSAttributedString(std::string("caf\xC3\xA9"), style), "caf\xC3\xA9", style, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text.isText(c.plain, c.attributes), c.same) << c.name;
        // Builds the text and compares it in full, so isText has to agree with equality in every
        // case.
        EXPECT_EQ(c.text == NSAttributedString(std::string(c.plain), c.attributes), c.same) << c.name;
    }

    // An edit of one text leaves the others made with the same set alone.
    NSMutableAttributedString edited(made);
    edited.addAttribute(NSAttributedStringKey::underlineStyle, 1.0, NSRange{0, 5});
    edited.removeAttribute(NSAttributedStringKey::foregroundColor, NSRange{6, 5});
    // The first two runs print alike but differ by the underline, which describe leaves out.
    EXPECT_EQ(describe(edited), "(0,5:BC)(5,1:BC)(6,5:B)");
    EXPECT_EQ(describe(made), "(0,11:BC)");
    EXPECT_EQ(made, copied);
    EXPECT_EQ(style->size(), 2u);
    EXPECT_EQ(made.attributedSubstring(NSRange{6, 5}), NSAttributedString("depot", *style));

    // A text appended to itself reads its runs before they change.
    NSMutableAttributedString doubled(edited);
    // Source and target are one object here. Three runs become six, the second three shifted by
    // 11; nothing joins at the seam because the runs there differ in colour and underline.
    doubled.append(doubled);
    EXPECT_EQ(doubled.string(), "North depotNorth depot");
    EXPECT_EQ(describe(doubled), "(0,5:BC)(5,1:BC)(6,5:B)(11,5:BC)(16,1:BC)(17,5:B)");
    doubled.insert(doubled, 0);
    EXPECT_EQ(doubled.length(), 44);
}

// Texts of one kind are made each with a set of its own: the same sets are
// held once, whatever came between, and only the same: a colour within
// rounding of another, or a font of the same name and size that follows the
// text size, keeps its own set. A set holding an attachment is held only by
// its texts.
TEST_F(AttributedStringTest, TheSameAttributeSetsAreHeldOnceAndOnlyTheSame) {
    const UIColor ink(0.2, 0.4, 0.6);
    const Attributes title{{bold, UIFont::systemFont(17)}, {color, ink}};
    struct Case {
        const char* name;
        Attributes other;
        bool shared;
    };
    const Case cases[] = {
        {"the same values", title, true},
        {"another colour", {{bold, UIFont::systemFont(17)}, {color, UIColor::red()}}, false},
        {"a colour within rounding",
         {{bold, UIFont::systemFont(17)}, {color, UIColor(0.2 + 1e-9, 0.4, 0.6)}},
         false},
        {"another size", {{bold, UIFont::systemFont(17.5)}, {color, ink}}, false},
        {"a font that follows the text size",
         {{bold, UIFont::preferredFont(UIFontTextStyle::body)}, {color, ink}},
         false},
        {"a value less", {{bold, UIFont::systemFont(17)}}, false},
        {"a value more", {{bold, UIFont::systemFont(17)}, {color, ink}, {"NSKern", 1.0}}, false},
    };
    for (const auto& c : cases) {
        const SharedAttributes first = shareAttributes(title);
        // Texts of other kinds between the two.
        for (int i = 0; i < 3; ++i) shareAttributes({{color, UIColor(0, 0, 0.1 * i, 1)}});
        const SharedAttributes second = shareAttributes(c.other);
        // Compares the handles, so equal contents held twice would fail the first case.
        EXPECT_EQ(first == second, c.shared) << c.name;
        const auto* font = attributeValue<UIFont>(*second, NSAttributedStringKey::font);
        const auto* given = attributeValue<UIFont>(c.other, NSAttributedStringKey::font);
        ASSERT_TRUE(font && given) << c.name;
        // Whether or not the set was shared, the caller must get back the very values passed in.
        // Red is compared exactly, so 0.2 + 1e-9 may not come back as 0.2.
        EXPECT_EQ(font->textStyle(), given->textStyle()) << c.name;
        if (const auto* red = attributeValue<UIColor>(*second, NSAttributedStringKey::foregroundColor)) {
            EXPECT_EQ(red->redComponent(), attributeValue<UIColor>(c.other, color)->redComponent()) << c.name;
        }
    }

    // A weak pointer watches the attachment without keeping it alive. Adding the kern makes a
    // second set that holds it, so both sets must let go by the closing brace.
    std::weak_ptr<NSTextAttachment> gone;
    {
        auto attachment = std::make_shared<NSTextAttachment>(std::make_shared<UIImage>(CGSize{8, 8}, 1.0));
        gone = attachment;
        NSMutableAttributedString icon(NSAttributedString::withAttachment(attachment));
        icon.addAttribute(NSAttributedStringKey::kern, 2.0, NSRange{0, 1});
    }
    EXPECT_TRUE(gone.expired()) << "the attachment went with its text";
}
