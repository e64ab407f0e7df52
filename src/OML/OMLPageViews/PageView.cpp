#include "OML/OMLPageViews/PageView.h"

#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "OML/OMLPageViews/PageColumnView.h"
#include "OML/OMLPageViews/PageRowView.h"
#include "OML/OMLPageViews/PageViewHelper.h"

#include "UIKit/UIStackView.h"

namespace plexora {

PageView::PageView(OMLKit::Page page, std::weak_ptr<PageDelegate> delegate)
    : PageView(std::make_shared<const OMLKit::Page>(std::move(page)), std::move(delegate)) {}

PageView::PageView(std::shared_ptr<const OMLKit::Page> page, std::weak_ptr<PageDelegate> delegate)
    : m_page(std::move(page)), m_pageDelegate(std::move(delegate)) {}

PageView::~PageView() = default;

const std::shared_ptr<UIKit::UIStackView>& PageView::stackView() {
    if (!m_stackView) {
        m_stackView =
            PageViewHelper::stackView(UIKit::NSLayoutConstraintAxis::vertical,
                                      UIKit::UIStackViewAlignment::fill, m_page->isCardLayout ? 10 : 0);
    }
    return m_stackView;
}

void PageView::configure() {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    if (!m_page->isOneComponentPage) {
        addSubview(stackView());
        fillSuperView(*stackView());
        if (m_page->isOneByOneLayout) {
            configureForOneByOneLayout();
        } else {
            configureForActualLayout();
        }
    } else {
        configureForOneComponenet();
    }
    if (auto color = hexString(m_page->backgroundColor.value_or(""), 1)) setBackgroundColor(*color);
}

// Both read the page's columns row by row, in the order
// extractPageColumns() gives them, from the page itself rather than a copy.
void PageView::configureForOneComponenet() {
    const OMLKit::PageColumn* only = nullptr;
    std::size_t count = 0;
    for (const auto& row : m_page->rows) {
        count += row.columns.size();
        if (!row.columns.empty()) only = &row.columns.front();
    }
    if (count != 1) return;
    auto column = UIView::make<PageColumnView>(std::shared_ptr<const OMLKit::PageColumn>(m_page, only),
                                               m_page->isCardLayout, m_pageDelegate);
    column->configure();
    addSubview(column);
    fillSuperView(*column);
}

void PageView::configureForOneByOneLayout() {
    for (const auto& row : m_page->rows)
        for (const auto& pageColumn : row.columns) {
            auto column =
                UIView::make<PageColumnView>(std::shared_ptr<const OMLKit::PageColumn>(m_page, &pageColumn),
                                             m_page->isCardLayout, m_pageDelegate);
            column->configure();
            stackView()->addArrangedSubview(column);
        }
}

void PageView::configureForActualLayout() {
    for (const auto& row : m_page->rows)
        stackView()->addArrangedSubview(PageParentView::make<PageRowView>(
            std::shared_ptr<const OMLKit::PageRow>(m_page, &row), m_page->isCardLayout, m_pageDelegate));
}

}  // namespace plexora
