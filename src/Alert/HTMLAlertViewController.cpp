#include "Alert/HTMLAlertViewController.h"

#include "Alert/AlertButton.h"
#include "Constants/ColorConstants.h"
#include "Extensions/UIApplication+Utilities.h"
#include "Extensions/UIView+Layout.h"
#include "Utilities/PlatformVersion.h"
#include "Utilities/PlexoraIcon.h"

#include "RIRavaRodidirov/OpenUrl.h"

#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIVisualEffectView.h"

namespace plexora {

using UIKit::NSLayoutConstraint;
using UIKit::UIColor;
using UIKit::UIView;

namespace {

const UIColor& separatorColor() {
    static const UIColor color = UIColor::named("clr_action_loading_separator", frameworkBundle())
                                     .value_or(UIColor::hex("#C8C7CC", UIColor(200 / 255.0, 199 / 255.0, 204 / 255.0)));
    return color;
}

}  // namespace

HTMLAlertViewController::HTMLAlertViewController(SanitizedHTML html, RIRavaRodidirov::Application application)
    : m_html(std::move(html)), m_htmlString(m_html.html()), m_application(std::move(application)) {}

HTMLAlertViewController::~HTMLAlertViewController() = default;

std::shared_ptr<URLRouterProtocol> HTMLAlertViewController::sharedURLRouter() {
    return sharedAs<HTMLAlertViewController>();
}

WebView& HTMLAlertViewController::webView() {
    if (!m_webView) {
        WebView::Options options;
        options.allowParsing = true;
        m_webView = UIView::make<WebView>(m_html, m_application, std::move(options));
        m_webView->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_webView->setClipsToBounds(true);
        auto self = std::static_pointer_cast<HTMLAlertViewController>(sharedController());
        m_webView->setScrollViewDelegate(self);
        m_webView->setNavigationDelegate(self);
        m_webView->setActionDelegate(self);
    }
    return *m_webView;
}

UIKit::UIVisualEffectView& HTMLAlertViewController::alertView() {
    if (!m_alertView) {
        const auto style =
            isSystemVersionAtLeast(13) ? UIKit::UIBlurEffectStyle::systemMaterial : UIKit::UIBlurEffectStyle::extraLight;
        m_alertView = UIView::make<UIKit::UIVisualEffectView>(UIKit::UIBlurEffect::make(style));
        m_alertView->layer().setCornerRadius(10);
        m_alertView->setClipsToBounds(true);
        m_alertView->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return *m_alertView;
}

UIView& HTMLAlertViewController::separator() {
    if (!m_separator) {
        m_separator = UIView::make();
        m_separator->setBackgroundColor(separatorColor());
        m_separator->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return *m_separator;
}

namespace {
std::shared_ptr<AlertButton> makeAlertButton() {
    auto button = UIView::make<AlertButton>();
    if (auto* label = button->titleLabel()) {
        label->setFont(UIKit::UIFont::systemFont(HTMLAlertViewController::buttonFontSize, UIKit::UIFontWeight::semibold));
    }
    button->setTitleColor(ColorConstants::systemBlue());
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    return button;
}
}  // namespace

AlertButton& HTMLAlertViewController::alertButton(std::shared_ptr<AlertButton>& button,
                                                  void (HTMLAlertViewController::*action)()) {
    if (!button) {
        button = makeAlertButton();
        button->addTarget(sharedAs<HTMLAlertViewController>(), action, UIKit::UIControlEvents::touchUpInside);
    }
    return *button;
}

AlertButton& HTMLAlertViewController::button1() {
    return alertButton(m_button1, &HTMLAlertViewController::button1Action);
}

AlertButton& HTMLAlertViewController::button2() {
    return alertButton(m_button2, &HTMLAlertViewController::button2Action);
}

void HTMLAlertViewController::addHTMLAlertActionOne(HTMLAlertAction action) {
    if (!m_htmlAlertActions.empty()) return;
    button1().setTitle(action.title);
    m_htmlAlertActions.push_back(std::move(action));
}

void HTMLAlertViewController::addHTMLAlertActionTwo(HTMLAlertAction action) {
    if (m_htmlAlertActions.size() != 1) return;
    button2().setTitle(action.title);
    m_htmlAlertActions.push_back(std::move(action));
}

void HTMLAlertViewController::showAlert() {
    auto top = topMostViewController();
    if (!top || top.get() == this) return;
    setModalTransitionStyle(UIKit::UIModalTransitionStyle::crossDissolve);
    setModalPresentationStyle(UIKit::UIModalPresentationStyle::custom);
    top->present(sharedController(), true);
}

void HTMLAlertViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::black().withAlphaComponent(0.4));
    configureSubViews();
    configureAutoLayoutConstraints();
}

void HTMLAlertViewController::configureSubViews() {
    view()->addSubview(alertView().sharedView());
    UIView& content = alertView().contentView();
    content.addSubview(webView().sharedView());
    content.addSubview(separator().sharedView());
    content.addSubview(button1().sharedView());
    if (m_htmlAlertActions.size() == 2) content.addSubview(button2().sharedView());
}

void HTMLAlertViewController::configureAutoLayoutConstraints() {
    UIView& root = *view();
    UIView& box = alertView();
    UIView& content = alertView().contentView();
    UIView& web = webView();
    UIView& line = separator();
    UIView& first = button1();
    activateConstraints({
        {box.topAnchor().constraintGreaterThanOrEqualTo(root.safeAreaLayoutGuide()->topAnchor(), topPadding),
         box.leftAnchor().constraintEqualTo(root.leftAnchor(), sidePadding),
         box.rightAnchor().constraintEqualTo(root.rightAnchor(), -sidePadding)},
        centersEqual(box, root),
        {box.heightAnchor().constraintGreaterThanOrEqualToConstant(minimumHeight)},
    });
    if (m_htmlAlertActions.size() == 2) {
        box.layoutIfNeeded();
        UIView& second = button2();
        auto divider = UIView::make();
        divider->setBackgroundColor(separatorColor());
        divider->setTranslatesAutoresizingMaskIntoConstraints(false);
        box.addSubview(divider);
        NSLayoutConstraint::activate({
            first.heightAnchor().constraintEqualToConstant(buttonHeight),
            first.bottomAnchor().constraintEqualTo(content.bottomAnchor()),
            first.leftAnchor().constraintEqualTo(content.leftAnchor()),
            first.widthAnchor().constraintEqualTo(second.widthAnchor()),
            second.heightAnchor().constraintEqualToConstant(buttonHeight),
            second.bottomAnchor().constraintEqualTo(content.bottomAnchor()),
            second.rightAnchor().constraintEqualTo(content.rightAnchor()),
            divider->bottomAnchor().constraintEqualTo(content.bottomAnchor()),
            divider->topAnchor().constraintEqualTo(line.bottomAnchor()),
            divider->centerXAnchor().constraintEqualTo(content.centerXAnchor()),
            divider->widthAnchor().constraintEqualToConstant(0.5),
        });
    } else {
        NSLayoutConstraint::activate({
            first.heightAnchor().constraintEqualToConstant(buttonHeight),
            first.bottomAnchor().constraintEqualTo(content.bottomAnchor()),
            first.leftAnchor().constraintEqualTo(content.leftAnchor()),
            first.rightAnchor().constraintEqualTo(content.rightAnchor()),
        });
    }
    NSLayoutConstraint::activate({
        line.heightAnchor().constraintEqualToConstant(0.5),
        line.bottomAnchor().constraintEqualTo(first.topAnchor()),
        line.rightAnchor().constraintEqualTo(content.rightAnchor()),
        line.leftAnchor().constraintEqualTo(content.leftAnchor()),
        web.topAnchor().constraintEqualTo(content.topAnchor(), webViewPadding),
        web.bottomAnchor().constraintLessThanOrEqualTo(line.topAnchor(), -webViewPadding),
        web.rightAnchor().constraintEqualTo(content.rightAnchor(), -webViewPadding),
        web.leftAnchor().constraintEqualTo(content.leftAnchor(), webViewPadding),
    });
}

void HTMLAlertViewController::button1Action() {
    if (m_htmlAlertActions.empty()) return;
    auto keep = sharedController();
    if (m_htmlAlertActions[0].handler) m_htmlAlertActions[0].handler();
    dismiss(true);
}

void HTMLAlertViewController::button2Action() {
    if (m_htmlAlertActions.size() < 2) return;
    if (m_htmlAlertActions[1].handler) m_htmlAlertActions[1].handler();
}

void HTMLAlertViewController::updateNewHeight(UIKit::CGFloat height, WebView& view_) {
    m_webViewIsLoading = view_.webView().isLoading();
    if (height <= minimumHeight || !m_alertView) return;
    auto box = m_alertView;
    UIView::animate(heightAnimationDuration, [box] { box->layoutIfNeeded(); });
}

void HTMLAlertViewController::webViewDidFinish(WebView& view_) {
    m_webViewIsLoading = view_.webView().isLoading();
    centraliseContent();
}

void HTMLAlertViewController::centraliseContent() {
    webView().webView().evaluateJavaScript(centraliseScript,
                                           [](Base::Expected<WebKit::JSValue, Base::Error>) {});
}

void HTMLAlertViewController::webViewDecidePolicyFor(WebView&, const WebKit::WKNavigationAction&) {}

void HTMLAlertViewController::reloadIframeWindow(const std::string&, const std::string&) {}

void HTMLAlertViewController::executeWebViewOpenUrlTask(const RIRavaRodidirov::OpenUrlTask& task) {
    execute({task});
}

}  // namespace plexora
