/*
 * Puts two developer screens on a simulated display and checks the result: one insets a child
 * controller, the other draws a panel from a markup asset. The fixture holds the base screen and
 * the driver; a test builds its own driver or calls presentMarkupScreen, which returns once a
 * frame has been pumped. The panel builder and the bundle root are static settings that outlive a
 * test, so teardown puts them back.
 */
#include "AssetsFixture.h"

#include "DeveloperTest/ChildViewController.h"
#include "DeveloperTest/TestOMLViewController.h"

#include "Foundation/Bundle.h"
#include "Foundation/Data.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/TestDriver.h"

using namespace plexora;
using UIKit::CGRect;

namespace {

class DeveloperTestScreenTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        UIKit::PlatformSettings::setLocaleIdentifier("en_US");
    }
    void TearDown() override {
        // Drops a builder installed by a test. The sample panel test's first builder writes to a
        // local string by reference, so it must not be called once that test has ended.
        TestOMLViewController::setPanelViewBuilder(nullptr);
        Foundation::Bundle::setFrameworkBundleRoot(bundleRoot());
        driver.reset();
        AssetsFixture::TearDown();
    }

    // The markup screen in a navigation controller presented over a base screen.
    std::shared_ptr<TestOMLViewController> presentMarkupScreen() {
        // Makes a new base and driver each time, so a test can call this twice and get a second
        // screen on an empty display.
        base = std::make_shared<UIKit::UIViewController>();
        driver = std::make_unique<UIKit::TestDriver>(base);
        auto screen = std::make_shared<TestOMLViewController>();
        // Presented without animation, so the one pump below is enough for tests to read final
        // frames.
        base->present(std::make_shared<UIKit::UINavigationController>(screen), false);
        driver->pump();
        return screen;
    }
    // Call this before the screen is presented, so that the screen finds the markup under the
    // temporary root.
    void useSamplePanel(const std::string& markup) {
        auto root = temporaryFolder() / "bundle";
        writeFile(root / "Assets" / "data" / "SamplePanel.xml", markup);
        Foundation::Bundle::setFrameworkBundleRoot(root.string());
    }

    std::shared_ptr<UIKit::UIViewController> base;
    std::unique_ptr<UIKit::TestDriver> driver;
};

TEST_F(DeveloperTestScreenTest, ChildIsInsetNinetyPercentCentredAndRounded) {
    auto child = std::make_shared<UIKit::UIViewController>();
    auto screen = std::make_shared<ChildViewController>(child);
    driver = std::make_unique<UIKit::TestDriver>(std::make_shared<UIKit::UINavigationController>(screen));
    driver->pump();

    EXPECT_EQ(child->parent(), screen);
    EXPECT_EQ(child->view()->superview(), screen->view().get());
    EXPECT_EQ(screen->navigationItem().title(), "Child");
    EXPECT_EQ(screen->view()->backgroundColor(), UIKit::UIColor::gray());
    const CGRect bounds = screen->view()->bounds();
    const CGRect frame = child->view()->frame();
    // With equal midpoints, the remaining tenth is split evenly: 5 percent of the width or height
    // on each side.
    EXPECT_DOUBLE_EQ(frame.width(), 0.9 * bounds.width());
    EXPECT_DOUBLE_EQ(frame.height(), 0.9 * bounds.height());
    EXPECT_DOUBLE_EQ(frame.midX(), bounds.midX());
    EXPECT_DOUBLE_EQ(frame.midY(), bounds.midY());
    EXPECT_TRUE(child->view()->clipsToBounds());
    EXPECT_EQ(child->view()->layer().cornerRadius(), 10);
}

TEST_F(DeveloperTestScreenTest, MarkupScreenHasItsTitleAndACancelButtonThatCloses) {
    auto screen = presentMarkupScreen();
    EXPECT_EQ(screen->title(), "OML Testing");
    ASSERT_TRUE(screen->navigationItem().leftBarButtonItem());
    EXPECT_EQ(screen->navigationItem().leftBarButtonItem()->title(), "Cancel");
    // The library's own sample, drawn by the page element views under the bar.
    ASSERT_EQ(screen->view()->subviews().size(), 1u);
    // Held weakly, because the last expectation needs the panel to die with its screen.
    std::weak_ptr<UIKit::UIView> panel = screen->view()->subviews()[0];
    EXPECT_EQ(panel.lock()->className(), "PagePanelView");
    EXPECT_EQ(panel.lock()->frame().minY(), screen->view()->safeAreaFrame().minY());
    for (const char* text : {"Sample panel", "Rows, columns and texts of a markup panel."}) {
        auto* shown = driver->findView(text);
        ASSERT_TRUE(shown) << text;
        EXPECT_TRUE(driver->isVisible(*shown)) << text;
    }

    std::weak_ptr<TestOMLViewController> closed = screen;
    // The test gives up its own reference before the tap. Otherwise the expired() check would fail
    // however well the screen cleans up.
    screen.reset();
    auto tapped = driver->tapBarButton("Cancel");
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(1);
    EXPECT_FALSE(base->presentedViewController());
    EXPECT_TRUE(closed.expired()) << "the closed screen is freed";
    EXPECT_TRUE(panel.expired()) << "with its panel";
}

TEST_F(DeveloperTestScreenTest, SamplePanelIsBuiltFromTheAssetAndPinnedByTopAndSides) {
    useSamplePanel("<panel><text>Hello</text></panel>");
    std::string seen;
    TestOMLViewController::setPanelViewBuilder([&seen](const Foundation::Data& markup) {
        seen = markup.toString();
        auto panel = UIKit::UIView::make();
        // The builder fixes just the height. The other values in the expected frame, x at 0, y at
        // the safe area's top and the full width, come from the screen's constraints.
        panel->heightAnchor().constraintEqualToConstant(120)->setActive(true);
        return panel;
    });
    auto screen = presentMarkupScreen();
    EXPECT_EQ(seen, "<panel><text>Hello</text></panel>");
    ASSERT_EQ(screen->view()->subviews().size(), 1u);
    const auto& panel = screen->view()->subviews()[0];
    EXPECT_FALSE(panel->translatesAutoresizingMaskIntoConstraints());
    const CGRect safe = screen->view()->safeAreaFrame();
    EXPECT_EQ(panel->frame(), CGRect(0, safe.minY(), screen->view()->bounds().width(), 120));

    // A sample that does not parse leaves the screen empty.
    TestOMLViewController::setPanelViewBuilder([](const Foundation::Data&) { return nullptr; });
    EXPECT_TRUE(presentMarkupScreen()->view()->subviews().empty());
}

}  // namespace
