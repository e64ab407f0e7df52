/*
 * Draws a picker bar button from its weakly held item. Changes to the item show only after
 * reload(), while a tint change refreshes just the title colour.
 */
#include "Form/Pickers/PickerAccessoryButton.h"

#include "Form/Pickers/PickerAccessoryItem.h"
#include "SectionList/Utils/FontManager.h"

#include "UIKit/UILabel.h"

namespace plexora {

PickerAccessoryButton::PickerAccessoryButton(const std::shared_ptr<PickerAccessoryItem>& item)
    : UIKit::UIButton(UIKit::CGRect{}), m_item(item) {
    setTranslatesAutoresizingMaskIntoConstraints(false);
}

PickerAccessoryButton::~PickerAccessoryButton() = default;

void PickerAccessoryButton::reload() {
    auto item = m_item.lock();
    if (!item) return;
    if (auto* label = titleLabel()) {
        // Custom titles use the regular weight; clear and done are semibold.
        const bool isCustom = item->type().kind == PickerAccessoryItem::Type::Kind::custom;
        label->setFont(FontManager::shared().customFont(
            16, isCustom ? UIKit::UIFontWeight::regular : UIKit::UIFontWeight::semibold));
    }
    // The selector registers the action on this button rather than running it. An empty one is
    // skipped because calling an empty std::function throws.
    if (item->selector()) item->selector()(*this);
    setTitle(item->type().localizedString());
    applyTitleColor(*item);
    setHidden(item->isHidden());
}

void PickerAccessoryButton::tintColorDidChange() {
    UIKit::UIButton::tintColorDidChange();
    if (auto item = m_item.lock()) applyTitleColor(*item);
}

// A less prominent item gets the tint at 60 percent opacity.
void PickerAccessoryButton::applyTitleColor(const PickerAccessoryItem& item) {
    setTitleColor(item.isProminent() ? tintColor() : tintColor().withAlphaComponent(0.6));
}

}  // namespace plexora
