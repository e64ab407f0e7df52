#include "Form/AugmentedReality/ARView/FormARColorConstants.h"

#include "Constants/ColorConstants.h"

namespace plexora {

PLX_COLOR_CONSTANT(FormARColorConstants, arCellLabelBackgroundColor,
                   namedColor("clr_form_ar_cell_label_background",
                              UIKit::UIColor::black().withAlphaComponent(0.11)))
PLX_COLOR_CONSTANT(FormARColorConstants, arListCellLabelColor,
                   namedColor("clr_form_title_font", UIKit::UIColor::black()))
PLX_COLOR_CONSTANT(FormARColorConstants, arListBackgroundColor,
                   namedColor("clr_form_ar_list_background", UIKit::UIColor::white()))
PLX_COLOR_CONSTANT(FormARColorConstants, arModelBgColor,
                   namedColor("clr_form_ar_model_background", fixedHexColor("#E8E8E8")))
PLX_COLOR_CONSTANT(FormARColorConstants, arGradientSideColor,
                   namedColor("clr_form_ar_side_gradient", fixedHexColor("#E8E8E8")))
PLX_COLOR_CONSTANT(FormARColorConstants, arGradientMiddleColor,
                   namedColor("clr_form_ar_middle_gradient", fixedHexColor("#ffffff")))
PLX_COLOR_CONSTANT(FormARColorConstants, arHelpViewBackgroundColor,
                   namedColor("clr_form_ar_help_view_background", UIKit::UIColor::white()))

}  // namespace plexora
