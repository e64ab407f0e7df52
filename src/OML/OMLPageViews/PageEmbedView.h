#pragma once
// An embed element that names no component of the platform: a web view of
// the embed's component address, else its web address, shown in a kept
// frame (no script, no reload, loads only by the person's tap) at the
// markup's height (200 points without one).

#include "OML/OMLPageViews/PageParentView.h"

#include "OMLKit/Page.h"
#include "RIRavaRodidirov/OpenUrl.h"

#include <memory>
#include <optional>

namespace WebKit {
class WKWebView;
class WKNavigationDelegate;
}

namespace plexora {

// The component an embed shows, when its component address names one and
// the page's application is known; a query of the page fills the
// component's "${key}" placeholders.
std::optional<RIRavaRodidirov::ComponentInfo> embeddedComponentInfo(
    const OMLKit::PageEmbed& embed, const RIRavaRodidirov::ComponentProtocol* parentComponent,
    const RIRavaRodidirov::ApplicationProtocol* application);

class PageEmbedView final : public PageParentView {
public:
    static constexpr UIKit::CGFloat defaultHeight = 200;

    PageEmbedView(OMLKit::PageEmbed pageEmbed, std::weak_ptr<PageDelegate> delegate);
    ~PageEmbedView() override;

    const OMLKit::PageEmbed& pageEmbed() const { return m_pageEmbed; }
    const std::shared_ptr<WebKit::WKWebView>& webView();

    void configure() override;
    std::string identifier() const override;
    void update(const OMLKit::XMLNode& node) override;
    void hideContent() override;
    void showContent() override;
    std::string className() const override { return "PageEmbedView"; }

private:
    OMLKit::PageEmbed m_pageEmbed;
    std::shared_ptr<WebKit::WKWebView> m_webView;
    std::shared_ptr<WebKit::WKNavigationDelegate> m_navigation;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_heightConstraint;
};

}  // namespace plexora
