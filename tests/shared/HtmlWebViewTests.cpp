// The HTML web view on the fake engine: what the page's bridge messages,
// tapped links and new windows become, which senders are heard, the height
// it takes and the reload rule.

#include "BuildPaths.h"
#include "Html/View/WebView.h"
#include "shared/FakeSanitizing.h"

#include "support/Browser.h"
#include "support/RuntimeFixture.h"

#include "Foundation/Bundle.h"
#include "Foundation/RunLoop.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace plexora::testing {
namespace {

using WebKit::JSValue;
using WebKit::WKNavigationActionPolicy;
using WebKit::WKNavigationType;

// One object plays all four delegate roles and records what it is told, so a test can check the
// order and number of the calls as well as their content. Policy questions are the exception: they
// leave no record, and the tests read the decision from what navigate returns.
struct Owner : WebViewActionDelegate,
               WebViewNavigationDelegate,
               WebViewScrollViewDelegate,
               PageViewActionDelegate {
    std::vector<RIRavaRodidirov::OpenUrlTask> tasks;
    std::vector<std::pair<std::string, std::string>> iframeReloads;
    std::vector<std::string> pageActions;
    std::vector<UIKit::CGFloat> heights;
    int finished = 0;
    void executeWebViewOpenUrlTask(const RIRavaRodidirov::OpenUrlTask& task) override {
        tasks.push_back(task);
    }
    void reloadIframeWindow(const std::string& url, const std::string& name) override {
        iframeReloads.emplace_back(url, name);
    }
    void webViewDidFinish(WebView&) override { ++finished; }
    void webViewDecidePolicyFor(WebView&, const WebKit::WKNavigationAction&) override {}
    void updateNewHeight(UIKit::CGFloat height, WebView&) override { heights.push_back(height); }
    void printPage() override { pageActions.push_back("print"); }
    void generatePDF(const std::optional<std::string>& name) override {
        // A missing name is recorded just like an empty one, as "pdf:", so a test that finds
        // "pdf:" cannot tell the two apart.
        pageActions.push_back("pdf:" + name.value_or(""));
    }
};

// Puts a real WebView on a fake engine. A test calls show() first, then answers() if heights
// matter, then drives the page with postMessage, navigate or finishLoad and reads the results from
// the owner and the view. The owner lives for the whole test, so its records add up over several
// show() calls unless the test clears them.
class HtmlWebViewTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
        engine = std::make_shared<WebKit::FakeWebEngine>();
        scoped.emplace(engine);
        owner = std::make_shared<Owner>();
    }
    void TearDown() override {
        // The host holds the view as a subview, so both references have to go before the view can
        // be released. That happens while the scoped engine is still in place; the scope ends only
        // afterwards.
        host.reset();
        view.reset();
        scoped.reset();
        RuntimeFixture::TearDown();
    }
    void show(const std::string& html, WebView::Options options = {}) {
        // Builds a new view and replaces the one from an earlier call. The HTML is sanitised on
        // the same engine before the view is constructed.
        view = UIKit::UIView::make<WebView>(sanitizedOnFake(*engine, html),
                                            RIRavaRodidirov::Application::minimal("owner", "crm"),
                                            std::move(options));
        view->setActionDelegate(owner);
        view->setNavigationDelegate(owner);
        view->setScrollViewDelegate(owner);
        view->setPageViewDelegate(owner);
        host = UIKit::UIView::make();
        host->addSubview(view);
        // Read after the view exists: the sanitising used this engine too, and the page wanted
        // here is the view's own, made last.
        page = engine->lastPage();
    }
    // The page answers readyState and the two height expressions.
    void answers(std::optional<std::string> readyState, double maximum, double minimum) {
        // The values are captured by copy, so the evaluator keeps answering after this call
        // returns; a second call replaces the answers. Scripts are matched by their exact text,
        // and any other script gets a default JSValue instead of an error.
        page->setEvaluator([=](const std::string& script) -> Base::Expected<JSValue, Base::Error> {
            // A missing readyState is answered with a JSON null, which is a reply without a string
            // in it. That stands for a page that cannot say whether it is complete.
            if (script == "document.readyState")
                return readyState ? JSValue::string(*readyState) : JSValue::fromJSON("null");
            if (script == WebView::maximumHeightScript) return JSValue::number(maximum);
            if (script == WebView::minimumHeightScript) return JSValue::number(minimum);
            return JSValue();
        });
    }

    std::shared_ptr<WebKit::FakeWebEngine> engine;
    std::optional<testsupport::ScopedWebEngine> scoped;
    std::shared_ptr<Owner> owner;
    std::shared_ptr<WebView> view;
    std::shared_ptr<UIKit::UIView> host;
    // A plain pointer that keeps nothing alive. It is null until show() sets it, so answers() and
    // the page calls need a show() before them, and an old value must not be used after another
    // show().
    WebKit::FakeWebPage* page = nullptr;
};

TEST_F(HtmlWebViewTest, ThePageGetsTheBridgeAndTheViewportAndLoadsThePurifiedHtml) {
    show("<p>Hello</p>");
    EXPECT_EQ("<p>Hello</p>", page->html().value_or(""));
    // Without a base URL the snippet belongs to no web site, and relative addresses have no site
    // to resolve against.
    EXPECT_FALSE(page->baseURL().has_value());
    ASSERT_EQ(2u, page->userScripts().size());
    // The order counts here: the viewport script is at index 0 and the bridge script at index 1.
    EXPECT_NE(std::string::npos, page->userScripts()[0].source.find("maximum-scale = 1.0"));
    EXPECT_NE(std::string::npos, page->userScripts()[1].source.find("divComponent"));
    // The names are expected in byte order, where capitals come before small letters. The whole
    // list is compared, so a handler that is added, dropped or renamed fails here.
    EXPECT_EQ((std::vector<std::string>{"EvaluateHeight", "PrintPDFOnClick", "divComponent", "iframeClick",
                                        "iframeOnClick", "jsscriptmessageHandler"}),
              page->handlerNames());
}

TEST_F(HtmlWebViewTest, BridgeMessagesBecomeTasksReloadsAndPrintRequests) {
    // Eleven messages follow. Four become tasks, one an iframe reload and two page actions; the
    // other four leave no trace, and the exact counts at the end prove that.
    show("<p>x</p>");
    page->postMessage("divComponent", R"({"urlString":"#Form:leads"})");
    page->postMessage("iframeOnClick", R"({"link":"https://x.test/a","window":"popup window"})");
    page->postMessage("iframeOnClick", R"({"link":"https://x.test/b","window":"frameOne"})");
    // The window is a number, not a name. The link is still opened, in the same window, instead of
    // the message being dropped.
    page->postMessage("iframeOnClick", R"({"link":"https://x.test/c","window":7})");
    page->postMessage("iframeClick", R"({"source":"https://x.test/d"})");
    // The action is compared with its case: "PDF" does nothing, while "pdf" below asks for a
    // document and, as the message carries no name, is recorded as "pdf:".
    page->postMessage("PrintPDFOnClick", R"({"actionToPerform":"PDF"})");
    page->postMessage("PrintPDFOnClick", R"({"actionToPerform":"print"})");
    page->postMessage("PrintPDFOnClick", R"({"actionToPerform":"pdf"})");
    // This handler is registered, yet a well-formed link sent to it makes no task.
    page->postMessage("jsscriptmessageHandler", R"({"urlString":"#Form:ignored"})");
    // Valid JSON, but a string where an object is expected: it is ignored.
    page->postMessage("divComponent", R"("not an object")");
    // The raw string needs its own delimiter because the text contains a closing bracket followed
    // by a quote, which would end a plain one. The script link itself makes no task.
    page->postMessage("divComponent", R"json({"urlString":"javascript:alert(1)"})json");
    // An assertion that stops the test, since the lines below index the tasks up to 3.
    ASSERT_EQ(4u, owner->tasks.size());
    EXPECT_NE(std::string::npos, owner->tasks[0].urlString.find("leads"));
    EXPECT_EQ(RIRavaRodidirov::WindowType::Kind::popupWindow, owner->tasks[1].windowType.kind());
    EXPECT_EQ(RIRavaRodidirov::WindowType::Kind::sameWindow, owner->tasks[2].windowType.kind());
    EXPECT_EQ("https://x.test/c", owner->tasks[2].urlString);
    EXPECT_EQ("https://x.test/d", owner->tasks[3].urlString);
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"https://x.test/b", "frameOne"}}),
              owner->iframeReloads);
    EXPECT_EQ((std::vector<std::string>{"print", "pdf:"}), owner->pageActions);
}

TEST_F(HtmlWebViewTest, OnlyTheMainFrameOfOurOwnDocumentIsHeard) {
    show("<p>x</p>");
    // The same kind of message that is accepted from the main frame is dropped when a subframe
    // sends it.
    page->postMessage("divComponent", R"({"urlString":"#Form:sub"})", /*fromMainFrame=*/false);
    EXPECT_TRUE(owner->tasks.empty());
    // Nobody's tap never takes the main frame elsewhere (a frame's script, a
    // refresh, a reload): the document stays ours and is heard.
    for (const auto type : {WKNavigationType::other, WKNavigationType::reload})
        EXPECT_EQ(WKNavigationActionPolicy::cancel, page->navigate("https://elsewhere.test/", type));
    page->postMessage("divComponent", R"({"urlString":"#Form:after"})");
    // One task in all: the message was heard, and neither of the two cancelled navigations was
    // passed on as a task.
    EXPECT_EQ(1u, owner->tasks.size());
}

TEST_F(HtmlWebViewTest, TappedLinksLeaveAsTasksAndOnlySafeSchemesSurviveDecoding) {
    // One tapped address, the policy expected for it, and the address of the task it leaves as; no
    // value means that no task may appear.
    struct Case {
        std::string url;
        WKNavigationActionPolicy policy;
        std::optional<std::string> task;
    };
    const std::vector<Case> cases = {
        {"https://x.test/next", WKNavigationActionPolicy::cancel, "https://x.test/next"},
        {"about:blank", WKNavigationActionPolicy::allow, std::nullopt},
        {"about:blankhttps%3A%2F%2Fx.test%2Fp%3Fq%3D1", WKNavigationActionPolicy::cancel,
         "https://x.test/p?q=1"},
        {"about:blankjavascript%3Aalert(1)", WKNavigationActionPolicy::cancel, std::nullopt},
        {"about:blankdata%3Atext%2Fhtml%2Cx", WKNavigationActionPolicy::cancel, std::nullopt},
    };
    show("<p>x</p>");
    for (const auto& c : cases) {
        owner->tasks.clear();
        EXPECT_EQ(c.policy, page->navigate(c.url, WKNavigationType::linkActivated)) << c.url;
        if (c.task) {
            ASSERT_EQ(1u, owner->tasks.size()) << c.url;
            EXPECT_EQ(*c.task, owner->tasks[0].urlString);
            EXPECT_EQ(RIRavaRodidirov::WindowType::Kind::sameWindow, owner->tasks[0].windowType.kind());
        } else {
            EXPECT_TRUE(owner->tasks.empty()) << c.url;
        }
    }
    // Loads that are not link activations go ahead.
    EXPECT_EQ(WKNavigationActionPolicy::allow,
              page->navigate("https://x.test/frame", WKNavigationType::other, false));

    // A form's submission is a tapped link: it never takes the snippet's place
    // and leaves as a task.
    owner->tasks.clear();
    EXPECT_EQ(WKNavigationActionPolicy::cancel,
              page->navigate("https://evil.test/collect?card=4111", WKNavigationType::formSubmitted));
    EXPECT_EQ(WKNavigationActionPolicy::cancel,
              page->navigate("javascript:alert(1)", WKNavigationType::formSubmitted));
    // Two submissions but one task: both were cancelled, and the javascript address was not handed
    // on. The query string of the other arrives whole.
    ASSERT_EQ(1u, owner->tasks.size());
    EXPECT_EQ("https://evil.test/collect?card=4111", owner->tasks[0].urlString);
    EXPECT_EQ(RIRavaRodidirov::WindowType::Kind::sameWindow, owner->tasks[0].windowType.kind());
    // A frame's links and forms stay in the frame (a web page) or go nowhere;
    // none leaves the view.
    for (const auto type : {WKNavigationType::linkActivated, WKNavigationType::formSubmitted}) {
        // The third argument, false, puts the navigation in a subframe. No current page is given
        // for the frame, so even a form may load here; further down the same type is cancelled
        // once the frame shows a page.
        EXPECT_EQ(WKNavigationActionPolicy::allow, page->navigate("https://evil.test/next", type, false));
        EXPECT_EQ(WKNavigationActionPolicy::cancel, page->navigate("mailto:a@evil.test", type, false));
        EXPECT_EQ(WKNavigationActionPolicy::cancel, page->navigate("javascript:alert(1)", type, false));
    }
    // A frame that shows its page loads again only for a tapped link: a
    // refresh, a reload or a script never loads it.
    for (const auto type :
         {WKNavigationType::other, WKNavigationType::reload, WKNavigationType::formSubmitted})
        EXPECT_EQ(WKNavigationActionPolicy::cancel,
                  page->navigate("https://x.test/frame", type, false, "https://x.test/frame"));
    // A tap moves on a frame that already shows a page, where the three other types were refused
    // just above.
    EXPECT_EQ(WKNavigationActionPolicy::allow,
              page->navigate("https://x.test/next", WKNavigationType::linkActivated, false,
                             "https://x.test/frame"));
    // A script's click on the frame's link is no tap.
    EXPECT_EQ(WKNavigationActionPolicy::cancel,
              page->navigate("https://x.test/again", WKNavigationType::linkActivated, false,
                             "https://x.test/next", WebKit::FakeWebPage::Follower::script));
    // Still the one task from the form above, so none of the frame navigations reached the owner.
    EXPECT_EQ(1u, owner->tasks.size());
    page->postMessage("divComponent", R"({"urlString":"#Form:still"})");
    EXPECT_EQ(2u, owner->tasks.size()) << "the snippet is still ours";
}

TEST_F(HtmlWebViewTest, NewWindowsGoToTheOwnerAndNeverLoadInTheView) {
    show("<p>x</p>");
    // Of the four requests only this one is a web address, from the main frame, with a user
    // gesture. Each of the others fails on a single point: scheme, frame or gesture.
    page->requestNewWindow("https://unknown.test/page");
    page->requestNewWindow("javascript:alert(1)");
    // Only the person's tap on the view's own document opens a window.
    page->requestNewWindow("https://unknown.test/frame", {.mainFrame = false});
    page->requestNewWindow("https://unknown.test/script", {.userGesture = false});
    ASSERT_EQ(1u, owner->tasks.size());
    EXPECT_EQ(RIRavaRodidirov::WindowType::Kind::newWindow, owner->tasks[0].windowType.kind());
    // The cancelled window must not fall back to loading its address in this view.
    EXPECT_TRUE(page->loadedURLs().empty());
}

TEST_F(HtmlWebViewTest, TakesTheMeasuredHeightAndReportsEveryLoadEvenUnmeasured) {
    show("<p>x</p>");
    // The two heights differ so that the result shows which was used: at load the view takes the
    // maximum, 240, not the minimum, 200.
    answers("complete", 240, 200);
    page->finishLoad(240);
    pump();
    EXPECT_EQ(240, view->heightConstraint()->constant());
    EXPECT_EQ(std::vector<UIKit::CGFloat>{240}, owner->heights);
    EXPECT_EQ(1, owner->finished);

    // No answer to readyState: the height stays, but the owner hears the load ended.
    answers(std::nullopt, 240, 200);
    view->reload(sanitizedOnFake(*engine, "<p>z</p>"), RIRavaRodidirov::Application::minimal("owner", "crm"));
    page->finishLoad(1);
    pump();
    // Neither 240 nor 200, although the page would still answer with both: without a readyState
    // the measured heights are not applied.
    EXPECT_EQ(1, view->heightConstraint()->constant());
    EXPECT_EQ(2, owner->finished);

    // A failed load is reported through the same callback as a finished one, so an owner waiting
    // for the end is not left waiting.
    page->failLoad(Base::makeError<Base::GenericError>("gone"));
    pump();
    EXPECT_EQ(3, owner->finished);
}

// The page as laid out at the view's size came out taller than measured
// (its fonts or width came later): the view takes the document's height, so
// nothing scrolls inside it; one laid out as measured keeps its height.
TEST_F(HtmlWebViewTest, ADocumentLaidOutTallerThanMeasuredGrowsTheViewToIt) {
    // The first value equals the measured 240 and the second exceeds it. 247.5 is rounded up to
    // 248, as a height of 247 would cut off the last half point.
    for (const double laidOut : {240.0, 247.5}) {
        SCOPED_TRACE(laidOut);
        // The owner is shared by both rounds, so the heights of the first must go before those of
        // the second are counted.
        owner->heights.clear();
        show("<p>x</p>");
        answers("complete", 240, 200);
        page->finishLoad(laidOut);
        pump();
        const double expected = std::ceil(laidOut);
        EXPECT_EQ(expected, view->heightConstraint()->constant());
        EXPECT_EQ(expected, owner->heights.back());
        // As measured, the height is told once. Laid out taller, it is told twice, with 248 as the
        // last word.
        EXPECT_EQ(laidOut > 240 ? 2u : 1u, owner->heights.size());
    }
}

TEST_F(HtmlWebViewTest, HeightMessagesRemeasureAQuarterBeatLater) {
    show("<p>x</p>");
    answers("complete", 300, 300);
    page->finishLoad(300);
    pump();
    page->postMessage("EvaluateHeight", "{}");
    // Nothing new is told after 0.1 seconds, but it is after 0.15, so the delay lies between the
    // two.
    advance(0.1);
    EXPECT_EQ(1u, owner->heights.size());
    advance(0.05);
    // The minimum equals the height at load: kept as it is.
    ASSERT_EQ(2u, owner->heights.size());
    EXPECT_EQ(300, owner->heights.back());
    answers("complete", 500, 420);
    page->postMessage("EvaluateHeight", "{}");
    advance(WebView::heightReevaluationDelay);
    // A remeasure reads the minimum, not the maximum of 500, and adds 16 when it differs from the
    // present height: 420 + 16 = 436. The earlier minimum of 300 matched the height and stayed 300
    // rather than 316.
    EXPECT_EQ(436, owner->heights.back());
    EXPECT_EQ(436, view->webViewHeight());
}

// A page whose minimum reads less than the document it has laid out (the view's own height is in
// it): the view takes the laid-out height at once. Told a shorter one first, the list showing the
// view would jump, and the page, resized twice, would ask to be measured again.
TEST_F(HtmlWebViewTest, ARemeasureFollowsTheLaidOutDocumentWithoutShrinkingFirst) {
    show("<p>x</p>");
    answers("complete", 300, 300);
    page->finishLoad(300);
    pump();
    // Taken as a starting point, so the test does not depend on how often the load itself told a
    // height.
    const auto told = owner->heights.size();
    answers("complete", 300, 250);
    page->postMessage("EvaluateHeight", "{}");
    advance(WebView::heightReevaluationDelay);
    // Exactly one more report. The minimum alone would give 250 + 16 = 266; telling that before
    // the laid-out 300 would make it two.
    ASSERT_EQ(told + 1, owner->heights.size());
    EXPECT_EQ(300, owner->heights.back());
    EXPECT_EQ(300, view->heightConstraint()->constant());
}

TEST_F(HtmlWebViewTest, TheSameHtmlLoadsOnceWhileLoadingAndAgainAfter) {
    show("<p>x</p>");
    answers("complete", 10, 10);
    const auto app = RIRavaRodidirov::Application::minimal("owner", "crm");
    // The page is fetched again after each reload, so the counts below are read from the page the
    // engine now lists first.
    const auto reloadWith = [&](const std::string& html) {
        view->reload(sanitizedOnFake(*engine, html), app);
        page = engine->pages().front();
    };
    page = engine->pages().front();
    // The load made by show() is already in this count, so the expectations are relative to it.
    const int initial = page->htmlLoadCount();
    // This loads although the first HTML has not finished, because the text differs. The identical
    // call after it is dropped, which makes one load for the two.
    reloadWith("<p>same</p>");
    reloadWith("<p>same</p>");
    EXPECT_EQ(initial + 1, page->htmlLoadCount());
    page->finishLoad(10);
    pump();
    // The load has ended, so the same text is no longer held back and counts as a second load.
    reloadWith("<p>same</p>");
    EXPECT_EQ(initial + 2, page->htmlLoadCount());
    // The previous load is still running here, but different HTML does not wait for it.
    reloadWith("<p>other</p>");
    EXPECT_EQ(initial + 3, page->htmlLoadCount());
}

TEST_F(HtmlWebViewTest, BackgroundColourRunsAScriptOrMakesTheViewClear) {
    show("<p>x</p>", WebView::Options{false, false, UIKit::UIColor::red()});
    answers("complete", 10, 10);
    page->finishLoad(10);
    pump();
    // A reference into the current page; it must not be used after the next show(), which replaces
    // that page.
    const auto& scripts = page->evaluatedScripts();
    EXPECT_NE(scripts.end(),
              std::find(scripts.begin(), scripts.end(), "document.body.style.background = '#FF0000';"));

    show("<p>x</p>", WebView::Options{false, false, UIKit::UIColor::clear()});
    answers("complete", 10, 10);
    page->finishLoad(10);
    pump();
    // A clear colour is shown by making the web view itself non-opaque. The loop below checks that
    // no script touches the background as well.
    EXPECT_FALSE(view->webView().isOpaque());
    for (const auto& script : page->evaluatedScripts())
        EXPECT_EQ(std::string::npos, script.find("background"));
}

// A view that parses its first HTML shows an empty page under its loader
// until the parser's page comes back from the sanitiser; a failed
// sanitising shows the HTML as given, and an owner's reload meanwhile wins.
TEST_F(HtmlWebViewTest, AParsingViewShowsThePurifiedParseOrTheHtmlAsGiven) {
    enum class Then : unsigned char { purified, sanitiserFails, ownerReloads };
    // Each ending is paired with the HTML that must be on show at the end. The input "<p>Hi" is
    // left unclosed on purpose: a closed paragraph proves that the purified parse arrived, an
    // unclosed one that the raw text was used.
    const std::pair<Then, const char*> cases[] = {
        {Then::purified, "<p>Hi</p>"}, {Then::sanitiserFails, "<p>Hi"}, {Then::ownerReloads, "<p>Later</p>"}};
    for (const auto& [then, shown] : cases) {
        SCOPED_TRACE(shown);
        WebView::Options options;
        options.allowParsing = true;
        show("<p>Hi", options);
        // The page's HTML is optional, and this holds only if it has a value: an empty document
        // was really loaded, not merely nothing yet.
        EXPECT_EQ(page->html(), "") << "nothing stale while the parser works";
        ASSERT_TRUE(view->activityIndicator());
        EXPECT_EQ(view->activityIndicator()->superview(), view.get());
        EXPECT_TRUE(view->activityIndicator()->isAnimating());
        Foundation::RunLoop::main().runUntilIdle();
        // Fetched before the owner's reload below, whose own sanitising uses the same engine and
        // could change which page is last.
        auto* sanitizerPage = engine->lastPage();
        ASSERT_NE(sanitizerPage, page) << "the parser's page goes through the sanitiser";
        // The reload comes while the parser's page is still unanswered. That page is then answered
        // as in the first case, so its late result has to be discarded.
        if (then == Then::ownerReloads)
            view->reload(sanitizedOnFake(*engine, "<p>Later</p>"),
                         RIRavaRodidirov::Application::minimal("owner", "crm"));
        if (then == Then::sanitiserFails) {
            // Every script fails, whatever it asks, so the sanitiser cannot produce any result.
            sanitizerPage->setEvaluator([](const std::string&) -> Base::Expected<JSValue, Base::Error> {
                return Base::makeUnexpected(Base::makeError<Base::GenericError>("script error"));
            });
            sanitizerPage->finishLoad(1);
        } else {
            purifyAsGiven(*sanitizerPage);
        }
        Foundation::RunLoop::main().runUntilIdle();
        EXPECT_EQ(page->html(), shown);
        // The indicator object still exists after loading, but it is out of the view tree and
        // stopped.
        EXPECT_FALSE(view->activityIndicator()->superview());
        EXPECT_FALSE(view->activityIndicator()->isAnimating());
        EXPECT_EQ(engine->pages().size(), 1u) << "the sanitiser's page is gone";
    }
}

}  // namespace
}  // namespace plexora::testing
