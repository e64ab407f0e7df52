#pragma once
// The roles of the HTML page module: what the presenter asks of its screen
// and interactor, and what they answer.

#include "Base/Error.h"
#include "RIRavaRodidirov/Forward.h"

#include <memory>
#include <string>
#include <vector>

namespace RIRavaRodidirov {
struct ParsedHTML;
}

namespace plexora {

class URLRouterProtocol;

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
    virtual std::shared_ptr<URLRouterProtocol> parentRouterProtocol() const = 0;
};

}  // namespace plexora
