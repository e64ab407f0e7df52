/*
 * Checks animations against a test clock: view changes land at once, while completions wait for
 * time to pass. Static `UIView` calls leave records in one log shared by the whole process, which
 * the tests read back for kind, timing and options; a property animator is held as an object and
 * asked for its own state. `pump()` and `advance()` come from the fixture, and the waits stop just
 * short of a deadline before crossing it.
 */
#include "ViewTestFixture.h"

#include "UIKit/UIViewPropertyAnimator.h"

#include <gtest/gtest.h>

#include <vector>

using namespace UIKit;

namespace {
class AnimationTest : public ViewTestFixture {};
}  // namespace

TEST_F(AnimationTest, EndStateAppliesAtOnceAndCompletionWaitsForDelayPlusDuration) {
    auto view = UIView::make();
    std::vector<bool> finished;
    UIView::animate(0.3, 0.1, UIViewAnimationOptions::curveEaseOut, [&] { view->setAlpha(0); },
                    [&](bool done) { finished.push_back(done); });
    EXPECT_EQ(view->alpha(), 0) << "the end state is there at once";
    const auto record = UIView::lastAnimation();
    ASSERT_TRUE(record);
    EXPECT_DOUBLE_EQ(record->duration, 0.3);
    EXPECT_DOUBLE_EQ(record->delay, 0.1);
    EXPECT_TRUE(has(record->options, UIViewAnimationOptions::curveEaseOut));
    pump();
    // Due at 0.1 + 0.3 = 0.4 seconds: 0.39 must leave the completion pending, and the next 0.01
    // reaches the deadline exactly.
    advance(0.39);
    EXPECT_TRUE(finished.empty());
    advance(0.01);
    EXPECT_EQ(finished, std::vector<bool>{true});
}

TEST_F(AnimationTest, ZeroDurationAndDisabledAnimationsCompleteOnTheNextTurn) {
    int completions = 0;
    UIView::animate(0, [] {}, [&](bool) { ++completions; });
    EXPECT_EQ(completions, 0) << "never inside the call";
    UIView::performWithoutAnimation([&] {
        EXPECT_FALSE(UIView::areAnimationsEnabled());
        // The five seconds count for nothing while animations are disabled: this completion
        // arrives in the same `pump()` as the zero-duration one, with no `advance()` at all.
        UIView::animate(5, [] {}, [&](bool) { ++completions; });
    });
    EXPECT_TRUE(UIView::areAnimationsEnabled());
    pump();
    EXPECT_EQ(completions, 2);
}

TEST_F(AnimationTest, SpringTransitionAndKeyframesAreRecorded) {
    auto container = UIView::make();
    auto oldView = UIView::make(), newView = UIView::make();
    // The transition swaps the views inside the old one's superview, so `oldView` needs a parent
    // first; that parent is also the view the record points to.
    container->addSubview(oldView);
    UIView::animate(0.5, 0, 0.8, 0.2, UIViewAnimationOptions::none, [] {});
    UIView::transition(oldView, newView, 0.25, UIViewAnimationOptions::transitionCrossDissolve);
    int keyframes = 0;
    UIView::animateKeyframes(1, 0, UIViewAnimationOptions::none, [&] {
        UIView::addKeyframe(0, 0.5, [&] { ++keyframes; });
        UIView::addKeyframe(0.5, 0.5, [&] { ++keyframes; });
    });
    const auto& log = UIView::animationLog();
    // Three calls, three records: the two keyframes add none of their own, though both their
    // blocks have run by now without the clock moving. The count relies on the log being empty
    // when the test starts.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind, AnimationKind::spring);
    EXPECT_DOUBLE_EQ(log[0].dampingRatio, 0.8);
    EXPECT_EQ(log[1].kind, AnimationKind::transition);
    EXPECT_EQ(log[1].transitionView.lock(), container);
    EXPECT_EQ(container->subviews(), std::vector<std::shared_ptr<UIView>>{newView});
    EXPECT_EQ(keyframes, 2);
}

TEST_F(AnimationTest, TheLogKeepsTheLatestAnimationsOnlyWhateverRunsInTheProcess) {
    // Every screen opened logs a few: a long-lived process must not keep them
    // all, and a test reading back the last few still finds them.
    const size_t runs = 5000;
    // Each duration doubles as a serial number, so a surviving record tells which call made it.
    for (size_t i = 1; i <= runs; ++i) UIView::animate(double(i), [] {});
    const auto& log = UIView::animationLog();
    EXPECT_GE(log.size(), 100u);
    EXPECT_LE(log.size(), 1000u);
    // The latest, oldest first, none missing in between.
    ASSERT_FALSE(log.empty());
    // If 100 records are kept, the first must be 5000 - 100 + 1 + 0 = 4901 and the last 5000. The
    // formula follows the log's actual size, so the exact cap may change within the bounds above.
    for (size_t i = 0; i < log.size(); ++i)
        EXPECT_DOUBLE_EQ(log[i].duration, double(runs - log.size() + 1 + i)) << "record " << i;
    EXPECT_DOUBLE_EQ(UIView::lastAnimation()->duration, double(runs));

    UIView::clearAnimationLog();
    UIView::animate(0.25, [] {});
    ASSERT_EQ(UIView::animationLog().size(), 1u);
    EXPECT_DOUBLE_EQ(UIView::animationLog().front().duration, 0.25);
}

TEST_F(AnimationTest, PropertyAnimatorRunsPausesAndStops) {
    auto view = UIView::make();
    std::vector<UIViewAnimatingPosition> ends;
    auto animator = std::make_shared<UIViewPropertyAnimator>(1.0, UIViewAnimationCurve::linear,
                                                             [&] { view->setAlpha(0.2); });
    animator->addCompletion([&](UIViewAnimatingPosition p) { ends.push_back(p); });
    // Building the animator must not run its block; only starting it does.
    EXPECT_EQ(view->alpha(), 1);
    animator->startAnimation();
    EXPECT_FLOAT_EQ(view->alpha(), 0.2);
    advance(0.25);
    EXPECT_NEAR(animator->fractionComplete(), 0.25, 1e-9);
    animator->pauseAnimation();
    // Paused time must not count: after five seconds the fraction is still 0.25, which leaves 0.75
    // to run. Once resumed, 0.74 falls short and 0.01 more ends it.
    advance(5);
    EXPECT_TRUE(ends.empty());
    EXPECT_NEAR(animator->fractionComplete(), 0.25, 1e-9);
    animator->startAnimation();
    advance(0.74);
    EXPECT_TRUE(ends.empty());
    advance(0.01);
    EXPECT_EQ(ends, std::vector<UIViewAnimatingPosition>{UIViewAnimatingPosition::end});
    EXPECT_EQ(animator->state(), UIViewAnimatingState::inactive);

    auto stopped = std::make_shared<UIViewPropertyAnimator>(1.0, UIViewAnimationCurve::linear);
    int stoppedCompletions = 0;
    stopped->addCompletion([&](UIViewAnimatingPosition) { ++stoppedCompletions; });
    stopped->startAnimation();
    stopped->stopAnimation(true);
    // Twice the animator's duration, so a completion that was merely postponed would show up here.
    advance(2);
    EXPECT_EQ(stoppedCompletions, 0) << "stopping without finishing drops the completions";
    EXPECT_EQ(stopped->state(), UIViewAnimatingState::inactive);
}
