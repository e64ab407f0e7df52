#pragma once
// The payment page (an https address; any other loads nothing) in a web view
// with a Cancel button. Every navigation is
// allowed; one whose address contains the callback prefix
// ("<platform>/<owner>/<application>/paymentCallBack?") is reported with
// its URL, Cancel reports none once the screen has gone.

#include "RIRavaRodidirov/Forward.h"
#include "UIKit/UIViewController.h"
#include "WebKit/WKWebView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class PaymentsWebViewController final : public UIKit::UIViewController, public WebKit::WKNavigationDelegate {
public:
    using Completion = std::function<void(const std::optional<std::string>& callbackURL)>;

    PaymentsWebViewController(std::string url,
                              std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> component,
                              Completion completion);
    ~PaymentsWebViewController() override;

    const std::string& urlRequest() const { return m_urlRequest; }
    const std::string& paymentCheckURL() const { return m_paymentCheckURL; }
    const std::shared_ptr<WebKit::WKWebView>& webView() const { return m_webView; }

    void viewDidLoad() override;
    void cancelAction();

    void webViewDecidePolicyFor(WebKit::WKWebView& webView, const WebKit::WKNavigationAction& action,
                                WebKit::PolicyDecision decisionHandler) override;
    void webViewDidFinish(WebKit::WKWebView& webView) override;

private:
    void configureView();
    void configureBarButtonItem();

    std::string m_urlRequest;
    Completion m_completion;
    std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> m_component;
    std::string m_paymentCheckURL;
    std::shared_ptr<WebKit::WKWebView> m_webView;
};

}  // namespace plexora
