#include "Alert/WebView.h"

#include "RIRavaRodidirov/OpenUrl.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIScreen.h"

namespace plexora {

WebViewScrollViewDelegate::~WebViewScrollViewDelegate() = default;
WebViewNavigationDelegate::~WebViewNavigationDelegate() = default;
WebViewActionDelegate::~WebViewActionDelegate() = default;

WebView::WebView(std::string htmlString, RIRavaRodidirov::Application application, bool, bool,
                 std::optional<UIKit::UIColor> bgColor)
    : UIView(UIKit::CGRect{0, 0, UIKit::UIScreen::main().bounds().width(), 1}),
      m_htmlString(std::move(htmlString)),
      m_application(std::move(application)) {
    if (bgColor) setBackgroundColor(bgColor);
    m_heightConstraint = heightAnchor().constraintEqualToConstant(1);
    // A page taller than its host may be cut rather than push the host out.
    m_heightConstraint->setPriority(UIKit::LayoutPriority::required - 1);
    m_heightConstraint->setActive(true);
}

WebView::~WebView() = default;

void WebView::pageDidFinishLoading(UIKit::CGFloat contentHeight) {
    auto keep = sharedView();
    m_page.m_loading = false;
    m_heightConstraint->setConstant(contentHeight);
    if (auto d = m_scrollDelegate.lock()) d->updateNewHeight(contentHeight, *this);
    if (auto d = m_navigationDelegate.lock()) d->webViewDidFinish(*this);
}

void WebView::activateLink(const std::string& urlString) {
    auto keep = sharedView();
    if (auto d = m_navigationDelegate.lock()) d->webViewDecidePolicyFor(*this, urlString);
    const RIRavaRodidirov::OpenUrlTask task =
        RIRavaRodidirov::OpenUrlParser(urlString, RIRavaRodidirov::WindowType(), m_application, std::string(),
                                       std::nullopt, std::nullopt, false, {})
            .parse();
    if (auto d = m_actionDelegate.lock()) d->executeWebViewOpenUrlTask(task);
}

}  // namespace plexora
