/*
 * Builds theme values: constructor arguments are taken by value and moved into the members, and
 * default_ supplies the theme used when nothing was chosen.
 */
#include "RIRavaRodidirov/ThemeInfo.h"

namespace RIRavaRodidirov {

FontDetails::FontDetails(std::string name, std::string version)
    : fontName(std::move(name)), fontVersion(std::move(version)) {}

ThemeInfo::ThemeInfo(ThemeColor themeColour_, Style style_, bool isCustomColorEnabled_, std::string brandColor_,
                     std::string darkModeColor_, std::string brandModeFontColor_, std::string darkModeFontColor_,
                     FontDetails fontDetails_)
    : themeColour(themeColour_),
      style(style_),
      isCustomColorEnabled(isCustomColorEnabled_),
      brandColor(std::move(brandColor_)),
      darkModeColor(std::move(darkModeColor_)),
      brandModeFontColor(std::move(brandModeFontColor_)),
      darkModeFontColor(std::move(darkModeFontColor_)),
      fontDetails(std::move(fontDetails_)) {}

// The preset blue with custom colours off, so both colour strings stay empty while both font
// colours are white. The style is light, so isSolidTheme() is false for it.
ThemeInfo ThemeInfo::default_() {
    return ThemeInfo(ThemeColor::blue, Style::light, false, "", "", "#ffffff", "#ffffff", FontDetails());
}

}  // namespace RIRavaRodidirov
