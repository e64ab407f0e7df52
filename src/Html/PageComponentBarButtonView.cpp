/*
 * Lays a list of items out as a row of buttons inside a horizontal scroll view. update() replaces
 * the list and makes new buttons, while refresh() keeps the buttons and has each apply its own
 * item again. The stack holds the buttons in reverse, and buttons() turns them back, so callers
 * see item order.
 */
#include "Html/PageComponentBarButtonView.h"
#include "Extensions/UIStackView+Arranged.h"

#include "Extensions/UIView+Layout.h"
#include "Html/PageComponentBarButton.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"

namespace plexora {

PageComponentBarButtonView::PageComponentBarButtonView(
    std::optional<std::vector<PageComponentBarButtonItem>> barButtonItems)
    : m_barButtonItems(std::move(barButtonItems)) {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    configure();
}

PageComponentBarButtonView::~PageComponentBarButtonView() = default;

const std::shared_ptr<UIKit::UIScrollView>& PageComponentBarButtonView::scrollView() {
    if (!m_scrollView) {
        m_scrollView = UIKit::UIView::make<UIKit::UIScrollView>();
        m_scrollView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_scrollView->setShowsHorizontalScrollIndicator(false);
        m_scrollView->setShowsVerticalScrollIndicator(false);
        // A badge reaches past the top corner of its button; clipping here would cut it off at the
        // row's edge.
        m_scrollView->setClipsToBounds(false);
    }
    return m_scrollView;
}

const std::shared_ptr<UIKit::UIStackView>& PageComponentBarButtonView::contentView() {
    if (!m_contentView) {
        m_contentView = UIKit::UIView::make<UIKit::UIStackView>();
        m_contentView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_contentView->setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
        m_contentView->setSpacing(10);
        // The row keeps its buttons' width; the title takes what is left.
        m_contentView->setContentHuggingPriority(UIKit::UILayoutPriority(999),
                                                 UIKit::NSLayoutConstraintAxis::horizontal);
    }
    return m_contentView;
}

void PageComponentBarButtonView::configure() {
    // Both views join the tree before the constraints are activated, because a constraint between
    // two views needs a common ancestor.
    const auto& scroll = scrollView();
    const auto& stack = contentView();
    addSubview(scroll);
    scroll->addSubview(stack);
    rebuildButtons();
    // The scroll view is never wider than the stack, so a short row takes no spare width, and it
    // may become narrower, which is when it scrolls. Equal heights leave nothing to scroll
    // vertically.
    activateConstraints({
        edgesEqual(*scroll, *this),
        {scroll->widthAnchor().constraintLessThanOrEqualTo(stack->widthAnchor()),
         stack->centerYAnchor().constraintEqualTo(scroll->centerYAnchor()),
         stack->leadingAnchor().constraintGreaterThanOrEqualTo(scroll->leadingAnchor()),
         stack->trailingAnchor().constraintEqualTo(scroll->trailingAnchor()),
         stack->heightAnchor().constraintEqualTo(scroll->heightAnchor())},
    });
}

void PageComponentBarButtonView::update(
    std::optional<std::vector<PageComponentBarButtonItem>> barButtonItems) {
    m_barButtonItems = std::move(barButtonItems);
    rebuildButtons();
}

void PageComponentBarButtonView::rebuildButtons() {
    const auto& stack = contentView();
    // The old buttons go first, so a missing list leaves an empty row. Button pointers a caller
    // got earlier no longer belong to this row.
    removeAllArrangedSubviews(*stack);
    if (!m_barButtonItems) return;
    // The first item stands at the trailing edge and later ones extend
    // towards the title: the stack holds them last first. (A stack forced
    // right to left would mirror its own edges against the scroll view's.)
    for (auto item = m_barButtonItems->rbegin(); item != m_barButtonItems->rend(); ++item)
        stack->addArrangedSubview(UIKit::UIView::make<PageComponentBarButton>(*item));
}

// Walks the stack backwards: items A, B, C are stacked as C, B, A and come back as A, B, C. Before
// the stack exists the result is empty, as a const method cannot create it.
std::vector<std::shared_ptr<PageComponentBarButton>> PageComponentBarButtonView::buttons() const {
    std::vector<std::shared_ptr<PageComponentBarButton>> found;
    if (!m_contentView) return found;
    const auto& arranged = m_contentView->arrangedSubviews();
    for (auto view = arranged.rbegin(); view != arranged.rend(); ++view) {
        if (auto button = std::dynamic_pointer_cast<PageComponentBarButton>(*view))
            found.push_back(std::move(button));
    }
    return found;
}

void PageComponentBarButtonView::refresh() {
    // Each button reads the item it holds itself, not the list kept here; a changed list goes
    // through update().
    for (const auto& button : buttons()) button->refresh();
}

std::shared_ptr<PageComponentBarButton> PageComponentBarButtonView::getButton(
    const PageComponentBarButtonItem& item) const {
    for (const auto& button : buttons()) {
        // Only the tag is compared. When two items share a tag, the one nearer the trailing edge
        // is found; with no match the result is null.
        if (button->item().tag == item.tag) return button;
    }
    return nullptr;
}

}  // namespace plexora
