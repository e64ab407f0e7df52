#pragma once
// Frames and titles of page columns: a rounded card inside a shadow, or a
// bordered plain box; the title strip above a column; the stacks pages,
// rows, columns and panels lay their parts in; and the error panel an AR
// viewer column shows where AR is not available.

#include "OMLKit/Page.h"
#include "UIKit/Forward.h"
#include "UIKit/UIStackView.h"

#include <memory>
#include <optional>

namespace plexora {

struct PageViewHelper {
    // Each holds the given view pinned to its four edges.
    static std::shared_ptr<UIKit::UIView> cornerRadiusView(const std::shared_ptr<UIKit::UIView>& view);
    static std::shared_ptr<UIKit::UIView> shadowView(const std::shared_ptr<UIKit::UIView>& view);
    static std::shared_ptr<UIKit::UIView> borderView(const std::shared_ptr<UIKit::UIView>& view);
    // Draws the plain layout's border on the view itself, clipping its content.
    static void bordered(UIKit::UIView& view);
    // A container holding the title label 10 points from its top and bottom;
    // empty without title text.
    static std::shared_ptr<UIKit::UIView> titleView(const std::optional<OMLKit::TitleProperties>& title);
    // The title's label alone, which its holder places 10 points from its top and bottom.
    static std::shared_ptr<UIKit::UIView> titleLabel(const OMLKit::TitleProperties& title);
    // A stack filling its length with its parts, placed by constraints.
    static std::shared_ptr<UIKit::UIStackView> stackView(UIKit::NSLayoutConstraintAxis axis,
                                                         UIKit::UIStackViewAlignment alignment,
                                                         UIKit::CGFloat spacing);
    static std::optional<OMLKit::PagePanel> getARErrorPanel();
};

}  // namespace plexora
