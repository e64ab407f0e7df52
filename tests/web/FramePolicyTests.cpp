// A foreign page in a purified frame, served on loopback (the hostile
// corpus's frame page), never acts for the person: its script, which would
// try every kind the page policy refuses, never runs, and a tap inside it
// opens nothing through the system and hands no task over; only a tap on the
// view's own document does. A snippet never reloads itself. Every wait is for
// the browser's own answer, with a deadline far past a loaded machine's pace.

#include "web/HostileCorpus.h"
#include "web/WebTestSupport.h"

#include "Alert/AlertMessageProtocol.h"
#include "Alert/HTMLAlertViewController.h"
#include "Alert/URLRouterProtocol.h"
#include "Html/View/WebView.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIApplication.h"
#include "WebKit/WKTypes.h"
#include "WebKit/WKWebView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace framepolicy {

namespace RR = RIRavaRodidirov;
using WebKit::WKWebView;

constexpr double kDeadline = 300;

struct AlertScreen final : plexora::AlertMessageProtocol {
    UIKit::UIViewController* viewController() override { return screen.get(); }
    std::shared_ptr<UIKit::UIViewController> screen = UIKit::UIViewController::make();
};

class FramePolicyTest : public webtest::WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        plexora::URLRouterProtocol::setRunner(
            [this](UIKit::UIViewController&, const std::vector<RR::OpenUrlTask>& run) {
                for (const auto& task : run) tasks.push_back(task.urlString);
            });
        UIKit::UIApplication::shared().clearOpenedURLs();
    }
    void TearDown() override {
        driver.reset();
        plexora::URLRouterProtocol::setRunner(nullptr);
        WebFixture::TearDown();
    }

    // An answer's HTML alert on screen, and its web view.
    WKWebView* showAlert(const std::string& html) {
        driver = std::make_unique<UIKit::TestDriver>(router.screen);
        (void)router.showAlerts({html}, RR::Application::minimal("owner", "crm"));
        EXPECT_TRUE(testsupport::waitFor(
            [&] {
                driver->advance(0.5);
                return std::dynamic_pointer_cast<plexora::HTMLAlertViewController>(
                           router.screen->presentedViewController()) != nullptr;
            },
            kDeadline));
        auto presented = router.screen->presentedViewController();
        return presented ? find(*presented->view()) : nullptr;
    }
    static WKWebView* find(UIKit::UIView& view) {
        if (auto* web = dynamic_cast<WKWebView*>(&view)) return web;
        for (const auto& sub : view.subviews())
            if (auto* found = find(*sub)) return found;
        return nullptr;
    }
    // A round trip to the page: what the browser said before it has been heard.
    void roundTrip(WKWebView& view) {
        bool answered = false;
        view.evaluateJavaScript("1", [&](auto) { answered = true; });
        ASSERT_TRUE(testsupport::waitFor([&] { return answered; }, kDeadline));
        driver->advance(1);
    }
    // The page, laid out as the view shows it, answers the condition: read
    // after the view's latest layout, so what the tap lands on is what the
    // condition saw.
    void awaitLaidOut(WKWebView& view, const std::string& condition) {
        ASSERT_TRUE(testsupport::waitFor(
            [&] {
                driver->advance(0.2);
                std::optional<bool> ready;
                view.evaluateJavaScript(condition, [&](Base::Expected<WebKit::JSValue, Base::Error> r) {
                    ready = r && r->boolValue().value_or(false);
                });
                if (!testsupport::waitFor([&] { return ready.has_value(); }, kDeadline)) return false;
                driver->pump();
                return *ready && view.bounds().height() > 150;
            },
            kDeadline))
            << condition;
    }
    // The alert heard its page's load end (it centres the page's text then)
    // and measured it: until then the load's end may collapse the view to
    // measure it, under a tap.
    static constexpr const char* kLoadHeard =
        "document.body.style.textAlign === 'center' && innerHeight > 150";
    bool served(const webtest::CanaryServer& server, const std::string& path) {
        const auto paths = server.paths();
        return std::find(paths.begin(), paths.end(), path) != paths.end();
    }

    AlertScreen router;
    std::unique_ptr<UIKit::TestDriver> driver;
    std::vector<std::string> tasks;
};

TEST_F(FramePolicyTest, AForeignFramesScriptNeverRunsNorActsForThePerson) {
    webtest::CanaryServer foreign(hostilecorpus::foreignFramePage());
    const auto kinds = hostilecorpus::refusedKinds();
    std::string frames;
    for (const auto& kind : kinds)
        frames += "<p>note</p><iframe src=\"" + foreign.url("frame/" + kind) + "\"></iframe>";
    auto* view = showAlert(frames);
    ASSERT_TRUE(view);
    const auto count = [&](const std::string& path) {
        const auto paths = foreign.paths();
        return static_cast<std::size_t>(std::count(paths.begin(), paths.end(), path));
    };
    ASSERT_TRUE(testsupport::waitFor([&] { return count("/loaded") >= kinds.size(); }, kDeadline))
        << "every frame's page loaded";
    roundTrip(*view);
    roundTrip(*view);
    for (const auto& path : foreign.paths()) {
        EXPECT_FALSE(path.starts_with("/done/") || path.starts_with("/unknown/"))
            << "the frame's script ran: " << path;
        EXPECT_TRUE(!path.starts_with("/opened/") || path == "/opened/self") << path;
    }
    EXPECT_TRUE(tasks.empty()) << tasks.front();
    EXPECT_TRUE(UIKit::UIApplication::shared().openedURLs().empty())
        << UIKit::UIApplication::shared().openedURLs().front().url.absoluteString();
    EXPECT_EQ(browser().reloadsAsked(), 0u);
    EXPECT_TRUE(browser().canaryHits().empty()) << browser().canaryHits().front();
}

// The person's tap inside the frame is the frame's, not the view's; a tap on
// the view's own link is the person's and opens it.
TEST_F(FramePolicyTest, OnlyATapOnTheViewsOwnDocumentOpensAWindow) {
    webtest::CanaryServer foreign(hostilecorpus::foreignFramePage());
    auto* view = showAlert(
        "<a target=\"_blank\" href=\"https://example.com/own\" style=\"display:block;height:40px\">own</a>"
        "<iframe src=\"" +
        foreign.url("frame/still") + "\" style=\"width:300px;height:300px;border:0\"></iframe>");
    ASSERT_TRUE(view);
    ASSERT_TRUE(testsupport::waitFor([&] { return served(foreign, "/loaded"); }, kDeadline));
    roundTrip(*view);
    awaitLaidOut(*view, std::string(kLoadHeard) +
                            " && document.querySelector('a').getBoundingClientRect().height > 0 && "
                            "document.querySelector('iframe').getBoundingClientRect().height > 0");
    view->tap({10, 10});
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            driver->advance(0.2);
            return !tasks.empty();
        },
        kDeadline));
    EXPECT_EQ(tasks, std::vector<std::string>{"https://example.com/own"});

    tasks.clear();
    awaitLaidOut(*view, "document.elementFromPoint(40, 150) === document.querySelector('iframe')");
    view->tap({40, 150});
    roundTrip(*view);
    roundTrip(*view);
    EXPECT_TRUE(tasks.empty()) << tasks.front();
    EXPECT_TRUE(UIKit::UIApplication::shared().openedURLs().empty());
    for (const auto& path : foreign.paths()) EXPECT_FALSE(path.starts_with("/opened/")) << path;
}

// A kept frame's own page refreshes itself with no end where the frame runs
// scripts; a frame of outside content loads it once, and the counter, which
// counts every frame, hears no reload.
TEST_F(FramePolicyTest, AKeptFramesOwnRefreshNeverLoadsItAgain) {
    webtest::CanaryServer refreshing(
        "<meta http-equiv=\"refresh\" content=\"0\"><img src=\"/loaded\" alt=\"\">");
    auto* view = showAlert("<p>note</p><iframe src=\"" + refreshing.url("refresh") + "\"></iframe>");
    ASSERT_TRUE(view);
    ASSERT_TRUE(testsupport::waitFor([&] { return served(refreshing, "/loaded"); }, kDeadline));
    roundTrip(*view);
    roundTrip(*view);
    const auto paths = refreshing.paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/refresh"), 1);
    EXPECT_TRUE(browser().reloadsByFrame().empty()) << browser().reloadsByFrame().begin()->first;
}

// A kept frame of outside content loads its page once and nothing but a
// static page: a page answered with a Refresh header never loads again, and
// a page's own prefetch, preload and module preload links send nothing.
TEST_F(FramePolicyTest, AKeptFrameLoadsItsPageOnceAndOnlyAsAStaticPage) {
    webtest::CanaryServer refreshing("<p>refreshed by its header</p><img src=\"/loaded\" alt=\"\">",
                                     "/refresh", "Refresh: 0\r\n");
    webtest::CanaryServer preloading(
        "<link rel=\"prefetch\" href=\"/sent/prefetch\"><link rel=\"preload\" as=\"fetch\" "
        "href=\"/sent/preload\" crossorigin><link rel=\"modulepreload\" href=\"/sent/modulepreload\">"
        "<link rel=\"preload\" as=\"script\" href=\"/sent/preload-script\"><p>no script here</p>"
        "<img src=\"/loaded\" alt=\"\">",
        "/page");
    auto* view = showAlert("<p>note</p><iframe src=\"" + refreshing.url("refresh") +
                           "\"></iframe><iframe src=\"" + preloading.url("page") + "\"></iframe>");
    ASSERT_TRUE(view);
    ASSERT_TRUE(testsupport::waitFor(
        [&] { return served(refreshing, "/loaded") && served(preloading, "/loaded"); }, kDeadline))
        << "both frames' pages loaded";
    ASSERT_TRUE(testsupport::waitFor([&] { return browser().reloadsAsked() > 0; }, kDeadline))
        << "the header asked for the refresh";
    roundTrip(*view);
    roundTrip(*view);
    const auto paths = refreshing.paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/refresh"), 1) << "the frame loaded again";
    EXPECT_TRUE(browser().reloadsByFrame().empty()) << browser().reloadsByFrame().begin()->first;
    for (const auto& path : preloading.paths())
        EXPECT_TRUE(path == "/page" || path == "/loaded") << "the frame's page sent " << path;
}

// A snippet's meta refresh is gone with the page policy: the page never asks
// to load again, and fetches its image once.
TEST_F(FramePolicyTest, ASnippetNeverReloadsItself) {
    webtest::CanaryServer server;
    auto* view = showAlert("<meta http-equiv=\"refresh\" content=\"0\"><p>note</p><img src=\"" +
                           server.url("m/image/once") + "\">");
    ASSERT_TRUE(view);
    ASSERT_TRUE(testsupport::waitFor([&] { return served(server, "/m/image/once"); }, kDeadline));
    // A refresh of no delay asks as soon as the page has loaded.
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            driver->pump();
            return !view->isLoading();
        },
        kDeadline));
    roundTrip(*view);
    roundTrip(*view);
    EXPECT_EQ(browser().reloadsAsked(), 0u);
    EXPECT_TRUE(browser().requestedNavigations().empty()) << browser().requestedNavigations().front();
    const auto paths = server.paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/m/image/once"), 1);
}

}  // namespace framepolicy
