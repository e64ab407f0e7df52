#include "OML/OMLPageViews/PageDSPView.h"

#include "Extensions/UIView+Layout.h"
#include "Html/HtmlPageRouter.h"

#include "OMLKit/NSXMLParser.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIViewController.h"

namespace plexora {

PageDSPView::PageDSPView(OMLKit::PageDSP pageDSP, std::weak_ptr<PageDelegate> delegate)
    : PageParentView(std::move(delegate)), m_pageDSP(std::move(pageDSP)) {}

PageDSPView::~PageDSPView() = default;

std::string PageDSPView::identifier() const {
    if (m_pageDSP.markupId && !m_pageDSP.markupId->empty()) return *m_pageDSP.markupId;
    return m_pageDSP.componentId;
}

void PageDSPView::removeController() {
    auto controller = m_controller.lock();
    m_controller.reset();
    if (!controller) return;
    controller->willMove(nullptr);
    controller->removeFromParent();
    controller->view()->removeFromSuperview();
}

void PageDSPView::didMoveToSuperview() {
    PageParentView::didMoveToSuperview();
    if (!superview()) removeController();
}

void PageDSPView::hideContent() {
    if (auto controller = m_controller.lock()) controller->view()->setHidden(true);
}

void PageDSPView::showContent() {
    if (auto controller = m_controller.lock()) controller->view()->setHidden(false);
}

void PageDSPView::update(const OMLKit::XMLNode& node) {
    const auto parsed = OMLKit::NSXMLParser::parseNode(node);
    if (const auto* snippet = parsed ? std::get_if<OMLKit::PageDSP>(&*parsed) : nullptr) m_pageDSP = *snippet;
}

void PageDSPView::configure() {
    removeController();
    PageParentView::configure();
    if (!m_pageDSP.html) return;
    auto delegate = PageParentView::pageDelegate();
    const auto* component = delegate ? delegate->pageComponent() : nullptr;
    if (!component) return;
    const auto colour = m_pageDSP.bgColor ? UIKit::UIColor::fromHex(*m_pageDSP.bgColor) : std::nullopt;
    auto screen = HtmlPageRouter::createModule(*component, m_pageDSP.html, colour, {}, delegate->pageRouter(),
                                               delegate->htmlAssetsLoadingURL());
    screen->setDspDelegate(std::static_pointer_cast<PageDSPView>(sharedView()));
    delegate->addHTMLViewController(screen);
    if (auto parent = delegate->parentController()) {
        parent->addChild(screen);
        screen->didMove(parent.get());
    }
    const auto& content = screen->view();
    content->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(content);
    m_heightConstraint = content->heightAnchor().constraintGreaterThanOrEqualToConstant(minimumHeight);
    activateConstraints({
        {m_heightConstraint},
        horizontalEdgesEqual(*content, *this),
        {content->topAnchor().constraintEqualTo(topAnchor()),
         bottomAnchor().constraintGreaterThanOrEqualTo(content->bottomAnchor())},
    });
    m_controller = screen;
}

}  // namespace plexora
