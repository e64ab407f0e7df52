#pragma once
// The named colours the comments screen, its cells and the mention user list
// share, each read once from the framework's assets, with a fallback.

#include "UIKit/UIColor.h"

#include <optional>

namespace plexora {

struct CommentColorConstans {
    // The shadow of the user list over a comment cell.
    static const std::optional<UIKit::UIColor>& childVcBorderColorColor();
    // The sending indicators of the composer and of a cell's reply box.
    static const std::optional<UIKit::UIColor>& bottomViewBgcolor();
    // Behind the composer's and a cell's reply text view.
    static const std::optional<UIKit::UIColor>& textBgViewBgColor();
    // Comment text, names, dates, reply labels and placeholders.
    static const std::optional<UIKit::UIColor>& label();
};

}  // namespace plexora
