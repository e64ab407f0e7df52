#pragma once
// The web view of a widget element. The widget page asks its page to
// navigate through the script message handler "zuRivodaZodode", reaches the
// platform's services through "kqprotocol" navigations (the network bridge),
// and its alerts show as the page's own. Links meant for a new window open
// in this same view. Messages and bridge requests count only from the main
// frame while it shows the widget's own origin.

#include "OML/Widget/WebView/WidgetNetworkHandler.h"

#include "WebKit/WKWebView.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace plexora {

class PageDelegate;

// The widget element, as its web view sees it.
class KQSDKWebViewProtocol {
public:
    virtual ~KQSDKWebViewProtocol();
    virtual std::optional<std::string> widgetURLString() const = 0;
    virtual std::shared_ptr<PageDelegate> widgetPageDelegate() const = 0;
};

class OMLWidgetWebView final : public UIKit::UIView,
                               public WebKit::WKNavigationDelegate,
                               public WebKit::WKUIDelegate,
                               public NetworkHandlerProtocol {
public:
    static constexpr const char* messageHandlerName = "zuRivodaZodode";
    static constexpr const char* privateScheme = "kqprotocol";
    static constexpr const char* viewportScript =
        "var meta = document.createElement('meta'); meta.setAttribute('name', 'viewport'); "
        "meta.setAttribute('content', 'width=device-width'); "
        "document.getElementsByTagName('head')[0].appendChild(meta);";

    OMLWidgetWebView();
    ~OMLWidgetWebView() override;

    const std::weak_ptr<KQSDKWebViewProtocol>& delegate() const { return m_delegate; }
    void setDelegate(std::weak_ptr<KQSDKWebViewProtocol> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<WebKit::WKWebView>& webView();
    // Loads the widget's URL when it is a valid one.
    void loadView();
    // Made on the first private-scheme navigation.
    const std::shared_ptr<WidgetNetworkHandler>& networkHandler();

    void userContentControllerDidReceive(const WebKit::WKScriptMessage& message);

    void webViewDecidePolicyFor(WebKit::WKWebView& webView, const WebKit::WKNavigationAction& action,
                                WebKit::PolicyDecision decisionHandler) override;
    void webViewDidFail(WebKit::WKWebView& webView, const Base::Error& error) override;
    void webViewCreateWebViewWith(WebKit::WKWebView& webView,
                                  const WebKit::WKNavigationAction& action) override;
    void webViewRunJavaScriptAlertPanel(WebKit::WKWebView& webView, const std::string& message,
                                        const WebKit::WKFrameInfo& frame,
                                        WebKit::AlertCompletion completionHandler) override;

    std::shared_ptr<WebKit::WKWebView> networkHandlerWebView() override { return webView(); }

private:
    void alertDismissed();
    // The main frame showing the widget's own origin.
    bool isWidgetFrame(const WebKit::WKFrameInfo& frame) const;

    std::weak_ptr<KQSDKWebViewProtocol> m_delegate;
    WebKit::AlertCompletion m_completionHandler;
    std::shared_ptr<WebKit::WKWebView> m_webView;
    std::shared_ptr<WidgetNetworkHandler> m_networkHandler;
    std::string m_widgetOrigin;
    // The addresses the main frame has loaded by itself (its own first, a
    // redirect, its script's): a refresh or a reload comes back to one.
    std::set<std::string> m_loadedByItself;
};

}  // namespace plexora
