#include "Form/Pickers/PickerColorConstants.h"

#include "Constants/ColorConstants.h"

namespace plexora {

#define PLX_PICKER_COLOR(owner, member, expression)      \
    const owner::Color& owner::member() {                \
        static const owner::Color colour = (expression); \
        return colour;                                   \
    }

PLX_PICKER_COLOR(FormDateTimeColorConstants, backgroundColor, ColorConstants::background())
PLX_PICKER_COLOR(FormDateTimeColorConstants, separatorColor,
                 namedColor("clr_form_header_separator", fixedHexColor("#c8c7cc")))

PLX_PICKER_COLOR(FormKeyboardColorConstants, backgroundColor,
                 namedColor("clr_form_keyboard_background", fixedHexColor("#F1F1F1")))
PLX_PICKER_COLOR(FormKeyboardColorConstants, regularModeBackgroundColor, UIKit::UIColor::clear())
PLX_PICKER_COLOR(FormKeyboardColorConstants, separatorColor,
                 namedColor("clr_form_keyboard_separator", fixedHexColor("#c8c7cc")))
PLX_PICKER_COLOR(FormKeyboardColorConstants, imageRenderingColor,
                 namedColor("clr_form_keyboard_image_rendering", fixedHexColor("#666666")))
PLX_PICKER_COLOR(FormKeyboardColorConstants, textRenderingColor,
                 namedColor("clr_form_keyboard_image_rendering", fixedHexColor("#666666")))
PLX_PICKER_COLOR(FormKeyboardColorConstants, buttonBackgroundColor, ColorConstants::white())
PLX_PICKER_COLOR(FormKeyboardColorConstants, buttonTextColor, ColorConstants::label())
PLX_PICKER_COLOR(FormKeyboardColorConstants, regularModeContentColor, UIKit::UIColor::white())

#undef PLX_PICKER_COLOR

}  // namespace plexora
