#pragma once
// What every element view of a markup page asks of the page: one delegate
// (the page presenter) that element views hold weakly. It is the sum of the
// roles below; an element calls only the role it needs. Operations the page
// has not taken on yet answer nothing (no component, no router, no data).

#include "Html/HtmlPageProtocols.h"
#include "Html/PageComponentView.h"
#include "OML/ARViewerProtocol.h"
#include "OML/Widget/WidgetNavigationMessageParser.h"

#include "Foundation/Forward.h"
#include "RIRavaRodidirov/Forward.h"
#include "RIRavaRodidirov/Services.h"
#include "UIKit/Forward.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OMLKit {
struct PageActionProperties;
struct PageSearchBar;
}  // namespace OMLKit

namespace plexora {

class HtmlPageViewController;

// Only one AR viewer of a page keeps its camera on.
class ActiveARViewerControllerProtocol {
public:
    virtual ~ActiveARViewerControllerProtocol();
    // A viewer turned its camera on; the others turn theirs off.
    virtual void arViewBecameActive(const std::string& viewerIdentifier);
    // The viewer whose camera is on, if any.
    virtual std::optional<std::string> activeARViewIdentifier() const;
    // The viewer the page's markup names to open its camera without a tap, if any.
    virtual std::optional<std::string> idOfARViewerToActivate() const;
};

class ChartViewDelegate {
public:
    virtual ~ChartViewDelegate();
    virtual void showChartDetail(const std::string& dataString);
};

class HTMLOpenURLProtocol {
public:
    virtual ~HTMLOpenURLProtocol();
    virtual std::vector<std::shared_ptr<HtmlPageViewProtocol>> getListOfAllHtmlViewProtocols() const;
};

class OMLPageSearchElementProtocol {
public:
    virtual ~OMLPageSearchElementProtocol();
    virtual void performSearch(const OMLKit::PageSearchBar& pageSearchBar, const std::string& searchString);
};

class OMLPageSearchKeyboardResigningProtocol {
public:
    virtual ~OMLPageSearchKeyboardResigningProtocol();
    virtual void resignAllActiveTextFields();
};

class PageDelegate : public ActiveARViewerControllerProtocol,
                     public ChartViewDelegate,
                     public HTMLOpenURLProtocol,
                     public OMLPagePresenterProtocol,
                     public OMLPageSearchElementProtocol,
                     public OMLPageSearchKeyboardResigningProtocol,
                     public PageComponentDelegate {
public:
    ~PageDelegate() override;

    // --- Embedded components (report, form and embed elements) -------------------------
    void didFinishLoad(PageComponentView& view) override;
    void executeIframe(const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) override;
    bool isOnlyOneComponentPresent() override;

    // --- The page itself --------------------------------------------------------------
    // None before the page is known.
    virtual const RIRavaRodidirov::Component* pageComponent() const = 0;
    virtual std::shared_ptr<RIRavaRodidirov::ApplicationProtocol> parentApplication() const;
    // The router the page was opened with, else the page's own.
    virtual std::shared_ptr<URLRouterProtocol> pageRouter() const = 0;
    std::shared_ptr<URLRouterProtocol> pageURLRouter() const { return pageRouter(); }
    virtual std::optional<std::string> htmlAssetsLoadingURL() const = 0;
    // The screen that holds the elements' screens as children.
    std::shared_ptr<UIKit::UIViewController> parentController() override = 0;
    // The page screen's scroll view; none once the screen is gone.
    virtual std::shared_ptr<UIKit::UIScrollView> pageScrollView() const;

    // --- Elements ---------------------------------------------------------------------
    // Whether the page refreshes the element of this id when a related
    // component changes.
    virtual bool hasRelationship(const std::string& elementIdentifier) const;
    virtual void performOnTap(const OMLKit::PageActionProperties& action);
    // Where the page's AR viewers get their sets, markers and models; none without.
    virtual std::shared_ptr<ARViewerProtocol> arViewerData() const { return nullptr; }
    virtual void downloadImageForFileName(const std::string& fileName,
                                          RIRavaRodidirov::CompletionHandler<Foundation::Data> completion);
    virtual void downloadImage(const std::string& urlString,
                               RIRavaRodidirov::CompletionHandler<Foundation::Data> completion);
    virtual void executeParentNavigation(const WidgetNavigationalProperties& properties);
    virtual void showJsAlert(const std::string& message, std::function<void()> completion);
    // A snippet embeds an HTML page screen; the page waits for it to load.
    virtual void addHTMLViewController(std::shared_ptr<HtmlPageViewController> controller) = 0;
};

}  // namespace plexora
