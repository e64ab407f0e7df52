#pragma once
// Colours of the map report's screens, each resolved once: shared colours,
// or the framework's colour asset with its fallback.

#include "UIKit/UIColor.h"

#include <optional>

namespace plexora {

struct MapsColorConstants {
    using Colour = const std::optional<UIKit::UIColor>&;
    static Colour viewBGColor();
    static Colour holderViewShadowColor();
    static Colour iconHolderViewBGColor();
    static Colour searchIconViewBGColor();
    // The lines between the icon column's buttons (and above a record's
    // get-direction strip).
    static Colour horizontalSeparatorViewBGColor();
    static Colour myLocationViewBGColor();
    static Colour mapViewTypeBGColor();
    static Colour blurViewBGColor();
    static Colour recordListHolderShadowColor();
    static Colour draggingIndicatorBGColor();
    static Colour footerBGColor();
    static Colour footerShadowColor();
    static Colour footerTextColor();
    static Colour searchCellBGColor();
    static Colour recentSearchViewBGColor();
    static Colour recentSearchViewShadowColor();
    static Colour searchBaseViewShadowColor();
    static Colour searchBaseViewBGColor();
    static Colour searchBarSeparatorColor();
    static Colour myLocationBtnBGColor();
    static Colour myLocationBtnShadowColor();
    static Colour searchLocationHolderShadow();
    static Colour searchLocationTableViewBG();
    static Colour searchLocationTableViewShadow();
    static Colour recentSearchesTextColor();
    static Colour recentLocationHolderViewShadow();
    static Colour recentLocationHolderViewBG();
    static Colour searchViewBGColor();
    static Colour searchIconColor();
    static Colour mapViewTypeCellTextColor();
    static Colour mapViewTypeBackgroundColor();
};

}  // namespace plexora
