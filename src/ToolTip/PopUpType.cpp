/*
 * Turns raw integers into the tool tip enums, checking the range before each cast, and builds the
 * label that the tips share. A case added to an enum needs its upper bound raised here too.
 */
#include "ToolTip/PopUpType.h"

#include "SectionList/Utils/FontManager.h"

#include "UIKit/UIFont.h"
#include "UIKit/UILabel.h"

namespace plexora {

// For example 2 gives right, while 3 and -1 give nullopt.
std::optional<PopUpType> popUpType(int rawValue) {
    if (rawValue < 0 || rawValue > 2) return std::nullopt;
    return PopUpType(rawValue);
}

std::optional<PopUpAdjustType> popUpAdjustType(int rawValue) {
    if (rawValue < 0 || rawValue > 3) return std::nullopt;
    return PopUpAdjustType(rawValue);
}

std::optional<PopUpAppearanceType> popUpAppearanceType(int rawValue) {
    if (rawValue < 0 || rawValue > 1) return std::nullopt;
    return PopUpAppearanceType(rawValue);
}

std::shared_ptr<UIKit::UILabel> toolTipTextLabel() {
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setFont(FontManager::shared().customFont(14, UIKit::UIFontWeight::regular));
    // Zero lifts the limit on the number of lines.
    label->setNumberOfLines(0);
    label->setLineBreakMode(UIKit::NSLineBreakMode::byTruncatingTail);
    return label;
}

}  // namespace plexora
