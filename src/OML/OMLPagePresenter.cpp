#include "OML/OMLPagePresenter.h"

#include "Alert/URLRouterProtocol.h"
#include "OML/OMLPageViewController.h"

#include "Dispatch/DispatchQueue.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;

namespace {

using OMLWindowKind = RR::WindowType::Kind;

// Plain windows go straight to the router; tasks for an unspecified window
// or a named target may belong to the page itself.
bool isMarkupPageTask(const RR::OpenUrlTask& task) {
    const auto kind = task.windowType.kind();
    return kind == OMLWindowKind::unspecifiedWindow || kind == OMLWindowKind::iframe;
}

// Two tasks are the same when their address and target are.
bool isSameOpenUrlTask(const RR::OpenUrlTask& a, const RR::OpenUrlTask& b) {
    return a.urlString == b.urlString && a.target == b.target;
}

}  // namespace

OMLPagePresenter::OMLPagePresenter(std::optional<RR::Component> component, HtmlPageAction action,
                                   std::weak_ptr<URLRouterProtocol> parentRouter)
    : m_component(std::move(component)),
      m_action(std::move(action)),
      m_parentRouter(std::move(parentRouter)) {}

OMLPagePresenter::~OMLPagePresenter() = default;

void OMLPagePresenter::willDraw(const OMLKit::Page& page) {
    m_htmlViewControllers.clear();
    m_htmlAssetsLoadingURL = page.htmlAssetsLoadingURL;
}

std::shared_ptr<URLRouterProtocol> OMLPagePresenter::pageRouter() const {
    if (auto parent = m_parentRouter.lock()) return parent;
    return m_router;
}

void OMLPagePresenter::addHTMLViewController(std::shared_ptr<HtmlPageViewController> controller) {
    if (controller) m_htmlViewControllers.push_back(std::move(controller));
}

std::shared_ptr<UIKit::UIViewController> OMLPagePresenter::parentController() {
    auto* screen = m_router ? m_router->viewController() : nullptr;
    return screen ? screen->sharedController() : nullptr;
}

std::vector<std::shared_ptr<HtmlPageViewController>> OMLPagePresenter::getListOfAllHtmlViewControllers()
    const {
    std::vector<std::shared_ptr<HtmlPageViewController>> all;
    for (const auto& screen : m_htmlViewControllers) {
        for (const auto& child : screen->getChildOMLViewControllers()) {
            const auto* page = dynamic_cast<const OMLPageViewController*>(child.get());
            if (!page || !page->presenter()) continue;
            const auto nested = page->presenter()->getListOfAllHtmlViewControllers();
            all.insert(all.end(), nested.begin(), nested.end());
        }
    }
    all.insert(all.end(), m_htmlViewControllers.begin(), m_htmlViewControllers.end());
    return all;
}

void OMLPagePresenter::loadingCompletedInHTMLViewController() {
    if (++m_numberOfLoadedHTMLViewControllers != m_htmlViewControllers.size()) return;
    std::weak_ptr<OMLPageViewController> weakView = m_view;
    Dispatch::DispatchQueue::main().asyncAfter(pendingActionDelay, [weakView, action = m_action] {
        if (auto view = weakView.lock()) view->performPrintOrPdfAction(action);
    });
}

std::vector<RR::OpenUrlTask> OMLPagePresenter::executeOpenURLTasksWithIFrame(
    const std::vector<RR::OpenUrlTask>& tasks,
    const std::vector<std::shared_ptr<HtmlPageViewController>>& screens) {
    std::vector<RR::OpenUrlTask> remaining = tasks;
    for (const auto& screen : screens) {
        // The iframes are read once: a reload below replaces their views.
        for (const auto& iframe : screen->iframesInPageView()) {
            std::vector<RR::OpenUrlTask> matched;
            for (const auto& task : remaining) {
                if (task.windowType.kind() != OMLWindowKind::iframe ||
                    task.windowType.iframeName() != iframe.name)
                    continue;
                matched.push_back(task);
                screen->reloadIframe({task.windowType.iframeName(), task.urlString, std::nullopt});
            }
            for (const auto& task : matched) {
                const auto same = std::find_if(
                    remaining.begin(), remaining.end(),
                    [&](const RR::OpenUrlTask& other) { return isSameOpenUrlTask(task, other); });
                if (same != remaining.end()) remaining.erase(same);
            }
        }
    }
    return remaining;
}

std::vector<RR::OpenUrlTask> OMLPagePresenter::executeIframeStep(std::vector<RR::OpenUrlTask> tasks) {
    return executeOpenURLTasksWithIFrame(tasks, getListOfAllHtmlViewControllers());
}

// The page's own embedded components take their tasks once the page lays
// out its elements; until then what no iframe took goes on unchanged.
std::vector<RR::OpenUrlTask>
OMLPagePresenter::executeIframeAndComponentsSynchronouslyAndGetNonExecutableTasks(
    const std::vector<RR::OpenUrlTask>& openUrlTasks) {
    std::vector<RR::OpenUrlTask> pageGroup;
    std::vector<RR::OpenUrlTask> routerGroup;
    for (const auto& task : openUrlTasks) (isMarkupPageTask(task) ? pageGroup : routerGroup).push_back(task);
    if (pageGroup.empty()) return routerGroup;
    auto left = executeIframeStep(std::move(pageGroup));
    left.insert(left.end(), routerGroup.begin(), routerGroup.end());
    return left;
}

void OMLPagePresenter::execute(const std::vector<RR::OpenUrlTask>& tasks) {
    if (tasks.empty()) return;
    handOver(executeIframeAndComponentsSynchronouslyAndGetNonExecutableTasks(tasks));
}

void OMLPagePresenter::executeIframe(const std::vector<RR::OpenUrlTask>& openUrlTasks) {
    const auto left = executeOpenURLTasksWithIFrame(openUrlTasks, m_htmlViewControllers);
    if (!left.empty()) execute(left);
}

void OMLPagePresenter::handOver(const std::vector<RR::OpenUrlTask>& tasks) {
    if (tasks.empty() || !m_router) return;
    m_router->execute(tasks);
}

void OMLPagePresenter::print(std::shared_ptr<UIKit::UIView> view) {
    m_printRequests.push_back({RR::PrintOrPDFInfo::UrlAction::print, std::move(view), std::nullopt});
}

void OMLPagePresenter::pdf(std::shared_ptr<UIKit::UIView> view, std::optional<std::string> name) {
    m_printRequests.push_back({RR::PrintOrPDFInfo::UrlAction::pdf, std::move(view), std::move(name)});
}

}  // namespace plexora
