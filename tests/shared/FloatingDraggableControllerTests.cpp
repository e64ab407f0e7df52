/*
 * Checks the sizing arithmetic of a floating panel on its own, then drives real panels through a
 * simulated pad window. Each fixture test calls start for a screen size, and most then call
 * openPanel, which wraps a content controller, sets the observer as delegate and attaches the
 * panel to the host. Drags, taps and rotations go through the test driver, and the results are
 * read from view frames and from the observer's event log. The dragged size is kept in
 * ViewFactory, outside any one panel, so it is reset before and after each fixture test.
 */
#include "BuildPaths.h"
#include "Presentation/DraggableGeometry.h"
#include "Presentation/UIDragableController.h"

#include "support/RuntimeFixture.h"

#include "Foundation/Bundle.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIViewController.h"

#include <optional>
#include <string>
#include <vector>

namespace plexora::testing {
namespace {

using UIKit::CGPoint;
using UIKit::CGRect;
using UIKit::CGSize;

struct FloatingDragCase {
    const char* name;
    bool snapToRight;
    double start;
    CGPoint translation;
    double expected;
};

TEST(FloatingPanelGeometryTest, GripDragsFollowTheFingerDownToAQuarterOfTheScreen) {
    // The minimum is a quarter of each side: 1024 / 4 = 256 and 768 / 4 = 192. The default is 0.4
    // of the width and half of the height: 409.6 and 384.
    const DraggablePanelSize minimum = FloatingPanelGeometry::minimumSize({1024, 768});
    EXPECT_EQ(minimum, (DraggablePanelSize{256, 192}));
    EXPECT_EQ(FloatingPanelGeometry::defaultSize({1024, 768}), (DraggablePanelSize{409.6, 384}));
    // A panel grows against the drag direction, so the translation is subtracted: 409.6 - (-100) =
    // 509.6. Only the axis of the snapped side counts, so the 40 and the 30 on the other axis
    // change nothing. Moving 900 to the right would give -490.4, which is raised to 256.
    const FloatingDragCase cases[] = {
        {"right, 100 left widens", true, 409.6, {-100, 40}, 509.6},
        {"right, far right stops at a quarter width", true, 409.6, {900, 0}, 256},
        {"right, no upper bound here", true, 409.6, {-2000, 0}, 2409.6},
        {"bottom, 100 up heightens", false, 384, {30, -100}, 484},
        {"bottom, far down stops at a quarter height", false, 384, {0, 900}, 192},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(FloatingPanelGeometry::dragged(c.snapToRight, c.start, c.translation, minimum), c.expected);
    }
}

// Edges such as 1024 - 409.6 are not exact in binary, so each one is compared within a tiny
// tolerance instead of with ==.
void expectFrame(const CGRect& actual, const CGRect& expected) {
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-9) << UIKit::toString(actual);
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-9) << UIKit::toString(actual);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9) << UIKit::toString(actual);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9) << UIKit::toString(actual);
}

// Logs delegate calls in the order they arrive, so a test can compare a whole sequence at once.
class PanelObserver : public UIDragableControllerDelegate {
public:
    ~PanelObserver() override;
    void didClose(UIDragableController& controller) override {
        // The parent is read during the callback itself, which shows whether closing is reported
        // before or after the panel is detached.
        events.push_back(controller.parent() ? "close while attached" : "close detached");
    }
    void dragableControllerDidAppear(UIDragableController&) override { events.push_back("appear"); }
    void dragableController(UIDragableController&, CGRect frame) override {
        events.push_back("frame");
        frames.push_back(frame);
    }
    void dragableControllerDidDisappear(UIDragableController&) override { events.push_back("disappear"); }

    std::vector<std::string> events;
    std::vector<CGRect> frames;
};
PanelObserver::~PanelObserver() = default;

class FloatingDraggableTest : public RuntimeFixture {
protected:
    // Call this first in a test, since openPanel needs both host and driver. The settings scope is
    // opened before the idiom and the screen size are set.
    void start(CGSize screenSize) {
        settings.emplace();
        UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
        UIKit::PlatformSettings::setMainScreenSize(screenSize);
        Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
        // A width dragged in an earlier test would otherwise become the starting width here.
        UIDragableController::ViewFactory::resetSizes();
        host = UIKit::UIViewController::make();
        driver = std::make_unique<UIKit::TestDriver>(host);
        driver->pump();
    }

    std::shared_ptr<UIDragableController> openPanel() {
        auto content = UIKit::UIViewController::make();
        content->setTitle("Record");
        auto panel = UIKit::UIViewController::make<UIDragableController>(content);
        // The delegate is set before attaching, so that the "appear" event of the opening is
        // logged too.
        panel->setDelegate(observer);
        panel->attachTo(*host);
        driver->pump();
        return panel;
    }

    void TearDown() override {
        driver.reset();
        host.reset();
        settings.reset();
        UIDragableController::ViewFactory::resetSizes();
        RuntimeFixture::TearDown();
    }

    std::optional<UIKit::ScopedPlatformSettings> settings;
    std::shared_ptr<UIKit::UIViewController> host;
    std::unique_ptr<UIKit::TestDriver> driver;
    // The fixture owns the observer as well, so its log can still be read after the panel has been
    // freed.
    std::shared_ptr<PanelObserver> observer = std::make_shared<PanelObserver>();
};

TEST_F(FloatingDraggableTest, LandscapePanelStandsOnTheRightAndRemembersItsDraggedWidth) {
    start({1024, 768});
    auto panel = openPanel();
    EXPECT_TRUE(panel->snapToRight());
    // The left edge is at 1024 - 409.6 = 614.4, and the panel takes the full height.
    expectFrame(panel->view()->frame(), {1024 - 409.6, 0, 409.6, 768});
    EXPECT_EQ(panel->scrubberView().frame(), (CGRect{0, 0, 50, 768}));
    // The content starts to the right of the 50 point handle strip and gets the rest: 409.6 - 50 =
    // 359.6.
    expectFrame(panel->childNavigationController().view()->frame(), {50, 0, 359.6, 768});
    EXPECT_EQ(panel->closeButton().frame(), (CGRect{10, 10, 30, 30}));
    EXPECT_FALSE(panel->childNavigationController().navigationBar().isTranslucent());
    EXPECT_FALSE(panel->scrubberImageView().transform().isIdentity());
    // Opening reports no frame; "frame" events come from later changes of size.
    ASSERT_EQ(observer->events, (std::vector<std::string>{"appear"}));
    EXPECT_EQ(driver->visibleTexts().back(), "Record");

    // The width ends at 409.6 + 100 = 509.6, so the second vector adds nothing to it. The
    // constraint, the view and the remembered default must all agree on that number.
    ASSERT_TRUE(driver->drag(panel->scrubberImageBackgroundView(), {-100, 0}, {-2500, 0}));
    EXPECT_DOUBLE_EQ(panel->currentMovableConstraint()->constant(), 509.6);
    EXPECT_DOUBLE_EQ(panel->view()->frame().width(), 509.6);
    EXPECT_DOUBLE_EQ(UIDragableController::ViewFactory::defaultWidth(), 509.6);
    ASSERT_FALSE(observer->frames.empty());

    // The next panel starts at the dragged width.
    ASSERT_TRUE(driver->tap(panel->closeButton()));
    auto next = openPanel();
    EXPECT_DOUBLE_EQ(next->view()->frame().width(), 509.6);
}

TEST_F(FloatingDraggableTest, DraggedSizeIsHeldBetweenAQuarterOfTheScreenAndTheParentsBound) {
    start({1024, 768});
    auto panel = openPanel();
    // 409.6 - 600 is below zero, so the width stops at 1024 / 4 = 256.
    ASSERT_TRUE(driver->drag(panel->scrubberImageBackgroundView(), {600, 0}));
    EXPECT_EQ(panel->view()->frame().width(), 256);
    // From 256 the drag asks for 1756. The geometry helper sets no upper bound, so the limit of
    // 0.9 * 1024 = 921.6 appears only once the panel is attached.
    ASSERT_TRUE(driver->drag(panel->scrubberImageBackgroundView(), {-1500, 0}));
    EXPECT_DOUBLE_EQ(panel->view()->frame().width(), 1024 * 0.9);
}

TEST_F(FloatingDraggableTest, PortraitPanelLiesAlongTheBottomWithTheHandleOverItsBar) {
    start({768, 1024});
    auto panel = openPanel();
    EXPECT_FALSE(panel->snapToRight());
    // In portrait the panel takes the lower half: 1024 / 2 = 512, both as its top edge and as its
    // height.
    EXPECT_EQ(panel->view()->frame(), (CGRect{0, 512, 768, 512}));
    EXPECT_EQ(panel->scrubberView().frame(), panel->childNavigationController().navigationBar().frame());
    EXPECT_TRUE(panel->scrubberImageView().transform().isIdentity());
    ASSERT_TRUE(driver->drag(panel->scrubberImageBackgroundView(), {0, 900}));
    EXPECT_EQ(panel->view()->frame().height(), 256);
    ASSERT_TRUE(driver->drag(panel->scrubberImageBackgroundView(), {0, -2000}));
    // Along the bottom the bound is 0.8 of the height, 819.2, not the 0.9 used for the width in
    // landscape.
    EXPECT_DOUBLE_EQ(panel->view()->frame().height(), 1024 * 0.8);
}

TEST_F(FloatingDraggableTest, RotationSwapsTheHandleAndResendsTheFrame) {
    start({1024, 768});
    auto panel = openPanel();
    // Emptied so that the count below covers the rotation alone.
    observer->frames.clear();
    ASSERT_TRUE(driver->rotate());
    EXPECT_FALSE(panel->snapToRight());
    EXPECT_TRUE(panel->scrubberImageView().transform().isIdentity());
    EXPECT_EQ(panel->scrubberView().backgroundColor(), UIKit::UIColor::clear());
    ASSERT_EQ(observer->frames.size(), 1u);
    // The height is still 384, half of the 768 high screen the panel opened on, and is not worked
    // out again from the new height of 1024. The top edge is therefore at 640.
    EXPECT_EQ(observer->frames[0], (CGRect{0, 1024 - 384, 768, 384}));
    EXPECT_EQ(panel->view()->frame(), observer->frames[0]);

    ASSERT_TRUE(driver->rotate());
    EXPECT_FALSE(panel->scrubberImageView().transform().isIdentity());
    expectFrame(panel->view()->frame(), {1024 - 409.6, 0, 409.6, 768});
}

TEST_F(FloatingDraggableTest, CloseTellsTheDelegateBeforeLeavingAndFreesThePanel) {
    start({1024, 768});
    std::weak_ptr<UIDragableController> weak;
    std::weak_ptr<UIKit::UIViewController> content;
    {
        auto panel = openPanel();
        weak = panel;
        content = panel->viewController();
        ASSERT_TRUE(driver->tap(panel->closeButton()));
    }
    EXPECT_EQ(observer->events, (std::vector<std::string>{"appear", "close while attached", "disappear"}));
    EXPECT_TRUE(host->children().empty());
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(content.expired());
}

TEST_F(FloatingDraggableTest, WithoutAParentClosingOnlyTellsTheDelegate) {
    start({1024, 768});
    auto panel = UIKit::UIViewController::make<UIDragableController>(UIKit::UIViewController::make());
    panel->setDelegate(observer);
    panel->loadViewIfNeeded();
    // The movable constraint exists only in relation to a parent, so loading the view alone does
    // not create it.
    EXPECT_FALSE(panel->currentMovableConstraint());
    panel->didPressClose();
    // With nothing to detach from, there is no "disappear" event after the close.
    EXPECT_EQ(observer->events, (std::vector<std::string>{"close detached"}));

    auto replacement = UIKit::UIViewController::make();
    panel->setViewController(replacement);
    EXPECT_EQ(panel->childNavigationController().viewControllers().back(), replacement);
}

}  // namespace
}  // namespace plexora::testing
