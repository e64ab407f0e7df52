#include "OML/OMLPageViews/PageChartView.h"

#include "OML/PageDelegate.h"

namespace plexora {

PageChartView::PageChartView(OMLKit::PageChart pageChart, std::weak_ptr<PageDelegate> delegate)
    : ChartView(pageChart.data.value_or(""), true, std::weak_ptr<ChartViewDelegate>(delegate.lock())),
      m_pageChart(std::move(pageChart)),
      m_relationship(std::move(delegate)) {}

PageChartView::~PageChartView() = default;

std::string PageChartView::identifier() const {
    return pageElementIdentifier(m_pageChart.markupId, m_pageChart.componentId);
}

void PageChartView::didMoveToSuperview() {
    ChartView::didMoveToSuperview();
    m_relationship.viewMoved(*this);
}

void PageChartView::observeRelationship(const Foundation::Notification& notification) {
    m_relationship.follow(*this, notification);
}

bool PageChartView::takeNewMarkup(const OMLKit::PageNode& node) {
    const auto* chart = std::get_if<OMLKit::PageChart>(&node);
    if (!chart) return false;
    m_pageChart = *chart;
    reload(m_pageChart.data.value_or(""), true, std::weak_ptr<ChartViewDelegate>(m_relationship.page()));
    return true;
}

}  // namespace plexora
