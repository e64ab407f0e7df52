#pragma once
// A record's custom summary document: the web view that shows it and the
// page-number label the record pager shows beside it. The document is the
// record's print template as the server renders it: a PDF, shown as one,
// or HTML, which reaches the web view only purified, so nothing in it runs
// script. The view shows that document and nothing else: a link the person
// taps in it goes to the delegate, to open outside the view.

#include "Html/View/SanitizedHTML.h"

#include "Foundation/Forward.h"
#include "UIKit/Forward.h"
#include "WebKit/WKWebView.h"

#include <memory>
#include <string>

namespace plexora {

class CustomSummaryDelegate {
public:
    virtual ~CustomSummaryDelegate();
    // The web view finished loading the document, or gave up on it.
    virtual void didFinishLoading() = 0;
    // The person tapped a link to a web address in the document; the view
    // stays on the document.
    virtual void openLink(const std::string& url) = 0;
};

class CustomSummary final : public WebKit::WKNavigationDelegate,
                            public WebKit::WKUIDelegate,
                            public std::enable_shared_from_this<CustomSummary> {
public:
    struct ViewFactory {
        // A new 44-point high label, centred on one line, in the application
        // font at 13 points plus the content-size step.
        static std::shared_ptr<UIKit::UILabel> pageLabel();
    };

    static std::shared_ptr<CustomSummary> make();
    ~CustomSummary() override;

    void setDelegate(std::weak_ptr<CustomSummaryDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<WebKit::WKWebView>& wkWebView() const { return m_webView; }
    // Replaces what the web view shows.
    void loadDocument(const SanitizedHTML& document);
    // Shows a PDF document.
    void loadFileData(const Foundation::Data& pdf);
    // Whether the data is a PDF document rather than text.
    static bool isPDF(const Foundation::Data& data);

    void webViewDecidePolicyFor(WebKit::WKWebView& webView, const WebKit::WKNavigationAction& action,
                                WebKit::PolicyDecision decisionHandler) override;
    void webViewDidFinish(WebKit::WKWebView& webView) override;
    void webViewDidFail(WebKit::WKWebView& webView, const Base::Error& error) override;
    void webViewCreateWebViewWith(WebKit::WKWebView& webView,
                                  const WebKit::WKNavigationAction& action) override;

private:
    CustomSummary();
    void handOver(const WebKit::WKNavigationAction& action);

    std::weak_ptr<CustomSummaryDelegate> m_delegate;
    std::shared_ptr<WebKit::WKWebView> m_webView;
    // The address of the PDF shown, which the view loads as its own.
    std::string m_fileAddress;
};

}  // namespace plexora
