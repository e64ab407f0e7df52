#include "OML/OMLPageViews/PageChartView.h"

#include "OML/PageDelegate.h"

#include "OMLKit/NSXMLParser.h"

namespace plexora {

PageChartView::PageChartView(OMLKit::PageChart pageChart, std::weak_ptr<PageDelegate> delegate)
    : ChartView(pageChart.data.value_or(""), true, std::weak_ptr<ChartViewDelegate>(delegate.lock())),
      m_pageChart(std::move(pageChart)),
      m_pageDelegate(std::move(delegate)) {}

PageChartView::~PageChartView() = default;

std::string PageChartView::identifier() const {
    return m_pageChart.markupId && !m_pageChart.markupId->empty() ? *m_pageChart.markupId
                                                                  : m_pageChart.componentId;
}

bool PageChartView::hasRelationship() const {
    const auto id = identifier();
    auto page = m_pageDelegate.lock();
    return !id.empty() && page && page->hasRelationship(id);
}

// Observation needs the view's shared handle, which the constructor has not.
void PageChartView::didMoveToSuperview() {
    ChartView::didMoveToSuperview();
    if (superview() && !m_observing) {
        m_observing = true;
        configureRelationshipObserver();
    }
}

void PageChartView::configureRelationshipObserver() {
    m_relationshipObserver.observe(std::static_pointer_cast<PageChartView>(sharedView()), identifier(),
                                   hasRelationship(), &PageChartView::observeRelationship);
}

void PageChartView::observeRelationship(const Foundation::Notification& notification) {
    const auto action = pageNotificationAction(notification);
    if (!action) return;
    switch (action->kind) {
        case PageNotificationActionType::Kind::showLoader:
            return showLoader();
        case PageNotificationActionType::Kind::hideLoader:
            return hideLoader();
        case PageNotificationActionType::Kind::update: {
            const auto parsed = action->node ? OMLKit::NSXMLParser::parseNode(*action->node) : std::nullopt;
            const auto* chart = parsed ? std::get_if<OMLKit::PageChart>(&*parsed) : nullptr;
            if (!chart) return;
            m_pageChart = *chart;
            reload(m_pageChart.data.value_or(""), true,
                   std::weak_ptr<ChartViewDelegate>(m_pageDelegate.lock()));
            configureRelationshipObserver();
            return;
        }
    }
}

}  // namespace plexora
