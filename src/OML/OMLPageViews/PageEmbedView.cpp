#include "OML/OMLPageViews/PageEmbedView.h"

#include "Extensions/UIView+Layout.h"
#include "Extensions/URL+WebAddress.h"
#include "Html/IframeView.h"
#include "Html/View/FrameNavigation.h"

#include "Foundation/URL.h"
#include "OMLKit/NSXMLParser.h"
#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"
#include "UIKit/NSLayoutConstraint.h"
#include "WebKit/WKWebView.h"
#include "WebKit/WKWebViewConfiguration.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

namespace {

// Each "key=value" of the parent's query fills "${key}" in the child's
// query, then any "$(key" left; parts without "=" are skipped.
std::string embedQueryString(std::string query, const std::string& parentQuery) {
    std::size_t start = 0;
    while (start <= parentQuery.size()) {
        auto end = parentQuery.find('&', start);
        if (end == std::string::npos) end = parentQuery.size();
        const std::string part = parentQuery.substr(start, end - start);
        start = end + 1;
        const auto equals = part.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = part.substr(0, equals);
        auto valueEnd = part.find('=', equals + 1);
        const std::string value = part.substr(
            equals + 1, valueEnd == std::string::npos ? std::string::npos : valueEnd - equals - 1);
        for (const std::string& pattern : {"${" + key + "}", "$(" + key}) {
            for (auto at = query.find(pattern); at != std::string::npos;
                 at = query.find(pattern, at + value.size()))
                query.replace(at, pattern.size(), value);
        }
    }
    return query;
}

// The embed's page is outside content: it loads once in its kept frame, and
// again only by the person's tap in it.
class EmbedNavigation final : public WebKit::WKNavigationDelegate {
public:
    void webViewDecidePolicyFor(WebKit::WKWebView&, const WebKit::WKNavigationAction& action,
                                WebKit::PolicyDecision decisionHandler) override {
        decisionHandler(keptFramePageMayLoad(action, m_showsOwnPage)
                            ? WebKit::WKNavigationActionPolicy::allow
                            : WebKit::WKNavigationActionPolicy::cancel);
    }
    void webViewDidFinish(WebKit::WKWebView&) override { m_showsOwnPage = true; }

private:
    bool m_showsOwnPage = false;
};

}  // namespace

std::optional<RR::ComponentInfo> embeddedComponentInfo(const OMLKit::PageEmbed& embed,
                                                       const RR::ComponentProtocol* parentComponent,
                                                       const RR::ApplicationProtocol* application) {
    if (!embed.componentUrl || !application) return std::nullopt;
    const auto* concrete = dynamic_cast<const RR::Application*>(application);
    const auto app = concrete ? *concrete
                              : RR::Application::minimal(application->applicationOwnerName(),
                                                         application->applicationLinkName());
    auto info = IframeView::componentInfo(*embed.componentUrl, app);
    if (!info) return std::nullopt;
    info->name.reset();
    const auto parentInfo = parentComponent ? parentComponent->openUrlInfo() : std::nullopt;
    if (!parentInfo || !parentInfo->queryString || !info->queryString) return info;
    RR::ComponentInfo filled;
    filled.applinkName = info->applinkName;
    filled.appOwner = info->appOwner;
    filled.componentLinkName = info->componentLinkName;
    filled.recordEditInfo = info->recordEditInfo;
    filled.nextUrlInfo = info->nextUrlInfo;
    filled.type = info->type;
    filled.kind = info->kind;
    filled.predictedComponentType = info->predictedComponentType;
    filled.queryString = embedQueryString(*info->queryString, *parentInfo->queryString);
    return filled;
}

PageEmbedView::PageEmbedView(OMLKit::PageEmbed pageEmbed, std::weak_ptr<PageDelegate> delegate)
    : PageParentView(std::move(delegate)), m_pageEmbed(std::move(pageEmbed)) {}

PageEmbedView::~PageEmbedView() = default;

const std::shared_ptr<WebKit::WKWebView>& PageEmbedView::webView() {
    if (!m_webView) {
        WebKit::WKWebViewConfiguration configuration;
        addKeptFrameContentRules(configuration.userContentController);
        m_webView = std::make_shared<WebKit::WKWebView>(UIKit::CGRect{}, std::move(configuration));
        m_navigation = std::make_shared<EmbedNavigation>();
        m_webView->setNavigationDelegate(m_navigation);
        m_webView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return m_webView;
}

void PageEmbedView::configure() {
    PageParentView::configure();
    const auto& web = webView();
    addSubview(web);
    activateConstraints({edgesEqual(*web, *this)});
    // The component address, when usable, replaces the web address. Only web
    // pages load: a script, data or file address shows nothing.
    std::optional<std::string> shown;
    for (const auto& text : {m_pageEmbed.url, m_pageEmbed.componentUrl}) {
        if (!text) continue;
        const auto url = Foundation::URL::make(*text);
        if (url && isWebAddress(url->absoluteString())) shown = url->absoluteString();
    }
    if (shown) web->loadHTMLString(keptFramePage(*shown), std::nullopt);
    if (m_heightConstraint) m_heightConstraint->setActive(false);
    m_heightConstraint =
        web->heightAnchor().constraintEqualToConstant(m_pageEmbed.height.value_or(defaultHeight));
    m_heightConstraint->setActive(true);
}

std::string PageEmbedView::identifier() const {
    return m_pageEmbed.markupId && !m_pageEmbed.markupId->empty() ? *m_pageEmbed.markupId
                                                                  : m_pageEmbed.componentId;
}

void PageEmbedView::update(const OMLKit::XMLNode& node) {
    const auto parsed = OMLKit::NSXMLParser::parseNode(node);
    if (const auto* embed = parsed ? std::get_if<OMLKit::PageEmbed>(&*parsed) : nullptr) m_pageEmbed = *embed;
}

void PageEmbedView::hideContent() {
    webView()->setHidden(true);
}

void PageEmbedView::showContent() {
    webView()->setHidden(false);
}

}  // namespace plexora
