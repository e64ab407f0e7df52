#pragma once
// Places the board's footer, scroll view and column stack: the scroll view
// under the safe area's top, above the footer (or down to the bottom when no
// footer shows), and the columns inset 25 points on every side of its
// content, 50 points shorter than the scroll view. The stack is placed by
// frame (layoutStack) after each layout pass, which also sizes the content.

#include "UIKit/Forward.h"

#include <cstddef>
#include <memory>

namespace plexora {

struct KanbanViewConstructor {
    // The inset of the columns in the scroll view; the drag's geometry relies on it.
    static constexpr double inset = 25;

    std::shared_ptr<UIKit::UIView> footerView;
    std::shared_ptr<UIKit::UIStackView> stackView;
    std::shared_ptr<UIKit::UIScrollView> scrollView;
    std::shared_ptr<UIKit::UIView> view;
    bool showFooter = true;

    void constructLayout() const;
    // The stack's frame and the scroll view's content for columns this wide.
    static void layoutStack(UIKit::UIScrollView& scrollView, UIKit::UIStackView& stackView,
                            double columnWidth, std::size_t columns, double spacing);
};

}  // namespace plexora
