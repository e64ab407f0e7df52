/*
 * Turns a record's value into display text by one of three roads: a single plain run, parsed HTML,
 * or attributed text built piece by piece. attributedString picks the road, asking
 * plainListingText first, then shouldRenderAsHTML. htmlBody and attributedValue walk the same
 * variant of value kinds, one giving markup and the other attributes, so a change to one kind
 * usually belongs in both. Both take their links from the same link builders, which escape the
 * names and ids they put into a query. Finished attribute sets are kept in a small list per
 * thread, so that texts of one style share them.
 */
#include "Report/ReportUtilities.h"

#include "Extensions/String+HTML.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/HTMLUtil.h"

#include "Foundation/PercentEncoding.h"
#include "Foundation/StringUtils.h"

#include <algorithm>
#include <vector>

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace RIRavaRodidirov::Reports;
namespace Key = UIKit::NSAttributedStringKey;

std::string ReportUtilities::platformMapsHost = "maps.apple.com";
std::string ReportUtilities::googleMapsHost = "maps.google.com";

namespace {

constexpr int addressPropertyKind = 1;
constexpr int textFormatPropertyKind = 5;

// `html` is already HTML; a link that may not be acted on leaves it unlinked.
std::string anchor(const std::string& href, const std::string& html) {
    // The address comes in raw and is escaped here, once, for its place in the attribute. Callers
    // must not escape it themselves, but they do have to escape the text.
    if (!isAllowedLinkURL(href)) return html;
    return "<a href = '" + escapingHTML(href) + "'>" + html + "</a>";
}

// The link's target as an address can hold it, as the HTML road gives it.
UIKit::NSAttributedString linked(const std::string& text, const std::string& link) {
    // The attributed counterpart of anchor. The check is made on the link as given, and only a
    // link that passes is turned into its target; otherwise the text comes back without a link
    // attribute.
    if (!isAllowedLinkURL(link)) return UIKit::NSAttributedString(text);
    return UIKit::NSAttributedString(text, {{std::string(Key::link), linkTarget(link)}});
}

// A value inside a URL's query: everything that could end it or start
// another item is escaped.
std::string queryValue(const std::string& text) {
    // The stock query set lets "&", "=", "+" and ";" through, so they are taken out: "A&B=C"
    // becomes "A%26B%3DC". A percent sign is escaped too, so the text must come in unencoded;
    // "%20" would turn into "%2520".
    static const auto allowed = Foundation::CharacterSet::urlQueryAllowed().subtracting(
        Foundation::CharacterSet::charactersIn("&=+#;"));
    return Foundation::Strings::addingPercentEncoding(text, allowed);
}

// A URL inside CSS url("…"): quotes, parentheses, back-slashes, white space
// and controls are escaped so the URL cannot end the rule.
std::string cssURL(const std::string& url) {
    // Here "%" is allowed, unlike in queryValue, because the URL may be encoded already: "%20"
    // stays as it is, while a space becomes "%20" and "(" becomes "%28".
    static const auto allowed = Foundation::CharacterSet::urlQueryAllowed()
                                    .unioned(Foundation::CharacterSet::charactersIn("#[]%"))
                                    .subtracting(Foundation::CharacterSet::charactersIn("\"'()\\"));
    return Foundation::Strings::addingPercentEncoding(url, allowed);
}

std::string encodedAddress(const AddressValue& address) {
    auto encoded = Foundation::Strings::addingPercentEncoding(address.displayText,
                                                              Foundation::CharacterSet::urlQueryAllowed());
    // An empty result for text that isn't empty counts as a failed encoding, and the display text
    // is used unencoded instead.
    return encoded.empty() && !address.displayText.empty() ? address.displayText : encoded;
}

// Both coordinates present and neither the text "null".
bool hasCoordinates(const AddressValue& address) {
    return address.latitude && address.longitude && *address.latitude != "null" && *address.longitude != "null";
}

// Asks only that both coordinates are present, not that they differ from "null" as hasCoordinates
// does. An address whose coordinates read "null" therefore still gets a link, and appleMapsLink
// then builds it from the address text.
bool addressLinkApplies(const AddressValue& address, const RR::Column& column) {
    return column.property.kind == addressPropertyKind && column.addressHasLocation && address.latitude &&
           address.longitude;
}

// A line feed in HTML source shows as mere white space, so it has to become a break element. Only
// a separator that is exactly one line feed is changed; ", " passes through.
std::string brIfLineFeed(const std::string& separator) {
    return separator == "\n" ? "<br>" : separator;
}

// Joins the attributed pieces that hold text. The separator is added as a string without
// attributes, so a link on one item doesn't run on into the next.
template <class Items, class Piece>
UIKit::NSAttributedString joinAttributed(const Items& items, const std::string& separator, Piece piece) {
    UIKit::NSMutableAttributedString out;
    for (const auto& item : items) {
        UIKit::NSAttributedString text = piece(item);
        // Empty pieces are dropped before the separator is considered, and the separator depends
        // on what has been written so far, not on the index. "A", "" and "B" with ", " give "A,
        // B", and an empty first item leaves no leading separator.
        if (text.string().empty()) continue;
        if (!out.string().empty()) out.append(UIKit::NSAttributedString(separator));
        out.append(text);
    }
    return out;
}

}  // namespace

std::string ReportUtilities::decryptLink(const std::string& columnLinkName) {
    return "decrypt://?linkName=" + queryValue(columnLinkName);
}

std::string ReportUtilities::linkedRecordLink(const std::string& recordID, const std::string& columnLinkName) {
    return "linked-record://?recId=" + queryValue(recordID) + "&linkName=" + queryValue(columnLinkName);
}

// With usable coordinates the address text goes in q and the position in ll. Without them the
// encoded text is sent twice, as q and as address.
std::string ReportUtilities::appleMapsLink(const AddressValue& address) {
    auto query = encodedAddress(address);
    if (hasCoordinates(address))
        return "http://" + platformMapsHost + "/?q=" + query + "&ll=" + queryValue(*address.latitude) + "," +
               queryValue(*address.longitude);
    return "http://" + platformMapsHost + "/?q=" + query + "&address=" + query;
}

// Follows appleMapsLink, but gives the position as sll and sends q alone when there are no usable
// coordinates.
std::string ReportUtilities::googleMapsLink(const AddressValue& address) {
    auto query = encodedAddress(address);
    if (hasCoordinates(address))
        return "http://" + googleMapsHost + "/?q=" + query + "&sll=" + queryValue(*address.latitude) + "," +
               queryValue(*address.longitude);
    return "http://" + googleMapsHost + "/?q=" + query;
}

// Both forms of the maps link already have a query, so the column's name can be appended with "&".
// It tells a handler which column the address came from.
std::string ReportUtilities::addressCellLink(const AddressValue& address, const std::string& columnLinkName) {
    return appleMapsLink(address) + "&linkName=" + queryValue(columnLinkName);
}

// Both faces are declared under one family name and the second is marked bold, so bold markup
// picks the bold file without naming another family. With no font URLs the body falls back to the
// system font.
std::string ReportUtilities::fontFamilyCSSString() {
    auto urls = FontManager::shared().fontServerURLS();
    if (!urls) return "body{font-family: -apple-system}";
    return "@font-face { font-family: currentfont; src: url(\"" + cssURL(urls->regular) +
           "\"); } @font-face { font-family: currentfont; src: url(\"" + cssURL(urls->bold) +
           "\"); font-weight: bold; } body { font-family: currentfont; }";
}

// The format text counts only together with the matching property kind; "plaintext" on a column of
// another kind has no effect.
bool ReportUtilities::isPlainTextFormat(const Column& column) {
    return column.property.kind == textFormatPropertyKind && column.textFormat == "plaintext";
}

// Types 14 and 15 are HTML whatever they hold, and type 9 only when its text reads as markup and
// the column isn't plain text. The listing text is what gets tested, even for a detail view.
// plainListingText makes the same tests and has to change along with this.
bool ReportUtilities::shouldRenderAsHTML(const RecordValue& value) {
    const int type = RR::rawValue(value.column->type);
    if (type == 14 || type == 15) return true;
    if (type != 9) return false;
    if (isPlainTextFormat(value.column)) return false;
    return HTMLUtil::checkForHTML(value.value.string(value.column, ViewType::listing, std::nullopt));
}

// Builds the fragment by visiting the one kind the value holds. The view type only selects the
// default delimiter, and the record id is used only when linked records are displayed.
std::string ReportUtilities::htmlBody(const Value& value, const Column& column, ViewType viewType,
                                      const std::optional<std::string>& recordId) {
    // The raw delimiter is kept beside the converted one because linked records and choices may
    // carry a separator of their own. Whichever of the two applies is converted at the point of
    // use.
    const auto rawDelimiter = Value::defaultDelimiter(viewType);
    const auto delimiter = brIfLineFeed(rawDelimiter);
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // These kinds are told apart at compile time, so each branch is compiled only for the
            // type it handles and can use that type's own fields.
            if constexpr (std::is_same_v<T, TextValue>) {
                // Text is the one value that carries markup of its own.
                if (column.isEncrypted.value_or(false))
                    return anchor(decryptLink(column.linkName), v.displayValue(std::nullopt));
                return v.displayValue(std::nullopt);
            } else if constexpr (std::is_same_v<T, FileValue>) {
                // The URL is passed raw and the name escaped, as anchor expects. If the URL may
                // not be acted on, the escaped name remains as plain text.
                return anchor(v.url, escapingHTML(v.displayValue(std::nullopt)));
            } else if constexpr (std::is_same_v<T, NameValue>) {
                return escapingHTML(v.displayText);
            } else if constexpr (std::is_same_v<T, AddressValue>) {
                if (addressLinkApplies(v, column))
                    return anchor(addressCellLink(v, column.linkName), escapingHTML(v.displayText));
                return escapingHTML(v.displayText);
            } else if constexpr (std::is_same_v<T, PhoneNumberValue>) {
                if (v.telephoneURL) return anchor(*v.telephoneURL, escapingHTML(v.displayText));
                return escapingHTML(v.displayText);
            } else if constexpr (std::is_same_v<T, LinkValue>) {
                return anchor(v.url, escapingHTML(v.title));
            } else if constexpr (std::is_same_v<T, LinkedRecords>) {
                return joinNonEmpty(
                    v.items, brIfLineFeed(v.separator.value_or(rawDelimiter)), [&](const LinkedRecord& item) {
                        // The display text is escaped before the choice of link, so an item
                        // without a record id goes out as escaped text and one with an id has the
                        // same text wrapped in an anchor.
                        auto display = escapingHTML(item.displayValue(recordId));
                        if (!item.recordID) return display;
                        return anchor(linkedRecordLink(*item.recordID, column.linkName), display);
                    });
            } else if constexpr (std::is_same_v<T, Choices>) {
                return joinNonEmpty(v.items, brIfLineFeed(v.separator.value_or(rawDelimiter)),
                                    [](const Choice& c) { return escapingHTML(c.key); });
            } else if constexpr (std::is_same_v<T, ARData>) {
                return escapingHTML(v.name);
            } else {
                // Whatever kind is left must have items that are themselves values, so a new kind
                // without them fails to compile here and needs its own branch. Nested values are
                // joined with the outer view's delimiter, but are rendered as detail and without a
                // record id.
                return joinNonEmpty(v.items, delimiter, [&](const Value& nested) {
                    return htmlBody(nested, column, ViewType::detail, std::nullopt);
                });
            }
        },
        value.storage);
}

// Text goes in unescaped here because nothing parses it as HTML, and separators keep their line
// feeds for the same reason. Only link attributes are set; font, colour and alignment are left for
// attributedString to lay over the whole text.
UIKit::NSAttributedString ReportUtilities::attributedValue(const Value& value, const Column& column,
                                                           ViewType viewType, const std::optional<std::string>&) {
    const auto delimiter = Value::defaultDelimiter(viewType);
    return std::visit(
        [&](const auto& v) -> UIKit::NSAttributedString {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, TextValue>) {
                if (column.isEncrypted.value_or(false))
                    return linked(v.displayValue(std::nullopt), decryptLink(column.linkName));
                return UIKit::NSAttributedString(v.displayValue(std::nullopt));
            } else if constexpr (std::is_same_v<T, FileValue>) {
                return linked(v.displayValue(std::nullopt), v.url);
            } else if constexpr (std::is_same_v<T, NameValue>) {
                return UIKit::NSAttributedString(v.displayText);
            } else if constexpr (std::is_same_v<T, AddressValue>) {
                if (addressLinkApplies(v, column)) return linked(v.displayText, addressCellLink(v, column.linkName));
                return UIKit::NSAttributedString(v.displayText);
            } else if constexpr (std::is_same_v<T, PhoneNumberValue>) {
                if (v.telephoneURL) return linked(v.displayText, *v.telephoneURL);
                return UIKit::NSAttributedString(v.displayText);
            } else if constexpr (std::is_same_v<T, LinkValue>) {
                return linked(v.title, v.url);
            } else if constexpr (std::is_same_v<T, LinkedRecords>) {
                return joinAttributed(v.items, v.separator.value_or(delimiter), [&](const LinkedRecord& item) {
                    auto display = item.displayValue(std::nullopt);
                    if (!item.recordID) return UIKit::NSAttributedString(display);
                    return linked(display, linkedRecordLink(*item.recordID, column.linkName));
                });
            } else if constexpr (std::is_same_v<T, Choices>) {
                return joinAttributed(v.items, v.separator.value_or(delimiter),
                                      [](const Choice& c) { return UIKit::NSAttributedString(c.key); });
            } else if constexpr (std::is_same_v<T, ARData>) {
                return UIKit::NSAttributedString(v.name);
            } else {
                // As in htmlBody, the remaining kind is a list of values. Each is rendered as
                // detail by recursion and keeps its own links when joined.
                return joinAttributed(v.items, delimiter, [&](const Value& nested) {
                    return attributedValue(nested, column, ViewType::detail, std::nullopt);
                });
            }
        },
        value.storage);
}

namespace {

// What a plain value's attributes are made from, compared by what each
// holds: a dynamic colour by the provider it resolves through.
struct TextStyle {
    UIKit::UIFont font;
    std::optional<UIKit::UIColor> color;
    bool underline;
    UIKit::NSTextAlignment alignment;

    // Equality by == alone isn't relied on: weight, traits, system flag, text style and face
    // metrics must agree too. Otherwise a text could be handed the attributes of a font that
    // differs in one of them.
    static bool sameFont(const UIKit::UIFont& a, const UIKit::UIFont& b) {
        return a == b && a.weight() == b.weight() && a.symbolicTraits() == b.symbolicTraits() &&
               a.isSystemFont() == b.isSystemFont() && a.textStyle() == b.textStyle() &&
               a.faceMetrics() == b.faceMetrics();
    }
    // Two missing colours match, while a missing one never matches a present one.
    static bool sameColor(const std::optional<UIKit::UIColor>& a, const std::optional<UIKit::UIColor>& b) {
        if (!a || !b) return !a && !b;
        // The components of a dynamic colour depend on the traits in force, so two could agree in
        // light appearance and differ in dark. The providers are compared instead as soon as
        // either colour is dynamic.
        if (a->isDynamic() || b->isDynamic()) return a->provider() == b->provider();
        double components[2][4];
        a->getRed(&components[0][0], &components[0][1], &components[0][2], &components[0][3]);
        b->getRed(&components[1][0], &components[1][1], &components[1][2], &components[1][3]);
        // The four components must be exactly equal. A tiny difference only costs a separate entry
        // in the list.
        return std::equal(components[0], components[0] + 4, components[1]);
    }
    // The two cheap comparisons come first, so fonts and colours are looked at only when underline
    // and alignment already match.
    bool same(const UIKit::UIFont& otherFont, const std::optional<UIKit::UIColor>& otherColor,
              bool otherUnderline, UIKit::NSTextAlignment otherAlignment) const {
        return underline == otherUnderline && alignment == otherAlignment && sameFont(font, otherFont) &&
               sameColor(color, otherColor);
    }
};

// The styles made last on this thread, the latest first: the rows of a list
// show their columns in a few styles, and every row's texts of one style then
// hold the same attributes, which compare by address.
std::vector<std::pair<TextStyle, UIKit::SharedAttributes>>& recentTextStyles() {
    // Each thread has its own list, so no lock is needed. The same style asked for on two threads
    // gives two separate attribute objects.
    thread_local std::vector<std::pair<TextStyle, UIKit::SharedAttributes>> styles;
    return styles;
}

}  // namespace

// Looks for the style among the recent ones and builds it only when it isn't there. The result may
// be shared by many texts, so it must be treated as read-only.
UIKit::SharedAttributes ReportUtilities::textAttributes(const UIKit::UIFont& font,
                                                        const std::optional<UIKit::UIColor>& color,
                                                        bool addUnderline,
                                                        UIKit::NSTextAlignment textAlignment) {
    constexpr std::size_t keptStyles = 32;
    auto& recent = recentTextStyles();
    for (auto it = recent.begin(); it != recent.end(); ++it) {
        if (!it->first.same(font, color, addUnderline, textAlignment)) continue;
        // Moves the match to the front and keeps the order of the rest: with A, B, C, a hit on C
        // leaves C, A, B. The least recently used style is therefore always last.
        std::rotate(recent.begin(), it, it + 1);
        return recent.front().second;
    }
    UIKit::NSParagraphStyle paragraph;
    paragraph.alignment = textAlignment;
    UIKit::Attributes attributes;
    if (addUnderline) attributes.emplace(Key::underlineStyle, double(UIKit::NSUnderlineStyle::single));
    attributes.emplace(Key::font, font);
    attributes.emplace(Key::paragraphStyle, paragraph);
    // Without a colour the key is left out altogether, so the text carries no foreground colour of
    // its own.
    if (color) attributes.emplace(Key::foregroundColor, *color);
    auto shared = UIKit::shareAttributes(std::move(attributes));
    // A full list loses its last entry, the one unused for longest, before the new one goes in, so
    // it never exceeds 32. Texts already holding the dropped attributes keep them through their
    // shared handle.
    if (recent.size() == keptStyles) recent.pop_back();
    recent.insert(recent.begin(), {TextStyle{font, color, addUnderline, textAlignment}, shared});
    return shared;
}

// An empty value gives an empty string, which still counts as plain; none means that another road
// must be taken.
std::optional<std::string> ReportUtilities::plainListingText(const RecordValue& value, const Record& record,
                                                             TextOptions options, ViewType viewType) {
    if (viewType == ViewType::detail) return std::nullopt;
    // Formatting rules out the plain road only when the caller asks for it and the record has some
    // for this column.
    if (options.conditionalFormatting && record.formatting(value.column->linkName)) return std::nullopt;
    const int type = RR::rawValue(value.column->type);
    if (type == 14 || type == 15) return std::nullopt;
    auto plain = value.value.string(value.column, ViewType::listing, std::nullopt);
    // Text that reads as markup is shown as HTML (see shouldRenderAsHTML).
    if (type == 9 && !isPlainTextFormat(value.column) && HTMLUtil::checkForHTML(plain)) return std::nullopt;
    // Upper-casing comes after the markup test, so the test sees the same text here as in
    // shouldRenderAsHTML.
    if (options.uppercased) plain = Foundation::Strings::uppercased(plain);
    return plain;
}

// The order of the roads matters: once the plain and HTML ones are ruled out, a view other than
// detail can only have got this far because conditional formatting applies.
UIKit::NSAttributedString ReportUtilities::attributedString(const RecordValue& value, const Record& record,
                                                            const UIKit::UIFont& font,
                                                            const std::optional<UIKit::UIColor>& color,
                                                            TextOptions options,
                                                            UIKit::NSTextAlignment textAlignment,
                                                            ViewType viewType) {
    if (auto plain = plainListingText(value, record, options, viewType))
        return UIKit::NSAttributedString(std::move(*plain),
                                         textAttributes(font, color, options.underlined, textAlignment));
    if (shouldRenderAsHTML(value)) {
        // The fragment is built as detail whatever view was asked for. The parser gets the font,
        // colour and font-face rules; the options and the alignment play no part on this road.
        auto html = htmlBody(value.value, value.column, ViewType::detail, record.recordID);
        return htmlAttributed(html, font, color, fontFamilyCSSString());
    }
    const auto attributes = textAttributes(font, color, options.underlined, textAlignment);
    if (viewType != ViewType::detail) {
        // Conditionally formatted: the record's formatting over the value's style.
        auto plain = value.value.string(value.column, ViewType::listing, std::nullopt);
        if (options.uppercased) plain = Foundation::Strings::uppercased(plain);
        if (plain.empty()) return UIKit::NSAttributedString();
        UIKit::NSMutableAttributedString text(std::move(plain), attributes);
        // Added after the base style, so where both set the same attribute the record's formatting
        // wins. It is derived from the caller's font.
        if (const auto* formatting = record.formatting(value.column->linkName))
            text.addAttributes(formatting->formattingAttributes(font), text.fullRange());
        return text;
    }
    UIKit::NSMutableAttributedString text =
        attributedValue(value.value, value.column, ViewType::detail, record.recordID);
    if (options.uppercased && !text.empty()) {
        text.replaceCharacters(text.fullRange(), Foundation::Strings::uppercased(text.string()));
    }
    if (text.empty()) return text;
    // Measured only now because upper-casing can change the length: "straße" has six letters and
    // "STRASSE" seven. A range taken earlier could miss the end of the text.
    const auto whole = text.fullRange();
    // The base style has no link key, so links set by attributedValue survive. Conditional
    // formatting follows and overrides the base style where they overlap.
    text.addAttributes(*attributes, whole);
    if (options.conditionalFormatting) {
        if (const auto* formatting = record.formatting(value.column->linkName))
            text.addAttributes(formatting->formattingAttributes(font), whole);
    }
    return text;
}

}  // namespace plexora
