// The platform checks a reference image for what tracking needs: enough
// pixels, and enough contrast edges to find the picture again. The stand-in
// reads the decoded pixels and counts edges on a grid of at most 256 × 256.

#include "ARKit/ARAnchor.h"

#include "Dispatch/DispatchQueue.h"
#include "UIKit/CGContext.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ARKit {

namespace {

class ReferenceImageError final : public Base::ErrorBase {
public:
    explicit ReferenceImageError(std::string text) : m_text(std::move(text)) {}
    std::string localizedDescription() const override { return m_text; }

private:
    std::string m_text;
};

// Share of grid points where the brightness jumps by more than a tenth.
double edgeShare(const UIKit::Bitmap& bitmap) {
    const int columns = std::min(bitmap.width, 256), rows = std::min(bitmap.height, 256);
    std::vector<double> luminance(size_t(columns) * size_t(rows));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            double r = 0, g = 0, b = 0, a = 0;
            bitmap.pixel(column * bitmap.width / columns, row * bitmap.height / rows).getRed(&r, &g, &b, &a);
            // Transparent pixels count as the white paper the marker is printed on.
            luminance[size_t(row) * size_t(columns) + size_t(column)] =
                (0.2126 * r + 0.7152 * g + 0.0722 * b) * a + (1 - a);
        }
    long edges = 0;
    for (int row = 0; row + 1 < rows; ++row)
        for (int column = 0; column + 1 < columns; ++column) {
            const double here = luminance[size_t(row) * size_t(columns) + size_t(column)];
            const double right = luminance[size_t(row) * size_t(columns) + size_t(column) + 1];
            const double below = luminance[size_t(row + 1) * size_t(columns) + size_t(column)];
            if (std::fabs(right - here) + std::fabs(below - here) > 0.1) ++edges;
        }
    return double(edges) / double(std::max((columns - 1) * (rows - 1), 1));
}

std::optional<std::string> problem(const UIKit::UIImage* image) {
    if (!image || image->bitmap().empty()) return std::string("The reference image has no pixels.");
    const auto& bitmap = image->bitmap();
    if (std::min(bitmap.width, bitmap.height) < ARReferenceImage::smallestTrackableSide)
        return std::string("The reference image is too small to track.");
    if (edgeShare(bitmap) < 0.005) return std::string("The reference image has insufficient features.");
    return std::nullopt;
}

}  // namespace

void ARReferenceImage::validate(std::function<void(std::optional<Base::Error>)> completion) const {
    std::optional<Base::Error> error;
    if (auto text = problem(m_image.get())) error = Base::makeError<ReferenceImageError>(*text);
    Dispatch::DispatchQueue::main().async([completion = std::move(completion), error = std::move(error)] {
        if (completion) completion(error);
    });
}

}  // namespace ARKit
