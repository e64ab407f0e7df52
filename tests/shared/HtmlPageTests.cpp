// The HTML page screen on the fake engine, as a person meets it: the page is
// fetched, purified, split and stacked under a loader that lifts only when
// every element has reported (a failed one included); only purifier output
// reaches a web view; the page's tasks replace its iframes or go to the
// open-URL layer; a one-snippet page exports a PDF inside Documents.

#include "Alert/URLRouterProtocol.h"
#include "Html/HtmlPageRouter.h"
#include "Html/HtmlPageViewController.h"
#include "Html/IframeView.h"
#include "Html/PageWebViewHelper.h"
#include "Html/View/WebView.h"
#include "OML/OMLPagePresenter.h"
#include "OML/OMLPageRouter.h"
#include "OML/OMLPageViewController.h"
#include "OML/OMLPageViews/PageDSPView.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "PluginController/NavigationPanProtocol.h"
#include "PluginController/Views/ContentButtonViewController.h"
#include "PluginController/Views/ContentLoadingController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"

#include "support/AppFixture.h"
#include "support/Browser.h"

#include "Foundation/Data.h"
#include "Foundation/NotificationCenter.h"
#include "OMLKit/NSXMLParser.h"
#include "QuickLook/QLPreviewController.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "RIRavaRodidirov/PageService.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "UIKit/Keyboard.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIPrintInteractionController.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITableViewCell.h"
#include "WebKit/FakeWebEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace htmlpagetest {
namespace {

namespace RR = RIRavaRodidirov;
using namespace plexora;
using ::testing::HasSubstr;
using ::testing::Not;
using WebKit::FakeWebPage;
using WebKit::JSValue;

// Stands in for the page service and answers inside the call, so a test controls the fetch by
// setting html before the screen appears. The link names it collects let tests check both what was
// fetched and how many times.
class StubPageService final : public RR::KQPageAPIService {
public:
    // Records the request before it answers, so a failed fetch is counted as well. The completion
    // runs before this returns; no waiting is needed for the answer itself, only for what the
    // screen then does with it.
    void fetchHTML(const RR::Reports::PageInfo& page,
                   RR::CompletionHandler<std::string> completion) override {
        asked.push_back(page.linkName);
        if (html) return completion(*html);
        completion(
            Base::makeUnexpected(Base::makeError<Base::GenericError>("The page could not be fetched.")));
    }
    // No value makes the fetch fail. An empty string is a different case: a successful fetch of a
    // page without content, which still goes on to the purifier.
    std::optional<std::string> html;
    std::vector<std::string> asked;
};

// The purifier as the tests play it: "raw" becomes "clean" in every text it
// is given, so a view that shows "raw" shows text the purifier never saw.
JSValue purified(const std::string& literal) {
    // The literal is JSON, quotes and escapes included, as it stands in the script. Parsing it
    // gives back the plain HTML, so "\"<p>raw</p>\"" becomes <p>raw</p> and is answered as
    // <p>clean</p>.
    std::string text = nlohmann::json::parse(literal).get<std::string>();
    // The search resumes at the start of the replacement. That ends because "clean" holds no
    // "raw"; a replacement word containing "raw" would loop forever. "rawraw" becomes
    // "cleanclean".
    for (auto at = text.find("raw"); at != std::string::npos; at = text.find("raw", at))
        text.replace(at, 3, "clean");
    return JSValue::string(text);
}

// Answers the two scripts a page sends: one sanitize call on the whole page, then one array of
// snippets mapped through the purifier. The shape of the script alone tells them apart, so a
// change to how the screen writes either call has to be matched here.
Base::Expected<JSValue, Base::Error> purifierAnswer(const std::string& script) {
    const std::string single = "pageSanitizer.sanitize(";
    // A search from position 0 that must match at 0 is a test for the prefix. The argument is what
    // lies between the prefix and the closing bracket: for a 5-character literal the script has 23
    // + 5 + 1 = 29 characters, and 29 - 23 - 1 gives the 5 back.
    if (script.rfind(single, 0) == 0)
        return purified(script.substr(single.size(), script.size() - single.size() - 1));
    // Everything up to and including the square bracket is a JSON array, so the cut is at end + 1.
    // A script of neither shape leaves end at npos, the cut becomes empty and the JSON parser
    // throws, which makes an unexpected script show up at once.
    const auto end = script.find("].map(");
    auto items = nlohmann::json::parse(script.substr(0, end + 1));
    nlohmann::json answer = nlohmann::json::array();
    // Each parsed item is dumped again because purified() takes a JSON literal, not plain text.
    // The answers keep the order and number of the snippets, one text for each.
    for (const auto& item : items) answer.push_back(*purified(item.dump()).stringValue());
    return JSValue::fromJSON(answer.dump());
}

// Puts one screen on a fake engine, a stub service and a recording open-URL runner. The usual
// order in a test is open() or push(), then purify(), then finishSnippets(): the elements do not
// exist before the purifier has answered, and their pages cannot finish before they exist.
class HtmlPageTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Engine, service and runner are all in place before any screen is built, since a screen
        // reaches them through shared state and not through its constructor.
        engine = std::make_shared<WebKit::FakeWebEngine>();
        scopedEngine.emplace(engine);
        service = std::make_shared<StubPageService>();
        RR::KQPageAPIService::setShared(service);
        // Tasks are recorded instead of opened, so no test leaves the app by accident. The runner
        // captures the fixture, which is why TearDown has to take it out again. Tests that need
        // the real open-URL path set the runner to null.
        URLRouterProtocol::setRunner(
            [this](UIKit::UIViewController&, const std::vector<RR::OpenUrlTask>& tasks) {
                for (const auto& task : tasks) ranTasks.push_back(task);
            });
    }
    // Some tests call TearDown and SetUp themselves between cases, so the pair has to work several
    // times in one test. Those loops end on a SetUp, which leaves the final TearDown by the test
    // framework something to undo.
    void TearDown() override {
        // The driver and the screen go first, while the engine and the service are still
        // installed, so whatever the screen does as it is destroyed still finds them. Taking the
        // shared objects away first would turn that order round.
        driver.reset();
        screen.reset();
        URLRouterProtocol::setRunner(nullptr);
        RR::KQPageAPIService::setShared(nullptr);
        scopedEngine.reset();
        AppFixture::TearDown();
    }

    // The link name "Service_Guide" is what the screen asks the service for, and so what tests
    // expect to find in the service's list.
    static RR::Component guide() {
        return RR::Component(RR::Application::minimal("plexora_demo", "field_service"), "Service_Guide",
                             "Service Guide", RR::ComponentType::htmlPage, false, {}, std::nullopt,
                             std::nullopt, std::nullopt);
    }

    // Opens the page as the dispatcher does, pushed on a navigation stack.
    void open(std::optional<std::string> html) {
        // The answer has to be set before the screen is pushed: the service replies the moment it
        // is asked, with whatever html holds then.
        service->html = std::move(html);
        ReportModuleArguments arguments;
        arguments.component = guide();
        push(ModuleRegistry::build(ScreenModule::htmlPage, arguments));
    }
    // A fatal assertion here returns from push() only, not from the test that called it. If the
    // cast fails, screen is null and no driver is made for it, so the message about the missing
    // module is the one to read first.
    void push(const std::shared_ptr<UIKit::UIViewController>& built) {
        screen = std::dynamic_pointer_cast<HtmlPageViewController>(built);
        ASSERT_TRUE(screen) << "the HTML page module is not registered";
        // An empty screen lies under the page on the navigation stack, so that going back has
        // somewhere to go.
        auto root = UIKit::UIViewController::make();
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        navigation->pushViewController(screen, false);
        driver->pump();
    }

    // The hidden sanitiser page answers as the purifier would: the page,
    // then its snippets.
    void purify() {
        // The sanitiser page is taken to be the engine's first page, so open() or push() must have
        // run before this: front() on an empty list is undefined.
        auto* sanitizerPage = engine->pages().front();
        sanitizerPage->setEvaluator(purifierAnswer);
        // The first pass answers for the whole page. Pumping lets the screen split that answer and
        // ask about the snippets, and the second pass answers those. With one pass no element
        // would be stacked; without the pump in between the second question would not have been
        // asked.
        for (int pass = 0; pass < 2; ++pass) {
            sanitizerPage->finishLoad(1);
            driver->pump();
        }
    }
    // Every snippet page of the screen finishes at the given height.
    void finishSnippets(double height) {
        // Works on the list of snippet pages as it is now, so it has to follow purify(). Iframe
        // pages are not in that list and must be finished or failed by the test itself, which is
        // how tests hold a page in its loading state.
        for (auto* page : snippetPages()) {
            // The evaluator is set before the load finishes because the screen asks its questions
            // then. It says the document is complete and answers any other script with the height.
            // The height is captured by value, as the evaluator outlives this call.
            page->setEvaluator([height](const std::string& script) -> Base::Expected<JSValue, Base::Error> {
                if (script == "document.readyState") return JSValue::string("complete");
                return JSValue::number(height);
            });
            page->finishLoad(height);
        }
        // Moves the clock by a second instead of only pumping, so work that the screen delays
        // after a load also runs.
        driver->advance(1);
    }
    // A snippet page is recognised by the message handler it registers; the sanitiser page and the
    // iframe pages lack it. The result keeps the engine's order, and tests lean on that when they
    // take front() as the first snippet or back() as the last.
    std::vector<FakeWebPage*> snippetPages() const {
        std::vector<FakeWebPage*> pages;
        for (auto* page : engine->pages()) {
            const auto& names = page->handlerNames();
            if (std::find(names.begin(), names.end(), "jsscriptmessageHandler") != names.end())
                pages.push_back(page);
        }
        return pages;
    }
    // Finds the page by an address in the exact form it was loaded, so an address written with a
    // space must be asked for with %20. Returns null when no page shows it, which tests use to
    // prove that an address was not loaded here.
    FakeWebPage* pageLoading(const std::string& url) const {
        for (auto* page : engine->pages()) {
            const auto& urls = page->loadedURLs();
            if (std::find(urls.begin(), urls.end(), url) != urls.end()) return page;
            // An iframe view frames its address in a page of its own.
            if (page->html() && page->html()->find("src=\"" + url + "\"") != std::string::npos) return page;
        }
        return nullptr;
    }
    // Read this again after a task has replaced an element: the returned list is a copy and would
    // still hold the earlier view.
    std::vector<std::shared_ptr<UIKit::UIView>> elements() const {
        return screen->htmlElementStackView().arrangedSubviews();
    }
    // The loader can appear in two forms, as a view of the screen or as a child controller. Both
    // have to be gone before the page counts as loaded.
    bool loading() const {
        return screen->isShowingLoaderView() || firstChildOf<ContentLoadingController>(*screen) != nullptr;
    }

    std::shared_ptr<WebKit::FakeWebEngine> engine;
    std::optional<testsupport::ScopedWebEngine> scopedEngine;
    std::shared_ptr<StubPageService> service;
    // Neither SetUp nor TearDown empties this, so a test that goes round the fixture several times
    // clears it itself before it counts.
    std::vector<RR::OpenUrlTask> ranTasks;
    std::unique_ptr<UIKit::TestDriver> driver;
    // A strong reference that keeps the screen alive even after it has left the navigation stack.
    // A test about its release has to drop this one first.
    std::shared_ptr<HtmlPageViewController> screen;
};

// Four tags that make three elements: the heading and the intro share a snippet, the iframe stands
// alone, the outro is a second snippet. "raw" occurs in both snippets, so each can show whether it
// was purified; the space in the address and the height of 160 serve the iframe checks.
const char* kGuide =
    "<h1>raw guide</h1><p>intro</p>"
    "<iframe name=\"sheet\" src=\"https://x.example/a b\" height=\"160\"></iframe>"
    "<p>raw outro</p>";

TEST_F(HtmlPageTest, StacksEveryElementInOrderUnderOneLoaderUntilEachHasReported) {
    open(kGuide);
    EXPECT_EQ(service->asked, std::vector<std::string>{"Service_Guide"});
    EXPECT_TRUE(loading());
    purify();

    const auto views = elements();
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0]->className(), "WebView");
    EXPECT_EQ(views[1]->className(), "IframeView");
    EXPECT_EQ(views[2]->className(), "WebView");
    // The tag is the element's position in the page. Replacing an element later has to keep it,
    // which the iframe test checks.
    for (long i = 0; i < 3; ++i) EXPECT_EQ(views[static_cast<std::size_t>(i)]->tag(), i);
    // A raw space in the source is encoded once; the declared height holds.
    auto* iframePage = pageLoading("https://x.example/a%20b");
    ASSERT_NE(iframePage, nullptr);
    auto& iframe = static_cast<IframeView&>(*views[1]);
    EXPECT_EQ(iframe.heightConstraint()->constant(), 160);

    // Finishes the two snippets only. The iframe page is left waiting, so a loader that went away
    // here would have counted the reports wrongly.
    finishSnippets(120);
    EXPECT_TRUE(loading()) << "the iframe has not reported yet";
    // A failed iframe still ends the page's loading.
    iframePage->failLoad(Base::makeError<Base::GenericError>("offline"));
    driver->pump();
    // All three elements have reported now, two with a height and one with an error. The declared
    // 160 is checked again below, since a failure must not collapse the iframe either.
    EXPECT_FALSE(loading());
    EXPECT_FALSE(iframe.activityIndicator().isAnimating());
    EXPECT_EQ(iframe.heightConstraint()->constant(), 160);
}

// Pages are written for a light page: in dark mode the page, its snippets
// and the screens it embeds keep the light appearance, so an embedded
// form's bar title does not turn white on the page's light bar.
TEST_F(HtmlPageTest, ThePageAndWhatItEmbedsStayLightInDarkMode) {
    ModuleRegistry::ScopedBuilder keepForm(ScreenModule::form);
    // A plain controller takes the place of the form screen, so the test is about the appearance
    // handed down to an embedded screen and needs nothing a real form would load.
    ModuleRegistry::registerModule(ScreenModule::form,
                                   ModuleRegistry::Builder<FormModuleArguments>(
                                       [](const auto&) { return UIKit::UIViewController::make(); }));
    open("<p>intro</p><div elName=\"form\" formLinkName=\"Add_Work_Order\"></div>");
    // The change to dark comes after the page is on screen but before the purifier answers. The
    // page therefore has to withstand the change, and its elements are created while the window is
    // already dark.
    driver->setTraits({.interfaceStyle = UIKit::UIUserInterfaceStyle::dark});
    purify();
    finishSnippets(120);
    EXPECT_EQ(screen->view()->traitCollection().userInterfaceStyle, UIKit::UIUserInterfaceStyle::light);
    const auto views = elements();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[1]->className(), "PageComponentView");
    for (const auto& view : views)
        EXPECT_EQ(view->traitCollection().userInterfaceStyle, UIKit::UIUserInterfaceStyle::light)
            << view->className();
    // Shows that the dark setting really took hold in the window. Without this, the checks above
    // would also pass if everything had simply stayed light.
    EXPECT_EQ(driver->window()->traitCollection().userInterfaceStyle, UIKit::UIUserInterfaceStyle::dark)
        << "only the page is held light";
}

// The application's web fonts (here, without any, the system font rule) go
// in before the page is purified, and every snippet shown carries them.
TEST_F(HtmlPageTest, TheFontStyleGoesInBeforePurifyingAndReachesEverySnippet) {
    // The iframe in the middle splits the page in two snippets. The style is put in front of the
    // page once, so the second snippet can carry the font rule only if it is given to each snippet
    // on its own.
    open("<p>intro</p><iframe name=\"sheet\" src=\"https://x.example/a\"></iframe><p>outro</p>");
    purify();
    const auto& asked = engine->pages().front()->evaluatedScripts();
    ASSERT_FALSE(asked.empty());
    const auto style = "<style>" + PageWebViewHelper::getFontFaceCssHtmlString() + "</style>";
    const std::string call = "pageSanitizer.sanitize(";
    // Fatal, because the cut below counts characters from the end of this prefix and would give
    // nonsense for any other script.
    ASSERT_EQ(asked.front().rfind(call, 0), 0u);
    const auto content =
        nlohmann::json::parse(asked.front().substr(call.size(), asked.front().size() - call.size() - 1))
            .get<std::string>();
    // The style must stand directly in front of the page's own HTML, with nothing between them.
    EXPECT_EQ(content.rfind(style + "<p>intro</p>", 0), 0u) << content;
    // Guards the other checks: if the font rule were empty, looking for it in a snippet would
    // succeed in any text.
    EXPECT_NE(style.find("font-family"), std::string::npos);
    const auto snippets = snippetPages();
    ASSERT_EQ(snippets.size(), 2u);
    for (auto* page : snippets) {
        ASSERT_TRUE(page->html());
        EXPECT_NE(page->html()->find(PageWebViewHelper::getFontFaceCssHtmlString()), std::string::npos);
    }
}

// Empty HTML still goes through the purifier, as the font rule alone.
TEST_F(HtmlPageTest, EmptyHtmlIsPurifiedAsTheFontRuleAlone) {
    // An empty string is a value, so the fetch succeeds. Passing no value here would test the
    // failed fetch instead.
    open("");
    purify();
    const auto& asked = engine->pages().front()->evaluatedScripts();
    ASSERT_FALSE(asked.empty());
    // The expected script is built with the same JSON escaping and compared whole, so any extra
    // content after the style would fail the test.
    EXPECT_EQ(
        asked.front(),
        "pageSanitizer.sanitize(" +
            nlohmann::json("<style>" + PageWebViewHelper::getFontFaceCssHtmlString() + "</style>").dump() +
            ")");
    // No snippet is finished in this test, so the loader has to go without waiting for one. A page
    // that waited for at least one report would load forever.
    EXPECT_FALSE(loading());
}

// The page is split after purifying, and the split writes the HTML anew:
// each snippet goes through the purifier again, and only its answer is shown.
TEST_F(HtmlPageTest, OnlyTheSecondPurifiersAnswerReachesASnippetView) {
    open(kGuide);
    purify();
    const auto& scripts = engine->pages().front()->evaluatedScripts();
    // Two scripts for two snippets: the snippets go to the purifier together in one array, not one
    // script each. A third script would mean the page was purified once more than needed.
    ASSERT_EQ(scripts.size(), 2u);
    EXPECT_THAT(scripts[0], HasSubstr("pageSanitizer.sanitize("));
    EXPECT_THAT(scripts[1], HasSubstr("].map("));
    const auto pages = snippetPages();
    ASSERT_EQ(pages.size(), 2u);
    for (auto* page : pages) {
        ASSERT_TRUE(page->html());
        EXPECT_THAT(*page->html(), Not(HasSubstr("raw")));
    }
    // The absence of "raw" alone would also hold for an empty view. Finding the purified text, in
    // page order, shows that the right snippet reached each view.
    EXPECT_THAT(*pages[0]->html(), HasSubstr("clean guide"));
    EXPECT_THAT(*pages[1]->html(), HasSubstr("clean outro"));
}

// Each case breaks the chain at a different place, from the fetch to the purifier's answer, and
// all must end alike: no elements, no snippet pages, no loader, and the screen with the button.
TEST_F(HtmlPageTest, FailuresEndInTheErrorStateWithNothingShown) {
    struct Case {
        const char* name;
        std::optional<std::string> html;
        // Each case brings its own purifier, because in some the page is good and the purifier's
        // answer is the part that fails.
        std::function<Base::Expected<JSValue, Base::Error>(const std::string&)> purifier;
    };
    const Case cases[] = {
        {"fetch fails", std::nullopt, purifierAnswer},
        {"script error", kGuide,
         [](const std::string&) -> Base::Expected<JSValue, Base::Error> {
             return Base::makeUnexpected(Base::makeError<Base::GenericError>("ReferenceError"));
         }},
        {"answer is not text", kGuide,
         [](const std::string&) -> Base::Expected<JSValue, Base::Error> { return JSValue::number(1); }},
        {"not UTF-8", std::string("<p>\xff</p>"), purifierAnswer},
        // Refused before the purifier reads it (its time grows with the depth).
        {"nested 100,000 deep",
         [] {
             std::string deep;
             // The tags are never closed, so the depth grows with each one: 100,000 times 5
             // characters plus the final x make 500,001 characters nested 100,000 deep.
             for (int i = 0; i < 100'000; ++i) deep += "<div>";
             return deep + "x";
         }(),
         [](const std::string& script) {
             // Reports the failure without stopping and still answers, so the case runs on to the
             // common checks and shows how the screen ended.
             ADD_FAILURE() << "a page past the depth bound was purified";
             return purifierAnswer(script);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.html);
        // A page that fails early may never have made a web page in the engine, and front() on an
        // empty list is undefined. One finished load is enough here, in place of purify() with its
        // two, since these cases fail no later than the first answer.
        if (!engine->pages().empty()) {
            engine->pages().front()->setEvaluator(c.purifier);
            engine->pages().front()->finishLoad(1);
        }
        driver->pump();
        EXPECT_TRUE(elements().empty());
        EXPECT_TRUE(snippetPages().empty());
        EXPECT_FALSE(loading());
        EXPECT_NE(firstChildOf<ContentButtonViewController>(*screen), nullptr);
        // A new engine, service and screen for each case, so a leftover page or error screen of
        // one case cannot satisfy the next. The service's html is set again by open().
        TearDown();
        SetUp();
    }
}

// A display string is not fetched; the open-URL calls of its scripts run,
// and run again on a refresh.
TEST_F(HtmlPageTest, DisplayStringTasksRunOnEveryParse) {
    // The HTML is handed over directly and the service's html is left without a value. If the
    // screen fetched anyway, it would get an error and the checks below would fail.
    push(HtmlPageRouter::createModule(
        guide(), std::string("<script>openUrl(\"#Report:All_Work_Orders\", \"new window\")</script><p>x</p>"),
        std::nullopt, {}, {}, std::nullopt));
    purify();
    EXPECT_TRUE(service->asked.empty());
    ASSERT_EQ(ranTasks.size(), 1u);
    EXPECT_EQ(ranTasks[0].urlString, "#Report:All_Work_Orders");
    ASSERT_EQ(snippetPages().size(), 1u);

    // A refresh parses the same string again and needs the purifier's two answers again. The
    // recorded tasks add up over both parses, so the expected count goes from 1 to 2.
    screen->refreshView();
    driver->pump();
    purify();
    EXPECT_EQ(ranTasks.size(), 2u);
}

// A page's own openUrl calls run as it loads, with nobody's tap: a web
// address for a new window asks before it leaves the app, as mail and
// telephone addresses do; the same kind of address from a tap goes at once.
TEST_F(HtmlPageTest, APagesLoadSendsNothingToTheSystemUnasked) {
    // Without a runner the tasks take the real route to the system, which is what this test looks
    // at. The fixture's recording runner would swallow them.
    URLRouterProtocol::setRunner(nullptr);
    auto& system = UIKit::UIApplication::shared();
    // The application object is shared by the tests in this process, so its list is emptied before
    // the test, and again after it to leave nothing for the next one.
    system.clearOpenedURLs();
    push(HtmlPageRouter::createModule(
        guide(), std::string("<script>openUrl(\"https://x.example/news\", \"new window\")</script><p>x</p>"),
        std::nullopt, {}, {}, std::nullopt));
    purify();
    driver->advance(1);
    EXPECT_TRUE(system.openedURLs().empty()) << "nothing leaves on load";
    auto alert = driver->alert();
    ASSERT_TRUE(alert) << "the person is asked";
    EXPECT_EQ(alert->title, "https://x.example/news");
    // Cancel counts as the person's answer and not as an error. Time is moved on afterwards so
    // that a late opening or a failure alert would have had its chance to show.
    ASSERT_TRUE(driver->tapAlertAction("Cancel"));
    driver->advance(1);
    EXPECT_TRUE(system.openedURLs().empty());
    EXPECT_FALSE(driver->alert()) << "no failure alert after Cancel";

    screen->refreshView();
    driver->pump();
    purify();
    driver->advance(1);
    ASSERT_TRUE(driver->alert()) << "asked again on the next load";
    ASSERT_TRUE(driver->tapAlertAction("Open"));
    driver->advance(1);
    ASSERT_EQ(system.openedURLs().size(), 1u);
    EXPECT_EQ(system.openedURLs()[0].url.absoluteString(), "https://x.example/news");

    system.clearOpenedURLs();
    // The snippet is finished first, as a tap can only come from a page that is shown. The name
    // "nowhere" matches no iframe, so the address takes the way out of the page, this time without
    // a question.
    finishSnippets(100);
    snippetPages().front()->postMessage("iframeOnClick",
                                        R"({"link": "https://x.example/other", "window": "nowhere"})");
    driver->advance(1);
    EXPECT_FALSE(driver->alert()) << "a tap is the person's own choice";
    ASSERT_EQ(system.openedURLs().size(), 1u);
    EXPECT_EQ(system.openedURLs()[0].url.absoluteString(), "https://x.example/other");
    system.clearOpenedURLs();
}

TEST_F(HtmlPageTest, IframeTasksReplaceTheNamedIframeOrOpenInANewWindow) {
    open(kGuide);
    purify();
    finishSnippets(100);
    // Messages are posted on a snippet's page in the form its script sends them, so this tests the
    // way from the message through the parsed task to the element it names.
    auto* bridge = snippetPages().front();
    bridge->postMessage("iframeOnClick", R"({"link": "https://x.example/next", "window": "sheet"})");
    driver->pump();
    // The list is read again after the replacement, as a view fetched earlier could be the one
    // that was taken out.
    auto& replaced = static_cast<IframeView&>(*elements()[1]);
    // The name "sheet" matches the iframe, so the new address takes its place in the stack: still
    // second, still with tag 1. The height comes from the page's markup, not from the link, and so
    // stays at 160.
    EXPECT_EQ(replaced.iframe().src, "https://x.example/next");
    EXPECT_EQ(replaced.heightConstraint()->constant(), 160) << "the declared height stays";
    EXPECT_EQ(replaced.tag(), 1);
    EXPECT_NE(pageLoading("https://x.example/next"), nullptr);
    EXPECT_TRUE(ranTasks.empty());

    bridge->postMessage("iframeOnClick", R"({"link": "https://x.example/other", "window": "nowhere"})");
    driver->pump();
    // A window name that matches no iframe is treated as a new window, so the task that reaches
    // the runner no longer carries the name. Its address must not have been loaded within the page
    // as well.
    ASSERT_EQ(ranTasks.size(), 1u);
    EXPECT_EQ(ranTasks[0].urlString, "https://x.example/other");
    EXPECT_EQ(ranTasks[0].windowType.kind(), RR::WindowType::Kind::newWindow);
    EXPECT_EQ(pageLoading("https://x.example/other"), nullptr);
}

// Only a run that ends asking for the data fetches the page again.
TEST_F(HtmlPageTest, ARunEndingInLoadDataFetchesThePageAgain) {
    // The second number counts all fetches, the first one of opening the page included. Success
    // and failure leave it at 1; loadData gives 1 + 1 = 2.
    const std::pair<OpenUrlManagerStatus, std::size_t> cases[] = {{OpenUrlManagerStatus::success, 1},
                                                                  {OpenUrlManagerStatus::failed, 1},
                                                                  {OpenUrlManagerStatus::loadData, 2}};
    for (const auto& [status, fetches] : cases) {
        SCOPED_TRACE(static_cast<int>(status));
        // Recorded tasks survive the TearDown and SetUp at the end of the loop, so without this
        // the count of 1 would fail from the second case on.
        ranTasks.clear();
        // Set anew in each pass, since SetUp has put the plain runner back. The promise it returns
        // is already fulfilled, so one pump carries the status back to the screen.
        URLRouterProtocol::setStatusRunner(
            [this, status = status](UIKit::UIViewController&, const std::vector<RR::OpenUrlTask>& tasks) {
                for (const auto& task : tasks) ranTasks.push_back(task);
                return Promises::Promise<OpenUrlManagerStatus>::value(status);
            });
        open(kGuide);
        purify();
        finishSnippets(100);
        snippetPages().front()->postMessage("iframeOnClick",
                                            R"({"link": "https://x.example/other", "window": "nowhere"})");
        driver->pump();
        ASSERT_EQ(ranTasks.size(), 1u);
        EXPECT_EQ(service->asked.size(), fetches);
        TearDown();
        SetUp();
    }
}

TEST_F(HtmlPageTest, IframeSourcesThatAreNotWebPagesEndAtOnce) {
    open(
        "<iframe name=\"a\" src=\"javascript:alert(1)\"></iframe><iframe name=\"b\" "
        "src=\"data:text/html,x\"></iframe><p>p</p>");
    purify();
    // Only the paragraph has a page that can finish. The loader can go only if the two iframes
    // have reported on their own, without any load.
    finishSnippets(50);
    EXPECT_FALSE(loading());
    for (const auto& view : elements()) {
        // The list also holds the paragraph's web view; the cast picks out the iframes. They
        // declare no height, so they keep the default one, and having no web view shows that their
        // source was never handed to the engine.
        if (auto* iframe = dynamic_cast<IframeView*>(view.get())) {
            EXPECT_EQ(iframe->webView(), nullptr) << iframe->iframe().name;
            EXPECT_EQ(iframe->heightConstraint()->constant(), IframeView::defaultHeight);
        }
    }
}

TEST_F(HtmlPageTest, PdfOfAOneSnippetPageStaysInsideDocuments) {
    // The element named pdf asks for an action and is not stacked, so the page still counts as one
    // snippet. That matters, because a page of several elements offers no PDF.
    open("<div elName=\"pdf\"></div><p>only</p>");
    purify();
    finishSnippets(80);
    auto* page = snippetPages().front();
    page->setPDF(Foundation::Data(std::vector<std::uint8_t>{'%', 'P', 'D', 'F'}));
    // No name at all, a name that climbs out of the folder and a name with a separator all end as
    // file.pdf; "Report 1" is kept and becomes "Report 1.pdf". The first three write the same
    // file, so writing over an earlier export is covered too.
    for (const std::optional<std::string>& name :
         {std::optional<std::string>{}, std::optional<std::string>{"../escape"},
          std::optional<std::string>{"a/b"}, std::optional<std::string>{"Report 1"}}) {
        screen->generatePDF(name);
        driver->pump();
        ASSERT_TRUE(screen->lastPDFPath());
        const std::filesystem::path written(*screen->lastPDFPath());
        EXPECT_EQ(written.parent_path(), documents());
        EXPECT_EQ(written.filename(), name == "Report 1" ? "Report 1.pdf" : "file.pdf");
    }
    // Looks one level above Documents, which is where "../escape" would have ended up had the name
    // been joined to the path as it is.
    EXPECT_FALSE(std::filesystem::exists(documents().parent_path() / "escape.pdf"));
}

// A page's name of any length writes its PDF: shortened to what the file
// system takes at a character's end, keeping ".pdf". A write that fails is
// said in an alert and previews nothing.
TEST_F(HtmlPageTest, APdfOfALongNameIsWrittenShortenedAndAFailedWriteIsSaid) {
    open("<div elName=\"pdf\"></div><p>only</p>");
    purify();
    finishSnippets(80);
    auto* page = snippetPages().front();
    page->setPDF(Foundation::Data(std::vector<std::uint8_t>{'%', 'P', 'D', 'F'}));
    // Pieces of 1, 2, 3, 8, 3 and 1 bytes, 18 in one round. The flag and the accented letter are
    // each made of two code points, so a cut that respects only UTF-8 could still split them.
    const std::string pieces[] = {"a",         "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7",
                                  "e\xCC\x81", " "};
    // Steps of 9 bytes move the cut through the different pieces. For 250, thirteen rounds make
    // 234 bytes, five more pieces 244, and the flag 252; with ".pdf" that is 256, so even the
    // shortest name is one byte too long to be kept whole.
    for (std::size_t length = 250; length <= 520; length += 9) {
        std::string name;
        // Since 7 is one more than the 6 pieces, the index walks through them in order, starting
        // at length modulo 6. The loop stops after the piece that reaches the length, so a name
        // can be a few bytes longer than asked for and never ends within a piece.
        for (std::size_t i = 0; name.size() < length; ++i)
            name += pieces[(i * 7 + length) % std::size(pieces)];
        SCOPED_TRACE(std::to_string(name.size()) + " bytes");
        screen->generatePDF(name);
        driver->pump();
        ASSERT_TRUE(screen->lastPDFPath());
        const std::filesystem::path written(*screen->lastPDFPath());
        EXPECT_EQ(written.parent_path(), documents());
        const auto file = written.filename().string();
        // The limit counts bytes and includes the extension, which leaves at most 251 for the name
        // itself.
        EXPECT_LE(file.size(), 255u);
        // Fatal, as the next step takes four characters off the end and relies on them being the
        // extension.
        ASSERT_TRUE(file.ends_with(".pdf"));
        const auto stem = file.substr(0, file.size() - 4);
        EXPECT_EQ(name.rfind(stem, 0), 0u) << "a start of the name";
        // Cut between characters: never inside a flag's pair or before an accent.
        const auto rest = std::string_view(name).substr(stem.size());
        EXPECT_FALSE(rest.starts_with("\xCC\x81")) << "an accent cut from its letter";
        // A flag is two indicators of four bytes, each starting with these three. The pieces hold
        // them in pairs, so an odd count in the shortened name means the cut went through the
        // middle of a flag.
        std::size_t indicators = 0;
        for (auto at = stem.find("\xF0\x9F\x87"); at != std::string::npos;
             at = stem.find("\xF0\x9F\x87", at + 1))
            ++indicators;
        EXPECT_EQ(indicators % 2, 0u) << "a flag split";
        // Reads the file back from the disk, so the check covers the written content and not only
        // the path that the screen reports.
        std::ifstream in(written, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "%PDF");
        EXPECT_TRUE(
            std::dynamic_pointer_cast<QuickLook::QLPreviewController>(screen->presentedViewController()));
        // The preview has to be gone before the next round: otherwise the check for a presented
        // preview could be met by the one from the previous name.
        screen->dismiss(false);
        driver->advance(1);
    }

    // Makes sure no preview is left, so that whatever is presented further down comes from the
    // failed write.
    ASSERT_FALSE(screen->presentedViewController());
    // A folder where the file goes: the write fails.
    std::filesystem::create_directories(documents() / "file.pdf" / "inside");
    // The path of the last good export. A failed write must leave it alone, or the screen would
    // point to a file that does not exist.
    const auto before = screen->lastPDFPath();
    // No name means file.pdf, which is the name the folder now occupies.
    screen->generatePDF(std::nullopt);
    driver->advance(1);
    EXPECT_EQ(screen->lastPDFPath(), before);
    EXPECT_FALSE(std::dynamic_pointer_cast<QuickLook::QLPreviewController>(screen->presentedViewController()))
        << "no preview of a file that was not written";
    const auto alert = std::dynamic_pointer_cast<UIKit::UIAlertController>(screen->presentedViewController());
    ASSERT_TRUE(alert) << "the failed write is said";
    EXPECT_EQ(alert->message(), "Error writing PDF data to file.");
    // Takes the folder away again, so that it does not block a later export under the same name.
    std::filesystem::remove_all(documents() / "file.pdf");
}

TEST_F(HtmlPageTest, PrintingAOneSnippetPageSendsItsPdfToThePrintSheetWithPageRanges) {
    open("<div elName=\"print\"></div><div elName=\"pdf\"></div><p>only</p>");
    purify();
    finishSnippets(80);
    snippetPages().front()->setPDF(Foundation::Data(std::vector<std::uint8_t>{'%', 'P', 'D', 'F'}));
    // Covers both bar items, as an item can have an image object whose picture is still empty. The
    // later taps find the items by name and would not notice that.
    for (const auto& item : screen->navigationItem().rightBarButtonItems()) {
        ASSERT_TRUE(item->image());
        EXPECT_FALSE(item->image()->bitmap().empty()) << item->image()->name() << " shows its picture";
    }
    auto& sheet = UIKit::UIPrintInteractionController::shared();
    ASSERT_TRUE(driver->tapBarButton("ic_print"));
    driver->pump();
    ASSERT_TRUE(sheet.isPresented());
    ASSERT_TRUE(sheet.printingItem());
    // Printing goes through the same export as the PDF item, so the sheet gets a file from
    // Documents, under the default name because none was given. Being a document with pages, it
    // can offer a page range.
    EXPECT_EQ(sheet.printingItem()->path(), (documents() / "file.pdf").string());
    EXPECT_TRUE(sheet.showsPageRange());
    // The print sheet is a shared object; it is closed before the PDF item is tapped and so that
    // it does not stay open for other tests.
    sheet.dismiss();

    ASSERT_TRUE(driver->tapBarButton("ic_pdf"));
    driver->pump();
    auto preview =
        std::dynamic_pointer_cast<QuickLook::QLPreviewController>(screen->presentedViewController());
    ASSERT_TRUE(preview) << "the exported PDF opens in the preview";
    EXPECT_EQ(preview->modalPresentationStyle(), UIKit::UIModalPresentationStyle::fullScreen);
    ASSERT_TRUE(preview->currentPreviewItem());
    EXPECT_EQ(preview->currentPreviewItem()->previewItemURL()->path(), (documents() / "file.pdf").string());
}

TEST_F(HtmlPageTest, PrintingAPageOfSeveralElementsPrintsOnePictureOfItsWholeContent) {
    // The extra paragraph joins the heading and intro of the guide, so the page has a snippet, an
    // iframe and a snippet. With several elements there is no single web view to export, and the
    // page is printed as a picture instead.
    open(std::string("<div elName=\"print\"></div><p>raw one</p>") + kGuide);
    purify();
    // Two snippets of 700 and the iframe of 160 make the page longer than the screen, which the
    // assertion further down confirms.
    finishSnippets(700);
    EXPECT_EQ(screen->navigationItem().rightBarButtonItems().size(), 1u) << "no PDF item on a stacked page";
    auto& scroll = screen->scrollView();
    // Scrolling to 300 first serves two checks: a picture of only the visible part would differ
    // from the whole content, and any change that drawing makes to the scroll position would be
    // left visible if it were not undone.
    scroll.setContentOffset({0, 300});
    const auto frame = scroll.frame();
    const auto content = scroll.contentSize();
    ASSERT_GT(content.height, frame.height()) << "the page is longer than the screen";

    ASSERT_TRUE(driver->tapBarButton("ic_print"));
    auto& sheet = UIKit::UIPrintInteractionController::shared();
    ASSERT_TRUE(sheet.isPresented());
    EXPECT_FALSE(sheet.printingItem());
    EXPECT_FALSE(sheet.showsPageRange());
    ASSERT_TRUE(sheet.printFormatter());
    // The cast and the null check are made together before the image is used: the formatter must
    // print an image view, not the scroll view itself.
    auto* picture = dynamic_cast<UIKit::UIImageView*>(sheet.printFormatter()->view().get());
    ASSERT_TRUE(picture && picture->image());
    EXPECT_EQ(picture->image()->size(), content) << "the whole content, not the part on screen";
    // Drawing the full content must leave the scroll view as the person had it, in position and in
    // size.
    EXPECT_EQ(scroll.contentOffset().y, 300);
    EXPECT_EQ(scroll.frame(), frame);
    sheet.dismiss();
}

// --- Inside a markup page ----------------------------------------------------------------

class MarkupPresenterDouble final : public OMLPagePresenterProtocol {
public:
    // A counter and not a flag, so that a page reporting its end twice is noticed.
    void loadingCompletedInHTMLViewController() override { ++completed; }
    void executeIframe(const std::vector<RR::OpenUrlTask>& tasks) override {
        iframeTasks.insert(iframeTasks.end(), tasks.begin(), tasks.end());
    }
    // Places what opens its chart.
    std::vector<RR::OpenUrlTask> executeIframeAndComponentsSynchronouslyAndGetNonExecutableTasks(
        const std::vector<RR::OpenUrlTask>& tasks) override {
        // Takes the tasks whose address contains "chart" and returns the others in their order. Of
        // /chart and /elsewhere, the first is placed and the second comes back for the caller to
        // run.
        std::vector<RR::OpenUrlTask> left;
        for (const auto& task : tasks) {
            if (task.urlString.find("chart") != std::string::npos)
                placed.push_back(task);
            else
                left.push_back(task);
        }
        return left;
    }
    int completed = 0;
    std::vector<RR::OpenUrlTask> iframeTasks;
    std::vector<RR::OpenUrlTask> placed;
};

// Plays the markup page around the HTML screen. It does nothing with what it is handed except keep
// it, so tests can tell whether the screen gave a view, a bar item or an action away or dealt with
// it itself.
class MarkupPageDouble final : public UIKit::UIViewController, public OMLPageViewProtocol {
public:
    std::shared_ptr<OMLPagePresenterProtocol> omlPagePresenter() const override { return presenter; }
    // Says whether the embedded screen is the whole content of this page or one element among
    // others; embed() sets it to match the delegate it installs.
    bool isSingleSnippetView() const override { return singleSnippet; }
    void setSingleHtmlSnippetView(std::shared_ptr<UIKit::UIView> view) override {
        singleView = std::move(view);
    }
    void configureRightBarButtonItemsForP4Page(bool print, bool pdf) override { barItems = {print, pdf}; }
    void performPrintOrPdfAction(const HtmlPageAction& action) override {
        performed.push_back(action.action);
    }

    std::shared_ptr<MarkupPresenterDouble> presenter = std::make_shared<MarkupPresenterDouble>();
    bool singleSnippet = false;
    std::shared_ptr<UIKit::UIView> singleView;
    // Stays without a value until the screen has reported its items, which keeps "not told" apart
    // from "told that there are none". The pair is print first, then PDF.
    std::optional<std::pair<bool, bool>> barItems;
    std::vector<RR::PrintOrPDFInfo::UrlAction> performed;
};

// The display element around an embedded screen: it lends the screen a height constraint to adjust
// and the way to the page's presenter.
class DisplayElementDouble final : public DSPViewDelegate {
public:
    std::shared_ptr<UIKit::NSLayoutConstraint> heightConstraint() const override { return height; }
    std::shared_ptr<OMLPagePresenterProtocol> pageDelegate() const override { return presenter; }
    std::shared_ptr<UIKit::NSLayoutConstraint> height;
    std::shared_ptr<MarkupPresenterDouble> presenter;
};

class EmbeddedHtmlPageTest : public HtmlPageTest {
protected:
    // The markup page holds the HTML page screen as a child, as its display
    // element or as its whole content.
    void embed(const std::string& html, HtmlPageAction action, bool asDisplayElement) {
        // The action passed in is the one that waits for the page to load, as when a link opens
        // the page to print or export it.
        service->html = html;
        markup = UIKit::UIViewController::make<MarkupPageDouble>();
        markup->singleSnippet = !asDisplayElement;
        driver = std::make_unique<UIKit::TestDriver>(markup);
        screen = HtmlPageRouter::createModule(guide(), std::nullopt, std::nullopt, std::move(action), {},
                                              std::nullopt);
        if (asDisplayElement) {
            element = std::make_shared<DisplayElementDouble>();
            element->presenter = markup->presenter;
            auto holder = UIKit::UIView::make();
            // Starts at 10, far below any height the tests give a snippet, so growth to the
            // content's height cannot be mistaken for the starting value.
            element->height = holder->heightAnchor().constraintEqualToConstant(10);
            // Both kinds of delegate are set before the screen's view is first asked for below, so
            // the screen knows its role from the moment it starts to load.
            screen->setDspDelegate(element);
        } else {
            screen->setSingleHtmlViewDelegate(std::static_pointer_cast<MarkupPageDouble>(markup));
        }
        markup->addChild(screen);
        markup->view()->addSubview(screen->view());
        screen->view()->setFrame(markup->view()->bounds());
        driver->pump();
    }
    std::shared_ptr<MarkupPageDouble> markup;
    std::shared_ptr<DisplayElementDouble> element;
};

TEST_F(EmbeddedHtmlPageTest, ADisplayElementStacksItsSnippetAtItsOwnHeightAndGrowsWithThePage) {
    embed("<p>raw element</p>", {}, true);
    purify();
    ASSERT_EQ(elements().size(), 1u);
    auto& snippet = static_cast<WebView&>(*elements()[0]);
    EXPECT_NE(snippet.heightConstraint()->constant(), screen->view()->bounds().height())
        << "an embedded snippet keeps its own height";
    // The snippet is stacked but has not reported a height yet, so the markup page must not be
    // told that loading is over.
    EXPECT_EQ(markup->presenter->completed, 0);
    finishSnippets(240);
    EXPECT_EQ(markup->presenter->completed, 1) << "the markup page hears that the page has loaded";
    // The element's constraint follows the whole scroll content and not just the snippet, hence
    // the equality with the content size and only a lower bound of 240 for the snippet's part.
    EXPECT_EQ(element->height->constant(), screen->scrollView().contentSize().height);
    EXPECT_GE(element->height->constant(), 240) << "the element grows with the page";
}

TEST_F(EmbeddedHtmlPageTest, AMarkupPagesWholeContentHandsItsViewAndActionsToTheMarkupPage) {
    embed("<div elName=\"print\"></div><div elName=\"pdf\"></div><p>raw only</p>",
          {RR::PrintOrPDFInfo::UrlAction::pdf, "Sheet"}, false);
    purify();
    // The items are known as soon as the page has been split, so they are expected here before any
    // snippet has finished. The pending action has to wait for the snippet and is checked after
    // it.
    EXPECT_EQ(markup->barItems, (std::pair<bool, bool>{true, true}))
        << "the print and PDF items reach its bar";
    finishSnippets(120);
    ASSERT_EQ(elements().size(), 1u);
    EXPECT_EQ(markup->singleView, elements()[0]) << "the one element view becomes the markup page's content";
    // The whole list is compared: exactly one run, of the action that embed() was given.
    EXPECT_EQ(markup->performed,
              std::vector<RR::PrintOrPDFInfo::UrlAction>{RR::PrintOrPDFInfo::UrlAction::pdf})
        << "the markup page runs the pending action";
    EXPECT_FALSE(screen->lastPDFPath()) << "not the page itself as well";
    EXPECT_TRUE(screen->isOnlyOneComponentPresent());

    // An iframe the page lacks is the markup page's.
    auto* bridge = snippetPages().front();
    // The page has no iframe called "chart". Instead of becoming a new window, as on a page
    // standing alone, the task keeps its name and goes to the surrounding page, so the runner sees
    // nothing.
    bridge->postMessage("iframeOnClick", R"({"link": "https://x.example/chart", "window": "chart"})");
    driver->pump();
    ASSERT_EQ(markup->presenter->iframeTasks.size(), 1u);
    EXPECT_EQ(markup->presenter->iframeTasks[0].windowType.iframeName(), "chart");
    EXPECT_TRUE(ranTasks.empty());
}

class MarkupRouterDouble final : public URLRouterProtocol {
public:
    UIKit::UIViewController* viewController() override { return screen; }
    // Does not own the screen. The test keeps it alive through the markup page that holds it as a
    // child.
    UIKit::UIViewController* screen = nullptr;
};

TEST_F(EmbeddedHtmlPageTest, SnippetTasksGoToTheOutermostMarkupPageFirstAndTheRestToTheOpenUrlLayer) {
    service->html = "<p>raw inner</p>";
    markup = UIKit::UIViewController::make<MarkupPageDouble>();
    // Two markup pages, one inside the other, with the HTML screen in the inner one. Each has its
    // own presenter, so the test can tell which of them was asked.
    auto inner = UIKit::UIViewController::make<MarkupPageDouble>();
    markup->addChild(inner);
    driver = std::make_unique<UIKit::TestDriver>(markup);
    auto router = std::make_shared<MarkupRouterDouble>();
    router->screen = inner.get();
    // No delegate is set here, unlike in embed(). The screen has to find the markup pages through
    // the router and the chain of parent controllers.
    screen = HtmlPageRouter::createModule(guide(), std::nullopt, std::nullopt, {}, router, std::nullopt);
    inner->addChild(screen);
    inner->view()->addSubview(screen->view());
    driver->pump();
    purify();
    finishSnippets(100);
    auto* bridge = snippetPages().front();
    // The two messages take different ways: the outermost page's presenter takes /chart, while
    // /elsewhere is handed back and goes on to the runner.
    bridge->postMessage("divComponent", R"({"urlString": "https://x.example/chart"})");
    bridge->postMessage("divComponent", R"({"urlString": "https://x.example/elsewhere"})");
    driver->pump();
    ASSERT_EQ(markup->presenter->placed.size(), 1u) << "the outermost markup page places what it can";
    EXPECT_TRUE(inner->presenter->placed.empty());
    ASSERT_EQ(ranTasks.size(), 1u) << "what it cannot place runs through the open-URL layer";
    EXPECT_EQ(ranTasks[0].urlString, "https://x.example/elsewhere");

    // An iframe this page lacks belongs to the markup page holding it.
    bridge->postMessage("iframeOnClick", R"({"link": "https://x.example/sheet", "window": "sheet"})");
    driver->pump();
    // Iframe tasks go to the page directly around the screen, not to the outermost one as the
    // component tasks above do.
    ASSERT_EQ(inner->presenter->iframeTasks.size(), 1u);
    EXPECT_EQ(inner->presenter->iframeTasks[0].windowType.iframeName(), "sheet");
    EXPECT_EQ(ranTasks.size(), 1u);
}

TEST_F(HtmlPageTest, AnEmbeddedCellThatBeginsEditingIsScrolledIntoViewOnceTheKeyboardHasSettled) {
    open(kGuide);
    purify();
    finishSnippets(900);
    auto& scroll = screen->scrollView();
    // Two snippets of 900 and the iframe of 160 give about 1960. The cell must lie well within the
    // scrollable part, or there would be nothing to scroll to.
    ASSERT_GT(scroll.contentSize().height, 1500);
    auto holder = UIKit::UIView::make(UIKit::CGRect{0, 1400, 300, 100});
    scroll.addSubview(holder);
    auto cell = std::make_shared<UIKit::UITableViewCell>();
    // The cell's frame is relative to its holder: 1400 + 50 puts it at 1450 in the scroll view,
    // and its 44 points end at 1494. A screen that used the cell's frame without converting it
    // would scroll to 50.
    cell->setFrame({0, 50, 300, 44});
    holder->addSubview(cell);
    const auto before = scroll.contentOffset().y;
    Foundation::NotificationCenter::defaultCenter().post(
        Foundation::Notification::Name("FormTableViewCellDidBeginEditing"), cell);
    // After 0.1 seconds nothing may have moved; 0.5 more bring the total to 0.6, by which time the
    // scroll must be done.
    driver->advance(0.1);
    EXPECT_EQ(scroll.contentOffset().y, before) << "not before the keyboard has settled";
    driver->advance(0.5);
    // Together with the next check this says that 1450 to 1494 lies within the visible part,
    // without fixing the exact position that the screen chooses.
    EXPECT_LE(scroll.contentOffset().y, 1450);
    EXPECT_GE(scroll.contentOffset().y + scroll.bounds().height(), 1494) << "the cell is in view";
}

// An embedded screen with changes it must not lose (a form, say).
class UnsavedChildDouble final : public UIKit::UIViewController, public NavigationPanProtocol {
public:
    bool shouldAllowParentNavigationPan() const override { return false; }
    // Notes the question and never calls the completion, so from the page's side the embedded
    // screen has not agreed to anything.
    void dismissalAction(bool canDismiss, std::function<void(bool)>) override { asked.push_back(canDismiss); }
    std::vector<bool> asked;
};

TEST_F(HtmlPageTest, BackAsksAnEmbeddedScreenWithChangesInsteadOfLeaving) {
    open("<p>raw page</p>");
    purify();
    finishSnippets(60);
    auto child = UIKit::UIViewController::make<UnsavedChildDouble>();
    screen->addChild(child);
    ASSERT_TRUE(screen->navigationItem().leftBarButtonItem()->tap());
    driver->advance(1);
    // One tap, one question. As the child gives no answer, the page must still be on top; a page
    // that left right after asking would fail here.
    EXPECT_EQ(child->asked, std::vector<bool>{true});
    EXPECT_EQ(driver->topViewController(), screen) << "the page stays until the embedded screen lets it go";

    // With the child gone nobody is left to object, and the same button now leaves the page. This
    // shows that it was the child that held it back.
    child->removeFromParent();
    ASSERT_TRUE(screen->navigationItem().leftBarButtonItem()->tap());
    driver->advance(1);
    EXPECT_NE(driver->topViewController(), screen);
}

TEST_F(HtmlPageTest, PoppedPageFreesTheWholeModule) {
    std::weak_ptr<HtmlPageViewController> weakScreen;
    std::weak_ptr<HtmlPagePresenterProtocol> weakPresenter;
    open(kGuide);
    purify();
    finishSnippets(60);
    // The weak references are taken while the screen is alive, as the presenter can be reached
    // only through it.
    weakScreen = screen;
    weakPresenter = screen->presenter();
    screen->dismiss(false);
    // Drops the fixture's own reference. Time then moves on, so delayed work that still holds the
    // screen can run and let go before the check.
    screen.reset();
    driver->advance(1);
    // The screen and its presenter are checked one by one, because a presenter kept alive by a
    // callback would not show in the screen's own reference.
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakPresenter.expired());
}

// --- On a markup page screen ---------------------------------------------------------------

class MarkupPageTest : public HtmlPageTest {
protected:
    // The fixture's hold on the markup page goes first, so the base class can release the page
    // together with the driver, while the engine and the service are still installed.
    void TearDown() override {
        markup.reset();
        HtmlPageTest::TearDown();
    }
    // A page without a component has no module: the bare screen, no presenter.
    void openMarkupPage(std::optional<RR::Component> component, HtmlPageAction action) {
        markup = component ? OMLPageRouter::createModule(*component, std::move(action), {}, {})
                           : UIKit::UIViewController::make<OMLPageViewController>();
        auto root = UIKit::UIViewController::make();
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        navigation->pushViewController(markup, false);
        driver->pump();
    }
    // Every hidden purifier page answers, each for as many passes as it takes.
    void purifyAll() {
        // A markup page can hold several HTML screens, each with a sanitiser page of its own, so
        // purify() with its first page is not enough. The two passes have the same reason as
        // there: the whole page, then its snippets.
        for (int pass = 0; pass < 2; ++pass) {
            for (auto* page : engine->pages()) {
                const auto& names = page->handlerNames();
                const bool snippet =
                    std::find(names.begin(), names.end(), "jsscriptmessageHandler") != names.end();
                // Leaves out snippet pages and pages that have loaded an address. Those would
                // otherwise be given the purifier's evaluator and a height of 1.
                if (snippet || !page->loadedURLs().empty()) continue;
                page->setEvaluator(purifierAnswer);
                page->finishLoad(1);
            }
            driver->pump();
        }
    }
    // Lists the items in the order of the bar, so a comparison covers their order as well as their
    // presence.
    static std::vector<std::string> barItemNames(UIKit::UIViewController& screen) {
        std::vector<std::string> names;
        for (const auto& item : screen.navigationItem().rightBarButtonItems())
            names.push_back(item->accessibilityIdentifier());
        return names;
    }
    std::shared_ptr<OMLPageViewController> markup;
};

TEST_F(MarkupPageTest, AOneSnippetPageFillsItselfWithTheSnippetsScreenAndRunsItsActionOnTheSnippet) {
    openMarkupPage(guide(), {RR::PrintOrPDFInfo::UrlAction::pdf, "Sheet"});
    // The text that is no colour tests the fallback: the page ends up with #f2f4f5 as its
    // background. The last argument is a separate colour for the snippet, which arrives there
    // through a script.
    markup->configureSingleHtmlSnippetPage({true, "not a colour", std::nullopt},
                                           "<div elName=\"pdf\"></div><p>raw snippet</p>", "#FF0000");
    EXPECT_TRUE(service->asked.empty()) << "the snippet is the page's own HTML: nothing is fetched";
    auto first = markup->controller();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent().get(), markup.get());
    EXPECT_EQ(first->view()->frame(), markup->view()->bounds());
    // The presenter's list holds the screen once. It is compared again after the page is drawn a
    // second time, where the earlier screen must have left it.
    EXPECT_EQ(markup->presenter()->listOfHTMLViewControllers(), std::vector{first});
    EXPECT_EQ(markup->view()->backgroundColor(), UIKit::UIColor::fromHex("#f2f4f5"));
    EXPECT_EQ(markup->singleHtmlViewPadding(), OMLPageViewController::cardLayoutPadding);

    purifyAll();
    // The PDF has to be ready before the snippets finish, because the waiting export starts once
    // the page has loaded.
    for (auto* page : snippetPages())
        page->setPDF(Foundation::Data(std::vector<std::uint8_t>{'%', 'P', 'D', 'F'}));
    finishSnippets(120);
    ASSERT_EQ(snippetPages().size(), 1u);
    auto* snippet = snippetPages().front();
    EXPECT_THAT(*snippet->html(), HasSubstr("clean snippet"));
    EXPECT_THAT(snippet->evaluatedScripts(),
                ::testing::Contains("document.body.style.background = '#FF0000';"));
    EXPECT_EQ(barItemNames(*markup), std::vector<std::string>{"ic_pdf"})
        << "the snippet's PDF item is the page's";
    ASSERT_EQ(first->htmlElementStackView().arrangedSubviews().size(), 1u);
    EXPECT_EQ(markup->singleHtmlSnippetView(), first->htmlElementStackView().arrangedSubviews().front());
    driver->advance(1);
    // The page's pending export, once: the snippet's web view as a PDF of the given name, previewed.
    const auto& exported = markup->presenter()->router()->qlFilePathUrl();
    // The name "Sheet" given with the action becomes the file name. The export belongs to the
    // page's router, so the path is read there, and the snippet's screen must not have one of its
    // own.
    EXPECT_EQ(std::filesystem::path(exported).filename(), "Sheet.pdf");
    EXPECT_TRUE(std::filesystem::exists(exported));
    EXPECT_TRUE(std::dynamic_pointer_cast<QuickLook::QLPreviewController>(driver->presentedController()));
    EXPECT_FALSE(first->lastPDFPath()) << "the snippet screen leaves the export to the page";
    driver->presentedController()->dismiss(false);
    driver->advance(1);

    // The page's own print item joins the snippet's; neither goes.
    markup->configureRightBarButtonItems(true, false);
    markup->configureRightBarButtonItemsForP4Page(false, true);
    EXPECT_EQ(barItemNames(*markup), (std::vector<std::string>{"ic_print", "ic_pdf"}));
    EXPECT_EQ(markup->navigationItem().rightBarButtonItems()[1]->imageInsets(),
              (UIKit::UIEdgeInsets{0, 12, 0, -12}));

    // Drawn again, the page lets the earlier screen go.
    const auto again = OMLKit::NSXMLParser::parsePage(
        R"(<page oneComponent="true"><row><column><snippet componentId="c1">&lt;p&gt;raw again&lt;/p&gt;)"
        R"(</snippet></column></row></page>)");
    ASSERT_TRUE(again.hasValue());
    // The new page comes from markup in which the snippet's tags are escaped, so the parser
    // returns them as text. The markup names no card layout, and the padding falls back to 0.
    markup->presenter()->renderPageUI(*again, false);
    // The test still holds the first screen, so the new one cannot have been given the same
    // address and the comparison means what it says.
    EXPECT_NE(markup->controller(), first);
    EXPECT_FALSE(first->parent());
    EXPECT_FALSE(first->view()->superview());
    EXPECT_EQ(markup->presenter()->listOfHTMLViewControllers(), std::vector{markup->controller()});
    EXPECT_EQ(markup->singleHtmlViewPadding(), 0);
}

TEST_F(MarkupPageTest, APageWithoutAComponentStaysEmpty) {
    openMarkupPage(std::nullopt, {});
    markup->configureSingleHtmlSnippetPage({}, "<p>raw</p>", std::nullopt);
    EXPECT_FALSE(markup->controller());
    // Not even a sanitiser page was made: without a component the HTML is dropped before anything
    // is purified or shown.
    EXPECT_TRUE(engine->pages().empty());
}

// The keyboard lifts the snippet's content on a one-snippet page; a page
// standing alone scrolls under it as it is.
TEST_F(MarkupPageTest, TheKeyboardLiftsTheContentOfAOneSnippetPageOnly) {
    // Posts what the system posts for a keyboard, with its final frame at the bottom of a 390 by
    // 844 screen. A height of 300 gives a frame from 844 - 300 = 544 down to the lower edge.
    auto postKeyboard = [](bool show, double height) {
        Foundation::UserInfo info;
        info.set(UIKit::keyboardFrameEndUserInfoKey(),
                 Foundation::AnyObject::of(UIKit::CGRect{0, 844 - height, 390, height}));
        Foundation::NotificationCenter::defaultCenter().post(
            show ? UIKit::keyboardWillShowNotification() : UIKit::keyboardWillHideNotification(), nullptr,
            std::move(info));
    };
    openMarkupPage(guide(), {});
    markup->configureSingleHtmlSnippetPage({}, "<p>raw form</p>", std::nullopt);
    purifyAll();
    finishSnippets(900);
    // A reference into the snippet's screen. It is valid only as long as the markup page holds
    // that screen, so it is not used after the reset below.
    auto& snippetScroll = markup->controller()->scrollView();
    postKeyboard(true, 300);
    driver->advance(1);
    EXPECT_EQ(snippetScroll.contentInset().bottom, 300);
    // The page's own scroll view is lifted as well as the snippet's, and both have to return to 0
    // when the keyboard goes.
    EXPECT_EQ(markup->scrollView().contentInset().bottom, 300);
    postKeyboard(false, 300);
    driver->advance(1);
    EXPECT_EQ(snippetScroll.contentInset().bottom, 0);
    EXPECT_EQ(markup->scrollView().contentInset().bottom, 0);

    // The fixture lets the markup page go, and open() replaces the driver that showed it, before
    // the page standing alone gets the same notification.
    markup.reset();
    open(kGuide);
    purify();
    finishSnippets(900);
    postKeyboard(true, 300);
    driver->advance(1);
    EXPECT_EQ(screen->scrollView().contentInset().bottom, 0);
}

const char* kSheetSnippet =
    "<p>raw sheet</p><iframe name=\"sheet\" src=\"https://x.example/first\" height=\"120\"></iframe>";

TEST_F(MarkupPageTest, SnippetElementsHostTheirScreensAndThePageActsOnceAllHaveLoaded) {
    openMarkupPage(guide(), {RR::PrintOrPDFInfo::UrlAction::print, std::nullopt});
    auto presenter = markup->presenter();
    // Three elements for three cases: one with a name of its own, one without, which falls back to
    // its component id, and one without HTML, which gets no screen.
    auto sheet =
        UIKit::UIView::make<PageDSPView>(OMLKit::PageDSP{"sheet", "c1", kSheetSnippet, "#00FF00"}, presenter);
    auto links = UIKit::UIView::make<PageDSPView>(
        OMLKit::PageDSP{std::nullopt, "c2", "<p>raw links</p>", std::nullopt}, presenter);
    auto bare = UIKit::UIView::make<PageDSPView>(
        OMLKit::PageDSP{std::nullopt, "c3", std::nullopt, std::nullopt}, presenter);
    // The elements are laid out in a real column, so that a grown height constraint can also be
    // seen in the element's frame further down.
    auto column = UIKit::UIView::make<UIKit::UIStackView>();
    column->setAxis(UIKit::NSLayoutConstraintAxis::vertical);
    column->setFrame({0, 0, 390, 1600});
    markup->scrollView().addSubview(column);
    for (const auto& element : {sheet, links, bare}) {
        element->configure();
        column->addArrangedSubview(element);
    }
    EXPECT_EQ(sheet->identifier(), "sheet");
    EXPECT_EQ(links->identifier(), "c2");
    EXPECT_FALSE(bare->controller()) << "an element without HTML stays empty";
    ASSERT_TRUE(sheet->controller() && links->controller());
    EXPECT_EQ(sheet->controller()->parent().get(), markup.get());
    // Two screens for three elements. The empty one must not be listed, or the page would wait for
    // a load that never comes.
    EXPECT_EQ(presenter->listOfHTMLViewControllers().size(), 2u);
    EXPECT_EQ(sheet->heightConstraint()->constant(), PageDSPView::minimumHeight);

    purifyAll();
    auto* iframePage = pageLoading("https://x.example/first");
    ASSERT_NE(iframePage, nullptr);
    finishSnippets(240);
    // finishSnippets() has moved the clock by a whole second, longer than the pause tested below.
    // So it is the iframe that holds the printing back, not the pause.
    EXPECT_FALSE(presenter->router()->printPdfManager()) << "an iframe has not loaded yet";
    iframePage->finishLoad(120);
    driver->pump();
    EXPECT_FALSE(presenter->router()->printPdfManager()) << "not before a short pause";
    driver->advance(0.5);
    ASSERT_TRUE(presenter->router()->printPdfManager()) << "the page prints once";
    // Compares addresses: it must be the markup page's own scroll view, not that of one of the
    // snippets, which would print only a part.
    EXPECT_EQ(presenter->router()->printPdfManager()->scrollView().get(), &markup->scrollView())
        << "the whole page prints";

    auto* sheetScreen = dynamic_cast<HtmlPageViewController*>(sheet->controller().get());
    ASSERT_NE(sheetScreen, nullptr);
    EXPECT_EQ(sheet->heightConstraint()->constant(), sheetScreen->scrollView().contentSize().height);
    // The snippet's 240 and the iframe's declared 120 both count towards the element's height, at
    // least 360 together.
    EXPECT_GE(sheet->heightConstraint()->constant(), 240 + 120) << "the element grows with its page";
    driver->pump();
    EXPECT_GE(sheet->frame().height(), sheet->heightConstraint()->constant());

    // A snippet's link into the other snippet's iframe replaces it there;
    // anything else runs from the page.
    auto* linksBridge = snippetPages().back();
    linksBridge->postMessage("iframeOnClick", R"({"link": "https://x.example/next", "window": "sheet"})");
    linksBridge->postMessage("divComponent", R"({"urlString": "https://x.example/elsewhere"})");
    driver->pump();
    const auto iframes = sheetScreen->iframesInPageView();
    // Still one iframe: the new address took the place of the first and was not added beside it.
    ASSERT_EQ(iframes.size(), 1u);
    EXPECT_EQ(iframes[0].src, "https://x.example/next");
    EXPECT_EQ(iframes[0].height, 120) << "the declared height stays";
    ASSERT_EQ(ranTasks.size(), 1u);
    EXPECT_EQ(ranTasks[0].urlString, "https://x.example/elsewhere");

    // Taken off the page, an element lets its screen go.
    auto held = sheet->controller();
    sheet->removeFromSuperview();
    EXPECT_FALSE(held->parent());
    EXPECT_FALSE(sheet->controller());
}

// Tasks reaching a markup page: a named iframe of a snippet reloads in
// place, a named embedded component is rebuilt for the task's component, a
// task for an unspecified window goes to the snippet holding an unnamed
// component, and the rest reach the page's router: first what the page took
// nothing of, in order, then the plain windows, in order.
TEST_F(MarkupPageTest, TasksReachTheIframesAndComponentsTheyNameAndTheRestReachTheRouter) {
    // Keeps, next to each address, the class of the screen that ran it, because the same task can
    // be run by the snippet's screen or by the markup page and the test has to tell them apart.
    std::vector<std::pair<std::string, std::string>> ran;
    URLRouterProtocol::setRunner(
        [&ran](UIKit::UIViewController& from, const std::vector<RR::OpenUrlTask>& tasks) {
            for (const auto& task : tasks) ran.emplace_back(from.className(), task.urlString);
        });
    openMarkupPage(guide(), {});
    auto presenter = markup->presenter();
    // One snippet with all three targets: an iframe named "sheet", a form named "side" and a
    // report without a name. The form and the report become component views.
    auto snippet = UIKit::UIView::make<PageDSPView>(
        OMLKit::PageDSP{
            "mixed",
            "c1",
            "<p>raw</p><iframe name=\"sheet\" src=\"https://x.example/first\" height=\"120\"></iframe>"
            "<div elName=\"form\" formLinkName=\"Add_Work_Order\" name=\"side\"></div>"
            "<div elName=\"report\" reportLinkName=\"All_Work_Orders\"></div>",
            std::nullopt,
            {}},
        presenter);
    snippet->setFrame({0, 0, 390, 1200});
    markup->scrollView().addSubview(snippet);
    snippet->configure();
    purifyAll();
    finishSnippets(200);
    auto* html = dynamic_cast<HtmlPageViewController*>(snippet->controller().get());
    ASSERT_NE(html, nullptr);
    const auto application = RR::Application::minimal("plexora_demo", "field_service");
    auto task = [&](const std::string& url, RR::WindowType window) {
        return RR::OpenUrlParser(url, window, application, "", std::nullopt, std::nullopt, false,
                                 std::nullopt)
            .parse();
    };
    // Looks the view up afresh each time and returns null if there is none. A task can put a new
    // view in place of the old one, so a pointer from before the call must not be used after it.
    auto componentNamed = [&](const std::string& name) -> const PageComponentView* {
        for (const auto& view : html->htmlElementStackView().arrangedSubviews()) {
            const auto* component = dynamic_cast<const PageComponentView*>(view.get());
            if (component && component->componentInfo().name == name) return component;
        }
        return nullptr;
    };
    ASSERT_NE(componentNamed("side"), nullptr);

    // Of six tasks, two find their target by name: "sheet" and "side". The report for an
    // unspecified window goes to the snippet. That leaves /case, whose "Sheet" differs from
    // "sheet" in one letter, before the plain windows /same and /new, although /same came first in
    // the list.
    presenter->execute({task("https://x.example/same", RR::WindowType::sameWindow()),
                        task("https://x.example/next", RR::WindowType::iframe("sheet")),
                        task("#Form:Technicians", RR::WindowType::iframe("side")),
                        task("https://x.example/case", RR::WindowType::iframe("Sheet")),
                        task("#Report:Archived_Work_Orders", RR::WindowType()),
                        task("https://x.example/new", RR::WindowType::newWindow())});
    driver->advance(1);
    const auto iframes = html->iframesInPageView();
    ASSERT_EQ(iframes.size(), 1u);
    EXPECT_EQ(iframes[0].src, "https://x.example/next") << "the named iframe reloads in place";
    ASSERT_NE(componentNamed("side"), nullptr);
    EXPECT_EQ(componentNamed("side")->componentInfo().componentLinkName, "Technicians")
        << "the named component view shows the task's component";
    EXPECT_EQ(ran, (std::vector<std::pair<std::string, std::string>>{
                       {"HtmlPageViewController", "#Report:Archived_Work_Orders"},
                       {"OMLPageViewController", "https://x.example/case"},
                       {"OMLPageViewController", "https://x.example/same"},
                       {"OMLPageViewController", "https://x.example/new"}}))
        << "names match by case; the unnamed component's snippet runs the unspecified window";

    // From a screen over the page, an iframe task waits for the page to show again.
    ran.clear();
    // With false as the last argument the iframe is not changed yet. The task for "sheet" is kept
    // by the presenter, and only the one whose name matches nothing is handed back.
    const auto left = presenter->executeIframeOpenUrlTaskAndGetNonExecutableTasks(
        {task("https://x.example/later", RR::WindowType::iframe("sheet")),
         task("https://x.example/none", RR::WindowType::iframe("nowhere"))},
        false);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].urlString, "https://x.example/none");
    EXPECT_EQ(html->iframesInPageView()[0].src, "https://x.example/next");
    // Appearing again runs the kept task and empties the list, so it is not run a second time at
    // the next appearance.
    markup->viewWillAppear(false);
    driver->advance(1);
    EXPECT_EQ(html->iframesInPageView()[0].src, "https://x.example/later");
    EXPECT_TRUE(presenter->iframeOpenUrlTasksToBeExecuted().empty());
    EXPECT_TRUE(ran.empty());
}

// A task naming a component view with a record's summary or print link
// shows that record's summary there (for print, its print summary), not the
// record's edit form; an edit link shows the edit form.
TEST_F(MarkupPageTest, ARecordLinkForANamedComponentShowsWhatTheLinkNames) {
    ModuleRegistry::ScopedBuilder keepSummary(ScreenModule::recordSummary);
    ModuleRegistry::ScopedBuilder keepForm(ScreenModule::form);
    std::vector<std::string> built;
    // The builders note in one line what they were asked for: the kind of screen, the component
    // and the record. This shows the arguments that reach the module without needing the real
    // screens.
    ModuleRegistry::registerModule(
        ScreenModule::recordSummary,
        ModuleRegistry::Builder<ReportModuleArguments>([&built](const auto& arguments) {
            built.push_back(
                std::string(arguments.action == RR::PrintOrPDFInfo::UrlAction::print ? "print" : "summary") +
                " " + arguments.component->linkName() + "/" + arguments.recordID.value_or(""));
            return UIKit::UIViewController::make();
        }));
    ModuleRegistry::registerModule(
        ScreenModule::form, ModuleRegistry::Builder<FormModuleArguments>([&built](const auto& arguments) {
            built.push_back("form " + arguments.component->linkName() + "/" +
                            arguments.recordLinkId.value_or(""));
            return UIKit::UIViewController::make();
        }));
    // Tasks that were not placed end here without effect. Such a task would show up as a missing
    // entry in the list of built screens.
    URLRouterProtocol::setRunner([](UIKit::UIViewController&, const std::vector<RR::OpenUrlTask>&) {});
    openMarkupPage(guide(), {});
    auto presenter = markup->presenter();
    auto snippet = UIKit::UIView::make<PageDSPView>(
        OMLKit::PageDSP{"records",
                        "c1",
                        "<div elName=\"report\" reportLinkName=\"All_Work_Orders\" name=\"side\"></div>",
                        std::nullopt,
                        {}},
        presenter);
    snippet->setFrame({0, 0, 390, 1200});
    markup->scrollView().addSubview(snippet);
    snippet->configure();
    purifyAll();
    finishSnippets(200);
    auto* html = dynamic_cast<HtmlPageViewController*>(snippet->controller().get());
    ASSERT_NE(html, nullptr);
    const auto application = RR::Application::minimal("plexora_demo", "field_service");
    struct Case {
        const char* url;
        RR::ComponentInfo::Kind kind;
        const char* built;
    };
    // The part after the last slash is the record. "#Print:All_Work_Orders/3101" gives the kind
    // recordPrint and builds the summary module with the print action, so its line reads "print
    // All_Work_Orders/3101".
    const Case cases[] = {
        {"#Report:All_Work_Orders/3100", RR::ComponentInfo::Kind::recordSummary,
         "summary All_Work_Orders/3100"},
        {"#Print:All_Work_Orders/3101", RR::ComponentInfo::Kind::recordPrint, "print All_Work_Orders/3101"},
        {"#Form:Add_Work_Order/edit/3102", RR::ComponentInfo::Kind::recordEdit, "form Add_Work_Order/3102"},
    };
    // The cases run one after the other on the same page, so each has to replace the view that the
    // previous one left. The name "side" must survive every replacement, or the next task would
    // not find its target.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        built.clear();
        presenter->execute({RR::OpenUrlParser(c.url, RR::WindowType::iframe("side"), application, "",
                                              std::nullopt, std::nullopt, false, std::nullopt)
                                .parse()});
        driver->advance(1);
        // Found by type, as this page has a single component view. It is looked up within the loop
        // because the task before it may have put in a new one.
        const PageComponentView* side = nullptr;
        for (const auto& view : html->htmlElementStackView().arrangedSubviews())
            if (const auto* component = dynamic_cast<const PageComponentView*>(view.get())) side = component;
        ASSERT_NE(side, nullptr);
        EXPECT_EQ(side->componentInfo().kind, c.kind);
        // Comparing the whole list also shows that the module was built once for the task, not
        // once for the old view and again for the new.
        EXPECT_EQ(built, std::vector<std::string>{c.built});
        EXPECT_TRUE(side->componentController()) << "the named view shows the record";
    }
}

// The router of a screen inside a markup page, as a form or report shown in
// a snippet has.
class SnippetScreenRouter final : public URLRouterProtocol,
                                  public std::enable_shared_from_this<SnippetScreenRouter> {
public:
    UIKit::UIViewController* viewController() override { return screen.lock().get(); }
    // Requires that a shared pointer already owns the router; otherwise shared_from_this() throws.
    // Tests therefore create it with make_shared.
    std::shared_ptr<URLRouterProtocol> sharedURLRouter() override { return shared_from_this(); }
    // Weak, so the router does not keep the screen alive. Once the screen is gone,
    // viewController() returns null.
    std::weak_ptr<UIKit::UIViewController> screen;
};

// Through the open-URL runner, an iframe task of a screen inside a markup
// page reloads the page's iframe of that name; an address for a name no
// iframe of the page has is not the page's: it goes to the system.
TEST_F(MarkupPageTest, TheRunnerHandsIframeTasksToThePageAroundTheScreen) {
    // The real runner is needed, since the test is about the way it finds the page around a
    // screen.
    URLRouterProtocol::setRunner(nullptr);
    openMarkupPage(guide(), {});
    auto snippet = UIKit::UIView::make<PageDSPView>(
        OMLKit::PageDSP{"sheet",
                        "c1",
                        "<iframe name=\"sheet\" src=\"https://x.example/first\" height=\"120\"></iframe>",
                        std::nullopt,
                        {}},
        markup->presenter());
    snippet->setFrame({0, 0, 390, 600});
    markup->scrollView().addSubview(snippet);
    snippet->configure();
    purifyAll();
    finishSnippets(200);
    auto* html = dynamic_cast<HtmlPageViewController*>(snippet->controller().get());
    ASSERT_NE(html, nullptr);
    auto router = std::make_shared<SnippetScreenRouter>();
    // The router stands for the snippet's screen, which is a child of the markup page. That is the
    // link by which the task gets from the screen to the page.
    router->screen = snippet->controller();
    auto task = [](const std::string& url, RR::WindowType window) {
        return RR::OpenUrlParser(url, window, RR::Application::minimal("plexora_demo", "field_service"), "",
                                 std::nullopt, std::nullopt, false, std::nullopt)
            .parse();
    };

    auto loaded = router->execute({task("https://x.example/next", RR::WindowType::iframe("sheet"))}, router,
                                  nullptr, std::nullopt);
    driver->advance(2);
    EXPECT_EQ(html->iframesInPageView()[0].src, "https://x.example/next");
    // The promise must have been settled and hold a value, not an error, before its status can be
    // read.
    ASSERT_TRUE(loaded.result() && loaded.result()->hasValue());
    EXPECT_EQ(loaded.result()->value(), OpenUrlManagerStatus::success);
    EXPECT_FALSE(markup->presentedViewController());

    // The list of opened addresses is shared by the whole process; emptying it makes the count of
    // 1 below belong to this task alone.
    UIKit::UIApplication::shared().clearOpenedURLs();
    router->execute({task("https://x.example/other", RR::WindowType::iframe("nowhere"))}, router, nullptr,
                    std::nullopt);
    driver->advance(5);
    // The page's one iframe keeps its address: a name that matches nothing must not fall back to
    // some other iframe.
    EXPECT_EQ(html->iframesInPageView()[0].src, "https://x.example/next");
    ASSERT_EQ(UIKit::UIApplication::shared().openedURLs().size(), 1u);
    EXPECT_EQ(UIKit::UIApplication::shared().openedURLs()[0].url.absoluteString(), "https://x.example/other");
}

}  // namespace
}  // namespace htmlpagetest
