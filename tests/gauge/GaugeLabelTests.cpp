/*
 * Checks what the gauge's labels say, how they look and where they stand. Tests of text, colour
 * and font build a bare view and read its labels at once, while tests of place or visibility go
 * through show(), since frames exist only after a layout pass. From then on they work on the
 * fixture's current gauge: change it with a reload, a new width or the loader, pump the driver,
 * then read. Expected positions are worked out from the dial geometry or compared with the drawn
 * target tick.
 */
#include "GaugeFixture.h"

#include "Gauge/GaugeGeometry.h"
#include "Gauge/GaugeView.h"

#include "UIKit/CAShapeLayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plexora;
using UIKit::CGRect;
using UIKit::UIColor;

namespace {

class GaugeLabelTest : public GaugeFixture {};

// Values are given as JSON strings because the model refuses numbers for them. The target of 75
// lies off the middle of the scale, so its label has a definite side on a dial.
nlohmann::json dial(const char* type) {
    return {{"gaugeType", type}, {"maxValue", "100"}, {"currentValue", "40"}, {"targetValue", "75"}};
}

// A display text replaces the value it belongs to, and neither is tidied up: the comma in
// "1,234.5" and the slash in "3/4" reach the label, although both matter when the same text is
// read as a number.
TEST_F(GaugeLabelTest, TextsComeFromTheModelUnchanged) {
    struct TextCase {
        nlohmann::json members;
        std::string max, current, target;
    };
    const std::vector<TextCase> cases{
        {{{"maxValue", "100"}, {"maxDisplayValue", "100 kg"}, {"currentValue", "1,234.5"}, {"targetValue", "80"}},
         "100 kg", "1,234.5", "80"},
        {{{"maxValue", "100"}, {"currentValue", "3/4"}, {"targetValue", "80"}, {"targetDisplayValue", "Goal"}},
         "100", "3/4", "Goal"},
        {{{"maxValue", "100"}, {"maxDisplayValue", ""}}, "", "", ""},
    };
    for (const auto& c : cases) {
        // The texts are there as soon as the view is made, so neither a window nor a pump is
        // needed.
        auto view = UIKit::UIView::make<GaugeView>(gaugeJson(c.members), false, nullptr);
        EXPECT_EQ(view->minValueLabel()->text(), "0");
        EXPECT_EQ(view->maxValueLabel()->text(), c.max) << c.members.dump();
        EXPECT_EQ(view->currentValueLabel()->text(), c.current) << c.members.dump();
        EXPECT_EQ(view->targetValueLabel()->text(), c.target) << c.members.dump();
    }
    auto empty = UIKit::UIView::make<GaugeView>(gaugeJson({{"maxValue", "100"}, {"maxDisplayValue", ""}}), false, nullptr);
    EXPECT_TRUE(empty->maxValueLabel()->hasText()) << "an empty display text is shown, not the value";
    // JSON that cannot be parsed still gives a usable view: the minimum is the fixed "0" and the
    // other three labels stay without text.
    auto broken = UIKit::UIView::make<GaugeView>("{", false, nullptr);
    EXPECT_EQ(broken->minValueLabel()->text(), "0");
    for (const auto& label : {broken->maxValueLabel(), broken->currentValueLabel(), broken->targetValueLabel()}) {
        EXPECT_FALSE(label->hasText());
    }
}

// Label colours are stricter than getColorFrom, which also reads the rgb() form and gives the
// clear colour for what it cannot read. Here such texts fall back to the system label colour, so
// the label stays visible.
TEST_F(GaugeLabelTest, ColoursTakeOnlySixDigitHexAndFontsKeepTheirFirstModel) {
    const std::vector<std::pair<const char*, UIColor>> cases{{"#FF0000", UIColor(1, 0, 0, 1)},
                                                             {"FF0000", UIColor::label()},
                                                             {"#F00", UIColor::label()},
                                                             {"rgb(255,0,0)", UIColor::label()}};
    for (const auto& [text, expected] : cases) {
        auto view = UIKit::UIView::make<GaugeView>(
            gaugeJson({{"maxValue", "1"}, {"minMaxTextProperties", {{"textColor", text}, {"fontSize", 20}}}}), false,
            nullptr);
        EXPECT_EQ(view->minValueLabel()->textColor(), expected) << text;
        EXPECT_EQ(view->maxValueLabel()->textColor(), expected) << text;
        EXPECT_EQ(view->maxValueLabel()->font().pointSize(), 20);
        // The min and max properties colour and size those two labels together and must not leak
        // into the current value's label.
        EXPECT_EQ(view->currentValueLabel()->textColor(), UIColor::label());
    }

    auto view = UIKit::UIView::make<GaugeView>(
        gaugeJson({{"maxValue", "1"}, {"currentValueTextProperties", {{"fontSize", 18}, {"textColor", "#0000FF"}}}}), false,
        nullptr);
    // The second model changes text, size and colour at once, so the checks below tell what
    // follows a reload from what is fixed by the first model.
    view->reload(gaugeJson({{"maxValue", "2"}, {"currentValue", "7"},
                            {"currentValueTextProperties", {{"fontSize", 30}, {"textColor", "#00FF00"}}}}),
                 false, nullptr);
    EXPECT_EQ(view->currentValueLabel()->text(), "7") << "the text follows the reload";
    EXPECT_EQ(view->currentValueLabel()->font().pointSize(), 18) << "the font stays";
    EXPECT_EQ(view->currentValueLabel()->textColor(), UIColor(0, 0, 1, 1)) << "the colour stays";
}

// The bottom paddings run from the container's bottom edge to a label's top edge: in a height of
// 180, 58 gives 122, 48 gives 132 and 51 gives 129. The minimum and maximum are centred under the
// two ends of the arc, one radius either side of the middle at 160, where the radius is 180 - 113
// = 67.
TEST_F(GaugeLabelTest, MinimumMaximumAndValueLabelsStandRoundTheDial) {
    struct LayoutCase {
        const char* type;
        double minMaxTop;  // from the container's top, in a 320 x 180 gauge
        double currentTop;
    };
    // The circle radius is 67 for the first three types at this size.
    const std::vector<LayoutCase> cases{{"type1", 122, 129}, {"type2", 132, 129}, {"type3", 132, 129}};
    for (const auto& c : cases) {
        show(gaugeJson(dial(c.type)));
        const CGRect min = gauge->minValueLabel()->frame();
        const CGRect max = gauge->maxValueLabel()->frame();
        const CGRect current = gauge->currentValueLabel()->frame();
        // A frame is given in its superview's coordinates, so the numbers below hold only while
        // the labels sit directly in the container.
        EXPECT_EQ(gauge->minValueLabel()->superview(), gauge->containerView().get()) << c.type;
        EXPECT_NEAR(min.minY(), c.minMaxTop, 0.01) << c.type;
        EXPECT_NEAR(max.minY(), c.minMaxTop, 0.01) << c.type;
        EXPECT_NEAR(min.midX(), 160 - 67, 0.01) << c.type;
        EXPECT_NEAR(max.midX(), 160 + 67, 0.01) << c.type;
        EXPECT_NEAR(current.minY(), c.currentTop, 0.01) << c.type;
        EXPECT_NEAR(current.midX(), 160, 0.01) << c.type;
    }

    show(gaugeJson(dial("type4")));
    // A type without these labels leaves them out of the view tree instead of hiding them, so the
    // test is for a missing superview and not for a hidden label.
    EXPECT_FALSE(gauge->minValueLabel()->superview()) << "no minimum on a ring";
    EXPECT_FALSE(gauge->maxValueLabel()->superview());
    EXPECT_NEAR(gauge->currentValueLabel()->frame().midX(), 160, 0.01);
    EXPECT_NEAR(gauge->currentValueLabel()->frame().midY(), 90, 0.01) << "centred in the ring";

    show(gaugeJson(dial("type5")));
    // The bar's value label uses the fifth type's padding of 73 and has its top at 107.
    EXPECT_NEAR(gauge->currentValueLabel()->frame().minY(), 180 - 73, 0.01);
    EXPECT_TRUE(driver->isVisible(*gauge->currentValueLabel()));
}

TEST_F(GaugeLabelTest, ARedrawKeepsOneSetOfConstraintsAndAnotherTypeDropsTheLabels) {
    show(gaugeJson(dial("type1")));
    // This has to be a copy. The redraw replaces the view's own list, and the old constraints are
    // needed afterwards to see that they were switched off.
    const auto before = gauge->minLabelConstraints();
    ASSERT_EQ(before.size(), 3u);
    // A new width makes the view lay out and draw again, which is when the constraints are
    // rebuilt.
    widthConstraint->setConstant(400);
    driver->pump();
    // Constraints left active from the earlier drawing would compete with the new ones for the
    // same label, and their number would grow with each redraw.
    for (const auto& constraint : before) EXPECT_FALSE(constraint->isActive());
    ASSERT_EQ(gauge->minLabelConstraints().size(), 3u);
    for (const auto& constraint : gauge->minLabelConstraints()) EXPECT_TRUE(constraint->isActive());
    // The height has not changed, so the radius is still 67; only the middle has moved, from 160
    // to 200.
    EXPECT_NEAR(gauge->maxValueLabel()->frame().midX(), 200 + 67, 0.01);

    // The new type and the new width are both set before the one pump, so the redraw already sees
    // a bar and has to clear away what the dial left behind.
    gauge->reload(gaugeJson(dial("type5")), false, nullptr);
    widthConstraint->setConstant(380);
    driver->pump();
    EXPECT_TRUE(gauge->minLabelConstraints().empty());
    EXPECT_FALSE(gauge->maxValueLabel()->superview()) << "a bar shows no maximum label";
    EXPECT_FALSE(driver->isVisible(*gauge->minValueLabel()));
}

// The view's anchor point is compared with the label's frame. Beside a dial the label's near edge
// touches the point and its middle is level with it; when centred above, its bottom edge rests on
// the point.
TEST_F(GaugeLabelTest, TargetLabelStandsBesideTheMarkOnTheOuterSide) {
    struct TargetCase {
        nlohmann::json members;
        gauge::TargetLabelSide side;
    };
    using S = gauge::TargetLabelSide;
    const std::vector<TargetCase> cases{
        {{{"gaugeType", "type1"}, {"maxValue", "100"}, {"targetValue", "75"}}, S::right},
        {{{"gaugeType", "type2"}, {"maxValue", "100"}, {"targetValue", "25"}}, S::left},
        {{{"gaugeType", "type3"}, {"maxValue", "100"}, {"targetValue", "50"}}, S::centredAbove},
        {{{"gaugeType", "type5"}, {"maxValue", "100"}, {"targetValue", "80"}}, S::centredAbove},
        // A maximum that is not whole: the mark and its label stand on the dial, not at its corner.
        {{{"gaugeType", "type1"}, {"maxValue", "99.5"}, {"targetValue", "20"}}, S::left},
        {{{"gaugeType", "type2"}, {"maxValue", "99.5"}, {"targetValue", "80"}}, S::right},
        {{{"gaugeType", "type5"}, {"maxValue", "99.5"}, {"targetValue", "80"}}, S::centredAbove},
    };
    for (const auto& c : cases) {
        show(gaugeJson(c.members));
        // A missing point becomes (0, 0), which then fails the checks on p.x and p.y below instead
        // of being dereferenced.
        const UIKit::CGPoint p = gauge->targetLabelPoint().value_or(UIKit::CGPoint{});
        const CGRect label = gauge->targetValueLabel()->frame();
        const std::string what = c.members.dump();
        ASSERT_FALSE(gauge->targetLabelConstraints().empty()) << what;
        EXPECT_GT(p.x, 20) << what << ": the mark's point lies on the gauge";
        EXPECT_GT(p.y, 10) << what;
        switch (c.side) {
            case S::right:
                EXPECT_NEAR(label.minX(), p.x, 0.01) << what;
                EXPECT_NEAR(label.midY(), p.y, 0.01) << what;
                break;
            case S::left:
                EXPECT_NEAR(label.maxX(), p.x, 0.01) << what;
                EXPECT_NEAR(label.midY(), p.y, 0.01) << what;
                break;
            case S::centredAbove:
                EXPECT_NEAR(label.midX(), p.x, 0.01) << what;
                EXPECT_NEAR(label.maxY(), p.y, 0.01) << what;
                break;
        }
    }
    show(gaugeJson({{"gaugeType", "type1"}, {"maxValue", "100"}}));
    EXPECT_TRUE(gauge->targetLabelConstraints().empty()) << "no target, no placing";

    // The ring has no target mark: its target is not shown, and a dial
    // drawn after it in the same view shows its own again.
    show(gaugeJson(
        {{"gaugeType", "type4"}, {"maxValue", "50"}, {"currentValue", "35"}, {"targetValue", "45"}}));
    EXPECT_FALSE(driver->isVisible(*gauge->targetValueLabel())) << "no lone 45 beside the ring";
    EXPECT_TRUE(driver->isVisible(*gauge->currentValueLabel()));
    gauge->reload(gaugeJson(dial("type1")), false, nullptr);
    driver->pump();
    EXPECT_TRUE(driver->isVisible(*gauge->targetValueLabel())) << "the first type's mark has its 75";
}

// The dial is not mirrored in a right-to-left layout, so each target label
// must stand on its own tick's outer side there too, and stay on the gauge
// when its text is too wide to stand beside a tick near an end.
TEST_F(GaugeLabelTest, TargetLabelStandsBesideItsTickInEitherDirection) {
    // The sides are physical left and right, not leading and trailing, because the expected place
    // is the same in both layout directions.
    enum class Side { outerLeft, outerRight, above };
    struct TickCase {
        nlohmann::json members;
        Side side;
    };
    const std::vector<TickCase> cases{
        {{{"gaugeType", "type1"}, {"maxValue", "100"}, {"currentValue", "64"}, {"targetValue", "80"}},
         Side::outerRight},
        {{{"gaugeType", "type2"}, {"maxValue", "5000"}, {"currentValue", "3120"}, {"targetValue", "1000"}},
         Side::outerLeft},
        {{{"gaugeType", "type3"},
          {"maxValue", "100"},
          {"currentValue", "72"},
          {"targetValue", "90"},
          {"ranges", {{{"value", "100"}, {"color", "#FF0000"}}}}},
         Side::outerRight},
        {{{"gaugeType", "type5"}, {"maxValue", "100"}, {"currentValue", "58"}, {"targetValue", "70"}},
         Side::above},
        // Texts too wide for the room beside a tick near an end.
        {{{"gaugeType", "type1"},
          {"maxValue", "100"},
          {"targetValue", "3"},
          {"targetDisplayValue", "Three visits a week"}},
         Side::outerLeft},
        {{{"gaugeType", "type5"},
          {"maxValue", "100"},
          {"targetValue", "98"},
          {"targetDisplayValue", "Ninety-eight"}},
         Side::above},
    };
    for (const auto direction : {UIKit::UIUserInterfaceLayoutDirection::leftToRight,
                                 UIKit::UIUserInterfaceLayoutDirection::rightToLeft}) {
        // The direction is set before show() so that the gauge is built and laid out under it. The
        // fixture restores the platform settings after the test.
        UIKit::PlatformSettings::setLayoutDirection(direction);
        const bool rtl = direction == UIKit::UIUserInterfaceLayoutDirection::rightToLeft;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.members.dump() + (rtl ? " right to left" : " left to right"));
            // A width of 177 is below the 200 at which the round dials change size, so this runs
            // on the small dials, where little room is left beside a tick.
            show(gaugeJson(c.members), 177);
            // Without this check a direction that did not reach the view would let the
            // right-to-left round pass as a repeat of the first.
            ASSERT_EQ(gauge->effectiveUserInterfaceLayoutDirection(), direction);
            const auto& tickPath = gauge->targetGaugeShapeLayer()->path();
            ASSERT_TRUE(tickPath && !tickPath->isEmpty());
            // The tick is measured from the path that was drawn and not from targetLabelPoint(),
            // so a wrong anchor cannot agree with itself.
            const CGRect tick = tickPath->bounds();
            const auto& label = *gauge->targetValueLabel();
            ASSERT_TRUE(driver->isVisible(label));
            const CGRect frame = label.frame();
            EXPECT_GE(frame.minX(), -0.01) << "on the gauge";
            EXPECT_LE(frame.maxX(), gauge->bounds().width() + 0.01) << "on the gauge";
            // Short texts fit wholly beside or centred over their tick. The long ones may be
            // pushed inwards to stay on the gauge, so for them only the half they stand on is
            // checked: their middle is compared with 177 / 2 = 88.5. The cases on the outer right
            // have short texts only and need no such branch.
            const bool roomy = frame.width() < 60;
            switch (c.side) {
                case Side::outerRight:
                    EXPECT_GE(frame.minX(), tick.midX()) << "right of its tick";
                    // The label is anchored a little beyond the tick's outer end, not exactly at
                    // its top, hence the wide tolerance.
                    EXPECT_NEAR(frame.midY(), tick.minY(), 15);
                    break;
                case Side::outerLeft:
                    if (roomy)
                        EXPECT_LE(frame.maxX(), tick.midX()) << "left of its tick";
                    else
                        EXPECT_LT(frame.midX(), gauge->bounds().width() / 2) << "on its tick's half";
                    EXPECT_NEAR(frame.midY(), tick.minY(), 15);
                    break;
                case Side::above:
                    if (roomy)
                        EXPECT_NEAR(frame.midX(), tick.midX(), 0.01) << "centred on its tick";
                    else
                        EXPECT_GT(frame.midX(), gauge->bounds().width() / 2) << "on its tick's half";
                    EXPECT_LE(frame.maxY(), tick.minY() + 0.01) << "above its tick";
                    break;
            }
        }
    }
}

// A scale with no length (a maximum of NaN, 0, past the largest number or
// below 0) shows no target, whose label would stand at the container's top
// left; a target past either end stands at that end of the dial, not under it.
TEST_F(GaugeLabelTest, ATargetStandsOnItsDialOrIsNotShown) {
    // The ring, type4, is left out because it shows no target at all.
    for (const char* type : {"type1", "type2", "type3", "type5"}) {
        for (const char* maximum : {"NaN", "0", "1e400", "-10"}) {
            // Ranges are given for every type, so that the third has a band to draw and the types
            // can share one set of members.
            show(gaugeJson({{"gaugeType", type},
                            {"maxValue", maximum},
                            {"currentValue", "10"},
                            {"targetValue", "5"},
                            {"ranges", {{{"value", "100"}, {"color", "#FF0000"}}}}}));
            EXPECT_FALSE(driver->isVisible(*gauge->targetValueLabel())) << type << " of " << maximum;
        }
        // Shows a gauge of 100 with the given target and returns its anchor by value, so the
        // result outlives the next show(). The check is an EXPECT because a fatal assertion needs
        // a function returning void; (-1, -1) stands for a missing point.
        const auto anchor = [&](const char* target) {
            show(gaugeJson({{"gaugeType", type},
                            {"maxValue", "100"},
                            {"currentValue", "10"},
                            {"targetValue", target},
                            {"ranges", {{{"value", "100"}, {"color", "#FF0000"}}}}}));
            EXPECT_TRUE(driver->isVisible(*gauge->targetValueLabel())) << type << ": " << target;
            return gauge->targetLabelPoint().value_or(UIKit::CGPoint{-1, -1});
        };
        const auto end = anchor("100"), start = anchor("0");
        for (const auto& [target, expected] : {std::pair{"250", end}, std::pair{"-40", start}}) {
            // The geometry functions do not hold their values, as barPosition(400, 120, 100) is
            // 439.4, so the view has to bring 250 back to 100 and -40 up to 0 before it places the
            // label.
            const auto p = anchor(target);
            EXPECT_NEAR(p.x, expected.x, 0.01) << type << ": " << target;
            EXPECT_NEAR(p.y, expected.y, 0.01) << type << ": " << target;
        }
    }
}

// The loader and the dial exclude each other: showing one hides the other's parts, and a reload is
// enough to switch back without a separate call to stop the loader.
TEST_F(GaugeLabelTest, LoaderHidesTheDialAndItsLabels) {
    show(gaugeJson(dial("type1")));
    EXPECT_TRUE(driver->isVisible(*gauge->currentValueLabel()));
    EXPECT_FALSE(gauge->activityIndicator()->isAnimating());
    gauge->showLoader();
    // Visibility is read after a pump, so that the change has gone through layout and drawing.
    driver->pump();
    EXPECT_TRUE(gauge->activityIndicator()->isAnimating());
    for (const auto& label : {gauge->minValueLabel(), gauge->currentValueLabel(), gauge->targetValueLabel()}) {
        EXPECT_FALSE(driver->isVisible(*label)) << label->text();
    }
    gauge->reload(gaugeJson(dial("type2")), false, nullptr);
    driver->pump();
    EXPECT_FALSE(gauge->activityIndicator()->isAnimating()) << "a reload ends the loading state";
    EXPECT_TRUE(driver->isVisible(*gauge->targetValueLabel()));
    // Parts are kept: reloading adds no second container, label or recogniser.
    EXPECT_EQ(gauge->subviews().size(), 3u);
    EXPECT_EQ(gauge->gestureRecognizers().size(), 2u);
}

}  // namespace
