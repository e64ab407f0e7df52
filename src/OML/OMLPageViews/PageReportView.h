#pragma once
// A report element of a markup page: the report embedded in place, which
// keeps its query when it refreshes and reloads on the page's relationship
// notifications.

#include "OML/OMLPageViews/PageEmbeddedComponentElement.h"

namespace plexora {

class PageReportView final : public PageEmbeddedComponentElement {
public:
    PageReportView(OMLKit::PageReport pageReport, std::weak_ptr<PageDelegate> delegate,
                   bool isSingleComponent);
    ~PageReportView() override;

    const OMLKit::PageReport& pageReport() const { return m_pageReport; }
    bool shouldRetainQueryParam() const override { return true; }
    std::string className() const override { return "PageReportView"; }

protected:
    const PageEmbeddedComponentFields& fields() const override { return m_fields; }
    bool take(const OMLKit::PageNode& node) override;

private:
    OMLKit::PageReport m_pageReport;
    PageEmbeddedComponentFields m_fields;
};

}  // namespace plexora
