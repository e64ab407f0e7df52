#pragma once
// A free-hand drawing: strokes of points in the canvas's coordinates, its
// data representation (the stand-in writes its strokes as JSON) and a
// picture of any part of it on a transparent background.

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace PencilKit {

struct PKStroke {
    std::vector<UIKit::CGPoint> points;
    bool operator==(const PKStroke&) const = default;
};

class PKDrawing {
public:
    static constexpr UIKit::CGFloat inkWidth = 3;
    PKDrawing() = default;
    explicit PKDrawing(std::vector<PKStroke> strokes) : m_strokes(std::move(strokes)) {}
    // None for data that is no drawing's.
    static std::optional<PKDrawing> fromData(const std::vector<std::uint8_t>& data);

    const std::vector<PKStroke>& strokes() const { return m_strokes; }
    void append(PKStroke stroke) { m_strokes.push_back(std::move(stroke)); }
    // Removes the strokes that pass within `radius` of the point; whether any did.
    bool erase(UIKit::CGPoint at, UIKit::CGFloat radius);
    std::vector<std::uint8_t> dataRepresentation() const;
    // The part of the drawing in `rect`, at `scale` pixels per point, black ink.
    std::shared_ptr<UIKit::UIImage> image(const UIKit::CGRect& rect, UIKit::CGFloat scale) const;
    bool operator==(const PKDrawing&) const = default;

private:
    std::vector<PKStroke> m_strokes;
};

}  // namespace PencilKit
