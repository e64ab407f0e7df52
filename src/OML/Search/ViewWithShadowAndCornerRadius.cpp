/*
 * Draws a rounded, filled shape with a shadow in a sublayer of its own. The setters store their
 * value and ask for layout, and layoutSubviews then copies everything to the shape layer in one
 * pass. A change therefore shows only after the next layout.
 */
#include "OML/Search/ViewWithShadowAndCornerRadius.h"

#include "UIKit/CALayer.h"
#include "UIKit/UIBezierPath.h"

namespace plexora {

ViewWithShadowAndCornerRadius::ViewWithShadowAndCornerRadius(UIKit::CGFloat cornerRadius,
                                                             ShadowProperties shadowProperties)
    : m_shadowProperties(std::move(shadowProperties)), m_cornerRadius(cornerRadius) {}

ViewWithShadowAndCornerRadius::~ViewWithShadowAndCornerRadius() = default;

void ViewWithShadowAndCornerRadius::setShadowProperties(ShadowProperties properties) {
    m_shadowProperties = std::move(properties);
    setNeedsLayout();
}

void ViewWithShadowAndCornerRadius::setCornerRadius(UIKit::CGFloat radius) {
    m_cornerRadius = radius;
    setNeedsLayout();
}

void ViewWithShadowAndCornerRadius::setViewBGColor(UIKit::UIColor color) {
    m_viewBGColor = std::move(color);
    setNeedsLayout();
}

void ViewWithShadowAndCornerRadius::setRounded(bool rounded) {
    m_isRounded = rounded;
    setNeedsLayout();
}

const std::shared_ptr<UIKit::CAShapeLayer>& ViewWithShadowAndCornerRadius::shadowLayer() {
    if (!m_shadowLayer) {
        m_shadowLayer = std::make_shared<UIKit::CAShapeLayer>();
        // Index 0 puts the shape beneath the layers of subviews, which it could otherwise cover
        // when created after them.
        layer().insertSublayer(m_shadowLayer, 0);
    }
    return m_shadowLayer;
}

void ViewWithShadowAndCornerRadius::layoutSubviews() {
    UIView::layoutSubviews();
    // Half the height makes a pill: 44 points high gives radius 22, and m_cornerRadius is ignored.
    const auto radius = m_isRounded ? frame().size.height / 2 : m_cornerRadius;
    const auto path =
        std::make_shared<const UIKit::UIBezierPath>(UIKit::UIBezierPath::roundedRect(bounds(), radius));
    const auto& shape = shadowLayer();
    shape->setFrame(bounds());
    shape->setPath(path);
    shape->setFillColor(m_viewBGColor);
    // The same outline serves fill and shadow, so the two cannot drift apart.
    shape->setShadowPath(path);
    shape->setShadowColor(m_shadowProperties.color);
    shape->setShadowOffset(m_shadowProperties.offSet);
    shape->setShadowOpacity(m_shadowProperties.opacity);
    shape->setShadowRadius(m_shadowProperties.radius);
}

}  // namespace plexora
