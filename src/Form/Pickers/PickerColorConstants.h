#pragma once
// The named colours of the date and time pickers and of the keyboard bar.
// Each is resolved once, on first use: the framework's colour asset when the
// catalogue has it, else a fixed fallback.

#include "UIKit/UIColor.h"

#include <optional>

namespace plexora {

struct FormDateTimeColorConstants {
    FormDateTimeColorConstants() = delete;
    using Color = std::optional<UIKit::UIColor>;
    static const Color& backgroundColor();
    static const Color& separatorColor();
};

struct FormKeyboardColorConstants {
    FormKeyboardColorConstants() = delete;
    using Color = std::optional<UIKit::UIColor>;
    static const Color& backgroundColor();
    static const Color& regularModeBackgroundColor();
    static const Color& separatorColor();
    static const Color& imageRenderingColor();
    static const Color& textRenderingColor();
    static const Color& buttonBackgroundColor();
    static const Color& buttonTextColor();
    static const Color& regularModeContentColor();
};

}  // namespace plexora
