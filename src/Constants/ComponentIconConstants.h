#pragma once
// The icon fonts of application, section and component icons. Each is made
// once, at first use: one read before the icon fonts are registered stays
// empty for the life of the process.

#include "UIKit/UIFont.h"

#include <optional>

namespace plexora {

struct ComponentIconConstants {
    ComponentIconConstants() = delete;

    static const std::optional<UIKit::UIFont>& fontAwesomeIcon();      // "fontawesome", 20
    static const std::optional<UIKit::UIFont>& nucleoIcon();           // "nucleo-outline", 20
    static const std::optional<UIKit::UIFont>& solidIcon();            // "nucleo-solid", 20
    static const std::optional<UIKit::UIFont>& icoMoonIcon();          // "icomoon", 20
    static const std::optional<UIKit::UIFont>& spotLightNucleoIcon();  // "nucleo-outline", 30
    static const std::optional<UIKit::UIFont>& spotLightSolidIcon();   // "nucleo-solid", 30
};

}  // namespace plexora
