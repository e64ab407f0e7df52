#include "OML/OMLPageViews/PageRowView.h"
#include "Extensions/UIStackView+Arranged.h"

#include "Extensions/UIView+Layout.h"
#include "OML/OMLPageViews/PageColumnView.h"
#include "OML/OMLPageViews/PageViewHelper.h"

#include "OMLKit/NSXMLParser.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIStackView.h"

namespace plexora {

PageRowView::PageRowView(OMLKit::PageRow pageRow, bool isCardLayout, std::weak_ptr<PageDelegate> delegate,
                         bool heightHeld)
    : PageRowView(std::make_shared<const OMLKit::PageRow>(std::move(pageRow)), isCardLayout,
                  std::move(delegate), heightHeld) {}

PageRowView::PageRowView(std::shared_ptr<const OMLKit::PageRow> pageRow, bool isCardLayout,
                         std::weak_ptr<PageDelegate> delegate, bool heightHeld)
    : PageParentView(std::move(delegate)),
      m_pageRow(std::move(pageRow)),
      m_isCardLayout(isCardLayout),
      m_heightHeld(heightHeld) {}

PageRowView::~PageRowView() = default;

const std::shared_ptr<UIKit::UIStackView>& PageRowView::stackView() {
    if (!m_stackView) {
        m_stackView = PageViewHelper::stackView(UIKit::NSLayoutConstraintAxis::horizontal,
                                                UIKit::UIStackViewAlignment::fill, m_isCardLayout ? 10 : 0);
    }
    return m_stackView;
}

void PageRowView::configure() {
    auto& stack = *stackView();
    removeAllArrangedSubviews(stack);
    PageParentView::configure();
    setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(stackView());
    fillSuperView(stack);

    const auto count = m_pageRow->columns.size();
    // Percentages share the row less the spacing between columns.
    const double spacingShare = m_isCardLayout && count > 1 ? double(count - 1) * 10 / double(count) : 0;
    std::vector<std::shared_ptr<UIKit::NSLayoutConstraint>> constraints;
    std::shared_ptr<PageColumnView> previous;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& pageColumn = m_pageRow->columns[i];
        auto column =
            UIView::make<PageColumnView>(std::shared_ptr<const OMLKit::PageColumn>(m_pageRow, &pageColumn),
                                         m_isCardLayout, weakPageDelegate());
        column->setHeightHeld(m_heightHeld || m_pageRow->height.isPoints());
        column->setTitleShared(count > 1);
        column->configure();
        stack.addArrangedSubview(column);
        if (previous && previous->titleViewHeightAnchor())
            constraints.push_back(
                column->titleView()->heightAnchor().constraintEqualTo(*previous->titleViewHeightAnchor()));
        if (pageColumn.width.isPercentage() && i + 1 < count) {
            // The stack fills the row, so its width is the row's. Just below
            // required: a row narrower than the spacing share cannot hold it.
            auto width = column->widthAnchor().constraintEqualTo(stack.widthAnchor(),
                                                                 pageColumn.width.value / 100, -spacingShare);
            width->setPriority(UIKit::LayoutPriority::required - 1);
            constraints.push_back(width);
        }
        previous = column;
    }
    if (m_pageRow->height.isPoints())
        constraints.push_back(heightAnchor().constraintEqualToConstant(m_pageRow->height.value));
    UIKit::NSLayoutConstraint::activate(constraints);
}

void PageRowView::hideContent() {
    stackView()->setHidden(true);
}
void PageRowView::showContent() {
    stackView()->setHidden(false);
}

void PageRowView::update(const OMLKit::XMLNode& node) {
    auto parsed = OMLKit::NSXMLParser::parseNode(node);
    if (!parsed) return;
    if (auto* row = std::get_if<OMLKit::PageRow>(&*parsed))
        m_pageRow = std::make_shared<const OMLKit::PageRow>(std::move(*row));
}

}  // namespace plexora
