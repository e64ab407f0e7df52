#include "Form/Payments/PaymentsWebViewController.h"

#include "Extensions/UIView+Layout.h"
#include "Extensions/URL+WebAddress.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Plexora.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

PaymentsWebViewController::PaymentsWebViewController(std::string url,
                                                     std::shared_ptr<const RR::ComponentProtocol> component,
                                                     Completion completion)
    : m_urlRequest(std::move(url)), m_completion(std::move(completion)), m_component(std::move(component)) {
    const std::string owner = m_component ? m_component->workSpaceName() : std::string();
    const std::string application = m_component ? m_component->appLinkName() : std::string();
    m_paymentCheckURL =
        RR::SDKManager::shared().platformBaseURL() + "/" + owner + "/" + application + "/paymentCallBack?";
}

PaymentsWebViewController::~PaymentsWebViewController() = default;

void PaymentsWebViewController::viewDidLoad() {
    UIKit::UIViewController::viewDidLoad();
    configureView();
    configureBarButtonItem();
}

void PaymentsWebViewController::configureView() {
    m_webView = std::make_shared<WebKit::WKWebView>(UIKit::CGRect{}, WebKit::WKWebViewConfiguration());
    m_webView->setNavigationDelegate(sharedAs<PaymentsWebViewController>());
    m_webView->setTranslatesAutoresizingMaskIntoConstraints(false);
    view()->addSubview(m_webView);
    fillSuperView(*m_webView);
    if (isWebAddress(m_urlRequest, {.secureOnly = true})) m_webView->load(m_urlRequest);
}

void PaymentsWebViewController::configureBarButtonItem() {
    navigationItem().setLeftBarButtonItem(UIKit::UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.cancel"), UIKit::UIBarButtonItemStyle::plain,
        Base::weakCallback<PaymentsWebViewController>(
            weakController(), [](PaymentsWebViewController& self) { self.cancelAction(); })));
}

void PaymentsWebViewController::cancelAction() {
    // The completion outlives the screen: the flow hears the cancel after the
    // page has gone.
    dismiss(true, [completion = m_completion] {
        if (completion) completion(std::nullopt);
    });
}

void PaymentsWebViewController::webViewDecidePolicyFor(WebKit::WKWebView&,
                                                       const WebKit::WKNavigationAction& action,
                                                       WebKit::PolicyDecision decisionHandler) {
    if (action.url && action.url->find(m_paymentCheckURL) != std::string::npos && m_completion)
        m_completion(*action.url);
    decisionHandler(WebKit::WKNavigationActionPolicy::allow);
}

void PaymentsWebViewController::webViewDidFinish(WebKit::WKWebView& webView) {
    webView.evaluateJavaScript(
        "document.title", Base::weakCallback<PaymentsWebViewController>(
                              weakController(), [](PaymentsWebViewController& self,
                                                   Base::Expected<WebKit::JSValue, Base::Error> answer) {
                                  const auto title = answer ? answer.value().stringValue() : std::nullopt;
                                  self.setTitle(title.value_or(std::string()));
                              }));
}

}  // namespace plexora
