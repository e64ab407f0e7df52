/*
 * Wires the launcher's screen, interactor, router and presenter together, and later replaces the
 * launcher with what the load produced. The presenter calls one of the two push methods; each
 * queues work on the main queue that hands the launcher to SectionListUtil, which makes the
 * switch. The interactor that loaded the list is passed on to the next screen's code instead of a
 * new one being made. The registry entry at the end reaches the same createModule from a set of
 * module arguments.
 */
#include "Shell/SectionLauncher/SectionLauncherRouter.h"

#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Placeholder/UnavailableScreenViewController.h"
#include "SectionList/SectionListInteractor.h"
#include "Shell/SectionLauncher/SectionLauncher.h"
#include "Shell/SectionLauncher/SectionLauncherPresenter.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"

namespace plexora {

// The screen owns the presenter and the presenter owns this router, so the link back to the screen
// is weak; a strong one would close a cycle and none of the three would be freed.
SectionLauncherRouter::SectionLauncherRouter(const std::shared_ptr<SectionLauncher>& viewController,
                                             std::shared_ptr<SectionListInteractor> interactor,
                                             std::optional<RIRavaRodidirov::Application> application,
                                             std::optional<RecentComponentInfo> recentComponentInfo,
                                             RIRavaRodidirov::OptionalEnvironmentInfo environmentInfo)
    : m_viewController(viewController),
      m_interactor(std::move(interactor)),
      m_application(std::move(application)),
      m_recentComponentInfo(std::move(recentComponentInfo)),
      m_environmentInfo(std::move(environmentInfo)) {}

SectionLauncherRouter::~SectionLauncherRouter() = default;

std::shared_ptr<SectionLauncher> SectionLauncherRouter::createModule(
    const RIRavaRodidirov::Application& application,
    const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo,
    const std::optional<RecentComponentInfo>& recentComponentInfo) {
    // The order follows the constructors: router and presenter need the screen, and the presenter
    // needs the router and interactor too. The two setters close the loop last, so nothing may be
    // fetched before they have run.
    auto screen = UIKit::UIViewController::make<SectionLauncher>(application, environmentInfo);
    auto interactor = SectionListInteractor::create(application);
    auto router = std::make_shared<SectionLauncherRouter>(screen, interactor, application,
                                                          recentComponentInfo, environmentInfo);
    auto presenter = std::make_shared<SectionLauncherPresenter>(screen, router, interactor, application);
    interactor->setInteractorOutput(presenter);
    screen->setPresenter(presenter);
    return screen;
}

// Both switches run after the current event: the launcher, its presenter and this router may be freed by
// them, so the queued work holds copies, never the router.
void SectionLauncherRouter::pushRespectiveLayout(const RIRavaRodidirov::SectionList& sectionList) {
    Dispatch::DispatchQueue::main().async(Base::weakCallback(
        m_viewController, [interactor = m_interactor, sectionList, recent = m_recentComponentInfo,
                           environmentInfo = m_environmentInfo](SectionLauncher& current) {
            auto layout = SectionListUtil::sectionControllerWithInteractor(interactor, sectionList, recent,
                                                                           environmentInfo);
            SectionListUtil::changeInSectionController(layout, current.sharedController());
        }));
}

void SectionLauncherRouter::pushErrorController(const Base::Error& error) {
    // The error screen needs a section list, and a list needs an application; when none was given,
    // a minimal one built from two empty strings takes its place.
    auto application = m_application.value_or(RIRavaRodidirov::Application::minimal("", ""));
    // Read before the next line moves application into the list; after that move its contents can
    // no longer be relied on.
    const auto environment = application.defaultEnvironmentInfo();
    RIRavaRodidirov::SectionList empty(std::move(application), {}, environment, false);
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback(m_viewController, [interactor = m_interactor, empty = std::move(empty), error,
                                              environmentInfo = m_environmentInfo](SectionLauncher& current) {
            SectionListUtil::changeSectionToNoComponentController(
                empty, error, interactor, current.sharedController(), environmentInfo);
        }));
}

void registerSectionLauncherModule() {
    ModuleRegistry::registerModule(
        ScreenModule::sectionLauncher,
        ModuleRegistry::Builder<ShellModuleArguments>([](const ShellModuleArguments& arguments) {
            // A given application wins: when the arguments hold a section list as well, that
            // list's application is not looked at.
            if (arguments.application)
                return ModuleRegistry::ScreenPtr(
                    SectionLauncherRouter::createModule(*arguments.application, arguments.environmentInfo));
            if (arguments.sectionList) {
                // The recent component is left at its default here and above, so a launcher made
                // through the registry starts without one.
                return ModuleRegistry::ScreenPtr(SectionLauncherRouter::createModule(
                    arguments.sectionList->application(), arguments.environmentInfo));
            }
            // Without an application there is nothing to launch.
            return ModuleRegistry::ScreenPtr(UIKit::UIViewController::make<UnavailableScreenViewController>(
                std::string(ModuleRegistry::routerName(ScreenModule::sectionLauncher)) + ": no application"));
        }));
}

}  // namespace plexora
