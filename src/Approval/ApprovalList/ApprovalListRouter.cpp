/*
 * Builds the approval module and moves between its screens. createModule ties screen, presenter,
 * interactor and router together; afterwards the presenter calls the router to open a task or go
 * back, and a live split screen decides where a task opens. The two registered builders make the
 * list and the summary reachable through the module registry, and give an unavailable screen when
 * arguments are missing.
 */
#include "Approval/ApprovalList/ApprovalListRouter.h"

#include "Approval/ApprovalList/ApprovalListPresenter.h"
#include "Approval/ApprovalList/ApprovalListViewController.h"
#include "Approval/ApprovalList/ApprovalSplitViewController.h"
#include "Approval/ApprovalSummary/ApprovalSummaryRouter.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Placeholder/UnavailableScreenViewController.h"

#include "UIKit/UINavigationController.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

ApprovalListRouter::ApprovalListRouter() = default;
ApprovalListRouter::~ApprovalListRouter() = default;

// The returned controller owns the module: it holds the presenter, which holds the interactor and
// the router, while the links back to the screen and the presenter are weak. With a strong link
// back, the module would keep itself alive after its screen is dismissed.
std::shared_ptr<UIViewController> ApprovalListRouter::createModule(const RR::Component& component) {
    auto interactor = std::make_shared<ApprovalListInteractor>();
    auto router = std::make_shared<ApprovalListRouter>();
    if (!isPadIdiom()) {
        auto screen = UIViewController::make<ApprovalListViewController>();
        auto presenter = std::make_shared<ApprovalListPresenter>(screen, interactor, router, component);
        screen->setPresenter(presenter);
        router->m_viewController = screen;
        interactor->setInteractorOutput(presenter);
        return screen;
    }
    auto split = UIViewController::make<ApprovalSplitViewController>();
    // The presenter's view is the list inside the split screen, but the router's screen is the
    // split screen itself, since that is what sits in the outer navigation stack.
    auto presenter = std::make_shared<ApprovalListPresenter>(split->approvalListViewController(), interactor, router,
                                                             component);
    split->setPresenter(presenter);
    // Has to be set before the summary pane is first asked for: without a component the split
    // screen creates and keeps a plain controller there.
    split->setComponent(component);
    router->m_viewController = split;
    router->m_splitViewProtocol = split;
    interactor->setInteractorOutput(presenter);
    return split;
}

void ApprovalListRouter::openApprovalTask(const RR::ApprovalTask& task, const RR::Component& component) {
    // A live split screen shows the task in its own pane, so nothing is pushed. On a phone this
    // pointer is never set and the code goes on to the push.
    if (auto split = m_splitViewProtocol.lock()) return split->openApprovalTask(task);
    auto screen = m_viewController.lock();
    if (!screen) return;
    auto summary =
        ApprovalSummaryRouter::createModule(task.form.linkName, task.recordID, task.approvalID, component);
    if (auto navigation = screen->navigationController()) navigation->pushViewController(summary, true);
}

void ApprovalListRouter::popViewController() {
    auto screen = m_viewController.lock();
    if (!screen) return;
    if (auto navigation = screen->navigationController()) {
        // The split screen hides this bar when it loads, so it is shown again before the screen
        // underneath comes back.
        navigation->setNavigationBarHidden(false, false);
        navigation->popViewController(true);
    }
}

void ApprovalListRouter::present(const std::shared_ptr<UIViewController>& screen) {
    if (auto from = m_viewController.lock()) from->present(screen, true);
}

namespace {

std::shared_ptr<UIViewController> unavailable(const char* routerName,
                                              const ReportModuleArguments& arguments) {
    return UIViewController::make<UnavailableScreenViewController>(
        std::string(routerName) + ": not given its component, record, task and form",
        arguments.component ? std::optional(arguments.component->displayName()) : std::nullopt);
}

}  // namespace

void registerApprovalModules() {
    ModuleRegistry::registerModule(
        ScreenModule::approvalList,
        ModuleRegistry::Builder<ReportModuleArguments>([](const ReportModuleArguments& arguments) {
            if (!arguments.component) return unavailable("ApprovalListRouter.createModule", arguments);
            return ApprovalListRouter::createModule(*arguments.component);
        }));
    // A notification opens one task's summary: its component, record, task and form.
    ModuleRegistry::registerModule(
        ScreenModule::approvalSummary,
        ModuleRegistry::Builder<ReportModuleArguments>([](const ReportModuleArguments& arguments) {
            // All four are dereferenced below, so one missing value, say a record without its
            // task, is enough to get the unavailable screen.
            if (!arguments.component || !arguments.recordID || !arguments.approvalID || !arguments.formLinkName)
                return unavailable("ApprovalSummaryRouter.createModule", arguments);
            return ApprovalSummaryRouter::createModule(*arguments.formLinkName, *arguments.recordID,
                                                       *arguments.approvalID, *arguments.component);
        }));
}

}  // namespace plexora
