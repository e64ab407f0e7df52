#pragma once
// The fixed palette of the nine preset theme colours, plus the navigation
// variant of the second. Each is made once: the framework's colour asset,
// else the fallback hex colour.

#include "UIKit/UIColor.h"

#include <optional>

namespace plexora {

class ThemeColorConstant {
public:
    ThemeColorConstant() = delete;

    static const std::optional<UIKit::UIColor>& themeOne();            // "clr_one", #0076FF
    static const std::optional<UIKit::UIColor>& themeTwo();            // "clr_two", #1E1F23
    static const std::optional<UIKit::UIColor>& themeThree();          // "clr_three", #B35D5B
    static const std::optional<UIKit::UIColor>& themeFour();           // "clr_four", #1FB35B
    static const std::optional<UIKit::UIColor>& themeFive();           // "clr_five", #EB9029
    static const std::optional<UIKit::UIColor>& themeSix();            // "clr_six", #49BAB4
    static const std::optional<UIKit::UIColor>& themeSeven();          // "clr_seven", #B35B71
    static const std::optional<UIKit::UIColor>& themeEight();          // "clr_eight", #F04774
    static const std::optional<UIKit::UIColor>& themeNine();           // "clr_nine", #E54D49
    static const std::optional<UIKit::UIColor>& navigationThemeTwo();  // "clr_navigation_theme_two", #1E1F23
};

}  // namespace plexora
