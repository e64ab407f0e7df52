#pragma once
// One iframe of an HTML page: an embedded component when its source names a
// component of the platform, else a web view that loads the source (http or
// https only) and grows to the document's height unless the page declared
// one. Loading ends once, in success or failure, so the page's loader never
// waits for ever; a source that cannot be shown ends at once.

#include "Html/PageComponentView.h"

#include "WebKit/WKWebView.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/HTMLParser.h"
#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class URLRouterProtocol;

// The HTML page screen, as its iframe views see it.
class IframeViewDelegate {
public:
    virtual ~IframeViewDelegate();
    virtual void iframeViewDidLoad(UIKit::UIView& view) = 0;
    virtual void reloadIframe(const RIRavaRodidirov::Iframe& iframe) = 0;
    virtual bool isOnlyOneComponentPresent() = 0;
    // Tasks for the open-URL layer, through the page's presenter.
    virtual void executeIframeTasks(const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) = 0;
    virtual std::shared_ptr<UIKit::UIViewController> hostController() = 0;
    virtual std::shared_ptr<URLRouterProtocol> parentRouter() = 0;
};

class IframeView final : public UIKit::UIView,
                         public WebKit::WKNavigationDelegate,
                         public PageComponentDelegate {
public:
    static constexpr UIKit::CGFloat defaultHeight = 400;

    IframeView(RIRavaRodidirov::Iframe iframe, RIRavaRodidirov::Application application,
               std::weak_ptr<IframeViewDelegate> delegate);
    ~IframeView() override;

    const RIRavaRodidirov::Iframe& iframe() const { return m_iframe; }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& heightConstraint() const { return m_heightConstraint; }
    UIKit::UIActivityIndicatorView& activityIndicator();
    // The iframe's web view, when it shows a web page.
    const std::shared_ptr<WebKit::WKWebView>& webView() const { return m_webView; }
    const std::shared_ptr<PageComponentView>& componentView() const { return m_componentView; }

    // Height, then the component or the web content.
    void configureView();
    // The source as loaded: decoded, then encoded once for a query.
    static std::optional<std::string> decodeAndEncode(const std::string& urlString);
    // A platform component the source names, when it names one.
    static std::optional<RIRavaRodidirov::ComponentInfo> componentInfo(
        const std::string& source, const RIRavaRodidirov::Application& app);

    void webViewDecidePolicyFor(WebKit::WKWebView& webView, const WebKit::WKNavigationAction& action,
                                WebKit::PolicyDecision decisionHandler) override;
    void webViewDidFinish(WebKit::WKWebView& webView) override;
    void webViewDidFail(WebKit::WKWebView& webView, const Base::Error& error) override;

    std::shared_ptr<UIKit::UIViewController> parentController() override;
    void didFinishLoad(PageComponentView& view) override;
    void executeIframe(const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) override;
    bool isOnlyOneComponentPresent() override;

private:
    void setUpLoadingView();
    void renderIframeWebContent();
    void renderComponent(const RIRavaRodidirov::ComponentInfo& info);
    void loaded();

    RIRavaRodidirov::Iframe m_iframe;
    RIRavaRodidirov::Application m_application;
    std::weak_ptr<IframeViewDelegate> m_delegate;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_heightConstraint;
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_activityIndicator;
    std::shared_ptr<WebKit::WKWebView> m_webView;
    std::shared_ptr<PageComponentView> m_componentView;
    bool m_isCustomHeight;
    // Whether our own page around the frame has started to load.
    bool m_showsOwnPage = false;
};

}  // namespace plexora
