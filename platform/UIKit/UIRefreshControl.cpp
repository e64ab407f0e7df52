/*
 * Holds the refreshing flag and turns a simulated pull into either a scroll of the enclosing
 * scroll view or, when detached, a direct start.
 */
#include "UIKit/UIRefreshControl.h"

#include "UIKit/UIScrollView.h"

namespace UIKit {

UIRefreshControl::UIRefreshControl() = default;
UIRefreshControl::~UIRefreshControl() = default;

void UIRefreshControl::beginRefreshing() { m_refreshing = true; }
void UIRefreshControl::endRefreshing() { m_refreshing = false; }

void UIRefreshControl::simulatePull() {
    if (auto* scrollView = dynamic_cast<UIScrollView*>(superview())) {
        const CGPoint offset = scrollView->contentOffset();
        // With a top inset of 88 this drags to -188, beyond the scroll view's trigger at -148.
        scrollView->simulateScroll({offset.x, scrollView->minimumContentOffset().y - 100});
        return;
    }
    if (!isEnabled() || m_refreshing) return;
    // The flag is set before the action goes out, so a handler may call endRefreshing() and have
    // it last.
    beginRefreshing();
    sendActions(UIControlEvents::valueChanged);
}

std::vector<std::string> UIRefreshControl::debugAttributes() const {
    auto attributes = UIControl::debugAttributes();
    if (m_refreshing) attributes.emplace_back("refreshing");
    return attributes;
}

std::string UIRefreshControl::className() const { return "UIRefreshControl"; }

}  // namespace UIKit
