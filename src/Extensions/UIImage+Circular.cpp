/*
 * Draws the image into a transparent square, ignoring its proportions, then erases the corners so
 * that only the inscribed circle remains.
 */
#include "Extensions/UIImage+Circular.h"

#include "UIKit/CGContext.h"
#include "UIKit/UIBezierPath.h"
#include "UIKit/UIImage.h"

#include <algorithm>

namespace plexora {

std::shared_ptr<UIKit::UIImage> circularImage(const UIKit::UIImage& image, UIKit::CGSize newSize) {
    const UIKit::CGFloat side = std::min(newSize.width, newSize.height);
    // Written as a negation so that a NaN side is refused along with zero and negative ones.
    if (!(side > 0)) return nullptr;
    UIKit::UIGraphicsImageRendererFormat format;
    format.scale = 0;
    format.opaque = false;
    const UIKit::CGRect square(0, 0, side, side);
    return UIKit::UIGraphicsImageRenderer(square.size, format).image([&](UIKit::CGContext& context) {
        context.setBlendMode(UIKit::CGBlendMode::copy);
        context.setAlpha(1);
        context.draw(image, square);
        // Clear everything between the square and its circle.
        context.setBlendMode(UIKit::CGBlendMode::copy);
        // Clear erases only because of the copy mode; with normal blending it would leave the
        // pixels unchanged.
        context.setFillColor(UIKit::UIColor::clear());
        auto corners = UIKit::UIBezierPath::rect(square);
        corners.append(UIKit::UIBezierPath::ovalIn(square));
        // Points in the circle lie inside both shapes and count as outside; the corners lie in one
        // and are filled.
        corners.setUsesEvenOddFillRule(true);
        context.fillPath(corners);
    });
}

}  // namespace plexora
