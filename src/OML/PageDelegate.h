#pragma once
// What a markup page's element views ask of the page (its presenter): the
// page's component, the router its tasks run through, where its HTML assets
// load from, the screen that holds the elements' own screens, and the
// bookkeeping of the HTML page screens its snippets embed.

#include "Html/HtmlPageProtocols.h"

#include "RIRavaRodidirov/Forward.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class HtmlPageViewController;

class PageDelegate : public OMLPagePresenterProtocol {
public:
    ~PageDelegate() override;
    // None before the page is known.
    virtual const RIRavaRodidirov::Component* pageComponent() const = 0;
    // The router the page was opened with, else the page's own.
    virtual std::shared_ptr<URLRouterProtocol> pageRouter() const = 0;
    virtual std::optional<std::string> htmlAssetsLoadingURL() const = 0;
    // A snippet embeds an HTML page screen; the page waits for it to load.
    virtual void addHTMLViewController(std::shared_ptr<HtmlPageViewController> controller) = 0;
    // The screen that holds the elements' screens as children.
    virtual std::shared_ptr<UIKit::UIViewController> parentController() = 0;
};

}  // namespace plexora
