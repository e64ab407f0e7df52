#pragma once
// The plain colours of every screen. Each is resolved once, on first use:
// the framework's colour asset when the catalogue has it (following light
// and dark appearance), else a fixed fallback.

#include "UIKit/UIColor.h"

#include <optional>
#include <string_view>

namespace plexora {

class ColorConstants {
public:
    ColorConstants() = delete;

    static const std::optional<UIKit::UIColor>& white();                       // "clr_plain_white"
    static const std::optional<UIKit::UIColor>& black();                       // "clr_plain_black"
    static const std::optional<UIKit::UIColor>& label();                       // "clr_label"
    static const std::optional<UIKit::UIColor>& secondaryLabel();              // "clr_secondary_label"
    static const std::optional<UIKit::UIColor>& background();                  // "clr_background"
    static const std::optional<UIKit::UIColor>& secondaryBackground();         // "clr_secondary_background"
    static const std::optional<UIKit::UIColor>& groupedBackground();           // "clr_background_grouped"
    static const std::optional<UIKit::UIColor>& secondaryGroupedBackground();  // "clr_secondary_background_grouped"
    static const std::optional<UIKit::UIColor>& tertiaryBackground();          // "clr_tertiary_background"
    static const std::optional<UIKit::UIColor>& tertiaryBackgroundGrouped();   // "clr_tertiary_background_grouped"
    static const std::optional<UIKit::UIColor>& systemBlue();                  // "clr_system_blue"
};

// The framework's colour asset of that name, else the fallback.
UIKit::UIColor namedColor(std::string_view assetName, const UIKit::UIColor& fallback);
// A fixed fallback from "#RRGGBB" text.
UIKit::UIColor fixedHexColor(std::string_view text, double alpha = 1.0);

// Defines `Owner::member()` for a table of colours: what `expression` gives,
// resolved once, on first use, and kept for the process (the main thread may
// still draw with it while an exit from another thread runs).
#define PLX_COLOR_CONSTANT(Owner, member, expression)                                       \
    const std::optional<UIKit::UIColor>& Owner::member() {                                  \
        static const auto& colour = *new const std::optional<UIKit::UIColor>((expression)); \
        return colour;                                                                      \
    }

}  // namespace plexora
