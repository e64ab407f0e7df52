/*
 * Supplies the editor's colours through static accessors. Those made by the macro look up a named
 * asset on first use and keep the result, while the two background accessors pass on the shared
 * colour.
 */
#include "Form/RichTextEditor/FormRichTextEditorColorConstants.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIColor+Utilities.h"

namespace plexora {

namespace {
UIKit::UIColor blackWithAlpha(double alpha) {
    return UIKit::UIColor::black().withAlphaComponent(alpha);
}
}  // namespace

// The stored value is allocated once and never freed, so the returned reference stays valid even
// while static objects are destroyed at exit. The fallback expression is evaluated only on the
// accessor's first call.
#define PLX_EDITOR_COLOR(member, asset, fallback)                                                            \
    const std::optional<UIKit::UIColor>& FormRichTextEditorColorConstants::member() {                        \
        static const auto& colour = *new const std::optional<UIKit::UIColor>(namedColor(asset, (fallback))); \
        return colour;                                                                                       \
    }

// hexString may give no value, so white stands behind the hex fallback.
PLX_EDITOR_COLOR(toolbarRegularBackground, "clr_form_rte_toolbar_regular_background",
                 hexString("#F0F1F6", 1.0).value_or(UIKit::UIColor::white()))
PLX_EDITOR_COLOR(fontSizeTrack, "clr_form_rte_font_size_track", blackWithAlpha(0.2))
PLX_EDITOR_COLOR(keyboardSeparator, "clr_form_rte_keyboard_separator", blackWithAlpha(0.1))
PLX_EDITOR_COLOR(colorPalleteShadow, "clr_form_rte_color_pallete_shadow", blackWithAlpha(0.1))
PLX_EDITOR_COLOR(colorPalleteDisabled, "clr_form_rte_color_pallete_disabled", blackWithAlpha(0.5))

#undef PLX_EDITOR_COLOR

const std::optional<UIKit::UIColor>& FormRichTextEditorColorConstants::toolbarCompactBackground() {
    return ColorConstants::background();
}

const std::optional<UIKit::UIColor>& FormRichTextEditorColorConstants::keyboardBackground() {
    return ColorConstants::background();
}

}  // namespace plexora
