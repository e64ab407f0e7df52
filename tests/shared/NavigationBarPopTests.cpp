// The hint under a child screen's navigation bar: it fades in, hides after
// its time (a new show starts the time again), moves to the screen that shows
// it last, and takes the screen's theme colour.

#include "ThemeTestSupport.h"

#include "PluginController/NavigationBarPopProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "ToolTip/Pop.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace plexora::test {
namespace {

class NavigationBarPopTest : public ScreenFixture {
protected:
    void TearDown() override {
        Pop::shared()->hide();
        if (driver) driver->advance(1);
        driver.reset();
        ScreenFixture::TearDown();
    }
    // A screen on a navigation stack, shown in its own window.
    std::shared_ptr<UIKit::UIViewController> showScreen() {
        auto screen = UIKit::UIViewController::make<UIKit::UIViewController>();
        navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(screen);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        driver->pump();
        return screen;
    }
    bool hintShows(const std::string& text) {
        const auto seen = driver->visibleTexts();
        return std::find(seen.begin(), seen.end(), text) != seen.end();
    }
    UIKit::CGRect hintFrame() {
        const auto& pop = Pop::shared();
        return pop->convert(pop->bounds(), nullptr);
    }

    std::shared_ptr<UIKit::UINavigationController> navigation;
    std::unique_ptr<UIKit::TestDriver> driver;
};

TEST_F(NavigationBarPopTest, TheHintHangsUnderTheBarAndHidesWhenItsTimeIsUp) {
    auto screen = showScreen();
    showPop(*screen, "Scan the meter's barcode", 3);
    driver->advance(0.2);
    EXPECT_TRUE(hintShows("Scan the meter's barcode"));
    auto& bar = navigation->navigationBar();
    EXPECT_EQ(hintFrame().minY(), bar.convert(bar.bounds(), nullptr).maxY() - 10);

    // Shown again two seconds in: its three seconds start again.
    driver->advance(1.8);
    showPop(*screen, "Scan the meter's barcode", 3);
    driver->advance(2.5);
    EXPECT_TRUE(hintShows("Scan the meter's barcode"));
    driver->advance(0.8);
    EXPECT_FALSE(hintShows("Scan the meter's barcode"));
    EXPECT_EQ(Pop::shared()->superview(), nullptr);

    // Hidden by a tap on the bar and shown by the next one while it still
    // fades out: the second show stays.
    showPop(*screen, "Scan the meter's barcode", 3);
    driver->advance(0.2);
    hidePop();
    driver->advance(0.1);
    showPop(*screen, "Scan the meter's barcode", 3);
    driver->advance(0.5);
    EXPECT_TRUE(hintShows("Scan the meter's barcode"));
    EXPECT_EQ(Pop::shared()->superview(), navigation->view().get());
}

TEST_F(NavigationBarPopTest, OneHintMovesToTheScreenThatShowsItLast) {
    auto first = showScreen();
    showPop(*first, "First", std::nullopt);
    driver->advance(0.2);
    ASSERT_EQ(Pop::shared()->superview(), navigation->view().get());

    // A screen without a navigation controller: at the top of its own safe
    // area, in front of its other views.
    auto alone = UIKit::UIViewController::make<UIKit::UIViewController>();
    auto other = UIKit::TestDriver(alone);
    alone->view()->addSubview(UIKit::UIView::make(UIKit::CGRect(0, 0, 100, 100)));
    showPop(*alone, "Second", std::nullopt);
    other.advance(0.2);
    EXPECT_EQ(Pop::shared()->superview(), alone->view().get());
    EXPECT_EQ(alone->view()->subviews().back(), Pop::shared());
    EXPECT_EQ(hintFrame().minY(), alone->view()->safeAreaFrame().minY());
    EXPECT_FALSE(hintShows("First"));

    // A picker without its navigation controller keeps the hint where it is.
    showChoiceSelectionPop(nullptr, "Third", std::nullopt);
    other.advance(0.2);
    EXPECT_EQ(Pop::shared()->superview(), alone->view().get());
    EXPECT_EQ(Pop::shared()->textLabel()->text(), "Third");
}

TEST_F(NavigationBarPopTest, TheBubbleTakesTheScreensThemeColour) {
    auto screen = showScreen();
    const auto theme = makeTheme(3);
    setTheme(*screen, theme);
    showPop(*screen, "Tip", std::nullopt);
    driver->advance(0.2);
    const auto expected = getThemeColour(theme, false);
    ASSERT_TRUE(expected);
    EXPECT_EQ(Pop::shared()->backGround()->backgroundColor(), expected);
}

}  // namespace
}  // namespace plexora::test
