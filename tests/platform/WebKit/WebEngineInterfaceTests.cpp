// The same behaviours through both engines: the fake is told what the page
// does, the browser does it. A difference between the two is a fault of the
// fake that unit tests elsewhere would inherit.

#include "WebKit/FakeWebEngine.h"
#include "WebKit/WKWebView.h"

#include "support/Browser.h"
#include "support/RuntimeFixture.h"

#include "Foundation/Data.h"
#include "Foundation/RunLoop.h"
#include "UIKit/CALayer.h"
#include "UIKit/CGContext.h"
#include "UIKit/Geometry.h"
#include "UIKit/Keyboard.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIWindow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace webkit_interface {

using namespace WebKit;

enum class EngineKind { fake, chromium };

struct Recorder : WKNavigationDelegate, WKUIDelegate, WKScriptMessageHandler {
    int finished = 0;
    std::vector<std::string> failures;
    // Whether the view said it was loading when each failure reached it.
    std::vector<bool> loadingAtFailures;
    std::vector<WKNavigationAction> decided;
    std::vector<WKNavigationAction> newWindows;
    std::vector<WKScriptMessage> messages;
    WKNavigationActionPolicy linkPolicy = WKNavigationActionPolicy::cancel;

    void webViewDecidePolicyFor(WKWebView&, const WKNavigationAction& action,
                                PolicyDecision decision) override {
        decided.push_back(action);
        decision(action.navigationType == WKNavigationType::linkActivated ? linkPolicy
                                                                          : WKNavigationActionPolicy::allow);
    }
    void webViewDidFinish(WKWebView&) override { ++finished; }
    void webViewDidFail(WKWebView& view, const Base::Error& error) override {
        failures.push_back(error->localizedDescription());
        loadingAtFailures.push_back(view.isLoading());
    }
    void webViewCreateWebViewWith(WKWebView&, const WKNavigationAction& action) override {
        newWindows.push_back(action);
    }
    void userContentControllerDidReceive(const WKScriptMessage& message) override {
        messages.push_back(message);
    }
};

// Serves one tiny PNG for every request.
struct ImageScheme : WKURLSchemeHandler {
    std::vector<std::string> requested;
    void startURLSchemeTask(WKWebView&, std::shared_ptr<WKURLSchemeTask> task) override {
        static const unsigned char png[] = {
            0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
            0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0x12,
            0x16, 0xf1, 0x4d, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
            0xcf, 0xc0, 0xc0, 0xf0, 0x1f, 0x88, 0x19, 0x18, 0x00, 0x1a, 0xfb, 0x03, 0xfd, 0x8a, 0x3d,
            0x58, 0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
        requested.push_back(task->requestURL());
        task->didReceiveResponse("image/png", sizeof png);
        task->didReceiveData(Foundation::Data(png, sizeof png));
        task->didFinish();
    }
    void stopURLSchemeTask(WKWebView&, const std::shared_ptr<WKURLSchemeTask>&) override {}
};

class WebEngineInterfaceTest : public RuntimeFixture, public ::testing::WithParamInterface<EngineKind> {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        if (GetParam() == EngineKind::fake) {
            m_fake = std::make_shared<FakeWebEngine>();
            m_scoped.emplace(m_fake);
        } else {
            m_scoped.emplace(testsupport::sharedBrowser());
        }
        recorder = std::make_shared<Recorder>();
    }
    void TearDown() override {
        view.reset();
        m_scoped.reset();
        RuntimeFixture::TearDown();
    }

    bool real() const { return GetParam() == EngineKind::chromium; }
    FakeWebPage& fakePage() { return *m_fake->lastPage(); }

    void makeView(WKWebViewConfiguration configuration = {}) {
        configuration.userContentController->add(recorder, "bridge");
        view = std::make_shared<WKWebView>(UIKit::CGRect{0, 0, 400, 300}, std::move(configuration));
        view->setNavigationDelegate(recorder);
        view->setUIDelegate(recorder);
    }
    // Loads and waits for the finish (the fake finishes when told).
    void load(const std::string& html, double fakeHeight = 100) {
        const int before = recorder->finished;
        view->loadHTMLString(html, std::nullopt);
        if (!real()) fakePage().finishLoad(fakeHeight);
        ASSERT_TRUE(testsupport::waitFor([&] {
            return recorder->finished > before || !recorder->failures.empty();
        })) << "the page never finished loading";
        ASSERT_TRUE(recorder->failures.empty()) << recorder->failures.front();
    }
    Base::Expected<JSValue, Base::Error> evaluate(const std::string& script) {
        std::optional<Base::Expected<JSValue, Base::Error>> answer;
        view->evaluateJavaScript(
            script, [&](Base::Expected<JSValue, Base::Error> r) { answer.emplace(std::move(r)); });
        EXPECT_TRUE(testsupport::waitFor([&] { return answer.has_value(); })) << "no answer to " << script;
        if (!answer) return Base::makeUnexpected(Base::makeError<Base::GenericError>("no answer"));
        return std::move(*answer);
    }

    std::shared_ptr<Recorder> recorder;
    std::shared_ptr<WKWebView> view;

private:
    std::shared_ptr<FakeWebEngine> m_fake;
    std::optional<testsupport::ScopedWebEngine> m_scoped;
};

TEST_P(WebEngineInterfaceTest, LoadsHtmlAndMeasuresItsContent) {
    makeView();
    std::optional<UIKit::CGSize> observed;
    view->setContentSizeObserver([&](UIKit::CGSize size) { observed = size; });
    load("<body style='margin:0'><div style='height:700px'>tall</div></body>", 700);
    ASSERT_TRUE(observed.has_value());
    EXPECT_EQ(700, static_cast<int>(view->contentSize().height));
    EXPECT_FALSE(view->isLoading());
}

// A second load started before the first ends: whatever the engine tells of
// the first, the view is loading until the second is shown, and only then
// is it idle.
TEST_P(WebEngineInterfaceTest, ALoadCutShortByANewerOneLeavesTheViewLoadingTheNewer) {
    makeView();
    view->loadHTMLString("<p>first</p>", std::nullopt);
    view->loadHTMLString("<p>second</p>", std::nullopt);
    EXPECT_TRUE(view->isLoading());
    if (!real()) fakePage().finishLoad(20);
    ASSERT_TRUE(testsupport::waitFor([&] { return recorder->finished > 0; }));
    EXPECT_EQ(1, recorder->finished);
    for (std::size_t i = 0; i < recorder->failures.size(); ++i)
        EXPECT_TRUE(recorder->loadingAtFailures[i]) << recorder->failures[i];
    EXPECT_FALSE(view->isLoading());
    EXPECT_EQ(0, WKWebView::workInFlight());
    if (real()) {
        EXPECT_EQ("second", evaluate("document.body.innerText")->stringValue().value_or(""));
    }
}

// A test holds a page's measurement to make it land at a step of its own:
// the answers the hold picks and the sizes pages report wait, in order, and
// no host waits for them; the rest of the page's answers come as they do.
TEST_P(WebEngineInterfaceTest, AMeasurementHoldKeepsWhatItPicksUntilItsRelease) {
    constexpr const char* measure = "document.documentElement.scrollHeight";
    makeView();
    if (!real()) {
        fakePage().setEvaluator([&](const std::string& script) -> Base::Expected<JSValue, Base::Error> {
            if (script == measure) return JSValue::number(view->contentSize().height);
            return JSValue::number(42);
        });
    }
    load("<body style='margin:0'><div style='height:700px'>tall</div></body>", 700);

    std::vector<std::string> answers;
    std::optional<WKWebView::MeasurementHold> hold(
        std::in_place, [&](const std::string& script) { return script == measure; });
    view->evaluateJavaScript(measure, [&](auto r) {
        answers.push_back("measured " +
                          std::to_string(static_cast<int>(r ? r->numberValue().value_or(-1) : -2)));
    });
    view->evaluateJavaScript("6*7", [&](auto r) { answers.push_back(r ? "answered" : "failed"); });
    ASSERT_TRUE(testsupport::waitFor([&] { return answers.size() == 1; }));
    // A newer document: it loads, and the size it reports waits.
    const int finished = recorder->finished;
    view->loadHTMLString("<body style='margin:0'><div style='height:900px'>taller</div></body>",
                         std::nullopt);
    if (!real()) fakePage().finishLoad(900);
    ASSERT_TRUE(testsupport::waitFor([&] { return recorder->finished > finished; }));
    ASSERT_TRUE(testsupport::waitFor([] { return WKWebView::workInFlight() == 0; }))
        << "a host waiting for its pages waits for nothing held";
    EXPECT_EQ(std::vector<std::string>{"answered"}, answers);
    EXPECT_EQ(700, static_cast<int>(view->contentSize().height)) << "the new size waits on the hold";
    EXPECT_EQ(2, hold->heldCount());

    hold->release();
    EXPECT_GT(WKWebView::workInFlight(), 0) << "released, the answers are in flight again";
    ASSERT_TRUE(testsupport::waitFor([&] { return answers.size() == 2 && WKWebView::workInFlight() == 0; }));
    EXPECT_EQ(answers.back().rfind("measured ", 0), 0u) << answers.back();
    EXPECT_EQ(900, static_cast<int>(view->contentSize().height));
    // Once released, nothing more is held, nor when the hold goes.
    view->evaluateJavaScript(measure, [&](auto) { answers.push_back("again"); });
    ASSERT_TRUE(testsupport::waitFor([&] { return answers.size() == 3; }));
    load("<body style='margin:0'><div style='height:500px'>short</div></body>", 500);
    EXPECT_EQ(500, static_cast<int>(view->contentSize().height)) << "a size told after the release";
    EXPECT_EQ(2, hold->heldCount());
    hold.reset();
    EXPECT_EQ(0, WKWebView::workInFlight());
}

// Quotes, a backslash, a line separator and a non-ASCII letter.
constexpr const char* kAwkwardTextScript =
    R"(['say "hi"', 'back\\slash', 'line\u2028sep', '\u00e9'].join('|'))";
constexpr const char* kAwkwardText = "say \"hi\"|back\\slash|line\u2028sep|\u00e9";

TEST_P(WebEngineInterfaceTest, EvaluatesScriptsToValuesOrErrors) {
    makeView();
    if (!real()) {
        fakePage().setEvaluator([](const std::string& script) -> Base::Expected<JSValue, Base::Error> {
            if (script == kAwkwardTextScript) return JSValue::string(kAwkwardText);
            if (script == "6*7") return JSValue::number(42);
            if (script == "'a'+'b'") return JSValue::string("ab");
            if (script == "({k:'v'})") return JSValue::fromJSON(R"({"k":"v"})");
            if (script == "undefined") return JSValue();
            return Base::makeUnexpected(Base::makeError<Base::GenericError>("Error: boom"));
        });
    }
    load("<p>x</p>");
    EXPECT_EQ(42.0, evaluate("6*7")->numberValue().value_or(0));
    EXPECT_EQ("ab", evaluate("'a'+'b'")->stringValue().value_or(""));
    // A text answer reads back whole, and its JSON form is the same text.
    const auto awkward = evaluate(kAwkwardTextScript);
    ASSERT_TRUE(awkward.hasValue());
    EXPECT_EQ(kAwkwardText, awkward->stringValue().value_or(""));
    EXPECT_EQ(kAwkwardText, JSValue::fromJSON(awkward->json()).stringValue().value_or(""));
    EXPECT_EQ(
        "v",
        evaluate("({k:'v'})")->dictionary().value_or(std::map<std::string, JSValue>{})["k"].stringValue());
    EXPECT_EQ(JSValue::Type::undefined, evaluate("undefined")->type());
    const auto thrown = evaluate("throw new Error('boom')");
    ASSERT_FALSE(thrown.hasValue());
    EXPECT_NE(std::string::npos, thrown.error()->localizedDescription().find("boom"));
}

TEST_P(WebEngineInterfaceTest, MessagesReachOnlyTheirHandlerWithTheSendingFrame) {
    WKWebViewConfiguration configuration;
    configuration.userContentController->addUserScript(
        {"window.webkit.messageHandlers.bridge.postMessage({urlString: 'top'});"
         "if (window.webkit.messageHandlers.unknown) window.webkit.messageHandlers.unknown.postMessage('x');",
         WKUserScriptInjectionTime::atDocumentEnd, true});
    makeView(std::move(configuration));
    if (!real()) {
        EXPECT_EQ(1u, fakePage().userScripts().size());
        view->loadHTMLString("", std::nullopt);
        fakePage().postMessage("bridge", R"({"urlString":"top"})");
        fakePage().postMessage("unknown", R"("x")");
        fakePage().postMessage("bridge", R"({"urlString":"sub"})", false);
        fakePage().finishLoad(10);
    } else {
        // The subframe's own script posts too: the engine says where it came from.
        load(
            "<iframe "
            "srcdoc=\"<script>window.webkit.messageHandlers.bridge.postMessage({urlString:'sub'})</script>\">"
            "</iframe>");
        ASSERT_TRUE(testsupport::waitFor([&] { return recorder->messages.size() >= 2; }));
    }
    ASSERT_EQ(2u, recorder->messages.size());
    for (const auto& message : recorder->messages) {
        EXPECT_EQ("bridge", message.name);
        const auto where = message.body.dictionary().value_or(std::map<std::string, JSValue>{})["urlString"];
        EXPECT_EQ(where.stringValue() == "top", message.frameInfo.isMainFrame) << message.body.json();
    }
}

TEST_P(WebEngineInterfaceTest, TappedLinksAskTheDelegateAndCancelledOnesStay) {
    makeView();
    const std::string link = "https://example.test/next";
    if (!real()) {
        view->loadHTMLString("", std::nullopt);
        fakePage().setTapHandler(
            [&](double, double) { fakePage().navigate(link, WKNavigationType::linkActivated); });
        fakePage().finishLoad(50);
        pump();
    } else {
        load("<body style='margin:0'><a href='" + link +
             "' style='display:block;height:50px'>next</a>"
             "<a href='https://example.test/popup' target='_blank' "
             "style='display:block;height:50px'>popup</a></body>");
    }
    const int finishedBefore = recorder->finished;
    view->tap(UIKit::CGPoint{10, 10});
    ASSERT_TRUE(testsupport::waitFor([&] { return !recorder->decided.empty(); }));
    EXPECT_EQ(WKNavigationType::linkActivated, recorder->decided.back().navigationType);
    EXPECT_EQ(link, recorder->decided.back().url.value_or(""));
    EXPECT_TRUE(recorder->decided.back().sourceFrame.isMainFrame);
    if (real()) {
        // The page is still the one loaded: the cancelled link loaded nothing.
        EXPECT_EQ("next", evaluate("document.querySelector('a').textContent")->stringValue().value_or(""));
        view->tap(UIKit::CGPoint{10, 75});
        ASSERT_TRUE(testsupport::waitFor([&] { return !recorder->newWindows.empty(); }));
        EXPECT_EQ("https://example.test/popup", recorder->newWindows.back().url.value_or(""));
    }
    EXPECT_EQ(finishedBefore, recorder->finished);
}

// The browser answers a tap before it tells of the navigation the tap
// started; here the link's own script navigates late, as a loaded machine
// would tell of it late. Until that navigation is put to the delegate the tap
// is work in flight, so a host that waits for the pages to settle sees where
// the link led. A link that leads nowhere is let go after a while.
TEST_P(WebEngineInterfaceTest, ATapOnALinkIsInFlightUntilItsNavigationIsDecided) {
    if (!real()) GTEST_SKIP() << "the fake page navigates within the tap";
    makeView();
    const std::string link = "https://example.test/late";
    load("<body style='margin:0'><a href='" + link +
         "' onclick='var a=this;setTimeout(function(){location.href=a.href},300);return false' "
         "style='display:block;height:50px'>late</a>"
         "<a href='https://example.test/nowhere' onclick='return false' "
         "style='display:block;height:50px'>nowhere</a></body>");
    // The link that leads nowhere first: the late one's navigation leaves the page.
    view->tap(UIKit::CGPoint{10, 75});
    ASSERT_TRUE(testsupport::waitFor([] { return WKWebView::workInFlight() == 0; }, 20))
        << "a link that leads nowhere held the tap";
    EXPECT_TRUE(recorder->decided.empty());

    view->tap(UIKit::CGPoint{10, 10});
    ASSERT_TRUE(testsupport::waitFor([] { return WKWebView::workInFlight() == 0; }));
    ASSERT_FALSE(recorder->decided.empty()) << "the pages settled before the link's navigation was decided";
    EXPECT_EQ(link, recorder->decided.back().url.value_or(""));
}

// A tap into a frame whose navigation reaches the browser only after the
// next tap, on the view's own document, was made: the frame's navigation is
// still the person's, and a second one from the same tap is not.
TEST_P(WebEngineInterfaceTest, ATapIntoAFrameStaysThePersonsThoughTheNextTapIsMadeFirst) {
    if (!real()) GTEST_SKIP() << "only a frame's page navigates later";
    makeView();
    // The frame's links are clicked by its script, late; the delegate
    // cancels both, so the frame stays to click the second.
    const std::string framed =
        "<body style=margin:0><a id=a href=https://example.test/framed></a><a id=b "
        "href=https://example.test/framed-again></a><div style=height:100px onclick=&quot;setTimeout(function()"
        "{a.click();setTimeout(function(){b.click()},300)},300)&quot;>frame</div></body>";
    load("<body style='margin:0'><iframe style='display:block;border:0;width:400px;height:100px' srcdoc=\"" +
         framed + "\"></iframe><div style='height:100px'>own</div></body>");
    view->tap(UIKit::CGPoint{10, 10});
    view->tap(UIKit::CGPoint{10, 150});
    const auto decided = [&](const std::string& url) -> const WKNavigationAction* {
        for (const auto& action : recorder->decided)
            if (action.url == url) return &action;
        return nullptr;
    };
    ASSERT_TRUE(testsupport::waitFor([&] { return decided("https://example.test/framed-again") != nullptr; }));
    ASSERT_NE(nullptr, decided("https://example.test/framed"));
    EXPECT_TRUE(decided("https://example.test/framed")->userGesture);
    EXPECT_FALSE(decided("https://example.test/framed-again")->userGesture);
}

// A view that grows is tapped at once, before its page has taken the new
// size: the tap reaches what the grown page shows there, every time.
TEST_P(WebEngineInterfaceTest, ATapRightAfterTheViewGrowsReachesThePage) {
    if (!real()) GTEST_SKIP() << "only a page takes its size later";
    makeView();
    load(
        "<body style='margin:0'><div style='height:200px' "
        "onclick=\"webkit.messageHandlers.bridge.postMessage('tapped')\">tap here</div></body>");
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        view->setFrame(UIKit::CGRect{0, 0, 400, 1});
        ASSERT_TRUE(testsupport::waitFor([&] { return evaluate("innerHeight")->numberValue() == 1.0; }));
        const auto before = recorder->messages.size();
        view->setFrame(UIKit::CGRect{0, 0, 400, 300});
        view->tap(UIKit::CGPoint{10, 100});
        ASSERT_TRUE(testsupport::waitFor([&] { return recorder->messages.size() > before; }))
            << "the tap was lost";
        EXPECT_EQ("tapped", recorder->messages.back().body.stringValue().value_or(""));
    }
}

// A tap made on the page as it stands is the page's, though the view shrinks
// before the browser has handled it (a load's end collapses a measured view
// for a moment): the tap is not lost to the later size.
TEST_P(WebEngineInterfaceTest, ATapMadeBeforeTheViewShrinksReachesWhatWasTapped) {
    if (!real()) GTEST_SKIP() << "only a page takes its size later";
    makeView();
    load(
        "<body style='margin:0'><div style='height:200px' "
        "onclick=\"webkit.messageHandlers.bridge.postMessage('tapped')\">tap here</div></body>");
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(testsupport::waitFor([&] { return evaluate("innerHeight")->numberValue() == 300.0; }));
        const auto before = recorder->messages.size();
        view->tap(UIKit::CGPoint{10, 100});
        view->setFrame(UIKit::CGRect{0, 0, 400, 1});
        ASSERT_TRUE(testsupport::waitFor([&] { return recorder->messages.size() > before; }))
            << "the tap was lost";
        EXPECT_EQ("tapped", recorder->messages.back().body.stringValue().value_or(""));
        ASSERT_TRUE(testsupport::waitFor([&] { return evaluate("innerHeight")->numberValue() == 1.0; }))
            << "the view's new size never reached the page";
        view->setFrame(UIKit::CGRect{0, 0, 400, 300});
    }
}

// A view collapsed to be measured is pictured, and grows again while that
// picture is being taken: the browser puts back the size it found once the
// picture is drawn, and the page must still end at the view's size, or a tap
// on what the view shows meets nothing. The rounds spread the growth over the
// picture's time.
TEST_P(WebEngineInterfaceTest, AViewThatGrowsWhileItIsPicturedKeepsItsSizeInThePage) {
    if (!real()) GTEST_SKIP() << "only a page takes its size later";
    makeView();
    auto window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect{0, 0, 400, 300});
    window->addSubview(view);
    window->makeKeyAndVisible();
    load(
        "<body style='margin:0'><div style='height:200px' "
        "onclick=\"webkit.messageHandlers.bridge.postMessage('tapped')\">tap here</div></body>");
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(testsupport::waitFor([] { return WKWebView::workInFlight() == 0; }));
        view->setFrame(UIKit::CGRect{0, 0, 400, 1});
        (void)Foundation::RunLoop::main().runUntil([] { return false; }, 0.005 * round);
        view->setFrame(UIKit::CGRect{0, 0, 400, 300});
        ASSERT_TRUE(testsupport::waitFor([] { return WKWebView::workInFlight() == 0; }));
        EXPECT_EQ(300.0, evaluate("innerHeight")->numberValue().value_or(0));
        const auto before = recorder->messages.size();
        view->tap(UIKit::CGPoint{10, 100});
        ASSERT_TRUE(testsupport::waitFor([&] { return recorder->messages.size() > before; }))
            << "the tap was lost";
        ASSERT_NE(nullptr, view->picture());
        EXPECT_EQ(300 * UIKit::UIScreen::main().scale(), view->picture()->bitmap().height);
    }
}

// A load cuts short the picture being taken of the page before it: what waits
// behind that picture (a size, a tap) still reaches the new page.
TEST_P(WebEngineInterfaceTest, ALoadThatCutsAPictureShortLeavesTheViewsSizeAndTapsToTheNewPage) {
    if (!real()) GTEST_SKIP() << "only the browser's pictures take time";
    makeView();
    auto window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect{0, 0, 400, 300});
    window->addSubview(view);
    window->makeKeyAndVisible();
    load("<body style='margin:0;background:#0000ff'></body>");
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const std::string name = "page " + std::to_string(round);
        view->setFrame(UIKit::CGRect{0, 0, 400, 200 + 10.0 * round});
        (void)Foundation::RunLoop::main().runUntil([] { return false; }, 0.005 * round);
        load(
            "<body style='margin:0'><div style='height:300px' "
            "onclick=\"webkit.messageHandlers.bridge.postMessage('" +
            name + "')\">tap here</div></body>");
        view->setFrame(UIKit::CGRect{0, 0, 400, 300});
        const auto before = recorder->messages.size();
        view->tap(UIKit::CGPoint{10, 250});
        ASSERT_TRUE(testsupport::waitFor([&] { return recorder->messages.size() > before; }))
            << "the tap was lost";
        EXPECT_EQ(name, recorder->messages.back().body.stringValue().value_or(""));
        ASSERT_TRUE(testsupport::waitFor([] { return WKWebView::workInFlight() == 0; }));
        EXPECT_EQ(300.0, evaluate("innerHeight")->numberValue().value_or(0));
    }
}

TEST_P(WebEngineInterfaceTest, PrivateSchemeRequestsGoToTheirHandler) {
    auto scheme = std::make_shared<ImageScheme>();
    WKWebViewConfiguration configuration;
    configuration.setURLSchemeHandler(scheme, "plexora-image");
    makeView(std::move(configuration));
    if (!real()) {
        view->loadHTMLString("", std::nullopt);
        const auto task = fakePage().startSchemeTask("plexora-image://files.test/a.png");
        EXPECT_TRUE(task->finished());
        EXPECT_EQ("image/png", task->mimeType().value_or(""));
        EXPECT_FALSE(task->bytes().empty());
        EXPECT_TRUE(fakePage().startSchemeTask("other-scheme://x/y.png")->error().has_value());
    } else {
        load("<img src='plexora-image://files.test/a.png'>");
        EXPECT_EQ(3.0, evaluate("document.images[0].naturalWidth")->numberValue().value_or(0));
    }
    EXPECT_EQ(std::vector<std::string>{"plexora-image://files.test/a.png"}, scheme->requested);
}

TEST_P(WebEngineInterfaceTest, PrintsThePageToPdf) {
    makeView();
    if (!real()) fakePage().setPDF(Foundation::Data::fromString("%PDF-1.4 fake"));
    load("<h1>Printed</h1>");
    std::optional<Base::Expected<Foundation::Data, Base::Error>> pdf;
    view->createPDF([&](Base::Expected<Foundation::Data, Base::Error> r) { pdf.emplace(std::move(r)); });
    ASSERT_TRUE(testsupport::waitFor([&] { return pdf.has_value(); }));
    ASSERT_TRUE(pdf->hasValue());
    EXPECT_EQ("%PDF", pdf->value().subdata(0, 4).toString());
}

// Pixels of the window's picture inside a rect of points, as "#RRGGBB" of
// each, and how many are dark (ink) and light (paper).
struct WebPictureRegion {
    std::vector<std::string> colours;
    int dark = 0;
    int light = 0;
};

WebPictureRegion webPictureRegion(UIKit::UIWindow& window, UIKit::CGRect points) {
    const double scale = UIKit::UIScreen::main().scale();
    UIKit::CGContext context(window.bounds().size, scale, true);
    window.layer().render(context);
    const auto shot = context.makeImage();
    WebPictureRegion region;
    for (int y = int(points.minY() * scale); y < int(points.maxY() * scale); ++y) {
        for (int x = int(points.minX() * scale); x < int(points.maxX() * scale); ++x) {
            const auto colour = shot->bitmap().pixel(x, y);
            region.colours.push_back(colour.hexString());
            const double sum = colour.redComponent() + colour.greenComponent() + colour.blueComponent();
            region.dark += sum < 0.9;
            region.light += sum > 2.7;
        }
    }
    return region;
}

// A picture of the window shows what the page drew (the fake: its text),
// and once a script changes the page, the changed page.
TEST_P(WebEngineInterfaceTest, APictureOfTheWindowShowsWhatThePageDrew) {
    makeView();
    auto window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect{0, 0, 400, 300});
    window->addSubview(view);
    window->makeKeyAndVisible();
    load(
        "<body style='margin:0;background:#ffffff'>"
        "<div id='box' style='background:#0000ff;width:200px;height:100px'></div>"
        "<p style='margin:0;font:40px sans-serif'>Hello there</p></body>");
    ASSERT_TRUE(testsupport::waitFor([] { return WKWebView::workInFlight() == 0; }));

    const auto text = webPictureRegion(*window, {0, 0, 400, 160});
    EXPECT_GT(text.dark, 40) << "no ink of the page's text";
    EXPECT_GT(text.light, text.dark) << "no page under the text";
    if (!real()) {
        EXPECT_EQ(nullptr, view->picture());
        return;
    }
    ASSERT_NE(nullptr, view->picture());
    EXPECT_EQ(400 * UIKit::UIScreen::main().scale(), view->picture()->bitmap().width);
    const auto box = webPictureRegion(*window, {90, 40, 20, 20});
    EXPECT_EQ(std::vector<std::string>(box.colours.size(), "#0000FF"), box.colours);
    const auto lines = webPictureRegion(*window, {0, 100, 400, 50});
    EXPECT_GT(lines.dark, 40) << "no ink under the box";
    EXPECT_GT(lines.light, lines.dark);

    ASSERT_TRUE(evaluate("document.getElementById('box').style.background='#ff0000'; 1").hasValue());
    ASSERT_TRUE(testsupport::waitFor([] { return WKWebView::workInFlight() == 0; }));
    const auto changed = webPictureRegion(*window, {90, 40, 20, 20});
    EXPECT_EQ(std::vector<std::string>(changed.colours.size(), "#FF0000"), changed.colours);

    // A taller view is pictured at its new size.
    view->setFrame({0, 0, 400, 280});
    ASSERT_TRUE(testsupport::waitFor([] { return WKWebView::workInFlight() == 0; }));
    EXPECT_EQ(280 * UIKit::UIScreen::main().scale(), view->picture()->bitmap().height);
}

// The page's styles see the colour scheme of the look its view is drawn in,
// and follow the view when its look changes.
TEST_P(WebEngineInterfaceTest, ThePageSeesTheColourSchemeOfItsViewsLook) {
    makeView();
    auto window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect{0, 0, 400, 300});
    window->setOverrideUserInterfaceStyle(UIKit::UIUserInterfaceStyle::dark);
    window->addSubview(view);
    window->makeKeyAndVisible();
    load(
        "<style>body{margin:0;background:#ffffff}"
        "@media (prefers-color-scheme: dark){body{background:#000000}}</style><p>scheme</p>");
    const auto dark = [&]() -> std::optional<bool> {
        if (!real()) {
            const auto& told = fakePage().appearance();
            return told ? std::optional<bool>(told->prefersDark) : std::nullopt;
        }
        const auto answer = evaluate("matchMedia('(prefers-color-scheme: dark)').matches");
        if (!answer) return std::nullopt;
        return answer->boolValue();
    };
    EXPECT_EQ(dark(), std::optional<bool>(true));
    if (real()) {
        ASSERT_TRUE(testsupport::waitFor([] { return WKWebView::workInFlight() == 0; }));
        const auto ground = webPictureRegion(*window, {300, 200, 20, 20});
        EXPECT_EQ(std::vector<std::string>(ground.colours.size(), "#000000"), ground.colours)
            << "the page draws its dark ground";
    }
    view->setOverrideUserInterfaceStyle(UIKit::UIUserInterfaceStyle::light);
    EXPECT_EQ(dark(), std::optional<bool>(false)) << "a view kept light tells its page so";

    // A view made clear while in its window shows what lies behind where the
    // page paints no ground of its own.
    window->setBackgroundColor(UIKit::UIColor::red());
    view->setOpaque(false);
    load("<body style='margin:0'><p>clear</p></body>");
    if (!real()) {
        EXPECT_FALSE(fakePage().appearance()->drawsBackground);
        return;
    }
    ASSERT_TRUE(testsupport::waitFor([] { return WKWebView::workInFlight() == 0; }));
    const auto behind = webPictureRegion(*window, {300, 200, 20, 20});
    EXPECT_EQ(std::vector<std::string>(behind.colours.size(), "#FF0000"), behind.colours);
}

// A view far taller than its window (a thousand rows of 42 points, grown to
// its page's height inside a scroll view) is drawn a window's height at a
// time: the rows the window shows, at the top and after a scroll, and a tap
// on a row seen after the scroll lands on that row.
TEST_P(WebEngineInterfaceTest, AViewTallerThanItsWindowIsPicturedWhereTheWindowShowsIt) {
    if (!real()) GTEST_SKIP() << "the fake draws the page's text, not pictures";
    makeView();
    auto window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect{0, 0, 390, 844});
    auto scroller = std::make_shared<UIKit::UIScrollView>(UIKit::CGRect{0, 0, 390, 844});
    window->addSubview(scroller);
    scroller->addSubview(view);
    window->makeKeyAndVisible();
    std::string html =
        "<body style='margin:0;background:#ffffff'"
        " onclick='window.tapped=event.target.id'>";
    for (int row = 0; row < 1000; ++row)
        html += "<div id='r" + std::to_string(row) + "' style='height:42px;font:30px sans-serif" +
                (row == 500 ? ";background:#00ff00" : "") + "'>Row " + std::to_string(row) + "</div>";
    load(html + "</body>");
    ASSERT_EQ(42000, view->contentSize().height);
    view->setFrame({0, 0, 390, 42000});
    scroller->setContentSize({390, 42000});
    ASSERT_TRUE(testsupport::waitFor([] { return WKWebView::workInFlight() == 0; }));

    const double scale = UIKit::UIScreen::main().scale();
    ASSERT_NE(nullptr, view->picture());
    EXPECT_EQ(844 * scale, view->picture()->bitmap().height) << "the browser drew more than the window shows";
    const auto top = webPictureRegion(*window, {0, 0, 390, 400});
    EXPECT_GT(top.dark, 400) << "no rows at the top";
    EXPECT_GT(top.light, top.dark);

    scroller->setContentOffset({0, 21000});
    ASSERT_TRUE(testsupport::waitFor([] { return WKWebView::workInFlight() == 0; }));
    EXPECT_EQ(UIKit::CGRect(0, 21000, 390, 844), view->pictureRect());
    const auto marked = webPictureRegion(*window, {300, 4, 80, 30});
    EXPECT_EQ(std::vector<std::string>(marked.colours.size(), "#00FF00"), marked.colours)
        << "the 501st row is not at the window's top";
    const auto below = webPictureRegion(*window, {0, 42, 390, 800});
    EXPECT_GT(below.dark, 400) << "no rows under it";

    view->tap({5, 21000 + 42 * 3 + 20});
    ASSERT_TRUE(testsupport::waitFor([&] {
        return WKWebView::workInFlight() == 0 &&
               evaluate("window.tapped||''")->stringValue().value_or("") != "";
    }));
    EXPECT_EQ(std::optional<std::string>("r503"), evaluate("window.tapped")->stringValue());

    // At the page's end, the last rows.
    scroller->setContentOffset({0, 42000 - 844});
    ASSERT_TRUE(testsupport::waitFor([] { return WKWebView::workInFlight() == 0; }));
    EXPECT_EQ(UIKit::CGRect(0, 42000 - 844, 390, 844), view->pictureRect());
    EXPECT_GT(webPictureRegion(*window, {0, 400, 390, 444}).dark, 400) << "no rows at the end";
}

// A document wider than its view scrolls through the view's own scroll view,
// as the platform's does: its content is the document's size, a finger's
// swipe moves it, the window shows the part scrolled to and a tap there
// reaches what it shows. A document no larger than the view leaves it still.
TEST_P(WebEngineInterfaceTest, ADocumentWiderThanItsViewScrollsThroughTheViewsScrollView) {
    makeView();
    auto window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect{0, 0, 390, 600});
    window->addSubview(view);
    view->setFrame({0, 0, 390, 600});
    window->makeKeyAndVisible();
    load(
        "<body style='margin:0;background:#ffffff' onclick='window.tapped=event.target.id'>"
        "<div style='display:flex;width:1200px;height:200px'>"
        "<div id='near' style='width:900px;height:200px'></div>"
        "<div id='far' style='width:300px;height:200px;background:#00ff00'></div></div></body>",
        200);
    if (!real()) fakePage().finishLoad(1200, 200);
    ASSERT_TRUE(testsupport::waitFor([] { return WKWebView::workInFlight() == 0; }));
    auto& scroller = view->scrollView();
    EXPECT_EQ(scroller.superview(), view.get());
    EXPECT_EQ(scroller.frame(), view->bounds());
    ASSERT_EQ(scroller.contentSize().width, 1200);

    UIKit::TestDriver driver(window);
    ASSERT_TRUE(driver.swipe({300, 100}, {-300, 0}));
    ASSERT_TRUE(driver.swipe({300, 100}, {-300, 0}));
    ASSERT_TRUE(driver.swipe({300, 100}, {-300, 0}));
    EXPECT_EQ(scroller.contentOffset().x, 1200 - 390) << "stopped at the document's end";
    EXPECT_FALSE(driver.swipe({300, 100}, {0, -300})) << "nothing to scroll up or down";
    ASSERT_TRUE(testsupport::waitFor([] { return WKWebView::workInFlight() == 0; }));
    if (!real()) {
        EXPECT_EQ(fakePage().documentScroll(), (std::pair<double, double>{1200 - 390, 0}));
        return;
    }
    EXPECT_EQ(std::optional<std::string>("810"), evaluate("String(scrollX)")->stringValue());
    const auto far = webPictureRegion(*window, {100, 20, 60, 60});
    EXPECT_EQ(std::vector<std::string>(far.colours.size(), "#00FF00"), far.colours)
        << "the window does not show the part scrolled to";
    view->tap({150, 100});
    ASSERT_TRUE(testsupport::waitFor([&] {
        return WKWebView::workInFlight() == 0 &&
               evaluate("window.tapped||''")->stringValue().value_or("") != "";
    }));
    EXPECT_EQ(std::optional<std::string>("far"), evaluate("window.tapped")->stringValue());
}

// A view that is in no window is never pictured (the purifier's hidden page
// costs the browser nothing more).
// The browser opens a view's page at its first script (or load, tap, PDF),
// not when the view is made: a view never given any (an embed of an address
// that is no web page's) costs it nothing. Opened late, the page has the
// size and look the view took meanwhile.
TEST_P(WebEngineInterfaceTest, AViewOpensItsPageAtItsFirstScriptWithWhatItTookMeanwhile) {
    if (!real()) GTEST_SKIP() << "the fake's page is open from the start";
    makeView();
    auto window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect{0, 0, 400, 300});
    window->setOverrideUserInterfaceStyle(UIKit::UIUserInterfaceStyle::dark);
    window->addSubview(view);
    window->makeKeyAndVisible();
    view->setFrame({0, 0, 250, 150});
    ASSERT_TRUE(testsupport::waitFor([] { return WKWebView::workInFlight() == 0; }));
    EXPECT_FALSE(view->pageIsOpen()) << "nothing was asked of the page";
    const auto answer =
        evaluate("innerWidth + 'x' + innerHeight + ' ' + matchMedia('(prefers-color-scheme: dark)').matches");
    EXPECT_TRUE(view->pageIsOpen());
    ASSERT_TRUE(answer.hasValue()) << answer.error()->localizedDescription();
    EXPECT_EQ(answer->stringValue(), std::optional<std::string>("250x150 true"));
}

TEST_P(WebEngineInterfaceTest, AViewOutsideAnyWindowTakesNoPicture) {
    makeView();
    load("<p>unseen</p>");
    ASSERT_TRUE(testsupport::waitFor([] { return WKWebView::workInFlight() == 0; }));
    EXPECT_EQ(nullptr, view->picture());
}

// An editable element of the page takes the keyboard, which carries the
// view's bar: when a person taps it, or when a script focuses it once the
// app allows that. Typing reaches the element; ending editing on the app's
// side takes the keyboard down and the focus off the page, and so does the
// page letting the focus go.
TEST_P(WebEngineInterfaceTest, AFocusedEditableElementTakesTheKeyboardWithTheViewsBar) {
    struct Restore {
        bool required = WKWebView::keyboardRequiresUserInteraction();
        ~Restore() {
            WKWebView::setKeyboardRequiresUserInteraction(required);
            UIKit::Keyboard::resetForTesting();
        }
    } restore;
    WKWebView::setKeyboardRequiresUserInteraction(true);
    makeView();
    auto window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect{0, 0, 400, 300});
    window->addSubview(view);
    window->makeKeyAndVisible();
    auto bar = std::make_shared<UIKit::UIView>(UIKit::CGRect{0, 0, 400, 44});
    view->addInputAccessoryView(bar);
    view->addInputAccessoryView(nullptr);
    load("<body style='margin:0'><div id='note' contenteditable='true' style='height:100px'></div></body>");
    const auto focusByScript = [&] {
        if (real()) {
            ASSERT_TRUE(evaluate("document.getElementById('note').focus(); 1").hasValue());
        } else {
            fakePage().setEditing(true);
        }
        ASSERT_TRUE(testsupport::waitFor([&] { return view->isEditingPage(); }));
    };
    const auto blurByScript = [&] {
        if (real()) {
            ASSERT_TRUE(evaluate("document.activeElement.blur(); 1").hasValue());
        } else {
            fakePage().setEditing(false);
        }
        ASSERT_TRUE(testsupport::waitFor([&] { return !view->isEditingPage(); }));
    };

    focusByScript();
    EXPECT_FALSE(UIKit::Keyboard::isVisible()) << "a script's focus alone waits for a tap";
    EXPECT_FALSE(view->isFirstResponder());
    blurByScript();

    if (!real()) fakePage().setTapHandler([&](double, double) { fakePage().setEditing(true, true); });
    view->tap(UIKit::CGPoint{20, 20});
    ASSERT_TRUE(testsupport::waitFor([] { return UIKit::Keyboard::isVisible(); }))
        << "the tap raised no keyboard";
    EXPECT_TRUE(view->isFirstResponder());
    EXPECT_EQ(UIKit::Keyboard::activeInput(), view.get());
    EXPECT_EQ(view->inputAccessoryView(), bar) << "the bar given first stays: none changes nothing";
    EXPECT_EQ(UIKit::Keyboard::frame().height(), UIKit::Keyboard::height() + 44);

    EXPECT_TRUE(view->type("Pump 4"));
    if (real()) {
        EXPECT_TRUE(testsupport::waitFor([&] {
            return evaluate("document.getElementById('note').textContent")->stringValue() == "Pump 4";
        }));
    } else {
        EXPECT_EQ(fakePage().typedText(), "Pump 4");
    }

    window->endEditing(true);
    EXPECT_FALSE(UIKit::Keyboard::isVisible());
    EXPECT_FALSE(view->isFirstResponder());
    if (real()) {
        EXPECT_TRUE(testsupport::waitFor([&] {
            return evaluate("document.activeElement === document.getElementById('note')")->boolValue() ==
                   false;
        })) << "the element kept the focus";
    } else {
        EXPECT_FALSE(fakePage().isEditing());
    }

    WKWebView::setKeyboardRequiresUserInteraction(false);
    focusByScript();
    ASSERT_TRUE(testsupport::waitFor([] { return UIKit::Keyboard::isVisible(); }))
        << "an allowed script's focus raised no keyboard";
    blurByScript();
    EXPECT_TRUE(testsupport::waitFor([] { return !UIKit::Keyboard::isVisible(); }));
    EXPECT_FALSE(view->isFirstResponder());
}

// The app ending editing and a script focusing the element again at once:
// on a busy page the focus leaving is read late, and the keyboard must still
// come back for the new focus.
TEST_P(WebEngineInterfaceTest, AFocusRightAfterTheAppEndsEditingStillRaisesTheKeyboard) {
    if (!real()) GTEST_SKIP() << "only a page has timers that run late";
    struct Restore {
        bool required = WKWebView::keyboardRequiresUserInteraction();
        ~Restore() {
            WKWebView::setKeyboardRequiresUserInteraction(required);
            UIKit::Keyboard::resetForTesting();
        }
    } restore;
    WKWebView::setKeyboardRequiresUserInteraction(false);
    makeView();
    auto window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect{0, 0, 400, 300});
    window->addSubview(view);
    window->makeKeyAndVisible();
    load(
        "<body><div id='note' contenteditable='true' style='height:100px'></div><script>"
        "var later=window.setTimeout;window.setTimeout=function(f){return later(f,400);};</script></body>");
    const auto focus = [&] {
        ASSERT_TRUE(evaluate("document.getElementById('note').focus(); 1").hasValue());
    };
    focus();
    ASSERT_TRUE(testsupport::waitFor([] { return UIKit::Keyboard::isVisible(); }));

    window->endEditing(true);
    EXPECT_FALSE(UIKit::Keyboard::isVisible());
    focus();
    EXPECT_TRUE(testsupport::waitFor([&] { return view->isEditingPage(); }));
    EXPECT_TRUE(testsupport::waitFor([] { return UIKit::Keyboard::isVisible(); }))
        << "the focus given while the last one was still leaving raised no keyboard";
}

INSTANTIATE_TEST_SUITE_P(Engines, WebEngineInterfaceTest,
                         ::testing::Values(EngineKind::fake, EngineKind::chromium), [](const auto& param) {
                             return param.param == EngineKind::fake ? "Fake" : "Chromium";
                         });

class MissingBrowserTest : public RuntimeFixture {};

TEST_F(MissingBrowserTest, AViewWithoutABrowserFailsItsLoadsWithTheReason) {
    testsupport::ScopedWebEngine scoped(std::make_shared<ChromiumWebEngine>(
        ChromiumWebEngine::Options{"/nonexistent/chromium-headless-shell"}));
    auto recorder = std::make_shared<Recorder>();
    auto view = std::make_shared<WKWebView>(UIKit::CGRect{0, 0, 100, 100}, WKWebViewConfiguration{});
    view->setNavigationDelegate(recorder);
    view->loadHTMLString("<p>x</p>", std::nullopt);
    pump();
    ASSERT_EQ(1u, recorder->failures.size());
    EXPECT_NE(std::string::npos, recorder->failures[0].find("chromium-headless-shell"))
        << recorder->failures[0];
    std::optional<bool> failed;
    view->evaluateJavaScript("1", [&](auto r) { failed = !r.hasValue(); });
    pump();
    EXPECT_EQ(true, failed);
}

}  // namespace webkit_interface
