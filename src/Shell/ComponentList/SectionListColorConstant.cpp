/*
 * Supplies the colours of the component lists, the sliding pane and the tab bar as references that
 * callers need not own. Most are looked up by asset name with a fixed fallback, through one macro
 * that keeps the result from the first call on. The others ask ColorConstants each time and use a
 * fallback when it has no colour.
 */
#include "Shell/ComponentList/SectionListColorConstant.h"

#include "Constants/ColorConstants.h"

namespace plexora {

namespace {

// Returns a reference into its argument when there is a colour, so the optional must outlive the
// call's result. The black is static for the same reason: a local one would be gone on return.
const UIKit::UIColor& orBlack(const std::optional<UIKit::UIColor>& colour) {
    static const UIKit::UIColor black = UIKit::UIColor::black();
    return colour ? *colour : black;
}

}  // namespace

// Expands to a whole function definition, so its uses need no semicolon, and the member must be
// declared in the class. The lookup runs once, on the first call, and C++ makes that
// initialisation thread-safe. The object is never deleted, so the reference stays valid even while
// other statics are destroyed at exit.
#define PLX_NAMED_COLOUR(member, asset, fallback)                                           \
    const UIKit::UIColor& SectionListColorConstant::member() {                              \
        static const auto& colour = *new const UIKit::UIColor(namedColor(asset, fallback)); \
        return colour;                                                                      \
    }

const UIKit::UIColor& SectionListColorConstant::componentListTextColor() { return orBlack(ColorConstants::label()); }
PLX_NAMED_COLOUR(launcherTitleColor, "clr_recent_icon_view", UIKit::UIColor::white())
PLX_NAMED_COLOUR(componentListGroupedTitleColor, "clr_component_list_grouped_header_title", fixedHexColor("#575757"))
PLX_NAMED_COLOUR(componentListPlainTitleColor, "clr_component_list_plain_header_title", fixedHexColor("#575757"))
PLX_NAMED_COLOUR(componentListHeaderBackgroundColor, "clr_componen_list_header_bg", fixedHexColor("#EEEEEE"))
PLX_NAMED_COLOUR(slidingPaneListCellSelectStateColor, "clr_sliding_pane_select_state_text", fixedHexColor("#FFFFFF"))
const UIKit::UIColor& SectionListColorConstant::slidingPaneListCellDeselectStateColor() {
    return orBlack(ColorConstants::black());
}
const UIKit::UIColor& SectionListColorConstant::slidingPaneListCellDeselectBgColor() {
    // Has its own fallback instead of orBlack, because a background that turned black would hide
    // the dark text on it.
    static const UIKit::UIColor fallback = fixedHexColor("#F1F1F7");
    const auto& shared = ColorConstants::secondaryBackground();
    return shared ? *shared : fallback;
}
PLX_NAMED_COLOUR(slidingPaneNavigationBarBackgroundColor, "clr_slidingpane_navigationbar_bg", fixedHexColor("#FAFAFA"))
const UIKit::UIColor& SectionListColorConstant::slidingPaneNavigationBarTitleColor() {
    return orBlack(ColorConstants::label());
}
PLX_NAMED_COLOUR(slidingPaneNavigationBarSeperatorViewColor, "clr_slidingpane_navigationbar_seperator",
                 fixedHexColor("#B2B2B2"))
const UIKit::UIColor& SectionListColorConstant::slidingPaneMaterialSupportingColor() {
    static const UIKit::UIColor colour = UIKit::UIColor::black();
    return colour;
}
PLX_NAMED_COLOUR(tabBarItemElementsColor, "clr_tabbar_icon", fixedHexColor("#979797"))
PLX_NAMED_COLOUR(tabBarItemBackgroundColor, "clr_tabbar_bg", fixedHexColor("#FAFAFA"))
PLX_NAMED_COLOUR(tabBarSeperatorDarkColor, "clr_tabbar_dark_seperator", fixedHexColor("#C8C7CC"))
PLX_NAMED_COLOUR(tabBarSeperatorDullColor, "clr_tabbar_dull_seperator", fixedHexColor("#EBEBEB"))

#undef PLX_NAMED_COLOUR

}  // namespace plexora
