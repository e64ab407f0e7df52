#include "OML/OMLPageViews/PagePanelView.h"
#include "Extensions/UIStackView+Arranged.h"

#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "OML/OMLPageViews/PageViewHelper.h"
#include "OML/OMLPageViews/PanelRowView.h"

#include "OMLKit/NSXMLParser.h"
#include "UIKit/UIStackView.h"

namespace plexora {

PagePanelView::PagePanelView(OMLKit::PagePanel pagePanel, bool shouldDownloadImage,
                             std::weak_ptr<PageDelegate> delegate)
    : PagePanelView(std::make_shared<const OMLKit::PagePanel>(std::move(pagePanel)), shouldDownloadImage,
                    std::move(delegate)) {}

PagePanelView::PagePanelView(std::shared_ptr<const OMLKit::PagePanel> pagePanel, bool shouldDownloadImage,
                             std::weak_ptr<PageDelegate> delegate)
    : PageParentView(std::move(delegate)),
      m_pagePanel(std::move(pagePanel)),
      m_shouldDownloadImage(shouldDownloadImage) {}

PagePanelView::~PagePanelView() = default;

const std::shared_ptr<UIKit::UIStackView>& PagePanelView::panelView() {
    if (!m_panelView) {
        m_panelView = PageViewHelper::stackView(UIKit::NSLayoutConstraintAxis::vertical,
                                                UIKit::UIStackViewAlignment::fill, 0);
    }
    return m_panelView;
}

void PagePanelView::configure() {
    auto& stack = *panelView();
    removeAllArrangedSubviews(stack);
    PageParentView::configure();
    setBackgroundColor(m_pagePanel->bgColor ? hexString(*m_pagePanel->bgColor, 1) : UIKit::UIColor::white());
    for (const auto& row : m_pagePanel->rows)
        stack.addArrangedSubview(
            UIView::make<PanelRowView>(std::shared_ptr<const OMLKit::PanelRow>(m_pagePanel, &row),
                                       m_shouldDownloadImage, weakPageDelegate()));
    addSubview(panelView());
    fillSuperView(stack);
}

void PagePanelView::update(const OMLKit::XMLNode& node) {
    auto parsed = OMLKit::NSXMLParser::parseNode(node);
    if (!parsed) return;
    if (auto* panel = std::get_if<OMLKit::PagePanel>(&*parsed))
        m_pagePanel = std::make_shared<const OMLKit::PagePanel>(std::move(*panel));
}

void PagePanelView::hideContent() {
    panelView()->setHidden(true);
}
void PagePanelView::showContent() {
    panelView()->setHidden(false);
}

}  // namespace plexora
