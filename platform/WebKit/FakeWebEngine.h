#pragma once
// An engine without JavaScript for unit tests: each page records what its
// view asked (HTML, URLs, scripts, viewport) and a test says what the page
// does (finishes, fails, posts a message, follows a link) and what scripts
// answer. Answers reach the view on the main queue, as a real engine's do.

#include "WebKit/WKWebViewConfiguration.h"
#include "WebKit/WebEngine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace WebKit {

class FakeWebPage;

// A scheme request the test started; it keeps what the handler answered.
class FakeURLSchemeTask final : public WKURLSchemeTask {
public:
    explicit FakeURLSchemeTask(std::string url) : m_url(std::move(url)) {}
    const std::string& requestURL() const override { return m_url; }
    void didReceiveResponse(const std::string& mimeType, std::size_t expectedLength) override;
    void didReceiveData(const Foundation::Data& data) override;
    void didFinish() override { m_finished = true; }
    void didFailWithError(const Base::Error& error) override { m_error = error; }

    const std::optional<std::string>& mimeType() const { return m_mimeType; }
    std::size_t expectedLength() const { return m_expectedLength; }
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    bool finished() const { return m_finished; }
    const std::optional<Base::Error>& error() const { return m_error; }

private:
    std::string m_url;
    std::optional<std::string> m_mimeType;
    std::size_t m_expectedLength = 0;
    std::vector<std::uint8_t> m_bytes;
    bool m_finished = false;
    std::optional<Base::Error> m_error;
};

class FakeWebPage final : public WebPage {
public:
    using Evaluator = std::function<Base::Expected<JSValue, Base::Error>(const std::string& script)>;

    FakeWebPage(const WKWebViewConfiguration& configuration, WebPageClient& client,
                std::function<void(FakeWebPage*)> onGone);
    ~FakeWebPage() override;

    void loadHTMLString(const std::string& html, const std::optional<std::string>& baseURL) override;
    void loadRequest(const std::string& url) override;
    void evaluateJavaScript(const std::string& script, EvaluateCompletion completion) override;
    void createPDF(const PDFPaper& paper, PDFCompletion completion) override;
    // The sheet of the last PDF asked for.
    const std::optional<PDFPaper>& pdfPaper() const { return m_pdfPaper; }
    void setViewportSize(double width, double height) override;
    void setDocumentScroll(double x, double y) override { m_documentScroll = {x, y}; }
    // Where the view last scrolled the document to.
    std::pair<double, double> documentScroll() const { return m_documentScroll; }
    void dispatchTap(double x, double y, Base::UniqueFunction<void()> handled) override;
    void insertText(const std::string& text) override;
    void blurEditing() override;
    void setAppearance(const Appearance& appearance) override { m_appearance = appearance; }
    std::optional<std::string> drawnHTML() const override { return m_html; }
    // How the view last asked the page to be drawn; none until it asked.
    const std::optional<Appearance>& appearance() const { return m_appearance; }

    // What the view asked.
    const std::optional<std::string>& html() const { return m_html; }
    const std::optional<std::string>& baseURL() const { return m_baseURL; }
    int htmlLoadCount() const { return m_htmlLoadCount; }
    const std::vector<std::string>& loadedURLs() const { return m_loadedURLs; }
    const std::vector<std::string>& evaluatedScripts() const { return m_scripts; }
    const std::vector<WKUserScript>& userScripts() const { return m_userScripts; }
    const std::vector<std::string>& handlerNames() const { return m_handlerNames; }
    double viewportWidth() const { return m_viewportWidth; }

    // What the page does.
    void setEvaluator(Evaluator evaluator) { m_evaluator = std::move(evaluator); }
    void setPDF(Foundation::Data pdf) { m_pdf = std::move(pdf); }
    // What a tap at a point does; taps do nothing until a test says.
    void setTapHandler(std::function<void(double x, double y)> handler) { m_tapHandler = std::move(handler); }
    // The main frame now shows another document (a link it followed); frames
    // report their own URL as their documents do.
    void setDocumentURL(std::string url) { m_documentURL = std::move(url); }
    const std::string& documentURL() const { return m_documentURL; }
    void finishLoad(double contentHeight);
    // A document of its own width, wider than the viewport, say.
    void finishLoad(double contentWidth, double contentHeight);
    void failLoad(const Base::Error& error);
    // Delivered only to a registered handler name, as the engine would.
    void postMessage(const std::string& name, const std::string& bodyJSON, bool fromMainFrame = true);
    // Who followed a link or sent a form: the person by a tap, or a script.
    enum class Follower { person, script };
    // A navigation of the given kind (a link or form the person's tap unless
    // a script follows it); answers the view's decision (none while the view
    // has not decided). A frame's navigation loads into a frame that shows
    // `frameShows` (none: its first load).
    std::optional<WKNavigationActionPolicy> navigate(const std::string& url, WKNavigationType type,
                                                     bool inMainFrame = true,
                                                     const std::string& frameShows = {},
                                                     Follower follower = Follower::person);
    // Who asked for a new window: by default the person, tapping a link of the main frame.
    struct WindowOpener {
        bool mainFrame = true;
        bool userGesture = true;
    };
    void requestNewWindow(const std::string& url, WindowOpener opener);
    void requestNewWindow(const std::string& url) { requestNewWindow(url, WindowOpener{}); }
    // An editable element takes the focus (by a script, or by a tap on it)
    // or leaves it.
    void setEditing(bool editing, bool userIsInteracting = false);
    bool isEditing() const { return m_editing; }
    // What was typed into the focused element, in order.
    const std::string& typedText() const { return m_typed; }
    // A script's alert(); the answer turns true once the alert is dismissed.
    std::shared_ptr<bool> runJavaScriptAlert(const std::string& message);
    std::shared_ptr<FakeURLSchemeTask> startSchemeTask(const std::string& url);
    void stopSchemeTask(const std::shared_ptr<FakeURLSchemeTask>& task);

private:
    WebPageClient& m_client;
    std::function<void(FakeWebPage*)> m_onGone;
    std::vector<WKUserScript> m_userScripts;
    std::vector<std::string> m_handlerNames;
    std::vector<std::string> m_schemes;
    std::optional<Appearance> m_appearance;
    std::optional<std::string> m_html;
    std::optional<std::string> m_baseURL;
    std::string m_documentURL = "about:blank";
    int m_htmlLoadCount = 0;
    std::vector<std::string> m_loadedURLs;
    std::vector<std::string> m_scripts;
    Evaluator m_evaluator;
    std::function<void(double, double)> m_tapHandler;
    std::optional<Foundation::Data> m_pdf;
    std::optional<PDFPaper> m_pdfPaper;
    double m_viewportWidth = 0;
    std::pair<double, double> m_documentScroll{0, 0};
    bool m_editing = false;
    std::string m_typed;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class FakeWebEngine final : public WebEngine {
public:
    Base::Expected<std::unique_ptr<WebPage>, Base::Error> createPage(
        const WKWebViewConfiguration& configuration, WebPageClient& client) override;
    // Live pages in the order they were made.
    const std::vector<FakeWebPage*>& pages() const { return m_pages; }
    FakeWebPage* lastPage() const { return m_pages.empty() ? nullptr : m_pages.back(); }
    // The shared engine when it is a fake, else null.
    static FakeWebEngine* shared();

private:
    std::vector<FakeWebPage*> m_pages;
};

}  // namespace WebKit
