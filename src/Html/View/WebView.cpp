/*
 * Shows purified HTML in an embedded web view, made once this view has a superview, and takes its
 * height from the page. If parsing is asked for, the HTML first goes through the parser and the
 * sanitiser while an empty page and a loader show, and the result comes in through reload(). When
 * a load ends, a chain of script calls measures the page, sets the height and tells the scroll
 * delegate, then the navigation delegate. Links and messages from the page are checked here and
 * handed to delegates; the view opens none itself.
 */
#include "Html/View/WebView.h"

#include "Extensions/UIView+Layout.h"
#include "Html/View/BundledWebScript.h"
#include "Html/View/FrameNavigation.h"
#include "Html/View/HtmlSanitizer.h"
#include "Html/View/PlexoraImageWebViewSchemeHandler.h"

#include "RIRavaRodidirov/HTMLParser.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "RIRavaRodidirov/Plexora.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Foundation/PercentEncoding.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIScreen.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace plexora {

WebViewScrollViewDelegate::~WebViewScrollViewDelegate() = default;
WebViewNavigationDelegate::~WebViewNavigationDelegate() = default;
WebViewActionDelegate::~WebViewActionDelegate() = default;
PageViewActionDelegate::~PageViewActionDelegate() = default;

namespace {

using RIRavaRodidirov::WindowType;
using WebKit::JSValue;

// Both viewport scripts append to the head, so they run at document end. This one sets the width
// alone; the next also holds the scale at 1.0.
constexpr const char* kZoomViewportScript =
    "var meta = document.createElement('meta'); meta.setAttribute('name', 'viewport'); "
    "meta.setAttribute('content', "
    "'width=device-width'); document.getElementsByTagName('head')[0].appendChild(meta);";
constexpr const char* kFixedViewportScript =
    "var meta = document.createElement('meta'); meta.setAttribute( 'name', 'viewport' ); meta.setAttribute( "
    "'content', 'width = device-width, initial-scale = 1.0, minimum-scale = 1.0, maximum-scale = 1.0, "
    "user-scalable "
    "= yes' ); document.getElementsByTagName('head')[0].appendChild(meta);";
constexpr const char* kBodyMarginScript =
    "var node = document.createElement(\"style\"); node.innerHTML = \"body { margin:0; }\";"
    "document.body.appendChild(node);";
constexpr const char* kBridgeHandlerNames[] = {"divComponent", "iframeOnClick", "PrintPDFOnClick",
                                               "iframeClick", "EvaluateHeight"};

// Holds the view weakly: the content controller keeps its handlers strongly.
class WebViewMessageHandler final : public WebKit::WKScriptMessageHandler {
public:
    explicit WebViewMessageHandler(std::weak_ptr<UIKit::UIView> view) : m_view(std::move(view)) {}
    void userContentControllerDidReceive(const WebKit::WKScriptMessage& message) override {
        // The held view is a WebView, because webViewConfiguration() passes its own sharedView().
        // A message that comes after the view is gone is dropped.
        if (auto view = m_view.lock()) static_cast<WebView&>(*view).didReceiveScriptMessage(message);
    }

private:
    std::weak_ptr<UIKit::UIView> m_view;
};

std::optional<std::string> textMember(const std::map<std::string, JSValue>& body, const std::string& key) {
    const auto it = body.find(key);
    if (it == body.end()) return std::nullopt;
    return it->second.stringValue();
}

// A link may leave the view only as http(s) or as the platform's own
// relative form; anything else (script, data, file URLs) is dropped.
bool isOpenableLink(const std::string& text) {
    // Leading spaces and control characters are skipped before the check, as URL parsers skip them
    // too; otherwise they would hide a scheme.
    std::size_t start = 0;
    while (start < text.size() && static_cast<unsigned char>(text[start]) <= ' ') ++start;
    const std::string trimmed = text.substr(start);
    const auto colon = trimmed.find(':');
    const auto stop = trimmed.find_first_of("/?#");
    // A colon ends a scheme just when no slash, question mark or hash stands before it. In
    // "/page?t=a:b" the stop is at 0 and the colon at 9, so it passes as relative. "mailto:x" has
    // no stop, gives the scheme mailto and is refused. Text that is empty after trimming is
    // refused too.
    if (colon == std::string::npos || (stop != std::string::npos && stop < colon)) return !trimmed.empty();
    std::string scheme = trimmed.substr(0, colon);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https";
}

std::string hexText(const UIKit::UIColor& color) {
    double r = 0, g = 0, b = 0, a = 0;
    if (!color.getRed(&r, &g, &b, &a)) r = g = b = 0;
    // Eight characters hold the hash, six digits and the closing zero. The colour (1, 0.5, 0)
    // rounds to 255, 128 and 0 and gives #FF8000. Alpha is left out, and a colour without RGB
    // parts comes out black.
    char text[8];
    std::snprintf(text, sizeof text, "#%02lX%02lX%02lX", std::lround(r * 255), std::lround(g * 255),
                  std::lround(b * 255));
    return text;
}

}  // namespace

// The text is copied into m_htmlString before html is moved in the body. m_parseFirstHtml reads
// m_options, because the options parameter has been moved from by then; so it must stay declared
// after m_options.
WebView::WebView(SanitizedHTML html, RIRavaRodidirov::Application application, Options options)
    : UIView(UIKit::CGRect{0, 0, UIKit::UIScreen::main().bounds().width(), 1}),
      m_htmlString(html.html()),
      m_application(std::move(application)),
      m_options(std::move(options)),
      m_parseFirstHtml(m_options.allowParsing) {
    if (m_parseFirstHtml) m_unparsedHtml = std::move(html);
    m_heightConstraint = heightAnchor().constraintEqualToConstant(0);
    // A page taller than its host may be cut rather than push the host out.
    m_heightConstraint->setPriority(UIKit::LayoutPriority::required - 1);
    m_heightConstraint->setActive(true);
}

WebView::~WebView() {
    if (m_webView)
        m_webView->configuration().userContentController->removeScriptMessageHandler(
            "jsscriptmessageHandler");
}

void WebView::didMoveToSuperview() {
    UIView::didMoveToSuperview();
    // Removal from a superview ends up here as well, with none set, and then creates nothing.
    if (superview()) webView();
}

WebKit::WKWebView& WebView::webView() {
    if (!m_webView) {
        // m_webView must be set before load() or parseHtmlString() runs below: both come back to
        // webView(), which would otherwise create a second view without end.
        m_webView = std::make_shared<WebKit::WKWebView>(UIKit::CGRect{0, 0, frame().width(), 1},
                                                        webViewConfiguration());
        auto self = std::static_pointer_cast<WebView>(sharedView());
        m_webView->setNavigationDelegate(std::weak_ptr<WebKit::WKNavigationDelegate>(self));
        m_webView->setUIDelegate(std::weak_ptr<WebKit::WKUIDelegate>(self));
        m_webView->setTranslatesAutoresizingMaskIntoConstraints(false);
        std::weak_ptr<UIKit::UIView> weakSelf = self;
        // Changes of the laid-out size arrive here at any time; documentHeightDidChange() ignores
        // them until a measurement has switched following on.
        m_webView->setContentSizeObserver(Base::weakCallback<WebView>(
            weakSelf, [](WebView& view, UIKit::CGSize size) { view.documentHeightDidChange(size.height); }));
        addSubview(m_webView);
        fillSuperView(*m_webView);
        // reload() clears m_parseFirstHtml, so a view whose owner reloads it before it is placed
        // shows the owner's HTML without parsing it.
        if (m_parseFirstHtml) {
            parseHtmlString();
        } else {
            load(m_htmlString);
        }
    }
    return *m_webView;
}

// Nothing stale shows while the parser works: an empty page under the loader.
void WebView::parseHtmlString() {
    // The first flag makes the parse happen once. The second must be set before the parser starts,
    // since parsed() drops a result that arrives while it is false.
    m_parseFirstHtml = false;
    m_parsing = true;
    load({});
    showLoader();
    std::weak_ptr<UIKit::UIView> weakSelf = sharedView();
    RIRavaRodidirov::HTMLParser(m_htmlString, m_application, false, std::nullopt)
        .parse()
        .tap(Base::weakCallback<WebView>(
            weakSelf,
            [weakSelf](WebView& self, const Promises::Promise<RIRavaRodidirov::ParsedHTML>::Result& page) {
                if (!page) return self.parsed(Base::makeUnexpected(page.error()));
                if (!self.m_sanitizer) self.m_sanitizer = HtmlSanitizer::make();
                // The parser's page is new HTML, so it has to pass the sanitiser although its
                // input had passed already. A failure in either step reaches parsed() as an error.
                self.m_sanitizer->sanitize(
                    page->htmlString,
                    Base::weakCallback<WebView>(
                        weakSelf, [](WebView& view, Base::Expected<SanitizedHTML, Base::Error> html) {
                            view.parsed(std::move(html));
                        }));
            }));
}

// The parse's page, or the HTML as given (which passed the sanitiser
// already); an owner's reload meanwhile wins.
void WebView::parsed(Base::Expected<SanitizedHTML, Base::Error> html) {
    auto keep = sharedView();
    // This runs inside the sanitiser's own completion: it goes once that returns.
    if (m_sanitizer) Dispatch::DispatchQueue::main().async([done = std::move(m_sanitizer)] {});
    if (!m_parsing) return;
    m_parsing = false;
    hideLoader();
    // m_unparsedHtml is set here: the constructor fills it under the same flag that starts the
    // parse, and m_parsing lets this point be reached just once.
    auto shown = html ? std::move(*html) : std::move(*m_unparsedHtml);
    m_unparsedHtml.reset();
    reload(std::move(shown), m_application);
}

void WebView::showLoader() {
    if (!m_activityIndicator) {
        m_activityIndicator =
            UIKit::UIView::make<UIKit::UIActivityIndicatorView>(UIKit::UIActivityIndicatorViewStyle::gray);
        m_activityIndicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    addSubview(m_activityIndicator);
    centerToSuperView(*m_activityIndicator);
    m_activityIndicator->startAnimating();
}

void WebView::hideLoader() {
    // Nothing to hide if the loader was never shown; the indicator is kept for the next time.
    if (!m_activityIndicator) return;
    m_activityIndicator->removeFromSuperview();
    m_activityIndicator->stopAnimating();
}

WebKit::WKWebViewConfiguration WebView::webViewConfiguration() {
    std::string viewport = m_options.allowZoomAction ? kZoomViewportScript : kFixedViewportScript;
    // Both scripts end with a semicolon, so they can be joined into one. The margin rule needs
    // document.body, which exists at document end.
    if (m_options.insideDisplayElement) viewport += kBodyMarginScript;
    WebKit::WKWebViewConfiguration configuration;
    addKeptFrameContentRules(configuration.userContentController);
    auto& content = *configuration.userContentController;
    content.addUserScript({viewport, WebKit::WKUserScriptInjectionTime::atDocumentEnd, true});
    auto handler = std::make_shared<WebViewMessageHandler>(sharedView());
    content.add(handler, "jsscriptmessageHandler");
    // The handler names are registered together with the bridge script, so without the script the
    // page finds none of them. The script goes into the main frame alone, which matches the frame
    // check in didReceiveScriptMessage().
    if (const auto bridge = bundledWebScript("JavaScriptBridge"); !bridge->empty()) {
        content.addUserScript({*bridge, WebKit::WKUserScriptInjectionTime::atDocumentEnd, true});
        for (const char* name : kBridgeHandlerNames) content.add(handler, name);
    }
    configuration.setURLSchemeHandler(std::make_shared<PlexoraImageWebViewSchemeHandler>(), "plexora-image");
    return configuration;
}

void WebView::load(const std::string& html) {
    // Set again at each load, because a navigation to "link" clears it; while it is false,
    // messages from the page are ignored.
    m_showingOwnDocument = true;
    webView().loadHTMLString(html, std::nullopt);
}

void WebView::reload(SanitizedHTML html, RIRavaRodidirov::Application application) {
    // The second member tells whether that load has ended. The same HTML asked for again while it
    // still loads is skipped; once it has finished or failed, the same HTML loads anew.
    if (m_reloadedHtmlString && m_reloadedHtmlString->first == html.html() && !m_reloadedHtmlString->second)
        return;
    m_parseFirstHtml = false;
    // Clearing m_parsing is what makes the result of a running parse be dropped when it arrives.
    if (m_parsing) {
        m_parsing = false;
        hideLoader();
    }
    m_reloadedHtmlString = std::make_pair(html.html(), false);
    m_htmlString = html.html();
    m_application = std::move(application);
    if (!m_webView) {
        // Creating the view already loads m_htmlString, so a load() after it would load the page
        // twice. The new HTML therefore has to be stored before this.
        webView();
        return;
    }
    load(m_htmlString);
}

void WebView::setHeight(UIKit::CGFloat height) {
    // m_webViewHeight repeats the constraint's value for documentHeightDidChange() to compare
    // with, so height changes have to go through this method.
    m_webViewHeight = height;
    m_heightConstraint->setConstant(height);
}

void WebView::webViewDidFinish(WebKit::WKWebView&) {
    auto keep = sharedView();
    // Following stays off until the new page is measured; otherwise its first layout, compared
    // with a height of 1, would use up the follow-ups.
    m_followsDocument = false;
    m_initialRenderingHeight = 1;
    setHeight(1);
    if (m_reloadedHtmlString) m_reloadedHtmlString->second = true;
    measureAfterLoad();
    updateBgColor();
}

// A load that failed still ends: the owner's loaders must not wait for ever.
void WebView::webViewDidFail(WebKit::WKWebView&, const Base::Error&) {
    auto keep = sharedView();
    if (m_reloadedHtmlString) m_reloadedHtmlString->second = true;
    // With no height given, the view keeps the height it had, and just the navigation delegate
    // hears that the load is over.
    loadEnded(std::nullopt);
}

void WebView::measureAfterLoad() {
    std::weak_ptr<UIKit::UIView> weakSelf = sharedView();
    // Two script calls in a row: the document must answer with a state before its height is asked
    // for. An error or no state ends the load without a height. If the view goes away in between,
    // the chain stops without a word.
    webView().evaluateJavaScript(
        "document.readyState",
        Base::weakCallback<WebView>(weakSelf, [weakSelf](WebView& self,
                                                         Base::Expected<JSValue, Base::Error> state) {
            if (!state || state->type() == JSValue::Type::null || state->type() == JSValue::Type::undefined) {
                return self.loadEnded(std::nullopt);
            }
            self.webView().evaluateJavaScript(
                maximumHeightScript,
                Base::weakCallback<WebView>(weakSelf,
                                            [](WebView& again, Base::Expected<JSValue, Base::Error> h) {
                                                again.loadEnded(h ? h->numberValue() : std::nullopt);
                                            }));
        }));
}

void WebView::loadEnded(std::optional<UIKit::CGFloat> height) {
    auto keep = sharedView();
    if (height) {
        m_initialRenderingHeight = *height;
        setHeight(*height);
        // Following starts after the height is set, with a fresh allowance of follow-ups for this
        // page.
        m_followsDocument = true;
        m_documentFollowUps = 0;
        if (auto d = m_scrollDelegate.lock()) d->updateNewHeight(*height, *this);
        // Size changes reported before this moment were ignored, so the present size is looked at
        // once by hand.
        documentHeightDidChange(webView().contentSize().height);
    }
    if (auto d = m_navigationDelegate.lock()) d->webViewDidFinish(*this);
}

namespace {

// The height a view takes for a document laid out at `laidOut`: the whole document's, when it came
// out taller than the view's `height` by more than a rounding.
std::optional<double> tallerDocument(double laidOut, double height) {
    // Half a point of difference counts as rounding: for a view of 100, a document of 100.5
    // changes nothing, while 100.6 gives 101. A document shorter than the view never gives a
    // height.
    if (laidOut <= height + 0.5) return std::nullopt;
    return std::ceil(laidOut);
}

}  // namespace

void WebView::reevaluateHeight() {
    m_followsDocument = false;
    // Goes back to the height measured after the load, so both scripts run at that height and not
    // at one grown since. Following is off, so size changes on the way do not interfere.
    setHeight(m_initialRenderingHeight);
    std::weak_ptr<UIKit::UIView> weakSelf = sharedView();
    webView().evaluateJavaScript(
        maximumHeightScript,
        Base::weakCallback<WebView>(
            weakSelf, [weakSelf](WebView& self, Base::Expected<JSValue, Base::Error> maximum) {
                // If either script gives no number, the method ends here: the view keeps the
                // initial height, following stays off and the scroll delegate is not told.
                if (!maximum || !maximum->numberValue()) return;
                const double m1 = *maximum->numberValue();
                self.webView().evaluateJavaScript(
                    minimumHeightScript,
                    Base::weakCallback<WebView>(
                        weakSelf, [m1](WebView& view, Base::Expected<JSValue, Base::Error> minimum) {
                            if (!minimum || !minimum->numberValue()) return;
                            const double m = *minimum->numberValue();
                            std::ostringstream line;
                            line << "Max_Height-" << m1 << " Min_Height-" << m << " scrollViewContentSize-"
                                 << view.webView().contentSize().width << "x"
                                 << view.webView().contentSize().height;
                            RIRavaRodidirov::printOnDebug(line.str());
                            // With an initial height of 300, a minimum of 300 is kept as it is,
                            // while a minimum of 420 gives 436. If the document is already laid
                            // out at 500.2, the check below raises that to 501.
                            double height = m == view.m_initialRenderingHeight ? m : m + 16;
                            view.m_followsDocument = true;
                            view.m_documentFollowUps = 0;
                            // A document already laid out taller than that is followed at once:
                            // shrunk for a moment and grown again, the view would make the list
                            // that shows it jump, and its page resize and ask to be measured anew.
                            if (auto whole = tallerDocument(view.webView().contentSize().height, height)) {
                                height = *whole;
                                // Taking the document's height at once counts as the first
                                // follow-up, so two more remain.
                                view.m_documentFollowUps = 1;
                            }
                            view.setHeight(height);
                            if (auto d = view.m_scrollDelegate.lock()) d->updateNewHeight(height, view);
                        }));
            }));
}

// The measurement ran before the page was laid out at the view's size (its
// fonts, its width): a document that came out taller would scroll inside its
// view, so the view takes the document's height. A document that grows with
// its view is followed only a few times.
void WebView::documentHeightDidChange(UIKit::CGFloat height) {
    constexpr int kMostFollowUps = 3;
    const auto whole = tallerDocument(height, m_webViewHeight);
    // Needs a finished measurement, a document taller than the view and a follow-up left. A view
    // of 200 with a document of 230.2 grows to 231; the same size reported again is then within
    // the view and costs nothing.
    if (!m_followsDocument || !whole || m_documentFollowUps >= kMostFollowUps) return;
    ++m_documentFollowUps;
    // Set before the delegate is told, so an owner that lays out inside the call already sees the
    // new height.
    setHeight(*whole);
    if (auto d = m_scrollDelegate.lock()) d->updateNewHeight(*whole, *this);
}

void WebView::updateBgColor() {
    if (!m_options.bgColor) return;
    // A clear colour is a matter of the view: it must also stop being opaque for what lies behind
    // it to show. Other colours are written into the page's body, so this runs again after each
    // finished load.
    if (*m_options.bgColor == UIKit::UIColor::clear()) {
        webView().setBackgroundColor(UIKit::UIColor::clear());
        webView().setOpaque(false);
        return;
    }
    // hexText() gives a hash and hexadecimal digits alone, so its text cannot end the quoted
    // script string.
    webView().evaluateJavaScript("document.body.style.background = '" + hexText(*m_options.bgColor) + "';",
                                 [](Base::Expected<JSValue, Base::Error>) {});
}

void WebView::didReceiveScriptMessage(const WebKit::WKScriptMessage& message) {
    auto keep = sharedView();
    // The bridge answers our document's main frame only: not an injected
    // subframe, not a page the view was navigated to.
    if (!message.frameInfo.isMainFrame || !m_showingOwnDocument) return;
    // Handled before the body is read, because this message needs no dictionary; the others are
    // dropped without one. The wait is followed by a weak call, so a view that is gone by then is
    // not measured.
    if (message.name == "EvaluateHeight") {
        std::weak_ptr<UIKit::UIView> weakSelf = sharedView();
        Dispatch::DispatchQueue::main().asyncAfter(
            heightReevaluationDelay,
            Base::weakCallback<WebView>(weakSelf, [](WebView& self) { self.reevaluateHeight(); }));
        return;
    }
    const auto body = message.body.dictionary();
    if (!body) return;
    if (message.name == "divComponent") return handleDivEvent(*body);
    if (message.name == "iframeOnClick") return handleIframeInlineEvent(*body);
    if (message.name == "PrintPDFOnClick") return handlePrintAndPDFAction(*body);
    if (message.name == "iframeClick") return handleIframeEvent(*body);
}

void WebView::handOver(const RIRavaRodidirov::OpenUrlTask& task) {
    // Without an action delegate the task is dropped, and nothing opens.
    if (auto d = m_actionDelegate.lock()) d->executeWebViewOpenUrlTask(task);
}

namespace {
// Puts a link into a task for the owner. The fallback is a second window choice for the parser,
// and callers that have none pass an empty one. The base URL is read from the SDK at the moment of
// the tap.
RIRavaRodidirov::OpenUrlTask buildTask(const std::string& url, WindowType window,
                                       std::optional<WindowType> fallback,
                                       const RIRavaRodidirov::Application& application,
                                       RIRavaRodidirov::OptionalEnvironmentInfo environment = {}) {
    return RIRavaRodidirov::OpenUrlParser(url, std::move(window), application,
                                          RIRavaRodidirov::SDKManager::shared().platformBaseURL(),
                                          std::nullopt, std::move(fallback), false, std::move(environment))
        .parse();
}
}  // namespace

void WebView::handleDivEvent(const std::map<std::string, JSValue>& body) {
    const auto url = textMember(body, "urlString");
    if (!url || !isOpenableLink(*url)) return;
    // The one handler that passes the application's default environment along; the others leave it
    // empty.
    handOver(buildTask(*url, WindowType(WindowType::Kind::sameWindow),
                       WindowType(WindowType::Kind::newWindow), m_application,
                       m_application.defaultEnvironmentInfo()));
}

void WebView::handleIframeInlineEvent(const std::map<std::string, JSValue>& body) {
    const auto link = textMember(body, "link");
    if (!link || !isOpenableLink(*link)) return;
    const auto window = textMember(body, "window");
    if (!window) {
        return handOver(buildTask(*link, WindowType(WindowType::Kind::sameWindow),
                                  WindowType(WindowType::Kind::newWindow), m_application));
    }
    // These three names describe a kind of window and become a task. Any other name, say
    // "details", is taken as the name of a frame and goes to the owner with the link through
    // reloadIframeWindow().
    if (*window == "new window" || *window == "same window" || *window == "popup window") {
        return handOver(buildTask(*link, WindowType(*window, "", ""), WindowType(WindowType::Kind::newWindow),
                                  m_application));
    }
    if (auto d = m_actionDelegate.lock()) d->reloadIframeWindow(*link, *window);
}

void WebView::handlePrintAndPDFAction(const std::map<std::string, JSValue>& body) {
    const auto action = textMember(body, "actionToPerform");
    auto d = m_pageViewDelegate.lock();
    // Without a page delegate there is nobody to print, so the message is dropped. An action other
    // than the two below does nothing.
    if (!action || !d) return;
    if (*action == "print") d->printPage();
    if (*action == "pdf") d->generatePDF(std::nullopt);
}

void WebView::handleIframeEvent(const std::map<std::string, JSValue>& body) {
    const auto source = textMember(body, "source");
    if (!source || !isOpenableLink(*source)) return;
    handOver(buildTask(*source, WindowType(WindowType::Kind::sameWindow),
                       WindowType(WindowType::Kind::newWindow), m_application));
}

void WebView::webViewDecidePolicyFor(WebKit::WKWebView&, const WebKit::WKNavigationAction& action,
                                     WebKit::PolicyDecision decisionHandler) {
    auto keep = sharedView();
    // The navigation delegate hears of each navigation first, those cancelled further down
    // included; its call returns nothing that could change the decision. From here each path calls
    // decisionHandler exactly once, as WebKit demands.
    if (auto d = m_navigationDelegate.lock()) d->webViewDecidePolicyFor(*this, action);
    const bool mainFrame = action.targetFrame && action.targetFrame->isMainFrame;
    // A form's submission leaves as a tapped link does: the snippet never
    // gives its place to another server's page.
    const bool tapped = action.navigationType == WebKit::WKNavigationType::linkActivated ||
                        action.navigationType == WebKit::WKNavigationType::formSubmitted;
    const bool blank = !action.url || *action.url == "link" || *action.url == "about:blank";
    if (!mainFrame) {
        // A frame's navigations stay in the frame: a web page loads there,
        // nothing else does, and nothing a frame does leaves the view. Once
        // it shows its page, only the person's tap loads it again.
        const bool stays = (!tapped || blank || isOpenableLink(*action.url)) && isKeptFramesOwnLoad(action);
        return decisionHandler(stays ? WebKit::WKNavigationActionPolicy::allow
                                     : WebKit::WKNavigationActionPolicy::cancel);
    }
    // Reached for the main frame alone. A missing address and about:blank are how the view's own
    // HTML may arrive, so they load and leave the flag as it is. The address "link" loads too, but
    // the view then counts as showing another document.
    if (blank) {
        if (action.url && *action.url != "about:blank") m_showingOwnDocument = false;
        return decisionHandler(WebKit::WKNavigationActionPolicy::allow);
    }
    // Only the person's tap on the view's own document hands a link over; a
    // frame's script, a refresh or a reload never takes the view elsewhere.
    if (!tapped || !action.userGesture) return decisionHandler(WebKit::WKNavigationActionPolicy::cancel);
    std::string cleaned = *action.url;
    if (cleaned.find("about:blank") != std::string::npos) {
        std::string without;
        // Cuts out every "about:blank" and then decodes what is left. For "about:blank%2Fpage" the
        // first match is at 0, the search goes on at 11 and finds no other, so "%2Fpage" remains
        // and decodes to "/page". An address without that text is never decoded, and one that
        // cannot be decoded is used as cut.
        for (std::size_t at = 0;;) {
            const auto next = cleaned.find("about:blank", at);
            // When next is npos the count is far too large, and substr then stops at the end of
            // the text.
            without += cleaned.substr(at, next - at);
            if (next == std::string::npos) break;
            at = next + std::string("about:blank").size();
        }
        cleaned = Foundation::Strings::removingPercentEncoding(without).value_or(without);
    }
    // The view stays on its document whether or not the link is handed over, so the answer is
    // given before the last check.
    decisionHandler(WebKit::WKNavigationActionPolicy::cancel);
    // Decoding may have made a script URL of an inert one: check what is left.
    if (!isOpenableLink(cleaned)) return;
    handOver(buildTask(cleaned, WindowType(WindowType::Kind::sameWindow), std::nullopt, m_application));
}

// New windows never load here: the task goes to the owner, who opens it
// outside, and only for the person's tap on the view's own document.
void WebView::webViewCreateWebViewWith(WebKit::WKWebView&, const WebKit::WKNavigationAction& action) {
    auto keep = sharedView();
    // The source frame is what counts here, since a new window has no target frame yet; a tap
    // inside a kept frame opens nothing.
    if (!action.userGesture || !action.sourceFrame.isMainFrame) return;
    if (!action.url || *action.url == "link" || !isOpenableLink(*action.url)) return;
    handOver(buildTask(*action.url, WindowType(WindowType::Kind::newWindow), std::nullopt, m_application));
}

}  // namespace plexora
