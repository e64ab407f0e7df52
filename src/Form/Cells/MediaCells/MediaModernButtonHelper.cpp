/*
 * Makes icon buttons with a fixed width, glyph position and touch handling, and a remove variant
 * on top of them. The button comes back outside any view tree and without a height, so the caller
 * adds it and constrains the rest; modernCardConstraints makes it square.
 */
#include "Form/Cells/MediaCells/MediaModernButtonHelper.h"

#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"

namespace plexora {

std::shared_ptr<UIKit::UIButton> MediaModernButtonHelper::button(std::shared_ptr<UIKit::UIImage> image,
                                                                 std::function<void(UIKit::UIButton&)> action,
                                                                 std::optional<UIKit::UIColor> tintColor) {
    auto button = UIKit::UIView::make<UIKit::UIButton>();
    // Calling an empty std::function throws, so no handler is added for one.
    if (action)
        button->addHandler(
            [action = std::move(action)](UIKit::UIControl& sender) {
                if (auto* pressed = dynamic_cast<UIKit::UIButton*>(&sender)) action(*pressed);
            },
            UIKit::UIControlEvents::touchUpInside);
    // Only a template image takes the tint colour set below. A null image stays null and leaves
    // the button without a glyph.
    if (image) image = image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate);
    button->setImage(std::move(image));
    // The order is top, left, bottom, right. Of the 44 points of width, 44 - 17.5 - 5 = 21.5
    // remain for the glyph.
    button->setImageEdgeInsets({5, 17.5, 17.5, 5});
    if (auto* glyph = button->imageView()) {
        glyph->setTintColor(std::move(tintColor));
        glyph->setContentMode(UIKit::UIViewContentMode::scaleAspectFit);
    }
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    button->widthAnchor().constraintEqualToConstant(44)->setActive(true);
    return button;
}

std::shared_ptr<UIKit::UIButton> MediaModernButtonHelper::removeButton(
    std::function<void(UIKit::UIButton&)> action, std::optional<UIKit::UIColor> tintColor) {
    auto remove = button(UIKit::UIImage::named("ic_media_remove", frameworkBundle()), std::move(action),
                         std::move(tintColor));
    remove->setAccessibilityLabel(KQLocalizedString("ui.label.remove"));
    return remove;
}

}  // namespace plexora
