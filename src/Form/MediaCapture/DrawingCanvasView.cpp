/*
 * Turns pan gestures into lists of points and paints them as rounded black lines. The recogniser
 * feeds panned(), which grows the last entry of m_strokes and asks for a redraw; draw() and
 * image() then both go through drawAll(), so the exported picture and the screen share one
 * painting path. strokesData() and strokesFromData() carry the same strokes to JSON and back,
 * without the background picture.
 */
#include "Form/MediaCapture/DrawingCanvasView.h"

#include "UIKit/CGContext.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIImage.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace plexora {

DrawingCanvasView::DrawingCanvasView() {
    setBackgroundColor(UIKit::UIColor::white());
    setUserInteractionEnabled(true);
    // The recogniser lives in this view, so it finds the pad through its view.
    addGestureRecognizer(std::make_shared<UIKit::UIPanGestureRecognizer>([](UIKit::UIGestureRecognizer& pan) {
        if (auto* pad = dynamic_cast<DrawingCanvasView*>(pan.view())) pad->panned(pan);
    }));
}

DrawingCanvasView::~DrawingCanvasView() = default;

void DrawingCanvasView::panned(UIKit::UIGestureRecognizer& recognizer) {
    using State = UIKit::UIGestureRecognizerState;
    // The point is taken in the pad's own coordinates, the space that drawAll() paints in and
    // strokesData() saves.
    const auto point = recognizer.location(this);
    switch (recognizer.state()) {
        case State::began:
            m_strokes.push_back({point});
            break;
        case State::changed:
        case State::ended:
            // With no stroke to extend, as when clear() ran in the middle of a drag, the rest of
            // the drag starts a stroke of its own; back() on an empty list would be undefined.
            if (m_strokes.empty()) m_strokes.push_back({});
            m_strokes.back().push_back(point);
            break;
        // A cancelled pan adds no point and asks for no redraw, but what it had drawn so far stays
        // in the list.
        default:
            return;
    }
    setNeedsDisplay();
}

void DrawingCanvasView::setStrokes(std::vector<Stroke> strokes) {
    m_strokes = std::move(strokes);
    setNeedsDisplay();
}

void DrawingCanvasView::clear() {
    m_strokes.clear();
    setNeedsDisplay();
}

void DrawingCanvasView::setBackground(std::shared_ptr<UIKit::UIImage> picture) {
    m_background = std::move(picture);
    setNeedsDisplay();
}

void DrawingCanvasView::drawAll(UIKit::CGContext& context) const {
    const auto size = bounds().size;
    // A picture without a size is passed over, since the scale below divides by its width and
    // height.
    if (m_background && m_background->size().width > 0 && m_background->size().height > 0) {
        const auto picture = m_background->size();
        // The smaller ratio keeps the whole picture visible: 600 by 600 on a pad of 300 by 150
        // gives min(0.5, 0.25), so it is drawn 150 by 150 at (75, 0).
        const double scale = std::min(size.width / picture.width, size.height / picture.height);
        const double width = picture.width * scale, height = picture.height * scale;
        context.draw(*m_background, {(size.width - width) / 2, (size.height - height) / 2, width, height});
    }
    context.setStrokeColor(UIKit::UIColor::black());
    context.setLineWidth(lineWidth);
    context.setLineCap(UIKit::CGLineCap::round);
    context.setLineJoin(UIKit::CGLineJoin::round);
    for (const auto& stroke : m_strokes) {
        if (stroke.empty()) continue;
        UIKit::UIBezierPath path;
        path.move(stroke.front());
        // A touch that never moved still leaves a dot.
        if (stroke.size() == 1) path.addLine(stroke.front());
        for (std::size_t i = 1; i < stroke.size(); ++i) path.addLine(stroke[i]);
        context.strokePath(path);
    }
}

void DrawingCanvasView::draw(UIKit::CGRect) {
    if (auto* context = UIKit::UIGraphicsGetCurrentContext()) drawAll(*context);
}

std::shared_ptr<UIKit::UIImage> DrawingCanvasView::image() const {
    // A background alone does not count as a drawing, so without strokes there is no image.
    if (m_strokes.empty()) return nullptr;
    const auto size = bounds().size;
    if (size.width <= 0 || size.height <= 0) return nullptr;
    UIKit::UIGraphicsImageRendererFormat format;
    format.opaque = true;
    return UIKit::UIGraphicsImageRenderer(size, format).image([&](UIKit::CGContext& context) {
        // The fill stands in for the view's background colour, which drawAll() does not paint.
        context.setFillColor(UIKit::UIColor::white());
        context.fill({0, 0, size.width, size.height});
        drawAll(context);
    });
}

RIRavaRodidirov::Bytes DrawingCanvasView::strokesData() const {
    nlohmann::json strokes = nlohmann::json::array();
    // Points are flattened in pairs: a stroke through (10, 20) and (30, 40) becomes the four
    // numbers 10, 20, 30, 40.
    for (const auto& stroke : m_strokes) {
        nlohmann::json points = nlohmann::json::array();
        for (const auto& point : stroke) {
            points.push_back(point.x);
            points.push_back(point.y);
        }
        strokes.push_back(std::move(points));
    }
    const std::string text = nlohmann::json{{"strokes", std::move(strokes)}}.dump();
    return RIRavaRodidirov::Bytes(text.begin(), text.end());
}

std::optional<std::vector<DrawingCanvasView::Stroke>> DrawingCanvasView::strokesFromData(
    const RIRavaRodidirov::Bytes& data) {
    // With exceptions turned off, malformed or empty data comes back as a discarded value and ends
    // as nullopt.
    const auto json = nlohmann::json::parse(data.begin(), data.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto found = json.find("strokes");
    if (found == json.end() || !found->is_array()) return std::nullopt;
    std::vector<Stroke> strokes;
    for (const auto& points : *found) {
        // One bad stroke refuses the whole data, so the caller never gets part of a drawing. The
        // even count also keeps points[i + 1] in range; an empty stroke passes and is skipped when
        // drawn.
        if (!points.is_array() || points.size() % 2 != 0) return std::nullopt;
        Stroke stroke;
        for (std::size_t i = 0; i < points.size(); i += 2) {
            if (!points[i].is_number() || !points[i + 1].is_number()) return std::nullopt;
            stroke.push_back({points[i].get<double>(), points[i + 1].get<double>()});
        }
        strokes.push_back(std::move(stroke));
    }
    return strokes;
}

std::vector<std::string> DrawingCanvasView::debugAttributes() const {
    auto attributes = UIView::debugAttributes();
    attributes.push_back("strokes=" + std::to_string(m_strokes.size()));
    return attributes;
}

}  // namespace plexora
