/*
 * Checks that a slider keeps its value in range and sends change events for each drag step or just
 * for the last one.
 */
#include "TextTestFixture.h"

#include "UIKit/UISlider.h"

#include <gtest/gtest.h>

using namespace UIKit;

namespace {
class SliderTest : public TextTestFixture {};
}  // namespace

TEST_F(SliderTest, DragsClampAndReportContinuouslyOrAtTheEnd) {
    auto slider = UIView::make<UISlider>();
    slider->setMinimumValue(0);
    slider->setMaximumValue(10);
    std::vector<float> values;
    slider->addHandler([&](UIControl& c) { values.push_back(static_cast<UISlider&>(c).value()); },
                       UIControlEvents::valueChanged);
    slider->setValue(20);
    EXPECT_EQ(slider->value(), 10);
    // The repeated 5 sends nothing and -3 clamps to 0, so four steps give three events.
    EXPECT_TRUE(slider->slide({4, 5, 5, -3}));
    EXPECT_EQ(values, (std::vector<float>{4, 5, 0}));
    values.clear();
    slider->setContinuous(false);
    slider->slide({2, 3});
    EXPECT_EQ(values, (std::vector<float>{3}));
    // Lowering the maximum pulls the current value down from 3.
    slider->setMaximumValue(1);
    EXPECT_EQ(slider->value(), 1);
}
