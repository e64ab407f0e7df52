#include "UIKit/CAShapeLayer.h"

#include "UIKit/CGContext.h"
#include "UIKit/UIBezierPath.h"

#include <algorithm>

namespace UIKit {

std::shared_ptr<CAShapeLayer> CAShapeLayer::layer() { return std::make_shared<CAShapeLayer>(); }
CAShapeLayer::CAShapeLayer() = default;
CAShapeLayer::~CAShapeLayer() = default;

void CAShapeLayer::setPath(const UIBezierPath& path) { m_path = std::make_shared<const UIBezierPath>(path); }
void CAShapeLayer::setStrokeStart(CGFloat value) { m_strokeStart = std::clamp<CGFloat>(value, 0, 1); }
void CAShapeLayer::setStrokeEnd(CGFloat value) { m_strokeEnd = std::clamp<CGFloat>(value, 0, 1); }
std::string CAShapeLayer::className() const { return "CAShapeLayer"; }

void CAShapeLayer::renderContents(CGContext& context) const {
    CALayer::renderContents(context);
    if (!m_path) return;
    if (m_fillColor) {
        context.setFillColor(*m_fillColor);
        context.fillPath(*m_path);
    }
    if (m_strokeColor && m_lineWidth > 0 && m_strokeEnd > m_strokeStart) {
        context.setStrokeColor(*m_strokeColor);
        context.setLineWidth(m_lineWidth);
        context.strokePath(*m_path);
    }
}

std::shared_ptr<CAGradientLayer> CAGradientLayer::layer() { return std::make_shared<CAGradientLayer>(); }
CAGradientLayer::CAGradientLayer() = default;
CAGradientLayer::~CAGradientLayer() = default;
std::string CAGradientLayer::className() const { return "CAGradientLayer"; }

void CAGradientLayer::renderContents(CGContext& context) const {
    CALayer::renderContents(context);
    if (colors.empty()) return;
    context.setFillColor(colors.front());
    context.fill(bounds());
}

}  // namespace UIKit
