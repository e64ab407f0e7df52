/*
 * Keeps the row's leading inset in step with its width by recomputing it after each content size
 * change and layout pass.
 */
#include "Form/Pickers/KeyboardAccessoryScrollView.h"

namespace plexora {

KeyboardAccessoryScrollView::KeyboardAccessoryScrollView() = default;
KeyboardAccessoryScrollView::~KeyboardAccessoryScrollView() = default;

void KeyboardAccessoryScrollView::setContentSize(UIKit::CGSize size) {
    UIKit::UIScrollView::setContentSize(size);
    updateInset();
}

void KeyboardAccessoryScrollView::layoutSubviews() {
    UIKit::UIScrollView::layoutSubviews();
    updateInset();
}

void KeyboardAccessoryScrollView::updateInset() {
    const auto width = frame().size.width;
    const auto content = contentSize().width;
    UIKit::UIEdgeInsets inset{};
    // A 400-point bar with 250 points of content gets 150; wider content gets zero.
    if (m_viewMode == FormViewMode::regular && content < width) inset.left = width - content;
    // Skips equal values, since layout itself calls this.
    if (contentInset() != inset) setContentInset(inset);
}

}  // namespace plexora
