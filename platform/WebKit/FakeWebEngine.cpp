/*
 * Plays the browser's side of a web view for unit tests. What the view asks through the WebPage
 * overrides is stored in fields for the test to read, and what the test makes the page do goes out
 * through m_client, directly on the caller's stack. Script and PDF answers take another path: they
 * are worked out during the call but delivered by a main queue block that first checks that the
 * page still exists. The engine holds raw pointers to pages it does not own, and a page strikes
 * itself off that list as it is destroyed, so the engine must outlive its pages.
 */
#include "WebKit/FakeWebEngine.h"

#include "Dispatch/DispatchQueue.h"

#include <algorithm>

namespace WebKit {

void FakeURLSchemeTask::didReceiveResponse(const std::string& mimeType, std::size_t expectedLength) {
    m_mimeType = mimeType;
    m_expectedLength = expectedLength;
}

void FakeURLSchemeTask::didReceiveData(const Foundation::Data& data) {
    m_bytes.insert(m_bytes.end(), data.vector().begin(), data.vector().end());
}

FakeWebPage::FakeWebPage(const WKWebViewConfiguration& configuration, WebPageClient& client,
                         std::function<void(FakeWebPage*)> onGone)
    : m_client(client),
      m_onGone(std::move(onGone)),
      m_userScripts(configuration.userContentController->userScripts()) {
    // Scripts, handler names and schemes are copied at construction, so what is registered on the
    // configuration afterwards is unknown to this page.
    for (const auto& [name, handler] : configuration.userContentController->handlers())
        m_handlerNames.push_back(name);
    for (const auto& [scheme, handler] : configuration.urlSchemeHandlers) m_schemes.push_back(scheme);
}

FakeWebPage::~FakeWebPage() {
    *m_alive = false;
    // Runs while the page is still a whole object; the engine only compares the pointer to take it
    // off its list.
    if (m_onGone) m_onGone(this);
}

void FakeWebPage::loadHTMLString(const std::string& html, const std::optional<std::string>& baseURL) {
    m_html = html;
    m_baseURL = baseURL;
    // Without a base URL the document counts as about:blank, and that is the URL main frame
    // messages and navigations then report.
    m_documentURL = baseURL.value_or("about:blank");
    ++m_htmlLoadCount;
}

void FakeWebPage::loadRequest(const std::string& url) {
    // Moves the document URL at once and asks the client for no policy, unlike navigate, which
    // asks but leaves m_documentURL as it was.
    m_loadedURLs.push_back(url);
    m_documentURL = url;
}

void FakeWebPage::evaluateJavaScript(const std::string& script, EvaluateCompletion completion) {
    m_scripts.push_back(script);
    // The evaluator runs inside this call, so only the answer is late. Without an evaluator the
    // script succeeds with an undefined value.
    auto answer = m_evaluator ? m_evaluator(script) : Base::Expected<JSValue, Base::Error>(JSValue());
    Dispatch::DispatchQueue::main().async([alive = std::weak_ptr<bool>(m_alive),
                                           completion = std::move(completion),
                                           answer = std::move(answer)]() mutable {
        // The lock fails once the page and its m_alive are gone; the completion is then destroyed
        // without being called.
        if (alive.lock()) completion(std::move(answer));
    });
}

void FakeWebPage::createPDF(const PDFPaper& paper, PDFCompletion completion) {
    m_pdfPaper = paper;
    // The answer is settled now: a PDF set after this call serves only later requests.
    Base::Expected<Foundation::Data, Base::Error> answer =
        m_pdf ? Base::Expected<Foundation::Data, Base::Error>(*m_pdf)
              : Base::makeUnexpected(Base::makeError<WebEngineError>("the page made no PDF"));
    Dispatch::DispatchQueue::main().async([alive = std::weak_ptr<bool>(m_alive),
                                           completion = std::move(completion),
                                           answer = std::move(answer)]() mutable {
        if (alive.lock()) completion(std::move(answer));
    });
}

void FakeWebPage::setViewportSize(double width, double) {
    m_viewportWidth = width;
}

void FakeWebPage::dispatchTap(double x, double y, Base::UniqueFunction<void()> handled) {
    // The tap's effects, such as an element taking the focus, come before `handled`, which is
    // called even when no handler is set.
    if (m_tapHandler) m_tapHandler(x, y);
    handled();
}

void FakeWebPage::insertText(const std::string& text) {
    if (m_editing) m_typed += text;
}

void FakeWebPage::blurEditing() {
    setEditing(false);
}

void FakeWebPage::setEditing(bool editing, bool userIsInteracting) {
    // A repeated state is not reported. The field is also stored before the client is told, so a
    // client that reacts by calling blurEditing finds nothing left to change.
    if (m_editing == editing) return;
    m_editing = editing;
    m_client.pageEditingDidChange(editing, userIsInteracting);
}

void FakeWebPage::finishLoad(double contentHeight) {
    finishLoad(m_viewportWidth, contentHeight);
}

void FakeWebPage::finishLoad(double contentWidth, double contentHeight) {
    // The size goes first, so the client still counts as loading when it hears it and knows the
    // size when the load finishes.
    m_client.pageContentSizeDidChange(contentWidth, contentHeight);
    m_client.pageDidFinishNavigation();
}

void FakeWebPage::failLoad(const Base::Error& error) {
    m_client.pageDidFailNavigation(error);
}

void FakeWebPage::postMessage(const std::string& name, const std::string& bodyJSON, bool fromMainFrame) {
    if (std::find(m_handlerNames.begin(), m_handlerNames.end(), name) == m_handlerNames.end()) return;
    // A body that is not JSON arrives as an undefined value rather than being dropped.
    WKScriptMessage message{name, JSValue::fromJSON(bodyJSON),
                            WKFrameInfo{fromMainFrame, fromMainFrame ? m_documentURL : "about:srcdoc"}};
    m_client.pageDidReceiveScriptMessage(message);
}

std::optional<WKNavigationActionPolicy> FakeWebPage::navigate(const std::string& url, WKNavigationType type,
                                                              bool inMainFrame, const std::string& frameShows,
                                                              Follower follower) {
    WKNavigationAction action;
    action.navigationType = type;
    action.url = url;
    // A frame's first page is asked for by the document holding it.
    const bool fromMainFrame = inMainFrame || frameShows.empty();
    // With inMainFrame false and an empty frameShows, the source is the main document and the
    // target a frame with no URL yet. With frameShows set, the frame itself is the source.
    action.sourceFrame = WKFrameInfo{fromMainFrame, fromMainFrame ? m_documentURL : "about:srcdoc"};
    action.targetFrame = inMainFrame ? action.sourceFrame : WKFrameInfo{false, frameShows};
    // A link or form stands for the person's tap on it, unless a script follows it.
    action.userGesture = follower == Follower::person &&
                         (type == WKNavigationType::linkActivated || type == WKNavigationType::formSubmitted);
    // Shared with the callback because the client may decide after navigate has returned; such a
    // late decision is neither returned nor recorded.
    auto decided = std::make_shared<std::optional<WKNavigationActionPolicy>>();
    m_client.pageDecidePolicy(action, [decided](WKNavigationActionPolicy policy) { *decided = policy; });
    // An empty optional does not equal allow, so an undecided navigation adds no URL.
    if (*decided == WKNavigationActionPolicy::allow) m_loadedURLs.push_back(url);
    return *decided;
}

void FakeWebPage::requestNewWindow(const std::string& url, WindowOpener opener) {
    WKNavigationAction action;
    action.navigationType = opener.userGesture ? WKNavigationType::linkActivated : WKNavigationType::other;
    action.url = url;
    action.sourceFrame =
        opener.mainFrame ? WKFrameInfo{true, m_documentURL} : WKFrameInfo{false, "about:srcdoc"};
    action.userGesture = opener.userGesture;
    m_client.pageRequestsNewWindow(action);
}

std::shared_ptr<bool> FakeWebPage::runJavaScriptAlert(const std::string& message) {
    auto dismissed = std::make_shared<bool>(false);
    m_client.pageRunJavaScriptAlert(message, WKFrameInfo{true, m_documentURL},
                                    [dismissed] { *dismissed = true; });
    return dismissed;
}

std::shared_ptr<FakeURLSchemeTask> FakeWebPage::startSchemeTask(const std::string& url) {
    auto task = std::make_shared<FakeURLSchemeTask>(url);
    const auto colon = url.find(':');
    // The scheme is the text before the first colon: "app:page" gives "app".
    const std::string scheme = colon == std::string::npos ? std::string() : url.substr(0, colon);
    if (std::find(m_schemes.begin(), m_schemes.end(), scheme) == m_schemes.end()) {
        // An engine sends no request for a scheme nobody handles.
        task->didFailWithError(Base::makeError<WebEngineError>("unsupported URL"));
        return task;
    }
    m_client.pageStartSchemeTask(scheme, task);
    return task;
}

void FakeWebPage::stopSchemeTask(const std::shared_ptr<FakeURLSchemeTask>& task) {
    const auto& url = task->requestURL();
    // Cut at the colon as when the task started, so the client looks up the same handler.
    m_client.pageStopSchemeTask(url.substr(0, url.find(':')), task);
}

Base::Expected<std::unique_ptr<WebPage>, Base::Error> FakeWebEngine::createPage(
    const WKWebViewConfiguration& configuration, WebPageClient& client) {
    auto page = std::make_unique<FakeWebPage>(configuration, client, [this](FakeWebPage* gone) {
        m_pages.erase(std::remove(m_pages.begin(), m_pages.end(), gone), m_pages.end());
    });
    // The caller owns the page; this list only watches it, and the callback above keeps it free of
    // dangling pointers.
    m_pages.push_back(page.get());
    return std::unique_ptr<WebPage>(std::move(page));
}

FakeWebEngine* FakeWebEngine::shared() {
    return dynamic_cast<FakeWebEngine*>(WebEngine::shared().get());
}

}  // namespace WebKit
