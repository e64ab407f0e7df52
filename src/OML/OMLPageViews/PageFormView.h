#pragma once
// A form element of a markup page: the form embedded in place; its
// submission reaches the page, which refreshes the related elements.

#include "OML/OMLPageViews/PageEmbeddedComponentElement.h"

namespace plexora {

class PageFormView final : public PageEmbeddedComponentElement {
public:
    PageFormView(OMLKit::PageForm pageForm, std::weak_ptr<PageDelegate> delegate);
    ~PageFormView() override;

    const OMLKit::PageForm& pageForm() const { return m_pageForm; }
    std::string className() const override { return "PageFormView"; }

protected:
    const PageEmbeddedComponentFields& fields() const override { return m_fields; }
    bool take(const OMLKit::PageNode& node) override;

private:
    OMLKit::PageForm m_pageForm;
    PageEmbeddedComponentFields m_fields;
};

}  // namespace plexora
