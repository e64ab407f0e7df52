/*
 * Tests a side panel or bottom sheet that is resized by dragging a handle, first as plain
 * arithmetic and then on a simulated display. The arithmetic goes from container and layout
 * direction to an anchor, then to a bounded size, and from there to the panel, the handle and the
 * inset. The on-screen tests call start, then presentPanel, and expect the same numbers from the
 * real views. They also check what is freed after a dismissal and which touches reach the screen
 * behind.
 */
#include "BuildPaths.h"
#include "Presentation/DraggableGeometry.h"
#include "Presentation/DraggablePresentationAnimator.h"
#include "Presentation/DraggablePresentationController.h"
#include "Presentation/DraggableTransitionDelegate.h"
#include "Presentation/TouchForwardingView.h"

#include "support/RuntimeFixture.h"
#include "support/TextContrast.h"

#include "Foundation/Bundle.h"
#include "UIKit/CALayer.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UITableView.h"
#include "UIKit/UIViewController.h"

#include <optional>

namespace plexora::testing {
namespace {

using UIKit::CGPoint;
using UIKit::CGRect;
using UIKit::CGSize;
using UIKit::UIEdgeInsets;
namespace G = DraggableGeometry;

// --- The arithmetic ---------------------------------------------------------------

struct PlacementCase {
    const char* name;
    CGSize container;
    bool rightToLeft;
    SnapAnchor anchor;
    CGRect panel;
    // The handle lies across the panel's free edge and is centred along it. For a panel at x 524
    // and 768 high it starts 28 points outside, at 496, and its y is (768 - 175) / 2 = 296.5.
    CGRect handle;
    // The space the panel covers, to be kept clear in a scroll view behind it. The order is top,
    // left, bottom, right, so {0, 0, 0, 500} means 500 points on the right.
    UIEdgeInsets inset;
};

TEST(DraggableGeometryTest, FirstPlacementPerContainerAndDirection) {
    // A side panel first takes the width divided by 2.5: 1366 / 2.5 = 546.4, which puts its left
    // edge at 1366 - 546.4 = 819.6. A sheet takes half the height, 1024 / 2 = 512. Direction picks
    // the side in landscape and changes nothing in portrait.
    const PlacementCase cases[] = {
        // 1024 / 2.5 = 409.6 is raised to the 500-point minimum.
        {"landscape", {1024, 768}, false, SnapAnchor::right, {524, 0, 500, 768}, {496, 296.5, 53, 175},
         {0, 0, 0, 500}},
        {"wide landscape", {1366, 1024}, false, SnapAnchor::right, {819.6, 0, 546.4, 1024}, {791.6, 424.5, 53, 175},
         {0, 0, 0, 546.4}},
        {"right to left", {1024, 768}, true, SnapAnchor::left, {0, 0, 500, 768}, {487.5, 296.5, 53, 175},
         {0, 500, 0, 0}},
        {"portrait", {768, 1024}, false, SnapAnchor::bottom, {0, 512, 768, 512}, {296.5, 484, 175, 53},
         {0, 0, 512, 0}},
        {"portrait right to left", {768, 1024}, true, SnapAnchor::bottom, {0, 512, 768, 512}, {296.5, 484, 175, 53},
         {0, 0, 512, 0}},
        // Narrower than 565: the minimum wins over the gap.
        {"narrow landscape", {540, 500}, false, SnapAnchor::right, {40, 0, 500, 500}, {12, 162.5, 53, 175},
         {0, 0, 0, 500}},
        {"square counts as landscape", {800, 800}, false, SnapAnchor::right, {300, 0, 500, 800},
         {272, 312.5, 53, 175}, {0, 0, 0, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SnapAnchor anchor = G::snapAnchor(c.container, c.rightToLeft);
        EXPECT_EQ(anchor, c.anchor);
        // The initial size is not yet limited, so it has to pass through bounded before a frame is
        // made from it. For the 1024-point container this is where 409.6 becomes 500.
        const auto size = G::bounded(anchor, c.container, G::initialSize(c.container));
        const CGRect panel = G::panelFrame(anchor, c.container, size);
        EXPECT_EQ(panel, c.panel);
        EXPECT_EQ(G::handleFrame(anchor, panel), c.handle);
        EXPECT_EQ(G::contentInset(anchor, panel), c.inset);
    }
}

struct DragCase {
    const char* name;
    SnapAnchor anchor;
    CGSize container;
    // The size when the drag began. The result is worked out from this and the whole translation,
    // not from the size at the previous move.
    DraggablePanelSize atStart;
    // The translation already reached when the drag began; only the difference from it counts.
    // From {20, 0} to {-30, 0} is 50 points to the left, so 600 becomes 650.
    CGPoint start;
    CGPoint translation;
    DraggablePanelSize expected;
};

TEST(DraggableGeometryTest, DragsResizeOnlyTheAnchorsDimensionWithinBounds) {
    // Limits apply to the finished sum. A 512-point sheet pulled up by 900 would be 1412 high and
    // is cut to 1024 - 65 = 959; pushed down by 900 it would be negative and is raised to 1024 / 4
    // = 256. The other dimension passes through unchanged.
    const DragCase cases[] = {
        {"right, 100 left widens", SnapAnchor::right, {1366, 1024}, {546.4, 512}, {}, {-100, 0}, {646.4, 512}},
        {"right, far left stops at W - 65", SnapAnchor::right, {1366, 1024}, {546.4, 512}, {}, {-2000, 0}, {1301, 512}},
        {"right, far right stops at 500", SnapAnchor::right, {1366, 1024}, {546.4, 512}, {}, {900, 0}, {500, 512}},
        {"right, vertical motion ignored", SnapAnchor::right, {1366, 1024}, {546.4, 512}, {}, {0, -300}, {546.4, 512}},
        {"right, measured from the start translation", SnapAnchor::right, {1366, 1024}, {600, 512}, {20, 0},
         {-30, 0}, {650, 512}},
        {"left, 100 right widens", SnapAnchor::left, {1024, 768}, {500, 384}, {}, {100, 0}, {600, 384}},
        {"left, leftwards stops at 500", SnapAnchor::left, {1024, 768}, {600, 384}, {}, {-300, 0}, {500, 384}},
        {"bottom, 100 up raises", SnapAnchor::bottom, {768, 1024}, {409.6, 512}, {}, {0, -100}, {409.6, 612}},
        {"bottom, far down stops at H / 4", SnapAnchor::bottom, {768, 1024}, {409.6, 512}, {}, {0, 900}, {409.6, 256}},
        {"bottom, far up stops at H - 65", SnapAnchor::bottom, {768, 1024}, {409.6, 512}, {}, {0, -900}, {409.6, 959}},
        {"bottom, sideways motion ignored", SnapAnchor::bottom, {768, 1024}, {409.6, 512}, {}, {300, 0}, {409.6, 512}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(G::dragged(c.anchor, c.container, c.start, c.translation, c.atStart), c.expected);
    }
}

TEST(DraggableGeometryTest, RotationBoundsOnlyTheNewAnchorsDimension) {
    // A 700-point side panel carried into portrait keeps its width for the
    // way back; only the sheet's height is bounded in the new container.
    const DraggablePanelSize kept{700, 2000};
    // The height of 2000 is cut to 1366 - 65 = 1301, while the width of 700 is left alone.
    EXPECT_EQ(G::bounded(SnapAnchor::bottom, {1024, 1366}, kept), (DraggablePanelSize{700, 1301}));
    // A height of 100 would be too low for a sheet here, where a quarter is 256, yet it stays
    // because a right anchor limits the width alone.
    EXPECT_EQ(G::bounded(SnapAnchor::right, {1366, 1024}, {700, 100}), (DraggablePanelSize{700, 100}));
}

TEST(DraggableGeometryTest, SlideOffsetsPointAwayFromTheAnchoredEdge) {
    // The shift is a whole container width or height, so it clears the screen whatever size the
    // panel has.
    EXPECT_EQ(G::offscreenOffset(SnapAnchor::right, {1024, 768}), (CGPoint{1024, 0}));
    EXPECT_EQ(G::offscreenOffset(SnapAnchor::left, {1024, 768}), (CGPoint{-1024, 0}));
    EXPECT_EQ(G::offscreenOffset(SnapAnchor::bottom, {768, 1024}), (CGPoint{0, 1024}));
}

// --- On screen ------------------------------------------------------------------

class PresentingScreen : public UIKit::UIViewController, public DraggableTransitionParent {
public:
    ~PresentingScreen() override;
    void viewDidLoad() override {
        UIViewController::viewDidLoad();
        // Placed at the top left, from x 20 to 140, so that neither the first panel at 524 nor the
        // widened one at 424 covers it. That makes it a target for a tap beside the panel.
        button = UIKit::UIView::make<UIKit::UIButton>(CGRect{20, 20, 120, 44});
        button->setTitle("Behind");
        button->addHandler([this](UIKit::UIControl&) { ++taps; }, UIKit::UIControlEvents::touchUpInside);
        view()->addSubview(button);
        table = UIKit::UIView::make<UIKit::UITableView>(CGRect{0, 100, 300, 300});
        view()->addSubview(table);
    }
    // The pointers serve to compare identity and are not followed, so they may outlive the
    // controllers they name.
    void willDismiss(UIKit::UIViewController& controller) override { dismissed.push_back(&controller); }

    std::shared_ptr<UIKit::UIButton> button;
    std::shared_ptr<UIKit::UITableView> table;
    // Belongs to the screen and not to a single presentation, so the same delegate can serve one
    // panel after another.
    std::shared_ptr<DraggableTransitionDelegate> draggableTransitionDelegate =
        std::make_shared<DraggableTransitionDelegate>();
    std::vector<UIKit::UIViewController*> dismissed;
    int taps = 0;
};
PresentingScreen::~PresentingScreen() = default;

// A test has to call start itself before it uses screen or driver, because the display size
// differs between tests and must be set before either is created.
class DraggablePresentationTest : public RuntimeFixture {
protected:
    void start(CGSize screenSize) {
        // Opened before the first platform setting and released in teardown after the driver and
        // the screen, so the idiom and size stay in force while something on the display may still
        // read them.
        settings.emplace();
        UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
        UIKit::PlatformSettings::setMainScreenSize(screenSize);
        Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
        screen = UIKit::UIViewController::make<PresentingScreen>();
        driver = std::make_unique<UIKit::TestDriver>(screen);
        driver->pump();
    }

    void TearDown() override {
        driver.reset();
        screen.reset();
        settings.reset();
        RuntimeFixture::TearDown();
    }

    // Presents a plain controller through the screen's delegate and lets the slide finish, so
    // callers see the resting frame and the completion already counted.
    std::shared_ptr<UIKit::UIViewController> presentPanel() {
        auto panel = UIKit::UIViewController::make();
        panel->setTransitioningDelegate(screen->draggableTransitionDelegate);
        // With the custom style UIKit asks the transitioning delegate for the presentation
        // controller; other styles would bypass the draggable one.
        panel->setModalPresentationStyle(UIKit::UIModalPresentationStyle::custom);
        screen->present(panel, true, [this] { ++presented; });
        driver->advance(DraggablePresentationAnimator::duration);
        return panel;
    }

    // Valid once presentPanel has run, as it dereferences the delegate's current presentation
    // controller. Ask again after a second presentation, which brings a different one.
    DraggablePresentationController& controller() { return *screen->draggableTransitionDelegate->presentationController(); }

    std::optional<UIKit::ScopedPlatformSettings> settings;
    std::shared_ptr<PresentingScreen> screen;
    std::unique_ptr<UIKit::TestDriver> driver;
    int presented = 0;
};

TEST_F(DraggablePresentationTest, SidePanelSlidesInOverAUsableScreenAndFollowsTheHandle) {
    start({1024, 768});
    // The parent is told through willDismiss, and the table registered next has its inset adjusted
    // while the panel is up. Both are set before the panel is presented.
    screen->draggableTransitionDelegate->setParent(screen);
    screen->draggableTransitionDelegate->setAdjustableScrollView(screen->table);
    auto panel = presentPanel();
    EXPECT_EQ(presented, 1);

    auto& pc = controller();
    EXPECT_EQ(panel->view()->frame(), (CGRect{524, 0, 500, 768}));
    // An identity transform shows that the slide has ended and that the frame above is the resting
    // one.
    EXPECT_TRUE(panel->view()->transform().isIdentity());
    EXPECT_EQ(pc.bgShadowView().frame(), panel->view()->frame());
    EXPECT_TRUE(driver->isVisible(pc.verticalScrubberView()));
    EXPECT_FALSE(driver->isVisible(pc.horizontalScrubberView()));
    EXPECT_EQ(pc.verticalScrubberView().frame(), (CGRect{496, 296.5, 53, 175}));
    // The handle's bar shows beside the panel's edge, outside the panel.
    EXPECT_GT(test::inkContrast(*driver, CGRect{496, 296.5, 28, 175}), 1.5);
    EXPECT_EQ(screen->table->contentInset(), (UIEdgeInsets{0, 0, 0, 500}));
    const auto& layer = panel->view()->layer();
    EXPECT_TRUE(layer.masksToBounds());
    EXPECT_EQ(layer.cornerRadius(), 20);
    // Just the two corners on the free edge are rounded; those against the edge of the screen stay
    // square. For a side panel on the right the free edge is the left one.
    EXPECT_EQ(layer.maskedCorners(),
              UIKit::CACornerMask::layerMinXMinYCorner | UIKit::CACornerMask::layerMinXMaxYCorner);
    // The presenting screen stays in the window, under the panel.
    EXPECT_TRUE(screen->view()->window());

    // A fast release leaves the panel where the finger left it.
    ASSERT_TRUE(driver->drag(pc.verticalScrubberView(), {-100, 0}, {-4000, 0}, 4));
    // The width grows from 500 to 600, so the panel starts at 1024 - 600 = 424 and the handle at
    // 424 - 28 = 396. The release speed adds nothing to this.
    EXPECT_EQ(panel->view()->frame(), (CGRect{424, 0, 600, 768}));
    EXPECT_EQ(pc.verticalScrubberView().frame().minX(), 396);
    EXPECT_EQ(screen->table->contentInset().right, 600);
    EXPECT_EQ(screen->presentedViewController(), panel);

    // A tap outside the panel reaches the control under it.
    ASSERT_TRUE(driver->tapButton("Behind"));
    EXPECT_EQ(screen->taps, 1);
    EXPECT_EQ(screen->presentedViewController(), panel);

    screen->dismiss(true);
    // The parent hears of the dismissal when it starts: the clock has not been advanced yet.
    ASSERT_EQ(screen->dismissed.size(), 1u);
    EXPECT_EQ(screen->dismissed[0], panel.get());
    driver->advance(DraggablePresentationAnimator::duration);
    EXPECT_FALSE(screen->presentedViewController());
    // After the slide out the table gets its covered space back and the handle has left the
    // window.
    EXPECT_EQ(screen->table->contentInset(), UIEdgeInsets{});
    EXPECT_FALSE(pc.verticalScrubberView().window());
}

TEST_F(DraggablePresentationTest, BottomSheetInPortraitDragsBetweenQuarterAndGap) {
    start({768, 1024});
    // Neither a parent nor a scroll view was registered here, so the presentation has to work
    // without them.
    auto panel = presentPanel();
    auto& pc = controller();
    EXPECT_EQ(panel->view()->frame(), (CGRect{0, 512, 768, 512}));
    EXPECT_TRUE(driver->isVisible(pc.horizontalScrubberView()));
    EXPECT_FALSE(driver->isVisible(pc.verticalScrubberView()));
    EXPECT_GT(test::inkContrast(*driver, CGRect{296.5, 484, 175, 28}), 1.5) << "the bar above the sheet";
    EXPECT_EQ(panel->view()->layer().maskedCorners(),
              UIKit::CACornerMask::layerMinXMinYCorner | UIKit::CACornerMask::layerMaxXMinYCorner);

    ASSERT_TRUE(driver->drag(pc.horizontalScrubberView(), {0, -100}));
    // Dragging up by 100 adds to the height: 512 + 100 = 612.
    EXPECT_EQ(panel->view()->frame().height(), 612);
    ASSERT_TRUE(driver->drag(pc.horizontalScrubberView(), {0, 2000}, {0, 5000}));
    // The sheet stops at a quarter, 1024 / 4 = 256, with its top at 768. Even a fast pull far past
    // that limit does not dismiss it.
    EXPECT_EQ(panel->view()->frame(), (CGRect{0, 768, 768, 256}));
    EXPECT_EQ(screen->presentedViewController(), panel);
}

TEST_F(DraggablePresentationTest, RotationMovesThePanelAndKeepsTheOtherDimension) {
    start({1366, 1024});
    auto panel = presentPanel();
    auto& pc = controller();
    EXPECT_EQ(panel->view()->frame().width(), 546.4);
    ASSERT_TRUE(driver->drag(pc.verticalScrubberView(), {-100, 0}));
    EXPECT_EQ(panel->view()->frame().width(), 646.4);

    ASSERT_TRUE(driver->rotate());
    EXPECT_EQ(pc.snapAnchor(), SnapAnchor::bottom);
    // The height is the 512 chosen at first placement, half of the 1024 points the container had
    // then, not half of the new 1366.
    EXPECT_EQ(panel->view()->frame(), (CGRect{0, 1366 - 512, 1024, 512}));
    EXPECT_TRUE(driver->isVisible(pc.horizontalScrubberView()));

    ASSERT_TRUE(driver->rotate());
    const CGRect back = panel->view()->frame();
    // The dragged width survives the stay in portrait. A fresh placement would give 1366 / 2.5 =
    // 546.4 instead.
    EXPECT_NEAR(back.width(), 646.4, 1e-9);
    EXPECT_EQ(back.maxX(), 1366);
    EXPECT_EQ(back.height(), 1024);
}

TEST_F(DraggablePresentationTest, RightToLeftPanelStandsOnTheLeftWithAMirroredHandle) {
    start({1024, 768});
    // Set before the panel is presented, because the side is expected to be chosen during the
    // presentation.
    UIKit::PlatformSettings::setAppearanceSemanticContentAttribute(UIKit::UISemanticContentAttribute::forceRightToLeft);
    auto panel = presentPanel();
    auto& pc = controller();
    EXPECT_EQ(panel->view()->frame(), (CGRect{0, 0, 500, 768}));
    EXPECT_EQ(pc.verticalScrubberView().frame().minX(), 487.5);
    ASSERT_TRUE(pc.verticalScrubberView().image());
    // The side handle's image follows the layout direction. The sheet's handle does not, since a
    // sheet is placed the same way in both directions.
    EXPECT_TRUE(pc.verticalScrubberView().image()->flipsForRightToLeftLayoutDirection());
    ASSERT_TRUE(pc.horizontalScrubberView().image());
    EXPECT_FALSE(pc.horizontalScrubberView().image()->flipsForRightToLeftLayoutDirection());
    // The handle runs from 487.5 to 540.5, so the 40.5 points to the right of the panel's edge at
    // 500 are what can be seen beside it.
    EXPECT_GT(test::inkContrast(*driver, CGRect{500, 296.5, 40.5, 175}), 1.5)
        << "the mirrored bar, right of the panel";
    // On the left side the signs are reversed: moving right widens the panel, from 500 to 600.
    ASSERT_TRUE(driver->drag(pc.verticalScrubberView(), {100, 0}));
    EXPECT_EQ(panel->view()->frame(), (CGRect{0, 0, 600, 768}));
}

TEST_F(DraggablePresentationTest, OneDelegateServesPresentationsInTurnAndFreesWhatItShowed) {
    start({1024, 768});
    std::weak_ptr<UIKit::UIViewController> first;
    {
        auto panel = presentPanel();
        // Only a weak reference leaves this block, so after the dismissal the panel survives if
        // the delegate, the screen or the driver still holds it, which is what the check looks
        // for.
        first = panel;
    }
    auto* firstController = screen->draggableTransitionDelegate->presentationController().get();
    screen->dismiss(true);
    driver->advance(DraggablePresentationAnimator::duration);
    EXPECT_TRUE(first.expired());

    // Registering a scroll view while nothing is shown reaches the next panel.
    screen->draggableTransitionDelegate->setAdjustableScrollView(screen->table);
    auto second = presentPanel();
    // The delegate is reused, but the second panel gets a presentation controller of its own.
    EXPECT_NE(screen->draggableTransitionDelegate->presentationController().get(), firstController);
    EXPECT_EQ(screen->table->contentInset().right, 500);
    EXPECT_EQ(second->view()->frame().width(), 500);
}

TEST_F(DraggablePresentationTest, ScrollViewGoneBeforeTheSlideIsSkipped) {
    start({1024, 768});
    {
        auto table = UIKit::UIView::make<UIKit::UITableView>();
        // The table is destroyed at the end of this block. The delegate must therefore not keep it
        // alive or rely on it later, neither when sliding in nor when sliding out.
        screen->draggableTransitionDelegate->setAdjustableScrollView(table);
    }
    auto panel = presentPanel();
    EXPECT_EQ(panel->view()->frame().width(), 500);
    screen->dismiss(true);
    driver->advance(DraggablePresentationAnimator::duration);
    EXPECT_FALSE(screen->presentedViewController());
}

TEST(TouchForwardingViewTest, ForwardsOnlyTouchesThatLandOnItself) {
    auto base = UIKit::UIView::make(CGRect{0, 0, 400, 400});
    auto control = UIKit::UIView::make(CGRect{10, 10, 50, 50});
    base->addSubview(control);
    auto forwarding = UIKit::UIView::make<TouchForwardingView>(CGRect{0, 0, 400, 400});
    auto child = UIKit::UIView::make(CGRect{300, 300, 50, 50});
    forwarding->addSubview(child);
    forwarding->setPassthroughViews({base});

    // The point hits the forwarding view itself, so the search continues in the base and finds the
    // control there. The next point hits the forwarding view's own child, which keeps the touch.
    EXPECT_EQ(forwarding->hitTest({20, 20}, nullptr), control.get());
    EXPECT_EQ(forwarding->hitTest({320, 320}, nullptr), child.get());
    // The base itself takes the touch where no control is.
    EXPECT_EQ(forwarding->hitTest({200, 200}, nullptr), base.get());
    // Outside its own bounds of 400 by 400 the forwarding view takes nothing and forwards nothing.
    EXPECT_EQ(forwarding->hitTest({500, 500}, nullptr), nullptr);

    // A passthrough view that refuses touches leaves the touch swallowed.
    base->setUserInteractionEnabled(false);
    // The answer is the forwarding view and not null, which tells a refused touch from one outside
    // the bounds.
    EXPECT_EQ(forwarding->hitTest({20, 20}, nullptr), forwarding.get());
}

}  // namespace
}  // namespace plexora::testing
