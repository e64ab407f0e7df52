/*
 * Reads back the paths, colours, animations and layer order that GaugeView produces for five gauge
 * types and compares them with literal numbers. The first nine tests build a view from a small
 * JSON model with drawn(), which calls configureGaugePaths for a fixed rectangle. The last three
 * use the fixture's show(), so that layout, redraws and running animations take part. Angles are
 * in radians with y growing downwards: kPi points left, 1.5 * kPi straight up, and clockwise arcs
 * run with rising angles.
 */
#include "GaugeFixture.h"

#include "Gauge/GaugeGeometry.h"
#include "Gauge/GaugeView.h"

#include "UIKit/CAAnimation.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/UILabel.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIBezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace plexora;
using UIKit::CGPoint;
using UIKit::CGRect;
using UIKit::UIColor;
using gauge::kPi;

namespace {

// Slack for coordinates and lengths. Angles are held to 1e-9 or 1e-12 instead, and 0.01 serves
// where the expected numbers are written with two decimals.
constexpr double kTolerance = 1e-6;

// The one arc of a layer's path.
struct Arc {
    CGPoint center;
    // Angles are kept as the path stores them, not reduced to one turn, so an end of 2.5 * kPi and
    // one of 0.5 * kPi count as different.
    double radius = 0, start = 0, end = 0;
};

// Empty when the layer has no path, when the path does not hold exactly one element, or when that
// element is not a clockwise arc, so one check at the caller covers these cases.
std::optional<Arc> onlyArc(const UIKit::CAShapeLayer& layer) {
    if (!layer.path() || layer.path()->elements().size() != 1) return std::nullopt;
    const auto& e = layer.path()->elements().front();
    if (e.type != UIKit::PathElementType::arc || !e.clockwise) return std::nullopt;
    return Arc{e.center, e.radius, e.startAngle, e.endAngle};
}

// The two ends of a one-line path.
std::optional<std::pair<CGPoint, CGPoint>> onlyLine(const UIKit::CAShapeLayer& layer) {
    if (!layer.path() || layer.path()->elements().size() != 2) return std::nullopt;
    const auto& elements = layer.path()->elements();
    if (elements[0].type != UIKit::PathElementType::moveTo || elements[1].type != UIKit::PathElementType::lineTo) {
        return std::nullopt;
    }
    return std::make_pair(elements[0].points.back(), elements[1].points.back());
}

// The ASSERT returns from this helper alone, so after a missing arc the calling test goes on to
// its next check. Angles are compared as written: a half dial's track must end at 0, not at 2 *
// kPi.
void expectArc(const UIKit::CAShapeLayer& layer, CGPoint center, double radius, double start, double end,
               const std::string& what) {
    const auto arc = onlyArc(layer);
    ASSERT_TRUE(arc) << what << ": one clockwise arc";
    EXPECT_NEAR(arc->center.x, center.x, kTolerance) << what;
    EXPECT_NEAR(arc->center.y, center.y, kTolerance) << what;
    EXPECT_NEAR(arc->radius, radius, kTolerance) << what;
    EXPECT_NEAR(arc->start, start, 1e-9) << what;
    EXPECT_NEAR(arc->end, end, 1e-9) << what;
}

void expectPoint(CGPoint actual, CGPoint expected, double tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// Null for a missing animation as well as for one of another class. The pointer is borrowed and
// stays valid only while something else, here the layer, holds the animation.
const UIKit::CABasicAnimation* basic(const std::shared_ptr<const UIKit::CAAnimation>& animation) {
    return dynamic_cast<const UIKit::CABasicAnimation*>(animation.get());
}

// The keyless animations of a layer (the needle's turns), oldest first.
std::vector<const UIKit::CABasicAnimation*> turns(const UIKit::CALayer& layer) {
    std::vector<const UIKit::CABasicAnimation*> result;
    for (const auto& key : layer.animationKeys()) {
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // prefix test. Named animations such as "Filled Path Animation" are skipped.
        if (key.rfind("animation-", 0) == 0) result.push_back(basic(layer.animation(key)));
    }
    return result;
}

// The dial's layers in the container, bottom to top (the labels' layers left out).
std::vector<std::shared_ptr<UIKit::CALayer>> dialLayers(GaugeView& view) {
    std::vector<std::shared_ptr<UIKit::CALayer>> result;
    for (const auto& layer : view.containerView()->layer().sublayers()) {
        if (!layer->owningView()) result.push_back(layer);
    }
    return result;
}

// A missing value becomes NaN, which equals nothing and lies near nothing, so EXPECT_EQ and
// EXPECT_NEAR both fail on it without a separate check.
double number(const std::optional<UIKit::CAAnimationValue>& value) {
    return value ? std::get<double>(*value) : NAN;
}

class GaugeDrawingTest : public GaugeFixture {
protected:
    // A gauge view not in a window, drawn once for the rectangle.
    std::shared_ptr<GaugeView> drawn(const nlohmann::json& members, CGRect rect) {
        auto view = UIKit::UIView::make<GaugeView>(gaugeJson(members), false, nullptr);
        view->configureGaugePaths(rect);
        return view;
    }
};

TEST_F(GaugeDrawingTest, FirstTypeWorkedExample) {
    auto view = drawn({{"gaugeType", "type1"}, {"maxValue", "100"}, {"currentValue", "50"}, {"targetValue", "75"}},
                      CGRect(0, 0, 300, 250));
    const auto& info = view->gaugeInfo();
    ASSERT_TRUE(info);
    // A stroke is centred on its path, so the arc's radius is the outer radius less half the
    // thickness: 149.5 - 25 / 2 = 137, as the track and filled arc below expect.
    EXPECT_EQ(info->outerMostLayerRadius, 149.5);
    EXPECT_EQ(info->lineThickness, 25);
    expectPoint(info->circleCenter, {150, 187}, kTolerance, "centre");
    EXPECT_EQ(info->filledPathLayer, view->filledGaugeShapeLayer());
    EXPECT_EQ(std::get<std::shared_ptr<UIKit::CAShapeLayer>>(info->completePathLayer), view->nonFilledGaugeShapeLayer());
    EXPECT_FALSE(info->pathValues);
    EXPECT_EQ(info->filledPathColor, UIColor::gray());

    const auto& track = *view->nonFilledGaugeShapeLayer();
    expectArc(track, {150, 187}, 137, kPi, 0, "track");
    EXPECT_EQ(track.lineWidth(), 25);
    EXPECT_EQ(track.fillColor(), UIColor::clear());
    EXPECT_EQ(track.strokeColor(), GaugeUIConstants::defaultNonFilledColor());

    const auto& filled = *view->filledGaugeShapeLayer();
    // Half of the maximum covers half of the kPi sweep: kPi + 50 / 100 * kPi = 1.5 * kPi.
    expectArc(filled, {150, 187}, 137, kPi, 1.5 * kPi, "filled arc");
    EXPECT_EQ(filled.strokeColor(), UIColor::gray());
    const auto* grow = basic(filled.animation("Filled Path Animation"));
    ASSERT_TRUE(grow);
    EXPECT_EQ(grow->keyPath(), "strokeEnd");
    EXPECT_EQ(number(grow->fromValue), 0);
    EXPECT_FALSE(grow->toValue) << "runs to the layer's own stroke end";
    EXPECT_EQ(grow->duration(), 0.5);

    const auto& mark = *view->targetGaugeShapeLayer();
    const auto line = onlyLine(mark);
    ASSERT_TRUE(line);
    // A target of 75 lies at 1.75 * kPi, where cosine and sine both have size 0.7071. The outer
    // end is 149.5 * 0.7071 = 105.71 right of and above the centre; the inner end uses 149.5 - 25
    // = 124.5, and the label anchor 149.5 + 10 = 159.5.
    expectPoint(line->first, {255.71, 81.29}, 0.01, "mark's outer end");
    expectPoint(line->second, {238.03, 98.97}, 0.01, "mark's inner end");
    EXPECT_EQ(mark.lineDashPattern(), (std::vector<double>{3, 3}));
    EXPECT_EQ(mark.lineWidth(), 1.5);
    EXPECT_EQ(mark.strokeColor(), UIColor::black()) << "across the light track in either look";
    expectPoint(view->targetLabelPoint().value_or(UIKit::CGPoint{}), {262.78, 74.22}, 0.01,
                "target label anchor");

    const auto& pointer = *view->pointerGaugeShapeLayer();
    const CGRect frame = pointer.frame();
    // The frame is centred on x = 150 and is 2 * 114.5 wide, where 114.5 is the track's inner
    // radius 124.5 less 10. The needle reaches from the middle to the left edge, so a turn about
    // the layer's centre swings it around the hub.
    EXPECT_NEAR(frame.origin.x, 35.5, kTolerance);
    EXPECT_NEAR(frame.origin.y, 184.5, kTolerance);
    EXPECT_NEAR(frame.size.width, 229, kTolerance);
    EXPECT_NEAR(frame.size.height, 10, kTolerance);
    EXPECT_EQ(pointer.lineWidth(), 2);
    EXPECT_EQ(pointer.fillColor(), UIColor::label());
    const auto needleTurns = turns(pointer);
    ASSERT_EQ(needleTurns.size(), 1u);
    EXPECT_EQ(needleTurns[0]->keyPath(), "transform.rotation.z");
    EXPECT_EQ(number(needleTurns[0]->fromValue), 0);
    EXPECT_NEAR(number(needleTurns[0]->toValue), kPi / 2, 1e-12) << "pointing straight up";
    // Together these two settings hold the needle at its final angle once the turn ends; with the
    // defaults it would drop back to the layer's own transform.
    EXPECT_EQ(needleTurns[0]->fillMode(), UIKit::CAMediaTimingFillMode::forwards);
    EXPECT_FALSE(needleTurns[0]->isRemovedOnCompletion());

    // The needle: a hub circle at the frame's centre and a line to its left edge.
    const auto& elements = pointer.path()->elements();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].type, UIKit::PathElementType::arc);
    EXPECT_EQ(elements[0].radius, 5);
    expectPoint(elements[0].center, {114.5, 5}, kTolerance, "hub");
    expectPoint(elements[2].points.back(), {0, 5}, kTolerance, "needle tip at rest");
}

TEST_F(GaugeDrawingTest, FirstTypeDrawsOnlyTheTrackWithoutTargetOrMaximum) {
    // The first model lacks a target and the second a maximum; either gap alone leaves the current
    // value undrawn, though it is given in both.
    for (const auto& members : {nlohmann::json{{"gaugeType", "type1"}, {"maxValue", "100"}, {"currentValue", "5"}},
                                nlohmann::json{{"gaugeType", "type1"}, {"targetValue", "5"}, {"currentValue", "5"}}}) {
        auto view = drawn(members, CGRect(0, 0, 320, 200));
        ASSERT_TRUE(view->gaugeInfo());
        EXPECT_FALSE(view->gaugeInfo()->filledPathLayer) << members.dump();
        EXPECT_FALSE(view->gaugeInfo()->filledPathColor);
        EXPECT_TRUE(onlyArc(*view->nonFilledGaugeShapeLayer()));
        EXPECT_EQ(dialLayers(*view).size(), 1u) << "no other layer is made";
    }
}

TEST_F(GaugeDrawingTest, ColourTextsPickTheirColourAndOnlyMissingOnesTheDefault) {
    struct ColourCase {
        nlohmann::json filled;
        UIColor expected;
    };
    // The last two digits of the eight-digit form give the alpha: 0x80 = 128, hence 128 / 255. A
    // text that is present but not understood, such as "red", gives clear, whereas the null entry
    // stands for a member left out, which gives gray.
    const std::vector<ColourCase> cases{
        {"rgb(255,0,0)", UIColor(1, 0, 0, 1)},
        {"#FF000080", UIColor(1, 0, 0, 128 / 255.0)},
        {"red", UIColor::clear()},
        {"", UIColor::clear()},
        {nullptr, UIColor::gray()},
    };
    for (const auto& type : {"type1", "type2", "type4", "type5"}) {
        for (const auto& c : cases) {
            // The target is needed for type1, which makes no filled layer without one. type3 is
            // not in the list, since its band takes its colour from the ranges.
            nlohmann::json members{{"gaugeType", type}, {"maxValue", "100"}, {"currentValue", "40"}, {"targetValue", "50"}};
            if (!c.filled.is_null()) members["filledColor"] = c.filled;
            auto view = drawn(members, CGRect(0, 0, 320, 200));
            EXPECT_EQ(view->filledGaugeShapeLayer()->strokeColor(), c.expected) << type << " " << c.filled.dump();
            EXPECT_EQ(view->gaugeInfo()->filledPathColor, c.expected) << type;
        }
    }
    auto pointed = drawn({{"gaugeType", "type2"}, {"maxValue", "100"}, {"targetValue", "50"}, {"pointerColor", "#FF0000"}},
                         CGRect(0, 0, 320, 200));
    EXPECT_EQ(pointed->pointerGaugeShapeLayer()->fillColor(), UIColor(1, 0, 0, 1));
    EXPECT_EQ(pointed->pointerGaugeShapeLayer()->strokeColor(), UIColor(1, 0, 0, 1));
}

TEST_F(GaugeDrawingTest, SecondTypeSpansTheOpenDialAndTheNeedleReachesTheOuterEdge) {
    auto view = drawn({{"gaugeType", "type2"}, {"maxValue", "100"}, {"currentValue", "25"}, {"targetValue", "50"}},
                      CGRect(0, 0, 400, 300));
    // The dial is open at the bottom: from 0.95 * kPi clockwise to 0.05 * kPi, which is 2.05 * kPi
    // one turn on, it sweeps 1.1 * kPi. A value of 25 takes a quarter of that, 0.275 * kPi, and
    // ends at 1.225 * kPi.
    expectArc(*view->nonFilledGaugeShapeLayer(), {200, 237}, 187, 0.95 * kPi, 0.05 * kPi, "track");
    expectArc(*view->filledGaugeShapeLayer(), {200, 237}, 187, 0.95 * kPi, 1.225 * kPi, "filled arc");
    EXPECT_TRUE(view->filledGaugeShapeLayer()->animationKeys().empty()) << "drawn at once";
    const auto line = onlyLine(*view->targetGaugeShapeLayer());
    ASSERT_TRUE(line);
    // 50 of 100 is at 0.95 * kPi + 0.55 * kPi = 1.5 * kPi, straight up, so only y moves: by the
    // outer radius 199.5, the inner 174.5, and 10 beyond the outer edge for the label.
    expectPoint(line->first, {200, 237 - 199.5}, 1e-6, "mark from the outer edge");
    expectPoint(line->second, {200, 237 - 174.5}, 1e-6, "to the inner edge");
    expectPoint(view->targetLabelPoint().value_or(UIKit::CGPoint{}), {200, 237 - 209.5}, 1e-6,
                "label anchor");
    const CGRect needle = view->pointerGaugeShapeLayer()->frame();
    EXPECT_NEAR(needle.size.width, 2 * 199.5, kTolerance);
    const auto needleTurns = turns(*view->pointerGaugeShapeLayer());
    ASSERT_EQ(needleTurns.size(), 1u);
    // Turns are measured from the needle's rest at kPi, so the dial's start at 0.95 * kPi is a
    // turn of -0.05 * kPi, and 25 of 100 adds 0.275 * kPi to it.
    EXPECT_NEAR(number(needleTurns[0]->fromValue), -0.05 * kPi, 1e-12);
    EXPECT_NEAR(number(needleTurns[0]->toValue), 0.225 * kPi, 1e-12);

    // A maximum of 0 with no value: the needle rests at the dial's start and nothing fails.
    auto zero = drawn({{"gaugeType", "type2"}, {"maxValue", "0"}, {"targetValue", "0"}}, CGRect(0, 0, 400, 300));
    ASSERT_EQ(turns(*zero->pointerGaugeShapeLayer()).size(), 1u);
    EXPECT_NEAR(number(turns(*zero->pointerGaugeShapeLayer())[0]->toValue), -0.05 * kPi, 1e-12);
    EXPECT_TRUE(zero->filledGaugeShapeLayer()->path()->isEmpty());
}

struct RangeCase {
    const char* maximum;
    const char* current;
    std::vector<std::pair<const char*, const char*>> ranges;  // value, colour
    UIColor filled;
    std::vector<double> totals;
};

TEST_F(GaugeDrawingTest, ThirdTypeColoursTheBandByTheRunningTotals) {
    const UIColor red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
    const std::vector<std::pair<const char*, const char*>> three{{"30", "#FF0000"}, {"50", "#00FF00"}, {"20", "#0000FF"}};
    // The colour is that of the first range whose running total is above the current value, or of
    // the last range when none is: 40 lies below 80 and picks green, 150 passes 100 and stays
    // blue. Totals are in the value's own units, so a maximum of 200 does not scale them. The
    // texts "word" and " 5" are skipped, while "0" counts and repeats the total before it.
    const std::vector<RangeCase> cases{
        {"100", "40", three, green, {30, 80, 100}},
        {"100", "30", three, green, {30, 80, 100}},  // equal to a total does not pick it
        {"100", "0", three, red, {30, 80, 100}},
        {"100", "150", three, blue, {30, 80, 100}},
        {"100", "90", {{"30", "#FF0000"}, {"50", "#00FF00"}}, green, {30, 80}},
        {"200", "60", {{"50", "#FF0000"}, {"50", "#00FF00"}}, green, {50, 100}},
        {"100", "40", {{"30", "#FF0000"}, {"word", "#00FF00"}, {" 5", "#00FF00"}, {"50", "#0000FF"}}, blue, {30, 80}},
        {"100", "40", {{"30", "#FF0000"}, {"0", "#00FF00"}, {"50", "#0000FF"}}, blue, {30, 30, 80}},
        {"100", "40", {}, UIColor::gray(), {}},
    };
    for (const auto& c : cases) {
        nlohmann::json ranges = nlohmann::json::array();
        for (const auto& [value, colour] : c.ranges) ranges.push_back({{"value", value}, {"color", colour}});
        auto view = drawn({{"gaugeType", "type3"}, {"maxValue", c.maximum}, {"currentValue", c.current}, {"ranges", ranges}},
                          CGRect(0, 0, 300, 250));
        const std::string what = std::string(c.current) + " of " + c.maximum + " over " + ranges.dump();
        const auto& info = view->gaugeInfo();
        ASSERT_TRUE(info) << what;
        EXPECT_EQ(info->filledPathColor, c.filled) << what;
        // For the row without ranges this asks for a present but empty list, unlike the first
        // type, whose pathValues is absent.
        EXPECT_EQ(info->pathValues, c.totals) << what;
        const auto& layers = std::get<GaugeUIInfo::ShapeLayers>(info->completePathLayer);
        EXPECT_EQ(layers.size(), c.totals.size()) << what;
        double r = 0, g = 0, b = 0, a = 0;
        c.filled.getRed(&r, &g, &b, &a);
        // Mixes a channel with white at half the colour's alpha, so opaque red (1, 0, 0) becomes
        // (1, 0.5, 0.5).
        auto half = [a](double v) { return 1 - a * 0.5 * (1 - v); };
        EXPECT_EQ(view->filledGaugeShapeLayer()->strokeColor(), UIColor(half(r), half(g), half(b), 1))
            << what << ": the colour halfway to white, opaque, in either look";
    }
}

TEST_F(GaugeDrawingTest, ThirdTypeRingBandAndMarkWorkedExample) {
    auto view = drawn({{"gaugeType", "type3"},
                       {"maxValue", "100"},
                       {"currentValue", "40"},
                       {"targetValue", "50"},
                       {"ranges", {{{"value", "30"}, {"color", "#FF0000"}}, {{"value", "50"}, {"color", "#00FF00"}},
                                   {{"value", "20"}, {"color", "#0000FF"}}}}},
                      CGRect(0, 0, 300, 250));
    const auto& layers = view->shapeLayerArrayForGaugeThree();
    ASSERT_EQ(layers.size(), 3u);
    // Segments share the 1.1 * kPi sweep by value: red takes 30 / 100 of it, 0.33 * kPi, and blue
    // starts after 80 / 100, at 0.95 * kPi + 0.88 * kPi = 1.83 * kPi. The radius is 140 - 6 / 2 =
    // 137.
    expectArc(*layers[0], {150, 187}, 137, 0.95 * kPi, 0.95 * kPi + 0.33 * kPi, "red segment");
    expectArc(*layers[2], {150, 187}, 137, 1.83 * kPi, 2.05 * kPi, "blue segment");
    EXPECT_EQ(layers[1]->strokeColor(), UIColor(0, 1, 0, 1));
    EXPECT_EQ(layers[1]->fillColor(), UIColor::clear()) << "a range is its stroke alone";
    EXPECT_EQ(layers[1]->lineWidth(), 6);
    EXPECT_EQ(view->gaugeInfo()->outerMostLayerRadius, 140);
    EXPECT_EQ(view->gaugeInfo()->lineThickness, 6);

    // The band is 20 wide around radius 124, so it covers 114 to 134 and touches the ring's inner
    // edge at 140 - 6 = 134. 40 of 100 gives the 0.44 * kPi.
    expectArc(*view->filledGaugeShapeLayer(), {150, 187}, 124, 0.95 * kPi, 0.95 * kPi + 0.44 * kPi, "band");
    EXPECT_EQ(view->filledGaugeShapeLayer()->lineWidth(), 20);
    EXPECT_TRUE(view->filledGaugeShapeLayer()->animation("Pointer Path Animation"));
    const auto line = onlyLine(*view->targetGaugeShapeLayer());
    ASSERT_TRUE(line);
    expectPoint(line->first, {150, 187 - 145}, 1e-6, "mark 5 beyond the ring");
    expectPoint(line->second, {150, 187 - 124}, 1e-6, "to the middle of the band");
    expectPoint(view->targetLabelPoint().value_or(UIKit::CGPoint{}), {150, 37}, 1e-6, "label anchor");
    EXPECT_EQ(view->targetGaugeShapeLayer()->strokeColor(), UIColor(216 / 255.0, 216 / 255.0, 216 / 255.0, 1));

    // Stacking: ranges first, then the mark, then the band; the mark sits higher.
    const auto sublayers = dialLayers(*view);
    ASSERT_EQ(sublayers.size(), 5u);
    EXPECT_EQ(sublayers[3], view->targetGaugeShapeLayer());
    EXPECT_EQ(sublayers[4], view->filledGaugeShapeLayer());
    // At equal zPosition the later sublayer is drawn on top, so the band would cover the part of
    // the mark between radius 134 and 124.
    EXPECT_EQ(view->targetGaugeShapeLayer()->zPosition(), 1);
}

TEST_F(GaugeDrawingTest, ThirdTypeRingFollowsAReloadedModel) {
    auto view = drawn({{"gaugeType", "type3"},
                       {"maxValue", "100"},
                       {"currentValue", "10"},
                       {"ranges", {{{"value", "50"}, {"color", "#FF0000"}}, {{"value", "50"}, {"color", "#00FF00"}}}}},
                      CGRect(0, 0, 300, 250));
    // A copy of the list, so that the first draw's layer pointers are still at hand after the
    // reload and redraw.
    const auto first = view->shapeLayerArrayForGaugeThree();
    view->reload(gaugeJson({{"gaugeType", "type3"},
                            {"maxValue", "100"},
                            {"currentValue", "10"},
                            {"ranges", {{{"value", "20"}, {"color", "#0000FF"}}, {{"value", "30"}, {"color", "#0000FF"}},
                                        {{"value", "50"}, {"color", "#0000FF"}}}}}),
                 false, nullptr);
    view->configureGaugePaths(CGRect(0, 0, 150, 250));
    const auto& layers = view->shapeLayerArrayForGaugeThree();
    ASSERT_EQ(layers.size(), 3u) << "a layer for the extra range";
    EXPECT_EQ(layers[0], first[0]) << "earlier layers are reused";
    for (const auto& layer : layers) {
        EXPECT_EQ(layer->strokeColor(), UIColor(0, 0, 1, 1)) << "the new colour shows";
        EXPECT_EQ(layer->lineWidth(), 5) << "the narrow ring's width shows";
    }
    view->reload(gaugeJson({{"gaugeType", "type3"}, {"maxValue", "100"}, {"ranges", {{{"value", "100"}}}}}), false, nullptr);
    view->configureGaugePaths(CGRect(0, 0, 300, 250));
    EXPECT_TRUE(layers[1]->path()->isEmpty()) << "a range the model no longer has is not drawn";
    EXPECT_TRUE(layers[2]->path()->isEmpty());
}

TEST_F(GaugeDrawingTest, FourthTypeFillsTheRingFromTheBottom) {
    // The arc starts at the bottom, 0.5 * kPi, and a full turn is 2 * kPi: 25 of 100 ends at 0.5 *
    // kPi + 0.5 * kPi = kPi. A value over the maximum stops at the full ring, so 150 ends at 2.5 *
    // kPi like 100.
    const std::vector<std::pair<const char*, double>> cases{{"0", 0.5 * kPi}, {"25", kPi}, {"50", 1.5 * kPi},
                                                            {"75", 2 * kPi}, {"100", 2.5 * kPi}, {"150", 2.5 * kPi}};
    for (const auto& [current, end] : cases) {
        auto view = drawn({{"gaugeType", "type4"}, {"maxValue", "100"}, {"currentValue", current}},
                          CGRect(10, 20, 320, 200));
        // The rectangle's origin of (10, 20) is left out of the centre, which is half the size:
        // 320 / 2 and 200 / 2.
        expectArc(*view->nonFilledGaugeShapeLayer(), {160, 100}, 85.5, 0, 2 * kPi, "ring");
        expectArc(*view->filledGaugeShapeLayer(), {160, 100}, 85.5, 0.5 * kPi, end, current);
        EXPECT_EQ(view->gaugeInfo()->outerMostLayerRadius, 93);
        EXPECT_TRUE(view->filledGaugeShapeLayer()->animation("Pointer Path Animation")) << "even for an empty arc";
    }
    auto bare = drawn({{"gaugeType", "type4"}, {"currentValue", "5"}}, CGRect(0, 0, 320, 200));
    EXPECT_FALSE(bare->gaugeInfo()->filledPathLayer);
    EXPECT_EQ(std::get<std::shared_ptr<UIKit::CAShapeLayer>>(bare->gaugeInfo()->completePathLayer),
              bare->nonFilledGaugeShapeLayer());
}

TEST_F(GaugeDrawingTest, FifthTypeBarAndSolidTargetMark) {
    auto view = drawn({{"gaugeType", "type5"}, {"maxValue", "100"}, {"currentValue", "25"}, {"targetValue", "80"},
                       {"targetColor", "rgb(255,0,0)"}},
                      CGRect(10, 20, 400, 100));
    auto track = onlyLine(*view->nonFilledGaugeShapeLayer());
    ASSERT_TRUE(track);
    // The track is 371 - 29 = 342 long and lies at half the height; the rectangle's origin does
    // not count here either. 25 of 100 ends the bar at 29 + 85.5 = 114.5, and the target of 80
    // stands at 29 + 273.6 = 302.6.
    expectPoint(track->first, {29, 50}, kTolerance, "track start");
    expectPoint(track->second, {371, 50}, kTolerance, "track end");
    auto bar = onlyLine(*view->filledGaugeShapeLayer());
    ASSERT_TRUE(bar);
    expectPoint(bar->second, {114.5, 50}, kTolerance, "bar end");
    auto mark = onlyLine(*view->targetGaugeShapeLayer());
    ASSERT_TRUE(mark);
    expectPoint(mark->first, {302.6, 37.5}, kTolerance, "mark top");
    expectPoint(mark->second, {302.6, 62.5}, kTolerance, "mark bottom");
    // A gap of 0 makes the dashes run together into a solid line.
    EXPECT_EQ(view->targetGaugeShapeLayer()->lineDashPattern(), (std::vector<double>{2, 0}));
    EXPECT_EQ(view->targetGaugeShapeLayer()->lineWidth(), 1);
    EXPECT_EQ(view->targetGaugeShapeLayer()->strokeColor(), UIColor(1, 0, 0, 1));
    expectPoint(view->targetLabelPoint().value_or(UIKit::CGPoint{}), {302.6, 27.5}, kTolerance,
                "label anchor");
    EXPECT_EQ(view->gaugeInfo()->outerMostLayerRadius, 0);

    // A maximum written with a fraction is the same scale: the bar and the
    // mark stand where they stand for its whole value.
    view->reload(gaugeJson({{"gaugeType", "type5"}, {"maxValue", "100.0"}, {"currentValue", "90"}, {"targetValue", "10"}}),
                 false, nullptr);
    view->configureGaugePaths(CGRect(0, 0, 400, 100));
    EXPECT_TRUE(view->gaugeInfo()->filledPathLayer);
    bar = onlyLine(*view->filledGaugeShapeLayer());
    ASSERT_TRUE(bar);
    expectPoint(bar->second, {336.8, 50}, kTolerance, "bar end at 90 of 100.0");
    expectPoint(view->targetLabelPoint().value_or(UIKit::CGPoint{}), {63.2, 27.5}, kTolerance,
                "anchor at 10 of 100.0");

    // A maximum that is no number draws the track alone, and no target.
    view->reload(
        gaugeJson(
            {{"gaugeType", "type5"}, {"maxValue", "many"}, {"currentValue", "50"}, {"targetValue", "50"}}),
        false, nullptr);
    view->configureGaugePaths(CGRect(0, 0, 400, 100));
    EXPECT_FALSE(view->gaugeInfo()->filledPathLayer);
    EXPECT_FALSE(view->targetLabelPoint());
    const auto& gone = view->targetGaugeShapeLayer()->path();
    EXPECT_TRUE(!gone || gone->isEmpty()) << "the earlier mark is gone";
}

TEST_F(GaugeDrawingTest, ShownGaugeDrawsOnceAndAgainWhenItsSizeChanges) {
    show(gaugeJson({{"gaugeType", "type1"}, {"maxValue", "100"}, {"currentValue", "50"}, {"targetValue", "75"}}));
    EXPECT_EQ(gauge->bounds().size, (UIKit::CGSize{320, 180})) << "180 points high";
    ASSERT_TRUE(gauge->gaugeInfo());
    expectArc(*gauge->nonFilledGaugeShapeLayer(), {160, 117}, 67, kPi, 0, "track at 320 x 180");
    // Needle turns stay on the layer after they finish, so each redraw adds one, and their number
    // tells how often the dial was drawn.
    EXPECT_EQ(turns(*gauge->pointerGaugeShapeLayer()).size(), 1u);
    driver->pump();
    EXPECT_EQ(turns(*gauge->pointerGaugeShapeLayer()).size(), 1u) << "no redraw without a change";

    // Longer than the fill's 0.5 seconds. Without this wait the first animation could still be on
    // the layer, and finding one after the resize would not prove a replay.
    advance(1);
    EXPECT_FALSE(gauge->filledGaugeShapeLayer()->animation("Filled Path Animation")) << "the fill animation ended";
    widthConstraint->setConstant(180);
    driver->pump();
    expectArc(*gauge->nonFilledGaugeShapeLayer(), {90, 117}, 45, kPi, 0, "narrow track");
    EXPECT_TRUE(gauge->filledGaugeShapeLayer()->animation("Filled Path Animation")) << "replayed";
    EXPECT_EQ(turns(*gauge->pointerGaugeShapeLayer()).size(), 2u) << "the needle turns again";
}

TEST_F(GaugeDrawingTest, ReloadRedrawsTheDialForTheNewModel) {
    show(gaugeJson({{"gaugeType", "type1"}, {"maxValue", "100"}, {"currentValue", "50"}, {"targetValue", "75"}}));
    gauge->reload(gaugeJson({{"gaugeType", "type4"}, {"maxValue", "100"}, {"currentValue", "25"}}), false, nullptr);
    // Read before the pump: the labels follow reload directly, while the dial is checked after the
    // next pump.
    EXPECT_EQ(gauge->currentValueLabel()->text(), "25") << "the labels change at once";
    driver->pump();
    ASSERT_TRUE(gauge->gaugeInfo());
    EXPECT_EQ(gauge->gaugeInfo()->circleCenter, (CGPoint{160, 90})) << "the ring's centre, not the half dial's";
    expectArc(*gauge->filledGaugeShapeLayer(), {160, 90}, 65.5, 0.5 * kPi, kPi, "the new value's arc");
}

TEST_F(GaugeDrawingTest, GaugeWithoutTypeOrModelDrawsNoDial) {
    for (const std::string& json : {gaugeJson({{"maxValue", "100"}, {"currentValue", "5"}}), std::string("not json")}) {
        show(json);
        EXPECT_FALSE(gauge->gaugeInfo()) << json;
        EXPECT_TRUE(dialLayers(*gauge).empty()) << json;
    }
    // The gauge here is still the view from the last pass of the loop, the one given text that is
    // not JSON.
    EXPECT_FALSE(gauge->containerView()->backgroundColor()) << "no model, no background";
    show(gaugeJson({{"gaugeType", "type4"}, {"backgroundColor", "#112233"}}));
    EXPECT_EQ(gauge->containerView()->backgroundColor(), UIColor(0x11 / 255.0, 0x22 / 255.0, 0x33 / 255.0, 1));
}

}  // namespace
