/*
 * Runs the link tasks a screen's router hands over, deciding first which of them belong in an
 * iframe. It searches upwards for an iframe around the screen, splits the tasks into iframe and
 * general ones, and offers the iframe part to the module delegate and then to the enclosing page.
 * What remains goes to a new OpenUrlManager. Tasks sent to a parent skip the split, and the screen
 * is refreshed afterwards if the outcome asks for it.
 */
#include "OpenUrl/URLRouterHandling.h"

#include "OpenUrl/OpenUrlManager.h"

#include "Html/IframeView.h"
#include "Parent/RefreshViewProtocol.h"
#include "PluginController/Views/ActionLoadingProtocol.h"
#include "SectionList/Utils/ApplicationUtil.h"

#include "RIRavaRodidirov/HTMLParser.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using RouterStatusPromise = Promises::Promise<OpenUrlManagerStatus>;

namespace {

// viewIfLoaded keeps the search from loading a view just to look at it. The iframe view must be
// exactly the grandparent of the controller's view; a missing level or another class gives null.
IframeView* routerIframeTwoLevelsUp(UIKit::UIViewController& controller) {
    UIKit::UIView* view = controller.viewIfLoaded().get();
    if (!view || !view->superview()) return nullptr;
    return dynamic_cast<IframeView*>(view->superview()->superview());
}

}  // namespace

URLRouterHandling::~URLRouterHandling() = default;

// A router without a screen still gets a manager, with a null controller. The environment is that
// of the top-most application at the moment of the call.
std::shared_ptr<OpenUrlManager> URLRouterHandling::makeRunner(
    URLRouterProtocol& router, std::vector<RR::OpenUrlTask> tasks, OpenUrlState state,
    std::shared_ptr<URLRouterProtocol> parentRouterProtocol) {
    UIKit::UIViewController* screen = router.viewController();
    return std::make_shared<OpenUrlManager>(
        screen ? screen->sharedController() : nullptr, std::move(tasks), state, router.sharedURLRouter(),
        true, std::move(parentRouterProtocol), ApplicationUtil::environmentInfoForTopMostApplication());
}

RouterStatusPromise URLRouterHandling::execute(URLRouterProtocol& router,
                                               const std::vector<RR::OpenUrlTask>& openUrlTasks,
                                               const std::shared_ptr<URLRouterProtocol>& parentRouterProtocol,
                                               const std::shared_ptr<GeneralModuleDelegate>& moduleDelegate,
                                               OpenUrlState openUrlState) {
    // This first runner holds the full list and is used whenever the iframes took nothing, so
    // iframe tasks that could not be placed still run, with their original window types.
    auto runner = makeRunner(router, openUrlTasks, openUrlState, parentRouterProtocol);
    const auto iframe = parentIframeViewDelegate(router);
    const auto [iframeTasks, generalTasks] = getIframeTask(openUrlTasks, iframe);
    if (iframeTasks && isAbleToexecute(*iframeTasks, moduleDelegate, iframe)) {
        // No general tasks means the iframes took everything, so there is nothing left to run.
        if (!generalTasks) return RouterStatusPromise::value(OpenUrlManagerStatus::success);
        // Replaced so that tasks already loaded into an iframe do not run again. Of three tasks
        // with one for an iframe, the new runner gets the other two.
        runner = makeRunner(router, *generalTasks, openUrlState, parentRouterProtocol);
    }
    return runner->processOpenUrlTask();
}

void URLRouterHandling::executeParentOpenUrlTasks(URLRouterProtocol& router,
                                                  const std::vector<RR::OpenUrlTask>& tasks) {
    // Passes no parent router, so these tasks cannot be handed further up from here.
    auto runner = makeRunner(router, tasks, OpenUrlState::other, nullptr);
    UIKit::UIViewController* screen = router.viewController();
    // Held weakly so that waiting for the tasks does not keep a closed screen alive.
    std::weak_ptr<UIKit::UIViewController> weakScreen =
        screen ? screen->weakController() : std::weak_ptr<UIKit::UIViewController>();
    runner->processOpenUrlTask().done(
        Base::weakCallback(weakScreen, [](UIKit::UIViewController& shown, OpenUrlManagerStatus status) {
            // The loader goes away whatever the status; only loadData continues to a refresh.
            if (auto* loading = dynamic_cast<ActionLoadingProtocol*>(&shown)) loading->hideActionLoader(true);
            if (status != OpenUrlManagerStatus::loadData) return;
            // The parent is refreshed if it can be, and then the screen itself is not; the screen
            // is only the fallback.
            if (auto* parent = dynamic_cast<RefreshViewProtocol*>(shown.parent().get()))
                return parent->refreshView();
            if (auto* own = dynamic_cast<RefreshViewProtocol*>(&shown)) own->refreshView();
        }));
}

// Climbs from the router's screen to the nearest controller that is an IframeViewDelegate and
// stops there, whether or not an iframe encloses it.
std::optional<URLRouterHandling::EnclosingIframe> URLRouterHandling::parentIframeViewDelegate(
    URLRouterProtocol& router) {
    UIKit::UIViewController* current = router.viewController();
    while (current) {
        auto parent = current->parent();
        // Tested before the cast, so a page without a parent is never taken as sitting in an
        // iframe.
        if (!parent) return std::nullopt;
        if (auto* page = dynamic_cast<IframeViewDelegate*>(current)) {
            if (auto* iframeView = routerIframeTwoLevelsUp(*current))
                return EnclosingIframe{page, iframeView};
            // The page may be wrapped in a container whose view sits in the iframe instead, so the
            // parent is tried by the same measure.
            if (auto* iframeView = routerIframeTwoLevelsUp(*parent)) return EnclosingIframe{page, iframeView};
            return std::nullopt;
        }
        current = parent.get();
    }
    return std::nullopt;
}

URLRouterHandling::TaskSplit URLRouterHandling::getIframeTask(const std::vector<RR::OpenUrlTask>& tasks,
                                                              const std::optional<EnclosingIframe>& iframe) {
    std::vector<RR::OpenUrlTask> iframeTasks;
    std::vector<RR::OpenUrlTask> generalTasks;
    for (const auto& task : tasks) {
        // A task with no default window type stays in the iframe it was started from; this test
        // wins over the task's own window type. The copy leaves the caller's task unchanged.
        if (!task.defaultWindowType && iframe) {
            auto retargeted = task;
            retargeted.windowType = RR::WindowType::iframe(iframe->iframeView->iframe().name);
            iframeTasks.push_back(std::move(retargeted));
        } else if (task.windowType.kind() == RR::WindowType::Kind::iframe) {
            iframeTasks.push_back(task);
        } else {
            generalTasks.push_back(task);
        }
    }
    // Both halves are empty here even if general tasks exist. execute then keeps its first runner,
    // which already holds the full list.
    if (iframeTasks.empty()) return {};
    return {std::move(iframeTasks),
            generalTasks.empty() ? std::nullopt
                                 : std::optional<std::vector<RR::OpenUrlTask>>(std::move(generalTasks))};
}

// True means the iframe tasks are taken care of and must not run again.
bool URLRouterHandling::isAbleToexecute(const std::vector<RR::OpenUrlTask>& iframeTasks,
                                        const std::shared_ptr<GeneralModuleDelegate>& moduleDelegate,
                                        const std::optional<EnclosingIframe>& iframe) {
    // The delegate is asked first, and its false answer is read as having taken the tasks. On
    // true, or without a delegate, the enclosing iframe is tried.
    if (moduleDelegate && !moduleDelegate->executeOpenURLTaskInParent(iframeTasks)) return true;
    if (!iframe || iframeTasks.empty()) return false;
    // Only the first task loads; the iframe shows one page.
    iframe->page->reloadIframe(
        RR::Iframe{iframe->iframeView->iframe().name, iframeTasks.front().urlString, std::nullopt});
    // Counts for the whole iframe list: with two iframe tasks the second is neither loaded nor
    // returned to the runner.
    return true;
}

}  // namespace plexora
