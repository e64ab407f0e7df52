#pragma once
// An alert box whose message is HTML, drawn by the HTML web view, with one
// button (two in its full form) under it, over a dimmed current screen.
// Links in the message run as open-URL tasks from the alert.

#include "Alert/URLRouterProtocol.h"
#include "Html/View/WebView.h"
#include "PluginController/Views/ActionLoadingProtocol.h"

#include "RIRavaRodidirov/Application.h"

#include "UIKit/Forward.h"
#include "UIKit/UIViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plexora {

class AlertButton;

struct HTMLAlertAction {
    std::string title;
    std::function<void()> handler;
};

class HTMLAlertViewController : public UIKit::UIViewController,
                                public URLRouterProtocol,
                                public WebViewActionDelegate,
                                public WebViewNavigationDelegate,
                                public WebViewScrollViewDelegate,
                                public ActionLoading<HTMLAlertViewController> {
public:
    static constexpr UIKit::CGFloat minimumHeight = 75;
    static constexpr UIKit::CGFloat sidePadding = 30;
    static constexpr UIKit::CGFloat topPadding = 30;
    static constexpr UIKit::CGFloat buttonHeight = 44;
    static constexpr UIKit::CGFloat buttonFontSize = 17;
    static constexpr UIKit::CGFloat webViewPadding = 0;
    static constexpr double heightAnimationDuration = 0.2;
    static constexpr const char* centraliseScript =
        "document.getElementsByTagName('body')[0].style.textAlign = 'center';";

    HTMLAlertViewController(SanitizedHTML html, RIRavaRodidirov::Application application);
    ~HTMLAlertViewController() override;

    const std::string& htmlString() const { return m_htmlString; }
    const std::vector<HTMLAlertAction>& htmlAlertActions() const { return m_htmlAlertActions; }
    bool webViewIsLoading() const { return m_webViewIsLoading; }
    WebView& webView();
    UIKit::UIVisualEffectView& alertView();
    UIKit::UIView& separator();
    AlertButton& button1();
    AlertButton& button2();

    // The first action only: a second call is ignored.
    virtual void addHTMLAlertActionOne(HTMLAlertAction action);
    // The second action, once there is a first; ignored otherwise. Both
    // must be added before the view loads.
    virtual void addHTMLAlertActionTwo(HTMLAlertAction action);
    // Presents the alert over the application's top screen, cross-dissolved.
    virtual void showAlert();

    void viewDidLoad() override;
    virtual void button1Action();
    virtual void button2Action();

    UIKit::UIViewController* viewController() override { return this; }
    std::shared_ptr<URLRouterProtocol> sharedURLRouter() override;
    void executeWebViewOpenUrlTask(const RIRavaRodidirov::OpenUrlTask& task) override;
    void reloadIframeWindow(const std::string& urlString, const std::string& iframeName) override;
    void webViewDidFinish(WebView& webView) override;
    void webViewDecidePolicyFor(WebView& webView, const WebKit::WKNavigationAction& action) override;
    void updateNewHeight(UIKit::CGFloat height, WebView& webView) override;

protected:
    virtual void configureSubViews();
    virtual void configureAutoLayoutConstraints();
    virtual void centraliseContent();

private:
    // The button in the slot, made once with its action.
    AlertButton& alertButton(std::shared_ptr<AlertButton>& button, void (HTMLAlertViewController::*action)());

    SanitizedHTML m_html;
    std::string m_htmlString;
    std::vector<HTMLAlertAction> m_htmlAlertActions;
    RIRavaRodidirov::Application m_application;
    bool m_webViewIsLoading = false;
    std::shared_ptr<WebView> m_webView;
    std::shared_ptr<UIKit::UIVisualEffectView> m_alertView;
    std::shared_ptr<UIKit::UIView> m_separator;
    std::shared_ptr<AlertButton> m_button1;
    std::shared_ptr<AlertButton> m_button2;
};

}  // namespace plexora
