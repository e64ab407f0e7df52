#pragma once
// The rich text editor's colours: toolbar, keyboard panels, separators,
// shadows and disabled captions. Each is resolved once, from the
// framework's colour assets or its fallback.

#include "UIKit/UIColor.h"

#include <optional>

namespace plexora {

struct FormRichTextEditorColorConstants {
    FormRichTextEditorColorConstants() = delete;

    static const std::optional<UIKit::UIColor>&
    toolbarRegularBackground();  // "clr_form_rte_toolbar_regular_background"
    // The shared background colour itself.
    static const std::optional<UIKit::UIColor>& toolbarCompactBackground();
    static const std::optional<UIKit::UIColor>& fontSizeTrack();      // "clr_form_rte_font_size_track"
    static const std::optional<UIKit::UIColor>& keyboardSeparator();  // "clr_form_rte_keyboard_separator"
    // The shared background colour itself.
    static const std::optional<UIKit::UIColor>& keyboardBackground();
    static const std::optional<UIKit::UIColor>& colorPalleteShadow();  // "clr_form_rte_color_pallete_shadow"
    static const std::optional<UIKit::UIColor>&
    colorPalleteDisabled();  // "clr_form_rte_color_pallete_disabled"
};

}  // namespace plexora
