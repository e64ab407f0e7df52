/*
 * Reads and writes a content inset through a weak reference to an adopter or a platform scroll
 * view. Each of the two converting constructors fills one pointer, and the pointer is locked anew
 * on each access, so a view that has gone gives nullopt or a skipped write.
 */
#include "Presentation/AdjustableScrollView.h"

#include "UIKit/UIScrollView.h"

namespace plexora {

AdjustableScrollView::~AdjustableScrollView() = default;
DraggableTransitionParent::~DraggableTransitionParent() = default;

AdjustableScrollViewReference::AdjustableScrollViewReference(std::weak_ptr<UIKit::UIScrollView> scrollView)
    : m_scrollView(std::move(scrollView)) {}

AdjustableScrollViewReference::AdjustableScrollViewReference(std::weak_ptr<AdjustableScrollView> adopter)
    : m_adopter(std::move(adopter)) {}

std::optional<UIKit::UIEdgeInsets> AdjustableScrollViewReference::contentInset() const {
    if (auto adopter = m_adopter.lock()) return adopter->contentInset();
    if (auto scrollView = m_scrollView.lock()) return scrollView->contentInset();
    return std::nullopt;
}

// Const, as it changes the view referred to and not the reference.
void AdjustableScrollViewReference::setContentInset(UIKit::UIEdgeInsets inset) const {
    if (auto adopter = m_adopter.lock()) {
        adopter->setContentInset(inset);
    } else if (auto scrollView = m_scrollView.lock()) {
        scrollView->setContentInset(inset);
    }
}

// Takes no hold on the view, so a later contentInset() can still return nullopt.
bool AdjustableScrollViewReference::exists() const { return !m_adopter.expired() || !m_scrollView.expired(); }

}  // namespace plexora
