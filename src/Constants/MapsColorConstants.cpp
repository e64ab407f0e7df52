/*
 * Supplies the map screens with colours from three sources: ColorConstants members handed on as
 * they are, one black shared within this file, and a few colours with their own asset and
 * fallback. The two macros cover the first two sources and are undefined after the table. What a
 * caller gets is a reference to a stored optional, so asking repeatedly costs no new lookup.
 */
#include "Constants/MapsColorConstants.h"

#include "Constants/ColorConstants.h"

namespace plexora {

using UIKit::UIColor;

namespace {

// Backs the PLX_MAPS_BLACK members, which therefore all refer to one object. It does not go
// through namedColor, so unlike ColorConstants::black() it takes no catalogue asset into account.
const std::optional<UIColor>& mapsBlack() {
    // Stored as an optional because Colour is a reference to an optional; returning a bare UIColor
    // would bind that reference to a temporary.
    static const std::optional<UIColor> colour = UIColor::black();
    return colour;
}

}  // namespace

// Forwards the reference without storing anything here, so viewBGColor() and
// ColorConstants::white() yield the same object. The return type is spelt
// MapsColorConstants::Colour because it comes before the member's name, where the class scope is
// not yet open.
#define PLX_MAPS_SHARED(name, shared)                       \
    MapsColorConstants::Colour MapsColorConstants::name() { \
        return ColorConstants::shared();                    \
    }
// For members that are plain black at full opacity; a translucent black needs its own member, as
// horizontalSeparatorViewBGColor() has.
#define PLX_MAPS_BLACK(name)                                \
    MapsColorConstants::Colour MapsColorConstants::name() { \
        return mapsBlack();                                 \
    }

// The order of the lines has no effect. To give one of these members a colour of its own, take its
// line out and write the member below, since changing the ColorConstants member would alter every
// other user of it.
PLX_MAPS_SHARED(viewBGColor, white)
PLX_MAPS_BLACK(holderViewShadowColor)
PLX_MAPS_SHARED(iconHolderViewBGColor, background)
PLX_MAPS_SHARED(searchIconViewBGColor, background)
PLX_MAPS_SHARED(myLocationViewBGColor, background)
PLX_MAPS_SHARED(mapViewTypeBGColor, background)
PLX_MAPS_BLACK(blurViewBGColor)
PLX_MAPS_BLACK(recordListHolderShadowColor)
PLX_MAPS_SHARED(draggingIndicatorBGColor, background)
PLX_MAPS_SHARED(footerBGColor, background)
PLX_MAPS_BLACK(footerShadowColor)
PLX_MAPS_SHARED(footerTextColor, label)
PLX_MAPS_SHARED(searchCellBGColor, secondaryGroupedBackground)
PLX_MAPS_SHARED(recentSearchViewBGColor, secondaryGroupedBackground)
PLX_MAPS_BLACK(recentSearchViewShadowColor)
PLX_MAPS_BLACK(searchBaseViewShadowColor)
PLX_MAPS_SHARED(searchBaseViewBGColor, secondaryGroupedBackground)
PLX_MAPS_SHARED(myLocationBtnBGColor, secondaryGroupedBackground)
PLX_MAPS_BLACK(myLocationBtnShadowColor)
PLX_MAPS_BLACK(searchLocationHolderShadow)
PLX_MAPS_SHARED(searchLocationTableViewBG, secondaryGroupedBackground)
PLX_MAPS_BLACK(searchLocationTableViewShadow)
PLX_MAPS_SHARED(recentSearchesTextColor, secondaryLabel)
PLX_MAPS_BLACK(recentLocationHolderViewShadow)
PLX_MAPS_SHARED(recentLocationHolderViewBG, secondaryGroupedBackground)
PLX_MAPS_SHARED(searchViewBGColor, groupedBackground)
PLX_MAPS_SHARED(mapViewTypeCellTextColor, label)

#undef PLX_MAPS_SHARED
#undef PLX_MAPS_BLACK

MapsColorConstants::Colour MapsColorConstants::horizontalSeparatorViewBGColor() {
    // Without the asset the line is black at 10 per cent opacity. The fallback is made before
    // namedColor is called, but only during the first call of this member.
    static const std::optional<UIColor> colour =
        namedColor("clr_map_icon_separator", UIColor::black().withAlphaComponent(0.1));
    return colour;
}

MapsColorConstants::Colour MapsColorConstants::searchBarSeparatorColor() {
    // Returns the very object of the other separator, so both lines change together if its asset
    // or fallback is changed.
    return horizontalSeparatorViewBGColor();
}

MapsColorConstants::Colour MapsColorConstants::searchIconColor() {
    // "#979797" is the grey with 151 in each of red, green and blue; it is handed to namedColor as
    // the fallback and shows only when the catalogue lacks the asset.
    static const std::optional<UIColor> colour =
        namedColor("clr_map_search_icon", UIColor::hex("#979797", UIColor::gray()));
    return colour;
}

MapsColorConstants::Colour MapsColorConstants::mapViewTypeBackgroundColor() {
    // Separate from mapViewTypeBGColor(), which follows the shared background colour; this one has
    // its own asset and falls back to white.
    static const std::optional<UIColor> colour = namedColor("clr_map_view_type_bg", UIColor::white());
    return colour;
}

}  // namespace plexora
