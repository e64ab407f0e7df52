/*
 * Shows one iframe's source either as an embedded component or as a web page framed inside a page
 * built here. Construction puts up only the spinner; configureView, called afterwards, sets the
 * height and picks the branch by parsing the source as an open-URL task. Both branches report back
 * through loaded(), which stops the spinner and tells the delegate, and tasks raised by a
 * component travel through that same delegate. The delegate is held weakly, so its use starts with
 * a lock and allows for a page that is gone.
 */
#include "Html/IframeView.h"

#include "Extensions/UIView+Layout.h"
#include "Html/View/FrameNavigation.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Base/WeakCallback.h"
#include "Foundation/PercentEncoding.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIViewController.h"

#include <cctype>

namespace plexora {

IframeViewDelegate::~IframeViewDelegate() = default;

namespace {

using WebKit::JSValue;

// Runs at document end because it needs the head element to exist. It is added for the main frame
// only, so it sets the width of the page built here and not that of the framed site.
constexpr const char* kIframeViewportScript =
    "var meta = document.createElement('meta'); meta.setAttribute('name', 'viewport'); "
    "meta.setAttribute('content', 'width=device-width'); "
    "document.getElementsByTagName('head')[0].appendChild(meta);";

// Only web pages load in an iframe view; script, data and file URLs do not.
bool isWebURL(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    // The cast to unsigned char matters: std::tolower is undefined for the negative values a plain
    // char can hold for non-ASCII bytes.
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return (scheme == "http" || scheme == "https") && url.compare(colon, 3, "://") == 0 &&
           url.size() > colon + 3;
}

}  // namespace

// The last initialiser reads m_iframe, not the moved-from parameter, so m_iframe must stay
// declared before m_isCustomHeight.
IframeView::IframeView(RIRavaRodidirov::Iframe iframe, RIRavaRodidirov::Application application,
                       std::weak_ptr<IframeViewDelegate> delegate)
    : m_iframe(std::move(iframe)),
      m_application(std::move(application)),
      m_delegate(std::move(delegate)),
      m_isCustomHeight(m_iframe.iframeHeight().has_value()) {
    setTranslatesAutoresizingMaskIntoConstraints(false);
    setUpLoadingView();
}

IframeView::~IframeView() = default;

UIKit::UIActivityIndicatorView& IframeView::activityIndicator() {
    if (!m_activityIndicator) {
        m_activityIndicator =
            UIKit::UIView::make<UIKit::UIActivityIndicatorView>(UIKit::UIActivityIndicatorViewStyle::gray);
        // Stopping is enough to make the spinner vanish, so loaded() needn't remove it.
        m_activityIndicator->setHidesWhenStopped(true);
        m_activityIndicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    return *m_activityIndicator;
}

void IframeView::setUpLoadingView() {
    // The accessor creates the spinner on first use; it must run before m_activityIndicator is
    // added below, which would otherwise be null.
    auto& indicator = activityIndicator();
    addSubview(m_activityIndicator);
    bringSubviewToFront(&indicator);
    indicator.startAnimating();
    const auto guide = safeAreaLayoutGuide();
    UIKit::NSLayoutConstraint::activate(
        {indicator.centerXAnchor().constraintEqualTo(guide->centerXAnchor()),
         indicator.centerYAnchor().constraintEqualTo(guide->centerYAnchor())});
}

void IframeView::configureView() {
    // The constraint has to exist before either branch runs, since renderComponent switches it off
    // through this pointer. Without a declared height it starts at 400 points.
    m_heightConstraint =
        heightAnchor().constraintEqualToConstant(m_iframe.iframeHeight().value_or(defaultHeight));
    m_heightConstraint->setActive(true);
    if (auto info = componentInfo(m_iframe.src, m_application)) {
        renderComponent(*info);
    } else {
        renderIframeWebContent();
    }
}

std::optional<RIRavaRodidirov::ComponentInfo> IframeView::componentInfo(
    const std::string& source, const RIRavaRodidirov::Application& app) {
    // The source goes through the parser as a same-window task, and only the type of the result
    // counts here: anything but a component gives none, which sends configureView to the web
    // branch.
    const auto task =
        RIRavaRodidirov::OpenUrlParser(source, RIRavaRodidirov::WindowType::sameWindow(), app,
                                       RIRavaRodidirov::SDKManager::shared().platformBaseURL(), std::nullopt,
                                       std::nullopt, false, app.defaultEnvironmentInfo())
            .parse();
    // The info lives inside the local task, so it is returned as a copy and never as the pointer.
    if (const auto* info = task.type.as<RIRavaRodidirov::ComponentInfo>()) return *info;
    return std::nullopt;
}

// Decoding first keeps an already encoded address from being encoded twice: "a%20b" becomes "a b"
// and then "a%20b" again, where encoding alone would give "a%2520b". Text that is not valid
// percent encoding, such as "100%", comes back unchanged.
std::optional<std::string> IframeView::decodeAndEncode(const std::string& urlString) {
    const auto decoded = Foundation::Strings::removingPercentEncoding(urlString);
    if (!decoded) return urlString;
    return Foundation::Strings::addingPercentEncoding(*decoded, Foundation::CharacterSet::urlQueryAllowed());
}

// The address is outside content: it shows inside a page of our own, in a
// frame sandboxed as every kept frame is (no script, popup, form, dialog or
// top navigation), and the page itself never goes elsewhere.
void IframeView::renderIframeWebContent() {
    const auto url = decodeAndEncode(m_iframe.src);
    // The check is made on the encoded form, the very string that is framed below. A refused
    // source still counts as loaded, and no web view is created for it.
    if (!url || !isWebURL(*url)) return loaded();
    WebKit::WKWebViewConfiguration configuration;
    addKeptFrameContentRules(configuration.userContentController);
    configuration.userContentController->addUserScript(
        {kIframeViewportScript, WebKit::WKUserScriptInjectionTime::atDocumentEnd, true});
    m_webView = std::make_shared<WebKit::WKWebView>(UIKit::CGRect{}, std::move(configuration));
    // The delegate pointer is weak because this view owns the web view; a strong one would form a
    // cycle.
    m_webView->setNavigationDelegate(
        std::weak_ptr<WebKit::WKNavigationDelegate>(std::static_pointer_cast<IframeView>(sharedView())));
    m_webView->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(m_webView);
    fillSuperView(*m_webView);
    // The web view was added after the spinner and would cover it.
    bringSubviewToFront(m_activityIndicator.get());
    // Cleared before the load starts, since the navigation policy reads it to let this first page
    // in.
    m_showsOwnPage = false;
    m_webView->loadHTMLString(keptFramePage(*url), std::nullopt);
}

// The answer depends on m_showsOwnPage, which webViewDidFinish turns on. The handler must be
// called exactly once for each navigation, as WebKit requires.
void IframeView::webViewDecidePolicyFor(WebKit::WKWebView&, const WebKit::WKNavigationAction& action,
                                        WebKit::PolicyDecision decisionHandler) {
    // Our own page loads; once it has, nothing moves it, and nothing a page
    // asks for ever does. The frame's navigations stay in the frame, only to
    // web pages, and once it shows its page only for the person's tap.
    decisionHandler(keptFramePageMayLoad(action, m_showsOwnPage) ? WebKit::WKNavigationActionPolicy::allow
                                                                 : WebKit::WKNavigationActionPolicy::cancel);
}

// The framed page is another origin's: its height cannot be read, so the
// declared height (or the default) holds.
void IframeView::webViewDidFinish(WebKit::WKWebView&) {
    m_showsOwnPage = true;
    loaded();
}

// Failure is reported just like success, so that the page's loader is not left waiting for this
// element.
void IframeView::webViewDidFail(WebKit::WKWebView&, const Base::Error&) {
    loaded();
}

void IframeView::renderComponent(const RIRavaRodidirov::ComponentInfo& info) {
    auto delegate = m_delegate.lock();
    std::optional<OMLKit::ComponentHeightProperty> height;
    // A declared height is handed to the component as fixed; otherwise it receives none.
    if (auto points = m_iframe.iframeHeight()) height = OMLKit::ComponentHeightProperty::fixed(*points);
    // This view is the component's delegate, so the component's finish arrives in didFinishLoad
    // and ends in loaded(). With the page gone, the router is null.
    m_componentView = UIKit::UIView::make<PageComponentView>(
        info, std::nullopt,
        std::weak_ptr<PageComponentDelegate>(std::static_pointer_cast<IframeView>(sharedView())),
        delegate ? delegate->parentRouter() : nullptr, height, false, 0);
    addSubview(m_componentView);
    fillSuperView(*m_componentView);
    // The component's own height decides from now on.
    m_heightConstraint->setActive(false);
}

void IframeView::loaded() {
    activityIndicator().stopAnimating();
    if (auto delegate = m_delegate.lock()) delegate->iframeViewDidLoad(*this);
}

std::shared_ptr<UIKit::UIViewController> IframeView::parentController() {
    auto delegate = m_delegate.lock();
    return delegate ? delegate->hostController() : nullptr;
}

void IframeView::didFinishLoad(PageComponentView&) {
    loaded();
}

void IframeView::executeIframe(const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) {
    for (const auto& task : openUrlTasks) {
        // Locked anew for each task, because handling one may change the page; tasks left after
        // the delegate has gone are skipped.
        auto delegate = m_delegate.lock();
        if (!delegate) continue;
        const auto& window = task.windowType;
        // A task for the iframe window "a" replaces the iframe of that name with the task's
        // address. An iframe window without a name goes to the open-URL layer like the other
        // kinds.
        if (window.kind() == RIRavaRodidirov::WindowType::Kind::iframe && !window.iframeName().empty()) {
            delegate->reloadIframe({window.iframeName(), task.urlString, std::nullopt});
        } else {
            delegate->executeIframeTasks({task});
        }
    }
}

bool IframeView::isOnlyOneComponentPresent() {
    auto delegate = m_delegate.lock();
    return delegate && delegate->isOnlyOneComponentPresent();
}

}  // namespace plexora
