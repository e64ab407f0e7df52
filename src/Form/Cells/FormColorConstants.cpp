/*
 * Defines the form's palette, tying each accessor of a color group to the expression that yields
 * its color. The expressions are of three kinds: a color shared through ColorConstants, a plain
 * UIColor, or namedColor, which gets a name and a color written in code. Groups reuse accessor
 * names, so separatorColor is given #E0E0E0 for the form but #c8c7cc for the header and the
 * footer, and callers must name the group they mean. disabledTextColor of FormColorConstants is
 * the one function here that chooses between entries, by the disable mode.
 */
#include "Form/Cells/FormColorConstants.h"

#include "Constants/ColorConstants.h"
#include "Form/LiveForm/ViewModel/FormUIMode.h"

namespace plexora {

// An entry gives the group class, the accessor and the color. The quoted name is separate from the
// accessor, so renaming one does not rename the other, and both must be kept in step with their
// users. Entries with equal colors still have their own names: placeholder text, arrow tint and
// normal disabled text are all given #B2B2B2, which is 178 in each channel, yet one can change
// without the others. Colors with an alpha depend on what lies behind them: the clear button's
// black at 0.2 shows over white as 0.8 * 255 = 204 gray, and darker over a darker background.
PLX_COLOR_CONSTANT(FormColorConstants, textColor, ColorConstants::label())
PLX_COLOR_CONSTANT(FormColorConstants, placeholderTextColor,
                   namedColor("clr_form_placeholder_text", fixedHexColor("#B2B2B2")))
PLX_COLOR_CONSTANT(FormColorConstants, clearButtonColor,
                   namedColor("clr_form_clear_button", UIKit::UIColor::black().withAlphaComponent(0.2)))
PLX_COLOR_CONSTANT(FormColorConstants, tableGroupedBackgroundColor, ColorConstants::groupedBackground())
PLX_COLOR_CONSTANT(FormColorConstants, tablePlainBackgroundColor, ColorConstants::background())
PLX_COLOR_CONSTANT(FormColorConstants, translucentBackgroundColor,
                   namedColor("clr_form_translucent_background", fixedHexColor("#FAFAFA")))
PLX_COLOR_CONSTANT(FormColorConstants, inputContentBackgroundColor,
                   namedColor("clr_form_inputcontent_background", UIKit::UIColor::white()))
PLX_COLOR_CONSTANT(FormColorConstants, separatorColor,
                   namedColor("clr_form_separator", fixedHexColor("#E0E0E0")))
PLX_COLOR_CONSTANT(FormColorConstants, arrowTintColor,
                   namedColor("clr_form_arrow_tint", fixedHexColor("#B2B2B2")))
PLX_COLOR_CONSTANT(FormColorConstants, titleFontColor,
                   namedColor("clr_form_title_font", UIKit::UIColor::black()))
PLX_COLOR_CONSTANT(FormColorConstants, mandatoryStarFontColor,
                   namedColor("clr_form_mandatory_star", UIKit::UIColor::red()))
PLX_COLOR_CONSTANT(FormColorConstants, errorFontColor,
                   namedColor("clr_form_error_font", fixedHexColor("#FF0000")))
PLX_COLOR_CONSTANT(FormColorConstants, infoDescriptionFontColor,
                   namedColor("clr_form_info_description", fixedHexColor("#7F7F7F")))
PLX_COLOR_CONSTANT(FormColorConstants, specialDisabledTextColor,
                   namedColor("clr_form_special_disabled_text", UIKit::UIColor::black()))
PLX_COLOR_CONSTANT(FormColorConstants, normalDisabledTextColor,
                   namedColor("clr_form_normal_disabled_text", fixedHexColor("#B2B2B2")))

const FormColorConstants::Color& FormColorConstants::disabledTextColor(DisableMode mode) {
    // Only the special mode is tested, so every other mode, including one added to the enum later,
    // gets the normal color. With the colors written above, special gives black, as readable as an
    // enabled title, while normal gives the #B2B2B2 gray that placeholders also use. The result is
    // a reference, so both accessors must return references to colors that outlive this call; one
    // that returned a temporary would leave the caller with a dangling reference.
    // FormFooterColorConstants has an accessor of the same name that is a plain entry and takes no
    // mode.
    return mode == DisableMode::special ? specialDisabledTextColor() : normalDisabledTextColor();
}

// From here on the entries belong to the header, footer and single field kinds. Those built from
// channel numbers divide by 255.0 because the channels run from 0 to 1: 241 / 255.0 is about
// 0.945, whereas 241 / 255 in integers would be 0 and turn the border black. The same holds for
// 252 (0.988), 233 (0.914) and the 147, 147, 149 of the scanner result, which is a gray slightly
// towards blue. Text given as black at 0.5 lets half of its background through, so it is mid gray
// only over white.
PLX_COLOR_CONSTANT(FormHeaderColorConstants, compactTitleFontColor,
                   namedColor("clr_form_compact_header_title_font",
                              UIKit::UIColor::black().withAlphaComponent(0.7)))
PLX_COLOR_CONSTANT(FormHeaderColorConstants, regularTitleFontColor, ColorConstants::label())
PLX_COLOR_CONSTANT(FormHeaderColorConstants, separatorColor,
                   namedColor("clr_form_header_separator", fixedHexColor("#c8c7cc")))

PLX_COLOR_CONSTANT(FormFooterColorConstants, backgroundColor,
                   namedColor("clr_form_footer_background", UIKit::UIColor::white()))
PLX_COLOR_CONSTANT(FormFooterColorConstants, regularTextColor, UIKit::UIColor::white())
PLX_COLOR_CONSTANT(FormFooterColorConstants, disabledTextColor,
                   namedColor("clr_form_footer_disabled_text", fixedHexColor("#CAD0C9")))
PLX_COLOR_CONSTANT(FormFooterColorConstants, separatorColor,
                   namedColor("clr_form_footer_separator", fixedHexColor("#c8c7cc")))

PLX_COLOR_CONSTANT(FormLookUpColorConstants, addButtonBackgroundColor,
                   namedColor("clr_form_look_up_button_background", fixedHexColor("#FAFAFA")))
PLX_COLOR_CONSTANT(FormLookUpColorConstants, addButtonSeparatorColor,
                   namedColor("clr_form_look_up_button_separator", fixedHexColor("#c8c7cc")))

PLX_COLOR_CONSTANT(FormAddressColorConstants, mapViewTintColor,
                   namedColor("clr_form_map_view_tint", fixedHexColor("#0076FF")))
PLX_COLOR_CONSTANT(FormAddressColorConstants, currentLocationViewShadowColor,
                   namedColor("clr_form_map_current_location_view_shadow",
                              UIKit::UIColor::black().withAlphaComponent(0.08)))
PLX_COLOR_CONSTANT(FormAddressColorConstants, currentLocationButtonBackgroundColor,
                   ColorConstants::background())
PLX_COLOR_CONSTANT(FormAddressColorConstants, locationTabBackgroundColor,
                   namedColor("clr_form_map_tab_background", fixedHexColor("#FAFAFA")))
PLX_COLOR_CONSTANT(FormAddressColorConstants, thickSeparatorColor,
                   namedColor("clr_form_map_thick_separator", fixedHexColor("#B2B2B2")))
PLX_COLOR_CONSTANT(FormAddressColorConstants, thinSeparatorColor,
                   namedColor("clr_form_map_thin_separator",
                              UIKit::UIColor::black().withAlphaComponent(0.05)))
PLX_COLOR_CONSTANT(FormAddressColorConstants, textColor,
                   namedColor("clr_form_map_text", UIKit::UIColor::black().withAlphaComponent(0.5)))
PLX_COLOR_CONSTANT(FormAddressColorConstants, backgroundColor, ColorConstants::background())
PLX_COLOR_CONSTANT(FormAddressColorConstants, locationModifierWarningFontColor,
                   namedColor("clr_form_location_modifier_warning_font", fixedHexColor("#FF9500")))
PLX_COLOR_CONSTANT(FormAddressColorConstants, locationModifierButtonDisabledFontColor,
                   namedColor("clr_form_location_modifier_button_disabled_font", fixedHexColor("#dfdfdf")))
PLX_COLOR_CONSTANT(FormAddressColorConstants, locationModifierBackgroundColor,
                   namedColor("clr_form_location_modifier_background", fixedHexColor("#F9F9F9")))

PLX_COLOR_CONSTANT(FormAudioColorConstants, countDownTextColor, UIKit::UIColor::white())
PLX_COLOR_CONSTANT(FormAudioColorConstants, innerViewBackgroundColor, ColorConstants::background())
PLX_COLOR_CONSTANT(FormAudioColorConstants, backgroundColor,
                   namedColor("clr_form_audio_recorder_outer_background", fixedHexColor("#686868")))
PLX_COLOR_CONSTANT(FormAudioColorConstants, recordLimitLabelColor,
                   namedColor("clr_form_audio_recorder_limit_label", fixedHexColor("#565656")))

PLX_COLOR_CONSTANT(FormCRMColorConstants, summaryDisplayLabelColor,
                   namedColor("clr_form_summary_display_label", fixedHexColor("#616B75")))
PLX_COLOR_CONSTANT(FormCRMColorConstants, summaryDisplayBackgroundColor,
                   namedColor("clr_form_summary_display_background", fixedHexColor("#FBFBFB")))
PLX_COLOR_CONSTANT(FormCRMColorConstants, summaryHeaderTextColor,
                   namedColor("clr_form_summary_header_text",
                              UIKit::UIColor::black().withAlphaComponent(0.5)))

PLX_COLOR_CONSTANT(FormSignatureColorConstants, clearTextColor,
                   namedColor("clr_form_signature_clear_text", fixedHexColor("#444a5f")))
PLX_COLOR_CONSTANT(FormSignatureColorConstants, backgroundColor,
                   namedColor("clr_form_signature_background", fixedHexColor("#EFEFF4")))
PLX_COLOR_CONSTANT(FormSignatureColorConstants, removeButtonTintColor,
                   namedColor("clr_form_signature_remove_tint", fixedHexColor("#B2B2B2")))
PLX_COLOR_CONSTANT(FormSignatureColorConstants, mediaBackgroundViewColor, UIKit::UIColor::white())

PLX_COLOR_CONSTANT(FormMediaColorConstants, mediaBorderColor,
                   namedColor("clr_form_image_border", UIKit::UIColor(241 / 255.0, 241 / 255.0, 241 / 255.0)))
PLX_COLOR_CONSTANT(FormMediaColorConstants, mediaModernBorderColor,
                   namedColor("clr_form_modern_image_border",
                              UIKit::UIColor::black().withAlphaComponent(0.1)))
PLX_COLOR_CONSTANT(FormMediaColorConstants, mediaFileuploadBackgroundColor,
                   namedColor("clr_form_fileupload_background",
                              UIKit::UIColor::black().withAlphaComponent(0.1)))
PLX_COLOR_CONSTANT(FormMediaColorConstants, mediaModernPlaceholderColor,
                   namedColor("clr_form_media_modern_placeholder", fixedHexColor("#F0F1F6")))
PLX_COLOR_CONSTANT(FormMediaColorConstants, audioBackgroundColor,
                   namedColor("clr_form_audio_background",
                              UIKit::UIColor(252 / 255.0, 252 / 255.0, 252 / 255.0)))
PLX_COLOR_CONSTANT(FormMediaColorConstants, audioModernDurationColor,
                   namedColor("clr_form_audio_modern_duration",
                              UIKit::UIColor::black().withAlphaComponent(0.5)))
PLX_COLOR_CONSTANT(FormMediaColorConstants, videoModernSizeColor,
                   namedColor("clr_form_video_modern_size", UIKit::UIColor::black().withAlphaComponent(0.5)))
PLX_COLOR_CONSTANT(FormMediaColorConstants, imageAnnotationSeparatorColor,
                   namedColor("clr_form_image_annotation_separator", fixedHexColor("#c8c7cc")))
PLX_COLOR_CONSTANT(FormMediaColorConstants, imageAnnotationTabBackgroundColor,
                   namedColor("clr_form_image_annotation_tab_background", fixedHexColor("#c8c7cc")))
PLX_COLOR_CONSTANT(FormMediaColorConstants, imageAnnotationLineColor, ColorConstants::black())
PLX_COLOR_CONSTANT(FormMediaColorConstants, imageAnnotationLineSelectedColor,
                   namedColor("clr_form_image_annotation_line_selection", UIKit::UIColor::yellow()))
PLX_COLOR_CONSTANT(FormMediaColorConstants, imageAnnotationTextSizeColor, ColorConstants::label())
PLX_COLOR_CONSTANT(FormMediaColorConstants, imageAnnotationImageBorderColor,
                   namedColor("clr_form_image_annotation_image_border",
                              UIKit::UIColor::black().withAlphaComponent(0.5)))

PLX_COLOR_CONSTANT(FormCodeScannerColorConstants, resultTextColor,
                   namedColor("clr_form_code_scanner_result_text",
                              UIKit::UIColor(147 / 255.0, 147 / 255.0, 149 / 255.0)))
PLX_COLOR_CONSTANT(FormCodeScannerColorConstants, previewLabelBackgroundColor,
                   namedColor("clr_form_code_scanner_preview_label_background",
                              UIKit::UIColor(233 / 255.0, 233 / 255.0, 233 / 255.0)))

PLX_COLOR_CONSTANT(FormChoiceColorConstants, selectionButtonBackgroundColor,
                   namedColor("clr_form_selection_button_background", fixedHexColor("#F2F2F2")))
PLX_COLOR_CONSTANT(FormChoiceColorConstants, selectionButtonTextColor,
                   namedColor("clr_form_selection_button_text", fixedHexColor("#666666")))
PLX_COLOR_CONSTANT(FormChoiceColorConstants, backgroundColor,
                   namedColor("clr_form_choice_background", UIKit::UIColor::white()))

}  // namespace plexora
