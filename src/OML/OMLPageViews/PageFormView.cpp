#include "OML/OMLPageViews/PageFormView.h"

#include "OMLKit/NSXMLParser.h"

namespace plexora {

PageFormView::PageFormView(OMLKit::PageForm pageForm, std::weak_ptr<PageDelegate> delegate)
    : PageEmbeddedComponentElement(embeddedComponentFields(pageForm), delegate, false),
      m_pageForm(std::move(pageForm)),
      m_fields(embeddedComponentFields(m_pageForm)) {}

PageFormView::~PageFormView() = default;

bool PageFormView::take(const OMLKit::PageNode& node) {
    const auto* form = std::get_if<OMLKit::PageForm>(&node);
    if (!form) return false;
    m_pageForm = *form;
    m_fields = embeddedComponentFields(m_pageForm);
    return true;
}

}  // namespace plexora
