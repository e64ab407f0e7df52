#pragma once
// A gauge element of a markup page: the gauge drawn from the markup's JSON,
// hidden behind its loader while related data loads and drawn again (now
// opening full screen on a tap) from updated markup.

#include "Gauge/GaugeView.h"
#include "OML/OMLPageViews/PageRelationshipObserver.h"

#include "OMLKit/Page.h"

#include <memory>
#include <string>

namespace plexora {

class PageDelegate;

class PageGaugeView final : public GaugeView {
public:
    PageGaugeView(OMLKit::PageGauge pageGauge, std::weak_ptr<PageDelegate> delegate);
    ~PageGaugeView() override;

    const OMLKit::PageGauge& pageGauge() const { return m_pageGauge; }
    std::string identifier() const;
    const std::optional<std::string>& addedRelationshipObserverName() const { return m_relationship.name(); }
    void observeRelationship(const Foundation::Notification& notification);

    void didMoveToSuperview() override;
    std::string className() const override { return "PageGaugeView"; }

private:
    friend class PageRelationshipObserver;
    bool takeNewMarkup(const OMLKit::PageNode& node);

    OMLKit::PageGauge m_pageGauge;
    PageRelationshipObserver m_relationship;
};

}  // namespace plexora
