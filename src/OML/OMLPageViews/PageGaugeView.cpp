#include "OML/OMLPageViews/PageGaugeView.h"

#include "OML/PageDelegate.h"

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
      m_relationship(std::move(delegate)) {}

PageGaugeView::~PageGaugeView() = default;

std::string PageGaugeView::identifier() const {
    return pageElementIdentifier(m_pageGauge.markupId, m_pageGauge.componentId);
}

void PageGaugeView::didMoveToSuperview() {
    GaugeView::didMoveToSuperview();
    m_relationship.viewMoved(*this);
}

void PageGaugeView::observeRelationship(const Foundation::Notification& notification) {
    m_relationship.follow(*this, notification);
}

bool PageGaugeView::takeNewMarkup(const OMLKit::PageNode& node) {
    const auto* gauge = std::get_if<OMLKit::PageGauge>(&node);
    if (!gauge) return false;
    m_pageGauge = *gauge;
    // Redrawn, the gauge opens full screen on a tap.
    reload(m_pageGauge.data.value_or(""), true, pageGaugeDelegate(m_relationship.weakPage()));
    return true;
}

}  // namespace plexora
