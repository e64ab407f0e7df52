/*
 * Turns the application or component named in a link into a screen ready to show. For an
 * application, rawApplication finds it, fetchSectionList gets its sections and openUrlShell builds
 * the shell. For a component, the fetched definition is used when there is one; otherwise the
 * screen is predicted from the link's own names. Each screen is given its context, such as theme,
 * application and environment, after it is built. The optional OpenUrlManager supplies the router
 * and the screen for the loader, and is told which component was opened.
 */
#include "OpenUrl/OpenURLUtil.h"

#include "OpenUrl/OpenUrlManager.h"

#include "Dispatcher/ComponentInfoResolution.h"
#include "Dispatcher/SectionListUtil.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Placeholder/UnavailableScreenViewController.h"
#include "PluginController/LanguageLayoutProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "PluginController/Views/ActionLoadingProtocol.h"
#include "SectionList/SectionListInteractor.h"
#include "SectionList/Utils/ApplicationUtil.h"
#include "SectionList/Utils/FontManager.h"
#include "SectionList/Utils/FontManagerUtil.h"
#include "Shell/NoComponent/NoComponentRouter.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Services.h"

#include "Dispatch/DispatchQueue.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

#include <cctype>

namespace plexora {

namespace RR = RIRavaRodidirov;
using OpenUrlListPromise = Promises::Promise<RR::SectionList>;
using OpenUrlRawPair = std::pair<RR::Component, RR::SectionList>;

namespace {

// Lets link names be compared without regard to case: "KQ_Pending" becomes "kq_pending". The cast
// to unsigned char is needed because tolower is undefined for negative values, which bytes outside
// ASCII can give.
std::string openUrlLowercasedName(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Null when there is no manager, no screen, or a screen that cannot show a loader, so callers test
// it. The pointer does not own the screen: use it at once and do not store it.
ActionLoadingProtocol* openUrlLoadingScreen(const std::shared_ptr<OpenUrlManager>& manager) {
    return manager ? dynamic_cast<ActionLoadingProtocol*>(manager->viewController().get()) : nullptr;
}

// Makes the list's font current and ready, then hands the list on.
void openUrlWithFontReady(const RR::SectionList& list, const Promises::Resolver<RR::SectionList>& resolver) {
    const auto font = list.themeInfo().fontDetails;
    FontManager::shared().setCurrentFont(font.fontName);
    FontManager::shared().setCurrentFontVersion(font.fontVersion);
    // The list is held back until the font is fetched. When no fetch was started it is handed on
    // at once; without that the promise would stay pending.
    auto started = FontManagerUtil::fetchFontDetails(font.fontName, font.fontVersion,
                                                     [resolver, list] { resolver.fulfill(list); });
    if (!started) resolver.fulfill(list);
}

OpenUrlScreen openUrlDispatcherScreen(const RR::Component& component,
                                      const std::shared_ptr<OpenUrlManager>& manager) {
    return SectionListUtil::componentController(component, std::nullopt, {}, nullptr,
                                                manager ? manager->routerProtocol() : nullptr, nullptr);
}

// The type is set at construction, so changing it means building a new component from the old
// one's values. The open-URL info is not among the constructor arguments and is copied afterwards,
// or it would be lost. A value added to the constructor has to be passed on here too.
RR::Component openUrlComponentWithType(const RR::Component& component, RR::ComponentType type) {
    RR::Component copy(component.application(), component.linkName(), component.componentName(), type,
                       component.notificationEnabled(), component.applicationThemeColor(),
                       component.environmentInfo(), component.addRecordTitle(), component.editRecordTitle());
    copy.setOpenUrlInfo(component.openUrlInfo());
    return copy;
}

// The report screen is built through the module registry, so this code depends only on the
// arguments, which carry the component and the action.
OpenUrlScreen openUrlReportLauncher(const RR::Component& component, RR::PrintOrPDFInfo::UrlAction action) {
    ReportModuleArguments arguments;
    arguments.component = component;
    arguments.action = action;
    return ModuleRegistry::build(ScreenModule::reportLaunch, arguments);
}

OpenUrlScreen openUrlShell(const RR::SectionList& list, const RR::OptionalEnvironmentInfo& environmentInfo) {
    auto interactor = SectionListInteractor::create(list, false, environmentInfo);
    auto shell =
        SectionListUtil::sectionControllerWithInteractor(interactor, list, std::nullopt, environmentInfo);
    OpenURLUtil::applyApplicationContext(*shell, list);
    // Set separately because applyApplicationContext does not cover the environment.
    setParentEnvironmentInfo(*shell, environmentInfo);
    return shell;
}

// Keeps the one print builder for the whole process. It is empty until installPrintController is
// called, which printController checks.
OpenURLUtil::PrintControllerBuilder& openUrlPrintBuilder() {
    static OpenURLUtil::PrintControllerBuilder builder;
    return builder;
}

}  // namespace

// --- The top of the screen ---------------------------------------------------------------

std::shared_ptr<UIKit::UIViewController> OpenURLUtil::topMostRootViewController() {
    // Gives the bottom screen of the top navigation stack, not the visible one. The result is null
    // when the top is no navigation controller or its stack is empty.
    auto navigation = std::dynamic_pointer_cast<UIKit::UINavigationController>(
        SectionListUtil::topMostNavigationController());
    if (!navigation) return nullptr;
    auto stack = navigation->viewControllers();
    return stack.empty() ? nullptr : stack.front();
}

// The tab bar can be the top container itself or the first screen inside a navigation controller,
// so both places are tried.
std::shared_ptr<UIKit::UIViewController> OpenURLUtil::topMostTabBarController() {
    auto top = SectionListUtil::topMostNavigationController();
    if (std::dynamic_pointer_cast<UIKit::UITabBarController>(top)) return top;
    auto root = topMostRootViewController();
    if (std::dynamic_pointer_cast<UIKit::UITabBarController>(root)) return root;
    return nullptr;
}

// --- Stand-ins ----------------------------------------------------------------------------

RR::Application OpenURLUtil::standByApplication(const std::string& appOwner, const std::string& appLinkName) {
    return RR::Application::minimal(appOwner, appLinkName);
}

// Neutral theme for screens built before the application's real one is known: light style, default
// colours and no font name.
RR::ThemeInfo OpenURLUtil::standByTheme() {
    return RR::ThemeInfo(RR::ThemeColor{}, RR::ThemeInfo::Style::light, false, "", "", "#000000", "#000000",
                         RR::FontDetails("", ""));
}

// Copies onto the screen what it needs from its section list. The environment is not included, so
// callers set it themselves with setParentEnvironmentInfo.
void OpenURLUtil::applyApplicationContext(UIKit::UIViewController& screen, const RR::SectionList& list) {
    setTheme(screen, list.themeInfo());
    setLanguageLayout(screen, list.language().layout);
    setParentApplication(screen, list.application());
    setParentLocalizableDictionary(screen, ApplicationUtil::updatedLanguageDict(list.application()));
}

// --- Applications ---------------------------------------------------------------------------

Promises::Promise<RR::Application> OpenURLUtil::rawApplication(const RR::ApplicationInfo& info) {
    // Looks only in the cached list, and both owner and link name must match. With no cache or no
    // match, a minimal application is made from the same two names, so this promise always has a
    // value and the later section fetch decides whether the application can be opened.
    if (const auto applications = RR::KQCacheService::shared().fetchAppListFromCache(std::nullopt)) {
        for (const auto& application : *applications) {
            if (application.applicationLinkName() == info.appLinkName &&
                application.applicationOwnerName() == info.appOwner)
                return Promises::Promise<RR::Application>::value(application);
        }
    }
    return Promises::Promise<RR::Application>::value(standByApplication(info.appOwner, info.appLinkName));
}

// Tries three sources in order: the offline store when there is no network, then the cache, then
// the server. Only the server request shows a loader.
OpenUrlListPromise OpenURLUtil::fetchSectionList(const RR::Application& application,
                                                 const std::shared_ptr<OpenUrlManager>& openUrlManager,
                                                 const RR::OptionalEnvironmentInfo& environmentInfo) {
    auto [promise, resolver] = OpenUrlListPromise::pending();
    if (!RR::isNetworkAvailable()) {
        RR::OfflineServices::shared()
            .sectionListAvailableInOffline(application)
            .tap([resolver](const Promises::Promise<std::optional<RR::SectionList>>::Result& result) {
                // The lookup can succeed and still hold no list, so both levels are checked. A
                // stored list is handed on directly, without the font step used on the other two
                // paths.
                if (result.hasValue() && result.value()) return resolver.fulfill(*result.value());
                // No stored list: the offline store's own time-out.
                resolver.reject(result.hasValue()
                                    ? Base::makeError<RR::PlexoraError::CommonError>(
                                          RR::PlexoraError::CommonError::Case::connection,
                                          RR::PlexoraError::CommonError::timedOutDetail,
                                          std::string("No section list is stored for offline use."))
                                    : result.error());
            });
        return promise;
    }
    // A cached list ends the call here, with no request to the server.
    if (auto cached = RR::KQCacheService::shared().fetchSectionListFromCache(application, environmentInfo)) {
        openUrlWithFontReady(*cached, resolver);
        return promise;
    }
    // The loading screen is looked up again in the reply instead of being captured, since it may
    // have closed meanwhile. The captured manager stays alive until the reply arrives.
    if (auto* loading = openUrlLoadingScreen(openUrlManager)) loading->showActionLoader();
    RR::KQAPIService::shared().fetchSectionList(
        application, environmentInfo,
        [openUrlManager, resolver](RR::Result<RR::SectionList> result) {
            // Hidden before the result is examined, so that a failed request does not leave the
            // loader on screen.
            if (auto* loading = openUrlLoadingScreen(openUrlManager)) loading->hideActionLoader(true);
            if (!result.hasValue()) return resolver.reject(result.error());
            openUrlWithFontReady(result.value(), resolver);
        },
        true);
    return promise;
}

OpenUrlScreenPromise OpenURLUtil::appLicationController(const RR::ApplicationInfo& info,
                                                        const RR::OpenUrlTask&,
                                                        const std::shared_ptr<OpenUrlManager>& openUrlManager,
                                                        const RR::OptionalEnvironmentInfo& environmentInfo) {
    return rawApplication(info).then([openUrlManager, environmentInfo](const RR::Application& application) {
        auto [promise, resolver] = OpenUrlScreenPromise::pending();
        fetchSectionList(application, openUrlManager, environmentInfo)
            .tap([resolver, application, environmentInfo](const OpenUrlListPromise::Result& result) {
                if (result.hasValue()) return resolver.fulfill(openUrlShell(result.value(), environmentInfo));
                // A SectionListError still leads to a screen, the one for an application without
                // components, which is given the error. Other errors reject the promise and are
                // left to the caller.
                if (!Base::errorAs<RR::SectionListError>(result.error()))
                    return resolver.reject(result.error());
                auto interactor = SectionListInteractor::create(application);
                // The empty list exists to carry the application into the screen and its context.
                // It is made with the application's default environment, while the screen itself
                // gets the environment passed in.
                RR::SectionList empty(application, {}, application.defaultEnvironmentInfo(), false);
                auto screen = NoComponentRouter::createModuleWithInteractor(interactor, empty, result.error(),
                                                                            environmentInfo);
                applyApplicationContext(*screen, empty);
                setParentEnvironmentInfo(*screen, environmentInfo);
                resolver.fulfill(screen);
            });
        return promise;
    });
}

// --- Components -------------------------------------------------------------------------------

OpenUrlScreenPromise OpenURLUtil::componentController(const RR::ComponentInfo& info,
                                                      const std::shared_ptr<OpenUrlManager>& openUrlManager,
                                                      const RR::OptionalEnvironmentInfo& environmentInfo) {
    // A component that cannot be fetched does not fail the link: recover calls the same builder
    // without a definition, which then predicts the screen from the link. No action is passed on
    // either branch, so the print screen is not reached from here.
    return SectionListUtil::rawComponent(info, openUrlManager, environmentInfo)
        .then([info, openUrlManager, environmentInfo](const RawComponentResult& pair) {
            return componentController(info, openUrlManager, pair, std::nullopt, std::nullopt, std::nullopt,
                                       environmentInfo);
        })
        .recover([info, openUrlManager, environmentInfo](const Base::Error&) {
            return componentController(info, openUrlManager, std::nullopt, std::nullopt, std::nullopt,
                                       std::nullopt, environmentInfo);
        });
}

OpenUrlScreen OpenURLUtil::componentController(const RR::ComponentInfo& componentInfo,
                                               const std::shared_ptr<OpenUrlManager>& openUrlManager,
                                               const std::optional<OpenUrlRawPair>& rawComponentInfo,
                                               const std::optional<RR::ThemeInfo>& newThemeInfo,
                                               const std::optional<RR::Application>& newApplication,
                                               std::optional<RR::PrintOrPDFInfo::UrlAction> action,
                                               const RR::OptionalEnvironmentInfo& environmentInfo) {
    const auto theme = newThemeInfo ? *newThemeInfo : standByTheme();
    const auto application = newApplication
                                 ? *newApplication
                                 : standByApplication(componentInfo.appOwner, componentInfo.applinkName);
    OpenUrlScreen screen;
    if (rawComponentInfo) {
        screen = action ? printController(*rawComponentInfo, *action)
                        : componentController(*rawComponentInfo, openUrlManager);
        // Needed for the print branch, which does not tell the manager itself. The other branch
        // has already set the same component, so repeating it there changes nothing.
        if (openUrlManager) openUrlManager->setComponent(rawComponentInfo->first);
    } else {
        screen = predictedComponentController(componentInfo, openUrlManager,
                                              RR::PrintOrPDFInfo::UrlAction::none, environmentInfo);
        // There is no section list here to take the context from, so the theme, application and
        // dictionary are set one by one.
        setTheme(*screen, theme);
        setParentApplication(*screen, application);
        setParentLocalizableDictionary(*screen, ApplicationUtil::updatedLanguageDict(application));
    }
    // Common to both branches, and each must have produced a screen, because it is dereferenced
    // here.
    setParentEnvironmentInfo(*screen, environmentInfo);
    return screen;
}

// The section list in the pair belongs to the component's application, so the screen takes its
// theme, language and application from there.
OpenUrlScreen OpenURLUtil::componentController(const OpenUrlRawPair& rawComponentInfo,
                                               const std::shared_ptr<OpenUrlManager>& openUrlManager) {
    auto screen = openUrlDispatcherScreen(rawComponentInfo.first, openUrlManager);
    applyApplicationContext(*screen, rawComponentInfo.second);
    if (openUrlManager) openUrlManager->setComponent(rawComponentInfo.first);
    return screen;
}

// Chooses a screen from what the link alone tells about the component. Forms and pages go to the
// dispatcher, approvals are told apart by link name, and other types open in the report launcher
// with the given action.
OpenUrlScreen OpenURLUtil::predictedComponentController(const RR::ComponentInfo& componentInfo,
                                                        const std::shared_ptr<OpenUrlManager>& openUrlManager,
                                                        RR::PrintOrPDFInfo::UrlAction action,
                                                        const RR::OptionalEnvironmentInfo& environmentInfo) {
    const auto resolved = component(componentInfo, std::nullopt, environmentInfo);
    // The manager is given the component as resolved, before an approvals component may be copied
    // with another type below.
    if (openUrlManager) openUrlManager->setComponent(resolved);
    switch (resolved.type()) {
        case RR::ComponentType::form:
        case RR::ComponentType::page:
            return openUrlDispatcherScreen(resolved, openUrlManager);
        case RR::ComponentType::pendingApprovals: {
            // One type stands for both approval lists here, so the name decides. "KQ_Completed" is
            // lowercased to "kq_completed" and opens as completedApprovals, while a name such as
            // "orders" matches neither list and goes to the report launcher.
            const auto name = openUrlLowercasedName(resolved.linkName());
            if (name == "pending" || name == "kq_pending")
                return openUrlDispatcherScreen(
                    openUrlComponentWithType(resolved, RR::ComponentType::pendingApprovals), openUrlManager);
            if (name == "completed" || name == "kq_completed")
                return openUrlDispatcherScreen(
                    openUrlComponentWithType(resolved, RR::ComponentType::completedApprovals),
                    openUrlManager);
            return openUrlReportLauncher(resolved, action);
        }
        default:
            return openUrlReportLauncher(resolved, action);
    }
}

// Replaces any earlier builder. An empty function removes it, and print links then get the
// unavailable screen again. A builder must return a screen, since componentController dereferences
// the result.
void OpenURLUtil::installPrintController(PrintControllerBuilder builder) {
    openUrlPrintBuilder() = std::move(builder);
}

OpenUrlScreen OpenURLUtil::printController(const OpenUrlRawPair& rawComponentInfo,
                                           RR::PrintOrPDFInfo::UrlAction action) {
    if (openUrlPrintBuilder()) return openUrlPrintBuilder()(rawComponentInfo, action);
    // Without a builder the link still opens a screen, which carries the component's display name,
    // so callers need no null check for this case.
    return UIKit::UIViewController::make<UnavailableScreenViewController>(
        "OpenUrlTask.componentPrint: no print screen", rawComponentInfo.first.displayName());
}

}  // namespace plexora
