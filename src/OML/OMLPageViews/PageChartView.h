#pragma once
// A chart element of a markup page: the chart drawn in place, opened full
// screen by a tap, hidden behind its loader while related data loads and
// drawn again from updated markup.

#include "OML/Charts/ChartView.h"
#include "OML/OMLPageViews/PageRelationshipObserver.h"

#include "OMLKit/Page.h"

#include <memory>
#include <string>

namespace plexora {

class PageDelegate;

class PageChartView final : public ChartView {
public:
    PageChartView(OMLKit::PageChart pageChart, std::weak_ptr<PageDelegate> delegate);
    ~PageChartView() override;

    const OMLKit::PageChart& pageChart() const { return m_pageChart; }
    // The markup id when it is not empty, else the component id.
    std::string identifier() const;
    const std::optional<std::string>& addedRelationshipObserverName() const { return m_relationship.name(); }
    void observeRelationship(const Foundation::Notification& notification);

    void didMoveToSuperview() override;
    std::string className() const override { return "PageChartView"; }

private:
    friend class PageRelationshipObserver;
    bool takeNewMarkup(const OMLKit::PageNode& node);

    OMLKit::PageChart m_pageChart;
    PageRelationshipObserver m_relationship;
};

}  // namespace plexora
