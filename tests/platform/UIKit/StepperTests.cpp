/*
 * Checks that a stepper stops at its bounds, wraps when told to, and reports only real changes.
 */
#include "TextTestFixture.h"

#include "UIKit/UIStepper.h"

#include <gtest/gtest.h>

using namespace UIKit;

namespace {
class StepperTest : public TextTestFixture {};
}  // namespace

TEST_F(StepperTest, StepsStopAtTheBoundsOrWrap) {
    auto stepper = UIView::make<UIStepper>();
    stepper->setMinimumValue(0);
    stepper->setMaximumValue(1);
    stepper->setStepValue(0.4);
    stepper->setStepValue(0);  // ignored
    EXPECT_EQ(stepper->stepValue(), 0.4);
    int changes = 0;
    stepper->addHandler([&](UIControl&) { ++changes; }, UIControlEvents::valueChanged);

    // At the minimum without wrapping a decrement is refused and sends no event.
    EXPECT_FALSE(stepper->tapDecrement());
    EXPECT_TRUE(stepper->tapIncrement());
    EXPECT_TRUE(stepper->tapIncrement());
    EXPECT_TRUE(stepper->tapIncrement());
    EXPECT_DOUBLE_EQ(stepper->value(), 1);  // 1.2 clamps to the maximum
    EXPECT_FALSE(stepper->tapIncrement());
    // The values were 0.4, 0.8 and 1; the refused taps at both ends are not counted.
    EXPECT_EQ(changes, 3);

    stepper->setWraps(true);
    // With wrapping on, stepping past the maximum lands on the minimum, and the next decrement
    // goes back.
    EXPECT_TRUE(stepper->tapIncrement());
    EXPECT_DOUBLE_EQ(stepper->value(), 0);
    EXPECT_TRUE(stepper->tapDecrement());
    EXPECT_DOUBLE_EQ(stepper->value(), 1);
    stepper->setEnabled(false);
    EXPECT_FALSE(stepper->tapDecrement());
}
