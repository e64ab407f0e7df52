// The spinner of the action card: one rotation while it spins, the ring
// geometry from the shorter side, the endings' timing and colours.

#include "Extensions/CALayer+Persistence.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "PluginController/Views/IndefiniteLoadingView.h"

#include "ThemeTestSupport.h"

#include "UIKit/CAAnimation.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UIViewController.h"

#include <numbers>

namespace plexora::test {
namespace {

using UIKit::CGRect;
using UIKit::UIColor;
using UIKit::UITraitCollection;
using UIKit::UIUserInterfaceStyle;

// Gives the spinner a controller to take its theme from, and shares ownership of that controller
// so it stays alive as long as this source does.
class ThemeSource : public IndefiniteLoadingViewDelegate {
public:
    explicit ThemeSource(std::shared_ptr<UIKit::UIViewController> handler) : m_handler(std::move(handler)) {}
    std::shared_ptr<UIKit::UIViewController> themeHandler() const override { return m_handler; }

private:
    std::shared_ptr<UIKit::UIViewController> m_handler;
};

// Starts each test with a square 44 by 44 spinner that has no delegate; tests that need another
// shape or a theme set it themselves.
class IndefiniteLoadingViewTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        spinner = UIKit::UIView::make<IndefiniteLoadingView>(CGRect{0, 0, 44, 44});
    }
    // The completion count, kept by the test.
    std::function<void()> counter() {
        // The closure refers to the fixture, so every ending given a counter() in one test adds to
        // the same count.
        return [this] { ++completions; };
    }
    // Resolves a dynamic colour for one style through a local trait collection, leaving the view's
    // own traits as they are.
    UIColor resolved(const UIColor& colour, UIUserInterfaceStyle style) {
        UITraitCollection traits;
        traits.userInterfaceStyle = style;
        return colour.resolvedColor(traits);
    }

    std::shared_ptr<IndefiniteLoadingView> spinner;
    int completions = 0;
};

TEST_F(IndefiniteLoadingViewTest, OneRotationRunsAndALayoutPassRestartsIt) {
    spinner->startAnimating();
    // Holding the old animation keeps it alive, so a new one cannot take its address and pass for
    // the same object.
    auto first = spinner->outerRingLayer().animation("rotation");
    spinner->startAnimating();
    auto keys = spinner->outerRingLayer().animationKeys();
    ASSERT_EQ(keys, std::vector<std::string>{"rotation"});
    auto rotation = std::dynamic_pointer_cast<const UIKit::CABasicAnimation>(spinner->outerRingLayer().animation("rotation"));
    ASSERT_TRUE(rotation);
    EXPECT_NE(rotation, first) << "the old rotation was removed first";
    EXPECT_EQ(rotation->keyPath(), "transform.rotation");
    EXPECT_DOUBLE_EQ(rotation->duration(), 0.8);
    EXPECT_EQ(rotation->repeatCount(), UIKit::HUGE_REPEAT);
    EXPECT_TRUE(layerPersistentHelper(spinner->outerRingLayer())) << "kept across the background";

    // A layout pass swaps in a new rotation, yet the spinner counts as animating throughout.
    spinner->setNeedsLayout();
    spinner->layoutIfNeeded();
    EXPECT_NE(spinner->outerRingLayer().animation("rotation"), rotation);
    EXPECT_TRUE(spinner->isAnimating());
}

TEST_F(IndefiniteLoadingViewTest, AWideViewTakesEverySizeFromItsHeight) {
    // The shorter side is 60, so the centre is (30, 30) and the radius 29, one point inside the
    // half side. The layer bounds still cover the full 100 by 60.
    spinner->setFrame({0, 0, 100, 60});
    spinner->layoutIfNeeded();
    for (auto* ring : {&spinner->innerRingLayer(), &spinner->outerRingLayer()}) {
        ASSERT_TRUE(ring->path());
        const auto& arc = ring->path()->elements().front();
        EXPECT_EQ(arc.center, UIKit::CGPoint(30, 30));
        EXPECT_EQ(arc.radius, 29);
        EXPECT_EQ(ring->bounds(), CGRect(0, 0, 100, 60));
        EXPECT_EQ(ring->position(), UIKit::CGPoint(30, 30));
    }
    // Angles are in radians: the outer ring is an arc of less than a quarter turn, so its rotation
    // can be seen, while the inner ring is a full circle.
    EXPECT_DOUBLE_EQ(spinner->outerRingLayer().path()->elements().front().endAngle, 1.5);
    EXPECT_DOUBLE_EQ(spinner->innerRingLayer().path()->elements().front().endAngle, 2 * std::numbers::pi);
    // Half of 60, which makes the image view's background a circle.
    EXPECT_EQ(spinner->imageView().layer().cornerRadius(), 30);
    const auto& tick = spinner->tickLayer().path()->elements();
    ASSERT_EQ(tick.size(), 3u);
    // The tick scales with the shorter side too: its last point is (46.8, 18.6), where the width
    // of 100 would have put it at x = 78.
    EXPECT_EQ(tick[2].points.back(), UIKit::CGPoint(0.78 * 60, 0.31 * 60));
}

TEST_F(IndefiniteLoadingViewTest, TheTickEndingCompletes1Point3SecondsAfterTheCallAndLeavesTheTick) {
    spinner->startAnimating();
    spinner->completeAnimating(counter());
    EXPECT_TRUE(spinner->outerRingLayer().isHidden());
    EXPECT_FALSE(spinner->imageView().isHidden());
    EXPECT_EQ(spinner->imageView().alpha(), 1.0);
    // The waits below add up to 0.1 + 0.4 + 0.79 = 1.29 seconds with no completion, and the last
    // 0.01 brings it at 1.3.
    advance(0.1);
    EXPECT_FALSE(spinner->tickLayer().isHidden());
    EXPECT_TRUE(spinner->tickLayer().animation("strokeEnd"));
    advance(0.4);
    EXPECT_EQ(completions, 0) << "the stroke is done but the pause is not";
    advance(0.79);
    EXPECT_EQ(completions, 0);
    advance(0.01);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(spinner->isAnimating());
    EXPECT_FALSE(spinner->isHidden()) << "hidesWhenStopped is off";
    EXPECT_FALSE(spinner->tickLayer().isHidden());
    // Stopping removes the rotation as well; hiding the ring alone would leave it running unseen.
    EXPECT_TRUE(spinner->outerRingLayer().animationKeys().empty());
}

// The time in seconds from the call to the completion: the movement's own length plus one second,
// so 0.3 + 1 for the pop and 0.4 + 1 for the vibration.
struct MovementCase {
    ImageAnimationType movement;
    double completesAfter;
};

class SpinnerMovementTest : public IndefiniteLoadingViewTest, public ::testing::WithParamInterface<MovementCase> {};

TEST_P(SpinnerMovementTest, TheImageEndingCompletesASecondAfterItsMovementAndHidesWhenAsked) {
    spinner->setHidesWhenStopped(true);
    spinner->startAnimating();
    // No image is passed, so the coloured circle is what moves, and the tick stays hidden.
    spinner->completeAnimating(nullptr, GetParam().movement, counter());
    EXPECT_TRUE(spinner->tickLayer().isHidden());
    EXPECT_EQ(spinner->imageView().image(), nullptr) << "the filled circle alone";
    // Stops just short of the end, which pins the completion to within 0.01 seconds.
    advance(GetParam().completesAfter - 0.01);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(spinner->imageView().transform().isIdentity()) << "the movement ends where it started";
    advance(0.01);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(spinner->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Movements, SpinnerMovementTest,
                         ::testing::Values(MovementCase{ImageAnimationType::pop, 1.3},
                                           MovementCase{ImageAnimationType::vibrate, 1.4}));

TEST_F(IndefiniteLoadingViewTest, ALayoutPassDuringAnEndingKeepsTheEndingOnScreen) {
    spinner->startAnimating();
    spinner->completeAnimating(counter());
    // A layout pass restarts the rotation while the spinner spins. During an ending it must not
    // bring the rings back or delay the completion.
    spinner->setFrame({0, 0, 60, 60});
    spinner->layoutIfNeeded();
    EXPECT_TRUE(spinner->outerRingLayer().isHidden()) << "the rings stay away";
    EXPECT_FALSE(spinner->imageView().isHidden());
    advance(1.3);
    EXPECT_EQ(completions, 1);
}

TEST_F(IndefiniteLoadingViewTest, ALaterEndingTakesOverButTheEarlierCompletionStillRunsOnce) {
    int first = 0;
    spinner->startAnimating();
    spinner->completeAnimating([&] { ++first; });
    advance(0.5);
    spinner->setHidesWhenStopped(true);
    spinner->completeAnimating(nullptr, ImageAnimationType::vibrate, counter());
    advance(0.8);
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(spinner->isHidden()) << "the stale ending left the view alone";
    EXPECT_TRUE(spinner->isAnimating());
    advance(0.6);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(spinner->isHidden());
    // A long wait afterwards shows that neither completion runs a second time.
    advance(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(completions, 1);
}

TEST_F(IndefiniteLoadingViewTest, ColoursFollowTheHandlersThemeAndTheInterfaceStyle) {
    // No delegate: white marks on a circle of the view's tint.
    spinner->setTintColor(UIColor::red());
    EXPECT_EQ(resolved(spinner->imageViewTintColor(), UIUserInterfaceStyle::dark), UIColor::white());
    EXPECT_EQ(*spinner->imageView().backgroundColor(), UIColor::red());
    EXPECT_EQ(*spinner->outerRingLayer().strokeColor(), UIColor::red());

    // The second preset theme in dark mode draws the marks black.
    auto handler = UIKit::UIViewController::make();
    // Presets are counted from 0, so 1 is the second.
    setTheme(*handler, makeTheme(1));
    auto source = std::make_shared<ThemeSource>(handler);
    spinner->setDelegate(source);
    // Called by hand so that the colours already set on the circle and the ring are worked out
    // again with the new delegate.
    spinner->tintColorDidChange();
    EXPECT_EQ(resolved(spinner->imageViewTintColor(), UIUserInterfaceStyle::dark), UIColor::black());
    EXPECT_EQ(resolved(spinner->imageViewTintColor(), UIUserInterfaceStyle::light), UIColor::white());
    const auto themeColour = getThemeColour(makeTheme(1), false);
    ASSERT_TRUE(themeColour);
    EXPECT_EQ(*spinner->imageView().backgroundColor(), *themeColour);
    EXPECT_EQ(*spinner->outerRingLayer().strokeColor(), *themeColour);

    // Any other preset stays white.
    setTheme(*handler, makeTheme(3));
    // No tintColorDidChange is needed for this check: the mark colour is worked out from the
    // handler's current theme when it is asked for.
    EXPECT_EQ(resolved(spinner->imageViewTintColor(), UIUserInterfaceStyle::dark), UIColor::white());

    // Before system version 13 the marks are plain white.
    setTheme(*handler, makeTheme(1));
    // Set while the second preset is in force, the one that otherwise gives black marks in dark
    // mode, so plain white here can only come from the version.
    UIKit::PlatformSettings::setSystemVersion("12.4");
    EXPECT_FALSE(spinner->imageViewTintColor().isDynamic());
    EXPECT_EQ(spinner->imageViewTintColor(), UIColor::white());
}

}  // namespace
}  // namespace plexora::test
