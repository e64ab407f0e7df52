#pragma once
// Colours of a theme: the theme colour (preset or the application's own),
// the font colour of solid bars and the brand colour per interface style.
// Colour texts that are not "#RRGGBB" fall back: brand colours to the preset
// colour, font colours to white.

#include "RIRavaRodidirov/ThemeInfo.h"

#include "UIKit/UIColor.h"
#include "UIKit/UITraitCollection.h"

#include <optional>

namespace plexora {

// The palette colour of a preset, in its navigation form (tag 1 gives
// navigationThemeTwo).
std::optional<UIKit::UIColor> tintColor(RIRavaRodidirov::ThemeColor colour);

// The application's colour for the current appearance when custom colours
// are on; else the preset (only tag 1 has a separate navigation variant).
std::optional<UIKit::UIColor> getThemeColour(const RIRavaRodidirov::ThemeInfo& theme, bool isNavigationTint);
// Font colour of a solid theme for the current appearance; white when unreadable.
UIKit::UIColor getSolidThemeTintColor(const RIRavaRodidirov::ThemeInfo& theme);
// Whether that font colour text is exactly "#ffffff" (case matters).
bool isSolidThemeWhite(const RIRavaRodidirov::ThemeInfo& theme);
// Font colour for a given style; white when unreadable.
std::optional<UIKit::UIColor> getNavigationTintColor(const RIRavaRodidirov::ThemeInfo& theme,
                                                     UIKit::UIUserInterfaceStyle mode);
// Brand colour for a given style; the preset colour when unreadable.
std::optional<UIKit::UIColor> getNavigationFillColor(const RIRavaRodidirov::ThemeInfo& theme,
                                                     UIKit::UIUserInterfaceStyle mode);

}  // namespace plexora
