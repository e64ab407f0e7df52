/*
 * Stores strokes, converts them to and from JSON bytes, and uses one path builder for both
 * painting and hit testing, so the eraser follows the same lines that are drawn. Reading is all or
 * nothing: one malformed stroke rejects the whole drawing.
 */
#include "PencilKit/PKDrawing.h"

#include "UIKit/CGContext.h"
#include "UIKit/StrokedPath.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"

#include <nlohmann/json.hpp>

namespace PencilKit {

namespace {

// The line from a single point to itself has no length; it shows as a dot, 3 across, because image
// strokes with round caps.
UIKit::UIBezierPath strokePath(const PKStroke& stroke) {
    UIKit::UIBezierPath path;
    if (stroke.points.empty()) return path;
    path.move(stroke.points.front());
    // A touch that never moved still leaves a dot.
    if (stroke.points.size() == 1) path.addLine(stroke.points.front());
    for (std::size_t i = 1; i < stroke.points.size(); ++i) path.addLine(stroke.points[i]);
    return path;
}

}  // namespace

std::optional<PKDrawing> PKDrawing::fromData(const std::vector<std::uint8_t>& data) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // and ends in nullopt.
    const auto json = nlohmann::json::parse(data.begin(), data.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto found = json.find("strokes");
    if (found == json.end() || !found->is_array()) return std::nullopt;
    std::vector<PKStroke> strokes;
    for (const auto& points : *found) {
        // A stroke is a flat list of x and y in turn: [1, 2, 3, 4] is the points (1, 2) and (3,
        // 4). An odd count has a coordinate without its partner. An empty list passes as a stroke
        // without points.
        if (!points.is_array() || points.size() % 2 != 0) return std::nullopt;
        PKStroke stroke;
        for (std::size_t i = 0; i < points.size(); i += 2) {
            if (!points[i].is_number() || !points[i + 1].is_number()) return std::nullopt;
            stroke.points.push_back({points[i].get<double>(), points[i + 1].get<double>()});
        }
        strokes.push_back(std::move(stroke));
    }
    return PKDrawing(std::move(strokes));
}

std::vector<std::uint8_t> PKDrawing::dataRepresentation() const {
    nlohmann::json strokes = nlohmann::json::array();
    for (const auto& stroke : m_strokes) {
        nlohmann::json points = nlohmann::json::array();
        for (const auto& point : stroke.points) {
            points.push_back(point.x);
            points.push_back(point.y);
        }
        strokes.push_back(std::move(points));
    }
    // A pair that starts with a string becomes an object member, which gives the "strokes" key
    // that fromData looks for.
    const std::string text = nlohmann::json{{"strokes", std::move(strokes)}}.dump();
    return {text.begin(), text.end()};
}

bool PKDrawing::erase(UIKit::CGPoint at, UIKit::CGFloat radius) {
    const auto before = m_strokes.size();
    std::erase_if(m_strokes, [&](const PKStroke& stroke) {
        return UIKit::StrokedPath(strokePath(stroke), 2 * radius + inkWidth,
                                  UIKit::CAShapeLayerLineCap::round)
            .contains(at);
    });
    return m_strokes.size() != before;
}

std::shared_ptr<UIKit::UIImage> PKDrawing::image(const UIKit::CGRect& rect, UIKit::CGFloat scale) const {
    if (rect.size.width <= 0 || rect.size.height <= 0) return nullptr;
    UIKit::UIGraphicsImageRendererFormat format;
    format.scale = scale;
    format.opaque = false;
    return UIKit::UIGraphicsImageRenderer(rect.size, format).image([&](UIKit::CGContext& context) {
        // Moves the rectangle's origin to the picture's corner: with an origin of (100, 50), a
        // stroke point at (110, 60) lands at (10, 10).
        context.translateBy(-rect.origin.x, -rect.origin.y);
        context.setStrokeColor(UIKit::UIColor::black());
        context.setLineWidth(inkWidth);
        context.setLineCap(UIKit::CGLineCap::round);
        context.setLineJoin(UIKit::CGLineJoin::round);
        for (const auto& stroke : m_strokes)
            if (!stroke.points.empty()) context.strokePath(strokePath(stroke));
    });
}

}  // namespace PencilKit
