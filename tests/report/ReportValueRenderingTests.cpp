/*
 * Checks how a report value becomes what is shown: attributed text for detail and list views, an
 * HTML body, the links behind values, and the plain text a list row can use instead. The helpers
 * call ReportUtilities with fixed font, colour and alignment, so a test states just what it
 * varies. Most tests walk a table of cases and compare the shown string and the link separately,
 * because a value whose link is refused must still show its text. The last test ties the plain
 * route to the attributed one by requiring equal results.
 */
#include "Report/ReportUtilities.h"

#include "ReportTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace reporttest;
using plexora::ReportUtilities;
using RIRavaRodidirov::ReportViewType;
namespace Key = UIKit::NSAttributedStringKey;

// One font for rendering and for the expected attributes, so comparisons of whole attributed
// strings depend on the styling under test.
const UIKit::UIFont valueFont = UIKit::UIFont::systemFont(15);

// Red and centred are given in every call, so a test can recognise them in the result or see them
// overridden. The default owner has no formattings, and conditional formatting is off unless asked
// for.
UIKit::NSAttributedString render(const Reports::RecordValue& v, ReportViewType viewType = ReportViewType::detail,
                                 bool uppercased = false, bool underline = false, bool formatting = false,
                                 Reports::Record owner = record("r1", {})) {
    return ReportUtilities::attributedString(
        v, owner, valueFont, UIKit::UIColor::red(),
        {.uppercased = uppercased, .underlined = underline, .conditionalFormatting = formatting},
        UIKit::NSTextAlignment::center, viewType);
}

std::optional<std::string> linkAt(const UIKit::NSAttributedString& text, long index) {
    // Empty text has no index to read, not even 0, so it counts as having no link.
    if (text.empty()) return std::nullopt;
    const auto* link = text.attribute(Key::link, index);
    if (!link) return std::nullopt;
    // The attribute must hold a string; a link stored as another type would throw here and fail
    // the test.
    return std::get<std::string>(*link);
}

std::string html(const Reports::RecordValue& v, ReportViewType viewType = ReportViewType::detail) {
    return ReportUtilities::htmlBody(v.value, v.column, viewType, "r1");
}

// Coordinates and the location flag are set apart from each other, so a test can build an address
// that has coordinates but whose column says it has no location.
Reports::RecordValue address(std::optional<std::string> lat, std::optional<std::string> lon, bool location) {
    auto v = value("addr", Reports::AddressValue{"1 Main St", std::move(lat), std::move(lon)}, 3);
    v.column.edit().property.kind = 1;
    v.column.edit().addressHasLocation = location;
    return v;
}

TEST(ReportValueRendering, DetailTextCarriesTheLinkOfEachValueKind) {
    auto encrypted = text("ssn", "***");
    encrypted.column.edit().isEncrypted = true;
    // The first field is the record's ID and the second its shown name; the ID goes into the link
    // as recId and the name becomes the text.
    Reports::LinkedRecords linkedRecords{{{"42", "Acme"}}, std::nullopt};
    struct Case {
        const char* name;
        Reports::RecordValue value;
        std::string shown;
        std::optional<std::string> link;
    };
    // Addresses show three outcomes. With the flag and both coordinates the link carries ll; a
    // longitude of the text "null" falls back to an address query; a missing latitude, or a column
    // without the flag, gives no link at all.
    const std::vector<Case> cases{
        {"encrypted text", encrypted, "***", "decrypt://?linkName=ssn"},
        {"plain text", text("name", "Ann"), "Ann", std::nullopt},
        {"file", value("doc", Reports::FileValue{"https://files/x.pdf", std::nullopt, {}, "x.pdf", {}}), "x.pdf",
         "https://files/x.pdf"},
        {"phone with URL", value("tel", Reports::PhoneNumberValue{"tel:+123", "+1 23"}), "+1 23", "tel:+123"},
        {"phone without URL", value("tel", Reports::PhoneNumberValue{std::nullopt, "+1 23"}), "+1 23",
         std::nullopt},
        {"linked record", value("customer", linkedRecords), "Acme", "linked-record://?recId=42&linkName=customer"},
        {"address with coordinates", address("12.5", "77.1", true), "1 Main St",
         "http://maps.apple.com/?q=1%20Main%20St&ll=12.5,77.1&linkName=addr"},
        {"address with null longitude", address("12.5", "null", true), "1 Main St",
         "http://maps.apple.com/?q=1%20Main%20St&address=1%20Main%20St&linkName=addr"},
        {"address without location flag", address("12.5", "77.1", false), "1 Main St", std::nullopt},
        {"address missing latitude", address(std::nullopt, "77.1", true), "1 Main St", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto shown = render(c.value);
        EXPECT_EQ(shown.string(), c.shown);
        EXPECT_EQ(linkAt(shown, 0), c.link);
        if (c.link) {
            // The first character was checked above; checking the last one as well catches a link
            // that ends too early.
            EXPECT_EQ(linkAt(shown, shown.length() - 1), c.link) << "link covers the whole text";
        }
    }
}

// The same file value carries its address as a link in the detail view, so the missing link here
// comes from the listing view type alone.
TEST(ReportValueRendering, ListTextIsPlainWithoutLinks) {
    auto shown = render(value("doc", Reports::FileValue{"https://files/x.pdf", std::nullopt, {}, "x.pdf", {}}),
                        ReportViewType::listing);
    EXPECT_EQ(shown.string(), "x.pdf");
    EXPECT_EQ(linkAt(shown, 0), std::nullopt);
    EXPECT_EQ(UIKit::fontAttribute(shown.attributes(0)), valueFont);
}

TEST(ReportValueRendering, ArraysJoinOnlyNonEmptyPiecesWithTheViewDelimiter) {
    // The middle choice has a key but no display text. It must vanish along with its delimiter:
    // "Red, Blue", not "Red, , Blue".
    Reports::Choices choices{{{"Red", "r"}, {"", "x"}, {"Blue", "b"}}, std::nullopt};
    EXPECT_EQ(render(value("c", choices), ReportViewType::listing).string(), "Red, Blue");
    // The delimiter follows the view when the value brings none: a comma and blank in the list, a
    // line feed in detail text and a br tag in HTML.
    EXPECT_EQ(render(value("c", choices)).string(), "Red\nBlue");
    EXPECT_EQ(html(value("c", choices)), "Red<br>Blue");
    EXPECT_EQ(render(value("c", Reports::Choices{})).string(), "");
    // A separator that comes with the value replaces the view's own, so even the HTML form uses "
    // | " and not a br tag.
    Reports::Choices ownSeparator{{{"A", ""}, {"B", ""}}, std::string(" | ")};
    EXPECT_EQ(html(value("c", ownSeparator)), "A | B");
}

TEST(ReportValueRendering, HtmlFormWrapsLinksAsAnchors) {
    auto encrypted = text("ssn", "***");
    encrypted.column.edit().isEncrypted = true;
    EXPECT_EQ(html(encrypted), "<a href = 'decrypt://?linkName=ssn'>***</a>");
    EXPECT_EQ(html(value("l", Reports::LinkValue{"Site", "https://x.test"})), "<a href = 'https://x.test'>Site</a>");
    // The second record has no ID, so there is nothing to link to and it appears as bare text
    // beside the anchor of the first. Inside the href the ampersand between query items is written
    // as an entity.
    Reports::LinkedRecords linked{{{"7", "Bob"}, {std::nullopt, "Free"}}, std::nullopt};
    EXPECT_EQ(html(value("who", linked)),
              "<a href = 'linked-record://?recId=7&amp;linkName=who'>Bob</a><br>Free");
}

// Values other than text are text, never markup: a link title, a name or a
// choice key that holds a tag shows the tag; link targets keep to the schemes
// that may be acted on; parts of links cannot add query items.
TEST(ReportValueRendering, ValuesCannotInjectMarkupOrLinks) {
    // Holds both a tag and single quotes, the character the HTML form puts around an href. If it
    // were read as markup, the shown text would shrink to "Invoice" and the comparison with the
    // full string would fail.
    const std::string trap = "<a href='javascript:alert(1)'>Invoice</a>";
    struct Case {
        const char* name;
        Reports::RecordValue value;
        std::string shown;
        std::optional<std::string> link;
    };
    // The ID tries to add a query item of its own. Its ampersand and equals sign must come out as
    // %26 and %3D, leaving one linkName in the link, that of the column.
    Reports::LinkedRecords sneakyRecord{{{"7&linkName=other", "Bob"}}, std::nullopt};
    // A refused target costs the value its link but not its text. The scheme is compared without
    // regard to case, as the capitalised script link shows, and a target with no scheme is refused
    // too. The file and phone rows show that the check is not limited to link values.
    const std::vector<Case> cases{
        {"link title", value("l", Reports::LinkValue{trap, "https://x.test"}), trap, "https://x.test"},
        {"script link", value("l", Reports::LinkValue{"Invoice", "javascript:alert(1)"}), "Invoice",
         std::nullopt},
        {"script link in capitals", value("l", Reports::LinkValue{"Invoice", "JavaScript:alert(1)"}),
         "Invoice", std::nullopt},
        {"data link", value("l", Reports::LinkValue{"Pic", "data:text/html,<b>x</b>"}), "Pic", std::nullopt},
        {"link without a scheme", value("l", Reports::LinkValue{"Rel", "/relative"}), "Rel", std::nullopt},
        // A blank an address cannot hold raw is escaped: the link opens what it names.
        {"link with a quote", value("l", Reports::LinkValue{"Q", "https://x.test/' onclick='x"}), "Q",
         "https://x.test/'%20onclick='x"},
        {"link with a blank", value("l", Reports::LinkValue{"Doc", "https://x.test/a b.pdf"}), "Doc",
         "https://x.test/a%20b.pdf"},
        {"mail link", value("l", Reports::LinkValue{"Mail", "mailto:a@b.test"}), "Mail", "mailto:a@b.test"},
        {"name", value("n", Reports::NameValue{trap}), trap, std::nullopt},
        {"choice key", value("c", Reports::Choices{{{trap, "v"}}, std::nullopt}), trap, std::nullopt},
        {"file name", value("f", Reports::FileValue{"file:///etc/passwd", std::nullopt, {}, trap, {}}), trap,
         std::nullopt},
        {"phone", value("p", Reports::PhoneNumberValue{"javascript:x", "<b>1</b>"}), "<b>1</b>",
         std::nullopt},
        {"record id", value("who", sneakyRecord), "Bob",
         "linked-record://?recId=7%26linkName%3Dother&linkName=who"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool asHTML : {true, false}) {
            SCOPED_TRACE(asHTML ? "through HTML" : "attributed");
            auto v = c.value;
            // Column type 14 is rendered as HTML, so the second pass through the table sends the
            // same values by the other route. Text and link must come out equal on both, whichever
            // one a column takes.
            if (asHTML) v.column.edit().type = RIRavaRodidirov::ColumnType(14);
            auto shown = render(v);
            EXPECT_EQ(shown.string(), c.shown);
            EXPECT_EQ(linkAt(shown, 0), c.link);
        }
    }
}

TEST(ReportValueRendering, LinkPartsArePercentEncoded) {
    // Reserved characters inside a coordinate are encoded, ";" as %3B and "&" as %26, but the
    // comma between latitude and longitude is part of the link's own form and stays as it is.
    auto v = address("1;2", "3&ll=9", true);
    v.column.edit().linkName = "a&b=c";
    EXPECT_EQ(linkAt(render(v), 0),
              "http://maps.apple.com/?q=1%20Main%20St&ll=1%3B2,3%26ll%3D9&linkName=a%26b%3Dc");
    auto encrypted = text("x#y", "***");
    // A raw "#" would start the fragment of the link and cut the name down to "x", so it has to
    // become %23.
    encrypted.column.edit().isEncrypted = true;
    EXPECT_EQ(linkAt(render(encrypted), 0), "decrypt://?linkName=x%23y");
}

TEST(ReportValueRendering, HtmlColumnsRenderMarkupAndSkipPlainStyling) {
    struct Case {
        const char* name;
        int type;
        std::optional<std::string> format;
        std::string content;
        bool asHTML;
    };
    // Type 14 counts as HTML even without a tag. Type 9 depends on its content: "<b>bold</b>"
    // does, while the lone less-than sign in "a < b" does not. A plaintext format overrides the
    // tag, and type 1 never looks for one in this table.
    const std::vector<Case> cases{
        {"rich text column", 14, std::nullopt, "plain words", true},
        {"type 9 with a tag", 9, std::nullopt, "<b>bold</b>", true},
        {"type 9 without a tag", 9, std::nullopt, "a < b", false},
        {"type 9 marked plaintext", 9, std::string("plaintext"), "<b>bold</b>", false},
        {"ordinary text column", 1, std::nullopt, "<b>bold</b>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto v = text("notes", c.content, c.type);
        if (c.format) {
            // The format is set together with property kind 5, the pairing under which these tests
            // give a column a text format.
            v.column.edit().property.kind = 5;
            v.column.edit().textFormat = c.format;
        }
        EXPECT_EQ(ReportUtilities::shouldRenderAsHTML(v), c.asHTML);
    }
    // Upper-casing and underlining are both requested here, and the HTML route is expected to
    // ignore both: the tag is consumed, the entity becomes "&", and the letters stay small.
    auto shown = render(text("notes", "<b>a &amp; b</b>", 9), ReportViewType::listing, true, true);
    EXPECT_EQ(shown.string(), "a & b") << "not upper-cased on the HTML path";
    EXPECT_EQ(UIKit::numberAttribute(shown.attributes(0), Key::underlineStyle), 0);
}

TEST(ReportValueRendering, StylingCoversTheWholeTextIncludingEmoji) {
    auto owner = record("r1", {});
    // Formattings are looked up by the column's link name, so this one applies to the value named
    // "name" in this record.
    owner.formattings["name"] = Reports::ConditionalFormatting{UIKit::UIColor::blue(), std::nullopt, false};
    auto shown = render(text("name", "héllo 👋"), ReportViewType::detail, true, true, true, owner);
    EXPECT_EQ(shown.string(), "HÉLLO 👋");
    auto runs = shown.runs();
    // A single run whose length equals that of the text proves that no part was left unstyled. The
    // emoji matters because it takes several bytes or units, so a range measured in the wrong unit
    // would stop short or split the text.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first.length, shown.length());
    const auto& attributes = runs[0].second;
    EXPECT_EQ(UIKit::numberAttribute(attributes, Key::underlineStyle), 1);
    EXPECT_EQ(UIKit::paragraphStyleAttribute(attributes)->alignment, UIKit::NSTextAlignment::center);
    EXPECT_EQ(UIKit::colorAttribute(attributes, Key::foregroundColor), UIKit::UIColor::blue())
        << "conditional formatting wins over the given colour";
    // The record still has its blue formatting, but the option is off, so the given red has to
    // remain.
    auto unformatted = render(text("name", "x"), ReportViewType::detail, false, false, false, owner);
    EXPECT_EQ(UIKit::colorAttribute(unformatted.attributes(0), Key::foregroundColor), UIKit::UIColor::red());
}

TEST(ReportValueRendering, MapsDirectionLinks) {
    Reports::AddressValue withCoordinates{"A B", "1", "2"};
    Reports::AddressValue without{"A B", std::nullopt, std::nullopt};
    // With coordinates the two services differ in the parameter name, ll against sll. Without them
    // the Apple link repeats the address in a second parameter, while the Google link has the
    // query alone.
    EXPECT_EQ(ReportUtilities::appleMapsLink(withCoordinates), "http://maps.apple.com/?q=A%20B&ll=1,2");
    EXPECT_EQ(ReportUtilities::googleMapsLink(withCoordinates), "http://maps.google.com/?q=A%20B&sll=1,2");
    EXPECT_EQ(ReportUtilities::appleMapsLink(without), "http://maps.apple.com/?q=A%20B&address=A%20B");
    EXPECT_EQ(ReportUtilities::googleMapsLink(without), "http://maps.google.com/?q=A%20B");
}

TEST(ReportValueRendering, FontCSSFallsBackToTheSystemFont) {
    // No font is set up in this test, so the expected family is the fallback; the string is a
    // complete CSS rule for the body.
    EXPECT_EQ(ReportUtilities::fontFamilyCSSString(), "body{font-family: -apple-system}");
}

}  // namespace

// A row shows a plain value from its text and its style's shared attributes,
// without making the attributed text first: both must give what
// attributedString gives, and values it styles otherwise are not plain.
TEST(ReportValueRendering, PlainListingTextIsWhatTheListShows) {
    // The formatting belongs to the column "name". Three cases use this record: one where it
    // applies, one where the option is off and one whose value is in the column "city".
    auto formatted = record("r1", {});
    formatted.formattings["name"] =
        Reports::ConditionalFormatting{UIKit::UIColor::blue(), std::nullopt, false};
    auto plainFormat = text("notes", "<b>bold</b>", 9);
    plainFormat.column.edit().property.kind = 5;
    plainFormat.column.edit().textFormat = std::string("plaintext");
    struct Case {
        const char* name;
        Reports::RecordValue value;
        ReportViewType viewType;
        bool uppercased;
        bool underline;
        bool reflectFormatting;
        Reports::Record owner;
        std::optional<std::string> plain;
    };
    // An absent result and an empty string mean different things: empty text is plain and gives
    // "", while nothing is returned for markup, for formatting that applies to the value and for
    // the detail view. Formatting that is switched off or set for another column leaves the value
    // plain.
    const std::vector<Case> cases{
        {"text", text("name", "Ann"), ReportViewType::listing, false, false, false, record("r1", {}), "Ann"},
        {"upper-cased and underlined", text("name", "héllo"), ReportViewType::listing, true, true, false,
         record("r1", {}), "HÉLLO"},
        {"empty", text("name", ""), ReportViewType::listing, false, false, false, record("r1", {}), ""},
        {"file", value("doc", Reports::FileValue{"https://files/x.pdf", std::nullopt, {}, "x.pdf", {}}),
         ReportViewType::listing, false, false, false, record("r1", {}), "x.pdf"},
        {"markup column", text("notes", "plain words", 14), ReportViewType::listing, false, false, false,
         record("r1", {}), std::nullopt},
        {"text that reads as markup", text("notes", "<b>bold</b>", 9), ReportViewType::listing, false, false,
         false, record("r1", {}), std::nullopt},
        {"markup in a plaintext column", plainFormat, ReportViewType::listing, false, false, false,
         record("r1", {}), "<b>bold</b>"},
        {"conditionally formatted", text("name", "Ann"), ReportViewType::listing, false, false, true,
         formatted, std::nullopt},
        {"formatting not reflected", text("name", "Ann"), ReportViewType::listing, false, false, false,
         formatted, "Ann"},
        {"formatting of another column", text("city", "Oslo"), ReportViewType::listing, false, false, true,
         formatted, "Oslo"},
        {"detail", text("name", "Ann"), ReportViewType::detail, false, false, false, record("r1", {}),
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Underlining is not passed, since it changes no letters. It comes in below through
        // textAttributes, whereas upper-casing changes the text itself and has to be done here.
        auto plain = ReportUtilities::plainListingText(
            c.value, c.owner, {.uppercased = c.uppercased, .conditionalFormatting = c.reflectFormatting},
            c.viewType);
        EXPECT_EQ(plain, c.plain);
        // Without plain text there is nothing to compare, and the dereferences below need a value.
        if (!plain) continue;
        const auto shown =
            render(c.value, c.viewType, c.uppercased, c.underline, c.reflectFormatting, c.owner);
        const auto attributes = ReportUtilities::textAttributes(valueFont, UIKit::UIColor::red(), c.underline,
                                                                UIKit::NSTextAlignment::center);
        // The text and attributes are compared as a whole with the attributed rendering, so a
        // difference in font, colour, underline or alignment fails too, not just one in the
        // letters.
        EXPECT_EQ(UIKit::NSAttributedString(std::string(*plain), attributes), shown);
        // Asks the rendered text directly whether it equals this text in these attributes, which
        // must agree with the comparison made through a newly built string.
        EXPECT_TRUE(shown.isText(*plain, attributes));
    }
}
