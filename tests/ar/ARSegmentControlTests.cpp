// The segment control of the AR header as a finger meets it: the bar under
// the selected segment, the pressed bar, lifts that select and tell, drags
// that only move the bar, and the edges and gaps between segments.

#include "ARTestSupport.h"

#include "Form/AugmentedReality/ARView/Views/ModernSegmentControl.h"

#include "UIKit/UILabel.h"
#include "UIKit/UIStackView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace arsegment {

using namespace artest;
using plexora::ModernSegmentControl;
using UIKit::CGPoint;

// Hears the value-changed events with the index selected at each.
struct Listener {
    std::vector<long> heard;
    // Reads the index while the event is being delivered, so the list shows what a listener would
    // see at that moment, repeats included. The cast holds because SetUp adds this listener to a
    // ModernSegmentControl and nothing else.
    void changed(UIKit::UIControl& sender) {
        heard.push_back(static_cast<ModernSegmentControl&>(sender).selectedIndex());
    }
};

class ARSegmentControlTest : public ARFixture {
protected:
    void SetUp() override {
        ARFixture::SetUp();
        control = UIKit::UIView::make<ModernSegmentControl>();
        // Left on, the view's own frame would be turned into constraints that compete with the
        // ones below.
        control->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->view()->addSubview(control);
        // No height is given here, so the control has to supply its own, which the first test
        // compares with ModernSegmentControl::height.
        UIKit::NSLayoutConstraint::activate({
            control->leadingAnchor().constraintEqualTo(root->view()->leadingAnchor(), 20),
            control->topAnchor().constraintEqualTo(root->view()->topAnchor(), 100),
            control->widthAnchor().constraintEqualToConstant(204),
        });
        // The listener is added before the titles are set, so an event sent by setItems would be
        // heard and the check for silence means something.
        control->addTarget(listener, &Listener::changed, UIKit::UIControlEvents::valueChanged);
        control->setItems({"Object", "AR"});
        driver->pump();
        advance(0.3);
    }
    // Segment i's frame in the control's coordinates.
    UIKit::CGRect segment(size_t i) {
        // A segment's frame is relative to the stack view, which sits 2 points inside the control,
        // so the origin is converted. At a width of 204 the first segment starts at x = 2 and the
        // second at 2 + 99 + 2 = 103.
        auto& s = *control->segments()[i];
        return {s.convert(CGPoint{0, 0}, control.get()), s.frame().size};
    }
    CGPoint middleOf(size_t i) {
        const auto f = segment(i);
        return {f.origin.x + f.size.width / 2, f.origin.y + f.size.height / 2};
    }
    // A view's frame includes its transform, so while the bar is shrunk this is not the segment's
    // edge. The tests read it after the lift.
    UIKit::CGFloat barX() { return control->floatingBar().frame().origin.x; }
    // A finger down and up at one point: what is heard and what is selected then.
    struct LiftCase {
        const char* name;
        CGPoint at;
        std::vector<long> heard;
        long selected;
    };
    // Calls the touch methods directly, so a point outside the control's bounds reaches it too.
    // Only the heard events are cleared between rows. The selection stays, so a row that selects
    // nothing expects the index left by the row before, and the order of the rows matters.
    template <std::size_t N>
    void liftEach(const LiftCase (&cases)[N]) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            events.clear();
            control->touchesBegan({c.at});
            control->touchesEnded({c.at});
            EXPECT_EQ(events, c.heard);
            EXPECT_EQ(control->selectedIndex(), c.selected);
        }
    }

    std::shared_ptr<ModernSegmentControl> control;
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    // A reference into the listener, so it must be declared after it: members are initialised in
    // the order of their declaration.
    std::vector<long>& events = listener->heard;
};

TEST_F(ARSegmentControlTest, TwoTitlesMakeTwoEqualSegmentsWithTheBarUnderTheFirst) {
    ASSERT_EQ(control->segments().size(), 2u);
    EXPECT_EQ(control->frame().size.height, ModernSegmentControl::height);
    EXPECT_EQ(control->selectedIndex(), 0);
    EXPECT_TRUE(events.empty()) << "setting the titles tells nobody";
    EXPECT_EQ(segment(0).size.width, segment(1).size.width);
    EXPECT_EQ(segment(0).size.width, (204 - 4 - 2) / 2.0) << "2-point insets and a 2-point gap";
    // The bar lies in the control's coordinates and the segment in the stack view's, hence the
    // shift by the 2-point inset.
    EXPECT_EQ(control->floatingBar().frame(), control->segments()[0]->frame().offsetBy(2, 2));
    EXPECT_THAT(control->items(), ::testing::ElementsAre("Object", "AR"));
    EXPECT_TRUE(control->segments()[0]->isSelected());
    EXPECT_FALSE(control->segments()[1]->isSelected());
    EXPECT_EQ(control->segments()[0]->label().textColor(), control->segments()[0]->tintColor());
}

TEST_F(ARSegmentControlTest, LiftingTheFingerSelectsAndTellsWhileDraggingOnlyMovesTheBar) {
    ASSERT_TRUE(driver->tap(*control->segments()[1]));
    advance(0.3);
    EXPECT_EQ(control->selectedIndex(), 1);
    EXPECT_THAT(events, ::testing::ElementsAre(1));
    EXPECT_EQ(barX(), segment(1).origin.x);
    EXPECT_TRUE(control->floatingBar().transform().isIdentity()) << "back to full size once lifted";

    ASSERT_TRUE(driver->touch(*control, {middleOf(1)}));
    EXPECT_THAT(events, ::testing::ElementsAre(1, 1)) << "the selected segment tells again";

    // Down on the second, across to the first, back to the second and up on the first.
    events.clear();
    // The path crosses both segments several times, yet one event is expected, carrying the index
    // under the finger at the end.
    ASSERT_TRUE(driver->touch(*control, {middleOf(1), middleOf(0), middleOf(1), middleOf(0)}));
    advance(0.3);
    EXPECT_THAT(events, ::testing::ElementsAre(0)) << "only the lift tells";
    EXPECT_EQ(control->selectedIndex(), 0);
    EXPECT_EQ(barX(), segment(0).origin.x);
}

TEST_F(ARSegmentControlTest, TheBarShrinksWhileTheFingerIsDown) {
    // The phases are called one at a time because the shrunken bar exists only between the press
    // and the lift.
    control->touchesBegan({middleOf(0)});
    EXPECT_NEAR(control->floatingBar().transform().a, 0.96, 1e-12);
    EXPECT_NEAR(control->floatingBar().transform().d, 0.96, 1e-12);
    control->touchesMoved({middleOf(1)});
    // During a drag the index already follows the finger while nobody has been told, so
    // selectedIndex can run ahead of the last event.
    EXPECT_EQ(control->selectedIndex(), 1);
    EXPECT_TRUE(events.empty());
    control->touchesEnded({middleOf(1)});
    EXPECT_NEAR(control->floatingBar().transform().a, 1, 1e-12);
    EXPECT_THAT(events, ::testing::ElementsAre(1));
}

TEST_F(ARSegmentControlTest, EdgesSelectTheOuterSegmentsAndTheGapSelectsNothing) {
    const auto first = segment(0), second = segment(1);
    // The first segment covers x from 2 to 101 and the second starts at 103, a point that already
    // belongs to it. Touches beyond either end go to the nearest segment, while x = 102 in the gap
    // sends no event and keeps the 1 of the row before.
    const LiftCase cases[] = {
        {"left of the first", {-30, 20}, {0}, 0},
        {"at the last's left edge", {second.origin.x, 20}, {1}, 1},
        {"beyond the control's right end", {400, 20}, {1}, 1},
        {"in the gap", {first.origin.x + first.size.width + 1, 20}, {}, 1},
    };
    liftEach(cases);
}

TEST_F(ARSegmentControlTest, RightToLeftTheEdgesAndHalvesSelectWhatIsDrawnThere) {
    control->setSemanticContentAttribute(UIKit::UISemanticContentAttribute::forceRightToLeft);
    // A view does not hand this attribute down to its subviews, so the stack view, which arranges
    // the segments, needs it as well as the control.
    control->stackView().setSemanticContentAttribute(UIKit::UISemanticContentAttribute::forceRightToLeft);
    driver->pump();
    advance(0.3);
    // Read after the new layout, when the frames are mirrored: the second segment now starts at x
    // = 2 and the first at 103. A touch left of the control therefore selects index 1, and one
    // beyond its right end index 0.
    const auto first = segment(0), second = segment(1);
    ASSERT_GT(first.origin.x, second.origin.x) << "the first segment is drawn on the right";
    const LiftCase cases[] = {
        {"the left half", middleOf(1), {1}, 1},
        {"the right half", middleOf(0), {0}, 0},
        {"left of the control", {-30, 20}, {1}, 1},
        {"beyond the control's right end", {400, 20}, {0}, 0},
        {"in the gap", {second.origin.x + second.size.width + 1, 20}, {}, 0},
    };
    liftEach(cases);
}

TEST_F(ARSegmentControlTest, ProgrammaticSelectionIgnoresOutOfRangeAndEmptyTitlesKeepTheIndex) {
    control->select(1);
    EXPECT_EQ(control->selectedIndex(), 1);
    // With two segments the valid indexes are 0 and 1. These are the one just past the end, one
    // far past it and a negative one, and each leaves the selection alone.
    for (const long index : {2L, 5L, -1L}) {
        control->select(index, true);
        EXPECT_EQ(control->selectedIndex(), 1) << index;
    }
    EXPECT_TRUE(events.empty()) << "select(index:) never tells";
    control->setItems({});
    EXPECT_TRUE(control->segments().empty());
    EXPECT_TRUE(control->stackView().subviews().empty());
    // With no segments the index still says 1, so code must not use it to look into segments()
    // without checking that list first. The next titles that are not empty bring it back to 0.
    EXPECT_EQ(control->selectedIndex(), 1);
    control->setItems({"A", "B", "C"});
    EXPECT_EQ(control->selectedIndex(), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(ARSegmentControlTest, ATintChangeRecoloursTheSelectedTitleAtOnce) {
    // There is no pump before the checks, so the colour has to change within this call and not at
    // the next layout.
    control->setTintColor(UIKit::UIColor::red());
    EXPECT_EQ(control->segments()[0]->label().textColor(), UIKit::UIColor::red());
    EXPECT_NE(control->segments()[1]->label().textColor(), UIKit::UIColor::red());
}

class ARSegmentPlacingTest : public ARFixture {};

// The header's way in: titles given before the control is placed (laid out
// at no size yet), then placed in less room than the titles want, as the
// page's AR element in Arabic gives it. Nothing is broken, and each title is
// drawn whole in its segment.
TEST_F(ARSegmentPlacingTest, TitlesGivenBeforePlacingAreDrawnWholeInTheRoomGiven) {
    struct Case {
        const char* what;
        std::vector<std::string> titles;
        UIKit::CGFloat width;
    } cases[] = {
        {"Arabic in a page's room", {"ثلاثي الأبعاد", "الواقع المعزز"}, 217},
        {"English in a phone's room", {"3D", "AR"}, 251},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto control = UIKit::UIView::make<ModernSegmentControl>();
        // The titles come before the control has a superview or a width. The constraints arrive
        // afterwards, and the layout made at no size must not leave the titles cut.
        control->setItems(c.titles);
        control->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->view()->addSubview(control);
        UIKit::NSLayoutConstraint::activate({
            control->leadingAnchor().constraintEqualTo(root->view()->leadingAnchor(), 20),
            control->topAnchor().constraintEqualTo(root->view()->topAnchor(), 100),
            control->widthAnchor().constraintEqualToConstant(c.width),
        });
        driver->pump();
        advance(0.3);
        EXPECT_EQ(control->frame().size.height, ModernSegmentControl::height);
        for (const auto& segment : control->segments()) {
            auto& label = segment->label();
            SCOPED_TRACE(label.text());
            const auto layout = label.textLayout();
            // Stops the test if the text took another number of lines, since the next check reads
            // the front line. The half point allowed below covers rounding in the measured width.
            ASSERT_EQ(layout.lineCount(), 1u);
            EXPECT_FALSE(layout.lines.front().truncated) << "drawn whole, not cut to a mark";
            EXPECT_LE(layout.size.width, label.bounds().width() + 0.5);
        }
        // The next row places its control at the same spot, so this one is taken out first.
        control->removeFromSuperview();
    }
}

}  // namespace arsegment
