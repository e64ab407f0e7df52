/*
 * Runs open-URL tasks for report screens by bridging the report routers and delegate to the
 * general URL router interface. In one direction, executeForReport wraps a report router's screen
 * in a URL router and finds a parent for it; in the other, ReportParentRouter presents an
 * enclosing URL router as a report router. Screens and enclosing routers are held weakly, so each
 * use has to cope with them being gone.
 */
#include "Report/ReportLoading/ReportURLRouter.h"

#include "Report/ReportLoading/ReportRouterAlert.h"

#include "UIKit/UIAlertController.h"

#include "UIKit/UIViewController.h"

namespace plexora {

namespace {

// The embedding module's delegate as the open-URL handling asks it.
class ReportModuleDelegateForTasks final : public GeneralModuleDelegate {
public:
    // The delegate must not be null, as it is called without a check; tasksDelegate below sees to
    // that.
    explicit ReportModuleDelegateForTasks(std::shared_ptr<ReportModuleUpdateDelegate> delegate)
        : m_delegate(std::move(delegate)) {}
    bool executeOpenURLTaskInParent(const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks) override {
        return m_delegate->executeOpenURLTaskInParent(tasks);
    }

private:
    std::shared_ptr<ReportModuleUpdateDelegate> m_delegate;
};

std::shared_ptr<GeneralModuleDelegate> tasksDelegate(
    const std::shared_ptr<ReportModuleUpdateDelegate>& delegate) {
    // No delegate stays a null pointer, so the URL handling can see that there is none instead of
    // getting an adapter with nothing behind it.
    if (!delegate) return nullptr;
    return std::make_shared<ReportModuleDelegateForTasks>(delegate);
}

}  // namespace

ReportURLRouter::ReportURLRouter(UIKit::UIViewController* screen)
    : m_screen(screen ? screen->weakController() : std::weak_ptr<UIKit::UIViewController>()) {}

ReportURLRouter::~ReportURLRouter() = default;

Promises::Promise<OpenUrlManagerStatus> ReportURLRouter::executeForReport(
    const ReportRouterProtocol& router, const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks,
    const std::shared_ptr<ReportRouterProtocol>& parentRouterProtocol,
    const std::shared_ptr<ReportModuleUpdateDelegate>& moduleDelegate,
    std::optional<OpenUrlState> openUrlState) {
    auto own = std::make_shared<ReportURLRouter>(router.viewController());
    // A parent that is an open-URL router keeps its own handling of the tasks
    // handed up to it; any other is reached through its screen.
    std::shared_ptr<URLRouterProtocol> parent;
    if (parentRouterProtocol) {
        parent = parentRouterProtocol->urlRouter();
        if (!parent) parent = std::make_shared<ReportURLRouter>(parentRouterProtocol->viewController());
    }
    // The qualified name calls the base implementation directly, bypassing any override of
    // execute.
    return own->URLRouterProtocol::execute(openUrlTasks, parent, tasksDelegate(moduleDelegate), openUrlState);
}

ReportParentRouter::ReportParentRouter(std::weak_ptr<URLRouterProtocol> router)
    : m_router(std::move(router)) {}

ReportParentRouter::~ReportParentRouter() = default;

std::shared_ptr<ReportParentRouter> ReportParentRouter::over(std::weak_ptr<URLRouterProtocol> router) {
    // An empty weak pointer counts as expired too, so a screen with no enclosing router gets null
    // here.
    return router.expired() ? nullptr : std::make_shared<ReportParentRouter>(std::move(router));
}

std::shared_ptr<ReportRouterProtocol> ReportParentRouter::whileLive(
    const std::shared_ptr<ReportParentRouter>& parent) {
    // The enclosing router may have gone since the wrapper was made, so it is asked for again at
    // each use.
    if (!parent || !parent->urlRouter()) return nullptr;
    return parent;
}

UIKit::UIViewController* ReportParentRouter::viewController() const {
    auto router = m_router.lock();
    return router ? router->viewController() : nullptr;
}

Promises::Promise<OpenUrlManagerStatus> ReportParentRouter::execute(
    const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks,
    const std::shared_ptr<ReportRouterProtocol>& parentRouterProtocol,
    const std::shared_ptr<ReportModuleUpdateDelegate>& moduleDelegate,
    std::optional<OpenUrlState> openUrlState) {
    auto router = m_router.lock();
    // A vanished router settles the promise with the failed status, not with an error, so callers
    // must check the value.
    if (!router) return Promises::Promise<OpenUrlManagerStatus>::value(OpenUrlManagerStatus::failed);
    // A parent without a URL router of its own becomes null here; executeForReport would wrap its
    // screen instead.
    std::shared_ptr<URLRouterProtocol> parent =
        parentRouterProtocol ? parentRouterProtocol->urlRouter() : nullptr;
    return router->execute(openUrlTasks, parent, tasksDelegate(moduleDelegate), openUrlState);
}

}  // namespace plexora
