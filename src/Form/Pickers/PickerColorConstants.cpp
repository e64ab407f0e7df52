/*
 * Defines the colour accessors of the date and time pickers and of the keyboard bar, one macro
 * line each. An entry either looks up a named asset with a fixed hex fallback or borrows a shared
 * or system colour.
 */
#include "Form/Pickers/PickerColorConstants.h"

#include "Constants/ColorConstants.h"

namespace plexora {

// This background follows ColorConstants, so a change there reaches the pickers too. The two
// separatorColor entries share a fallback but look up different assets, so they can differ.
PLX_COLOR_CONSTANT(FormDateTimeColorConstants, backgroundColor, ColorConstants::background())
PLX_COLOR_CONSTANT(FormDateTimeColorConstants, separatorColor,
                   namedColor("clr_form_header_separator", fixedHexColor("#c8c7cc")))

PLX_COLOR_CONSTANT(FormKeyboardColorConstants, backgroundColor,
                   namedColor("clr_form_keyboard_background", fixedHexColor("#F1F1F1")))
PLX_COLOR_CONSTANT(FormKeyboardColorConstants, regularModeBackgroundColor, UIKit::UIColor::clear())
PLX_COLOR_CONSTANT(FormKeyboardColorConstants, separatorColor,
                   namedColor("clr_form_keyboard_separator", fixedHexColor("#c8c7cc")))
PLX_COLOR_CONSTANT(FormKeyboardColorConstants, imageRenderingColor,
                   namedColor("clr_form_keyboard_image_rendering", fixedHexColor("#666666")))
PLX_COLOR_CONSTANT(FormKeyboardColorConstants, textRenderingColor,
                   namedColor("clr_form_keyboard_image_rendering", fixedHexColor("#666666")))
PLX_COLOR_CONSTANT(FormKeyboardColorConstants, buttonBackgroundColor, ColorConstants::white())
PLX_COLOR_CONSTANT(FormKeyboardColorConstants, buttonTextColor, ColorConstants::label())
PLX_COLOR_CONSTANT(FormKeyboardColorConstants, regularModeContentColor, UIKit::UIColor::white())

}  // namespace plexora
