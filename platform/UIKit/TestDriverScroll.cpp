// Scrolling as a person does: a drag that comes to rest.

#include "UIKit/TestDriver.h"

#include "UIKit/UIScrollView.h"
#include "UIKit/UIWindow.h"
#include "UIKit/ViewTreeDump.h"

#include <algorithm>

namespace UIKit {

// Checks first and scrolls last, so a refused scroll leaves the offset as it was.
DriverResult TestDriver::scroll(UIScrollView& scrollView, CGPoint offset) {
    auto keep = scrollView.sharedView();
    if (!isVisible(scrollView)) return DriverResult::failure(describeView(scrollView) + " is not visible");
    if (!scrollView.isScrollEnabled()) return DriverResult::failure(describeView(scrollView) + " does not scroll");
    if (!scrollView.isUserInteractionEnabled()) {
        return DriverResult::failure(describeView(scrollView) + " does not take touches");
    }
    scrollView.simulateScroll(offset);
    pump();
    return DriverResult::success();
}

DriverResult TestDriver::scrollToBottom(UIScrollView& scrollView) {
    // Content size and insets are read below, so layout has to be up to date first.
    layout();
    const UIEdgeInsets inset = scrollView.adjustedContentInset();
    // Content 1000 high with a bottom inset of 34 in a view of 600 ends at offset 434. Content of
    // 300 gives -266; with a top inset of 88 the floor of -88 wins, which is where scrollToTop()
    // goes.
    const CGFloat bottom = scrollView.contentSize().height + inset.bottom - scrollView.bounds().height();
    return scroll(scrollView, {scrollView.contentOffset().x, std::max(bottom, -inset.top)});
}

DriverResult TestDriver::scrollToTop(UIScrollView& scrollView) {
    layout();
    return scroll(scrollView, {scrollView.contentOffset().x, -scrollView.adjustedContentInset().top});
}

UIScrollView* TestDriver::firstScrollView() {
    UIScrollView* found = nullptr;
    std::function<void(UIView&)> walk = [&](UIView& view) {
        if (found || view.isHidden() || view.alpha() < 0.01) return;
        // An outer scroll view wins over those inside it. One that is disabled or out of sight is
        // passed over, but its subviews are still searched.
        if (auto* scrollView = dynamic_cast<UIScrollView*>(&view);
            scrollView && scrollView->isScrollEnabled() && !visibleRect(view).isEmpty()) {
            found = scrollView;
            return;
        }
        for (const auto& sub : view.subviews()) walk(*sub);
    };
    layout();
    walk(*m_window);
    return found;
}

}  // namespace UIKit
