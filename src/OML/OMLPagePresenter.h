#pragma once
// The markup page's presenter, as far as the page's HTML snippets need it:
// it keeps the HTML page screens the snippets embed, runs the page's pending
// print or PDF action once every one of them has loaded, and places open-URL
// tasks aimed at their iframes. Fetching and laying out the page, its
// embedded components and the print manager come with the page's own
// module; until then print and PDF requests are kept, in order, for the
// page's owner to read.

#include "Html/HtmlPageViewController.h"
#include "OML/PageDelegate.h"

#include "OMLKit/Page.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/OpenUrl.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class OMLPageViewController;

class OMLPagePresenter final : public PageDelegate, public std::enable_shared_from_this<OMLPagePresenter> {
public:
    // One print or PDF export the page was asked for.
    struct PrintRequest {
        RIRavaRodidirov::PrintOrPDFInfo::UrlAction action = RIRavaRodidirov::PrintOrPDFInfo::UrlAction::none;
        std::shared_ptr<UIKit::UIView> view;
        std::optional<std::string> fileName;
    };

    // The delay between the last snippet's load and the page's action.
    static constexpr double pendingActionDelay = 0.3;

    OMLPagePresenter(std::optional<RIRavaRodidirov::Component> component, HtmlPageAction action,
                     std::weak_ptr<URLRouterProtocol> parentRouter);
    ~OMLPagePresenter() override;

    void setView(std::weak_ptr<OMLPageViewController> view) { m_view = std::move(view); }
    void setRouter(std::shared_ptr<URLRouterProtocol> router) { m_router = std::move(router); }
    const HtmlPageAction& action() const { return m_action; }

    // A drawing of the page starts: the snippet screens of the last one are
    // forgotten, and the page's assets address is taken.
    void willDraw(const OMLKit::Page& page);
    const std::vector<std::shared_ptr<HtmlPageViewController>>& listOfHTMLViewControllers() const {
        return m_htmlViewControllers;
    }
    // The HTML page screens of nested markup pages first, depth first, then
    // the page's own.
    std::vector<std::shared_ptr<HtmlPageViewController>> getListOfAllHtmlViewControllers() const;

    // Runs the page's tasks: those aimed at its iframes in place, the rest
    // through the router.
    void execute(const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks);
    // Reloads the iframes the tasks name in the given screens at once; answers
    // the tasks no iframe took, in order.
    static std::vector<RIRavaRodidirov::OpenUrlTask> executeOpenURLTasksWithIFrame(
        const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks,
        const std::vector<std::shared_ptr<HtmlPageViewController>>& screens);

    void print(std::shared_ptr<UIKit::UIView> view);
    void pdf(std::shared_ptr<UIKit::UIView> view, std::optional<std::string> name);
    const std::vector<PrintRequest>& printRequests() const { return m_printRequests; }

    // --- OMLPagePresenterProtocol ----------------------------------------------------
    void loadingCompletedInHTMLViewController() override;
    void executeIframe(const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) override;
    std::vector<RIRavaRodidirov::OpenUrlTask> executeIframeAndComponentsSynchronouslyAndGetNonExecutableTasks(
        const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) override;

    // --- PageDelegate ----------------------------------------------------------------
    const RIRavaRodidirov::Component* pageComponent() const override {
        return m_component ? &*m_component : nullptr;
    }
    std::shared_ptr<URLRouterProtocol> pageRouter() const override;
    std::optional<std::string> htmlAssetsLoadingURL() const override { return m_htmlAssetsLoadingURL; }
    void addHTMLViewController(std::shared_ptr<HtmlPageViewController> controller) override;
    std::shared_ptr<UIKit::UIViewController> parentController() override;

private:
    std::vector<RIRavaRodidirov::OpenUrlTask> executeIframeStep(
        std::vector<RIRavaRodidirov::OpenUrlTask> tasks);
    void handOver(const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks);

    std::optional<RIRavaRodidirov::Component> m_component;
    HtmlPageAction m_action;
    std::weak_ptr<URLRouterProtocol> m_parentRouter;
    std::shared_ptr<URLRouterProtocol> m_router;
    std::weak_ptr<OMLPageViewController> m_view;
    std::optional<std::string> m_htmlAssetsLoadingURL;
    std::vector<std::shared_ptr<HtmlPageViewController>> m_htmlViewControllers;
    // Never reset: a page drawn again counts on from where it was.
    std::size_t m_numberOfLoadedHTMLViewControllers = 0;
    std::vector<PrintRequest> m_printRequests;
};

}  // namespace plexora
