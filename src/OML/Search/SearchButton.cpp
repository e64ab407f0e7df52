/*
 * Draws the submit button's shape with a layer mask and enlarges the button for its title insets.
 * The setters only store a value and ask for layout; layoutSubviews then rebuilds the mask from
 * the current size.
 */
#include "OML/Search/SearchButton.h"

#include "UIKit/CALayer.h"
#include "UIKit/CAShapeLayer.h"
#include "UIKit/UIBezierPath.h"

namespace plexora {

void roundCorners(UIKit::UIView& view, UIKit::UIRectCorner corners, UIKit::CGFloat radius) {
    auto mask = std::make_shared<UIKit::CAShapeLayer>();
    // The path is fixed to the bounds of this moment, so a resized view needs another call.
    mask->setPath(UIKit::UIBezierPath::roundedRect(view.bounds(), corners, {radius, radius}));
    view.layer().setMask(std::move(mask));
}

SearchButton::SearchButton() = default;
SearchButton::~SearchButton() = default;

void SearchButton::setRoundingCorners(UIKit::UIRectCorner corners) {
    m_roundingCorners = corners;
    setNeedsLayout();
}

void SearchButton::setCornerRadius(UIKit::CGFloat radius) {
    m_cornerRadius = radius;
    setNeedsLayout();
}

void SearchButton::setRoundedStyle(bool rounded) {
    m_isRoundedStyle = rounded;
    setNeedsLayout();
}

void SearchButton::configure(UIKit::CGFloat cornerRadius, UIKit::UIRectCorner roundingCorners) {
    m_cornerRadius = cornerRadius;
    m_roundingCorners = roundingCorners;
    setNeedsLayout();
}

void SearchButton::layoutSubviews() {
    UIButton::layoutSubviews();
    // In the rounded style a button 40 points high gets radius 20, whatever m_cornerRadius holds.
    roundCorners(*this, m_roundingCorners, m_isRoundedStyle ? frame().size.height / 2 : m_cornerRadius);
}

UIKit::CGSize SearchButton::intrinsicContentSize() const {
    auto size = UIButton::intrinsicContentSize();
    const auto insets = titleEdgeInsets();
    return {size.width + insets.left + insets.right, size.height + insets.top + insets.bottom};
}

}  // namespace plexora
