#pragma once
// The engine behind web views. A WKWebView asks the shared engine for a page
// and talks to it only through WebPage; the page answers through
// WebPageClient, always on the main thread.
//
// Two engines: FakeWebEngine (no script; a test says what the page answers)
// and ChromiumWebEngine (a real browser, one process for every page).

#include "WebKit/WKTypes.h"

#include "Base/Error.h"
#include "Base/Expected.h"
#include "Base/UniqueFunction.h"
#include "Foundation/Data.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace WebKit {

class WKURLSchemeTask;
class WKWebViewConfiguration;

using EvaluateCompletion = Base::UniqueFunction<void(Base::Expected<JSValue, Base::Error>)>;
using PDFCompletion = Base::UniqueFunction<void(Base::Expected<Foundation::Data, Base::Error>)>;
// A PDF's sheet in points; the printable area is the whole sheet.
struct PDFPaper {
    double width = 612;
    double height = 792;
};

// A PNG of what the page's viewport shows, and where in the view the
// viewport's top stood when it was drawn.
struct PagePicture {
    Foundation::Data png;
    double top = 0;
};
using PictureCompletion = Base::UniqueFunction<void(Base::Expected<PagePicture, Base::Error>)>;

using PolicyDecision = Base::UniqueFunction<void(WKNavigationActionPolicy)>;
// Called once, when the person has dismissed the page's alert.
using AlertCompletion = Base::UniqueFunction<void()>;

class WebPageClient {
public:
    virtual ~WebPageClient();
    // Called once for every navigation of any frame except the load the view
    // itself started; the decision must be called exactly once.
    virtual void pageDecidePolicy(const WKNavigationAction& action, PolicyDecision decision) = 0;
    virtual void pageDidFinishNavigation() = 0;
    virtual void pageDidFailNavigation(const Base::Error& error) = 0;
    // A navigation that a newer load of the view cut short: it failed, and
    // the view goes on loading the newer one.
    virtual void pageDidAbandonNavigation(const Base::Error& error) = 0;
    virtual void pageDidReceiveScriptMessage(const WKScriptMessage& message) = 0;
    // A link or script asked for a new window; the engine never opens one.
    virtual void pageRequestsNewWindow(const WKNavigationAction& action) = 0;
    virtual void pageContentSizeDidChange(double width, double height) = 0;
    // A script's alert(); the page waits until the completion runs. An
    // engine that shows no alerts runs it at once.
    virtual void pageRunJavaScriptAlert(const std::string& message, const WKFrameInfo& frame,
                                        AlertCompletion completion);
    virtual void pageStartSchemeTask(const std::string& scheme, std::shared_ptr<WKURLSchemeTask> task) = 0;
    virtual void pageStopSchemeTask(const std::string& scheme,
                                    const std::shared_ptr<WKURLSchemeTask>& task) = 0;
    // The main frame's focused element now takes typing (an editable
    // element), or no longer does. `userIsInteracting`: the focus followed
    // a tap on the page rather than a script alone.
    virtual void pageEditingDidChange(bool editing, bool userIsInteracting);
};

class WebPage {
public:
    virtual ~WebPage();
    // The document's URL is baseURL, or an opaque one of the engine's.
    virtual void loadHTMLString(const std::string& html, const std::optional<std::string>& baseURL) = 0;
    virtual void loadRequest(const std::string& url) = 0;
    virtual void evaluateJavaScript(const std::string& script, EvaluateCompletion completion) = 0;
    virtual void createPDF(const PDFPaper& paper, PDFCompletion completion) = 0;
    virtual void setViewportSize(double width, double height) = 0;
    // For a view taller than its viewport: the point of the view the
    // viewport's top stands at, the page scrolled there before it is
    // pictured or tapped. None: the viewport is the whole view and the page
    // keeps its own scroll.
    virtual void setViewportTop(std::optional<double> top);
    // Where the document stands scrolled in its viewport, in CSS pixels: the
    // view's scroll view was scrolled there. An engine that draws nothing
    // has nothing to scroll.
    virtual void setDocumentScroll(double x, double y);
    // A person's tap at a point of the view, in CSS pixels (the view's
    // points, wherever the viewport stands); `handled` runs once the page
    // has taken it (and goes unrun with a page that is gone).
    virtual void dispatchTap(double x, double y, Base::UniqueFunction<void()> handled) = 0;
    // Typing into the focused element, and the focus leaving it (the
    // keyboard went away on the app's side); nothing while none is focused.
    virtual void insertText(const std::string& text);
    virtual void blurEditing();

    // How the page is drawn for its view: in the dark colour scheme its styles
    // see (prefers-color-scheme) while the view is drawn in the dark look, and
    // on no ground of its own where the view is not opaque. An engine that
    // draws nothing has no use for it.
    struct Appearance {
        bool prefersDark = false;
        bool drawsBackground = true;
        bool operator==(const Appearance&) const = default;
    };
    virtual void setAppearance(const Appearance& appearance);

    // Whether the page is open in the engine: one may open it only at its
    // first load, script, tap or PDF, and until then it holds no document.
    virtual bool isOpen() const;

    // Whether the engine draws the page: then the view shows the pictures
    // capturePicture takes, else the page's text (drawnHTML).
    virtual bool drawsPictures() const;
    // The viewport as drawn now, `scale` pixels to a CSS pixel; an engine
    // that draws nothing answers an error.
    virtual void capturePicture(double scale, PictureCompletion completion);
    // The document last loaded as HTML, for an engine that draws nothing.
    virtual std::optional<std::string> drawnHTML() const;
};

class WebEngine {
public:
    virtual ~WebEngine();
    // The engine web views use; a FakeWebEngine until one is set.
    static std::shared_ptr<WebEngine> shared();
    static void setShared(std::shared_ptr<WebEngine> engine);

    // The client outlives the page (its owner drops the page first).
    virtual Base::Expected<std::unique_ptr<WebPage>, Base::Error> createPage(
        const WKWebViewConfiguration& configuration, WebPageClient& client) = 0;
};

class WebEngineError final : public Base::ErrorBase {
public:
    explicit WebEngineError(std::string message) : m_message(std::move(message)) {}
    std::string localizedDescription() const override { return m_message; }

private:
    std::string m_message;
};

}  // namespace WebKit
