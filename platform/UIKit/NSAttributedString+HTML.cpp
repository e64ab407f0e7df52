/*
 * Turns HTML bytes into an attributed string. libxml2 parses the bytes into a tree, and a
 * recursive walk visits it in document order, appending a piece for each text node. The style
 * travels down by value: an element copies the style of its parent, applies its own style
 * attribute to the copy and hands that to its children, so siblings never see each other's
 * changes. Fonts and colours are resolved from the style when a text node is met.
 */
#include "UIKit/NSAttributedString.h"

#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"

#include <libxml/HTMLparser.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <memory>

namespace UIKit {

namespace {

struct HTMLImportDocumentDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// What the open elements' styles ask of the text under them.
struct HTMLImportStyle {
    std::string family;
    CGFloat size = 12;
    std::optional<UIColor> color;
};

std::string htmlImportTrimmed(std::string_view text) {
    std::size_t start = 0, end = text.size();
    while (start < end && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(start, end - start));
}

std::string htmlImportLowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A '#' value goes to UIColor::fromHex; a value beginning with "rgb" has three numbers read after
// its bracket, so "rgb(255, 0, 51)" gives 1, 0 and 0.2 with alpha 1.
std::optional<UIColor> htmlImportColor(const std::string& value) {
    if (!value.empty() && value[0] == '#') return UIColor::fromHex(value);
    if (value.rfind("rgb", 0) != 0) return std::nullopt;
    double parts[3] = {0, 0, 0};
    // Without a bracket, find gives npos and adding 1 wraps to 0, so strtod starts at the 'r',
    // reads nothing and the value is refused below.
    const char* at = value.c_str() + value.find('(') + 1;
    for (double& part : parts) {
        char* end = nullptr;
        part = std::strtod(at, &end);
        if (end == at) return std::nullopt;
        at = end;
        while (*at == ',' || *at == ' ') ++at;
    }
    return UIColor(parts[0] / 255, parts[1] / 255, parts[2] / 255, 1);
}

// Each "key: value" of a style attribute applied to the inherited style.
void htmlImportApply(const std::string& declarations, HTMLImportStyle& style) {
    std::size_t start = 0;
    while (start < declarations.size()) {
        std::size_t end = declarations.find(';', start);
        if (end == std::string::npos) end = declarations.size();
        const std::string declaration = declarations.substr(start, end - start);
        start = end + 1;
        const std::size_t colon = declaration.find(':');
        if (colon == std::string::npos) continue;
        // Keys are lowered for the comparisons below, while the value keeps its case for the
        // family name.
        const std::string key = htmlImportLowered(htmlImportTrimmed(declaration.substr(0, colon)));
        const std::string value = htmlImportTrimmed(declaration.substr(colon + 1));
        if (key == "font-family") {
            style.family = value;
        } else if (key == "font-size") {
            char* stop = nullptr;
            // strtod stops at the unit, so "14px" gives 14. A value with no leading number, or one
            // not above zero, leaves the inherited size.
            const double size = std::strtod(value.c_str(), &stop);
            if (stop != value.c_str() && size > 0) style.size = size;
        } else if (key == "color") {
            // A colour that cannot be read leaves the inherited one in place.
            if (auto color = htmlImportColor(htmlImportLowered(value))) style.color = color;
        }
    }
}

// The first family of the list that is registered, else the system font.
UIFont htmlImportFont(const HTMLImportStyle& style) {
    std::size_t start = 0;
    while (start < style.family.size()) {
        std::size_t end = style.family.find(',', start);
        if (end == std::string::npos) end = style.family.size();
        std::string name = htmlImportTrimmed(std::string_view(style.family).substr(start, end - start));
        start = end + 1;
        // Quotes come off only as a matching pair; the length test keeps a lone quote from passing
        // as both ends, where size() - 2 would wrap.
        if (name.size() >= 2 && (name.front() == '\'' || name.front() == '"') && name.back() == name.front())
            name = name.substr(1, name.size() - 2);
        if (auto font = UIFont::named(name, style.size)) return *font;
    }
    return UIFont::systemFont(style.size);
}

// Siblings are taken by the loop and children by recursion, so the stack grows with nesting, not
// with the number of nodes. A null node adds nothing.
void htmlImportWalk(xmlNode* node, const HTMLImportStyle& outer, NSMutableAttributedString& out) {
    for (; node; node = node->next) {
        if (node->type == XML_TEXT_NODE && node->content) {
            Attributes attributes{{std::string(NSAttributedStringKey::font), htmlImportFont(outer)}};
            if (outer.color)
                attributes.emplace(std::string(NSAttributedStringKey::foregroundColor), *outer.color);
            out.append(
                NSAttributedString(reinterpret_cast<const char*>(node->content), std::move(attributes)));
        } else if (node->type == XML_ELEMENT_NODE) {
            const std::string name = htmlImportLowered(reinterpret_cast<const char*>(node->name));
            // Skipped with everything below them, so scripts, style sheets and the page title do
            // not end up in the text.
            if (name == "script" || name == "style" || name == "head") continue;
            HTMLImportStyle style = outer;
            if (xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>("style"))) {
                htmlImportApply(reinterpret_cast<const char*>(value), style);
                // xmlGetProp returns a copy that the caller must free with xmlFree.
                xmlFree(value);
            }
            if (name == "br") out.append(NSAttributedString("\n"));
            htmlImportWalk(node->children, style, out);
        }
    }
}

}  // namespace

std::optional<NSAttributedString> attributedStringFromHTML(std::string_view data) {
    // htmlReadMemory takes its size as an int, so a longer input is refused before the cast could
    // change it.
    if (data.empty() || data.size() > INT_MAX) return std::nullopt;
    std::unique_ptr<xmlDoc, HTMLImportDocumentDeleter> document(
        htmlReadMemory(data.data(), static_cast<int>(data.size()), nullptr, "UTF-8",
                       HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING));
    if (!document) return std::nullopt;
    NSMutableAttributedString out;
    // A document without a root element gives a null node and so an empty string, not nullopt. The
    // walk starts from the default style: no family, size 12, no colour.
    htmlImportWalk(xmlDocGetRootElement(document.get()), {}, out);
    return NSAttributedString(out);
}

}  // namespace UIKit
