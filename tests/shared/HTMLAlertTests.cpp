/*
 * Shows HTML alerts in a simulated phone window over a fake web engine and checks their layout,
 * buttons and links. The show helper presents an alert and answers its sanitising step; pageLoads
 * then lets the message page finish and report a height, which sizes the box. Handlers write to a
 * log that tells whether the alert was still up when they ran. Links end in a recording runner
 * instead of opening anything. Simulated time moves only when the driver is pumped or advanced, so
 * each stage can be checked before the next begins.
 */
#include "Alert/AlertButton.h"
#include "Alert/AlertMessageProtocol.h"
#include "Alert/HTMLAlertViewController.h"
#include "BuildPaths.h"
#include "Html/View/WebView.h"
#include "shared/FakeSanitizing.h"

#include "support/Browser.h"
#include "support/RuntimeFixture.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/Bundle.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "UIKit/CALayer.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIVisualEffectView.h"

#include <optional>
#include <string>
#include <vector>

namespace plexora::testing {
namespace {

using UIKit::CGRect;

class HTMLAlertTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        engine = std::make_shared<WebKit::FakeWebEngine>();
        // The fake engine must be in place before an alert builds its web view.
        scopedEngine.emplace(engine);
        settings.emplace();
        UIKit::PlatformSettings::setMainScreenSize({390, 844});
        // The top inset of 47 and the bottom inset of 34 matter for the tallest box; the side
        // insets are zero.
        UIKit::PlatformSettings::setWindowSafeAreaInsets({47, 0, 34, 0});
        Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
        screen = UIKit::UIViewController::make();
        driver = std::make_unique<UIKit::TestDriver>(screen);
        driver->pump();
        // Link tasks are stored with their presenter and not run. The lambda holds this fixture,
        // so TearDown has to remove the runner first.
        URLRouterProtocol::setRunner([this](UIKit::UIViewController& presenter,
                                            const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks) {
            ran.push_back({&presenter, tasks});
        });
    }

    void TearDown() override {
        URLRouterProtocol::setRunner(nullptr);
        driver.reset();
        alert.reset();
        screen.reset();
        settings.reset();
        scopedEngine.reset();
        RuntimeFixture::TearDown();
    }

    // The first title becomes action one and a later title becomes action two. An empty list gives
    // an alert without actions.
    void show(std::vector<std::string> titles) {
        alert = UIKit::UIViewController::make<HTMLAlertViewController>(
            sanitizedOnFake(*engine, "<p>Record <b>saved</b></p>"),
            RIRavaRodidirov::Application::minimal("owner", "crm"));
        for (size_t i = 0; i < titles.size(); ++i) {
            HTMLAlertAction action{titles[i], [this, title = titles[i]] {
                                       // Asking for the presented controller inside the handler is
                                       // what shows the order: " while shown" means the handler
                                       // ran before the alert was dismissed.
                                       log.push_back(title + (screen->presentedViewController() ? " while shown" : " after"));
                                   }};
            if (i == 0) {
                alert->addHTMLAlertActionOne(action);
            } else {
                alert->addHTMLAlertActionTwo(action);
            }
        }
        alert->setModalTransitionStyle(UIKit::UIModalTransitionStyle::crossDissolve);
        alert->setModalPresentationStyle(UIKit::UIModalPresentationStyle::custom);
        // Presented without animation, so one pump is enough to bring it up.
        screen->present(alert, false);
        driver->pump();
        // The message goes through the parser, and the sanitiser once more.
        EXPECT_TRUE(alert->webView().activityIndicator()->isAnimating());
        // The spinner runs until the sanitiser answers. This call gives that answer with the
        // markup unchanged, and the next pump must take the spinner off the view.
        purifyAsGiven(*engine->lastPage());
        driver->pump();
        EXPECT_FALSE(alert->webView().activityIndicator()->superview());
    }

    CGRect boxFrame() { return alert->alertView().frame(); }

    // The message's page loads and measures `height`.
    void pageLoads(double height) {
        auto* page = engine->lastPage();
        // Set before finishLoad, because the finished page is asked for its ready state and its
        // height. Other scripts, such as the one that centres the text, get an empty value.
        page->setEvaluator(
            [height](const std::string& script) -> Base::Expected<WebKit::JSValue, Base::Error> {
                if (script == "document.readyState") return WebKit::JSValue::string("complete");
                if (script == WebView::maximumHeightScript) return WebKit::JSValue::number(height);
                return WebKit::JSValue();
            });
        page->finishLoad(height);
        driver->pump();
    }

    struct Run {
        // A plain pointer that is only compared; the fixture keeps the alert alive meanwhile.
        UIKit::UIViewController* presenter;
        std::vector<RIRavaRodidirov::OpenUrlTask> tasks;
    };
    std::shared_ptr<WebKit::FakeWebEngine> engine;
    std::optional<testsupport::ScopedWebEngine> scopedEngine;
    std::optional<UIKit::ScopedPlatformSettings> settings;
    std::shared_ptr<UIKit::UIViewController> screen;
    std::unique_ptr<UIKit::TestDriver> driver;
    // Held here too, so that tests can look at its views after show returns.
    std::shared_ptr<HTMLAlertViewController> alert;
    std::vector<std::string> log;
    std::vector<Run> ran;
};

TEST_F(HTMLAlertTest, OneLineMessageGivesACentredBoxOfAtLeastTheMinimumOverADimmedScreen) {
    show({"Done"});
    // Action one is already taken, so this call changes neither the count nor the title.
    alert->addHTMLAlertActionOne({"Again", nullptr});
    ASSERT_EQ(alert->htmlAlertActions().size(), 1u);
    EXPECT_EQ(alert->button1().currentTitle(), "Done");
    EXPECT_EQ(alert->view()->backgroundColor(), UIKit::UIColor::black().withAlphaComponent(0.4));
    // The custom style leaves the presenting view in the window, where it shows through the 0.4
    // black.
    EXPECT_TRUE(screen->view()->window());

    // Message, separator and button row add up to 20 + 0.5 + 44 = 64.5, which is raised to the
    // minimum of 75.
    pageLoads(20);
    const CGRect box = boxFrame();
    EXPECT_EQ(box.minX(), 30);
    EXPECT_EQ(box.width(), 390 - 60);
    EXPECT_EQ(box.height(), 75);
    // The box is centred on the whole screen at 422, not on the safe area, whose middle would be
    // 428.5.
    EXPECT_EQ(box.midY(), 844 / 2.0);
    const CGRect button = alert->button1().frame();
    EXPECT_EQ(button.height(), 44);
    EXPECT_EQ(button.maxY(), 75);
    EXPECT_EQ(button.width(), 330);
    // The button row starts at 75 - 44 = 31, and the half point line lies directly above it.
    EXPECT_EQ(alert->separator().frame(), (CGRect{0, 75 - 44 - 0.5, 330, 0.5}));
    EXPECT_EQ(alert->alertView().layer().cornerRadius(), 10);
    EXPECT_FALSE(alert->webViewIsLoading());
    // The finished page has its text centred.
    EXPECT_EQ(engine->lastPage()->evaluatedScripts().back(), HTMLAlertViewController::centraliseScript);
    EXPECT_EQ(engine->lastPage()->html(), "<p>Record <b>saved</b></p>");
}

TEST_F(HTMLAlertTest, BoxFollowsTheMessageHeightUpToThirtyPointsBelowTheSafeArea) {
    show({"Done"});
    // Cleared so that the last animation found below belongs to the change of height.
    UIKit::UIView::clearAnimationLog();
    pageLoads(200);
    EXPECT_EQ(boxFrame().height(), 200 + 0.5 + 44);
    ASSERT_TRUE(UIKit::UIView::lastAnimation());
    EXPECT_EQ(UIKit::UIView::lastAnimation()->duration, 0.2);

    pageLoads(5000);
    // The top stops at 77. As the box stays centred on 422, its height is 2 * (422 - 77) = 690.
    EXPECT_EQ(boxFrame().minY(), 47 + 30);
    EXPECT_EQ(boxFrame().midY(), 844 / 2.0);

    // Short reports animate nothing.
    UIKit::UIView::clearAnimationLog();
    // Reported directly to the alert while the box is at its tallest.
    alert->updateNewHeight(75, alert->webView());
    EXPECT_TRUE(UIKit::UIView::animationLog().empty());
}

TEST_F(HTMLAlertTest, ButtonRunsItsHandlerBeforeTheAlertGoes) {
    show({"Done"});
    ASSERT_TRUE(driver->tapButton("Done"));
    // Checked before time advances, so the handler has run in the tap itself and not after the
    // dismissal.
    EXPECT_EQ(log, std::vector<std::string>{"Done while shown"});
    driver->advance(0.3);
    EXPECT_FALSE(screen->presentedViewController());
}

TEST_F(HTMLAlertTest, WithoutActionsTheUntitledButtonDoesNothing) {
    show({});
    ASSERT_TRUE(driver->tap(alert->button1()));
    driver->advance(0.3);
    // The button exists without an action, but tapping it does not even dismiss the alert.
    EXPECT_EQ(screen->presentedViewController(), alert);
    EXPECT_FALSE(alert->button1().currentTitle().has_value());
}

TEST_F(HTMLAlertTest, TwoActionsShareTheRowAndTheSecondLeavesTheAlertUp) {
    show({"Open", "Later"});
    pageLoads(20);
    // Equal widths, one button starting at 0 and the other ending at 330, fill the row of the box.
    EXPECT_EQ(alert->button1().frame().width(), alert->button2().frame().width());
    EXPECT_EQ(alert->button1().frame().minX(), 0);
    EXPECT_EQ(alert->button2().frame().maxX(), 330);
    ASSERT_TRUE(driver->tapButton("Later"));
    driver->advance(0.3);
    // Its handler runs, but only action one also dismisses.
    EXPECT_EQ(log, std::vector<std::string>{"Later while shown"});
    EXPECT_EQ(screen->presentedViewController(), alert);
}

TEST_F(HTMLAlertTest, LinksRunAsOpenUrlTasksFromTheAlert) {
    show({"Done"});
    // The web view is told to cancel, so the page does not follow the link itself; the address
    // goes to the runner as a task.
    EXPECT_EQ(WebKit::WKNavigationActionPolicy::cancel,
              engine->lastPage()->navigate("#Form:leads", WebKit::WKNavigationType::linkActivated));
    ASSERT_EQ(ran.size(), 1u);
    // The presenter is the alert and not the screen below it, since the alert is what is on top.
    EXPECT_EQ(ran[0].presenter, alert.get());
    ASSERT_EQ(ran[0].tasks.size(), 1u);
    EXPECT_NE(ran[0].tasks[0].urlString.find("leads"), std::string::npos) << ran[0].tasks[0].urlString;
    EXPECT_EQ(screen->presentedViewController(), alert);
}

// Supplies only the controller to present from; showAlerts and showAlert come from the protocol
// class.
class HTMLAlertMessages final : public AlertMessageProtocol {
public:
    explicit HTMLAlertMessages(std::shared_ptr<UIKit::UIViewController> screen)
        : m_screen(std::move(screen)) {}
    UIKit::UIViewController* viewController() override { return m_screen.get(); }

private:
    std::shared_ptr<UIKit::UIViewController> m_screen;
};

// The HTML alert's button runs its handler before the alert goes: what the
// reading leads to (the call's next message, or the screen its next task
// opens) shows once it has gone, and the alerts after it still show.
TEST_F(HTMLAlertTest, WhatReadingAnHtmlAlertLeadsToShowsOnceItHasGone) {
    struct Case {
        const char* name;
        bool opensAScreen;
    };
    // Both rounds use the same screen, so each one must end with nothing presented, or the next
    // round would begin under an old alert.
    for (const Case c : {Case{"the next message", false}, Case{"a screen", true}}) {
        SCOPED_TRACE(c.name);
        HTMLAlertMessages messages(screen);
        auto next = UIKit::UIViewController::make<UIKit::UIViewController>();
        auto read = messages.showAlerts({"<p>Record <b>saved</b></p>"},
                                        RIRavaRodidirov::Application::minimal("owner", "crm"));
        // The continuation refers to locals of this round, so the round has to advance time until
        // it has run.
        auto then = read.then(Dispatch::DispatchQueue::main(), [&](bool) {
            if (c.opensAScreen) {
                screen->present(next, true);
            } else {
                // Text without markup is shown as an ordinary alert, which is why it is read
                // through driver->alert() below.
                messages.showAlert("Stock updated");
            }
        });
        driver->pump();
        purifyAsGiven(*engine->lastPage());
        driver->advance(1);
        ASSERT_TRUE(std::dynamic_pointer_cast<HTMLAlertViewController>(screen->presentedViewController()));
        pageLoads(20);
        ASSERT_TRUE(driver->tapButton("Done"));
        // One second is enough for the HTML alert to go and for whatever follows to come up.
        driver->advance(1);
        EXPECT_TRUE(read.isFulfilled());
        if (c.opensAScreen) {
            ASSERT_EQ(screen->presentedViewController(), next) << "the screen is opened";
            screen->dismiss(false);
        } else {
            const auto shown = driver->alert();
            ASSERT_TRUE(shown) << "the message is shown";
            EXPECT_EQ(shown->message, "Stock updated");
            ASSERT_TRUE(driver->tapAlertAction("Done"));
        }
        driver->advance(1);
        EXPECT_FALSE(screen->presentedViewController()) << "nothing stays up";
        // A further alert shows that the reading left nothing behind that holds back new messages.
        messages.showAlert("Later");
        driver->advance(1);
        const auto later = driver->alert();
        ASSERT_TRUE(later) << "later alerts still show";
        EXPECT_EQ(later->message, "Later");
        ASSERT_TRUE(driver->tapAlertAction("Done"));
        driver->advance(1);
        EXPECT_FALSE(screen->presentedViewController());
    }
}

// The lit colour itself is left open: it only has to differ from clear, and clear must return when
// the highlight ends.
TEST(AlertButtonTest, HighlightLightsTheBackground) {
    auto button = UIKit::UIView::make<AlertButton>();
    button->setHighlighted(true);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_NE(button->backgroundColor(), UIKit::UIColor::clear());
    button->setHighlighted(false);
    EXPECT_EQ(button->backgroundColor(), UIKit::UIColor::clear());
}

}  // namespace
}  // namespace plexora::testing
