/*
 * Fills bar and bar button appearances with preset looks. Each bar preset writes the same set of
 * background and shadow fields, clearing those it does not use, so nothing carries over from an
 * earlier preset and custom values must be set after it.
 */
#include "UIKit/UIBarAppearance.h"

namespace UIKit {

UIBarButtonItemAppearance::UIBarButtonItemAppearance(UIBarButtonItemAppearanceStyle style) {
    configureWithDefault(style);
}

void UIBarButtonItemAppearance::configureWithDefault(UIBarButtonItemAppearanceStyle style) {
    *this = UIBarButtonItemAppearance();
    // Only the done style adds a font, and only to the normal state.
    if (style == UIBarButtonItemAppearanceStyle::done) {
        normal.titleTextAttributes.emplace(std::string(NSAttributedStringKey::font),
                                           UIFont::systemFont(17, UIFontWeight::semibold));
    }
}

UIBarAppearance::UIBarAppearance() { configureWithDefaultBackground(); }

void UIBarAppearance::configureWithDefaultBackground() {
    m_configuration = UIBarAppearanceBackground::default_;
    backgroundColor.reset();
    backgroundEffect = "systemChromeMaterial";
    backgroundImage.reset();
    shadowColor = UIColor(0, 0, 0, 0.3);
    shadowImage.reset();
}

// Solid white replaces the blur effect, while the shadow stays the same as in the default preset.
void UIBarAppearance::configureWithOpaqueBackground() {
    m_configuration = UIBarAppearanceBackground::opaque;
    backgroundColor = UIColor::white(1.0);
    backgroundEffect.reset();
    backgroundImage.reset();
    shadowColor = UIColor(0, 0, 0, 0.3);
    shadowImage.reset();
}

void UIBarAppearance::configureWithTransparentBackground() {
    m_configuration = UIBarAppearanceBackground::transparent;
    backgroundColor.reset();
    backgroundEffect.reset();
    backgroundImage.reset();
    shadowColor.reset();
    shadowImage.reset();
}

UINavigationBarAppearance::UINavigationBarAppearance() = default;

}  // namespace UIKit
