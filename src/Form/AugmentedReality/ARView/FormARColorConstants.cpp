#include "Form/AugmentedReality/ARView/FormARColorConstants.h"

#include "Constants/ColorConstants.h"

namespace plexora {

#define PLX_FORM_AR_COLOR(owner, member, expression)                    \
    const FormARColorConstants::Color& owner::member() {                \
        static const FormARColorConstants::Color colour = (expression); \
        return colour;                                                  \
    }

PLX_FORM_AR_COLOR(FormARColorConstants, arCellLabelBackgroundColor,
                  namedColor("clr_form_ar_cell_label_background",
                             UIKit::UIColor::black().withAlphaComponent(0.11)))
PLX_FORM_AR_COLOR(FormARColorConstants, arListCellLabelColor,
                  namedColor("clr_form_title_font", UIKit::UIColor::black()))
PLX_FORM_AR_COLOR(FormARColorConstants, arListBackgroundColor,
                  namedColor("clr_form_ar_list_background", UIKit::UIColor::white()))
PLX_FORM_AR_COLOR(FormARColorConstants, arModelBgColor,
                  namedColor("clr_form_ar_model_background", fixedHexColor("#E8E8E8")))
PLX_FORM_AR_COLOR(FormARColorConstants, arGradientSideColor,
                  namedColor("clr_form_ar_side_gradient", fixedHexColor("#E8E8E8")))
PLX_FORM_AR_COLOR(FormARColorConstants, arGradientMiddleColor,
                  namedColor("clr_form_ar_middle_gradient", fixedHexColor("#ffffff")))
PLX_FORM_AR_COLOR(FormARColorConstants, arHelpViewBackgroundColor,
                  namedColor("clr_form_ar_help_view_background", UIKit::UIColor::white()))

#undef PLX_FORM_AR_COLOR

}  // namespace plexora
