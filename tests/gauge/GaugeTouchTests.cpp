/*
 * Sends simulated taps and pans to a gauge and checks the pop-up they bring up: its text, look,
 * place and when it hides. Touch points are worked out from the dial's geometry, and popUpText()
 * gives the result: no value when no pop-up is shown, an empty string when one is shown without a
 * caption. The pop-up and the index of the last range touched stay in the gauge between touches,
 * so the order of touches within a test matters.
 */
#include "GaugeFixture.h"

#include "Gauge/GaugeGeometry.h"
#include "Gauge/GaugeView.h"
#include "Gauge/PopUpViewGauge.h"

#include "UIKit/CALayer.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plexora;
using UIKit::CGPoint;
using UIKit::UIColor;
using gauge::kPi;

namespace {

// A 320 x 180 first-type gauge: centre (160, 117), track radius 67, 25 wide.
const CGPoint kCentre{160, 117};
constexpr double kRadius = 67;

CGPoint onDial(double radius, double angle) { return gauge::pointOnCircle(kCentre, radius, angle); }

class GaugeTouchTest : public GaugeFixture {
protected:
    // Members in extra replace the defaults of the same name; others are added.
    void showHalfDial(nlohmann::json extra = nlohmann::json::object()) {
        nlohmann::json members{{"gaugeType", "type1"}, {"maxValue", "100"}, {"currentValue", "50"},
                               {"targetValue", "75"}, {"currentValueTitle", "Speed"}, {"filledColor", "#00FF00"}};
        members.update(extra);
        show(gaugeJson(members));
    }
    void pan(UIKit::UIGestureRecognizerState state, CGPoint point) {
        gauge->panGesture()->simulate(state, point);
        driver->pump();
    }
    // In the gauge's coordinates, like the touch points, since a shown pop-up is a subview of the
    // gauge. A touch must have made the pop-up first.
    CGPoint popUpCentre() {
        const auto frame = gauge->currentValuePopUpView()->frame();
        return {frame.midX(), frame.midY()};
    }
};

TEST_F(GaugeTouchTest, FilledArcShowsTheValueAndTheRestOfTheTrackTheRange) {
    showHalfDial();
    struct TouchCase {
        CGPoint point;
        std::optional<std::string> text;
        const char* what;
    };
    // The band that answers is wider than the drawing: half the track's 25 plus 5 gives 17.5
    // either side of the radius, which 17.4 and 17.6 test from both sides. Where the filled arc
    // overlaps the track, the filled arc wins.
    const std::vector<TouchCase> cases{
        {onDial(kRadius, 1.25 * kPi), "Speed : 50", "the filled arc"},
        {onDial(kRadius, 1.75 * kPi), "Range : 100", "the track past the value"},
        {onDial(kRadius + 17.4, 1.75 * kPi), "Range : 100", "within 5 of the drawn track"},
        {kCentre, std::nullopt, "the dial's centre"},
        {onDial(kRadius + 17.6, 1.75 * kPi), std::nullopt, "just past the band"},
        {onDial(kRadius, 1.5 * kPi - 0.05), "Speed : 50", "where the filled arc lies over the track"},
        {{kCentre.x - kRadius, kCentre.y + 12}, "Speed : 50", "the round end below the left end"},
    };
    for (const auto& c : cases) {
        tapAt(c.point);
        EXPECT_EQ(popUpText(), c.text) << c.what;
    }
}

TEST_F(GaugeTouchTest, PopUpLooksAsTheGaugeAndKeepsItsFirstColour) {
    showHalfDial();
    tapAt(onDial(kRadius, 1.25 * kPi));
    const auto& popUp = gauge->currentValuePopUpView();
    EXPECT_EQ(popUp->backgroundColor(), UIColor(0, 1, 0, 1)) << "the filled colour";
    EXPECT_EQ(popUp->displayLabel()->textColor(), UIColor::white());
    EXPECT_EQ(popUp->displayLabel()->font().pointSize(), 12);
    EXPECT_EQ(popUp->layer().cornerRadius(), 5);
    EXPECT_FLOAT_EQ(popUp->layer().opacity(), 0.8f);
    EXPECT_EQ(gauge->subviews().back(), popUp) << "in front of the dial";
    EXPECT_NEAR(popUp->frame().width(), popUp->displayLabel()->frame().width() + 20, 0.01);

    // The value 90 fills up to 1.9 * kPi, so a tap at 1.25 * kPi is on the filled arc again. The
    // new data has no currentValueTitle, hence the empty text, and a blue fill, so a pop-up that
    // is still green has kept its first colour.
    gauge->reload(gaugeJson({{"gaugeType", "type1"}, {"maxValue", "100"}, {"currentValue", "90"}, {"targetValue", "5"},
                             {"filledColor", "#0000FF"}}),
                  false, nullptr);
    gauge->configureGaugePaths(gauge->bounds());
    driver->pump();
    tapAt(onDial(kRadius, 1.25 * kPi));
    EXPECT_EQ(popUpText(), "") << "no caption: an empty text";
    EXPECT_EQ(popUp->backgroundColor(), UIColor(0, 1, 0, 1)) << "set at the first showing only";
}

TEST_F(GaugeTouchTest, FirstShowingCentresOnTheTouchLaterOnesLiftIt) {
    showHalfDial();
    const CGPoint first = onDial(kRadius, 1.25 * kPi);
    tapAt(first);
    EXPECT_NEAR(popUpCentre().x, first.x, 0.01);
    EXPECT_NEAR(popUpCentre().y, first.y, 0.01) << "no lift at the first showing";

    const double height = gauge->currentValuePopUpView()->frame().height();
    // Finds the track's x for y = 100, which is 17 above the centre: the root of 67 * 67 - 17 * 17
    // is about 64.8, so the touch is at x = 95.2, on the filled side.
    const double low = std::sqrt(kRadius * kRadius - 17.0 * 17.0);
    const CGPoint second{kCentre.x - low, 100};  // 100 − h/2 − 40 ≥ 0
    ASSERT_GE(second.y - height / 2 - 40, 0);
    tapAt(second);
    EXPECT_NEAR(popUpCentre().x, second.x, 0.01);
    EXPECT_NEAR(popUpCentre().y, 60, 0.01) << "40 above the touch";

    // 20 right of the centre and 77 above it is about 79.6 away, 12.6 past the radius and so
    // inside the 17.5 band. A lift of 40 would put the pop-up's centre at 0 and its upper half
    // outside the gauge, so y stays at the 60 left by the tap before.
    const CGPoint high{kCentre.x + 20, 40};  // too near the top to lift, clear of the arc's round end
    ASSERT_LT(high.y - height / 2 - 40, 0);
    tapAt(high);
    EXPECT_EQ(popUpText(), "Range : 100");
    EXPECT_NEAR(popUpCentre().x, high.x, 0.01) << "follows the finger sideways";
    EXPECT_NEAR(popUpCentre().y, 60, 0.01) << "keeps its height";
}

TEST_F(GaugeTouchTest, TouchOffTheDialFirstMakesAHiddenPopUpThenOneOnItShowsIt) {
    showHalfDial();
    tapAt(kCentre);
    EXPECT_FALSE(gauge->currentValuePopUpView()->superview()) << "made, in no view";
    EXPECT_TRUE(gauge->currentValuePopUpView()->isHidden());
    tapAt(onDial(kRadius, 1.25 * kPi));
    EXPECT_EQ(popUpText(), "Speed : 50");

    // A tap outside the gauge view never reaches it.
    driver->window()->tap(gauge->convert(CGPoint{160, 250}, driver->window().get()));
    driver->pump();
    // A tap inside the gauge but off the dial would have hidden the pop-up.
    EXPECT_EQ(popUpText(), "Speed : 50");
}

TEST_F(GaugeTouchTest, DragFollowsTheFingerAndStaysWhenItLifts) {
    showHalfDial();
    using State = UIKit::UIGestureRecognizerState;
    pan(State::began, onDial(kRadius, 1.25 * kPi));
    EXPECT_EQ(popUpText(), "Speed : 50");
    pan(State::changed, onDial(kRadius, 1.8 * kPi));
    EXPECT_EQ(popUpText(), "Range : 100") << "the text follows what the finger is on";
    pan(State::ended, onDial(kRadius, 1.8 * kPi));
    EXPECT_EQ(popUpText(), "Range : 100") << "lifting leaves it shown";

    pan(State::began, onDial(kRadius, 1.25 * kPi));
    pan(State::changed, kCentre);
    EXPECT_EQ(popUpText(), std::nullopt) << "moving off the dial hides it at once";
    pan(State::ended, onDial(kRadius, 1.25 * kPi));
    EXPECT_EQ(popUpText(), std::nullopt) << "an end on the dial shows nothing";
}

TEST_F(GaugeTouchTest, PanWaitsForOtherRecognisersOnlyOffTheDial) {
    showHalfDial();
    UIKit::UITapGestureRecognizer other;
    const auto& delegate = gauge->panGesture()->delegate();
    ASSERT_TRUE(delegate);
    pan(UIKit::UIGestureRecognizerState::began, onDial(kRadius, 1.25 * kPi));
    // The answer depends on where the pan last was, and asking has an effect: off the dial it also
    // hides the pop-up. The text is therefore read before and after the second question.
    EXPECT_FALSE(delegate->shouldRequireFailure(*gauge->panGesture(), other));
    EXPECT_EQ(popUpText(), "Speed : 50");
    // A pan that ends off the dial leaves the pop-up; the question then hides it.
    pan(UIKit::UIGestureRecognizerState::ended, kCentre);
    EXPECT_EQ(popUpText(), "Speed : 50");
    EXPECT_TRUE(delegate->shouldRequireFailure(*gauge->panGesture(), other));
    EXPECT_EQ(popUpText(), std::nullopt);
}

TEST_F(GaugeTouchTest, RangesOfTheThirdTypeShowTheirRunningTotal) {
    // A range's text is the sum of the values up to it: 30, then 30 + 50 = 80, then 100. On the
    // half dial the ranges end at 1.3, 1.8 and 2.0 * kPi, so 1.5 falls in the second (index 1) and
    // 2.0 in the third (index 2).
    show(gaugeJson({{"gaugeType", "type3"}, {"maxValue", "100"}, {"currentValue", "10"}, {"currentValueTitle", "Now"},
                    {"ranges", {{{"value", "30"}, {"color", "#FF0000"}}, {{"value", "50"}, {"color", "#00FF00"}},
                                {{"value", "20"}, {"color", "#0000FF"}}}}}));
    // Ring radius 67 (6 wide), band radius 54 (20 wide) for a 320 x 180 gauge.
    tapAt(onDial(67, 1.5 * kPi));
    EXPECT_EQ(popUpText(), "Range : 80.0");
    EXPECT_EQ(gauge->indexOfTappedPath(), 1);
    tapAt(onDial(67 + 5.4, 2.0 * kPi));
    EXPECT_EQ(popUpText(), "Range : 100.0") << "5.5 either side of a range's line";
    tapAt(onDial(67 + 5.6, 2.0 * kPi));
    EXPECT_EQ(popUpText(), std::nullopt);
    EXPECT_EQ(gauge->indexOfTappedPath(), 2) << "a miss keeps the last range";
    tapAt(onDial(54, 1.0 * kPi));
    EXPECT_EQ(popUpText(), "Now : 10") << "the band answers first";

    show(gaugeJson({{"gaugeType", "type3"}, {"maxValue", "100"}, {"currentValue", "10"}}));
    tapAt(onDial(67, 1.5 * kPi));
    EXPECT_EQ(popUpText(), std::nullopt) << "without ranges only the band answers";
}

TEST_F(GaugeTouchTest, BarAndRingAnswerAndAGaugeWithoutFilledPartNever) {
    show(gaugeJson({{"gaugeType", "type5"}, {"maxValue", "100"}, {"currentValue", "25"}, {"currentValueTitle", "Done"}}));
    // The value 25 fills the bar's first quarter from the left; x = 60 falls inside it and x = 250
    // well past it.
    tapAt({60, 90});
    EXPECT_EQ(popUpText(), "Done : 25");
    tapAt({250, 90 + 12});
    EXPECT_EQ(popUpText(), "Range : 100");

    show(gaugeJson({{"gaugeType", "type4"}, {"maxValue", "100"}, {"currentValue", "25"}, {"currentValueTitle", "Done"}}));
    tapAt(gauge::pointOnCircle({160, 90}, 65.5, 0.75 * kPi));
    EXPECT_EQ(popUpText(), "Done : 25");

    show(gaugeJson({{"gaugeType", "type5"}, {"maxValue", "n/a"}, {"currentValue", "1"}}));
    tapAt({100, 90});
    EXPECT_EQ(popUpText(), std::nullopt) << "a maximum that draws no bar";
}

TEST_F(GaugeTouchTest, PopUpNearTheEdgeNarrowsToStayInside) {
    show(gaugeJson({{"gaugeType", "type5"}, {"maxValue", "100"}, {"currentValue", "90"},
                    {"currentValueTitle", "A rather long caption"}}));
    // Centred at x = 30, the pop-up has 30 to the left edge, so its width is held to 2 * 30 = 60
    // however long the caption is.
    tapAt({30, 90});
    ASSERT_TRUE(popUpText());
    const auto frame = gauge->currentValuePopUpView()->frame();
    EXPECT_NEAR(frame.minX(), 0, 0.01);
    EXPECT_NEAR(frame.midX(), 30, 0.01) << "still centred on the touch";
    EXPECT_NEAR(frame.width(), 60, 0.01);
}

TEST_F(GaugeTouchTest, ChangeOfAppearanceHidesThePopUp) {
    showHalfDial();
    tapAt(onDial(kRadius, 1.25 * kPi));
    ASSERT_TRUE(popUpText());
    driver->setTraits({UIKit::UIUserInterfaceStyle::dark});
    driver->pump();
    EXPECT_EQ(popUpText(), std::nullopt);
}

TEST_F(GaugeTouchTest, RangeTextFallsBackWhenTheRememberedRangeIsGone) {
    show(gaugeJson({{"gaugeType", "type3"}, {"maxValue", "100"}, {"currentValue", "10"},
                    {"ranges", {{{"value", "30"}}, {{"value", "50"}}, {{"value", "20"}}}}}));
    tapAt(onDial(67, 1.9 * kPi));
    ASSERT_EQ(gauge->indexOfTappedPath(), 2);
    // Leaves one range while the remembered index is still 2, past the end of the list. The text
    // is asked for directly, since a tap on a range would set the index anew. It falls back to the
    // maximum as written, 100, where a running total would read 100.0.
    gauge->reload(gaugeJson({{"gaugeType", "type3"}, {"maxValue", "100"}, {"currentValue", "10"},
                             {"ranges", {{{"value", "100"}}}}}),
                  false, nullptr);
    gauge->configureGaugePaths(gauge->bounds());
    EXPECT_EQ(gauge->getPathDisplayString(), "Range : 100");
}

}  // namespace
