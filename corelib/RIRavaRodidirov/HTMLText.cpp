/*
 * Turns a piece of markup into attributed text by walking its libxml2 tree depth first and
 * appending pieces to one output string. Each element copies its parent's style and adds its own,
 * so a tag's effect ends with the element and nothing has to be undone. White-space folding and
 * line breaks depend on the last character already written, so nodes have to be visited in
 * document order. If no document can be built, the markup itself comes back as plain text in the
 * given font.
 */
#include "RIRavaRodidirov/HTMLText.h"

#include "RIRavaRodidirov/Report/ReportRecord.h"

#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIFontDescriptor.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <memory>
#include <optional>
#include <regex>
#include <string>

namespace RIRavaRodidirov {

namespace {

using UIKit::UIFontDescriptorSymbolicTraits;

struct HTMLTextDocumentDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// What the open tags ask of the text under them.
struct HTMLTextStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    std::optional<UIKit::UIColor> color;
    std::optional<std::string> link;
};

std::string htmlTextLowered(const xmlChar* name) {
    std::string text = name ? reinterpret_cast<const char*>(name) : "";
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<std::string> htmlTextAttribute(xmlNode* node, const char* name) {
    // xmlGetProp returns a string the caller must free, or null when the attribute is absent. The
    // name must be given in lower case, which is how the HTML parser stores it.
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return std::nullopt;
    std::string text = reinterpret_cast<const char*>(value);
    xmlFree(value);
    return text;
}

// "#rgb" or "#rrggbb"; the short form doubles each digit.
std::optional<UIKit::UIColor> htmlTextHexColor(std::string hex) {
    // "#f0a" becomes "#ff00aa"; any other form goes to fromHex as it is.
    if (hex.size() == 4 && hex[0] == '#') hex = {'#', hex[1], hex[1], hex[2], hex[2], hex[3], hex[3]};
    return UIKit::UIColor::fromHex(hex);
}

// A colour attribute or a style's color property.
std::optional<UIKit::UIColor> htmlTextColor(xmlNode* node) {
    // When a color attribute is present, its result is final and the style is not looked at.
    if (auto color = htmlTextAttribute(node, "color")) return htmlTextHexColor(*color);
    if (auto style = htmlTextAttribute(node, "style")) {
        // The property must stand at the start or after a semicolon, so "background-color:#fff"
        // does not match. "margin:0; color:#f00" gives "#f00".
        static const std::regex property(R"((?:^|;)\s*color\s*:\s*(#[0-9A-Fa-f]{3,8})\s*(?:;|$))",
                                         std::regex::icase);
        std::smatch match;
        if (std::regex_search(*style, match, property)) return htmlTextHexColor(match[1].str());
    }
    return std::nullopt;
}

class HTMLTextWriter {
public:
    explicit HTMLTextWriter(const UIKit::UIFont& font) : m_font(font) {}

    // Siblings are handled by the loop and children by recursion through element, so stack use
    // grows with nesting, not with length. A null node writes nothing, and comments are passed
    // over.
    void walk(xmlNode* node, const HTMLTextStyle& style) {
        for (; node; node = node->next) {
            if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE)
                text(reinterpret_cast<const char*>(node->content), style);
            else if (node->type == XML_ELEMENT_NODE)
                element(node, style);
        }
    }

    UIKit::NSAttributedString finish() {
        // Trailing breaks and blanks take room and say nothing.
        while (m_out.length() > 0) {
            const char16_t last = m_out.utf16().back();
            if (last != u'\n' && last != u' ') break;
            m_out.deleteCharacters({m_out.length() - 1, 1});
        }
        return m_out;
    }

private:
    void element(xmlNode* node, const HTMLTextStyle& outer) {
        const std::string name = htmlTextLowered(node->name);
        // Returning before the children are walked drops the text inside these elements as well.
        if (name == "script" || name == "style" || name == "head" || name == "title" || name == "iframe" ||
            name == "object" || name == "embed" || name == "template" || name == "noscript")
            return;
        if (name == "br") {
            // Written without a look at what came before, so two br elements leave an empty line,
            // unlike the breaks around blocks.
            append("\n", outer);
            return;
        }
        const bool block = name == "p" || name == "div" || name == "li" || name == "ul" || name == "ol" ||
                           name == "tr" || name == "blockquote" ||
                           (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6');
        // Blocks ask for a break on both sides, and lineBreak merges them. "<p>A</p><p>B</p>"
        // writes A, one break, B and a last break that finish removes, giving "A\nB".
        if (block) lineBreak();
        HTMLTextStyle style = outer;
        // The block test keeps hr, also two letters starting with h, from counting as a heading.
        if (name == "b" || name == "strong" || (name.size() == 2 && name[0] == 'h' && block))
            style.bold = true;
        if (name == "i" || name == "em") style.italic = true;
        if (name == "u" || name == "ins") style.underline = true;
        if (name == "s" || name == "strike" || name == "del") style.strike = true;
        if (auto color = htmlTextColor(node)) style.color = color;
        if (name == "a") {
            const auto href = htmlTextAttribute(node, "href");
            // A link that is not allowed still shows its text, just without a target of its own.
            if (href && Reports::isAllowedLinkURL(*href)) style.link = Reports::linkTarget(*href);
        }
        walk(node->children, style);
        if (block) lineBreak();
    }

    // Runs of white space read as one blank, none at the start of a line.
    void text(const char* content, const HTMLTextStyle& style) {
        if (!content) return;
        std::string folded;
        for (const char* c = content; *c; ++c) {
            if (std::isspace(static_cast<unsigned char>(*c))) {
                if (!folded.empty() && folded.back() == ' ') continue;
                // Looks back across element borders: in "x <b> y</b>" the blank before y is
                // dropped because the output already ends in one, giving "x y".
                if (folded.empty() && (m_out.length() == 0 || endsWithBlankOrBreak())) continue;
                folded += ' ';
            } else {
                folded += *c;
            }
        }
        append(folded, style);
    }

    // Needs a non-empty output, since back() on an empty string is undefined; the caller tests the
    // length first.
    bool endsWithBlankOrBreak() const {
        const char16_t last = m_out.utf16().back();
        return last == u' ' || last == u'\n';
    }

    void lineBreak() {
        if (m_out.length() == 0) return;
        // A blank before a break would hang at the end of the line. The length is tested again
        // afterwards because this may remove the last character.
        if (m_out.utf16().back() == u' ') m_out.deleteCharacters({m_out.length() - 1, 1});
        // The break gets an empty style, so no underline or link runs on through it.
        if (m_out.length() > 0 && m_out.utf16().back() != u'\n') append("\n", {});
    }

    void append(const std::string& piece, const HTMLTextStyle& style) {
        if (piece.empty()) return;
        UIKit::Attributes attributes;
        attributes.emplace(std::string(UIKit::NSAttributedStringKey::font), font(style));
        if (style.color)
            attributes.emplace(std::string(UIKit::NSAttributedStringKey::foregroundColor), *style.color);
        if (style.underline)
            attributes.emplace(std::string(UIKit::NSAttributedStringKey::underlineStyle), 1.0);
        if (style.strike)
            attributes.emplace(std::string(UIKit::NSAttributedStringKey::strikethroughStyle), 1.0);
        if (style.link) attributes.emplace(std::string(UIKit::NSAttributedStringKey::link), *style.link);
        m_out.append(UIKit::NSAttributedString(piece, std::move(attributes)));
    }

    UIKit::UIFont font(const HTMLTextStyle& style) const {
        auto traits = UIFontDescriptorSymbolicTraits::none;
        if (style.bold) traits = traits | UIFontDescriptorSymbolicTraits::traitBold;
        if (style.italic) traits = traits | UIFontDescriptorSymbolicTraits::traitItalic;
        if (traits == UIFontDescriptorSymbolicTraits::none) return m_font;
        // The tags' traits are added to those the font already has, so bold text in an italic font
        // is bold italic. If no such font can be made, the given font is used and the text still
        // shows.
        const auto descriptor = m_font.fontDescriptor().withSymbolicTraits(m_font.symbolicTraits() | traits);
        if (!descriptor) return m_font;
        return UIKit::UIFont::fromDescriptor(*descriptor, m_font.pointSize()).value_or(m_font);
    }

    // Held by reference, so the font must outlive the writer.
    const UIKit::UIFont& m_font;
    UIKit::NSMutableAttributedString m_out;
};

}  // namespace

UIKit::NSAttributedString htmlAttributed(std::string_view html, const UIKit::UIFont& font) {
    // The parser takes its length as an int; longer input gives empty text rather than a cut-off
    // length.
    if (html.empty() || html.size() > INT_MAX) return {};
    // Server text: nothing is fetched, no entity or DTD is loaded, errors stay quiet.
    std::unique_ptr<xmlDoc, HTMLTextDocumentDeleter> document(
        htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                       HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING));
    if (!document)
        return UIKit::NSAttributedString(html, {{std::string(UIKit::NSAttributedStringKey::font), font}});
    HTMLTextWriter writer(font);
    writer.walk(xmlDocGetRootElement(document.get()), {});
    return writer.finish();
}

}  // namespace RIRavaRodidirov
