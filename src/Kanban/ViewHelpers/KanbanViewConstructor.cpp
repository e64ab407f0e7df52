#include "Kanban/ViewHelpers/KanbanViewConstructor.h"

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
    const auto& safe = *view->safeAreaLayoutGuide();
    NSLayoutConstraint::activate({scrollView->topAnchor().constraintEqualTo(safe.topAnchor()),
                                  scrollView->leadingAnchor().constraintEqualTo(safe.leadingAnchor()),
                                  scrollView->trailingAnchor().constraintEqualTo(safe.trailingAnchor())});
    // Without constraints the footer would keep a stale frame; it hides instead.
    footerView->setHidden(!showFooter);
    if (showFooter) {
        NSLayoutConstraint::activate({scrollView->bottomAnchor().constraintEqualTo(footerView->topAnchor()),
                                      footerView->leadingAnchor().constraintEqualTo(view->leadingAnchor()),
                                      footerView->trailingAnchor().constraintEqualTo(view->trailingAnchor()),
                                      footerView->bottomAnchor().constraintEqualTo(view->bottomAnchor())});
    } else {
        NSLayoutConstraint::activate({scrollView->bottomAnchor().constraintEqualTo(view->bottomAnchor())});
    }
    scrollView->addSubview(stackView);
}

void KanbanViewConstructor::layoutStack(UIScrollView& scrollView, UIStackView& stackView, double columnWidth,
                                        std::size_t columns, double spacing) {
    const double width = columns == 0 ? 0 : double(columns) * columnWidth + double(columns - 1) * spacing;
    const double height = std::max(0.0, scrollView.bounds().height() - 2 * inset);
    stackView.setFrame({inset, inset, width, height});
    scrollView.setContentSize({width + 2 * inset, scrollView.bounds().height()});
}

}  // namespace plexora
