#pragma once
// The HTML page screen: purifies the page in a hidden web view, shows the
// parsed page as a vertical stack of element views (a web view per snippet,
// an iframe view per iframe, a component view per embedded component) under
// a loader that stays until every element has reported, places the tasks
// its elements send (an iframe or component of the page is replaced in
// place; everything else goes to the open-URL layer), and prints or exports
// a one-snippet page as PDF.
//
// Inside a markup page the screen is either the content of a display-string
// element (its display delegate, which grows with the page's content) or
// the markup page's whole content (its single-HTML-view delegate, which
// takes the page's view and runs its print or PDF action).
//
// Each snippet is purified once more after the page is split: the split
// serialises the page again, and only purifier output reaches a web view.

#include "Html/HtmlPageProtocols.h"
#include "Html/IframeView.h"
#include "Html/View/WebView.h"
#include "Parent/ParentViewController.h"
#include "PluginController/KeyboardToggleProtocol.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/HTMLParser.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "UIKit/Forward.h"
#include "UIKit/KeyValueObservation.h"
#include "UIKit/UIColor.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class HtmlSanitizer;

// What the page was opened for: to show, to print, or to save as PDF.
struct HtmlPageAction {
    RIRavaRodidirov::PrintOrPDFInfo::UrlAction action = RIRavaRodidirov::PrintOrPDFInfo::UrlAction::none;
    std::optional<std::string> fileName;
};

class HtmlPageViewController final : public ParentViewController,
                                     public HtmlPageViewProtocol,
                                     public ContentLoading<HtmlPageViewController>,
                                     public ErrorHandling<HtmlPageViewController>,
                                     public KeyboardToggle<HtmlPageViewController>,
                                     public WebViewScrollViewDelegate,
                                     public WebViewNavigationDelegate,
                                     public WebViewActionDelegate,
                                     public PageViewActionDelegate,
                                     public IframeViewDelegate,
                                     public PageComponentDelegate {
public:
    static constexpr UIKit::CGFloat elementSpacing = 8;

    HtmlPageViewController(RIRavaRodidirov::Component component, HtmlPageAction action,
                           std::optional<UIKit::UIColor> dspBackgroundColor);
    ~HtmlPageViewController() override;

    void setPresenter(std::shared_ptr<HtmlPagePresenterProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    const std::shared_ptr<HtmlPagePresenterProtocol>& presenter() const { return m_presenter; }
    // Set by the markup page before the view loads.
    void setDspDelegate(std::weak_ptr<DSPViewDelegate> delegate) { m_dspDelegate = std::move(delegate); }
    void setSingleHtmlViewDelegate(std::weak_ptr<OMLPageViewProtocol> delegate) {
        m_singleHtmlViewDelegate = std::move(delegate);
    }
    // The child controllers that are markup page screens, in order.
    std::vector<std::shared_ptr<UIKit::UIViewController>> getChildOMLViewControllers();
    // The outermost markup page screen among the router's screen and its
    // parent controllers, or none.
    static OMLPageViewProtocol* getOmlParentViewProtocol(URLRouterProtocol* parentRouter);
    const RIRavaRodidirov::Component& component() const { return m_component; }
    const RIRavaRodidirov::Application& application() const { return m_application; }
    const std::optional<RIRavaRodidirov::ParsedHTML>& parsedHtml() const { return m_parsedHtml; }
    UIKit::UIScrollView& scrollView();
    UIKit::UIStackView& htmlElementStackView();
    // True while the cover over the page's elements is up.
    bool isShowingLoaderView() const;
    // The last PDF written, for the preview.
    const std::optional<std::string>& lastPDFPath() const { return m_lastPDFPath; }

    void viewDidLoad() override;
    std::string className() const override;
    void dismiss(bool animated, UIKit::UIViewController::Completion completion = nullptr) override;
    bool showSlowNetworkLabel() override { return false; }
    void networkFailureReloadData() override { refreshView(); }

    // Fetches, purifies, parses and shows the whole page again.
    void refreshView();
    void printPage() override;
    void pdfPage() { generatePDF(std::nullopt); }
    void generatePDF(const std::optional<std::string>& fileName) override;
    // The iframes of the page, in stack order.
    std::vector<RIRavaRodidirov::Iframe> iframesInPageView();
    bool isOnlyOneComponentPresent() override;

    // --- Keyboard: only a markup page's single snippet moves out of its way ----------------
    bool shouldRespondForKeyboardNotification() const override;
    void adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame, double duration,
                                     const Foundation::UserInfo* info) override;

    // --- HtmlPageViewProtocol ------------------------------------------------------
    void showPageContentLoader() override;
    void hideAllPageLoaders() override;
    void handlePageError(const Base::Error& error) override { ErrorHandlingProtocol::handle(error); }
    void sanitize(const std::string& html) override;
    void render(const RIRavaRodidirov::ParsedHTML& parsedHtml) override;

    // --- Element views ---------------------------------------------------------------
    void updateNewHeight(UIKit::CGFloat height, WebView& webView) override;
    void webViewDidFinish(WebView& webView) override;
    void webViewDecidePolicyFor(WebView&, const WebKit::WKNavigationAction&) override {}
    void executeWebViewOpenUrlTask(const RIRavaRodidirov::OpenUrlTask& task) override;
    void reloadIframeWindow(const std::string& urlString, const std::string& iframeName) override;
    void iframeViewDidLoad(UIKit::UIView& view) override;
    void reloadIframe(const RIRavaRodidirov::Iframe& iframe) override;
    void executeIframeTasks(const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) override;
    std::shared_ptr<UIKit::UIViewController> hostController() override { return sharedController(); }
    std::shared_ptr<URLRouterProtocol> parentRouter() override;

    // A task aimed at an iframe or embedded component of this page replaces
    // it; a named iframe the page lacks opens in a new window.
    void executeIframe(const RIRavaRodidirov::OpenUrlTask& task);
    void executeComponent(const RIRavaRodidirov::OpenUrlTask& task);
    // Every embedded component view of that name shows the component instead.
    void reloadComponent(const RIRavaRodidirov::ComponentInfo& componentInfo);
    void executeIframe(const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) override;
    std::shared_ptr<UIKit::UIViewController> parentController() override;
    void didFinishLoad(PageComponentView& view) override;
    void executeOpenUrlTask(const RIRavaRodidirov::OpenUrlTask& task);

private:
    void configureBarButtonItem();
    void configureRightBarButtonItems();
    void leftBarButtonAction(UIKit::UIBarButtonItem&);
    void constructStackLayout();
    void buildElements(std::vector<SanitizedHTML> snippets);
    std::shared_ptr<WebView> makeWebView(SanitizedHTML html, long index, bool fillSuperView);
    std::shared_ptr<UIKit::UIView> makeIframeView(const RIRavaRodidirov::Iframe& iframe, long index);
    std::shared_ptr<UIKit::UIView> makeComponentView(const RIRavaRodidirov::ComponentInfo& info, long index);
    void showLoaderView();
    void updateLoader(long index);
    void elementSizeDidChange();
    void hideLoaderAndUpdateView();
    void renderForSingleHtmlSnippet();
    // The markup page screen this screen is a child of, if any.
    OMLPageViewProtocol* omlParent() const;
    void notificationScroll(const Foundation::Notification& notification);
    void executeIframeAndComponentForSingleSnippet(const RIRavaRodidirov::OpenUrlTask& task);
    WebView* singleSnippetWebView();
    HtmlSanitizer& sanitizer();

    std::shared_ptr<HtmlPagePresenterProtocol> m_presenter;
    RIRavaRodidirov::Component m_component;
    RIRavaRodidirov::Application m_application;
    HtmlPageAction m_action;
    std::optional<RIRavaRodidirov::ParsedHTML> m_parsedHtml;
    std::map<long, bool> m_loaderObserver;
    std::shared_ptr<UIKit::UIView> m_loaderView;
    std::optional<UIKit::UIColor> m_dspBGColor;
    std::shared_ptr<HtmlSanitizer> m_sanitizer;
    std::shared_ptr<UIKit::UIStackView> m_htmlElementStackView;
    std::shared_ptr<UIKit::UIScrollView> m_scrollView;
    // Answers of an earlier render's snippet sanitising are dropped.
    unsigned m_renderGeneration = 0;
    std::optional<std::string> m_lastPDFPath;
    std::weak_ptr<DSPViewDelegate> m_dspDelegate;
    std::weak_ptr<OMLPageViewProtocol> m_singleHtmlViewDelegate;
    std::optional<UIKit::NSKeyValueObservation> m_contentSizeObservation;
};

}  // namespace plexora
