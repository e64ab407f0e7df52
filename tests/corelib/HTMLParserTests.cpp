// The core's reading of a purified HTML page: how it splits, what becomes an
// iframe or an embedded component, which link names and parameters it trusts,
// and the open-URL tasks a display string's scripts ask for.

#include "RIRavaRodidirov/HTMLParser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace htmlparsertest {
namespace {

using RIRavaRodidirov::Application;
using RIRavaRodidirov::ComponentType;
using RIRavaRodidirov::HTMLParser;
using RIRavaRodidirov::ParsedHTML;
using ::testing::HasSubstr;
using ::testing::Not;

const Application kApp = Application::minimal("acme", "field_service");

ParsedHTML parsed(const std::string& html, std::optional<std::string> fontCss = std::nullopt) {
    auto page = HTMLParser(html, kApp, true, std::move(fontCss)).parseNow();
    EXPECT_TRUE(page.hasValue());
    return page ? *page : ParsedHTML{};
}

// What each element is, in order: "snippet", "iframe:<name>", "component:<link>".
std::vector<std::string> kinds(const ParsedHTML& page) {
    std::vector<std::string> out;
    for (const auto& element : page.elements) {
        if (element.snippet()) out.push_back("snippet");
        if (const auto* iframe = element.iframe()) out.push_back("iframe:" + iframe->name);
        if (const auto* component = element.component())
            out.push_back("component:" + component->componentLinkName);
    }
    return out;
}

TEST(HTMLParserTest, SplitsAtTheTopLevelIntoSnippetsIframesAndComponents) {
    const auto page = parsed(
        "<style>p{color:red}</style><h1>Guide</h1><p>one</p>\n"
        "<iframe name=\"sheet\" src=\"https://x.example/a\" height=\"160px\"></iframe>\n"
        "<div elName=\"form\" formLinkName=\"Add_Order\" name=\"new\" params=\"a=1&amp;b=two\" "
        "height=\"300\"></div>"
        "<div><iframe name=\"inner\" src=\"https://x.example/b\"></iframe></div>",
        "@font-face{}");
    EXPECT_EQ(kinds(page),
              (std::vector<std::string>{"snippet", "iframe:sheet", "component:Add_Order", "snippet"}));
    // Every snippet carries the font CSS and the page's styles; an iframe
    // inside a snippet stays in it.
    const auto& first = *page.elements[0].snippet();
    EXPECT_THAT(first, HasSubstr("<style>@font-face{}</style>"));
    EXPECT_THAT(first, HasSubstr("p{color:red}"));
    EXPECT_THAT(first, HasSubstr("<h1>Guide</h1>"));
    EXPECT_THAT(*page.elements[3].snippet(), HasSubstr("p{color:red}"));
    EXPECT_THAT(*page.elements[3].snippet(), HasSubstr("name=\"inner\""));

    EXPECT_EQ(page.elements[1].iframe()->iframeHeight(), 160.0);
    const auto& component = *page.elements[2].component();
    EXPECT_EQ(component.type, ComponentType::form);
    EXPECT_EQ(component.appOwner, "acme");
    EXPECT_EQ(component.applinkName, "field_service");
    EXPECT_EQ(component.queryString, "a=1&b=two");
    EXPECT_EQ(component.name, "new");
    EXPECT_EQ(component.inlineComponentHeight, 300.0);
    EXPECT_FALSE(page.isSingleComponent);
}

// A component div whose names or parameters are not plain as a whole is
// shown as HTML, never made into a component or a query.
TEST(HTMLParserTest, ComponentNamesAndParametersMustBePlainThroughout) {
    struct Case {
        const char* attributes;
        bool component;
    };
    const Case cases[] = {
        {"elName=\"report\" reportLinkName=\"All_Orders\"", true},
        {"elName=\"Report\" viewLinkName=\"All_Orders\" sharedby=\"ops@acme.example\"", true},
        {"elName=\"report\" reportLinkName=\"All_Orders/../x\"", false},
        {"elName=\"report\" reportLinkName=\"All Orders\"", false},
        {"elName=\"form\" formLinkName=\"F\" appLinkName=\"crm?x=1\"", false},
        {"elName=\"form\" formLinkName=\"F\" sharedby=\"a/b\"", false},
        {"elName=\"form\" formLinkName=\"F\" params=\"a=1&amp;b=2&lt;script&gt;\"", false},
        {"elName=\"form\" formLinkName=\"F\" params=\"x&amp;a=1\"", false},
        {"elName=\"widget\" formLinkName=\"F\"", false},
        {"elName=\"form\"", false},
    };
    for (const auto& c : cases) {
        const auto page = parsed(std::string("<div ") + c.attributes + "></div>");
        ASSERT_EQ(page.elements.size(), 1u) << c.attributes;
        EXPECT_EQ(page.elements[0].component() != nullptr, c.component) << c.attributes;
        EXPECT_EQ(page.isSingleComponent, c.component) << c.attributes;
    }
}

TEST(HTMLParserTest, PageActionsBlankAndBadInput) {
    const auto actions = parsed("<div elName=\"print\"></div><p>x</p><div elName=\"pdf\"></div>");
    EXPECT_EQ(actions.pageActions,
              (std::vector{ParsedHTML::HtmlPageAction::print, ParsedHTML::HtmlPageAction::pdf}));
    EXPECT_EQ(kinds(actions), std::vector<std::string>{"snippet"});

    // Nothing but white space: no element, the styles alone.
    const auto blank = parsed(" \n", "b{}");
    EXPECT_TRUE(blank.elements.empty());
    EXPECT_EQ(blank.htmlString, "<style>b{}</style>");

    // Bytes that are not UTF-8 are refused, not parsed.
    const auto bad = HTMLParser("<p>\xff\xfe</p>", kApp, true, std::nullopt).parseNow();
    EXPECT_FALSE(bad.hasValue());
}

// The page is read as the UTF-8 it was checked to be, whatever a meta
// element claims, and a style or script runs whole to its end however near
// the end of the page it is and however long the page.
TEST(HTMLParserTest, ReadsThePageAsUtf8ToItsEnd) {
    const std::string longText(6000, 'x');
    const struct {
        std::string html;
        std::string shown;
    } cases[] = {
        {"<p>Grüße — ✓ 日本</p>", "<p>Grüße — ✓ 日本</p>"},
        {"<meta charset=\"iso-8859-1\"><p>é€</p>", "<p>é€</p>"},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"><p>ü</p>",
         "<p>ü</p>"},
        {"<p title=\"ü\">a</p><script>var s = 'é';</script>", "<script>var s = 'é';</script>"},
        {"<p>" + longText + "</p><style>p { color: red; }</style>", "<style>p { color: red; }</style>"},
        {"<p>" + longText + "</p>", "<p>" + longText + "</p>"},
    };
    for (const auto& c : cases) {
        const auto page = parsed(c.html);
        EXPECT_TRUE(page.htmlString.find(c.shown) != std::string::npos) << c.html.substr(0, 80);
        EXPECT_EQ(page.htmlString.find("\xc3\x83"), std::string::npos) << c.html.substr(0, 80);
        // Read once: no text twice.
        EXPECT_LT(page.htmlString.size(), c.html.size() + 100) << c.html.substr(0, 80);
    }
}

// Pages are read one after another by one parser: what one page leaves
// behind (an element or attribute left open, a name never seen before, a
// great many names) changes nothing in how the next is read.
TEST(HTMLParserTest, EachPageIsReadAsIfItWereTheFirst) {
    const std::string page =
        "<div>\n<style>\nbody { color: #484848; }\n</style>\n<p>Switch off the <b>mains</b>.</p>\n</div>"
        "<iframe name=\"f\" src=\"https://example.com\" height=\"120px\"></iframe>";
    const ParsedHTML first = parsed(page);
    std::string manyNames = "<p";
    for (int i = 0; i < 4500; ++i) manyNames += " n" + std::to_string(i) + "=\"v\"";
    manyNames += ">names</p>";
    const std::string leftOpen[] = {"<table><tr><td>open", "<p title=\"unclosed", "<script>var a = 1;",
                                    "<unknown-tag x=1><div", manyNames};
    for (const auto& before : leftOpen) {
        SCOPED_TRACE(before.substr(0, 40));
        parsed(before);
        const ParsedHTML again = parsed(page);
        EXPECT_EQ(again.htmlString, first.htmlString);
        EXPECT_EQ(again.elements, first.elements);
    }
    EXPECT_THAT(first.htmlString, HasSubstr("<p>Switch off the <b>mains</b>.</p>"));
    EXPECT_EQ(kinds(first), (std::vector<std::string>{"snippet", "iframe:f"}));
}

TEST(HtmlOpenUrlParserTest, ReadsOpenUrlCallsOfScriptsOnly) {
    const std::string html =
        "<p>openUrl(\"#Form:Not_This\", \"same window\")</p>"
        "<script>var a = 1; openUrl(\"#Report:All_Orders\", 'new window');\n"
        "openUrl('https://x.example/p', \"iframe\", \"sheet\"); openUrl(dynamic, \"same window\");</script>";
    const auto [text, tasks] = RIRavaRodidirov::HtmlOpenUrlParser(html, kApp).parse();
    EXPECT_EQ(text, html);
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].urlString, "#Report:All_Orders");
    EXPECT_EQ(tasks[0].windowType.kind(), RIRavaRodidirov::WindowType::Kind::newWindow);
    EXPECT_EQ(tasks[1].windowType, RIRavaRodidirov::WindowType::iframe("sheet"));
    EXPECT_THAT(tasks[1].urlString, Not(HasSubstr("Not_This")));
}

// The depth a page is refused by before it is purified: what really nests
// counts, what HTML closes or never opens does not, and text that only looks
// like tags (a script, a comment, a quoted attribute) adds nothing.
TEST(HtmlNestingDepth, CountsOnlyWhatNests) {
    auto repeated = [](const std::string& part, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += part;
        return out;
    };
    const struct {
        const char* name;
        std::string html;
        std::size_t depth;
    } cases[] = {
        {"a plain page", "<html><body><div><p>Hi</p></div></body></html>", 3},
        {"100,000 nested divs", repeated("<div>", 100'000) + repeated("</div>", 100'000), 100'000},
        {"nested divs never closed", repeated("<div>", 600), 600},
        {"a long list of unclosed items", "<ul>" + repeated("<li>item", 5'000) + "</ul>", 1},
        {"unclosed paragraphs", repeated("<p>text", 5'000), 0},
        {"void and self-closed elements", repeated("<br><img src=x><span/>", 2'000), 0},
        {"tags inside a script", "<script>" + repeated("<div>", 1'000) + "</script>", 1},
        {"tags inside a comment", "<!--" + repeated("<div>", 1'000) + "-->", 0},
        {"a quoted '>' in an attribute", "<div title=\"a > b\"><b>x</b></div>", 2},
        {"upper case tags", "<DIV><Div><div></DIV></div></div>", 3},
        {"a tag left open at the end", "<div><div", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RIRavaRodidirov::htmlNestingDepth(c.html), c.depth);
    }
    EXPECT_GT(RIRavaRodidirov::htmlNestingDepth(cases[1].html), RIRavaRodidirov::maxHtmlDepth);
}

}  // namespace
}  // namespace htmlparsertest
