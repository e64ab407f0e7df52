#pragma once
// Small views the tablet search cells share: the sub-column title, the
// operator title, the dot between them, the line a cell draws at its top
// and the tick or circle of a selectable row.

#include "UIKit/Forward.h"

#include <memory>

namespace plexora {

struct IPadSearchViewFactory {
    static std::shared_ptr<UIKit::UILabel> columnTitleLabel();
    static std::shared_ptr<UIKit::UILabel> operatorLabel();
    static std::shared_ptr<UIKit::UIView> dotView();
    // A 0.5-point line along the cell's top edge, 15 points in from its
    // leading edge, added to the cell itself.
    static std::shared_ptr<UIKit::UIView> topSeparator(UIKit::UITableViewCell& cell);
    static std::shared_ptr<UIKit::UIImageView> selectionMark();
    static void showSelection(UIKit::UIImageView& mark, bool selected);
    // The cell's own text label in the 16-point font, pinned inside its
    // content at the insets; the cell shows no selected background.
    static UIKit::UILabel& pinnedTextLabel(UIKit::UITableViewCell& cell, const UIKit::UIEdgeInsets& insets);
    // 16 points in the application's font.
    static UIKit::UIFont font(double size, bool medium = false);
};

}  // namespace plexora
