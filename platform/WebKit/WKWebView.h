#pragma once
// A view that shows a web page from the shared WebEngine. The page is made
// with the view; a view whose engine could not make one fails every load
// through its navigation delegate, on the main queue, with the engine's error.

#include "WebKit/WKWebViewConfiguration.h"
#include "WebKit/WebEngine.h"

#include "UIKit/Forward.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITextInput.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace WebKit {

class WKWebView;
using SnapshotCompletion = Base::UniqueFunction<void(std::shared_ptr<const UIKit::UIImage>)>;

class WKNavigationDelegate {
public:
    virtual ~WKNavigationDelegate();
    virtual void webViewDecidePolicyFor(WKWebView& webView, const WKNavigationAction& action,
                                        PolicyDecision decisionHandler);
    virtual void webViewDidFinish(WKWebView& webView);
    virtual void webViewDidFail(WKWebView& webView, const Base::Error& error);
};

class WKUIDelegate {
public:
    virtual ~WKUIDelegate();
    // The platform may hand back a new view; this engine never opens windows.
    virtual void webViewCreateWebViewWith(WKWebView& webView, const WKNavigationAction& action);
    // The page's alert(); the completion must run once it is dismissed. By
    // default it runs at once.
    virtual void webViewRunJavaScriptAlertPanel(WKWebView& webView, const std::string& message,
                                                const WKFrameInfo& frame, AlertCompletion completionHandler);
};

// While an editable element of its page has the focus, the view takes the
// keyboard: it is the first responder, and typing goes to the element.
// A view taller than its window is drawn by the browser a window's height at
// a time: the part the window shows, followed as its scroll views scroll.
class WKWebView : public UIKit::UIView,
                  public UIKit::UITextInput,
                  private WebPageClient,
                  private UIKit::UIScrollView::ScrollFollower {
public:
    WKWebView(UIKit::CGRect frame, WKWebViewConfiguration configuration);
    ~WKWebView() override;

    // Whether an element a page's script focuses raises the keyboard only
    // after a tap on the page (the platform's default); for every web view.
    static void setKeyboardRequiresUserInteraction(bool required);
    static bool keyboardRequiresUserInteraction();
    // The keyboard this view's page raises carries the view; nothing for null.
    void addInputAccessoryView(std::shared_ptr<UIKit::UIView> toolbar);
    // The bar the keyboard of this view's page carries.
    virtual std::shared_ptr<UIKit::UIView> customInputAccessoryView() const { return m_accessory; }
    // An editable element of the page has the focus.
    bool isEditingPage() const { return m_pageEditing; }

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    const WKWebViewConfiguration& configuration() const { return m_configuration; }
    void setNavigationDelegate(std::weak_ptr<WKNavigationDelegate> d) { m_navigationDelegate = std::move(d); }
    void setUIDelegate(std::weak_ptr<WKUIDelegate> d) { m_uiDelegate = std::move(d); }

    void loadHTMLString(const std::string& html, const std::optional<std::string>& baseURL);
    void load(const std::string& url);
    void evaluateJavaScript(const std::string& script, EvaluateCompletion completion);
    // The browser identity the view's requests carry instead of the engine's.
    const std::optional<std::string>& customUserAgent() const { return m_customUserAgent; }
    void setCustomUserAgent(std::optional<std::string> userAgent) {
        m_customUserAgent = std::move(userAgent);
    }
    void createPDF(PDFCompletion completion) { createPDF(PDFPaper{}, std::move(completion)); }
    void createPDF(const PDFPaper& paper, PDFCompletion completion);
    // A tap at a point of the view (the test driver's and the host's way in).
    void tap(UIKit::CGPoint point);

    bool isLoading() const { return m_loading; }
    // The page's scroll view, as the platform's: it fills the view, its
    // content is the document's size, and a finger that scrolls it scrolls
    // the document. A document no larger than the view leaves it still, so a
    // swipe passes to what holds the view.
    UIKit::UIScrollView& scrollView();
    // The document's size as last measured by the engine.
    UIKit::CGSize contentSize() const;
    void setContentSizeObserver(std::function<void(UIKit::CGSize)> observer) {
        m_contentSizeObserver = std::move(observer);
    }
    // Loads, scripts and PDFs in flight in every web view of the process:
    // a host that waits for its pages waits until this is zero.
    static int workInFlight();
    static int liveViewCount();

    // A test's hold on the pages' measurements, so that a page measures at
    // the step the test picks rather than whenever its browser gets to it.
    // While it stands, the answers to the scripts it picks and the document
    // sizes pages report wait, in the order they came, until it is released
    // (or goes). Held answers are not work in flight (a host waiting for its
    // pages does not wait for them); released, they are until they arrive.
    // One hold at a time, on the main thread.
    class MeasurementHold {
    public:
        explicit MeasurementHold(std::function<bool(const std::string& script)> picks);
        ~MeasurementHold();
        MeasurementHold(const MeasurementHold&) = delete;
        MeasurementHold& operator=(const MeasurementHold&) = delete;
        // The answers and sizes held so far, released or not.
        int heldCount() const;
        void release();
    };
    // The text the page shows, as last read by readShownText (for dumps).
    const std::optional<std::string>& shownText() const { return m_shownText; }
    void readShownText();
    std::vector<std::string> debugAttributes() const override;

    // Whether the engine holds a document for the view: a view never given a
    // load, a script, a tap or a PDF may hold none (and shows nothing).
    bool pageIsOpen() const { return m_page && m_page->isOpen(); }
    // The engine's error when it could not make a page.
    const std::optional<Base::Error>& engineError() const { return m_engineError; }

    void setFrame(const UIKit::CGRect& frame) override;
    void layoutSubviews() override;

    // What the browser drew after the page last settled (loaded, resized,
    // ran a script, was tapped, was scrolled to another part), taken while
    // the view is in a window and painted over pictureRect() when the window
    // renders; null until then, or with an engine that draws nothing, which
    // shows the page's text instead.
    const std::shared_ptr<const UIKit::UIImage>& picture() const { return m_picture; }
    // The part of the view the picture shows: the whole view, or for a view
    // taller than its window a window's height of it.
    UIKit::CGRect pictureRect() const { return m_picturePart.value_or(bounds()); }
    // Answers on the main queue with the page as drawn once what the view
    // has in flight has come in: its load, its scripts, a picture on its way
    // or owed since the page last changed (one is taken when the page has
    // none yet). Null with an engine that draws nothing or a page that never
    // drew; a view that goes first answers with what it had.
    void takeSnapshot(SnapshotCompletion completion);
    void renderContent(UIKit::CGContext& context) const override;
    void didMoveToWindow() override;
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;

protected:
    UIKit::UIView& textInputView() override { return *this; }
    bool textInputIsEditing() const override { return isFirstResponder(); }
    bool textInputAllowsEditing() const override { return m_pageEditing; }
    // The page holds the text: each edit goes to its focused element.
    bool textInputShouldChange(UIKit::NSRange range, const std::string& replacement) override;
    void textInputDidChange() override {}
    void textInputDidChangeSelection() override {}
    void textInputFocusWasTaken() override {}

private:
    void pageEditingDidChange(bool editing, bool userIsInteracting) override;
    void pageDecidePolicy(const WKNavigationAction& action, PolicyDecision decision) override;
    void pageDidFinishNavigation() override;
    void pageDidFailNavigation(const Base::Error& error) override;
    void pageDidAbandonNavigation(const Base::Error& error) override;
    void pageDidReceiveScriptMessage(const WKScriptMessage& message) override;
    void pageRequestsNewWindow(const WKNavigationAction& action) override;
    void pageContentSizeDidChange(double width, double height) override;
    void contentSizeMeasured(double width, double height);
    void pageRunJavaScriptAlert(const std::string& message, const WKFrameInfo& frame,
                                AlertCompletion completion) override;
    void pageStartSchemeTask(const std::string& scheme, std::shared_ptr<WKURLSchemeTask> task) override;
    void pageStopSchemeTask(const std::string& scheme, const std::shared_ptr<WKURLSchemeTask>& task) override;
    void failWithoutPage();
    // Keeps the scroll view over the whole view, once the view is owned.
    void placeScrollView();
    void documentScrollDidChange();
    void endLoad();
    void pictureMayHaveChanged();
    void takePicture();
    // The part of the view the browser's viewport covers: the whole view, or
    // for a view taller than its window a window's height from where the
    // window's sight of it begins.
    UIKit::CGRect shownArea() const;
    // The part of the view the window and the views clipping it let be seen; null for none.
    UIKit::CGRect seenPart() const;
    // Tells the page where its viewport stands; a picture is taken when the
    // part the window shows lies outside the one pictured.
    void shownAreaMayHaveChanged();
    void tellViewport(const UIKit::CGRect& area);
    void anyScrollViewDidScroll(UIKit::UIScrollView& scrollView) override;
    void followScrolls(bool follow);
    // Counts a script of this view until its answer arrives or the page drops it.
    struct ScriptToken;
    void scriptEnded();
    bool isDrawnAsItStands() const;
    void answerSnapshotsIfDrawn();
    // Tells the page the colour scheme of the look the view is drawn in, and
    // whether it draws a ground of its own.
    void tellAppearance();

    WKWebViewConfiguration m_configuration;
    std::unique_ptr<WebPage> m_page;
    std::optional<Base::Error> m_engineError;
    std::weak_ptr<WKNavigationDelegate> m_navigationDelegate;
    std::weak_ptr<WKUIDelegate> m_uiDelegate;
    std::function<void(UIKit::CGSize)> m_contentSizeObserver;
    double m_contentWidth = 0;
    double m_contentHeight = 0;
    bool m_loading = false;
    std::optional<std::string> m_shownText;
    std::optional<std::string> m_customUserAgent;
    std::shared_ptr<const UIKit::UIImage> m_picture;
    // The part of the view the picture shows; none for the whole view.
    std::optional<UIKit::CGRect> m_picturePart;
    // The viewport as last told to the page, in the view's points.
    std::optional<UIKit::CGRect> m_toldViewport;
    bool m_followsScrolls = false;
    // A page has loaded: before it, there is nothing to picture.
    bool m_shownPage = false;
    bool m_pictureInFlight = false;
    // The page changed while a picture was being taken: take another.
    bool m_pictureStale = false;
    std::shared_ptr<UIKit::UIView> m_accessory;
    bool m_pageEditing = false;
    int m_scriptsInFlight = 0;
    std::vector<SnapshotCompletion> m_snapshotWaiters;
    std::optional<WebPage::Appearance> m_toldAppearance;
    std::shared_ptr<UIKit::UIScrollView> m_scrollView;
    // Where the document stands scrolled, as last told to the page.
    UIKit::CGPoint m_toldScroll{};
};

}  // namespace WebKit
