/*
 * Puts a layout view into a collection cell's content and pins it to the edges.
 */
#include "Report/Layout/ReportLayoutCell.h"

#include "Extensions/UIView+Layout.h"
#include "Report/Layout/ReportLayoutView.h"

namespace plexora {

ReportLayoutCell::ReportLayoutCell(std::string reuseIdentifier) : UICollectionViewCell(std::move(reuseIdentifier)) {}

ReportLayoutCell::~ReportLayoutCell() = default;

void ReportLayoutCell::setPanelView(std::shared_ptr<ReportLayoutView> view) {
    m_panelView = std::move(view);
    if (!m_panelView) return;
    m_panelView->removeFromSuperview();
    // Off before pinning, or the constraints made from the view's old frame could contradict the
    // edge constraints.
    m_panelView->setTranslatesAutoresizingMaskIntoConstraints(false);
    contentView().addSubview(m_panelView);
    fillSuperView(*m_panelView);
}

}  // namespace plexora
