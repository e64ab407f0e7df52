// The refreshing strip and the syncing bar: made hidden, placed once,
// collapsed by hide, and shown again at full height.

#include "Parent/ParentViewController.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/Views/PageSyncingBarProtocol.h"
#include "PluginController/Views/SyncView.h"
#include "PluginController/Views/SyncingBar.h"

#include "support/RuntimeFixture.h"

#include "UIKit/CALayer.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UILabel.h"

#include <limits>
#include <optional>

namespace plexora::testing {
namespace {

using UIKit::UIViewController;

// The screen under test takes both bars from base classes that get the screen's own type as their
// argument. The using declaration puts configureSyncingBar in the public part, so a test can call
// it directly.
class PageScreen : public ParentViewController,
                   public PageSyncingBar<PageScreen>,
                   public SyncingBarScreen<PageScreen> {
public:
    using PageSyncingBarProtocol::configureSyncingBar;
};

class SyncViewTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Opened before the insets are changed, so that the change falls inside this scope.
        settings.emplace();
        // The top inset of 47 and the bottom inset of 34 come back in the expected positions and
        // heights below.
        UIKit::PlatformSettings::setWindowSafeAreaInsets({47, 0, 34, 0});
        screen = UIViewController::make<PageScreen>();
        driver = std::make_unique<UIKit::TestDriver>(screen);
        driver->pump();
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the driver before the screen it was given, and
        // the settings once neither needs them.
        driver.reset();
        screen.reset();
        settings.reset();
        RuntimeFixture::TearDown();
    }
    // Dereferences the holder's pointer, so call it only after the screen has made its strip by
    // configuring or showing it.
    SyncView& strip() { return *holder(*screen).syncView(); }

    // Optional so that the scope begins in SetUp and ends in TearDown, not with the life of the
    // fixture object.
    std::optional<UIKit::ScopedPlatformSettings> settings;
    std::shared_ptr<PageScreen> screen;
    std::unique_ptr<UIKit::TestDriver> driver;
};

TEST_F(SyncViewTest, ANewStripIsHiddenWithItsSpinnerTurningAndIsPlacedOnce) {
    auto fresh = UIKit::UIView::make<SyncView>();
    EXPECT_TRUE(fresh->isHidden());
    EXPECT_TRUE(fresh->activityIndicator().isAnimating());

    screen->configureSyncingBar();
    screen->configureSyncingBar();
    int placed = 0;
    // Compares addresses and adds one per match, so a strip placed twice would give 2.
    for (const auto& view : screen->view()->subviews()) placed += view.get() == &strip();
    EXPECT_EQ(placed, 1);
    // The highest possible position keeps the strip in front of its sibling views, whatever order
    // they are added in.
    EXPECT_EQ(strip().layer().zPosition(), std::numeric_limits<double>::max());
}

TEST_F(SyncViewTest, TheStripSitsAboveTheBottomInsetAndCollapsesWhenHidden) {
    screen->showPageSyncView("Refreshing…");
    driver->pump();
    const auto bounds = screen->view()->bounds();
    EXPECT_FALSE(strip().isHidden());
    EXPECT_EQ(strip().frame().maxY(), bounds.maxY()) << "the background fills the inset";
    // The whole strip is 54 + 34 = 88 high, while its content view keeps 54 and so stays clear of
    // the inset.
    EXPECT_EQ(strip().frame().size.height, 54 + 34);
    EXPECT_EQ(strip().contentView().frame().size.height, 54);
    EXPECT_EQ(strip().refreshingLabel().text(), "Refreshing…");
    EXPECT_TRUE(driver->findView("Refreshing…"));

    // With animation the spinner stops at once, but the strip becomes hidden only when the
    // collapse has ended, within 0.2 seconds.
    screen->hidePageSyncView(true);
    EXPECT_FALSE(strip().activityIndicator().isAnimating());
    EXPECT_FALSE(strip().isHidden()) << "collapsing";
    driver->advance(0.2);
    EXPECT_TRUE(strip().isHidden());
    // The 34 points for the inset have to go as well as the 54 of the content.
    EXPECT_EQ(strip().frame().size.height, 0);

    // Shown again, the strip takes its full height back.
    screen->showPageSyncView("Refreshing…");
    driver->pump();
    // The layout stand-in learns the safe area of a view that grew from
    // nothing one pass after the growth.
    screen->view()->setNeedsLayout();
    driver->pump();
    EXPECT_EQ(strip().frame().size.height, 54 + 34);
    // Without animation the strip is hidden as soon as the call returns, so no time is advanced
    // here.
    screen->hidePageSyncView(false);
    EXPECT_TRUE(strip().isHidden());
}

TEST_F(SyncViewTest, TheSyncingBarIsMadeCollapsedAndOpensToItsText) {
    auto fresh = UIKit::UIView::make<SyncingBar>();
    EXPECT_TRUE(fresh->isHidden());
    screen->view()->addSubview(fresh);
    driver->pump();
    EXPECT_EQ(fresh->frame().size.height, 0);
    // Taken out again so that the rest of the test sees just the screen's own bar.
    fresh->removeFromSuperview();

    screen->showSyncingBar("Syncing 3 records", false);
    driver->pump();
    // Fetched after the bar is shown and still used after it is hidden, so hiding has to keep the
    // same object in the holder.
    auto& bar = *holder(*screen).syncingBar();
    EXPECT_FALSE(bar.isHidden());
    // The height follows from the text, so there is a lower bound here and no exact number.
    EXPECT_GT(bar.frame().size.height, 12);
    EXPECT_EQ(bar.textLabel().frame().minX(), 10);
    // The bar starts right below the top inset.
    EXPECT_EQ(bar.frame().minY(), 47);
    screen->hideSyncingBar(true);
    driver->advance(0.2);
    EXPECT_TRUE(bar.isHidden());
    EXPECT_EQ(bar.frame().size.height, 0);
}

}  // namespace
}  // namespace plexora::testing
