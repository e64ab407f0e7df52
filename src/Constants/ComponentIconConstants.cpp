/*
 * Builds the icon fonts from one macro, each line below giving a member, a font name and a size. A
 * member asks UIFont::named on its first call and returns a reference to that same optional on
 * later calls.
 */
#include "Constants/ComponentIconConstants.h"

namespace plexora {

// The static sits inside the member, so the lookup waits for the first call and does not run at
// load time. Whatever comes back is stored, an empty optional included, and the lookup is not
// repeated.
#define PLX_ICON_FONT(member, name, size)                                                     \
    const std::optional<UIKit::UIFont>& ComponentIconConstants::member() {                    \
        static const std::optional<UIKit::UIFont> font = UIKit::UIFont::named(name, size);    \
        return font;                                                                          \
    }

// Size is part of what is stored: "nucleo-outline" at 20 and at 30 are two members with separate
// fonts, so a new size needs its own line here and a declaration in the header.
PLX_ICON_FONT(fontAwesomeIcon, "fontawesome", 20)
PLX_ICON_FONT(nucleoIcon, "nucleo-outline", 20)
PLX_ICON_FONT(solidIcon, "nucleo-solid", 20)
PLX_ICON_FONT(icoMoonIcon, "icomoon", 20)
PLX_ICON_FONT(spotLightNucleoIcon, "nucleo-outline", 30)
PLX_ICON_FONT(spotLightSolidIcon, "nucleo-solid", 30)

}  // namespace plexora
