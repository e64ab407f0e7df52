#pragma once
// A markup page's snippet element: an HTML page screen for the snippet's
// HTML, a child of the page's screen, at least 50 points high and as high
// as the snippet's content. It tells the page when the snippet has loaded,
// and builds again from new markup when the page refreshes it.

#include "Html/HtmlPageProtocols.h"
#include "OML/OMLPageViews/PageParentView.h"

#include "OMLKit/Page.h"

#include <memory>
#include <string>

namespace plexora {

class HtmlPageViewController;

class PageDSPView final : public PageParentView, public DSPViewDelegate {
public:
    static constexpr UIKit::CGFloat minimumHeight = 50;

    PageDSPView(OMLKit::PageDSP pageDSP, std::weak_ptr<PageDelegate> delegate);
    ~PageDSPView() override;

    const OMLKit::PageDSP& pageDSP() const { return m_pageDSP; }
    // The markup id when there is one, else the component id.
    std::string identifier() const override;
    // Builds the snippet's screen again (an element without HTML, or of a
    // page without a component, stays empty).
    void configure() override;
    void update(const OMLKit::XMLNode& node) override;
    void removeController();
    // The mounted screen, if any.
    std::shared_ptr<UIKit::UIViewController> controller() const { return m_controller.lock(); }
    void hideContent() override;
    void showContent() override;
    // Taken off its page, the element lets its screen go.
    void didMoveToSuperview() override;
    std::string className() const override { return "PageDSPView"; }

    // --- DSPViewDelegate ----------------------------------------------------------
    std::shared_ptr<UIKit::NSLayoutConstraint> heightConstraint() const override {
        return m_heightConstraint;
    }
    std::shared_ptr<OMLPagePresenterProtocol> pageDelegate() const override {
        return PageParentView::pageDelegate();
    }

private:
    OMLKit::PageDSP m_pageDSP;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_heightConstraint;
    std::weak_ptr<UIKit::UIViewController> m_controller;
};

}  // namespace plexora
