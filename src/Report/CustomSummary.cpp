#include "Report/CustomSummary.h"

#include "Constants/ColorConstants.h"
#include "DynamicFont/SystemPreferedTextSize.h"
#include "Extensions/URL+WebAddress.h"
#include "Html/View/FrameNavigation.h"
#include "Report/DetailView/DetailViewCell/DetailViewUIWebURLProtocol.h"
#include "SectionList/Utils/FontManager.h"

#include "Foundation/Data.h"
#include "UIKit/UILabel.h"

#include <string_view>

namespace plexora {

CustomSummaryDelegate::~CustomSummaryDelegate() = default;

std::shared_ptr<UIKit::UILabel> CustomSummary::ViewFactory::pageLabel() {
    auto label = UIKit::UIView::make<UIKit::UILabel>(UIKit::CGRect{{0, 0}, {0, 44}});
    label->setFont(FontManager::shared().customFont(13 + SystemPreferedTextSize::current().value(),
                                                    UIKit::UIFontWeight::regular));
    label->setTextColor(ColorConstants::label());
    label->setTextAlignment(UIKit::NSTextAlignment::center);
    label->setNumberOfLines(1);
    return label;
}

std::shared_ptr<CustomSummary> CustomSummary::make() {
    auto summary = std::shared_ptr<CustomSummary>(new CustomSummary());
    summary->m_webView->setNavigationDelegate(summary);
    summary->m_webView->setUIDelegate(summary);
    return summary;
}

namespace {

// Linked-record images in a summary load as in every record's content.
WebKit::WKWebViewConfiguration customSummaryConfiguration() {
    WebKit::WKWebViewConfiguration configuration;
    addKeptFrameContentRules(configuration.userContentController);
    registerLinkedRecordImages(configuration);
    return configuration;
}

}  // namespace

// Every summary has a page of its own in the engine, so two summaries on
// screen share nothing.
CustomSummary::CustomSummary()
    : m_webView(std::make_shared<WebKit::WKWebView>(UIKit::CGRect{}, customSummaryConfiguration())) {}

CustomSummary::~CustomSummary() = default;

void CustomSummary::loadDocument(const SanitizedHTML& document) {
    m_fileAddress.clear();
    m_webView->loadHTMLString(document.html(), std::nullopt);
}

// The web view shows a PDF by its type; the document goes in whole, as
// data, so nothing of it is read as markup.
void CustomSummary::loadFileData(const Foundation::Data& pdf) {
    m_fileAddress = "data:application/pdf;base64," + pdf.base64EncodedString();
    m_webView->load(m_fileAddress);
}

bool CustomSummary::isPDF(const Foundation::Data& data) {
    constexpr std::string_view signature = "%PDF-";
    return data.count() >= signature.size() &&
           std::string_view(reinterpret_cast<const char*>(data.bytes()), signature.size()) == signature;
}

// The main frame keeps the document it was given: a link the person taps
// leaves the view for the delegate, and nothing else (a form, a refresh, a
// frame's script) takes the view anywhere.
void CustomSummary::webViewDecidePolicyFor(WebKit::WKWebView&, const WebKit::WKNavigationAction& action,
                                           WebKit::PolicyDecision decisionHandler) {
    const bool form = action.navigationType == WebKit::WKNavigationType::formSubmitted ||
                      action.navigationType == WebKit::WKNavigationType::formResubmitted;
    if (action.targetFrame && !action.targetFrame->isMainFrame) {
        // A frame in it never loads again by itself.
        return decisionHandler(form || !isKeptFramesOwnLoad(action)
                                   ? WebKit::WKNavigationActionPolicy::cancel
                                   : WebKit::WKNavigationActionPolicy::allow);
    }
    // An opaque document is told as "about:blank", a place in it after a "#".
    const std::string url = action.url.value_or("about:blank");
    const bool own = url == "about:blank" || url.rfind("about:blank#", 0) == 0 ||
                     (!m_fileAddress.empty() && url == m_fileAddress);
    if (own && !form) return decisionHandler(WebKit::WKNavigationActionPolicy::allow);
    decisionHandler(WebKit::WKNavigationActionPolicy::cancel);
    if (action.navigationType == WebKit::WKNavigationType::linkActivated) handOver(action);
}

void CustomSummary::webViewCreateWebViewWith(WebKit::WKWebView&, const WebKit::WKNavigationAction& action) {
    if (action.sourceFrame.isMainFrame) handOver(action);
}

// Only the person's tap on the document itself, never a script's click or a
// tap inside a frame, and only to a web address.
void CustomSummary::handOver(const WebKit::WKNavigationAction& action) {
    if (!action.userGesture || !action.url || !isWebAddress(*action.url)) return;
    if (auto delegate = m_delegate.lock()) delegate->openLink(*action.url);
}

void CustomSummary::webViewDidFinish(WebKit::WKWebView&) {
    if (auto delegate = m_delegate.lock()) delegate->didFinishLoading();
}

// A document the engine cannot show ends the wait as well: the indicator
// must not turn for ever.
void CustomSummary::webViewDidFail(WebKit::WKWebView&, const Base::Error&) {
    if (auto delegate = m_delegate.lock()) delegate->didFinishLoading();
}

}  // namespace plexora
