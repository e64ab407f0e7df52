#pragma once
// The named colours of the AR screens: the AR field cell, the model
// library, the viewer's background and its help card. Each is resolved once,
// on first use: the framework's colour asset, else a fixed fallback.

#include "UIKit/UIColor.h"

#include <optional>

namespace plexora {

struct FormARColorConstants {
    FormARColorConstants() = delete;
    using Color = std::optional<UIKit::UIColor>;
    static const Color& arCellLabelBackgroundColor();
    static const Color& arListCellLabelColor();
    static const Color& arListBackgroundColor();
    static const Color& arModelBgColor();
    static const Color& arGradientSideColor();
    static const Color& arGradientMiddleColor();
    static const Color& arHelpViewBackgroundColor();
};

}  // namespace plexora
