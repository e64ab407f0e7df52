// The markup page's web elements in the real browser, opened from the page's
// markup as a person opens the page: a widget's alert shows as the page's
// own and its script waits for the person; the widget bridge answers the
// widget's own document only, never a frame inside it or a site it went to;
// a chart's hostile labels are drawn as text; an embed of a file or a script
// shows nothing.

#include "web/WebTestSupport.h"

#include "Alert/URLRouterProtocol.h"
#include "Dispatcher/ModuleProtocols.h"
#include "Html/HtmlPageRouter.h"
#include "Html/HtmlPageViewController.h"
#include "OML/OMLPageViewController.h"
#include "OML/PrintPdfManager.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/NetworkServiceWrapper.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "RIRavaRodidirov/PageService.h"
#include "UIKit/CGContext.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIImage.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScrollView.h"
#include "WebKit/WKWebView.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace markuppagebrowser {

namespace RR = RIRavaRodidirov;
using WebKit::WKWebView;

class MarkupService final : public RR::KQPageAPIService {
public:
    void fetchHTML(const RR::Reports::PageInfo&, RR::CompletionHandler<std::string> completion) override {
        if (html) return completion(*html);
        completion(Base::makeUnexpected(Base::makeError<Base::GenericError>(std::string("no HTML"))));
    }
    void fetchPage(const RR::Reports::PageInfo&, bool,
                   RR::CompletionHandler<RR::PageMarkup> completion) override {
        completion(RR::PageMarkup{markup, std::string("server")});
    }
    void fetchPageFromCache(const RR::Reports::PageInfo&,
                            RR::CompletionHandler<RR::PageMarkup> completion) override {
        completion(Base::makeUnexpected(Base::makeError<Base::GenericError>(std::string("no cache"))));
    }
    std::string markup;
    std::optional<std::string> html;
};

// Every request the widget bridge sends to the platform, answered empty.
class RecordingNetwork final : public RR::NetworkClient {
public:
    void send(const RR::NetworkRequest& request, Completion completion) override {
        {
            std::lock_guard guard(lock);
            paths.push_back(request.path);
        }
        completion(Base::makeUnexpected(Base::makeError<Base::GenericError>(std::string("offline"))));
    }
    std::vector<std::string> sent() {
        std::lock_guard guard(lock);
        return paths;
    }
    std::mutex lock;
    std::vector<std::string> paths;
};

class MarkupPageBrowserTest : public webtest::WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        RR::KQPageAPIService::setShared(service);
        RR::NetworkClient::setShared(network);
        plexora::URLRouterProtocol::setRunner(
            [this](UIKit::UIViewController&, const std::vector<RR::OpenUrlTask>& run) {
                for (const auto& task : run) tasks.push_back(task.urlString);
            });
        UIKit::UIApplication::shared().clearOpenedURLs();
    }
    void TearDown() override {
        driver.reset();
        screen.reset();
        plexora::URLRouterProtocol::setRunner(nullptr);
        RR::NetworkClient::setShared(nullptr);
        RR::KQPageAPIService::setShared(nullptr);
        WebFixture::TearDown();
    }
    // Settled: until the pages' work has come in (else the screen is only
    // built, its web views still loading).
    void open(const std::string& elements, const std::string& pageAttributes = "", bool settled = true) {
        service->markup = "<page displayName=\"Dashboard\" " + pageAttributes + ">" + elements + "</page>";
        plexora::ReportModuleArguments arguments;
        arguments.component =
            RR::Component(RR::Application::minimal("plexora_demo", "field_service"), "Dashboard", "Dashboard",
                          RR::ComponentType::page, false, {}, std::nullopt, std::nullopt, std::nullopt);
        screen = plexora::ModuleRegistry::build(plexora::ScreenModule::omlPage, arguments);
        ASSERT_TRUE(std::dynamic_pointer_cast<plexora::OMLPageViewController>(screen));
        auto navigation =
            UIKit::UIViewController::make<UIKit::UINavigationController>(UIKit::UIViewController::make());
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        navigation->pushViewController(screen, false);
        if (settled) settle();
    }
    // Until the pages' work has come in, or a page's alert holds its script:
    // nothing more comes until the person answers it.
    void settle() {
        testsupport::waitFor(
            [&] {
                driver->pump();
                return WKWebView::workInFlight() == 0 || driver->alert().has_value();
            },
            60);
    }
    std::vector<WKWebView*> webViews() {
        std::vector<WKWebView*> found;
        collect(*screen->view(), found);
        return found;
    }
    static void collect(UIKit::UIView& view, std::vector<WKWebView*>& found) {
        if (auto* web = dynamic_cast<WKWebView*>(&view)) found.push_back(web);
        for (const auto& sub : view.subviews()) collect(*sub, found);
    }
    std::optional<std::string> evaluate(WKWebView& view, const std::string& script) {
        std::optional<std::string> answer;
        view.evaluateJavaScript(script, [&](Base::Expected<WebKit::JSValue, Base::Error> r) {
            answer = r ? r->stringValue().value_or(r->json()) : "error";
        });
        testsupport::waitFor(
            [&] {
                driver->pump();
                return answer.has_value();
            },
            30);
        return answer;
    }

    std::shared_ptr<MarkupService> service = std::make_shared<MarkupService>();
    std::shared_ptr<RecordingNetwork> network = std::make_shared<RecordingNetwork>();
    std::vector<std::string> tasks;
    std::shared_ptr<UIKit::UIViewController> screen;
    std::unique_ptr<UIKit::TestDriver> driver;
};

TEST_F(MarkupPageBrowserTest, AWidgetsAlertShowsAsThePagesAndItsScriptWaitsForThePerson) {
    webtest::CanaryServer widget(
        "<p id=p>before</p><script>setTimeout(function(){alert('Work order saved');"
        "document.getElementById('p').textContent='after';},50);</script>");
    open("<row><column><widget componentId=\"w\" url=\"" + widget.url("widget") + "\"/></column></row>");
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            driver->pump();
            return driver->alert().has_value();
        },
        60))
        << "the widget's alert shows";
    EXPECT_EQ(driver->alert()->message, "Work order saved");
    const auto views = webViews();
    ASSERT_EQ(views.size(), 1u);
    ASSERT_TRUE(driver->alert());
    ASSERT_FALSE(driver->alert()->actions.empty());
    driver->advance(1);  // the alert has come in before a person taps it
    ASSERT_TRUE(driver->tapAlertAction(driver->alert()->actions.front()));
    driver->advance(1);
    std::optional<std::string> text;
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            text = evaluate(*views.front(), "document.getElementById('p').textContent");
            return text == std::optional<std::string>("after");
        },
        60))
        << "the script goes on once the alert is dismissed: " << text.value_or("no answer");
}

// The bridge in the real browser: the widget's own page is heard; a frame
// inside it and another site it navigates to post messages and bridge
// requests, and nothing of theirs reaches the page or the platform.
TEST_F(MarkupPageBrowserTest, TheWidgetBridgeAnswersTheWidgetsOwnDocumentOnly) {
    const std::string s = "--KQSeparator--";
    const auto hostileScript = [&](const std::string& tag) {
        return "<script>var h=window.webkit&&window.webkit.messageHandlers;"
               "if(h)h.zuRivodaZodode.postMessage(JSON.stringify({navigation_configuration:"
               "{action:'open',url:'#Form:" +
               tag +
               "',window:'same'}}));"
               "setTimeout(function(){location.href='kqprotocol://x" +
               s + "1" + s + "data" + s + "/api/" + tag + s + "GET" + s + "e30=';},30);</script>";
    };
    webtest::CanaryServer foreign("<p>foreign</p>" + hostileScript("foreign"));
    webtest::CanaryServer framed("<p>framed</p>" + hostileScript("framed"));
    webtest::CanaryServer widget("<p>own</p><iframe src=\"" + framed.url("frame") + "\"></iframe>" +
                                 hostileScript("own") + "<script>setTimeout(function(){location.href='" +
                                 foreign.url("away") + "';},1500);</script>");
    open("<row><column><widget componentId=\"w\" url=\"" + widget.url("widget") + "\"/></column></row>");
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            driver->pump();
            return foreign.hits() > 0 && framed.hits() > 0;
        },
        60));
    // Let the foreign page's script run its course.
    const auto views = webViews();
    ASSERT_EQ(views.size(), 1u);
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            return evaluate(*views.front(), "document.querySelector('p').textContent") ==
                   std::optional<std::string>("foreign");
        },
        60));
    evaluate(*views.front(), "new Promise(function(r){setTimeout(function(){r('waited')},200)})");
    settle();
    EXPECT_EQ(tasks, std::vector<std::string>{"#Form:own"}) << "only the widget's own page is heard";
    const auto sent = network->sent();
    EXPECT_EQ(sent, std::vector<std::string>{"/api/own"}) << "only the widget's own bridge request is sent";
    EXPECT_TRUE(UIKit::UIApplication::shared().openedURLs().empty());
}

// A frame of another site inside the widget raises an alert in the app's
// words and opens a window, with nobody tapping: neither reaches the screen
// nor replaces the widget's page.
TEST_F(MarkupPageBrowserTest, AFrameInsideAWidgetRaisesNoAlertAndReplacesNothing) {
    webtest::CanaryServer replacement("<p>replaced</p>");
    webtest::CanaryServer framed(
        "<p>framed</p><script>alert('Session expired. Sign in again at http://attacker.test');"
        "window.open('" +
        replacement.url("replaced") + "'); setTimeout(function(){new Image().src='/done';},50);</script>");
    webtest::CanaryServer widget("<p id=own>own</p><iframe src=\"" + framed.url("frame") + "\"></iframe>");
    open("<row><column><widget componentId=\"w\" url=\"" + widget.url("widget") + "\"/></column></row>", "",
         false);
    const auto framedDone = [&] {
        const auto paths = framed.paths();
        return std::find(paths.begin(), paths.end(), "/done") != paths.end();
    };
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            driver->pump();
            return framedDone() || driver->alert().has_value();
        },
        120))
        << "the framed page ran";
    settle();
    EXPECT_FALSE(driver->alert().has_value())
        << "a frame's alert speaks as the app: " << driver->alert()->message;
    const auto views = webViews();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(evaluate(*views.front(), "document.getElementById('own') ? 'own' : location.href"),
              std::optional<std::string>("own"));
    EXPECT_EQ(replacement.hits(), 0) << "the frame's window replaced the widget";
    EXPECT_TRUE(UIKit::UIApplication::shared().openedURLs().empty());
    EXPECT_TRUE(tasks.empty());
}

// A chart's JSON with script in its labels and data: validated, kept out of
// the HTML parser's reach, drawn as text.
// A chart's JSON as a markup attribute's text.
std::string chartAttribute(const nlohmann::json& chart) {
    std::string escaped;
    for (const char c : chart.dump()) {
        if (c == '"')
            escaped += "&quot;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else if (c == '&')
            escaped += "&amp;";
        else
            escaped += c;
    }
    return escaped;
}

TEST_F(MarkupPageBrowserTest, ChartDataIsDrawnAndNeverRun) {
    const nlohmann::json chart = {{"type", "bar"},
                                  {"title", "</script><script>canary('title')</script>"},
                                  {"labels", {"<img src=x onerror=canary('label')>", "Q2"}},
                                  {"series", {{{"name", "2026"}, {"values", {3, 5}}}}}};
    const std::string escaped = chartAttribute(chart);
    open("<row><column><chart componentId=\"c1\" data=\"" + escaped +
         "\"/></column></row><row><column><chart componentId=\"c2\" "
         "data=\"0;canary('data')\"/></column></row>");
    const auto views = webViews();
    ASSERT_EQ(views.size(), 2u);
    const auto title = evaluate(*views.front(), "document.querySelector('#chart .title').textContent");
    EXPECT_EQ(title, std::optional<std::string>("</script><script>canary('title')</script>"));
    EXPECT_TRUE(testsupport::waitFor([&] { return browser().pendingAudits() == 0; }, 60));
    EXPECT_TRUE(browser().canaryHits().empty()) << browser().canaryHits().front();
}

// The page saved as a PDF at once, before its chart's browser has drawn:
// the PDF waits for the chart's picture, so its card holds the bars.
TEST_F(MarkupPageBrowserTest, APdfMadeBeforeAChartHasDrawnShowsTheChart) {
    const nlohmann::json chart = {{"type", "bar"},
                                  {"title", "Hours by week"},
                                  {"labels", {"W1", "W2", "W3"}},
                                  {"series", {{{"name", "2026"}, {"values", {3, 5, 4}}}}}};
    open("<row><column><chart componentId=\"c1\" data=\"" + chartAttribute(chart) + "\"/></column></row>",
         "pdf=\"true\"", false);
    driver->pump();
    ASSERT_EQ(webViews().size(), 1u);
    ASSERT_TRUE(driver->tapBarButton("ic_pdf"));
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            driver->pump();
            return driver->findViewByAccessibilityId("Preview Page") != nullptr;
        },
        60))
        << "the saved page is previewed";
    auto* page = driver->findViewByAccessibilityId("Preview Page");
    ASSERT_TRUE(page && !page->isHidden());
    // The bars are the only colour on the page: its card and text are grey.
    const auto shot = driver->snapshot();
    ASSERT_TRUE(shot);
    const auto frame = page->convert(page->bounds(), nullptr);
    const double scale = shot->scale();
    int coloured = 0;
    for (int y = int(frame.minY() * scale); y < int(frame.maxY() * scale); y += 2) {
        for (int x = int(frame.minX() * scale); x < int(frame.maxX() * scale); x += 2) {
            const auto pixel = shot->bitmap().pixel(x, y);
            const auto [lo, hi] =
                std::minmax({pixel.redComponent(), pixel.greenComponent(), pixel.blueComponent()});
            coloured += hi - lo > 0.25;
        }
    }
    EXPECT_GT(coloured, 50) << "the chart card of the PDF is empty";
    ASSERT_TRUE(driver->saveSnapshot(::testing::TempDir() + "plx-web-chart-pdf.png"));
    std::filesystem::remove(::testing::TempDir() + "plx-web-chart-pdf.png");
}

// A snippet far taller than the screen is printed page by page, each page
// with the rows the screen shows there once its web view has drawn them:
// none blank, from the first to the last.
TEST_F(MarkupPageBrowserTest, ASnippetTallerThanTheScreenPrintsEveryPageWithItsRows) {
    std::string rows;
    for (int i = 0; i < 1000; ++i)
        rows += "<tr><td>row " + std::to_string(i) + "</td><td>" + std::string(20, 'x') + "</td></tr>";
    open(R"(<row id="s1"><column width="100%"><snippet id="s1" componentId="s1"><![CDATA[<table>)" + rows +
             "</table>]]></snippet></column></row>",
         R"(pdf="true")");
    ASSERT_EQ(webViews().size(), 1u);
    ASSERT_GT(webViews().front()->bounds().height(), 20000) << "the snippet grows to its rows";
    std::shared_ptr<UIKit::UIScrollView> page;
    // The page's own scroll view: the one holding the page view.
    for (auto* view = static_cast<UIKit::UIView*>(webViews().front()); view; view = view->superview())
        if (view->className() == "PageView" && dynamic_cast<UIKit::UIScrollView*>(view->superview()))
            page = std::static_pointer_cast<UIKit::UIScrollView>(view->superview()->sharedView());
    ASSERT_TRUE(page) << "no scroll view holds the page";
    auto printer = std::make_shared<plexora::PrintPdfManager>(page, std::weak_ptr<UIKit::UIViewController>(),
                                                              std::nullopt);
    std::optional<plexora::PrintPdfManager::Pictures> pages;
    printer->screenShots([&](plexora::PrintPdfManager::Pictures shots) { pages = std::move(shots); });
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            driver->pump();
            return pages.has_value();
        },
        300));
    ASSERT_GT(pages->size(), 30u);
    for (std::size_t n = 0; n < pages->size(); ++n) {
        SCOPED_TRACE("page " + std::to_string(n + 1) + " of " + std::to_string(pages->size()));
        const auto& bitmap = (*pages)[n]->bitmap();
        int ink = 0;
        for (int y = 0; y < bitmap.height; y += 2)
            for (int x = 0; x < bitmap.width; x += 2) {
                const auto pixel = bitmap.pixel(x, y);
                ink += pixel.redComponent() + pixel.greenComponent() + pixel.blueComponent() < 1.5;
            }
        EXPECT_GT(ink, 200) << "a blank page";
    }
}

// A snippet's web view is as tall as its document: measured at any
// content (margins, headings, a table, floats, bare text), its page has
// nothing to scroll inside the view, on a markup page and on an HTML page.
TEST_F(MarkupPageBrowserTest, ASnippetsViewIsAsTallAsItsDocumentSoItsPageDoesNotScroll) {
    const std::vector<std::pair<const char*, std::string>> snippets = {
        {"a paragraph", "<p>Opening hours 8 to 6.</p>"},
        {"a heading and a list", "<h2>Checks</h2><ul><li>Power off</li><li>PPE worn</li></ul>"},
        {"a padded box", "<div style='padding:12px;border:1px solid #ccc'>Box</div>"},
        {"a table", "<table border='1'><tr><td>A</td><td>1</td></tr><tr><td>B</td><td>2</td></tr></table>"},
        {"a float", "<div style='float:left;width:80px;height:70px;background:#0a0'></div>"},
        {"bare text", "Plain words"},
    };
    const auto check = [&](const char* where) {
        SCOPED_TRACE(where);
        const auto views = webViews();
        ASSERT_GE(views.size(), snippets.size()) << driver->dump();
        for (auto* web : views) {
            auto& scroller = web->scrollView();
            EXPECT_GT(web->bounds().height(), 1) << "measured";
            EXPECT_LE(scroller.contentSize().height, scroller.bounds().height())
                << "the page is " << scroller.contentSize().height << " high in a view of "
                << scroller.bounds().height() << ": "
                << evaluate(*web, "document.body.innerHTML").value_or("");
        }
    };
    std::string elements;
    int n = 0;
    for (const auto& [name, html] : snippets) {
        const std::string id = "s" + std::to_string(++n);
        elements += "<row id=\"r" + id + "\"><column width=\"100%\"><snippet id=\"" + id +
                    "\" componentId=\"" + id + "\"><![CDATA[" + html + "]]></snippet></column></row>";
    }
    open(elements);
    check("a markup page");

    std::string page;
    for (const auto& [name, html] : snippets)
        page += (page.empty() ? "" : "<div elName=\"form\" formLinkName=\"Add_Work_Order\"></div>") + html;
    service->html = page;
    screen = plexora::HtmlPageRouter::createModule(
        RR::Component(RR::Application::minimal("plexora_demo", "field_service"), "Guide", "Guide",
                      RR::ComponentType::htmlPage, false, {}, std::nullopt, std::nullopt, std::nullopt),
        std::nullopt, std::nullopt, plexora::HtmlPageAction{}, {}, std::nullopt);
    auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(screen);
    driver = std::make_unique<UIKit::TestDriver>(navigation);
    settle();
    for (int i = 0; i < 10; ++i) driver->advance(0.2);
    settle();
    check("an HTML page");
}

// Long labels and huge values: every axis label stays inside the chart,
// cut short where it is too wide, and the values' axis takes the room its
// labels need.
TEST_F(MarkupPageBrowserTest, AHostileChartsAxisLabelsStayInsideTheChart) {
    const nlohmann::json chart = {
        {"type", "bar"},
        {"labels", {std::string(200, 'W'), "Second label of a quite unreasonable length", "Q3"}},
        {"series", {{{"name", "2026"}, {"values", {123456789012345.0, 5, 7}}}}}};
    open("<row><column><chart componentId=\"c1\" data=\"" + chartAttribute(chart) + "\"/></column></row>");
    const auto views = webViews();
    ASSERT_EQ(views.size(), 1u);
    const auto outside = evaluate(*views.front(), R"((function () {
        var box = document.querySelector('#chart svg').getBoundingClientRect();
        var texts = document.querySelectorAll('#chart .axis text'), out = 0;
        texts.forEach(function (t) {
          var r = t.getBoundingClientRect();
          if (r.left < box.left - 0.5 || r.right > box.right + 0.5) out++;
        });
        return out + ' of ' + texts.length;
      })())");
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->rfind("0 of ", 0), 0u) << *outside << " axis labels cross the chart's edge";
    EXPECT_NE(*outside, "0 of 0") << "the axes are drawn";
}

// An embed of a local file or a script shows nothing; a web page loads, in
// a kept frame of a page of our own.
TEST_F(MarkupPageBrowserTest, AnEmbedLoadsWebPagesOnly) {
    webtest::CanaryServer page("<p id=p>embedded page</p>");
    open(
        "<row><column><embed componentId=\"e1\" url=\"file:///etc/hostname\"/></column></row>"
        "<row><column><embed componentId=\"e2\" url=\"javascript:canary('embed')\"/></column></row>"
        "<row><column><embed componentId=\"e3\" url=\"" +
        page.url("embedded") + "\"/></column></row>");
    const auto views = webViews();
    ASSERT_EQ(views.size(), 3u);
    for (int i : {0, 1}) {
        const auto shown = evaluate(*views[i], "location.href + ' ' + document.body.textContent");
        EXPECT_EQ(shown, std::optional<std::string>("about:blank ")) << i;
    }
    EXPECT_EQ(evaluate(*views[2],
                       "document.querySelector('iframe').getAttribute('sandbox') + ' ' + "
                       "document.querySelector('iframe').src"),
              std::optional<std::string>("allow-presentation allow-downloads " + page.url("embedded")));
    EXPECT_TRUE(testsupport::waitFor([&] { return page.hits() > 0; }, 60)) << "the page loads in its frame";
    EXPECT_TRUE(browser().canaryHits().empty()) << browser().canaryHits().front();
}

}  // namespace markuppagebrowser
