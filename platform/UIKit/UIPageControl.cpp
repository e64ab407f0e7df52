/*
 * Keeps the current page inside the page count and turns taps into single steps. Setting the page
 * in code is silent, while a tap that really changes it sends valueChanged.
 */
#include "UIKit/UIPageControl.h"

#include "UIKit/UISwitch.h"

#include <algorithm>

namespace UIKit {

UIPageControl::UIPageControl() : UIControl(CGRect{}) {}
UIPageControl::~UIPageControl() = default;

void UIPageControl::setNumberOfPages(int pages) {
    m_pages = std::max(0, pages);
    // Clamps the current page again: on page 4 of 5, a new count of 3 gives page 2.
    setCurrentPage(m_current);
    invalidateIntrinsicContentSize();
}

void UIPageControl::setCurrentPage(int page) {
    // Zero pages are handled apart because std::clamp needs an upper bound no lower than the lower
    // one.
    m_current = m_pages == 0 ? 0 : std::clamp(page, 0, m_pages - 1);
}

bool UIPageControl::move(int delta) {
    if (!isEnabled() || !isReachableByTouch(*this) || !isShowingDots()) return false;
    const int before = m_current;
    setCurrentPage(m_current + delta);
    // At either end the clamp undoes the step, so no event is sent.
    if (m_current == before) return false;
    // Keeps the control alive if an action releases it.
    auto self = sharedView();
    sendActions(UIControlEvents::valueChanged);
    return true;
}

bool UIPageControl::tapNext() {
    return move(+1);
}
bool UIPageControl::tapPrevious() {
    return move(-1);
}

CGSize UIPageControl::intrinsicContentSize() const {
    if (!isShowingDots()) return {0, 0};
    return {CGFloat(m_pages) * 16 + 10, 26};
}

std::vector<std::string> UIPageControl::debugAttributes() const {
    std::vector<std::string> attrs = UIControl::debugAttributes();
    attrs.insert(attrs.begin(), "page=" + std::to_string(m_current) + "/" + std::to_string(m_pages));
    return attrs;
}

}  // namespace UIKit
