/*
 * Moves a viewer between two places, a child inside a host's view and a full-screen presentation,
 * and checks the animator that switches it. The viewer's view logs each frame it is given, a
 * delegate logs each reported state, and the test driver lays out pending work and advances time.
 * Tests wire the animator to the host first, then collapse to embed the viewer, and only then
 * expand it.
 */
#include "Presentation/ExpandCollapseAnimator.h"

#include "support/RuntimeFixture.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

#include <optional>
#include <vector>

namespace plexora::testing {
namespace {

using UIKit::CGRect;

// Records each frame it is given with the corner radius in force then.
class RecordingView : public UIKit::UIView {
public:
    struct Step {
        CGRect frame;
        UIKit::CGFloat cornerRadius;
    };
    ~RecordingView() override;
    void setFrame(const CGRect& frame) override {
        // Recorded before the frame is applied, so a step keeps the radius of that moment even if
        // the layer's radius changes later in the same transition.
        steps.push_back({frame, layer().cornerRadius()});
        UIView::setFrame(frame);
    }
    std::vector<Step> steps;
};
RecordingView::~RecordingView() = default;

class Viewer : public UIKit::UIViewController {
public:
    ~Viewer() override;
    void loadView() override { setView(UIKit::UIView::make<RecordingView>()); }
    // The cast is unchecked and relies on loadView having made the view.
    RecordingView& recording() { return static_cast<RecordingView&>(*view()); }
};
Viewer::~Viewer() = default;

class StateObserver : public ExpandCollapseAnimatorDelegate {
public:
    ~StateObserver() override;
    // Reads the state during the callback, so the log shows what the animator answers at that
    // moment. The animator must still be alive here.
    void animatorDidChangeState() override { states.push_back(animator.lock()->expanded()); }
    std::weak_ptr<ExpandCollapseAnimator> animator;
    std::vector<bool> states;
};
StateObserver::~StateObserver() = default;

class ExpandCollapseTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        settings.emplace();
        UIKit::PlatformSettings::setMainScreenSize({390, 844});
        host = UIKit::UIViewController::make();
        // The origin is off zero so that the view's frame, {40, 100, 300, 200}, and its bounds,
        // {0, 0, 300, 200}, can't be mistaken for each other.
        hostView = UIKit::UIView::make(CGRect{40, 100, 300, 200});
        hostView->layer().setCornerRadius(12);
        host->view()->addSubview(hostView);
        driver = std::make_unique<UIKit::TestDriver>(host);
        viewer = UIKit::UIViewController::make<Viewer>();
        animator = std::make_shared<ExpandCollapseAnimator>(viewer);
        observer->animator = animator;
    }

    // Kept out of SetUp so that a test can look at the animator before it has a host, or wire it
    // only in part.
    void wire() {
        animator->setDelegate(observer);
        animator->setEmbeddedView(hostView);
        animator->setEmbeddedViewController(host);
    }

    void TearDown() override {
        driver.reset();
        animator.reset();
        viewer.reset();
        host.reset();
        settings.reset();
        RuntimeFixture::TearDown();
    }

    bool pinnedToHostView() {
        // Lets pending layout run first; the frame is compared only afterwards.
        driver->pump();
        return viewer->parent() == host && viewer->view()->superview() == hostView.get() &&
               viewer->view()->frame() == hostView->bounds() && !viewer->view()->translatesAutoresizingMaskIntoConstraints();
    }

    std::optional<UIKit::ScopedPlatformSettings> settings;
    std::shared_ptr<UIKit::UIViewController> host;
    std::shared_ptr<UIKit::UIView> hostView;
    std::unique_ptr<UIKit::TestDriver> driver;
    std::shared_ptr<Viewer> viewer;
    std::shared_ptr<ExpandCollapseAnimator> animator;
    std::shared_ptr<StateObserver> observer = std::make_shared<StateObserver>();
};

TEST_F(ExpandCollapseTest, FirstCollapseEmbedsAtOnceWithoutAnimating) {
    EXPECT_TRUE(animator->expanded());
    wire();
    UIKit::UIView::clearAnimationLog();
    animator->collapse();
    EXPECT_FALSE(animator->expanded());
    EXPECT_EQ(observer->states, std::vector<bool>{false});
    EXPECT_TRUE(UIKit::UIView::animationLog().empty());
    EXPECT_TRUE(pinnedToHostView());
}

TEST_F(ExpandCollapseTest, ExpandGrowsFromTheHostRectangleAndCollapseReturnsIntoIt) {
    wire();
    animator->collapse();
    driver->pump();
    auto& steps = viewer->recording().steps;
    // Drops the frames set while embedding, so that index 0 below is the first frame of the
    // expansion.
    steps.clear();

    animator->expand();
    const CGRect hostRect{40, 100, 300, 200};
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[0].frame, hostRect);
    // The growth starts with the host view's corners and ends square.
    EXPECT_EQ(steps[1].frame, (CGRect{0, 0, 390, 844}));
    EXPECT_EQ(steps[1].cornerRadius, 12);
    // The layer already holds its final radius although no time has passed; the 12 survives only
    // in the recorded step.
    EXPECT_EQ(viewer->view()->layer().cornerRadius(), 0);
    EXPECT_TRUE(viewer->view()->clipsToBounds());
    ASSERT_TRUE(UIKit::UIView::lastAnimation());
    EXPECT_EQ(UIKit::UIView::lastAnimation()->duration, 0.3);
    // The frames are final but the new state is not yet reported; that comes once the 0.3 seconds
    // have run.
    EXPECT_EQ(observer->states, std::vector<bool>{false});
    driver->advance(0.3);
    EXPECT_TRUE(animator->expanded());
    EXPECT_EQ(observer->states, (std::vector<bool>{false, true}));
    EXPECT_EQ(host->presentedViewController(), viewer);
    EXPECT_FALSE(viewer->parent());

    steps.clear();
    animator->collapse();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[0].frame, hostRect);
    driver->advance(0.3);
    EXPECT_FALSE(host->presentedViewController());
    EXPECT_EQ(observer->states, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(pinnedToHostView());
    // And back out again.
    animator->expand();
    driver->advance(0.3);
    EXPECT_EQ(host->presentedViewController(), viewer);
}

TEST_F(ExpandCollapseTest, CollapsingAnEmbeddedViewerLeavesAPresentedHostAlone) {
    auto root = UIKit::UIViewController::make();
    driver = std::make_unique<UIKit::TestDriver>(root);
    // The host is itself presented here. In UIKit a dismissal sent to a controller that presents
    // nothing passes to its presenter, so a stray one during collapse could take the host away.
    root->present(host, false);
    driver->pump();
    wire();
    animator->collapse();
    animator->collapse();
    driver->pump();
    EXPECT_EQ(root->presentedViewController(), host);
    // The second collapse changes nothing on screen but is still reported, hence two entries.
    EXPECT_EQ(observer->states, (std::vector<bool>{false, false}));
    EXPECT_TRUE(pinnedToHostView());
}

TEST_F(ExpandCollapseTest, WithoutAHostViewNothingMovesAndPresentationIsPlain) {
    animator->setEmbeddedViewController(host);
    animator->setEmbeddedView(hostView);
    // Clearing the view after setting it must undo the wiring, even though the host controller
    // stays set.
    animator->setEmbeddedView({});
    EXPECT_FALSE(viewer->transitioningDelegate());
    EXPECT_EQ(viewer->modalPresentationStyle(), UIKit::UIModalPresentationStyle::fullScreen);
    animator->collapse();
    animator->expand();
    animator->embed();
    driver->pump();
    EXPECT_FALSE(viewer->parent());
    EXPECT_FALSE(host->presentedViewController());
    // Still the initial value: without a host view, collapse leaves the state alone.
    EXPECT_TRUE(animator->expanded());
}

TEST_F(ExpandCollapseTest, HostViewGoneMidwayCompletesTheTransitionWithoutAnimation) {
    wire();
    animator->collapse();
    driver->pump();
    animator->expand();
    driver->advance(0.3);
    ASSERT_EQ(host->presentedViewController(), viewer);
    hostView->removeFromSuperview();
    // The superview has let go above, and this gives up the fixture's own reference.
    hostView.reset();
    UIKit::UIView::clearAnimationLog();
    // Asks for animation and goes straight to the viewer instead of through collapse. Time is
    // never advanced, so the dismissal has to finish on the pump alone.
    viewer->dismiss(true);
    driver->pump();
    EXPECT_FALSE(host->presentedViewController());
    EXPECT_TRUE(UIKit::UIView::animationLog().empty());
}

}  // namespace
}  // namespace plexora::testing
