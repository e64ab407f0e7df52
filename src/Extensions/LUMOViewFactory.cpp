/*
 * Builds the assistant search button with its shape, padding, localised title and font, and leaves
 * colours to the caller.
 */
#include "Extensions/LUMOViewFactory.h"

#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "UIKit/CALayer.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"

namespace plexora {

std::shared_ptr<UIKit::UIButton> LUMOViewFactory::searchButton() {
    auto button = UIKit::UIButton::button(UIKit::UIButtonType::custom);
    // The corner radius belongs to the layer, so it shapes whatever background colour the screen
    // sets later.
    button->layer().setCornerRadius(10);
    button->setContentEdgeInsets(UIKit::UIEdgeInsets{10, 15, 10, 15});
    button->setTitle(KQLocalizedString("lumo.search.button"), UIKit::UIControlState::normal);
    button->titleLabel()->setFont(
        FontManager::shared().customFont(15, UIKit::UIFontWeight::regular, std::nullopt));
    return button;
}

}  // namespace plexora
