/*
 * Defines the app's shared colours, each looked up by asset name in the framework bundle with a
 * fixed colour to fall back on. A macro writes one accessor per colour, which looks its colour up
 * on the first call and returns the same stored object from then on.
 */
#include "Constants/ColorConstants.h"

#include "Extensions/UIColor+Utilities.h"
#include "Utilities/PlexoraIcon.h"

namespace plexora {

// The fallback is built by the caller before the lookup, so it costs the same whether or not the
// asset exists.
UIKit::UIColor namedColor(std::string_view assetName, const UIKit::UIColor& fallback) {
    if (auto asset = UIKit::UIColor::named(assetName, frameworkBundle())) return *asset;
    return fallback;
}

// Text that cannot be read as a hex colour gives opaque black; the alpha asked for is not applied
// in that case.
UIKit::UIColor fixedHexColor(std::string_view text, double alpha) {
    return hexString(text, alpha).value_or(UIKit::UIColor::black());
}

// The static is a reference to a heap object that is deliberately not deleted, so the colour stays
// valid even for code running while the program shuts down. C++ makes the first initialisation
// thread-safe. The optional always holds a value here, since namedColor returns a colour in both
// cases.
#define PLX_NAMED_COLOR(Owner, member, asset, fallback)                                                      \
    const std::optional<UIKit::UIColor>& Owner::member() {                                                   \
        static const auto& colour = *new const std::optional<UIKit::UIColor>(namedColor(asset, (fallback))); \
        return colour;                                                                                       \
    }

PLX_NAMED_COLOR(ColorConstants, white, "clr_plain_white", UIKit::UIColor::white())
PLX_NAMED_COLOR(ColorConstants, black, "clr_plain_black", UIKit::UIColor::black())
PLX_NAMED_COLOR(ColorConstants, label, "clr_label", UIKit::UIColor::black())
PLX_NAMED_COLOR(ColorConstants, secondaryLabel, "clr_secondary_label", fixedHexColor("#3C3C43").withAlphaComponent(0.6))
PLX_NAMED_COLOR(ColorConstants, background, "clr_background", UIKit::UIColor::white())
PLX_NAMED_COLOR(ColorConstants, secondaryBackground, "clr_secondary_background", fixedHexColor("#F1F1F7"))
PLX_NAMED_COLOR(ColorConstants, groupedBackground, "clr_background_grouped", UIKit::UIColor::systemGroupedBackground())
PLX_NAMED_COLOR(ColorConstants, secondaryGroupedBackground, "clr_secondary_background_grouped", UIKit::UIColor::white())
PLX_NAMED_COLOR(ColorConstants, tertiaryBackground, "clr_tertiary_background", UIKit::UIColor::white())
PLX_NAMED_COLOR(ColorConstants, tertiaryBackgroundGrouped, "clr_tertiary_background_grouped", UIKit::UIColor::white())
PLX_NAMED_COLOR(ColorConstants, systemBlue, "clr_system_blue", fixedHexColor("#007AFF"))

}  // namespace plexora
