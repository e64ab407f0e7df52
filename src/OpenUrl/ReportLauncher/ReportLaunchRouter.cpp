/*
 * Wires the launcher's screen, presenter, interactor and router together, and later swaps the real
 * report screen in for the launcher. The screen owns the presenter, which owns the router and the
 * interactor. The links back, from router to screen and from interactor to presenter, are weak, so
 * the module forms no ownership cycle. The delegates taken from the arguments wait in the router
 * until pushRespective passes them to the new screen.
 */
#include "OpenUrl/ReportLauncher/ReportLaunchRouter.h"

#include "OpenUrl/ReportLauncher/ReportLaunchInteractor.h"
#include "OpenUrl/ReportLauncher/ReportLaunchPresenter.h"
#include "OpenUrl/ReportLauncher/ReportLaunchViewController.h"

#include "Dispatcher/ModuleProtocols.h"
#include "Dispatcher/SectionListUtil.h"
#include "Extensions/CustomBarButtonItem.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Placeholder/UnavailableScreenViewController.h"
#include "PluginController/InstanceCarrierProtocol.h"

#include "RIRavaRodidirov/ComponentData.h"
#include "RIRavaRodidirov/Plexora.h"
#include "UIKit/UINavigationController.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using UIKit::UIViewController;

ReportLaunchRouter::ReportLaunchRouter() = default;
ReportLaunchRouter::~ReportLaunchRouter() {
    RR::printOnDebug("Report Launcher Deinited");
}

std::shared_ptr<UIViewController> ReportLaunchRouter::createModule(const ReportModuleArguments& arguments) {
    if (!arguments.component) {
        return UIViewController::make<UnavailableScreenViewController>(
            "ReportLaunchRouter.createModule: no component");
    }
    auto screen = UIViewController::make<ReportLaunchViewController>();
    auto router = std::make_shared<ReportLaunchRouter>();
    router->m_moduleDelegate = Foundation::AnyObject(arguments.delegate.lock());
    router->m_componentUIDelegate = arguments.componentUIDelegate;
    router->m_parentURLRouterProtocol = arguments.parentRouter;
    router->m_notificationProtocol = arguments.notificationDelegate;
    // Has to be owned by a shared pointer: fetchReport calls shared_from_this, which throws on an
    // object that has no shared owner.
    auto interactor = std::make_shared<ReportLaunchInteractor>(*arguments.component, arguments.action);
    auto presenter = std::make_shared<ReportLaunchPresenter>(router, interactor);
    presenter->setView(std::static_pointer_cast<ReportLauncherViewProtocol>(screen));
    screen->setPresenter(presenter);
    // Connected before the screen is returned, because the screen's viewDidLoad starts the fetch
    // and an answer that finds no output is dropped.
    interactor->setInteractorOutput(presenter);
    router->m_viewController = screen;
    return screen;
}

void ReportLaunchRouter::pushRespective(const RR::ComponentData& componentData) {
    if (!componentData.component()) return;
    auto launcher = m_viewController.lock();
    auto screen = SectionListUtil::componentController(
        *componentData.component(), componentData, m_moduleDelegate, m_componentUIDelegate.lock(),
        m_parentURLRouterProtocol.lock(), m_notificationProtocol.lock());
    // The router holds the launcher weakly, so a launcher released during the fetch ends the swap
    // here.
    if (!launcher || !screen) return;
    // A screen opened in a new window keeps the window's close button.
    if (const auto& custom = holder(*launcher).reservedCustomBarButtonItem()) {
        holder(*screen).setReservedCustomBarButtonItem(custom);
        holder(*screen).setReservedLeftBarButtonItem(custom->getBarButtonItem());
    }
    auto navigation = launcher->navigationController();
    if (!navigation) return;
    auto stack = navigation->viewControllers();
    if (stack.empty()) return;
    // The top entry gives way to the new screen: a stack of home and launcher becomes home and
    // report, so going back leads to home and not to a finished launcher.
    const auto last = stack.back();
    for (auto& controller : stack) {
        if (controller == last) controller = screen;
    }
    navigation->setViewControllers(std::move(stack), false);
}

void registerReportLaunchModule() {
    ModuleRegistry::registerModule(ScreenModule::reportLaunch, ModuleRegistry::Builder<ReportModuleArguments>(
                                                                   &ReportLaunchRouter::createModule));
}

}  // namespace plexora
