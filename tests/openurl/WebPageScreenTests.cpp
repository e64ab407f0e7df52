// The in-app web page screen: its page loads behind a loader, hidden until
// the first navigation finishes, and gives the screen its title; a failed
// start shows its failure, whose reload loads again; a reserved left button stands on the left; the
// screen is freed once it leaves the stack.

#include "openurl/UrlTaskFixture.h"

#include "OpenUrl/WebViewController.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/Views/ContentLoadingController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/NetworkFailureViewController.h"

#include "Base/Error.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"
#include "WebKit/FakeWebEngine.h"

#include <gtest/gtest.h>

namespace urltasks_test {
namespace {

using plexora::WebViewController;

class WebPageScreenTest : public UrlTaskTest {
protected:
    std::shared_ptr<WebViewController> page(const std::string& url) {
        return UIKit::UIViewController::make<WebViewController>(url);
    }
    // The page the screen's web view loaded into, answering its title.
    WebKit::FakeWebPage* loadedPage(std::optional<std::string> title) {
        // The engine hands back its latest page, so a test shows its screen first and calls this
        // afterwards.
        auto* shown = WebKit::FakeWebEngine::shared()->lastPage();
        shown->setEvaluator(
            [title](const std::string& script) -> Base::Expected<WebKit::JSValue, Base::Error> {
                // A missing title and an empty one stay apart here: std::nullopt falls through to
                // the plain JSValue that other scripts get, while "" is answered as a string.
                if (script == "document.title" && title) return WebKit::JSValue::string(*title);
                return WebKit::JSValue();
            });
        return shown;
    }
    // Looks for the loader among the screen's child controllers, so it tells whether the loader is
    // attached, not how it is drawn.
    static bool showsLoader(UIKit::UIViewController& screen) {
        return plexora::firstChildOf<plexora::ContentLoadingController>(screen) != nullptr;
    }
};

TEST_F(WebPageScreenTest, ThePageShowsOnceLoadedAndNamesTheScreen) {
    struct Case {
        const char* name;
        std::optional<std::string> pageTitle;
        std::string screenTitle;
    };
    // The last two cases reach the same empty screen title by different answers, one with no
    // string at all and one with an empty string.
    for (const Case& c : {Case{"titled", "Opening hours", "Opening hours"},
                          Case{"untitled", std::nullopt, ""}, Case{"empty title", "", ""}}) {
        SCOPED_TRACE(c.name);
        auto screen = page("https://example.com/hours");
        show(screen);
        // The evaluator must be in place before finishLoad, because the screen's title is expected
        // as soon as the load has ended and the driver has pumped.
        auto* shown = loadedPage(c.pageTitle);
        EXPECT_EQ(shown->loadedURLs(), std::vector<std::string>{"https://example.com/hours"});
        EXPECT_TRUE(showsLoader(*screen));
        EXPECT_EQ(screen->webView()->alpha(), 0) << "the page is hidden while it loads";

        // The fake page stays in its loading state until the test ends the load, which is what
        // lets the loader and the zero alpha be checked above.
        shown->finishLoad(600);
        driver->pump();
        EXPECT_FALSE(showsLoader(*screen));
        EXPECT_EQ(screen->webView()->alpha(), 1);
        EXPECT_EQ(screen->title(), c.screenTitle);
    }
}

// A page that fails to load ends its spinner in the failure, whose reload
// asks for the page again.
TEST_F(WebPageScreenTest, AFailedStartShowsTheFailureAndItsReloadLoadsThePageAgain) {
    auto screen = page("https://example.com/down");
    show(screen);
    // The page would answer "Down" if asked, so the empty title checked below shows that a failed
    // load leaves the screen unnamed.
    loadedPage("Down")->failLoad(Base::makeError<RR::PlexoraError::CommonError>(
        RR::PlexoraError::CommonError::Case::connection, RR::PlexoraError::CommonError::notConnectedDetail,
        std::string("The network connection was lost.")));
    driver->pump();
    EXPECT_FALSE(showsLoader(*screen)) << "no spinner left turning";
    auto failure = plexora::firstChildOf<plexora::NetworkFailureViewController>(*screen);
    ASSERT_TRUE(failure) << "the failure is told";
    EXPECT_EQ(screen->title(), "");

    ASSERT_TRUE(driver->tap(failure->networkButton()));
    driver->pump();
    // The reload has begun but not ended at this point, so the failure must be gone and the loader
    // back at the same time.
    EXPECT_FALSE(plexora::firstChildOf<plexora::NetworkFailureViewController>(*screen));
    EXPECT_TRUE(showsLoader(*screen));
    auto* again = loadedPage("Back");
    // Comparing just the last address lets the check hold whether the reload used the same page
    // again or a new one.
    EXPECT_EQ(again->loadedURLs().back(), "https://example.com/down");
    again->finishLoad(600);
    driver->pump();
    EXPECT_FALSE(showsLoader(*screen));
    EXPECT_EQ(screen->webView()->alpha(), 1);
    EXPECT_EQ(screen->title(), "Back");
}

TEST_F(WebPageScreenTest, AReservedLeftButtonStandsOnTheLeft) {
    auto plain = page("https://example.com/a");
    show(plain);
    EXPECT_EQ(plain->navigationItem().leftBarButtonItem(), nullptr) << "the bar keeps its back button";

    auto screen = page("https://example.com/b");
    auto close = UIKit::UIBarButtonItem::withTitle("Close", UIKit::UIBarButtonItemStyle::plain);
    // The button is reserved on the screen's holder before the screen is shown, and the screen is
    // expected to move it to its navigation item.
    plexora::holder(*screen).setReservedLeftBarButtonItem(close);
    show(screen);
    EXPECT_EQ(screen->navigationItem().leftBarButtonItem(), close);
}

TEST_F(WebPageScreenTest, TheScreenIsFreedOnceItLeavesTheStack) {
    std::weak_ptr<UIKit::UIViewController> weakScreen;
    {
        auto screen = page("https://example.com/hours");
        // The inner block drops the test's own pointer, so from its end on the screen lives only
        // as long as the stack or something else holds it.
        weakScreen = screen;
        show(screen);
    }
    ASSERT_TRUE(driver->tapBack());
    // Time runs on after the tap so that the pop can finish before the weak pointer is checked.
    driver->advance(1);
    EXPECT_TRUE(weakScreen.expired());
    // The count covers web views themselves, so one kept alive by something other than the screen
    // would fail here too.
    EXPECT_EQ(WebKit::WKWebView::liveViewCount(), 0);
}

}  // namespace
}  // namespace urltasks_test
