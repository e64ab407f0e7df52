/*
 * Defines one accessor per theme colour, each resolving its named asset on first use and keeping
 * the result, with a fixed hex colour as fallback.
 */
#include "PluginController/ThemeColorConstant.h"

#include "Constants/ColorConstants.h"

namespace plexora {

namespace {
std::optional<UIKit::UIColor> paletteColor(std::string_view asset, std::string_view fallback) {
    return namedColor(asset, fixedHexColor(fallback));
}
}  // namespace

// The optional is allocated and never freed, so the returned reference stays valid even while
// other statics are being destroyed at exit. The lookup runs once per accessor, at its first call.
#define PLX_THEME_COLOR(name, asset, fallback)                                                              \
    const std::optional<UIKit::UIColor>& ThemeColorConstant::name() {                                       \
        static const auto& color = *new const std::optional<UIKit::UIColor>(paletteColor(asset, fallback)); \
        return color;                                                                                       \
    }

// This entry expands to themeOne(), which looks up "clr_one" and hands over "#0076FF" as its
// fallback.
PLX_THEME_COLOR(themeOne, "clr_one", "#0076FF")
PLX_THEME_COLOR(themeTwo, "clr_two", "#1E1F23")
PLX_THEME_COLOR(themeThree, "clr_three", "#B35D5B")
PLX_THEME_COLOR(themeFour, "clr_four", "#1FB35B")
PLX_THEME_COLOR(themeFive, "clr_five", "#EB9029")
PLX_THEME_COLOR(themeSix, "clr_six", "#49BAB4")
PLX_THEME_COLOR(themeSeven, "clr_seven", "#B35B71")
PLX_THEME_COLOR(themeEight, "clr_eight", "#F04774")
PLX_THEME_COLOR(themeNine, "clr_nine", "#E54D49")
PLX_THEME_COLOR(navigationThemeTwo, "clr_navigation_theme_two", "#1E1F23")

#undef PLX_THEME_COLOR

}  // namespace plexora
