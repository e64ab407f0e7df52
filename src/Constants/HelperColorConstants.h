#pragma once
// Colours of the shared content, action-loading and alert views; resolved
// once like ColorConstants.

#include "UIKit/UIColor.h"

#include <optional>

namespace plexora {

struct HelperColorConstants {
    HelperColorConstants() = delete;

    static const std::optional<UIKit::UIColor>& contentLabelTextColor();         // "clr_content_label_text"
    static const std::optional<UIKit::UIColor>& contentButtonBorderColor();      // "clr_content_button_border"
    static const std::optional<UIKit::UIColor>& actionLoadingBackgroundColor();  // "clr_action_loading_background"
    static const std::optional<UIKit::UIColor>& actionLoadingMaskColor();        // "clr_action_loading_mask"
    static const std::optional<UIKit::UIColor>& actionLoadingSeparatorColor();   // "clr_action_loading_separator"
    static const std::optional<UIKit::UIColor>& actionLoadingInnerRingColor();   // "clr_action_loading_inner_ring"
    static const std::optional<UIKit::UIColor>& alertButtonHighlightColor();     // "clr_alert_button_highlight"
};

}  // namespace plexora
