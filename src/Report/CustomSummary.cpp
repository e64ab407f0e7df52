#include "Report/CustomSummary.h"

#include "Constants/ColorConstants.h"
#include "DynamicFont/SystemPreferedTextSize.h"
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
    m_webView->loadHTMLString(document.html(), std::nullopt);
}

// The web view shows a PDF by its type; the document goes in whole, as
// data, so nothing of it is read as markup.
void CustomSummary::loadFileData(const Foundation::Data& pdf) {
    m_webView->load("data:application/pdf;base64," + pdf.base64EncodedString());
}

bool CustomSummary::isPDF(const Foundation::Data& data) {
    constexpr std::string_view signature = "%PDF-";
    return data.count() >= signature.size() &&
           std::string_view(reinterpret_cast<const char*>(data.bytes()), signature.size()) == signature;
}

// Links followed inside the document stay in it: the document is purified
// and this view carries no bridge.
void CustomSummary::webViewDecidePolicyFor(WebKit::WKWebView&, const WebKit::WKNavigationAction& action,
                                           WebKit::PolicyDecision decisionHandler) {
    // A form in a record's document never sends the record's page anywhere.
    const bool form = action.navigationType == WebKit::WKNavigationType::formSubmitted ||
                      action.navigationType == WebKit::WKNavigationType::formResubmitted;
    // Nor does a frame in it load again by itself.
    const bool frame = action.targetFrame && !action.targetFrame->isMainFrame;
    decisionHandler(form || (frame && !isKeptFramesOwnLoad(action))
                        ? WebKit::WKNavigationActionPolicy::cancel
                        : WebKit::WKNavigationActionPolicy::allow);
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
