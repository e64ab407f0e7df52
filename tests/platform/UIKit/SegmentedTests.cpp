/*
 * Checks how a segmented control keeps its selection through taps, disabled segments, insertions
 * and removals, and when it reports a change.
 */
#include "TextTestFixture.h"

#include "UIKit/UISegmentedControl.h"

#include <gtest/gtest.h>

using namespace UIKit;

namespace {
class SegmentedTest : public TextTestFixture {};
}  // namespace

TEST_F(SegmentedTest, SelectionEventsAndDisabledSegments) {
    auto control = UIView::make<UISegmentedControl>(std::vector<std::string>{"Day", "Week", "Month"});
    std::vector<int> selections;
    control->addHandler(
        [&](UIControl& c) {
            selections.push_back(static_cast<UISegmentedControl&>(c).selectedSegmentIndex());
        },
        UIControlEvents::valueChanged);
    EXPECT_EQ(control->selectedSegmentIndex(), UISegmentedControl::noSegment);
    // With three segments the valid indexes are 0 to 2, so 7 selects nothing.
    control->setSelectedSegmentIndex(7);
    EXPECT_EQ(control->selectedSegmentIndex(), UISegmentedControl::noSegment);

    control->setEnabled(false, 1);
    EXPECT_FALSE(control->tapSegment(1));
    EXPECT_TRUE(control->tapSegment(2));
    EXPECT_TRUE(control->tapSegment(2));  // already selected: no event
    EXPECT_FALSE(control->tapSegment(3));
    // Of the four taps just one changed the selection, so the handler ran once.
    EXPECT_EQ(selections, (std::vector<int>{2}));

    // Inserting before the selection keeps the same segment selected.
    control->insertSegment("Year", 0);
    // "Month" was at 2; the new first segment moves it to 3.
    EXPECT_EQ(control->selectedSegmentIndex(), 3);
    EXPECT_EQ(control->titleForSegment(3), "Month");
    // Removing the selected segment clears the selection instead of passing it to a neighbour.
    control->removeSegment(3);
    EXPECT_EQ(control->selectedSegmentIndex(), UISegmentedControl::noSegment);

    control->setMomentary(true);
    EXPECT_TRUE(control->tapSegment(0));
    EXPECT_EQ(control->selectedSegmentIndex(), UISegmentedControl::noSegment);
    // The momentary tap is reported as 0 while the handler runs, yet no segment stays selected
    // afterwards.
    EXPECT_EQ(selections, (std::vector<int>{2, 0}));
}
