/*
 * A small label that turns an optional number into a red badge and hides itself when there is
 * nothing to count. It starts hidden, and show() switches it on and off.
 */
#include "Html/PageComponentBadge.h"

#include "SectionList/Utils/FontManager.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"

namespace plexora {

PageComponentBadge::PageComponentBadge() {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    setBackgroundColor(UIKit::UIColor::red());
    setTextColor(UIKit::UIColor::white());
    setTextAlignment(UIKit::NSTextAlignment::center);
    setFont(FontManager::shared().customFont(10, UIKit::UIFontWeight::light));
    setContentMode(UIKit::UIViewContentMode::center);
    setLineBreakMode(UIKit::NSLineBreakMode::byTruncatingTail);
    // Half of the fixed height of 15, which makes the ends round; with the minimum width of 15 a
    // short number gives a circle.
    layer().setCornerRadius(7.5);
    layer().setMasksToBounds(true);
    UIKit::NSLayoutConstraint::activate({
        heightAnchor().constraintEqualToConstant(15),
        widthAnchor().constraintGreaterThanOrEqualToConstant(15),
    });
    setHidden(true);
}

PageComponentBadge::~PageComponentBadge() = default;

// A badge of 12 shows "12"; 0, a negative number or none clears the text and the stored value and
// hides the label.
void PageComponentBadge::show(std::optional<int> badge) {
    if (badge && *badge >= 1) {
        m_badgeValue = std::to_string(*badge);
        setText(m_badgeValue);
        sizeToFit();
        setHidden(false);
    } else {
        m_badgeValue.reset();
        setText(std::nullopt);
        setHidden(true);
    }
}

}  // namespace plexora
