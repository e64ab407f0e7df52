#pragma once
// The core's reading of an HTML page. The purified page is split at the top
// level of its body into elements: an iframe, an embedded component (a div
// whose elName is "form", "report", "page" or "component" and which names
// its component by link name) or a snippet (every run of other top-level
// nodes). Top-level style elements and the web-font CSS go with every
// snippet, so each snippet shows in the page's fonts and styles.
//
// Link names, owners and parameters are checked whole before they become
// component information: a component div whose names are not plain stays an
// ordinary snippet. A top-level empty div with elName "print" or "pdf" asks
// for that page action and is not shown.

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/OpenUrl.h"

#include "Promise/Promise.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace RIRavaRodidirov {

struct Iframe {
    std::string name;
    std::string src;
    // Points; none when the page declares no usable height.
    std::optional<double> height;

    std::optional<double> iframeHeight() const { return height; }
    bool operator==(const Iframe&) const = default;
};

class HtmlElement {
public:
    struct Snippet {
        std::string html;
        bool operator==(const Snippet&) const = default;
    };
    using Value = std::variant<Snippet, Iframe, ComponentInfo>;

    HtmlElement(Value value) : m_value(std::move(value)) {}
    const std::string* snippet() const;
    const Iframe* iframe() const { return std::get_if<Iframe>(&m_value); }
    const ComponentInfo* component() const { return std::get_if<ComponentInfo>(&m_value); }
    bool operator==(const HtmlElement&) const = default;

private:
    Value m_value;
};

struct ParsedHTML {
    enum class HtmlPageAction : std::uint8_t { print = 0, pdf = 1 };

    std::vector<HtmlElement> elements;
    // The whole purified page with its styles, for a view that shows it as one.
    std::string htmlString;
    std::vector<OpenUrlTask> openUrlTasks;
    std::vector<HtmlPageAction> pageActions;
    // The page is one embedded component and nothing else.
    bool isSingleComponent = false;

    void setOpenURLTasks(std::vector<OpenUrlTask> tasks) { openUrlTasks = std::move(tasks); }
};

class HTMLParser {
public:
    HTMLParser(std::string htmlString, Application application, bool isP4,
               std::optional<std::string> fontUrlCss);
    // Settles on the main queue; text that is not UTF-8 is rejected.
    Promises::Promise<ParsedHTML> parse() const;
    // The same, at once.
    Base::Expected<ParsedHTML, Base::Error> parseNow() const;

private:
    std::string m_html;
    Application m_application;
    bool m_isP4;
    std::optional<std::string> m_fontUrlCss;
};

// Open-URL tasks that a display string's scripts would start on load: each
// openUrl("url", "window"[, "iframe name"]) call with text literals inside a
// script element. The scripts themselves never run (the page is purified);
// the tasks run through the open-URL layer instead.
class HtmlOpenUrlParser {
public:
    HtmlOpenUrlParser(std::string html, Application application);
    // The HTML unchanged and the tasks in their order.
    std::pair<std::string, std::vector<OpenUrlTask>> parse() const;

private:
    std::string m_html;
    Application m_application;
};

class HTMLParserError final : public Base::ErrorBase {
public:
    explicit HTMLParserError(std::string message) : m_message(std::move(message)) {}
    std::string localizedDescription() const override { return m_message; }

private:
    std::string m_message;
};

// How deep a page's elements nest, read from its tags without building
// anything: void elements, self-closed tags and the elements whose start
// closes their own kind (p, li, td, ...) add no level; comments and the
// text of script, style, textarea and title are skipped. A page deeper than
// maxHtmlDepth is refused before it is purified or parsed, which would
// otherwise take time growing with its depth.
constexpr std::size_t maxHtmlDepth = 512;
std::size_t htmlNestingDepth(std::string_view html);
// Where the tag opening at `at` ends: the position of its '>', quoted
// attribute values skipped, or text.size() when it never closes. Shared by
// the scans that bound a page's markup before it is parsed.
std::size_t markupTagEnd(std::string_view text, std::size_t at);

}  // namespace RIRavaRodidirov
