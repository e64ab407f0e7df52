/*
 * Checks where toasts and the bottom bar alert appear, how long they stay and which controller
 * counts as visible. Time moves when a test driver advances it, so intervals of seconds pass
 * without waiting. The base fixture's driver runs the plain screen; a test that calls showTabs
 * gets a second window and driver and must use that one from then on. ToastAlert::main() is shared
 * by the tests, so each teardown hides what it still shows.
 */
#include "LoadingScreenFixture.h"

#include "PluginController/SlowNetworkHandler.h"
#include "Toast/Toast.h"
#include "Toast/ToastAlert.h"
#include "Utilities/Translator.h"

#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITabBar.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/UIWindow.h"

#include <algorithm>

namespace plexora::testing {
namespace {

class ToastTest : public LoadingScreenFixture {
protected:
    // The shared alert is hidden while the base driver still exists, and one second is played so
    // the hiding can finish. The tab window goes before the base fixture takes down its own.
    void TearDown() override {
        ToastAlert::main().hide();
        driver->advance(1);
        tabsDriver.reset();
        LoadingScreenFixture::TearDown();
    }

    // A tab bar controller whose first tab is a navigation controller, shown
    // in its own key window.
    std::shared_ptr<UIKit::UITabBarController> showTabs() {
        auto tabs = UIKit::UIViewController::make<UIKit::UITabBarController>();
        auto list = UIKit::UIViewController::make<UIKit::UIViewController>();
        navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(list);
        tabs->setViewControllers({navigation, UIKit::UIViewController::make<UIKit::UIViewController>()});
        tabsDriver = std::make_unique<UIKit::TestDriver>(tabs);
        tabsDriver->pump();
        return tabs;
    }

    // Null until showTabs has run; it is the first tab of the controller that showTabs returns.
    std::shared_ptr<UIKit::UINavigationController> navigation;
    std::unique_ptr<UIKit::TestDriver> tabsDriver;
};

// Adds one layer at a time and expects the answer to follow: the selected tab, the top of its
// navigation stack, then the screen presented over that. After the dismissal, selecting the second
// tab moves the answer there.
TEST_F(ToastTest, VisibleControllerIsFoundThroughTabsNavigationAndPresentation) {
    auto tabs = showTabs();
    EXPECT_EQ(getVisibleViewControllerFrom(tabs), navigation->topViewController())
        << "the selected tab's top";

    auto pushed = UIKit::UIViewController::make<UIKit::UIViewController>();
    navigation->pushViewController(pushed, false);
    tabsDriver->pump();
    EXPECT_EQ(getVisibleViewControllerFrom(tabs), pushed);

    auto presented = UIKit::UIViewController::make<UIKit::UIViewController>();
    pushed->present(presented, false);
    tabsDriver->advance(1);
    EXPECT_EQ(getVisibleViewControllerFrom(tabs), presented);
    EXPECT_EQ(getVisibleViewControllerFrom(presented), presented);

    presented->dismiss(false);
    // The dismissal must be over before the tab changes, or the presented screen could still be
    // the visible one.
    tabsDriver->advance(1);
    tabs->setSelectedIndex(1);
    tabsDriver->pump();
    EXPECT_EQ(getVisibleViewControllerFrom(tabs), tabs->selectedViewController());
}

TEST_F(ToastTest, ToastRisesAboveAVisibleTabBarAndFromTheBottomEdgeWithoutOne) {
    const auto screenHeight = UIKit::UIScreen::main().bounds().size.height;
    auto toast = UIKit::UIView::make<LabelToast>("saved");
    ToastAlert::main().showToast(toast, 3, std::nullopt);
    driver->advance(0.5);
    // Converting to a null view gives window coordinates, which can be compared with the screen
    // height.
    auto shown = toast->convert(toast->bounds(), nullptr);
    EXPECT_NEAR(shown.maxY(), screenHeight, 0.5) << "no tab bar: at the screen's bottom edge";
    EXPECT_GT(shown.size.height, 0);
    // With the half second above this makes 3.5 seconds, past the toast's 3, so the first toast is
    // gone before the second is shown.
    driver->advance(3);
    ASSERT_FALSE(ToastAlert::main().currentToast());

    auto tabs = showTabs();
    const auto tabBarTop = tabs->tabBar().convert(tabs->tabBar().bounds(), nullptr).minY();
    auto above = UIKit::UIView::make<LabelToast>("above");
    ToastAlert::main().showToast(above, 3, std::nullopt);
    tabsDriver->pump();
    EXPECT_LT(above->convert(above->bounds(), nullptr).minY(), tabBarTop + 0.5)
        << "still below the holder until it rises";
    tabsDriver->advance(0.5);
    // The holder ends where the tab bar begins, which is why a toast at its bottom edge rests on
    // the bar.
    EXPECT_EQ(ToastAlert::main().toastHolderView().frame().size.height,
              screenHeight - tabs->tabBar().frame().size.height);
    EXPECT_NEAR(above->convert(above->bounds(), nullptr).maxY(), tabBarTop, 0.5) << "rests on the tab bar";
}

TEST_F(ToastTest, SlowNetworkTextsKeepTheLanguageOfTheirFirstUse) {
    // This first use must come before the locale changes, as it fixes the language of all twelve
    // texts.
    const auto first = SlowNetworkHandler::slowNetworkStrings();
    ASSERT_EQ(first.size(), 12u);
    UIKit::PlatformSettings::setLocaleIdentifier("ar");
    const std::string arabic = KQLocalizedString("global.slownetwork.takingmore");
    // Without this check the comparison below would also pass if the new locale had no effect.
    ASSERT_NE(arabic, first[0]) << "the language did change";
    EXPECT_EQ(SlowNetworkHandler::slowNetworkStrings(), first);
    for (int i = 0; i < 20; ++i) {
        const auto text = SlowNetworkHandler::slowNetworkRandomString();
        EXPECT_NE(std::find(first.begin(), first.end(), text), first.end()) << text;
    }
}

// Message two starts at 1 second and is due to end at 4. At 3.5 seconds, past the end of message
// one, the label is still there; at 4.5 it is gone.
TEST_F(ToastTest, BottomBarAlertRisesFromTheBottomEdgeAndHidesAfterItsInterval) {
    auto alert = BottomBarAlert::make();
    auto& label = alert->alertLabel();
    const auto screen = UIKit::UIScreen::main().bounds();
    alert->showMessage("one", 3);
    driver->advance(1);
    ASSERT_TRUE(label.superview());
    EXPECT_EQ(label.text(), "one");
    EXPECT_NEAR(label.convert(label.bounds(), nullptr).maxY(), screen.size.height, 0.5);
    EXPECT_GT(label.frame().size.height, 0);

    alert->showMessage("two", 3);
    driver->advance(2.5);
    EXPECT_EQ(label.text(), "two");
    EXPECT_TRUE(label.superview()) << "the second message restarted the time";
    driver->advance(1);
    EXPECT_FALSE(label.superview());
    EXPECT_EQ(driver->window()->windowLevel(), 0);

    // Without an interval the message stays until hide is called, here after a full minute.
    alert->showMessage("stays", std::nullopt);
    driver->advance(60);
    EXPECT_TRUE(label.superview());
    alert->hide();
    driver->advance(1);
    EXPECT_FALSE(label.superview());

    // An alert let go of while it shows takes its line with it.
    alert->showMessage("late", 2);
    driver->pump();
    // A shared hold on the label's view keeps it alive for the check after the alert is gone; the
    // label reference belongs to the alert and cannot be used then.
    auto line = label.sharedView();
    alert.reset();
    EXPECT_FALSE(line->superview());
    // Runs past the 2 seconds of the last message, so that a timer outliving its alert would fire
    // within the test.
    driver->advance(3);
}

}  // namespace
}  // namespace plexora::testing
