/*
 * Splits an HTML page into elements for the view, picks openUrl calls out of its scripts, and
 * measures how deep its tags nest. For the split, the page is wrapped in a fresh document, the
 * thread's reader builds a libxml2 tree, and the direct children of the body are walked once in
 * page order. Styles are gathered before that walk and put in front of the snippets after it, so a
 * snippet also gets styles that stand later in the page. The openUrl scan and the depth scan read
 * the raw text instead and build no tree.
 */
#include "RIRavaRodidirov/HTMLParser.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Foundation/StringUtils.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <regex>
#include <set>

namespace RIRavaRodidirov {

const std::string* HtmlElement::snippet() const {
    const auto* s = std::get_if<Snippet>(&m_value);
    return s ? &s->html : nullptr;
}

namespace {

struct DocumentDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Document = std::unique_ptr<xmlDoc, DocumentDeleter>;

// Reads text already checked to be UTF-8 as UTF-8, whatever a meta element
// says. The whole text is in the parser's buffer from the start, so it is
// told there is nothing more to read: else it asks its reader again at every
// character of a style or script element near the end of the text, half
// the parse of a short page such as a note's.
//
// Each thread keeps one parser context, reset for every page: making and
// freeing a context (its tables, name dictionary and input) cost as much as
// reading a short page. The dictionary keeps the names of the pages read, so
// the context is made afresh once it holds many.
class HtmlReader {
public:
    // The context is a raw pointer freed by the destructor, so a copy would free it twice; copying
    // is therefore deleted.
    HtmlReader() = default;
    HtmlReader(const HtmlReader&) = delete;
    HtmlReader& operator=(const HtmlReader&) = delete;
    ~HtmlReader() { drop(); }

    Document read(const std::string& text) {
        // Checked between pages, before the context is reset, so one page can push the dictionary
        // past the limit and the next one starts with a new context.
        if (m_context && xmlDictSize(m_context->dict) > kMostNames) drop();
        if (!m_context) m_context = htmlNewParserCtxt();
        if (!m_context) return nullptr;
        htmlCtxtReset(m_context);
        xmlParserInputBufferPtr buffer =
            xmlParserInputBufferCreateMem(text.data(), static_cast<int>(text.size()), XML_CHAR_ENCODING_NONE);
        if (!buffer) return nullptr;
        buffer->readcallback = nullptr;
        xmlParserInputPtr input = xmlNewIOInputStream(m_context, buffer, XML_CHAR_ENCODING_NONE);
        if (!input) {
            // Until an input stream has taken the buffer over, it still belongs to this function.
            xmlFreeParserInputBuffer(buffer);
            return nullptr;
        }
        inputPush(m_context, input);
        // Acts on the context's current input, so it has to come after inputPush. Together with
        // the option that ignores declared encodings, it keeps a charset in a meta element from
        // converting the bytes a second time.
        xmlSwitchEncoding(m_context, XML_CHAR_ENCODING_UTF8);
        htmlCtxtUseOptions(
            m_context, HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC);
        htmlParseDocument(m_context);
        // The tree passes to the caller. The context's pointer has to be cleared, because the next
        // reset frees whatever document the context still holds.
        Document doc(m_context->myDoc);
        m_context->myDoc = nullptr;
        return doc;
    }

private:
    static constexpr int kMostNames = 4000;
    void drop() {
        if (m_context) htmlFreeParserCtxt(m_context);
        m_context = nullptr;
    }
    htmlParserCtxtPtr m_context = nullptr;
};

// One reader per thread means no lock is needed, and its context is freed when the thread ends.
// The returned document belongs to the caller and may outlive later reads.
Document readUtf8Html(const std::string& text) {
    thread_local HtmlReader reader;
    return reader.read(text);
}

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Whether two names are the same but for case, compared in place: every node
// of a page is asked for its name several times.
bool sameLetters(const char* a, const char* b) {
    // Equality needs both strings to end at the same step: "div" against "divs" compares 0 with
    // 's' in the fourth round and gives false. The casts to unsigned char matter because tolower
    // is undefined for negative values.
    for (;; ++a, ++b) {
        const auto x = std::tolower(static_cast<unsigned char>(*a));
        if (x != std::tolower(static_cast<unsigned char>(*b))) return false;
        if (x == 0) return true;
    }
}

// The type is tested first because libxml2 gives text and comment nodes names too.
bool isNamed(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && node->name &&
           sameLetters(reinterpret_cast<const char*>(node->name), name);
}

// HTML attribute names are case-insensitive; libxml2 keeps them lower case.
std::optional<std::string> attribute(xmlNode* node, const char* name) {
    // An attribute written without a value gives an empty string, while an absent one gives
    // nullopt. Callers depend on the difference: a default replaces an absent attribute, not an
    // empty one.
    for (xmlAttr* a = node->properties; a; a = a->next) {
        if (!sameLetters(reinterpret_cast<const char*>(a->name), name)) continue;
        xmlChar* value = xmlNodeListGetString(node->doc, a->children, 1);
        std::string text = value ? reinterpret_cast<const char*>(value) : "";
        xmlFree(value);
        return text;
    }
    return std::nullopt;
}

std::string serialised(xmlNode* node) {
    xmlBuffer* buffer = xmlBufferCreate();
    htmlNodeDump(buffer, node->doc, node);
    std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                     static_cast<std::size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return text;
}

// Comments count as blank, as does text made up of white space. An element is not blank even when
// it has no content.
bool isBlank(const xmlNode* node) {
    if (node->type == XML_COMMENT_NODE) return true;
    if (node->type != XML_TEXT_NODE || !node->content) return false;
    const std::string_view text(reinterpret_cast<const char*>(node->content));
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

bool isLinkName(const std::string& text) {
    static const std::regex pattern("^[A-Za-z0-9_]+$");
    return std::regex_match(text, pattern);
}

bool isOwnerName(const std::string& text) {
    static const std::regex pattern("^[A-Za-z0-9_.@]+$");
    return std::regex_match(text, pattern);
}

// One or more key=value pairs joined by '&', with a hyphen allowed in values but not in keys.
// "a=1&b=x-2" passes; "a=", "a=1&" and the empty string do not.
bool isParameterList(const std::string& text) {
    static const std::regex pattern("^[A-Za-z0-9_]+=[A-Za-z0-9_-]+(&[A-Za-z0-9_]+=[A-Za-z0-9_-]+)*$");
    return std::regex_match(text, pattern);
}

// "300", "300px" or "300.5": points; anything else is no height.
std::optional<double> points(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    std::string digits = *text;
    // The unit is cut off only when something stands before it. from_chars must then use up the
    // whole rest: "300px" gives 300, while "50%", "px", " 300" and "0" give no height.
    if (digits.size() > 2 && digits.compare(digits.size() - 2, 2, "px") == 0)
        digits.resize(digits.size() - 2);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value <= 0) return std::nullopt;
    return value;
}

// Returns nullopt as soon as one part is unfit, and the caller then treats the div as ordinary
// content. The kind is compared in lower case, but link names keep their case.
std::optional<ComponentInfo> componentOf(xmlNode* node, const Application& application) {
    if (!isNamed(node, "div")) return std::nullopt;
    const auto elName = attribute(node, "elname");
    if (!elName) return std::nullopt;
    const std::string kind = lowered(*elName);
    std::optional<ComponentType> type;
    std::optional<std::string> linkName;
    if (kind == "form") {
        type = ComponentType::form;
        linkName = attribute(node, "formlinkname");
    } else if (kind == "report") {
        type = ComponentType::report;
        linkName = attribute(node, "reportlinkname");
        // The second name is tried when the first attribute is absent. An empty first one is kept
        // and fails the name check below.
        if (!linkName) linkName = attribute(node, "viewlinkname");
    } else if (kind == "page") {
        type = ComponentType::page;
        linkName = attribute(node, "pagelinkname");
    } else if (kind == "component") {
        // This kind says nothing about what it embeds, so type stays empty.
        linkName = attribute(node, "componentlinkname");
    } else {
        return std::nullopt;
    }
    if (!linkName || !isLinkName(*linkName)) return std::nullopt;
    ComponentInfo info;
    info.componentLinkName = *linkName;
    info.type = type;
    // A div that names no application or owner belongs to the application showing the page. The
    // defaults go through the same name checks as values from the page.
    info.applinkName = attribute(node, "applinkname").value_or(application.appLinkName);
    info.appOwner = attribute(node, "sharedby").value_or(application.appOwnerName);
    if (!isLinkName(info.applinkName) || !isOwnerName(info.appOwner)) return std::nullopt;
    if (auto params = attribute(node, "params")) {
        if (!isParameterList(*params)) return std::nullopt;
        info.queryString = *params;
    }
    info.inlineComponentHeight = points(attribute(node, "height"));
    if (auto name = attribute(node, "name"); name && !name->empty()) info.name = *name;
    return info;
}

std::optional<ParsedHTML::HtmlPageAction> pageActionOf(xmlNode* node) {
    // Any child, even a blank or a comment, makes the div ordinary content instead of an action.
    if (!isNamed(node, "div") || node->children) return std::nullopt;
    const auto elName = attribute(node, "elname");
    if (!elName) return std::nullopt;
    if (lowered(*elName) == "print") return ParsedHTML::HtmlPageAction::print;
    if (lowered(*elName) == "pdf") return ParsedHTML::HtmlPageAction::pdf;
    return std::nullopt;
}

xmlNode* bodyOf(xmlDoc* doc) {
    xmlNode* root = xmlDocGetRootElement(doc);
    if (!root) return nullptr;
    for (xmlNode* child = root->children; child; child = child->next) {
        if (isNamed(child, "body")) return child;
    }
    return nullptr;
}

}  // namespace

HTMLParser::HTMLParser(std::string htmlString, Application application, bool isP4,
                       std::optional<std::string> fontUrlCss)
    : m_html(std::move(htmlString)),
      m_application(std::move(application)),
      m_isP4(isP4),
      m_fontUrlCss(std::move(fontUrlCss)) {}

// The page is parsed on the calling thread before the promise exists, so the promise is created
// with its result already known.
Promises::Promise<ParsedHTML> HTMLParser::parse() const {
    auto parsed = parseNow();
    if (!parsed) return Promises::Promise<ParsedHTML>::error(parsed.error());
    return Promises::Promise<ParsedHTML>::value(std::move(*parsed));
}

Base::Expected<ParsedHTML, Base::Error> HTMLParser::parseNow() const {
    // The reader declares its input to be UTF-8 without looking, so this check has to come first.
    if (!Foundation::Strings::isValidUtf8(m_html))
        return Base::makeUnexpected(Base::makeError<HTMLParserError>("The page is not UTF-8 text."));
    ParsedHTML page;
    std::string styles;
    // The font CSS goes ahead of the page's own styles, so that a page rule of equal weight,
    // coming later, wins.
    if (m_fontUrlCss && !m_fontUrlCss->empty()) styles = "<style>" + *m_fontUrlCss + "</style>";
    // A page of nothing but white space is a valid empty page: it has no elements, and htmlString
    // holds at most the font CSS.
    if (m_html.find_first_not_of(" \t\r\n") == std::string::npos) {
        page.htmlString = styles;
        return page;
    }
    // A wrapper keeps a leading style element in the body, where the page put it.
    const std::string wrapped = "<!DOCTYPE html><html><head></head><body>" + m_html + "</body></html>";
    Document doc = readUtf8Html(wrapped);
    xmlNode* body = doc ? bodyOf(doc.get()) : nullptr;
    if (!body) return Base::makeUnexpected(Base::makeError<HTMLParserError>("The page could not be read."));

    // The parser may put a style element in the head or leave it in the body, so both are
    // searched, the head first.
    xmlNode* root = xmlDocGetRootElement(doc.get());
    for (xmlNode* child = root->children; child; child = child->next) {
        if (!isNamed(child, "head")) continue;
        for (xmlNode* node = child->children; node; node = node->next) {
            if (isNamed(node, "style")) styles += serialised(node);
        }
    }
    for (xmlNode* node = body->children; node; node = node->next) {
        if (isNamed(node, "style")) styles += serialised(node);
    }

    std::vector<HtmlElement::Value> elements;
    std::string run;
    std::string whole;
    auto endRun = [&] {
        // An empty run adds nothing, so two neighbouring iframes get no empty snippet between
        // them. The clear afterwards gives the moved-from string a known state.
        if (!run.empty()) elements.emplace_back(HtmlElement::Snippet{std::move(run)});
        run.clear();
    };
    // For "<p>A</p><iframe></iframe> <p>B</p>" the elements are a snippet with A, the iframe and a
    // snippet with B; the blank after the iframe is dropped. Style elements are passed over
    // because they are already in styles.
    for (xmlNode* node = body->children; node; node = node->next) {
        if (isNamed(node, "style")) continue;
        if (auto action = pageActionOf(node)) {
            // An action div does not end the run, so the content before and after it stays in one
            // snippet.
            page.pageActions.push_back(*action);
            continue;
        }
        if (isNamed(node, "iframe")) {
            endRun();
            elements.emplace_back(Iframe{attribute(node, "name").value_or(""),
                                         attribute(node, "src").value_or(""),
                                         points(attribute(node, "height"))});
            whole += serialised(node);
            continue;
        }
        if (auto component = componentOf(node, m_application)) {
            endRun();
            elements.emplace_back(std::move(*component));
            whole += serialised(node);
            continue;
        }
        // Blanks are dropped only where a run would begin. Inside a run they are kept, since the
        // space between two inline elements shows.
        if (isBlank(node) && run.empty()) continue;
        const std::string text = serialised(node);
        run += text;
        whole += text;
    }
    endRun();

    for (auto& element : elements) {
        // Each snippet carries its own copy of the styles, while htmlString below has them once at
        // the front.
        if (auto* snippet = std::get_if<HtmlElement::Snippet>(&element))
            snippet->html = styles + snippet->html;
        page.elements.emplace_back(std::move(element));
    }
    page.htmlString = styles + whole;
    // Page actions, styles and dropped blanks are not elements, so they leave this true beside a
    // lone component.
    page.isSingleComponent = page.elements.size() == 1 && page.elements.front().component();
    (void)m_isP4;
    return page;
}

HtmlOpenUrlParser::HtmlOpenUrlParser(std::string html, Application application)
    : m_html(std::move(html)), m_application(std::move(application)) {}

std::pair<std::string, std::vector<OpenUrlTask>> HtmlOpenUrlParser::parse() const {
    std::vector<OpenUrlTask> tasks;
    // The body is matched lazily, so it stops at the first end tag and two scripts are not read as
    // one. [\s\S] is used because a dot does not match a line break.
    static const std::regex script("<script\\b[^>]*>([\\s\\S]*?)</script\\s*>", std::regex::icase);
    // Each argument must be one quoted literal without a backslash. openUrl("u", 'w') matches,
    // while openUrl("u" + id, "w") does not, as its value is unknown without running the script.
    static const std::regex call(
        "\\bopenUrl\\s*\\(\\s*(\"[^\"\\\\]*\"|'[^'\\\\]*')\\s*,\\s*(\"[^\"\\\\]*\"|'[^'\\\\]*')"
        "\\s*(?:,\\s*(\"[^\"\\\\]*\"|'[^'\\\\]*')\\s*)?\\)");
    auto unquoted = [](const std::string& literal) { return literal.substr(1, literal.size() - 2); };
    for (std::sregex_iterator s(m_html.begin(), m_html.end(), script), end; s != end; ++s) {
        // Has to be a named string: the inner iterator and its matches point into it for the whole
        // loop.
        const std::string body = (*s)[1];
        for (std::sregex_iterator c(body.begin(), body.end(), call); c != end; ++c) {
            const std::string url = unquoted((*c)[1]);
            const std::string window = unquoted((*c)[2]);
            const std::string iframe = (*c)[3].matched ? unquoted((*c)[3]) : std::string();
            WindowType windowType(window, iframe, "");
            tasks.push_back(OpenUrlParser(url, std::move(windowType), m_application,
                                          SDKManager::shared().platformBaseURL(), std::nullopt, std::nullopt,
                                          false, m_application.defaultEnvironmentInfo())
                                .parse());
        }
    }
    return {m_html, std::move(tasks)};
}

// In <a title="x>y"> the '>' at 11 lies inside quotes, so the result is 14. A quote of the other
// kind inside a quoted value is plain text.
std::size_t markupTagEnd(std::string_view text, std::size_t at) {
    char quote = 0;
    for (std::size_t end = at + 1; end < text.size(); ++end) {
        const char c = text[end];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return end;
        }
    }
    return text.size();
}

// "<div><p><b>x</b></p></div>" goes to 1 at div, skips p, goes to 2 at b and returns 2. When a
// comment, tag or raw text never closes, the scan stops and returns the deepest level found so
// far.
std::size_t htmlNestingDepth(std::string_view html) {
    static const std::set<std::string, std::less<>> noLevel = {
        "area",  "base",   "br",    "col",   "embed", "hr",    "img",      "input", "link",   "meta",
        "param", "source", "track", "wbr",   "p",     "li",    "dt",       "dd",    "option", "optgroup",
        "tr",    "td",     "th",    "thead", "tbody", "tfoot", "colgroup", "rp",    "rt",     "!doctype"};
    static const std::set<std::string, std::less<>> rawText = {"script", "style", "textarea", "title"};
    std::size_t depth = 0, deepest = 0;
    std::size_t at = 0;
    auto nameAt = [&](std::size_t from) {
        std::string name;
        while (from < html.size() && (std::isalnum(static_cast<unsigned char>(html[from])) ||
                                      html[from] == '-' || html[from] == '!')) {
            name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(html[from]))));
            ++from;
        }
        return name;
    };
    while ((at = html.find('<', at)) != std::string_view::npos) {
        if (html.compare(at, 4, "<!--") == 0) {
            const auto end = html.find("-->", at + 4);
            if (end == std::string_view::npos) break;
            at = end + 3;
            continue;
        }
        const bool closing = at + 1 < html.size() && html[at + 1] == '/';
        const auto name = nameAt(at + (closing ? 2 : 1));
        std::size_t end = markupTagEnd(html, at);
        if (end >= html.size()) break;
        // End tags of these names are skipped here too, so a </p> cannot take away a level that no
        // <p> added.
        if (name.empty() || name[0] == '!' || noLevel.count(name)) {
            at = end + 1;
            continue;
        }
        if (closing) {
            // A stray end tag at level 0 is ignored; the unsigned counter would otherwise wrap to
            // a huge value.
            if (depth > 0) --depth;
        } else if (html[end - 1] != '/') {
            deepest = std::max(deepest, ++depth);
            if (rawText.count(name)) {
                // Its text is not markup: up to its own end tag.
                std::size_t close = end + 1;
                for (;;) {
                    close = html.find("</", close);
                    // The whole name is compared, so "</scripts>" does not end a script.
                    if (close == std::string_view::npos || nameAt(close + 2) == name) break;
                    close += 2;
                }
                if (close == std::string_view::npos) break;
                // Sets the scan to resume exactly at the end tag, which then goes through the
                // closing branch and gives back the level counted above.
                end = close - 1;
            }
        }
        at = end + 1;
    }
    return deepest;
}

}  // namespace RIRavaRodidirov
