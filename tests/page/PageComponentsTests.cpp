// What a markup page turns its properties into: action URLs and windows,
// target components and their open-URL texts, query templates filled from
// the page's own query, the page's on-load tasks and the components URLs
// describe.

#include "OML/OMLPageExtensions.h"

#include "support/AppFixture.h"

#include "OMLKit/NSXMLParser.h"
#include "OMLKit/Page.h"
#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Plexora.h"
#include "UIKit/UIApplication.h"

#include <gtest/gtest.h>

namespace pagecomponentstest {
namespace {

namespace RR = RIRavaRodidirov;
using namespace plexora;

class PlatformAt final : public RR::RIRavaRodidirovDelegate {
public:
    std::string platformBaseURL() const override { return "https://apps.example.com"; }
};

class PageComponentsTest : public AppFixture {
protected:
    // The delegate goes in once the base fixture is up and comes out before the base fixture goes
    // down, so one test's base URL does not reach the next.
    void SetUp() override {
        AppFixture::SetUp();
        delegate = std::make_shared<PlatformAt>();
        RR::Plexora::configure(delegate);
    }
    void TearDown() override {
        RR::Plexora::configure(nullptr);
        AppFixture::TearDown();
    }
    // Builds the page "Home" of demo/crm that actions start from. Without a query it is returned
    // as made, which is not the same as an empty query; with one, it is copied together with
    // open-URL info that carries only that query.
    static RR::Component page(std::optional<std::string> query = std::nullopt) {
        RR::Component component(RR::Application::minimal("demo", "crm"), "Home", "Home",
                                RR::ComponentType::page, false, {}, std::nullopt, std::nullopt, std::nullopt);
        if (!query) return component;
        return RR::Component(component, RR::ComponentOpenUrlInfo(std::move(query), std::nullopt, std::nullopt,
                                                                 std::nullopt, false));
    }
    // A member rather than a local of SetUp, so the delegate lives through the whole test whatever
    // hold configure takes on it.
    std::shared_ptr<PlatformAt> delegate;
};

TEST_F(PageComponentsTest, WindowKindsMapToTheCoresWindows) {
    using Kind = RR::WindowType::Kind;
    struct Case {
        std::optional<std::string> window;
        RR::WindowType expected;
    };
    // A missing window counts as a new one. Text that is neither a known number nor a known word
    // becomes the name of an iframe, and the match is case-sensitive: "same" is the same window,
    // while "Same" names an iframe.
    const Case cases[] = {
        {std::nullopt, RR::WindowType(Kind::newWindow)}, {"0", RR::WindowType(Kind::newWindow)},
        {"new", RR::WindowType(Kind::newWindow)},        {"1", RR::WindowType(Kind::sameWindow)},
        {"same", RR::WindowType(Kind::sameWindow)},      {"2", RR::WindowType(Kind::popupWindow)},
        {"3", RR::WindowType(Kind::unspecifiedWindow)},  {"sheet", RR::WindowType::iframe("sheet")},
        {"Same", RR::WindowType::iframe("Same")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window.value_or("none"));
        EXPECT_EQ(pageWindowType(c.window), c.expected);
    }
    // The overload for numbers has to agree with the one for texts: 2 and "2" both mean a popup.
    EXPECT_EQ(pageWindowType(std::uint8_t{2}).kind(), Kind::popupWindow) << "kind 2 is plain case 4, not 2";
}

TEST_F(PageComponentsTest, AnActionUrlWithoutAHostGetsHttpsWhenTheSystemCanOpenIt) {
    struct Case {
        std::optional<std::string> url;
        bool canOpen;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {std::nullopt, true, std::nullopt},           {"https://x.example/a", true, "https://x.example/a"},
        {"x.example/a", true, "https://x.example/a"}, {"x.example/a", false, "x.example/a"},
        {"#Form:Add", true, "https://#Form:Add"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.value_or("none"));
        // The flag is captured by value because the shared application keeps the predicate beyond
        // this pass of the loop.
        UIKit::UIApplication::shared().setCanOpenURLPredicate(
            [can = c.canOpen](const Foundation::URL&) { return can; });
        EXPECT_EQ(pageAbsoluteUrlString(c.url), c.expected);
    }
    // The application object is shared, so the predicate is taken off again. The loop above checks
    // with EXPECT, which lets a failing case still get here; an ASSERT would return before this
    // line.
    UIKit::UIApplication::shared().setCanOpenURLPredicate(nullptr);
}

TEST_F(PageComponentsTest, ComponentActionsNameTheirComponentAndItsOpenUrlText) {
    using Type = OMLKit::PageActionProperties::ActionType;
    struct Case {
        Type type;
        std::optional<std::string> app;
        // Empty means that the action gives no component at all, not a component without a URL.
        std::optional<std::string> expectedUrl;
    };
    // The path uses the application the action names, not the page's: from a page of crm, an
    // action on sales opens under demo/sales. An action without an application gives no component,
    // although the page has one it could lend.
    const Case cases[] = {
        {Type::form, "crm", "https://apps.example.com/demo/crm/#Form:Leads"},
        {Type::report, "sales", "https://apps.example.com/demo/sales/#Report:Leads"},
        {Type::page, "crm", "https://apps.example.com/demo/crm/#Page:Leads"},
        {Type::url, "crm", std::nullopt},
        {Type::function, "crm", std::nullopt},
        {Type::form, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        OMLKit::PageActionProperties action;
        action.type = c.type;
        action.appLinkName = c.app;
        action.componentLinkName = "Leads";
        const auto component = pageActionComponent(action, page(), std::nullopt);
        // Both must be present or both absent. The assert ends the test on a mismatch, before the
        // lines below dereference either optional.
        ASSERT_EQ(component.has_value(), c.expectedUrl.has_value());
        if (!component) continue;
        EXPECT_EQ(component->workSpaceName(), "demo") << "the page's owner owns the application";
        EXPECT_EQ(openUrlString(*component), *c.expectedUrl);
    }
    // Types other than form and report open as pages.
    const RR::Component calendar(RR::Application::minimal("demo", "crm"), "Visits", "Visits",
                                 RR::ComponentType::calendar, false, {}, std::nullopt, std::nullopt,
                                 std::nullopt);
    EXPECT_EQ(openUrlString(calendar), "https://apps.example.com/demo/crm/#Page:Visits");
}

TEST_F(PageComponentsTest, QueryTemplatesAreFilledFromThePagesOwnQuery) {
    struct Case {
        const char* name;
        std::optional<std::string> pageQuery;
        std::optional<std::string> queryTemplate;
        std::string expected;
    };
    // A page without a query returns the template untouched, placeholders included, and a missing
    // template gives an empty text whatever the query holds. A placeholder that no part of the
    // query fills stays in the result, as in "$(id)-ann".
    const Case cases[] = {
        {"no query of its own", std::nullopt, "id=$(id)", "id=$(id)"},
        {"no template", "id=7", std::nullopt, ""},
        {"a key fills its placeholder", "id=7&name=ann", "rec=$(id)&who=$(name)", "rec=7&who=ann"},
        {"a longer key starting with the key is touched too", "id=7", "a=$(idx)", "a=7x)"},
        {"a part without = is skipped", "id&name=ann", "$(id)-$(name)", "$(id)-ann"},
        {"two = signs: the text between them", "id=7=8", "$(id)", "7"},
        {"nothing is decoded", "q=a%20b", "s=$(q)", "s=a%20b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pageQueryString(c.queryTemplate, page(c.pageQuery)), c.expected);
    }
    // Called directly, the two spellings end differently: with id=7, "${id}" becomes "7", while
    // "$(id)" becomes "7" followed by the closing parenthesis.
    EXPECT_EQ(queryStringFrom("a=${id}&b=$(id)", "id=7"), "a=7&b=7)");
}

TEST_F(PageComponentsTest, OnlyOpenUrlTasksWithAUrlAndAWindowRun) {
    // Tasks 1 and 4 should remain, in the order of the markup: task 2 has an empty window and task
    // 3 is of another type.
    const auto parsed = OMLKit::NSXMLParser::parsePage(
        R"(<page><tasks>)"
        R"(<task id="1" type="openUrl" url="#Report:Leads" window="same window"/>)"
        R"(<task id="2" type="openUrl" url="#Report:Other" window=""/>)"
        R"(<task id="3" type="runScript" url="#Report:Third" window="new window"/>)"
        R"(<task id="4" type="openUrl" url="#Form:Add" window="iframe"/>)"
        R"(</tasks></page>)");
    ASSERT_TRUE(parsed.hasValue()) << parsed.error()->localizedDescription();
    const auto tasks = pageOpenUrlTasks(*parsed, RR::Application::minimal("demo", "crm"));
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].windowType, RR::WindowType::sameWindow());
    EXPECT_NE(tasks[0].type.as<RR::ComponentInfo>(), nullptr);
    // The text is searched rather than compared whole, which leaves open what the task puts in
    // front of the fragment.
    EXPECT_EQ(tasks[1].urlString.find("#Form:Add") != std::string::npos, true);
}

TEST_F(PageComponentsTest, AUrlDescribesAComponentOrARecordOfOneUnderTheGivenName) {
    const auto application = RR::Application::minimal("demo", "crm");
    const auto form = componentInfoFrom("#Form:Add", application, std::string("side"));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->componentLinkName, "Add");
    EXPECT_EQ(form->name, "side");

    // The part after the slash turns the component into one of its records: "Leads/42" gives
    // component Leads and record 42, still under the name passed in.
    const auto summary = componentInfoFrom("#Report:Leads/42", application, std::string("detail"));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->componentLinkName, "Leads");
    ASSERT_TRUE(summary->recordEditInfo);
    EXPECT_EQ(summary->recordEditInfo->recordID, "42");
    EXPECT_EQ(summary->name, "detail");

    // A web address, a script and a path without a component fragment each give nothing, even with
    // a name passed in.
    for (const auto* url : {"https://x.example/page", "#Script:back", "/demo/crm"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(componentInfoFrom(url, application, std::string("side")));
    }
}

// A search bar's text goes into its action's query: a page search replaces
// the placeholder, a report search replaces the query.
TEST_F(PageComponentsTest, SearchBarsReadTheirTargetAndReportQuery) {
    // Returns a copy of the bar, as the parsed page that holds it ends with the lambda.
    const auto bar = [](const std::string& attributes) {
        auto parsed = OMLKit::NSXMLParser::parsePage(
            "<page><row><column><searchBar id=\"s\" componentId=\"c\" " + attributes +
            "><action type=\"report\" appLinkName=\"crm\" componentLinkName=\"Leads\"/></searchBar>"
            "</column></row></page>");
        EXPECT_TRUE(parsed.hasValue());
        return *parsed->rows[0].columns[0].component->as<OMLKit::PageSearchBar>();
    };
    // A missing target and one that is not a number both read as 255, so a caller cannot tell the
    // two apart.
    EXPECT_EQ(pageSearchTarget(bar("searchTarget=\"1\"")), 1);
    EXPECT_EQ(pageSearchTarget(bar("searchTarget=\"x\"")), 255);
    EXPECT_EQ(pageSearchTarget(bar("")), 255);
    EXPECT_EQ(pageReportSearchQueryString(bar("reportSearchQueryString=\"a=1\"")), "a=1");
    EXPECT_FALSE(pageReportSearchQueryString(bar("")));
}

}  // namespace
}  // namespace pagecomponentstest
