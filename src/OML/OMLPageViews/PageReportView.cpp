#include "OML/OMLPageViews/PageReportView.h"

#include "OMLKit/NSXMLParser.h"

namespace plexora {

PageReportView::PageReportView(OMLKit::PageReport pageReport, std::weak_ptr<PageDelegate> delegate,
                               bool isSingleComponent)
    : PageEmbeddedComponentElement(embeddedComponentFields(pageReport), delegate, isSingleComponent),
      m_pageReport(std::move(pageReport)),
      m_fields(embeddedComponentFields(m_pageReport)) {}

PageReportView::~PageReportView() = default;

bool PageReportView::take(const OMLKit::PageNode& node) {
    const auto* report = std::get_if<OMLKit::PageReport>(&node);
    if (!report) return false;
    m_pageReport = *report;
    m_fields = embeddedComponentFields(m_pageReport);
    return true;
}

}  // namespace plexora
