/*
 * Lays the board out in two stages. constructLayout adds the views and ties footer and scroll view
 * with constraints, while layoutStack computes the column stack's frame from the scroll view's
 * current bounds. The second stage therefore needs bounds that are already laid out, and must run
 * again when they change.
 */
#include "Kanban/ViewHelpers/KanbanViewConstructor.h"

#include "Extensions/UIView+Layout.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"

#include <algorithm>

namespace plexora {

using namespace UIKit;

void KanbanViewConstructor::constructLayout() const {
    footerView->setTranslatesAutoresizingMaskIntoConstraints(false);
    scrollView->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->addSubview(footerView);
    view->addSubview(scrollView);
    // The safe area limits only the scroll view's top and sides; the bottom constraints below go
    // to the view itself.
    const auto& safe = *view->safeAreaLayoutGuide();
    activateConstraints({
        {scrollView->topAnchor().constraintEqualTo(safe.topAnchor())},
        horizontalEdgesEqual(*scrollView, safe),
    });
    // Without constraints the footer would keep a stale frame; it hides instead.
    footerView->setHidden(!showFooter);
    if (showFooter) {
        activateConstraints({
            {scrollView->bottomAnchor().constraintEqualTo(footerView->topAnchor())},
            horizontalEdgesEqual(*footerView, *view),
            {footerView->bottomAnchor().constraintEqualTo(view->bottomAnchor())},
        });
    } else {
        NSLayoutConstraint::activate({scrollView->bottomAnchor().constraintEqualTo(view->bottomAnchor())});
    }
    scrollView->addSubview(stackView);
}

void KanbanViewConstructor::layoutStack(UIScrollView& scrollView, UIStackView& stackView, double columnWidth,
                                        std::size_t columns, double spacing) {
    // There is one gap fewer than columns, and the test for 0 keeps the unsigned columns - 1 from
    // wrapping round. Three columns of 280 with a spacing of 10 give 860, and a content width of
    // 910.
    const double width = columns == 0 ? 0 : double(columns) * columnWidth + double(columns - 1) * spacing;
    // Bounds less than 50 high, as before a first layout, would give a negative height.
    const double height = std::max(0.0, scrollView.bounds().height() - 2 * inset);
    stackView.setFrame({inset, inset, width, height});
    scrollView.setContentSize({width + 2 * inset, scrollView.bounds().height()});
}

}  // namespace plexora
