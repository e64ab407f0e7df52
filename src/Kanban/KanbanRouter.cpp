/*
 * Assembles the board from interactor, router, screen and presenter, and shows further screens on
 * top of it. The presenter owns the interactor and the router, while presenter and router refer to
 * the screen weakly, so neither keeps it alive. Once the screen is gone, requests to present
 * something are dropped. The module registry reaches createModule through registerKanbanModule,
 * which has to run before the registry can build a board.
 */
#include "Kanban/KanbanRouter.h"

#include "Kanban/KanbanInteractor.h"
#include "Kanban/KanbanPresenter.h"
#include "Kanban/KanbanViewController.h"

#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Placeholder/UnavailableScreenViewController.h"
#include "Report/Actions/ReportActionRouter.h"
#include "Report/ReportLoading/ReportRouterAlert.h"

#include "UIKit/UIAlertController.h"
#include "UIKit/UINavigationController.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

KanbanRouter::KanbanRouter() = default;

KanbanRouter::~KanbanRouter() = default;

std::shared_ptr<UIViewController> KanbanRouter::createModule(const ReportModuleArguments& arguments) {
    if (!arguments.component) {
        return UIViewController::make<UnavailableScreenViewController>(
            "KanbanRouter.createModule: no component");
    }
    const RR::Component& component = *arguments.component;
    auto interactor = std::make_shared<KanbanInteractor>(component);
    // Handed over before the presenter exists, so the preloaded board is in place before any fetch
    // can be asked for.
    if (arguments.preloadedBoard) interactor->setPreloadedBoard(*arguments.preloadedBoard);
    auto router = std::make_shared<KanbanRouter>();
    auto screen = UIViewController::make<KanbanViewController>(component);
    auto presenter = std::make_shared<KanbanPresenter>(component, interactor, router, screen);
    // The embed properties narrow the header and footer parts, so they are set before the screen
    // receives its presenter and can ask for them.
    presenter->setEmbedProperties(arguments.embedProperties);
    router->m_viewController = screen;
    screen->setComponentUIDelegate(arguments.componentUIDelegate);
    screen->setPresenter(presenter);
    // The output is connected last, because the presenter needs the interactor in its constructor
    // and the interactor needs the finished presenter.
    interactor->setOutput(presenter);
    return screen;
}

void KanbanRouter::present(const std::shared_ptr<UIViewController>& screen) {
    if (auto from = m_viewController.lock()) from->present(screen, true);
}

void KanbanRouter::showAlert(const std::string& message, std::function<void()> dismissed) {
    present(makeReportRouterAlert(message, std::move(dismissed)));
}

void KanbanRouter::presentLiveForm(const RR::Component& form, const std::string& reportLinkName,
                                   const std::weak_ptr<FormModuleDelegate>& delegate) {
    // Checked here as well as in present(), so that no form screen is built for a board that is
    // gone.
    if (m_viewController.expired()) return;
    present(ReportActionRouter::addFormScreen(form, reportLinkName, delegate));
}

void registerKanbanModule() {
    ModuleRegistry::registerModule(
        ScreenModule::kanban, ModuleRegistry::Builder<ReportModuleArguments>(&KanbanRouter::createModule));
}

}  // namespace plexora
