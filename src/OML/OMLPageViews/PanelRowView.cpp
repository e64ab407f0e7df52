/*
 * Turns a row model into a horizontal stack of column views, with the constraints that give them
 * their widths and the row its height. Both constructors end in configure(), which may run again:
 * it drops the constraints and columns of the last run before it builds new ones. A column of
 * fixed or shared width gets its constraint inside the loop, while flexible columns are collected
 * and settled after it, once their number is known. The constraints gather in m_constraints and
 * are activated together at the end.
 */
#include "OML/OMLPageViews/PanelRowView.h"
#include "Extensions/UIStackView+Arranged.h"

#include "OML/OMLPageViews/PanelColumnView.h"

#include "UIKit/NSLayoutAnchor.h"
#include "UIKit/NSLayoutConstraint.h"

namespace plexora {

PanelRowView::PanelRowView(OMLKit::PanelRow panelRow, bool shouldDownloadImage,
                           std::weak_ptr<PageDelegate> pageDelegate)
    : PanelRowView(std::make_shared<const OMLKit::PanelRow>(std::move(panelRow)), shouldDownloadImage,
                   std::move(pageDelegate)) {}

PanelRowView::PanelRowView(std::shared_ptr<const OMLKit::PanelRow> panelRow, bool shouldDownloadImage,
                           std::weak_ptr<PageDelegate> pageDelegate)
    : m_panelRow(std::move(panelRow)),
      m_pageDelegate(std::move(pageDelegate)),
      m_shouldDownloadImage(shouldDownloadImage) {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    configure();
}

PanelRowView::~PanelRowView() = default;

void PanelRowView::configure() {
    // Deactivated while the list still holds them: clearing it first would lose the handles, and
    // an old fixed height would stay in force beside the new one.
    UIKit::NSLayoutConstraint::deactivate(m_constraints);
    m_constraints.clear();
    removeAllArrangedSubviews(*this);
    setAxis(UIKit::NSLayoutConstraintAxis::horizontal);
    setAlignment(UIKit::UIStackViewAlignment::fill);
    setDistribution(UIKit::UIStackViewDistribution::fill);
    setSpacing(0);

    auto& constraints = m_constraints;
    std::vector<std::shared_ptr<PanelColumnView>> flexible;
    std::size_t percentages = 0;
    for (const auto& panelColumn : m_panelRow->columns) {
        // The handle points at the column inside the row's model but shares ownership of the whole
        // row, so a column view keeps the row's model alive.
        auto column = PageParentView::make<PanelColumnView>(
            std::shared_ptr<const OMLKit::PanelColumn>(m_panelRow, &panelColumn), m_shouldDownloadImage,
            m_pageDelegate);
        column->setTranslatesAutoresizingMaskIntoConstraints(false);
        addArrangedSubview(column);
        switch (panelColumn.width.kind) {
            case OMLKit::SizeValue::Kind::points:
                constraints.push_back(
                    column->widthAnchor().constraintEqualToConstant(panelColumn.width.value));
                break;
            case OMLKit::SizeValue::Kind::percentage:
                ++percentages;
                // A width of 25 becomes the multiplier 25 / 100 = 0.25, a quarter of the row.
                constraints.push_back(
                    column->widthAnchor().constraintEqualTo(widthAnchor(), panelColumn.width.value / 100, 0));
                break;
            case OMLKit::SizeValue::Kind::automatic:
            case OMLKit::SizeValue::Kind::fill:
                flexible.push_back(column);
                break;
        }
    }
    if (m_panelRow->width.kind == OMLKit::SizeValue::Kind::fill) {
        if (flexible.size() >= 2 && flexible.size() == m_panelRow->columns.size()) {
            // Equal widths across the whole row: the stack shares it out.
            setDistribution(UIKit::UIStackViewDistribution::fillEqually);
        } else if (flexible.size() >= 2) {
            for (std::size_t i = 1; i < flexible.size(); ++i) {
                // In a 300-point row with one 100-point column and two flexible ones, tying the
                // two together gives each (300 - 100) / 2 = 100 points.
                constraints.push_back(
                    flexible[i]->widthAnchor().constraintEqualTo(flexible[0]->widthAnchor()));
                constraints.back()->setPriority(UIKit::LayoutPriority::required - 1);
            }
        } else if (flexible.size() == 1) {
            // The lone flexible column aims at the full row width, just below required, so its
            // neighbours' required widths win: beside a 100-point column in a 300-point row it
            // ends at 200.
            constraints.push_back(flexible[0]->widthAnchor().constraintEqualTo(widthAnchor()));
            constraints.back()->setPriority(UIKit::LayoutPriority::required - 1);
        } else if (percentages == m_panelRow->columns.size()) {
            // Shares alone may not add up to the row: 30 and 30 leave 40 % over, which goes
            // between the columns.
            setDistribution(UIKit::UIStackViewDistribution::equalSpacing);
        }
    }
    switch (m_panelRow->height.kind) {
        case OMLKit::SizeValue::Kind::points:
            constraints.push_back(heightAnchor().constraintEqualToConstant(m_panelRow->height.value));
            break;
        case OMLKit::SizeValue::Kind::automatic:
            // Columns keep their own heights and are centred, where the other kinds stretch them
            // to the row.
            setAlignment(UIKit::UIStackViewAlignment::center);
            break;
        case OMLKit::SizeValue::Kind::fill:
            break;
        // A share of the row's own height, which holds only at 100 %.
        case OMLKit::SizeValue::Kind::percentage:
            if (m_panelRow->height.value != 100)
                constraints.push_back(
                    heightAnchor().constraintEqualTo(heightAnchor(), m_panelRow->height.value / 100, 0));
            break;
    }
    // Activated only now that the columns are in the stack: a width tied to the row needs both
    // views in one hierarchy.
    UIKit::NSLayoutConstraint::activate(constraints);
}

}  // namespace plexora
