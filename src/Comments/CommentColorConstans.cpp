/*
 * Looks up each colour on the first call to its method and keeps it in a local static. Later calls
 * return the same object, so the references stay valid while the program runs, and C++ guarantees
 * that concurrent first calls initialise it once.
 */
#include "Comments/CommentColorConstans.h"

#include "Constants/ColorConstants.h"

namespace plexora {

const std::optional<UIKit::UIColor>& CommentColorConstans::childVcBorderColorColor() {
    static const std::optional<UIKit::UIColor> colour =
        namedColor("clr_kanban_choice_header_view_bg", fixedHexColor("#F7F7F7", 1.0));
    return colour;
}

const std::optional<UIKit::UIColor>& CommentColorConstans::bottomViewBgcolor() {
    static const std::optional<UIKit::UIColor> colour =
        namedColor("clr_plain_white", UIKit::UIColor::white());
    return colour;
}

const std::optional<UIKit::UIColor>& CommentColorConstans::textBgViewBgColor() {
    // Names the same asset as childVcBorderColorColor but keeps its own copy.
    static const std::optional<UIKit::UIColor> colour =
        namedColor("clr_kanban_choice_header_view_bg", fixedHexColor("#F7F7F7", 1.0));
    return colour;
}

const std::optional<UIKit::UIColor>& CommentColorConstans::label() {
    static const std::optional<UIKit::UIColor> colour =
        namedColor("clr_plain_black", UIKit::UIColor::black());
    return colour;
}

}  // namespace plexora
