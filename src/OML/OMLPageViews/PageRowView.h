#pragma once
// One row of a markup page: its columns side by side, percentage widths
// sharing the row (less the card spacing), the last column taking the rest,
// and every title strip of the row as high as the highest.

#include "OML/OMLPageViews/PageParentView.h"

#include "OMLKit/Page.h"

#include <memory>

namespace plexora {

class PageRowView : public PageParentView {
public:
    // Built through PageParentView::make, which configures it. `heightHeld`:
    // a row above this one has a height of its own (see PageColumnView).
    PageRowView(OMLKit::PageRow pageRow, bool isCardLayout, std::weak_ptr<PageDelegate> delegate,
                bool heightHeld = false);
    // A row of a page the caller holds: shared, not copied.
    PageRowView(std::shared_ptr<const OMLKit::PageRow> pageRow, bool isCardLayout,
                std::weak_ptr<PageDelegate> delegate, bool heightHeld = false);
    ~PageRowView() override;

    const OMLKit::PageRow& pageRow() const { return *m_pageRow; }
    bool isCardLayout() const { return m_isCardLayout; }
    const std::shared_ptr<UIKit::UIStackView>& stackView();

    void configure() override;
    std::string identifier() const override { return m_pageRow->identifier; }
    void hideContent() override;
    void showContent() override;
    void update(const OMLKit::XMLNode& node) override;
    std::string className() const override { return "PageRowView"; }

private:
    std::shared_ptr<const OMLKit::PageRow> m_pageRow;
    bool m_isCardLayout;
    bool m_heightHeld;
    std::shared_ptr<UIKit::UIStackView> m_stackView;
};

}  // namespace plexora
