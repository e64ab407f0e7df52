/*
 * Runs the load cycle of one web page. viewDidLoad builds the web view and starts loading m_url,
 * the two navigation callbacks take the loader down, and a retry loads the same address again in
 * the same web view. The web view is at alpha 0 until webViewDidFinish, so a first load that fails
 * leaves it invisible behind the error.
 */
#include "OpenUrl/WebViewController.h"

#include "Extensions/UIView+Layout.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIColor.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIView.h"
#include "WebKit/WKTypes.h"
#include "WebKit/WKWebViewConfiguration.h"

namespace plexora {

WebViewController::WebViewController(std::string url) : m_url(std::move(url)) {}

WebViewController::~WebViewController() = default;

void WebViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    configureView();
    if (const auto& item = holder(*this).reservedLeftBarButtonItem())
        navigationItem().setLeftBarButtonItem(item);
}

void WebViewController::configureView() {
    m_webView = std::make_shared<WebKit::WKWebView>(UIKit::CGRect{}, WebKit::WKWebViewConfiguration{});
    // Handed over as a weak pointer because this screen owns the web view: a strong one back would
    // be a cycle. It is set before load() so that the callbacks have a receiver.
    m_webView->setNavigationDelegate(
        std::weak_ptr<WebKit::WKNavigationDelegate>(sharedAs<WebViewController>()));
    m_webView->setTranslatesAutoresizingMaskIntoConstraints(false);
    view()->addSubview(m_webView);
    fillSuperView(*m_webView);
    m_webView->load(m_url);
    m_webView->setAlpha(0);
    showContentLoader(std::nullopt, UIKit::UIColor::clear());
}

void WebViewController::webViewDidFinish(WebKit::WKWebView& webView) {
    hideContentLoader();
    webView.setAlpha(1);
    auto weak = weakAs<WebViewController>();
    webView.evaluateJavaScript(
        "document.title",
        Base::weakCallback(weak, [](auto& self, Base::Expected<WebKit::JSValue, Base::Error> result) {
            // A failed script, a result without a string and an empty title all end as an empty
            // screen title.
            const auto title = result.hasValue() ? result.value().stringValue() : std::nullopt;
            self.setTitle(title && !title->empty() ? *title : std::string());
        }));
}

void WebViewController::webViewDidFail(WebKit::WKWebView&, const Base::Error& error) {
    hideContentLoader();
    handle(error);
}

void WebViewController::networkFailureReloadData() {
    hideErrorMessage();
    showContentLoader(std::nullopt, UIKit::UIColor::clear());
    if (m_webView) m_webView->load(m_url);
}

}  // namespace plexora
