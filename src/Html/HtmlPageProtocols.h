#pragma once
// The roles of the HTML page module: what the presenter asks of its screen
// and interactor, and what they answer; and what a markup page that embeds
// HTML page screens offers them.

#include "Base/Error.h"
#include "RIRavaRodidirov/Forward.h"
#include "UIKit/Forward.h"

#include <memory>
#include <string>
#include <vector>

namespace plexora {

class URLRouterProtocol;
struct HtmlPageAction;

class HtmlPageViewProtocol {
public:
    virtual ~HtmlPageViewProtocol();
    virtual void showPageContentLoader() = 0;
    // The content loader, the action loader and any error message.
    virtual void hideAllPageLoaders() = 0;
    virtual void handlePageError(const Base::Error& error) = 0;
    // Purifies the page's HTML; the result goes to the interactor's parse.
    virtual void sanitize(const std::string& html) = 0;
    virtual void render(const RIRavaRodidirov::ParsedHTML& parsedHtml) = 0;
};

class HtmlPageInteractorInputProtocol {
public:
    virtual ~HtmlPageInteractorInputProtocol();
    // The page's HTML (fetched, or the display string) for sanitising.
    virtual void fetchHtmlString() = 0;
    // Parses purified HTML.
    virtual void fetchHtmlStringFor(const std::string& sanitizedHtml, bool isP4) = 0;
};

class HtmlPageInteractorOutputProtocol {
public:
    virtual ~HtmlPageInteractorOutputProtocol();
    virtual void loadHtml(const std::string& html) = 0;
    virtual void htmlPageLoaded(const RIRavaRodidirov::ParsedHTML& parsedHtml) = 0;
    virtual void htmlPageFailed(const Base::Error& error) = 0;
};

class HtmlPagePresenterProtocol {
public:
    virtual ~HtmlPagePresenterProtocol();
    virtual void htmlPageViewDidLoad() = 0;
    virtual void fetchPage() = 0;
    // The sanitiser's answer, on to the parse.
    virtual void sanitizedHtmlReady(const std::string& html) = 0;
    virtual void sanitizingFailed(const Base::Error& error) = 0;
    virtual void execute(const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) = 0;
    // The page's own tasks as it loads: no person asked for them.
    virtual void executeOnLoad(const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) = 0;
    virtual std::shared_ptr<URLRouterProtocol> parentRouterProtocol() const = 0;
};

// The presenter of a markup page whose content holds HTML page screens.
class OMLPagePresenterProtocol {
public:
    virtual ~OMLPagePresenterProtocol();
    // One of its HTML page screens finished loading every element.
    virtual void loadingCompletedInHTMLViewController() = 0;
    // Tasks aimed at iframes of the markup page's HTML snippets.
    virtual void executeIframe(const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) = 0;
    // Places iframe and component tasks in the markup page at once; answers
    // the tasks it could not place, in their order.
    virtual std::vector<RIRavaRodidirov::OpenUrlTask>
    executeIframeAndComponentsSynchronouslyAndGetNonExecutableTasks(
        const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) = 0;
};

// The markup page screen. An HTML page screen finds it as its parent
// controller; as the single-HTML-view delegate it shows the page as its
// whole content and prints it.
class OMLPageViewProtocol {
public:
    virtual ~OMLPageViewProtocol();
    virtual std::shared_ptr<OMLPagePresenterProtocol> omlPagePresenter() const = 0;
    // The page's whole content is one HTML snippet.
    virtual bool isSingleSnippetView() const = 0;
    virtual void setSingleHtmlSnippetView(std::shared_ptr<UIKit::UIView> view) = 0;
    virtual void configureRightBarButtonItemsForP4Page(bool print, bool pdf) = 0;
    virtual void performPrintOrPdfAction(const HtmlPageAction& action) = 0;
};

// The markup page's display-string element, embedding an HTML page screen
// that it grows and shrinks with.
class DSPViewDelegate {
public:
    virtual ~DSPViewDelegate();
    virtual std::shared_ptr<UIKit::NSLayoutConstraint> heightConstraint() const = 0;
    virtual std::shared_ptr<OMLPagePresenterProtocol> pageDelegate() const = 0;
};

}  // namespace plexora
