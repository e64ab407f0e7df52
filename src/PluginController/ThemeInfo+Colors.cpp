/*
 * Turns the colour texts and preset of a theme into colours, with a fallback wherever a text
 * cannot be read. One group of functions takes the interface style from the current appearance,
 * the other is told the style by the caller. Brand colours fall back through tintColor() to the
 * palette, font colours to white.
 */
#include "PluginController/ThemeInfo+Colors.h"

#include "Extensions/UIColor+Utilities.h"
#include "PluginController/ThemeColorConstant.h"
#include "Utilities/PlatformVersion.h"

namespace plexora {

using RIRavaRodidirov::ThemeColor;
using RIRavaRodidirov::ThemeInfo;
using UIKit::UIColor;
using UIKit::UIUserInterfaceStyle;

namespace {

std::optional<UIColor> paletteColour(ThemeColor colour, bool isNavigationTint) {
    switch (colour) {
        case ThemeColor::blue: return ThemeColorConstant::themeOne();
        case ThemeColor::charcoal:
            return isNavigationTint ? ThemeColorConstant::navigationThemeTwo() : ThemeColorConstant::themeTwo();
        case ThemeColor::rust: return ThemeColorConstant::themeThree();
        case ThemeColor::green: return ThemeColorConstant::themeFour();
        case ThemeColor::orange: return ThemeColorConstant::themeFive();
        case ThemeColor::teal: return ThemeColorConstant::themeSix();
        case ThemeColor::rose: return ThemeColorConstant::themeSeven();
        case ThemeColor::pink: return ThemeColorConstant::themeEight();
        case ThemeColor::red: return ThemeColorConstant::themeNine();
    }
    // Reached only by a value outside the listed presets, which gives no colour.
    return std::nullopt;
}

bool currentAppearanceIsDark() {
    // The version test must come first: the current trait collection exists only from iOS 13, and
    // earlier systems count as light.
    return isSystemVersionAtLeast(13) &&
           UIKit::UITraitCollection::current().userInterfaceStyle == UIUserInterfaceStyle::dark;
}

const std::string& solidFontColourText(const ThemeInfo& theme) {
    return currentAppearanceIsDark() ? theme.darkModeFontColor : theme.brandModeFontColor;
}

}  // namespace

std::optional<UIColor> tintColor(ThemeColor colour) { return paletteColour(colour, true); }

std::optional<UIColor> getThemeColour(const ThemeInfo& theme, bool isNavigationTint) {
    if (theme.isCustomColorEnabled) {
        const std::string& text = currentAppearanceIsDark() ? theme.darkModeColor : theme.brandColor;
        if (auto colour = hexString(text, 1.0)) return colour;
        // This fallback ignores isNavigationTint: an unreadable text with the charcoal preset
        // gives navigationThemeTwo() even when false was passed.
        return tintColor(theme.themeColour);
    }
    return paletteColour(theme.themeColour, isNavigationTint);
}

UIColor getSolidThemeTintColor(const ThemeInfo& theme) {
    return hexString(solidFontColourText(theme), 1.0).value_or(UIColor::white());
}

// Compares the text, not the colour: an unreadable text is drawn white by getSolidThemeTintColor()
// yet answers false here.
bool isSolidThemeWhite(const ThemeInfo& theme) { return solidFontColourText(theme) == "#ffffff"; }

std::optional<UIColor> getNavigationTintColor(const ThemeInfo& theme, UIUserInterfaceStyle mode) {
    const std::string& text = mode == UIUserInterfaceStyle::dark ? theme.darkModeFontColor : theme.brandModeFontColor;
    return hexString(text, 1.0).value_or(UIColor::white());
}

std::optional<UIColor> getNavigationFillColor(const ThemeInfo& theme, UIUserInterfaceStyle mode) {
    // Every style other than dark, unspecified included, takes the brand colour.
    const std::string& text = mode == UIUserInterfaceStyle::dark ? theme.darkModeColor : theme.brandColor;
    if (auto colour = hexString(text, 1.0)) return colour;
    return tintColor(theme.themeColour);
}

}  // namespace plexora
