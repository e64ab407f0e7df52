#include "Form/Cells/FormColorConstants.h"

#include "Constants/ColorConstants.h"

namespace plexora {

#define PLX_FORM_COLOR(owner, member, expression)                     \
    const FormColorConstants::Color& owner::member() {                \
        static const FormColorConstants::Color colour = (expression); \
        return colour;                                                \
    }

PLX_FORM_COLOR(FormColorConstants, textColor, ColorConstants::label())
PLX_FORM_COLOR(FormColorConstants, placeholderTextColor,
               namedColor("clr_form_placeholder_text", fixedHexColor("#B2B2B2")))
PLX_FORM_COLOR(FormColorConstants, clearButtonColor,
               namedColor("clr_form_clear_button", UIKit::UIColor::black().withAlphaComponent(0.2)))
PLX_FORM_COLOR(FormColorConstants, tableGroupedBackgroundColor, ColorConstants::groupedBackground())
PLX_FORM_COLOR(FormColorConstants, tablePlainBackgroundColor, ColorConstants::background())
PLX_FORM_COLOR(FormColorConstants, translucentBackgroundColor,
               namedColor("clr_form_translucent_background", fixedHexColor("#FAFAFA")))
PLX_FORM_COLOR(FormColorConstants, inputContentBackgroundColor,
               namedColor("clr_form_inputcontent_background", UIKit::UIColor::white()))
PLX_FORM_COLOR(FormColorConstants, separatorColor, namedColor("clr_form_separator", fixedHexColor("#E0E0E0")))
PLX_FORM_COLOR(FormColorConstants, arrowTintColor,
               namedColor("clr_form_arrow_tint", fixedHexColor("#B2B2B2")))
PLX_FORM_COLOR(FormColorConstants, titleFontColor, namedColor("clr_form_title_font", UIKit::UIColor::black()))
PLX_FORM_COLOR(FormColorConstants, mandatoryStarFontColor,
               namedColor("clr_form_mandatory_star", UIKit::UIColor::red()))
PLX_FORM_COLOR(FormColorConstants, errorFontColor,
               namedColor("clr_form_error_font", fixedHexColor("#FF0000")))
PLX_FORM_COLOR(FormColorConstants, infoDescriptionFontColor,
               namedColor("clr_form_info_description", fixedHexColor("#7F7F7F")))
PLX_FORM_COLOR(FormColorConstants, specialDisabledTextColor,
               namedColor("clr_form_special_disabled_text", UIKit::UIColor::black()))
PLX_FORM_COLOR(FormColorConstants, normalDisabledTextColor,
               namedColor("clr_form_normal_disabled_text", fixedHexColor("#B2B2B2")))

PLX_FORM_COLOR(FormDateTimeColorConstants, backgroundColor, ColorConstants::background())
PLX_FORM_COLOR(FormDateTimeColorConstants, separatorColor,
               namedColor("clr_form_header_separator", fixedHexColor("#c8c7cc")))

PLX_FORM_COLOR(FormKeyboardColorConstants, backgroundColor,
               namedColor("clr_form_keyboard_background", fixedHexColor("#F1F1F1")))
PLX_FORM_COLOR(FormKeyboardColorConstants, regularModeBackgroundColor, UIKit::UIColor::clear())
PLX_FORM_COLOR(FormKeyboardColorConstants, separatorColor,
               namedColor("clr_form_keyboard_separator", fixedHexColor("#c8c7cc")))
PLX_FORM_COLOR(FormKeyboardColorConstants, imageRenderingColor,
               namedColor("clr_form_keyboard_image_rendering", fixedHexColor("#666666")))
PLX_FORM_COLOR(FormKeyboardColorConstants, textRenderingColor,
               namedColor("clr_form_keyboard_image_rendering", fixedHexColor("#666666")))
PLX_FORM_COLOR(FormKeyboardColorConstants, buttonBackgroundColor, ColorConstants::white())
PLX_FORM_COLOR(FormKeyboardColorConstants, buttonTextColor, ColorConstants::label())
PLX_FORM_COLOR(FormKeyboardColorConstants, regularModeContentColor, UIKit::UIColor::white())

#undef PLX_FORM_COLOR

}  // namespace plexora
