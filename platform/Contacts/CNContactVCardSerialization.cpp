/*
 * Parses vCard bytes in one forward pass: the text is unfolded into logical lines, each line is
 * split into name, parameters and raw value, and whether a card is open decides if the property is
 * stored. Backslash escapes stay in the text through every split and are resolved only when a
 * single component is stored, so an escaped separator does not divide a value. Property names are
 * compared in upper case, while labels are stored in lower case.
 */
#include "Contacts/CNContactVCardSerialization.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace Contacts {

namespace {

// Taking each byte as unsigned char matters: a negative char, as in UTF-8 text, is outside what
// toupper accepts.
std::string upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return out;
}

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// The logical lines: a line break followed by a blank or a tab continues
// the line before it (folding).
std::vector<std::string> unfoldedLines(std::string_view text) {
    // Owned strings rather than views, because a folded line is not contiguous in the input once
    // its pieces are joined.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Only the first blank or tab is dropped: "ORG:Ac" followed by " me" gives "ORG:Acme". A
        // blank-led line at the very start has nothing to continue and stands as its own line.
        if (!line.empty() && (line.front() == ' ' || line.front() == '\t') && !lines.empty())
            lines.back().append(line.substr(1));
        else
            lines.emplace_back(line);
    }
    return lines;
}

// Splits at separators that no backslash escapes; the parts keep their escapes.
std::vector<std::string_view> splitUnescaped(std::string_view value, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Steps over the escaped character whatever it is: `a\;b;c` gives `a\;b` and `c`, while
        // after a double backslash a separator still splits.
        if (value[i] == '\\') {
            ++i;
        } else if (value[i] == separator) {
            parts.push_back(value.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last part goes in even when empty, so the result has at least one part and callers may
    // take front() unchecked.
    parts.push_back(value.substr(std::min(start, value.size())));
    return parts;
}

std::string unescape(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash that ends the value is kept as it stands. Elsewhere it is dropped and the
        // next character kept, except that n or N becomes a line break.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        out += (next == 'n' || next == 'N') ? '\n' : next;
    }
    return out;
}

// The name is in upper case without its group; the parameters are copies in their written case.
// The value is a view into the line given to property(), still escaped, so that line must outlive
// it.
struct Property {
    std::string name;
    std::vector<std::string> parameters;
    std::string_view value;
};

// "group.NAME;PARAM=…:value", the colon being the first outside quotes.
std::optional<Property> property(std::string_view line) {
    // A parameter may hold a colon inside quotes: in `ADR;LABEL="a:b":;;Main St` the value starts
    // after the second colon.
    bool quoted = false;
    std::size_t colon = std::string_view::npos;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon == std::string_view::npos) return std::nullopt;
    Property out;
    out.value = line.substr(colon + 1);
    const auto head = splitUnescaped(line.substr(0, colon), ';');
    std::string_view name = head.front();
    // "item1.TEL" becomes "TEL", so grouped and plain properties are handled alike.
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
    out.name = upper(name);
    for (std::size_t i = 1; i < head.size(); ++i) out.parameters.emplace_back(head[i]);
    return out;
}

// The first type that names the value ("TYPE=WORK,VOICE" or 2.1's bare
// "WORK"), in lower case; empty when only generic types are given.
std::string label(const std::vector<std::string>& parameters) {
    static const std::string_view generic[] = {"VOICE", "INTERNET", "PREF", "X400", "POSTAL", "PARCEL"};
    for (const std::string& parameter : parameters) {
        std::string_view types = parameter;
        const auto equals = types.find('=');
        if (equals != std::string_view::npos) {
            // Other parameters, such as CHARSET=UTF-8, are passed over. A bare parameter has no
            // equals sign and is read as a list of types itself.
            if (upper(types.substr(0, equals)) != "TYPE") continue;
            types.remove_prefix(equals + 1);
        }
        // A quoted list is cut at its commas too: `"work,voice"` gives `"work` and `voice"`, hence
        // each end is stripped on its own.
        for (std::string_view type : splitUnescaped(types, ',')) {
            if (!type.empty() && type.front() == '"') type.remove_prefix(1);
            if (!type.empty() && type.back() == '"') type.remove_suffix(1);
            const std::string name = upper(type);
            // TYPE=INTERNET,HOME gives "home"; a parameter with only generic types lets the search
            // go on to the next one.
            if (!name.empty() && std::find(std::begin(generic), std::end(generic), name) == std::end(generic))
                return lower(type);
        }
    }
    return {};
}

// Trailing components may be left out: "N:Doe;Jane" has two parts, and the middle name, prefix and
// suffix read as empty.
std::string component(const std::vector<std::string_view>& parts, std::size_t index) {
    return index < parts.size() ? unescape(parts[index]) : std::string();
}

void read(CNContact& contact, const Property& property) {
    if (property.name == "N") {
        // Components count by position: family, given, middle, prefix, suffix. A later N in the
        // same card overwrites these, whereas TEL, EMAIL and ADR add entries.
        const auto parts = splitUnescaped(property.value, ';');
        contact.familyName = component(parts, 0);
        contact.givenName = component(parts, 1);
        contact.middleName = component(parts, 2);
        contact.namePrefix = component(parts, 3);
        contact.nameSuffix = component(parts, 4);
    } else if (property.name == "ORG") {
        // Only the organization's name is kept; units after the first semicolon are dropped.
        contact.organizationName = component(splitUnescaped(property.value, ';'), 0);
    } else if (property.name == "TEL") {
        std::string number = unescape(property.value);
        // 4.0 writes numbers as "tel:" addresses.
        if (number.rfind("tel:", 0) == 0) number.erase(0, 4);
        contact.phoneNumbers.push_back({label(property.parameters), std::move(number)});
    } else if (property.name == "EMAIL") {
        contact.emailAddresses.push_back({label(property.parameters), unescape(property.value)});
    } else if (property.name == "ADR") {
        // Positions 0 and 1, the post office box and the extended address, are not stored, so the
        // street is at 2. The sub-locality, sub-administrative area and ISO country code stay
        // empty.
        const auto parts = splitUnescaped(property.value, ';');
        CNPostalAddress address;
        address.street = component(parts, 2);
        address.city = component(parts, 3);
        address.state = component(parts, 4);
        address.postalCode = component(parts, 5);
        address.country = component(parts, 6);
        contact.postalAddresses.push_back({label(property.parameters), std::move(address)});
    }
}

}  // namespace

std::optional<std::vector<CNContact>> CNContactVCardSerialization::contactsWithData(
    const std::vector<std::uint8_t>& data) {
    std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    // A UTF-8 byte order mark would otherwise stick to the first property name, and the first
    // BEGIN would not match.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<CNContact> contacts;
    std::optional<CNContact> open;
    for (const std::string& line : unfoldedLines(text)) {
        const auto found = property(line);
        if (!found) continue;
        if (found->name == "BEGIN" && upper(found->value) == "VCARD") {
            // A card counts only once its END arrives: another BEGIN before that starts again from
            // an empty contact, and a card still open when the data ends is left out.
            open.emplace();
        } else if (found->name == "END" && upper(found->value) == "VCARD") {
            if (open) contacts.push_back(std::move(*open));
            open.reset();
        } else if (open) {
            read(*open, *found);
        }
    }
    if (contacts.empty()) return std::nullopt;
    return contacts;
}

}  // namespace Contacts
