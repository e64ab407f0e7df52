// The five drawing routines. Each replaces gaugeInfo, sets paths, colours,
// widths and dash patterns on the view's shape layers and adds its
// animations; what a routine does not reach keeps what it had.
//
// A maximum that reads as 0 gives angles and positions that are not finite;
// such a part is drawn as an empty path rather than handed on.

#include "Gauge/GaugeView.h"

#include "Extensions/UIColor+Utilities.h"
#include "Gauge/GaugeGeometry.h"
#include "Gauge/UIColor+GetColorFrom.h"

#include "UIKit/CAAnimation.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UITraitCollection.h"
#include "UIKit/UIView.h"

#include <cmath>

namespace plexora {

namespace {

using UIKit::CGFloat;
using UIKit::CGPoint;
using C = GaugeUIConstants;
constexpr double kPi = gauge::kPi;
constexpr double kTwoPi = 6.283185307179586;

// Catches the infinities and NaN that a division by a zero maximum leaves in a coordinate.
bool finite(CGPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The third type's band: its range's colour at half strength. Over a gauge's
// own ground that is half the alpha; on the screen's ground it is the colour
// halfway to white, which the light look showed and which stays a tint on the
// dark ground instead of turning brown.
UIKit::UIColor bandColorFor(const UIKit::UIColor& range, bool ownGround) {
    if (ownGround) return range.withAlphaComponent(0.5);
    // The closure holds its own copy of the colour, because it runs later, whenever the colour is
    // resolved for a set of traits.
    return UIKit::UIColor([range](const UIKit::UITraitCollection& traits) {
        const UIKit::UIColor c = range.resolvedColor(traits);
        double r = 0, g = 0, b = 0, a = 0;
        c.getRed(&r, &g, &b, &a);
        // Lays the channel over white at half its alpha. An opaque 0 becomes 0.5, an opaque 1
        // stays 1, and a fully clear colour becomes white. The result is opaque, so the ground
        // does not show through.
        auto half = [a](double v) { return 1 - a * 0.5 * (1 - v); };
        return UIKit::UIColor(half(r), half(g), half(b), 1);
    });
}

// One clockwise arc; empty when the circle or an angle is unusable.
UIKit::UIBezierPath arcPath(CGPoint center, CGFloat radius, double start, double end) {
    UIKit::UIBezierPath path;
    if (finite(center) && std::isfinite(radius) && radius >= 0 && std::isfinite(start) && std::isfinite(end)) {
        path.addArc(center, radius, start, end, true);
    }
    return path;
}

UIKit::UIBezierPath linePath(CGPoint from, CGPoint to) {
    UIKit::UIBezierPath path;
    // Both ends are tested before the move, so a bad end leaves the path wholly empty and not with
    // a lone starting point.
    if (finite(from) && finite(to)) {
        path.move(from);
        path.addLine(to);
    }
    return path;
}

// The model's colour text, or the default when the text is missing.
UIKit::UIColor colorOr(const std::optional<std::string>& text, const UIKit::UIColor& fallback) {
    // A text that is present but empty still goes to getColorFrom; the default stands in for a
    // missing one alone.
    return text ? getColorFrom(text) : fallback;
}

// Draws the stroke from its start to its full length in half a second. Without toOne the end value
// stays unset, and Core Animation then runs to the layer's current strokeEnd. Adding under a key
// replaces the animation that held the same key, so redraws do not pile up.
void addGrowIn(UIKit::CAShapeLayer& layer, const std::string& key, bool toOne) {
    UIKit::CABasicAnimation animation("strokeEnd");
    animation.fromValue = 0.0;
    if (toOne) animation.toValue = 1.0;
    animation.setDuration(0.5);
    layer.add(animation, key);
}

// Turns the needle by angles relative to its drawn position, which points left. The layer's own
// transform is not changed, so the forwards fill mode and the kept animation are what hold the
// needle at its value; without them it would jump back when the animation ends.
void addNeedleTurn(UIKit::CAShapeLayer& layer, double from, double to) {
    UIKit::CABasicAnimation animation("transform.rotation.z");
    animation.fromValue = from;
    animation.toValue = to;
    animation.setDuration(0.5);
    animation.setFillMode(UIKit::CAMediaTimingFillMode::forwards);
    animation.setRemovedOnCompletion(false);
    layer.add(animation);
}

// The needle layer's path, frame and width go to the pointer layer, in the
// model's pointer colour or the type's defaults.
void placeNeedle(UIKit::CAShapeLayer& pointer, UIKit::CGRect rect, const GaugeUIModel& model,
                 const UIKit::UIColor& defaultFill, const UIKit::UIColor& defaultStroke) {
    // getNeedleFor builds a throwaway layer, and its geometry is copied so that the view keeps a
    // single pointer layer across redraws.
    auto needle = GaugeView::getNeedleFor(rect, 5);
    pointer.setPath(needle->path());
    pointer.setFrame(needle->frame());
    pointer.setLineWidth(needle->lineWidth());
    if (model.pointerColor) {
        const UIKit::UIColor color = getColorFrom(model.pointerColor);
        pointer.setFillColor(color);
        pointer.setStrokeColor(color);
    } else {
        pointer.setFillColor(defaultFill);
        pointer.setStrokeColor(defaultStroke);
    }
}

// A radial mark from `outer` to `inner` radius at the angle, dashed.
void drawMark(UIKit::CAShapeLayer& layer, CGPoint center, CGFloat outer, CGFloat inner, double angle, double dash,
              double gap, const UIKit::UIColor& color) {
    // A dial point that is not finite leaves the path empty, so no mark shows even though the
    // style below is still set.
    layer.setPath(linePath(gauge::pointOnCircle(center, outer, angle), gauge::pointOnCircle(center, inner, angle)));
    layer.setLineDashPattern({dash, gap});
    layer.setLineWidth(1.5);
    layer.setStrokeColor(color);
}

}  // namespace

// Draws a needle pointing left from a round hub. The hub sits in the middle of the rectangle
// because a layer turns about its centre by default, so only the left half holds the needle and
// the rectangle must be twice its length. The path uses the layer's own coordinates, hence the
// size alone; the origin enters through the frame.
std::shared_ptr<UIKit::CAShapeLayer> GaugeView::getNeedleFor(UIKit::CGRect rect, CGFloat needleCircleRadius) {
    const CGPoint hub{rect.size.width * 0.5, rect.size.height * 0.5};
    UIKit::UIBezierPath path;
    path.addArc(hub, needleCircleRadius, 0, kTwoPi, false);
    // Starts a new subpath at the hub; otherwise a line would join the end of the circle to it.
    path.move(hub);
    path.addLine({0, rect.size.height * 0.5});
    auto layer = UIKit::CAShapeLayer::layer();
    layer->setFrame(rect);
    layer->setPath(path);
    layer->setLineWidth(2.0);
    return layer;
}

// --- First type: a half circle with a needle --------------------------------------

const std::shared_ptr<UIKit::CAShapeLayer>& GaugeView::strokeTrack(const UIKit::UIBezierPath& path,
                                                                   CGFloat thickness) {
    // The track layer belongs to the view and is restyled in place. It is drawn even without a
    // handler, in the default colour.
    const auto& track = nonFilledGaugeShapeLayer();
    track->setPath(path);
    track->setLineWidth(thickness);
    // A shape layer fills with black by default, which would close the arc with its chord and
    // paint the area.
    track->setFillColor(UIKit::UIColor::clear());
    const auto& handler = gaugeUIHandler();
    track->setStrokeColor(handler ? colorOr(handler->gaugeUIModel.nonFilledColor, C::defaultNonFilledColor())
                                  : C::defaultNonFilledColor());
    return track;
}

const std::shared_ptr<UIKit::CAShapeLayer>& GaugeView::strokeFill(const UIKit::UIBezierPath& path,
                                                                  CGFloat thickness,
                                                                  const GaugeUIModel& model) {
    // Draws the filled part and records its colour and layer in m_gaugeInfo. The caller must have
    // assigned m_gaugeInfo for this drawing beforehand, as it is dereferenced here.
    const auto& filled = filledGaugeShapeLayer();
    filled->setPath(path);
    filled->setLineWidth(thickness);
    filled->setFillColor(UIKit::UIColor::clear());
    const UIKit::UIColor fillColor = colorOr(model.filledColor, C::defaultFilledColor());
    filled->setStrokeColor(fillColor);
    m_gaugeInfo->filledPathColor = fillColor;
    m_gaugeInfo->filledPathLayer = filled;
    return filled;
}

// Draws the track, then the fill, the target mark and the needle over a half circle. The track
// comes before the check for values, so a gauge without a target or maximum still shows an empty
// dial. An empty target text passes that check and drops just the mark.
void GaugeView::configurePathForFirstType(UIKit::CGRect rect) {
    const gauge::Dial dial = gauge::halfDial(rect.size);
    const CGFloat r = dial.radius, t = dial.lineThickness, ro = dial.outerRadius, ri = r - t * 0.5;
    m_gaugeInfo = GaugeUIInfo{ro, t, dial.center, nullptr, {}, std::nullopt, std::nullopt};

    // Clockwise on screen from π to 0 runs over the top, from the left end to the right.
    m_gaugeInfo->completePathLayer = strokeTrack(arcPath(dial.center, r, kPi, 0), t);
    const auto& handler = gaugeUIHandler();
    if (!handler || !handler->gaugeUIModel.targetValue || !handler->gaugeUIModel.maxValue) return;
    const GaugeUIModel& model = handler->gaugeUIModel;

    const double maximum = scaleNumberOrZero(*model.maxValue);
    const auto target = gauge::targetOnScale(*model.targetValue, *model.maxValue);
    const double v = handler->getActualValueWithInLimit();
    // 25 of 100 sweeps π/4. This angle serves the fill and the needle alike, which keeps the
    // needle's tip in line with the end of the fill.
    const double sweep = (v * kPi) / maximum;

    addGrowIn(*strokeFill(arcPath(dial.center, r, kPi, kPi + sweep), t, model), "Filled Path Animation",
              false);

    if (!model.targetValue->empty() && target) {
        const double angle = gauge::halfDialAngle(*target, maximum);
        const auto& mark = targetGaugeShapeLayer();
        drawMark(*mark, dial.center, ro, ri, angle, C::lineLengthOfTargetType1, C::spaceLengthOfTargetType1,
                 colorOr(model.targetColor, C::defaultTargetDashedLineColor()));
        // The label's anchor stands 10 points outside the dial, on the mark's own radius.
        const CGPoint labelPoint = gauge::pointOnCircle(dial.center, ro + 10, angle);
        if (finite(labelPoint)) m_targetLabelPoint = labelPoint;
    }

    // The needle stops 10 points short of the line's inner edge. With a radius of 87 and a
    // thickness of 25 that edge is at 74.5, so the needle is 64.5 long and its rectangle 129 wide.
    const CGFloat length = ri - 10;
    const auto& pointer = pointerGaugeShapeLayer();
    placeNeedle(*pointer, UIKit::CGRect(dial.center.x - length, dial.center.y - 2.5, 2 * length, 10), model,
                C::pointerFillColorType1(), C::pointerStrokeColorType1());
    // A maximum of 0 makes the sweep 0/0, which is NaN; the needle then stays at rest, pointing
    // left.
    addNeedleTurn(*pointer, 0.0, std::isnan(sweep) ? 0.0 : sweep);
}

// --- Second type: a 1.1π dial with a needle ---------------------------------------

void GaugeView::configurePathForSecondType(UIKit::CGRect rect) {
    const gauge::Dial dial = gauge::halfDial(rect.size);
    const CGFloat r = dial.radius, t = dial.lineThickness, ro = dial.outerRadius;
    m_gaugeInfo = GaugeUIInfo{ro, t, dial.center, nullptr, {}, std::nullopt, std::nullopt};

    // The end angle of 0.05π is the same direction as 2.05π, so the clockwise arc covers 1.1π over
    // the top.
    m_gaugeInfo->completePathLayer =
        strokeTrack(arcPath(dial.center, r, gauge::kOpenDialStart, gauge::kOpenDialEnd), t);
    const auto& handler = gaugeUIHandler();
    if (!handler || !handler->gaugeUIModel.targetValue || !handler->gaugeUIModel.maxValue) return;
    const GaugeUIModel& model = handler->gaugeUIModel;

    const auto target = gauge::targetOnScale(*model.targetValue, *model.maxValue);
    const double maximum = scaleNumberOrZero(*model.maxValue);
    const double v = handler->getActualValueWithInLimit();
    // The part of the 1.1π sweep that the value takes: 50 of 100 gives 0.55π.
    const double offset = v * gauge::kOpenDialSweep / maximum;

    strokeFill(arcPath(dial.center, r, gauge::kOpenDialStart, gauge::kOpenDialStart + offset), t, model);

    if (!model.targetValue->empty() && target) {
        const double angle = gauge::openDialAngle(*target, maximum);
        const CGPoint labelPoint = gauge::pointOnCircle(dial.center, ro + 10, angle);
        if (finite(labelPoint)) m_targetLabelPoint = labelPoint;
        drawMark(*targetGaugeShapeLayer(), dial.center, ro, r - t / 2, angle, C::lineLengthOfTargetType2,
                 C::spaceLengthOfTargetType2, colorOr(model.targetColor, C::defaultTargetDashedLineColor()));
    }

    // The needle is drawn pointing to π but this dial begins at 0.95π, so zero needs a turn of
    // -0.05π. At 50 of 100 the rotation is 0.55π - 0.05π = 0.5π, which points straight up.
    constexpr double rest = -0.05 * kPi;
    double rotation = offset + rest;
    if (std::isnan(rotation)) rotation = rest;
    const auto& pointer = pointerGaugeShapeLayer();
    // Built on the outer radius, so this needle reaches the outer edge of the line, unlike that of
    // the first type.
    placeNeedle(*pointer, UIKit::CGRect(dial.center.x - ro, dial.center.y - 2.5, 2 * ro, 10), model,
                C::pointerFillColorType2(), C::pointerStrokeColorType2());
    addNeedleTurn(*pointer, rest, rotation);
}

// --- Third type: coloured ranges round a filled band ------------------------------

std::shared_ptr<UIKit::CAShapeLayer> GaugeView::rangeLayer(size_t index, bool& made) {
    // Adds at most one layer per call, so the index may not exceed the current count. The caller
    // passes the number of ranges drawn so far, which grows by one each time. Layers stay in the
    // container and are reused by later drawings.
    made = index >= m_shapeLayerArrayForGaugeThree.size();
    if (made) {
        auto layer = UIKit::CAShapeLayer::layer();
        containerView()->layer().addSublayer(layer);
        m_shapeLayerArrayForGaugeThree.push_back(layer);
    }
    return m_shapeLayerArrayForGaugeThree[index];
}

std::optional<GaugeView::ScaleReading> GaugeView::scaleReading() {
    const auto& handler = gaugeUIHandler();
    if (!handler || !handler->gaugeUIModel.maxValue) return std::nullopt;
    // Stricter than scaleNumberOrZero: an unreadable maximum stops the drawing. Zero and negative
    // maximums still pass here, so the angles computed from them have to be checked further on.
    const auto maximum = scaleNumber(*handler->gaugeUIModel.maxValue);
    if (!maximum) return std::nullopt;
    return ScaleReading{handler->gaugeUIModel, *maximum, handler->getActualValueWithInLimit()};
}

// Lays the ranges end to end on the outer ring, finds the one that holds the current value and
// tints the inner band with its colour. The running total decides both the chosen colour and the
// pathValues stored with the layers.
void GaugeView::configurePathForThirdType(UIKit::CGRect rect) {
    const gauge::Dial dial = gauge::rangedDial(rect.size);
    m_gaugeInfo = GaugeUIInfo{dial.outerRadius, dial.lineThickness, dial.center, nullptr, {}, std::nullopt,
                              std::nullopt};
    // Stays grey when the model has no ranges.
    UIKit::UIColor fillColor = UIKit::UIColor::gray();
    const auto reading = scaleReading();
    if (!reading) return;
    const auto& [model, maximum, v] = *reading;

    GaugeUIInfo::ShapeLayers drawn;
    std::vector<double> totals;
    if (model.ranges && !model.ranges->empty()) {
        double start = gauge::kOpenDialStart, total = 0;
        bool found = false;
        for (const GaugeRange& range : *model.ranges) {
            const auto value = range.value ? rangeValue(*range.value) : std::nullopt;
            // A range without a readable value takes neither an arc nor a layer, and the next one
            // starts where the last drawn one ended.
            if (!value) continue;
            const UIKit::UIColor color = range.color ? getColorFrom(range.color) : UIKit::UIColor::clear();
            // Range values are hundredths of the dial: 30 covers 0.33π.
            const double end = start + (*value * gauge::kOpenDialSweep) / 100;
            // Reused layers take this drawing's colour and width as well as
            // its path, so a reload or a new size shows on the ring.
            bool made = false;
            auto layer = rangeLayer(drawn.size(), made);
            layer->setPath(arcPath(dial.center, dial.radius, start, end));
            layer->setStrokeColor(color);
            // A range is its stroke: a filled arc would lay its chord over the dial.
            layer->setFillColor(UIKit::UIColor::clear());
            layer->setLineWidth(dial.lineThickness);
            total += *value;
            // The first total above the value wins. With ranges of 30, 40 and 30 the totals are
            // 30, 70 and 100, so a value of 45 takes the second colour; a value of exactly 30 does
            // too, since the test is strict.
            if (!found && v < total) {
                fillColor = color;
                found = true;
            }
            totals.push_back(total);
            drawn.push_back(layer);
            start = end;
        }
        // A value at or past the sum of the ranges, such as 100 in that example, takes the colour
        // of the list's last entry.
        if (!found) {
            const auto& last = model.ranges->back().color;
            fillColor = last ? getColorFrom(last) : UIKit::UIColor::clear();
        }
    }
    // Layers an earlier, longer list drew stay empty now.
    for (size_t i = drawn.size(); i < m_shapeLayerArrayForGaugeThree.size(); ++i) {
        m_shapeLayerArrayForGaugeThree[i]->setPath(UIKit::UIBezierPath());
    }
    // Layers and totals are stored in step: the entry at an index of pathValues is the total at
    // the end of the arc at that index.
    m_gaugeInfo->completePathLayer = drawn;
    m_gaugeInfo->pathValues = totals;
    m_gaugeInfo->filledPathColor = fillColor;
    const UIKit::UIColor bandColor =
        bandColorFor(fillColor, model.backgroundColor && !model.backgroundColor->empty());

    // maxValue can be read here because scaleReading has already returned without one.
    const auto target = model.targetValue && !model.targetValue->empty()
                            ? gauge::targetOnScale(*model.targetValue, *model.maxValue)
                            : std::nullopt;
    if (target) {
        // 80 of 100 gives 0.88π + 0.95π = 1.83π.
        const double angle = (*target * gauge::kOpenDialSweep) / maximum + gauge::kOpenDialStart;
        const CGPoint labelPoint = gauge::pointOnCircle(dial.center, dial.outerRadius + 10, angle);
        if (finite(labelPoint)) m_targetLabelPoint = labelPoint;
        // Here an empty colour text counts as missing as well, unlike in colorOr.
        const UIKit::UIColor markColor = (model.targetColor && !model.targetColor->empty())
                                             ? getColorFrom(model.targetColor)
                                             : hexString("#D8D8D8", 1).value_or(UIKit::UIColor::clear());
        // Runs from 5 points outside the ring to the middle of the band: from 95 to 74 for a
        // radius of 87.
        drawMark(*targetGaugeShapeLayer(), dial.center, dial.outerRadius + 5, dial.bandRadius, angle,
                 C::lineLengthOfTargetType3, C::spaceLengthOfTargetType3, markColor);
    }

    // Uses the same layer as strokeFill but styles it here, because strokeFill would take the
    // model's filledColor and write it over the range colour stored in m_gaugeInfo. That record
    // keeps the full-strength colour while the band shows the softened one.
    const auto& band = filledGaugeShapeLayer();
    band->setPath(arcPath(dial.center, dial.bandRadius, gauge::kOpenDialStart,
                          (v * gauge::kOpenDialSweep) / maximum + gauge::kOpenDialStart));
    band->setLineWidth(dial.bandThickness);
    band->setStrokeColor(bandColor);
    band->setFillColor(UIKit::UIColor::clear());
    m_gaugeInfo->filledPathLayer = band;
    addGrowIn(*band, "Pointer Path Animation", true);
}

// --- Fourth type: a full ring filling from the bottom ------------------------------

void GaugeView::configurePathForFourthType(UIKit::CGRect rect) {
    // This type draws neither a needle nor a target mark, so a maximum is enough for the fill.
    const gauge::Dial dial = gauge::ringDial(rect.size);
    const auto& ring = strokeTrack(arcPath(dial.center, dial.radius, 0, kTwoPi), dial.lineThickness);
    const auto& handler = gaugeUIHandler();
    // Set before strokeFill, which writes into it; the track is already known and goes in
    // directly.
    m_gaugeInfo = GaugeUIInfo{dial.outerRadius, dial.lineThickness, dial.center, nullptr, ring, std::nullopt,
                              std::nullopt};
    if (!handler || !handler->gaugeUIModel.maxValue) return;
    const GaugeUIModel& model = handler->gaugeUIModel;
    const double maximum = scaleNumberOrZero(*model.maxValue);
    const double v = handler->getActualValueWithInLimit();

    // The fill starts at the bottom, the angle ringAngle gives for 0. At 25 of 100 it ends at π, a
    // quarter of the ring up to the left side.
    addGrowIn(*strokeFill(arcPath(dial.center, dial.radius, kPi / 2, gauge::ringAngle(v, maximum)),
                          dial.lineThickness, model),
              "Pointer Path Animation", true);
}

// --- Fifth type: a horizontal bar ----------------------------------------------------

void GaugeView::configurePathForFifthType(UIKit::CGRect rect) {
    const CGFloat width = rect.size.width, middle = rect.size.height * 0.5;
    const auto& track = strokeTrack(
        linePath({gauge::kBarInset, middle}, {(width - gauge::kBarInset), middle}), gauge::kBarThickness);
    const auto reading = scaleReading();
    // A bar has no circle, so radius, thickness and centre are left at zero.
    m_gaugeInfo = GaugeUIInfo{0, 0, {}, nullptr, track, std::nullopt, std::nullopt};
    if (!reading) return;
    const auto& [model, maximum, v] = *reading;

    addGrowIn(
        *strokeFill(linePath({gauge::kBarInset, middle}, {gauge::barPosition(width, v, maximum), middle}),
                    gauge::kBarThickness, model),
        "Pointer Path Animation", true);

    // targetOnScale would put an unreadable target at 0, so it is turned away here and an empty
    // text gives no mark.
    if (!model.targetValue || !scaleNumber(*model.targetValue)) return;
    const auto target = gauge::targetOnScale(*model.targetValue, *model.maxValue);
    // Null when the maximum is not positive; the track stays without a mark.
    if (!target) return;
    const CGFloat x = gauge::barPosition(width, *target, maximum);
    // Half the bar plus 5 is 12.5, so the mark stands out 5 points above and below the bar.
    const CGFloat reach = gauge::kBarThickness * 0.5 + 5.0;
    const auto& mark = targetGaugeShapeLayer();
    mark->setPath(linePath({x, middle - reach}, {x, middle + reach}));
    mark->setLineDashPattern({C::lineLengthOfTargetType5, C::spaceLengthOfTargetType5});
    mark->setLineWidth(1.0);
    mark->setStrokeColor(model.targetColor ? getColorFrom(model.targetColor)
                                           : hexString("#D8D8D8", 1.0).value_or(UIKit::UIColor::clear()));
    // Lifts the label's anchor 10 points above the top of the mark; the 12.5 has to match reach.
    // An x that is not finite keeps the previous anchor.
    if (std::isfinite(x)) m_targetLabelPoint = {x, (middle - 12.5) - 10.0};
}

}  // namespace plexora
