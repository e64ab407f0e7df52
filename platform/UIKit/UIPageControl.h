#pragma once
// Dots for pages; a person's tap moves one page towards the tapped side.

#include "UIKit/UIControl.h"

#include <optional>

namespace UIKit {

class UIPageControl : public UIControl {
public:
    UIPageControl();
    ~UIPageControl() override;

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    // Clamped to 0…numberOfPages-1; in code: no event.
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool on) { m_hidesForSinglePage = on; }
    // Hidden by hidesForSinglePage, or visible.
    bool isShowingDots() const { return !(m_hidesForSinglePage && m_pages <= 1) && m_pages > 0; }
    const std::optional<UIColor>& pageIndicatorTintColor() const { return m_dotTint; }
    void setPageIndicatorTintColor(std::optional<UIColor> color) { m_dotTint = std::move(color); }
    const std::optional<UIColor>& currentPageIndicatorTintColor() const { return m_currentTint; }
    void setCurrentPageIndicatorTintColor(std::optional<UIColor> color) { m_currentTint = std::move(color); }

    // A person's tap on the leading or trailing side.
    bool tapNext();
    bool tapPrevious();

    CGSize intrinsicContentSize() const override;
    std::vector<std::string> debugAttributes() const override;

private:
    bool move(int delta);
    int m_pages = 0, m_current = 0;
    bool m_hidesForSinglePage = false;
    std::optional<UIColor> m_dotTint, m_currentTint;
};

}  // namespace UIKit
