#include "OML/OMLPageViews/PagePanelView.h"
#include "Extensions/UIStackView+Arranged.h"

#include "Extensions/UIColor+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "OML/OMLPageViews/PageViewHelper.h"
#include "OML/OMLPageViews/PanelRowView.h"

#include "OMLKit/NSXMLParser.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIStackView.h"

#include <algorithm>

namespace plexora {

namespace {

// A background picture sizes itself from its column's frame once laid out,
// and that frame then follows the order views are laid out in; a column
// sized as a share of its row's width is measured with the row's own width:
// such rows keep the stack around them, whose pass comes first.
bool holdsBackgroundPicture(const OMLKit::PanelRow& row) {
    for (const auto& column : row.columns) {
        if (column.backgroundImage || column.bgImageURL) return true;
        if (column.rows)
            for (const auto& inner : *column.rows)
                if (holdsBackgroundPicture(inner)) return true;
    }
    return false;
}

}  // namespace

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

bool PagePanelView::holdsOneRowAlone(const OMLKit::PagePanel& panel) {
    // A column sized as a share of its row's width is measured with the
    // row's own width: such a row keeps the stack around it.
    const auto sharesItsWidth = [](const OMLKit::PanelRow& row) {
        return std::any_of(row.columns.begin(), row.columns.end(), [](const OMLKit::PanelColumn& column) {
            return column.width.kind == OMLKit::SizeValue::Kind::percentage;
        });
    };
    return panel.rows.size() == 1 && !holdsBackgroundPicture(panel.rows.front()) &&
           !sharesItsWidth(panel.rows.front());
}

namespace {

// White when the panel names no colour; none when the one it names does not read.
std::optional<UIKit::UIColor> panelBackground(const OMLKit::PagePanel& panel) {
    return panel.bgColor ? hexString(*panel.bgColor, 1) : UIKit::UIColor::white();
}

}  // namespace

std::shared_ptr<UIKit::UIView> PagePanelView::rowInPlaceOfPanel(
    std::shared_ptr<const OMLKit::PagePanel> panel, bool shouldDownloadImage,
    std::weak_ptr<PageDelegate> delegate) {
    const auto& row = panel->rows.front();
    auto view = UIView::make<PanelRowView>(std::shared_ptr<const OMLKit::PanelRow>(panel, &row),
                                           shouldDownloadImage, std::move(delegate));
    view->setBackgroundColor(panelBackground(*panel));
    const auto [width, height] = loaderRoomConstraints(*view);
    width->setActive(true);
    height->setActive(true);
    return view;
}

const std::shared_ptr<UIKit::UIStackView>& PagePanelView::panelView() {
    if (!m_panelView) {
        m_panelView = PageViewHelper::stackView(UIKit::NSLayoutConstraintAxis::vertical,
                                                UIKit::UIStackViewAlignment::fill, 0);
    }
    return m_panelView;
}

void PagePanelView::configure() {
    if (m_panelView) removeAllArrangedSubviews(*m_panelView);
    m_rowView.reset();
    PageParentView::configure();
    setBackgroundColor(panelBackground(*m_pagePanel));
    const auto rowView = [&](const OMLKit::PanelRow& row) {
        return UIView::make<PanelRowView>(std::shared_ptr<const OMLKit::PanelRow>(m_pagePanel, &row),
                                          m_shouldDownloadImage, weakPageDelegate());
    };
    // Most panels have one row: pinned on every side it lies where a stack
    // of one would put it, without the stack's view, layer and layout state.
    if (holdsOneRowAlone(*m_pagePanel)) {
        m_panelView.reset();
        m_rowView = rowView(m_pagePanel->rows.front());
        addSubview(m_rowView);
        fillSuperView(*m_rowView);
        return;
    }
    auto& stack = *panelView();
    for (const auto& row : m_pagePanel->rows) stack.addArrangedSubview(rowView(row));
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
    (m_rowView ? m_rowView : panelView())->setHidden(true);
}
void PagePanelView::showContent() {
    (m_rowView ? m_rowView : panelView())->setHidden(false);
}

}  // namespace plexora
