/*
 * Defines the colours of the shared views from one table of member, asset name and fallback. On
 * the first call a member builds its fallback, passes it with the asset name to namedColor, and
 * stores the answer for all later calls.
 */
#include "Constants/HelperColorConstants.h"

#include "Constants/ColorConstants.h"

namespace plexora {

// The optional is created with new and bound to a reference, so no destructor runs for it at exit
// and a thread still drawing keeps a valid colour. namedColor returns a plain colour, so these
// optionals are never empty. The fallback is evaluated inside the initialiser, once, even when the
// asset exists.
#define PLX_HELPER_COLOR(member, asset, fallback)                                                            \
    const std::optional<UIKit::UIColor>& HelperColorConstants::member() {                                    \
        static const auto& colour = *new const std::optional<UIKit::UIColor>(namedColor(asset, (fallback))); \
        return colour;                                                                                       \
    }

// The commas inside a fallback are shielded by its own parentheses, so the macro still sees three
// arguments. Without an alpha, fixedHexColor uses 1.0: "#C8C7CC" is red 200, green 199, blue 204
// and opaque, while "#000000" with 0.6 is black at 60 per cent.
PLX_HELPER_COLOR(contentLabelTextColor, "clr_content_label_text", fixedHexColor("#000000", 0.6))
PLX_HELPER_COLOR(contentButtonBorderColor, "clr_content_button_border", fixedHexColor("#000000", 0.2))
PLX_HELPER_COLOR(actionLoadingBackgroundColor, "clr_action_loading_background", UIKit::UIColor::white())
PLX_HELPER_COLOR(actionLoadingMaskColor, "clr_action_loading_mask", UIKit::UIColor::black().withAlphaComponent(0.3))
PLX_HELPER_COLOR(actionLoadingSeparatorColor, "clr_action_loading_separator", fixedHexColor("#C8C7CC"))
PLX_HELPER_COLOR(actionLoadingInnerRingColor, "clr_action_loading_inner_ring", fixedHexColor("#c7c7c7"))
PLX_HELPER_COLOR(alertButtonHighlightColor, "clr_alert_button_highlight", UIKit::UIColor::black().withAlphaComponent(0.05))

}  // namespace plexora
