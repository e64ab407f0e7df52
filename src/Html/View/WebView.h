#pragma once
// The HTML web view: shows one piece of purified HTML, grows to its content's
// height, and turns what the page does into open-URL tasks, iframe reloads
// and print requests for its owner. Only messages from the main frame, while
// the document we loaded is still the one shown, are read; tapped links and
// new windows never load in this view, which holds the bridge.

#include "Html/View/SanitizedHTML.h"

#include "WebKit/WKWebView.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Forward.h"
#include "UIKit/Forward.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIView.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class HtmlSanitizer;
class WebView;

class WebViewScrollViewDelegate {
public:
    virtual ~WebViewScrollViewDelegate();
    virtual void updateNewHeight(UIKit::CGFloat height, WebView& webView) = 0;
};

class WebViewNavigationDelegate {
public:
    virtual ~WebViewNavigationDelegate();
    virtual void webViewDidFinish(WebView& webView) = 0;
    virtual void webViewDecidePolicyFor(WebView& webView, const WebKit::WKNavigationAction& action) = 0;
};

class WebViewActionDelegate {
public:
    virtual ~WebViewActionDelegate();
    virtual void executeWebViewOpenUrlTask(const RIRavaRodidirov::OpenUrlTask& task) = 0;
    virtual void reloadIframeWindow(const std::string& urlString, const std::string& iframeName) = 0;
};

class PageViewActionDelegate {
public:
    virtual ~PageViewActionDelegate();
    virtual void printPage() = 0;
    virtual void generatePDF(const std::optional<std::string>& fileName) = 0;
};

class WebView : public UIKit::UIView, public WebKit::WKNavigationDelegate, public WebKit::WKUIDelegate {
public:
    struct Options {
        // Lets the person zoom (a snippet that fills a whole page).
        bool allowZoomAction = false;
        // Shown inside an HTML page's display element: the body loses its margin.
        bool insideDisplayElement = false;
        std::optional<UIKit::UIColor> bgColor;
        // The first HTML goes through the core's parser (and the sanitiser
        // again: the parser writes the page anew) before it shows; a failed
        // parse or sanitising shows it as given.
        bool allowParsing = false;
    };

    static constexpr const char* maximumHeightScript =
        "Math.max(document.body.scrollHeight, document.body.offsetHeight, "
        "document.documentElement.clientHeight, "
        "document.documentElement.scrollHeight, document.documentElement.offsetHeight)";
    static constexpr const char* minimumHeightScript =
        "Math.min(document.body.scrollHeight, document.body.offsetHeight, "
        "document.documentElement.clientHeight, "
        "document.documentElement.scrollHeight, document.documentElement.offsetHeight)";
    static constexpr double heightReevaluationDelay = 0.15;

    // One point high and as wide as the screen until measured.
    WebView(SanitizedHTML html, RIRavaRodidirov::Application application, Options options);
    ~WebView() override;

    const std::string& htmlString() const { return m_htmlString; }
    WebKit::WKWebView& webView();
    const std::shared_ptr<UIKit::NSLayoutConstraint>& heightConstraint() const { return m_heightConstraint; }
    UIKit::CGFloat webViewHeight() const { return m_webViewHeight; }
    // Turning while the first HTML is parsed; none before.
    const std::shared_ptr<UIKit::UIActivityIndicatorView>& activityIndicator() const {
        return m_activityIndicator;
    }

    void setScrollViewDelegate(std::weak_ptr<WebViewScrollViewDelegate> d) {
        m_scrollDelegate = std::move(d);
    }
    void setNavigationDelegate(std::weak_ptr<WebViewNavigationDelegate> d) {
        m_navigationDelegate = std::move(d);
    }
    void setActionDelegate(std::weak_ptr<WebViewActionDelegate> d) { m_actionDelegate = std::move(d); }
    void setPageViewDelegate(std::weak_ptr<PageViewActionDelegate> d) { m_pageViewDelegate = std::move(d); }

    // New HTML; the same HTML is not loaded again while it is still loading.
    void reload(SanitizedHTML html, RIRavaRodidirov::Application application);

    // A message of the page's bridge (from the view's message handler).
    void didReceiveScriptMessage(const WebKit::WKScriptMessage& message);

    // The page starts loading once the view is placed.
    void didMoveToSuperview() override;

    void webViewDecidePolicyFor(WebKit::WKWebView& webView, const WebKit::WKNavigationAction& action,
                                WebKit::PolicyDecision decisionHandler) override;
    void webViewDidFinish(WebKit::WKWebView& webView) override;
    void webViewDidFail(WebKit::WKWebView& webView, const Base::Error& error) override;
    void webViewCreateWebViewWith(WebKit::WKWebView& webView,
                                  const WebKit::WKNavigationAction& action) override;

private:
    WebKit::WKWebViewConfiguration webViewConfiguration();
    void load(const std::string& html);
    void parseHtmlString();
    void parsed(Base::Expected<SanitizedHTML, Base::Error> html);
    void showLoader();
    void hideLoader();
    void measureAfterLoad();
    void loadEnded(std::optional<UIKit::CGFloat> height);
    void reevaluateHeight();
    void updateBgColor();
    void setHeight(UIKit::CGFloat height);
    void documentHeightDidChange(UIKit::CGFloat height);
    void handleDivEvent(const std::map<std::string, WebKit::JSValue>& body);
    void handleIframeInlineEvent(const std::map<std::string, WebKit::JSValue>& body);
    void handlePrintAndPDFAction(const std::map<std::string, WebKit::JSValue>& body);
    void handleIframeEvent(const std::map<std::string, WebKit::JSValue>& body);
    void handOver(const RIRavaRodidirov::OpenUrlTask& task);

    std::string m_htmlString;
    RIRavaRodidirov::Application m_application;
    Options m_options;
    std::shared_ptr<WebKit::WKWebView> m_webView;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_heightConstraint;
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_activityIndicator;
    std::shared_ptr<HtmlSanitizer> m_sanitizer;
    // The first HTML while it is parsed: shown as it is if the parse fails.
    std::optional<SanitizedHTML> m_unparsedHtml;
    bool m_parseFirstHtml = false;
    bool m_parsing = false;
    UIKit::CGFloat m_webViewHeight = 0;
    UIKit::CGFloat m_initialRenderingHeight = 1;
    // Between a measurement and the next load or re-measurement the view
    // grows to its document as laid out at its size, a few times at most.
    bool m_followsDocument = false;
    int m_documentFollowUps = 0;
    std::optional<std::pair<std::string, bool>> m_reloadedHtmlString;
    // False once the main frame left the document this view loaded.
    bool m_showingOwnDocument = false;
    std::weak_ptr<WebViewScrollViewDelegate> m_scrollDelegate;
    std::weak_ptr<WebViewNavigationDelegate> m_navigationDelegate;
    std::weak_ptr<WebViewActionDelegate> m_actionDelegate;
    std::weak_ptr<PageViewActionDelegate> m_pageViewDelegate;
};

}  // namespace plexora
