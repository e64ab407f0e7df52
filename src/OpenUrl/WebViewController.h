#pragma once
// One web page in a web view: transparent under a loader until the page has
// finished, then shown with the page's title as the screen's.

#include "Parent/ParentViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "UIKit/Forward.h"
#include "WebKit/WKWebView.h"

#include <memory>
#include <string>

namespace plexora {

class WebViewController final : public ParentViewController,
                                public ContentLoading<WebViewController>,
                                public ErrorHandling<WebViewController>,
                                public WebKit::WKNavigationDelegate {
public:
    explicit WebViewController(std::string url);
    ~WebViewController() override;

    const std::string& url() const { return m_url; }
    const std::shared_ptr<WebKit::WKWebView>& webView() const { return m_webView; }

    void viewDidLoad() override;
    std::string className() const override { return "WebViewController"; }

    void webViewDidFinish(WebKit::WKWebView& webView) override;
    // A page that fails before it shows leaves the loader up: its own
    // slow-network text tells the user.
    // A page that failed to load: its error, with a retry.
    void webViewDidFail(WebKit::WKWebView& webView, const Base::Error& error) override;
    void networkFailureReloadData() override;

private:
    void configureView();

    std::string m_url;
    std::shared_ptr<WebKit::WKWebView> m_webView;
};

}  // namespace plexora
