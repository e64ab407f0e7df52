/*
 * Looks the board's colours up by asset name and passes the fallback along with each name. The
 * named colours sit in function-local statics: the lookup runs at the first call, and later calls
 * return a reference to the same object. Colours shared with the rest of the app are passed on
 * from ColorConstants instead.
 */
#include "Kanban/ViewHelpers/KanbanColorConstants.h"

#include "Constants/ColorConstants.h"

namespace plexora {

using UIKit::UIColor;

const std::optional<UIColor>& KanbanColorConstants::dropViewTextLabel() {
    static const std::optional<UIColor> colour =
        namedColor("clr_dropview_title_label", UIColor::black().withAlphaComponent(0.4));
    return colour;
}

const std::optional<UIColor>& KanbanColorConstants::dropViewBorderColor() {
    static const std::optional<UIColor> colour = namedColor("clr_dropview_border", UIColor::black());
    return colour;
}

const std::optional<UIColor>& KanbanColorConstants::dropViewBackgroundColor() {
    static const std::optional<UIColor> colour = namedColor("clr_dropview_background", UIColor::white());
    return colour;
}

const std::optional<UIColor>& KanbanColorConstants::kanbanScrollViewBackGround() {
    return ColorConstants::groupedBackground();
}

const std::optional<UIColor>& KanbanColorConstants::swipeAlphaColorView() {
    static const std::optional<UIColor> colour =
        namedColor("clr_kanban_swipe_alpha_view", fixedHexColor("#D9D9D9", 1.0));
    return colour;
}

// Returned by value, since the colour is made in the call and a reference to it would dangle.
UIColor KanbanColorConstants::panningViewShadowColor() {
    return UIColor::black();
}

const std::optional<UIColor>& KanbanColorConstants::choiceHeaderViewtitle() {
    return ColorConstants::label();
}

const std::optional<UIColor>& KanbanColorConstants::choiceHeaderViewBg() {
    static const std::optional<UIColor> colour =
        namedColor("clr_kanban_choice_header_view_bg", fixedHexColor("#F7F7F7", 1.0));
    return colour;
}

const std::optional<UIColor>& KanbanColorConstants::listViewBorder() {
    // The fallback has an alpha of 0.7, so what lies behind the border partly shows through.
    static const std::optional<UIColor> colour =
        namedColor("clr_kanban_list_view_border", fixedHexColor("#B2B2B2", 0.7));
    return colour;
}

// The column head uses this for both the badge's border and its text, so a change here alters
// both.
const std::optional<UIColor>& KanbanColorConstants::countLabelColor() {
    static const std::optional<UIColor> colour =
        namedColor("clr_kanban_count_label", fixedHexColor("#8F8E94", 1.0));
    return colour;
}

}  // namespace plexora
