#include "OML/OMLPageViews/PageGaugeView.h"

#include "OML/PageDelegate.h"

#include "OMLKit/NSXMLParser.h"

namespace plexora {

namespace {

// The gauge keeps its delegate strongly; this one keeps the page weakly, so
// the page and its gauges free each other.
class PageGaugeDetailOpener final : public GaugeViewDelegate {
public:
    explicit PageGaugeDetailOpener(std::weak_ptr<PageDelegate> page) : m_page(std::move(page)) {}
    void showGaugeDetail(const std::string& dataString) override {
        if (auto opener = std::dynamic_pointer_cast<GaugeViewDelegate>(m_page.lock()))
            opener->showGaugeDetail(dataString);
    }

private:
    std::weak_ptr<PageDelegate> m_page;
};

std::shared_ptr<GaugeViewDelegate> pageGaugeDelegate(const std::weak_ptr<PageDelegate>& page) {
    if (page.expired()) return nullptr;
    return std::make_shared<PageGaugeDetailOpener>(page);
}

}  // namespace

PageGaugeView::PageGaugeView(OMLKit::PageGauge pageGauge, std::weak_ptr<PageDelegate> delegate)
    : GaugeView(pageGauge.data.value_or(""), false, pageGaugeDelegate(delegate)),
      m_pageGauge(std::move(pageGauge)),
      m_pageDelegate(std::move(delegate)) {}

PageGaugeView::~PageGaugeView() = default;

std::string PageGaugeView::identifier() const {
    return m_pageGauge.markupId && !m_pageGauge.markupId->empty() ? *m_pageGauge.markupId
                                                                  : m_pageGauge.componentId;
}

bool PageGaugeView::hasRelationship() const {
    const auto id = identifier();
    auto page = m_pageDelegate.lock();
    return !id.empty() && page && page->hasRelationship(id);
}

void PageGaugeView::didMoveToSuperview() {
    GaugeView::didMoveToSuperview();
    if (superview() && !m_observing) {
        m_observing = true;
        configureRelationshipObserver();
    }
}

void PageGaugeView::configureRelationshipObserver() {
    m_relationshipObserver.observe(std::static_pointer_cast<PageGaugeView>(sharedView()), identifier(),
                                   hasRelationship(), &PageGaugeView::observeRelationship);
}

void PageGaugeView::observeRelationship(const Foundation::Notification& notification) {
    const auto action = pageNotificationAction(notification);
    if (!action) return;
    switch (action->kind) {
        case PageNotificationActionType::Kind::showLoader:
            return showLoader();
        case PageNotificationActionType::Kind::hideLoader:
            return hideLoader();
        case PageNotificationActionType::Kind::update: {
            const auto parsed = action->node ? OMLKit::NSXMLParser::parseNode(*action->node) : std::nullopt;
            const auto* gauge = parsed ? std::get_if<OMLKit::PageGauge>(&*parsed) : nullptr;
            if (!gauge) return;
            m_pageGauge = *gauge;
            // Redrawn, the gauge opens full screen on a tap.
            reload(m_pageGauge.data.value_or(""), true, pageGaugeDelegate(m_pageDelegate));
            configureRelationshipObserver();
            return;
        }
    }
}

}  // namespace plexora
