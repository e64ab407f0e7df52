/*
 * Turns record values into plain text, looks values and formatting up by column link name, and
 * reads HTML into attributed text. Value::string picks the text by the kind held and calls itself
 * for nested values. htmlAttributed scans the markup once, gathering text into runs that share one
 * link. An anchor's target passes through hrefOf, which cuts it out of the tag, decodes it, checks
 * it with isAllowedLinkURL and only then encodes it with linkTarget.
 */
#include "RIRavaRodidirov/Report/ReportRecord.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace RIRavaRodidirov::Reports {

std::string TextValue::displayValue(const std::optional<std::string>&) const {
    return text;
}

std::string FileValue::displayValue(const std::optional<std::string>&) const {
    // An empty label counts as no label, so the file name shows instead of a blank.
    return labelText && !labelText->empty() ? *labelText : fileName;
}

std::string LinkedRecord::displayValue(const std::optional<std::string>&) const {
    return display;
}

// The reference points into the column this value now holds. A SharedColumn copied from it
// afterwards shares that column again, so finish changing it before making copies.
Column& SharedColumn::edit() {
    // Others may share the column: the value changes a copy of its own.
    auto own = std::make_shared<Column>(*m_column);
    Column& column = *own;
    m_column = std::move(own);
    return column;
}

// Defined here because the header declares NestedValues before Value is complete, and comparing
// the items needs the whole type.
bool NestedValues::operator==(const NestedValues& other) const {
    return items == other.items;
}

std::string Value::defaultDelimiter(ReportViewType viewType) {
    return viewType == ReportViewType::detail ? "\n" : ", ";
}

std::string Value::string(const Column& column, ReportViewType viewType,
                          const std::optional<std::string>& recordId) const {
    const auto delimiter = defaultDelimiter(viewType);
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, TextValue>) {
                return v.text;
            } else if constexpr (std::is_same_v<T, FileValue>) {
                return v.displayValue(recordId);
            } else if constexpr (std::is_same_v<T, NameValue> || std::is_same_v<T, AddressValue> ||
                                 std::is_same_v<T, PhoneNumberValue>) {
                return v.displayText;
            } else if constexpr (std::is_same_v<T, LinkValue>) {
                return v.title;
            } else if constexpr (std::is_same_v<T, LinkedRecords>) {
                // The value's own separator wins over the view's delimiter, even when it is an
                // empty text.
                return joinNonEmpty(v.items, v.separator.value_or(delimiter),
                                    [&](const LinkedRecord& r) { return r.displayValue(recordId); });
            } else if constexpr (std::is_same_v<T, Choices>) {
                return joinNonEmpty(v.items, v.separator.value_or(delimiter),
                                    [](const Choice& c) { return c.key; });
            } else if constexpr (std::is_same_v<T, ARData>) {
                return v.name;
            } else {
                // Nested values remain as the last kind. Empty pieces add no delimiter: "a", ""
                // and "b" give "a, b" outside the detail view. Inner lists may still use
                // separators of their own.
                return joinNonEmpty(v.items, delimiter,
                                    [&](const Value& n) { return n.string(column, viewType, recordId); });
            }
        },
        storage);
}

// Only what is set gets a key, so laying the result over other attributes leaves the rest alone.
// Bold takes the size from the given font but the face from the system font.
UIKit::Attributes ConditionalFormatting::formattingAttributes(const UIKit::UIFont& font) const {
    UIKit::Attributes attributes;
    if (textColor) attributes[std::string(UIKit::NSAttributedStringKey::foregroundColor)] = *textColor;
    if (backgroundColor) attributes[std::string(UIKit::NSAttributedStringKey::backgroundColor)] = *backgroundColor;
    if (bold) attributes[std::string(UIKit::NSAttributedStringKey::font)] = UIKit::UIFont::systemFont(font.pointSize(), UIKit::UIFontWeight::bold);
    return attributes;
}

// With two values for one column the first wins. The pointer reaches into values and lasts only
// until that vector changes.
const RecordValue* Record::recordValue(const std::string& linkName) const {
    for (const auto& value : values) {
        if (value.column->linkName == linkName) return &value;
    }
    return nullptr;
}

const ConditionalFormatting* Record::formatting(const std::string& linkName) const {
    auto it = formattings.find(linkName);
    return it == formattings.end() ? nullptr : &it->second;
}

// Only IDs are compared, so a reloaded record with different values still equals the old one; this
// can't be used to detect changed content.
bool operator==(const Record& lhs, const Record& rhs) {
    return lhs.recordID == rhs.recordID;
}

// The list names the types that can't be ordered, so a type added later counts as sortable until
// its raw value is put here.
bool isSortable(ColumnType type, const ColumnProperty&) {
    static constexpr std::array<int, 10> unordered{10, 11, 12, 14, 15, 25, 26, 27, 28, 31};
    return std::find(unordered.begin(), unordered.end(), rawValue(type)) == unordered.end();
}

namespace {

// Expects a code below 0x110000, which decodeEntities checks first. For example 0x20AC takes the
// three-byte branch and becomes E2 82 AC.
std::string encodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

// Named and numeric character references; anything else stays as written.
std::string decodeEntities(const std::string& text) {
    // Allocated once and never freed, so it stays usable while other static objects are being
    // destroyed. Names match by exact case.
    static const auto& named = *new const std::map<std::string, std::string>{
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\u00A0"}};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            auto end = text.find(';', i);
            // At most nine characters may stand between the ampersand and the semicolon, so a
            // plain "&" far ahead of some semicolon stays text.
            if (end != std::string::npos && end - i <= 10) {
                auto name = text.substr(i + 1, end - i - 1);
                if (auto it = named.find(name); it != named.end()) {
                    out += it->second;
                    // Moves to the semicolon, which the loop then steps past. Decoded text is not
                    // read again: "&amp;lt;" gives "&lt;", not "<".
                    i = end;
                    continue;
                }
                if (name.size() > 1 && name[0] == '#') {
                    bool hex = name[1] == 'x' || name[1] == 'X';
                    char* stop = nullptr;
                    auto code = std::strtoul(name.c_str() + (hex ? 2 : 1), &stop, hex ? 16 : 10);
                    // All of the digits must be read and the code must be in range; "&#x;" yields
                    // 0 and stays as written.
                    if (stop && *stop == '\0' && code > 0 && code < 0x110000) {
                        out += encodeUtf8(static_cast<char32_t>(code));
                        i = end;
                        continue;
                    }
                }
            }
        }
        out += text[i];
    }
    return out;
}

std::string lower(std::string text) {
    // The cast matters because tolower is undefined for negative char values. The length is
    // unchanged, so positions found in the lowered text fit the original.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::optional<std::string> rawHrefOf(const std::string& tag);

// The decoded target of an anchor's href; none when it is missing or not an
// allowed link.
std::optional<std::string> hrefOf(const std::string& tag) {
    auto target = rawHrefOf(tag);
    if (!target) return std::nullopt;
    // Decoding comes before the check so that the scheme is judged on the final text:
    // "https&#58;//x" has no colon until it is decoded.
    auto decoded = decodeEntities(*target);
    if (!isAllowedLinkURL(decoded)) return std::nullopt;
    return linkTarget(decoded);
}

// A quoted value runs to the same quote mark and may hold blanks; without its closing mark there
// is no target. An unquoted one stops at the first blank, so "a href=x y" gives "x".
std::optional<std::string> rawHrefOf(const std::string& tag) {
    auto at = lower(tag).find("href");
    if (at == std::string::npos) return std::nullopt;
    auto eq = tag.find('=', at);
    if (eq == std::string::npos) return std::nullopt;
    auto start = tag.find_first_not_of(' ', eq + 1);
    if (start == std::string::npos) return std::nullopt;
    char quote = tag[start];
    if (quote == '\'' || quote == '"') {
        auto stop = tag.find(quote, start + 1);
        if (stop == std::string::npos) return std::nullopt;
        return tag.substr(start + 1, stop - start - 1);
    }
    auto stop = tag.find_first_of(" >", start);
    return tag.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
}

}  // namespace

bool isAllowedLinkURL(std::string_view url) {
    static constexpr std::string_view allowed[] = {"http", "https",   "mailto",
                                                   "tel",  "decrypt", "linked-record"};
    const auto colon = url.find(':');
    // A relative address such as "/a" has no scheme and is refused, as is an empty text.
    if (colon == std::string_view::npos || colon == 0) return false;
    const std::string scheme = lower(std::string(url.substr(0, colon)));
    for (char c : scheme) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return std::find(std::begin(allowed), std::end(allowed), scheme) != std::end(allowed);
}

std::string linkTarget(std::string_view url) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(url.size());
    for (const char c : url) {
        // As a signed char, a UTF-8 byte from 0x80 up would be negative, pass the test below and
        // index hex out of range.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F ||
            std::string_view("\"<>\\^`{|}").find(c) != std::string_view::npos) {
            // "%" is not among the encoded marks, so a second pass changes nothing. "|" (0x7C)
            // becomes "%7C".
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

UIKit::NSAttributedString htmlAttributed(const std::string& html, const UIKit::UIFont& font,
                                         const std::optional<UIKit::UIColor>& color, const std::string&) {
    UIKit::Attributes base{{std::string(UIKit::NSAttributedStringKey::font), font}};
    if (color) base[std::string(UIKit::NSAttributedStringKey::foregroundColor)] = *color;
    UIKit::NSMutableAttributedString out;
    std::optional<std::string> link;
    std::string pending;
    // Ends the current run with the link in force. Entities are decoded only here, after tags are
    // split off, so "&lt;b&gt;" shows as "<b>" and is not taken for a tag.
    auto flush = [&] {
        if (pending.empty()) return;
        auto attributes = base;
        if (link) attributes[std::string(UIKit::NSAttributedStringKey::link)] = *link;
        out.append(UIKit::NSAttributedString(decodeEntities(pending), attributes));
        pending.clear();
    };
    for (std::size_t i = 0; i < html.size(); ++i) {
        if (html[i] != '<') {
            pending += html[i];
            continue;
        }
        auto end = html.find('>', i);
        // A "<" that is never closed is text: "1 < 2" comes out whole.
        if (end == std::string::npos) {
            pending += html.substr(i);
            break;
        }
        auto tag = html.substr(i + 1, end - i - 1);
        auto name = lower(tag.substr(0, tag.find_first_of(" /\t\n")));
        // The cut above leaves nothing of an end tag, since it begins with "/"; here it gets its
        // name back with the slash, as in "/p".
        if (name.empty() && tag.size() > 1 && tag[0] == '/') name = lower(tag.substr(0, tag.find(' ')));
        // What a page never shows is left out up to its end tag, or to the end.
        if (name == "script" || name == "style" || name == "head" || name == "title" || name == "template" ||
            name == "noscript" || name == "iframe" || name == "object") {
            const auto close = lower(html).find("</" + name, end);
            const auto closeEnd = close == std::string::npos ? std::string::npos : html.find('>', close);
            // Without an end tag, the last index makes the loop's increment finish the scan.
            i = closeEnd == std::string::npos ? html.size() - 1 : closeEnd;
            continue;
        }
        if (name == "br" || name == "/p" || name == "/div" || name == "/li") {
            pending += '\n';
        } else if (name == "a") {
            // Text before the anchor must go out first, or it would take the new link.
            flush();
            // A refused or missing target leaves link empty, so the anchor's text is kept as plain
            // text.
            link = hrefOf(tag);
        } else if (name == "/a") {
            flush();
            link.reset();
        }
        i = end;
    }
    // Text after the last anchor tag is still pending here and would otherwise be lost.
    flush();
    return out;
}

}  // namespace RIRavaRodidirov::Reports
