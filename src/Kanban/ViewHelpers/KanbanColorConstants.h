#pragma once
// The kanban board's colours: each the framework's colour asset of its name,
// made once, else its fixed fallback.

#include "UIKit/UIColor.h"

#include <optional>

namespace plexora {

class KanbanColorConstants {
public:
    KanbanColorConstants() = delete;
    static const std::optional<UIKit::UIColor>& dropViewTextLabel();           // "clr_dropview_title_label"
    static const std::optional<UIKit::UIColor>& dropViewBorderColor();         // "clr_dropview_border"
    static const std::optional<UIKit::UIColor>& dropViewBackgroundColor();     // "clr_dropview_background"
    static const std::optional<UIKit::UIColor>& kanbanScrollViewBackGround();  // the grouped background
    static const std::optional<UIKit::UIColor>& swipeAlphaColorView();  // "clr_kanban_swipe_alpha_view"
    static UIKit::UIColor panningViewShadowColor();
    static const std::optional<UIKit::UIColor>& choiceHeaderViewtitle();  // the label colour
    static const std::optional<UIKit::UIColor>& choiceHeaderViewBg();  // "clr_kanban_choice_header_view_bg"
    static const std::optional<UIKit::UIColor>& listViewBorder();      // "clr_kanban_list_view_border"
    static const std::optional<UIKit::UIColor>& countLabelColor();     // "clr_kanban_count_label"
};

}  // namespace plexora
