/*
 * Drives gesture recognisers with simulated touches and checks their states, the actions they fire
 * and who may stop them. Most tests attach recognisers to a view and call the simulate methods,
 * whose result tells whether the step was accepted; the last one taps a window and follows the
 * touch up the view tree. State carries over from step to step, so a recogniser left in progress
 * affects the checks after it.
 */
#include "ViewTestFixture.h"

#include "UIKit/UIControl.h"
#include "UIKit/UIGestureRecognizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace UIKit;

namespace {

class GestureTest : public ViewTestFixture {};

// Refuses every start until the test sets allow, so one delegate covers both answers.
struct Refusing : UIGestureRecognizerDelegate {
    bool allow = false;
    bool gestureRecognizerShouldBegin(UIGestureRecognizer&) override { return allow; }
};

}  // namespace

TEST_F(GestureTest, PanMovesThroughItsStatesWithTranslationAndVelocity) {
    auto view = UIView::make(CGRect(0, 0, 100, 100));
    auto pan = std::make_shared<UIPanGestureRecognizer>();
    std::vector<std::string> seen;
    // Each call records state:translation/velocity, with 1 for began, 2 for changed and 3 for
    // ended, so the list checks the order as well as the values.
    pan->addAction([&](UIGestureRecognizer& r) {
        auto& p = static_cast<UIPanGestureRecognizer&>(r);
        seen.push_back(std::to_string(int(r.state())) + ":" + toString(p.translation(nullptr)) + "/" +
                       toString(p.velocity(nullptr)));
    });
    view->addGestureRecognizer(pan);
    EXPECT_EQ(pan->view(), view.get());

    EXPECT_TRUE(pan->simulateBegan({10, 10}));
    EXPECT_TRUE(pan->simulateChanged({30, 10}, {20, 0}, {200, 0}));
    EXPECT_TRUE(pan->simulateEnded({40, 10}, {30, 0}, {100, 0}));
    EXPECT_EQ(seen, (std::vector<std::string>{"1:(0, 0)/(0, 0)", "2:(20, 0)/(200, 0)", "3:(30, 0)/(100, 0)"}));
    // The last touch position stays readable after the gesture has ended.
    EXPECT_EQ(pan->location(view.get()), (CGPoint{40, 10}));

    seen.clear();
    EXPECT_FALSE(pan->simulateCancelled()) << "nothing in progress";
    EXPECT_TRUE(pan->simulateBegan({0, 0}));
    EXPECT_TRUE(pan->simulateCancelled());
    EXPECT_EQ(pan->state(), UIGestureRecognizerState::cancelled);
    // One call for began and one for cancelled; the refused cancel before them fired nothing.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(GestureTest, APanResetToZeroCountsFromThereAndADisabledTouchStaysOver) {
    auto view = UIView::make(CGRect(0, 0, 100, 100));
    auto pan = std::make_shared<UIPanGestureRecognizer>();
    std::vector<CGPoint> steps;
    pan->addAction([&](UIGestureRecognizer& r) {
        auto& p = static_cast<UIPanGestureRecognizer&>(r);
        if (r.state() != UIGestureRecognizerState::changed) return;
        steps.push_back(p.translation(nullptr));
        // Resetting inside the action makes the next translation count from here. The touch then
        // reports (25, 5) in total, of which (10, 0) is already used, so the second step is (15,
        // 5).
        p.setTranslation({0, 0}, nullptr);
    });
    view->addGestureRecognizer(pan);
    // The finger's translation since the touch began, as a drag reports it.
    pan->simulateBegan({10, 10});
    pan->simulateChanged({20, 10}, {10, 0});
    pan->simulateChanged({35, 15}, {25, 5});
    pan->simulateEnded({35, 15}, {25, 5});
    EXPECT_EQ(steps, (std::vector<CGPoint>{{10, 0}, {15, 5}})) << "each step since the last reset";

    // Disabled while its touch is down, the rest of that touch is lost even
    // once enabled again; the next touch counts.
    int changes = 0;
    // Added beside the first action, which stays attached.
    pan->addAction([&](UIGestureRecognizer& r) {
        if (r.state() == UIGestureRecognizerState::began) {
            // Switching off and on inside the began action ends the touch in progress: the start
            // itself is still accepted, but the later change and end return false and the state is
            // back at possible.
            r.setEnabled(false);
            r.setEnabled(true);
        }
        if (r.state() == UIGestureRecognizerState::changed) ++changes;
    });
    EXPECT_TRUE(pan->simulateBegan({10, 10}));
    EXPECT_FALSE(pan->simulateChanged({20, 10}, {10, 0}));
    EXPECT_FALSE(pan->simulateEnded({20, 10}, {10, 0}));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(pan->state(), UIGestureRecognizerState::possible);
}

TEST_F(GestureTest, DelegateAndFailureRequirementsGateTheStart) {
    auto view = UIView::make(CGRect(0, 0, 100, 100));
    auto longPress = std::make_shared<UILongPressGestureRecognizer>();
    auto delegate = std::make_shared<Refusing>();
    longPress->setDelegate(delegate);
    int fired = 0;
    longPress->addAction([&](UIGestureRecognizer&) { ++fired; });
    view->addGestureRecognizer(longPress);

    EXPECT_FALSE(longPress->simulateBegan({1, 1}));
    // A refused start leaves the recogniser failed, and no action fires. The next simulateBegan
    // works without a call to reset.
    EXPECT_EQ(longPress->state(), UIGestureRecognizerState::failed);
    EXPECT_EQ(fired, 0);
    delegate->allow = true;
    EXPECT_TRUE(longPress->simulateBegan({1, 1}));
    EXPECT_EQ(fired, 1);

    auto swipe = std::make_shared<UISwipeGestureRecognizer>();
    swipe->setDirection(UISwipeGestureRecognizerDirection::left);
    auto tap = std::make_shared<UITapGestureRecognizer>();
    // The tap may only fire once the long press is out of the way. That one is still in its began
    // state from the start above, so the first tap is refused.
    tap->requireToFail(longPress);
    view->addGestureRecognizer(swipe);
    view->addGestureRecognizer(tap);
    EXPECT_FALSE(tap->simulateRecognized({1, 1})) << "waits while the long press is recognised";
    longPress->simulateEnded({1, 1});
    // The long press is ended and then reset before the tap is tried again, so it no longer holds
    // the tap back.
    longPress->reset();
    EXPECT_TRUE(tap->simulateRecognized({1, 1}));
    // A swipe against the configured direction is not recognised at all.
    EXPECT_FALSE(swipe->simulateSwipe(UISwipeGestureRecognizerDirection::right, {1, 1}));
    EXPECT_TRUE(swipe->simulateSwipe(UISwipeGestureRecognizerDirection::left, {1, 1}));

    auto pinch = std::make_shared<UIPinchGestureRecognizer>();
    view->addGestureRecognizer(pinch);
    pinch->simulatePinch(UIGestureRecognizerState::began, {50, 50}, 1.0);
    pinch->simulatePinch(UIGestureRecognizerState::changed, {50, 50}, 2.5, 0.3);
    EXPECT_DOUBLE_EQ(pinch->scale(), 2.5);

    pinch->setEnabled(false);
    EXPECT_EQ(pinch->state(), UIGestureRecognizerState::possible) << "disabling cancels and resets";
    // Drops the test's pointer to the view, while the recognisers live on through their own shared
    // pointers. The tap must then report no view and refuse touches.
    view.reset();
    EXPECT_EQ(tap->view(), nullptr) << "a recogniser outliving its view forgets it";
    EXPECT_FALSE(tap->simulateRecognized({1, 1}));
}

TEST_F(GestureTest, WindowTapReachesTheFirstRecogniserOrControlUpTheTree) {
    auto window = makeWindow();
    auto card = UIView::make(CGRect(0, 0, 200, 200));
    auto button = UIView::make<UIControl>(CGRect(10, 10, 50, 30));
    auto label = UIView::make(CGRect(100, 100, 50, 30));
    card->addSubview(button);
    card->addSubview(label);
    window->addSubview(card);
    int cardTaps = 0, buttonTaps = 0;
    auto tap = std::make_shared<UITapGestureRecognizer>([&](UIGestureRecognizer&) { ++cardTaps; });
    card->addGestureRecognizer(tap);
    button->addHandler([&](UIControl&) { ++buttonTaps; }, UIControlEvents::touchUpInside);

    // window->tap returns the view that took the touch. The point lies inside the label, whose
    // frame starts at (100, 100), but the card answers.
    EXPECT_EQ(window->tap({110, 110}), card.get()) << "the label has no handler; its parent's recogniser takes it";
    EXPECT_EQ(cardTaps, 1);
    EXPECT_EQ(tap->location(nullptr), (CGPoint{110, 110}));
    EXPECT_EQ(window->tap({20, 20}), button.get());
    EXPECT_EQ(buttonTaps, 1);
    // The button took that touch, so the card's recogniser did not count it as well.
    EXPECT_EQ(cardTaps, 1);

    button->setEnabled(false);
    window->tap({20, 20});
    EXPECT_EQ(buttonTaps, 1) << "a disabled control passes the touch on";
    EXPECT_EQ(cardTaps, 2);
    label->setHidden(true);
    card->setUserInteractionEnabled(false);
    // With the label hidden and the card not interactive, nothing below the window can take the
    // touch, so the window itself is returned and no count changes.
    EXPECT_EQ(window->tap({110, 110}), window.get());
    EXPECT_EQ(cardTaps, 2);
}
