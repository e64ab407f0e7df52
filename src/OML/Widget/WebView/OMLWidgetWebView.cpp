#include "OML/Widget/WebView/OMLWidgetWebView.h"

#include "Extensions/UIView+Layout.h"
#include "Extensions/URL+WebAddress.h"
#include "Html/View/FrameNavigation.h"
#include "OML/PageDelegate.h"
#include "OML/Widget/WidgetNavigationMessageParser.h"

#include "Base/WeakCallback.h"
#include "Foundation/URL.h"
#include "RIRavaRodidirov/Plexora.h"
#include "WebKit/WKWebViewConfiguration.h"

namespace plexora {

KQSDKWebViewProtocol::~KQSDKWebViewProtocol() = default;

namespace {

// The content controller keeps its handlers strongly; this one keeps the
// widget view weakly, so the view and its web view free each other.
class WidgetScriptMessageHandler final : public WebKit::WKScriptMessageHandler {
public:
    explicit WidgetScriptMessageHandler(std::weak_ptr<UIKit::UIView> view) : m_view(std::move(view)) {}
    void userContentControllerDidReceive(const WebKit::WKScriptMessage& message) override {
        if (auto view = std::static_pointer_cast<OMLWidgetWebView>(m_view.lock()))
            view->userContentControllerDidReceive(message);
    }

private:
    std::weak_ptr<UIKit::UIView> m_view;
};

}  // namespace

OMLWidgetWebView::OMLWidgetWebView() = default;
OMLWidgetWebView::~OMLWidgetWebView() = default;

const std::shared_ptr<WebKit::WKWebView>& OMLWidgetWebView::webView() {
    if (!m_webView) {
        WebKit::WKWebViewConfiguration configuration;
        configuration.userContentController->addUserScript(
            {viewportScript, WebKit::WKUserScriptInjectionTime::atDocumentEnd, true});
        configuration.userContentController->add(std::make_shared<WidgetScriptMessageHandler>(sharedView()),
                                                 messageHandlerName);
        configuration.allowsInlineMediaPlayback = true;
        // The widget's frames are kept frames: they send nothing of their own.
        addKeptFrameContentRules(configuration.userContentController);
        m_webView = std::make_shared<WebKit::WKWebView>(UIKit::CGRect{}, std::move(configuration));
        auto self = std::static_pointer_cast<OMLWidgetWebView>(sharedView());
        m_webView->setNavigationDelegate(std::static_pointer_cast<WebKit::WKNavigationDelegate>(self));
        m_webView->setUIDelegate(std::static_pointer_cast<WebKit::WKUIDelegate>(self));
        m_webView->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(m_webView);
        fillSuperView(*m_webView);
    }
    return m_webView;
}

const std::shared_ptr<WidgetNetworkHandler>& OMLWidgetWebView::networkHandler() {
    if (!m_networkHandler) {
        m_networkHandler = std::make_shared<WidgetNetworkHandler>();
        m_networkHandler->setDelegate(std::static_pointer_cast<NetworkHandlerProtocol>(
            std::static_pointer_cast<OMLWidgetWebView>(sharedView())));
    }
    return m_networkHandler;
}

void OMLWidgetWebView::loadView() {
    auto delegate = m_delegate.lock();
    const auto text = delegate ? delegate->widgetURLString() : std::nullopt;
    if (!text) return;
    auto url = Foundation::URL::make(*text);
    if (!url || !url->scheme()) return;
    // A widget is a web page; its origin is the only one the bridge answers.
    m_widgetOrigin = webOrigin(url->absoluteString());
    if (m_widgetOrigin.empty()) return;
    webView()->load(url->absoluteString());
}

bool OMLWidgetWebView::isWidgetFrame(const WebKit::WKFrameInfo& frame) const {
    return frame.isMainFrame && !m_widgetOrigin.empty() && webOrigin(frame.url) == m_widgetOrigin;
}

void OMLWidgetWebView::userContentControllerDidReceive(const WebKit::WKScriptMessage& message) {
    if (message.name != messageHandlerName) {
        RIRavaRodidirov::printOnDebug("Invalid Script Message");
        return;
    }
    // Only the widget's own document talks to the page: no frame in it, and
    // no other site it went to.
    if (!isWidgetFrame(message.frameInfo)) return;
    const auto body = message.body.stringValue();
    if (!message.body.isString() || !body) return;
    const auto properties = WidgetNavigationMessageParser().getNavigationPropetiesFromJsonString(*body);
    if (!properties) return;
    auto delegate = m_delegate.lock();
    if (auto page = delegate ? delegate->widgetPageDelegate() : nullptr)
        page->executeParentNavigation(*properties);
}

void OMLWidgetWebView::webViewDecidePolicyFor(WebKit::WKWebView&, const WebKit::WKNavigationAction& action,
                                              WebKit::PolicyDecision decisionHandler) {
    const auto url = action.url ? Foundation::URL::make(*action.url) : std::nullopt;
    const std::string scheme = url ? addressScheme(url->absoluteString()) : std::string();
    if (scheme == privateScheme) {
        // The bridge's requests never load: they are answered into the page,
        // and only for the widget's own document.
        decisionHandler(WebKit::WKNavigationActionPolicy::cancel);
        if (isWidgetFrame(action.sourceFrame)) networkHandler()->makeHttpRequest(url->absoluteString());
        return;
    }
    // Web pages load (the widget's own, its frames, a site it goes to, where
    // the bridge no longer answers); nothing else does. Without the person's
    // tap the widget never loads an address again (a refresh, a reload, a
    // script's click on a link back), and its frames load as every kept
    // frame does.
    const bool web = url && isWebAddress(url->absoluteString());
    const bool mainFrame = !action.targetFrame || action.targetFrame->isMainFrame;
    const bool tapped =
        action.navigationType == WebKit::WKNavigationType::linkActivated && action.userGesture;
    bool allowed = web && (mainFrame ? tapped : isKeptFramesOwnLoad(action));
    if (web && mainFrame && !tapped && action.navigationType != WebKit::WKNavigationType::reload)
        allowed = m_loadedByItself.insert(url->absoluteString()).second;
    decisionHandler(allowed ? WebKit::WKNavigationActionPolicy::allow
                            : WebKit::WKNavigationActionPolicy::cancel);
}

void OMLWidgetWebView::webViewDidFail(WebKit::WKWebView&, const Base::Error& error) {
    RIRavaRodidirov::printOnDebug(error ? error->localizedDescription() : "The widget failed to load");
}

void OMLWidgetWebView::webViewCreateWebViewWith(WebKit::WKWebView& webView,
                                                const WebKit::WKNavigationAction& action) {
    if (action.targetFrame && action.targetFrame->isMainFrame) return;
    // Only the person's tap on the widget's own document opens a window; a
    // frame in it, or a script on its own, never replaces the widget.
    if (!action.userGesture || !isWidgetFrame(action.sourceFrame)) return;
    if (action.url && isWebAddress(*action.url)) webView.load(*action.url);
}

void OMLWidgetWebView::webViewRunJavaScriptAlertPanel(WebKit::WKWebView&, const std::string& message,
                                                      const WebKit::WKFrameInfo& frame,
                                                      WebKit::AlertCompletion completionHandler) {
    // An alert speaks as the app: a frame in the widget, or a site it went
    // to, is declined at once.
    if (!isWidgetFrame(frame)) {
        if (completionHandler) completionHandler();
        return;
    }
    m_completionHandler = std::move(completionHandler);
    auto delegate = m_delegate.lock();
    auto page = delegate ? delegate->widgetPageDelegate() : nullptr;
    // Nobody to show it: the page's script goes on at once.
    if (!page) return alertDismissed();
    page->showJsAlert(message,
                      Base::weakCallback<OMLWidgetWebView>(std::weak_ptr<UIKit::UIView>(sharedView()),
                                                           &OMLWidgetWebView::alertDismissed));
}

void OMLWidgetWebView::alertDismissed() {
    if (!m_completionHandler) return;
    auto completion = std::move(m_completionHandler);
    m_completionHandler = nullptr;
    completion();
}

}  // namespace plexora
