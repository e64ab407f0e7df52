/*
 * Makes a count label whose size comes from constraints instead of a frame: the height is fixed
 * and the width grows from a minimum. The constructor only runs the setup; the text is left to the
 * caller.
 */
#include "ToolBar/UIBadge.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"

namespace plexora {

UIBadge::UIBadge() : UILabel(UIKit::CGRect()) { setupViews(); }

UIBadge::~UIBadge() = default;

void UIBadge::setupViews() {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    setBackgroundColor(UIKit::UIColor::red());
    setFont(UIKit::UIFont::systemFont(12, UIKit::UIFontWeight::light));
    setTextColor(UIKit::UIColor::white());
    setTextAlignment(UIKit::NSTextAlignment::center);
    setContentMode(UIKit::UIViewContentMode::center);
    setLineBreakMode(UIKit::NSLineBreakMode::byTruncatingTail);
    // Half of the fixed height of 18 set below, which rounds the ends fully; the two numbers must
    // change together.
    layer().setCornerRadius(9);
    setClipsToBounds(true);
    UIKit::NSLayoutConstraint::activate({
        heightAnchor().constraintEqualToConstant(18),
        widthAnchor().constraintGreaterThanOrEqualToConstant(18),
    });
}

}  // namespace plexora
