/*
 * Checks that a switch flips and reports on user input, but stays put while it is hidden with its
 * parent or disabled.
 */
#include "TextTestFixture.h"

#include "UIKit/UISwitch.h"

#include <gtest/gtest.h>

using namespace UIKit;

namespace {
class SwitchTest : public TextTestFixture {};
}  // namespace

TEST_F(SwitchTest, ToggleFlipsAndReportsOnlyWhenReachable) {
    auto container = UIView::make<UIView>();
    auto toggle = UIView::make<UISwitch>();
    container->addSubview(toggle);
    std::vector<bool> values;
    toggle->addHandler([&](UIControl& c) { values.push_back(static_cast<UISwitch&>(c).isOn()); },
                       UIControlEvents::valueChanged);
    toggle->setOn(true, true);
    EXPECT_TRUE(values.empty());  // in code: no event
    EXPECT_TRUE(toggle->toggle());
    EXPECT_FALSE(toggle->isOn());
    // Hiding the parent is enough: the switch itself is not marked hidden, yet it cannot be
    // toggled.
    container->setHidden(true);
    EXPECT_FALSE(toggle->toggle());
    container->setHidden(false);
    toggle->setEnabled(false);
    EXPECT_FALSE(toggle->simulateTap());
    toggle->setEnabled(true);
    EXPECT_TRUE(toggle->simulateTap());
    // Two of the four attempts got through: on to off, then off to on.
    EXPECT_EQ(values, (std::vector<bool>{false, true}));
    // The switch is on here, and without a tint of its own its track is the system green.
    EXPECT_EQ(toggle->currentTrackColor(), UIColor::systemGreen());
    toggle->setOnTintColor(UIColor::purple());
    EXPECT_EQ(toggle->currentTrackColor(), UIColor::purple());
}
