#pragma once
// The centre of the markup page module: it asks the interactor for the page
// and draws what comes back on the page screen (a cached copy first under
// the refreshing strip, then the server copy), turns failures into the error
// view, and is the one delegate of every element view of the page: element
// actions, searches, page functions, relationship refreshes, images, HTML
// snippet bookkeeping and the open-URL tasks that reach the page, which it
// places in the page's iframes and embedded components or hands to its
// router.

#include "Gauge/GaugeView.h"
#include "Html/HtmlPageViewController.h"
#include "Html/PageComponentView.h"
#include "OML/OMLPageProtocols.h"
#include "OML/PageDelegate.h"
#include "OML/PrintPdfManager.h"

#include "OMLKit/Page.h"
#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/OpenUrl.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace plexora {

class OMLPageRouter;
class OMLPageViewController;
class WebView;
enum class OpenUrlManagerStatus : std::uint8_t;

// What an embedded report tells its page after one of its operations; only
// the first four refresh related elements.
enum class PageReportOperation : std::uint8_t {
    formSubmit,
    deleteSuccessful,
    deleteFailed,
    duplicateSuccessful,
    other,
};

class OMLPagePresenter final : public PageDelegate,
                               public GaugeViewDelegate,
                               public OMLPageInteractorOutputProtocol,
                               public PrintPdfManagerDelegate,
                               public std::enable_shared_from_this<OMLPagePresenter> {
public:
    // The delay between the last snippet's load and the page's action.
    static constexpr double pendingActionDelay = 0.3;

    OMLPagePresenter(std::weak_ptr<OMLPageViewController> view,
                     std::shared_ptr<OMLPageInteractorInputProtocol> interactor,
                     std::shared_ptr<OMLPageRouter> router, HtmlPageAction action);
    ~OMLPagePresenter() override;

    void setParentRouter(std::weak_ptr<URLRouterProtocol> parentRouter) {
        m_parentRouter = std::move(parentRouter);
    }
    const HtmlPageAction& action() const { return m_action; }
    const std::shared_ptr<OMLPageInteractorInputProtocol>& interactor() const { return m_interactor; }
    const std::shared_ptr<OMLPageRouter>& router() const { return m_router; }
    const std::optional<std::string>& pageDisplayName() const { return m_pageDisplayName; }
    bool shouldCacheResponse() const { return m_shouldCacheResponse; }
    void setShouldCacheResponse(bool value) { m_shouldCacheResponse = value; }
    bool shouldShowCacheSyncBar() const { return m_shouldShowCacheSyncBar; }
    void setShouldShowCacheSyncBar(bool value) { m_shouldShowCacheSyncBar = value; }

    // --- The screen's side -----------------------------------------------------------
    void viewDidLoad();
    void viewWillAppear();
    void networkFailureReloadData();
    void pullToRefresh();
    // Draws the page again from scratch.
    void resetPage();
    void executeTasks(const OMLKit::Page& page) override;
    void print(std::shared_ptr<UIKit::UIView> view);
    void pdf(std::shared_ptr<UIKit::UIView> view, std::optional<std::string> name);
    // Whether the card layout's margins apply when printing.
    bool isCardLayout() const override;

    // --- Open-URL tasks --------------------------------------------------------------
    const std::vector<std::shared_ptr<HtmlPageViewController>>& listOfHTMLViewControllers() const {
        return m_htmlViewControllers;
    }
    // The HTML page screens of nested markup pages first, depth first, then
    // the page's own.
    std::vector<std::shared_ptr<HtmlPageViewController>> getListOfAllHtmlViewControllers() const;
    // Tasks for the page's iframes and components run in place, the rest
    // through the router.
    void execute(const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks) override;
    // The iframe step: reloads the iframes the tasks name (at once, or when
    // the screen next appears) and answers the tasks no iframe took.
    std::vector<RIRavaRodidirov::OpenUrlTask> executeIframeOpenUrlTaskAndGetNonExecutableTasks(
        const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks, bool shouldExecuteSynchronously);
    // The component step: rebuilds the embedded component views the tasks
    // name and answers the tasks none took.
    std::vector<RIRavaRodidirov::OpenUrlTask> executeComponentOpenUrlTaskAndGetNonExecutableTasks(
        const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks);
    // Reloads the named iframes of the given screens at once; what none took
    // goes up to a screen that embeds this page, else comes back.
    std::vector<RIRavaRodidirov::OpenUrlTask> executeOpenURLTasksWithIFrame(
        const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks,
        const std::vector<std::shared_ptr<HtmlPageViewController>>& screens);
    const std::vector<RIRavaRodidirov::OpenUrlTask>& iframeOpenUrlTasksToBeExecuted() const {
        return m_iframeOpenUrlTasksToBeExecuted;
    }

    // --- Relationships ---------------------------------------------------------------
    // An embedded form was submitted: its related elements, and those of
    // every script relationship, refresh.
    void didSubmitComponent(const RIRavaRodidirov::ComponentInfo& componentInfo) override;
    void reportUpdated(PageReportOperation operation, const RIRavaRodidirov::ComponentProtocol* component);
    // --- PageComponentDelegate: the page's embedded components -----------------------
    void reportUpdated(const ReportServiceOperations& after,
                       const std::optional<RIRavaRodidirov::Component>& component) override;
    void didFinishLoad(PageComponentView&) override {}

    // --- OMLPageInteractorOutputProtocol ---------------------------------------------
    void renderPageUI(std::shared_ptr<const OMLKit::Page> page, bool isFromCache) override;
    // A page the caller keeps is drawn from a copy.
    void renderPageUI(const OMLKit::Page& page, bool isFromCache);
    void pageFetched(const Base::Error& error) override;
    void externalDataFetched(const std::map<std::string, std::string>& data) override;
    void externalDataFailed(const Base::Error& error) override;
    void updatedOMLFetched(const std::map<std::string, OMLKit::XMLNode>& nodes) override;
    void functionExecuted(const RIRavaRodidirov::ExecuteFuctionResult& result) override;
    void functionFailed(const Base::Error& error) override;
    std::optional<RIRavaRodidirov::Application> parentApplicationValue() const override;
    void setPageDisplayName(std::optional<std::string> name) override { m_pageDisplayName = std::move(name); }
    void setIdOfARViewerToActivate(std::optional<std::string> id) override {
        m_idOfARViewerToActivate = std::move(id);
    }
    void hideSyncBar() override;
    void hideActionLoader(Base::UniqueFunction<void()> completion) override;

    // --- PageDelegate ----------------------------------------------------------------
    const RIRavaRodidirov::Component* pageComponent() const override;
    std::shared_ptr<RIRavaRodidirov::ApplicationProtocol> parentApplication() const override;
    std::shared_ptr<URLRouterProtocol> pageRouter() const override;
    std::optional<std::string> htmlAssetsLoadingURL() const override { return m_htmlAssetsLoadingURL; }
    void addHTMLViewController(std::shared_ptr<HtmlPageViewController> controller) override;
    std::shared_ptr<UIKit::UIViewController> parentController() override;
    std::shared_ptr<UIKit::UIScrollView> pageScrollView() const override;
    bool hasRelationship(const std::string& elementIdentifier) const override;
    void performOnTap(const OMLKit::PageActionProperties& action) override;
    void performSearch(const OMLKit::PageSearchBar& pageSearchBar, const std::string& searchString) override;
    void showJsAlert(const std::string& message, std::function<void()> completion) override;
    void executeParentNavigation(const WidgetNavigationalProperties& properties) override;
    void resignAllActiveTextFields() override;
    void showChartDetail(const std::string& dataString) override;
    void showGaugeDetail(const std::string& dataString) override;
    void downloadImageForFileName(const std::string& fileName,
                                  RIRavaRodidirov::CompletionHandler<Foundation::Data> completion) override;
    void downloadImage(const std::string& urlString,
                       RIRavaRodidirov::CompletionHandler<Foundation::Data> completion) override;
    bool isOnlyOneComponentPresent() override;
    // One AR viewer of the page keeps its camera on: the others hear which.
    void arViewBecameActive(const std::string& viewerIdentifier) override;
    std::optional<std::string> activeARViewIdentifier() const override { return m_activeARViewIdentifier; }
    std::optional<std::string> idOfARViewerToActivate() const override { return m_idOfARViewerToActivate; }
    // The AR data of the page's viewers comes from the interactor.
    std::shared_ptr<ARViewerProtocol> arViewerData() const override { return m_interactor; }

    // --- OMLPagePresenterProtocol (the HTML page screens' side) ----------------------
    void loadingCompletedInHTMLViewController() override;
    void executeIframe(const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) override;
    std::vector<RIRavaRodidirov::OpenUrlTask> executeIframeAndComponentsSynchronouslyAndGetNonExecutableTasks(
        const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) override;

private:
    // Print and PDF: the action loader while it runs; a page of one snippet
    // hands its web view to `snippet`, any other page its scroll view to
    // `page`, whose answer ends the loader.
    void renderPage(const std::shared_ptr<UIKit::UIView>& view, const std::function<void(WebView&)>& snippet,
                    const std::function<Promises::Promise<void>(std::shared_ptr<UIKit::UIScrollView>)>& page);
    void startLoading();
    void showOrHideRefreshingBar(bool isPageFetchedFromCache);
    void handOver(const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks,
                  OpenUrlState state = OpenUrlState::other);
    void handleTask(OpenUrlManagerStatus status);
    void runFunction(const OMLKit::PageActionProperties& action);
    std::optional<RIRavaRodidirov::OpenUrlTask> parsedTask(
        const std::string& url, RIRavaRodidirov::WindowType window, bool isToRetainQuery,
        RIRavaRodidirov::OptionalEnvironmentInfo environment) const;
    const OMLKit::FormRelationship* matchingFormRelationship(
        const std::vector<OMLKit::FormRelationship>& relationships, const std::string& appLinkName,
        const std::string& componentLinkName) const;
    void showRefreshLoader(const std::string& elementId);

    std::weak_ptr<OMLPageViewController> m_view;
    std::shared_ptr<OMLPageInteractorInputProtocol> m_interactor;
    std::shared_ptr<OMLPageRouter> m_router;
    HtmlPageAction m_action;
    std::weak_ptr<URLRouterProtocol> m_parentRouter;
    std::vector<std::shared_ptr<HtmlPageViewController>> m_htmlViewControllers;
    // The elements a related refresh showed a loader on, until its answer comes.
    std::set<std::string> m_refreshingElements;
    // Never reset: a page drawn again counts on from where it was.
    std::size_t m_numberOfLoadedHTMLViewControllers = 0;
    std::optional<std::string> m_htmlAssetsLoadingURL;
    std::optional<std::string> m_pageDisplayName;
    bool m_shouldCacheResponse = true;
    bool m_shouldShowCacheSyncBar = true;
    std::vector<RIRavaRodidirov::OpenUrlTask> m_iframeOpenUrlTasksToBeExecuted;
    std::optional<std::string> m_idOfARViewerToActivate;
    std::optional<std::string> m_activeARViewIdentifier;
};

}  // namespace plexora
