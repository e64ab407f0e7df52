#pragma once
// The HTML web view as far as the alert needs it: the page, its loading
// state and scripts, the height report once the page has measured itself,
// and links turned into open-URL tasks. The page engine (or a test) drives
// it through pageDidFinishLoading and activateLink.

#include "RIRavaRodidirov/Application.h"

#include "RIRavaRodidirov/Forward.h"
#include "UIKit/Forward.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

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
    virtual void webViewDecidePolicyFor(WebView& webView, const std::string& urlString) = 0;
};

class WebViewActionDelegate {
public:
    virtual ~WebViewActionDelegate();
    virtual void executeWebViewOpenUrlTask(const RIRavaRodidirov::OpenUrlTask& task) = 0;
    virtual void reloadIframeWindow(const std::string& urlString, const std::string& iframeName) = 0;
};

class WebView : public UIKit::UIView {
public:
    // The inner page: its loading flag and the scripts run in it.
    class Page {
    public:
        bool isLoading() const { return m_loading; }
        void evaluateJavaScript(std::string script) { m_scripts.push_back(std::move(script)); }
        const std::vector<std::string>& evaluatedScripts() const { return m_scripts; }

    private:
        friend class WebView;
        bool m_loading = true;
        std::vector<std::string> m_scripts;
    };

    // One point high and as wide as the screen until measured.
    WebView(std::string htmlString, RIRavaRodidirov::Application application, bool allowZoomAction,
            bool allowParsing, std::optional<UIKit::UIColor> bgColor);
    ~WebView() override;

    const std::string& htmlString() const { return m_htmlString; }
    Page& webView() { return m_page; }
    const std::shared_ptr<UIKit::NSLayoutConstraint>& heightConstraint() const { return m_heightConstraint; }

    void setScrollViewDelegate(std::weak_ptr<WebViewScrollViewDelegate> d) { m_scrollDelegate = std::move(d); }
    void setNavigationDelegate(std::weak_ptr<WebViewNavigationDelegate> d) { m_navigationDelegate = std::move(d); }
    void setActionDelegate(std::weak_ptr<WebViewActionDelegate> d) { m_actionDelegate = std::move(d); }

    // The load finished and the document measured `contentHeight`: the
    // height constraint takes it, then the scroll delegate hears the height
    // and the navigation delegate the finish.
    void pageDidFinishLoading(UIKit::CGFloat contentHeight);
    // The person activated a link of the page.
    void activateLink(const std::string& urlString);

private:
    std::string m_htmlString;
    RIRavaRodidirov::Application m_application;
    Page m_page;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_heightConstraint;
    std::weak_ptr<WebViewScrollViewDelegate> m_scrollDelegate;
    std::weak_ptr<WebViewNavigationDelegate> m_navigationDelegate;
    std::weak_ptr<WebViewActionDelegate> m_actionDelegate;
};

}  // namespace plexora
