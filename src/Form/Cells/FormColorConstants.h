#pragma once
// The named colours of the form fields, the date and time pickers and the
// keyboard bar. Each is resolved once, on first use: the framework's colour
// asset when the catalogue has it, else a fixed fallback.
// Only the tables the pickers and the cell base read are here; the form
// screen adds its own tables beside them.

#include "UIKit/UIColor.h"

#include <optional>

namespace plexora {

struct FormColorConstants {
    FormColorConstants() = delete;
    using Color = std::optional<UIKit::UIColor>;

    static const Color& textColor();
    static const Color& placeholderTextColor();
    static const Color& clearButtonColor();
    static const Color& tableGroupedBackgroundColor();
    static const Color& tablePlainBackgroundColor();
    static const Color& translucentBackgroundColor();
    static const Color& inputContentBackgroundColor();
    static const Color& separatorColor();
    static const Color& arrowTintColor();
    static const Color& titleFontColor();
    static const Color& mandatoryStarFontColor();
    static const Color& errorFontColor();
    static const Color& infoDescriptionFontColor();
    static const Color& specialDisabledTextColor();
    static const Color& normalDisabledTextColor();
};

struct FormDateTimeColorConstants {
    FormDateTimeColorConstants() = delete;
    static const FormColorConstants::Color& backgroundColor();
    static const FormColorConstants::Color& separatorColor();
};

struct FormKeyboardColorConstants {
    FormKeyboardColorConstants() = delete;
    static const FormColorConstants::Color& backgroundColor();
    static const FormColorConstants::Color& regularModeBackgroundColor();
    static const FormColorConstants::Color& separatorColor();
    static const FormColorConstants::Color& imageRenderingColor();
    static const FormColorConstants::Color& textRenderingColor();
    static const FormColorConstants::Color& buttonBackgroundColor();
    static const FormColorConstants::Color& buttonTextColor();
    static const FormColorConstants::Color& regularModeContentColor();
};

}  // namespace plexora
