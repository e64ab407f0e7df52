// The window paths of the runner: new-window and pop-up tasks presented full
// screen, same-window tasks swapped into the container on top, pop-ups
// closed before their task runs beneath, and the application shell a task
// for another application brings.

#include "OpenUrl/OpenUrlManager.h"

#include "OpenUrl/OpenURLUtil.h"
#include "OpenUrl/OpenUrlError.h"

#include "Dispatcher/SectionListUtil.h"
#include "Extensions/CustomBarButtonItem.h"
#include "Extensions/UIViewController+BarButtons.h"
#include "OML/OMLPagePresenter.h"
#include "OML/OMLPageViewController.h"
#include "Parent/ComponentController.h"
#include "Parent/ParentNavigationController.h"
#include "PluginController/HomeBarButtonHandlingProtocol.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/LanguageLayoutProtocol.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "PluginController/Views/ActionLoadingProtocol.h"
#include "SectionList/SectionOpenUrlHandlerProtocol.h"
#include "SectionList/Utils/ApplicationUtil.h"
#include "SectionList/Utils/FontManager.h"
#include "SectionList/Utils/FontManagerUtil.h"
#include "Shell/NoComponent/NoComponentHolderController.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Services.h"
#include "SafariServices/SFSafariViewController.h"

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITabBarController.h"
#include "UIKit/UIViewController.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using OpenUrlWindowStatusPromise = OpenUrlManager::StatusPromise;

namespace {

// The empty test comes first because back() on an empty string is undefined. A link ending in
// "/app#" gives true; "/app#page" and an empty link give false.
bool openUrlEndsWithHash(const std::string& text) {
    return !text.empty() && text.back() == '#';
}

// A title item whose action closes the screen it stands on.
std::shared_ptr<CustomBarButtonItem> openUrlClosingItem(const char* key, const OpenUrlScreen& screen) {
    // The target is weak because the item ends up in the carrier of the very screen it closes; a
    // shared pointer would keep the two alive through each other. The cast back from void has to
    // name the class the pointer had when it was erased.
    return std::make_shared<CustomBarButtonItem>(
        CustomBarButtonType::makeTitle(KQLocalizedString(key)), UIKit::UIBarButtonItemStyle::plain,
        std::weak_ptr<void>(screen),
        [](void* target) { closeController(*static_cast<UIKit::UIViewController*>(target)); });
}

// Built like the closing item, with a weak target, but its action goes home. It serves shells that
// take the place of another shell or cover the tab bar.
std::shared_ptr<CustomBarButtonItem> openUrlHomeItem(const OpenUrlScreen& shell) {
    return customHomeItem(std::weak_ptr<void>(shell), [](void* target) {
        homeBarButtonAction(*static_cast<UIKit::UIViewController*>(target));
    });
}

// A null item clears both reservations. The plain bar button is read before the move, since the
// move leaves item empty.
void openUrlReserveBarItem(UIKit::UIViewController& screen, std::shared_ptr<CustomBarButtonItem> item) {
    auto& carrier = holder(screen);
    carrier.setReservedLeftBarButtonItem(item ? item->getBarButtonItem() : nullptr);
    carrier.setReservedCustomBarButtonItem(std::move(item));
}

// Presents from a base navigation controller through its own present, which
// marks screens opened from a pop-up as pop-ups.
void openUrlPresentFrom(const OpenUrlScreen& from, OpenUrlScreen controller, bool animated,
                        UIKit::UIViewController::Completion completion) {
    // A null from fails this cast too and would then be dereferenced in the fallback, so the
    // caller must pass a live screen.
    if (auto* navigation = dynamic_cast<ParentNavigationController*>(from.get())) {
        navigation->present(std::move(controller), animated, std::move(completion));
    } else {
        from->present(std::move(controller), animated, std::move(completion));
    }
}

// Null counts as no pop-up, so dismiss() stops walking down when there is no presenter left.
bool isOpenUrlPopup(const std::shared_ptr<UIKit::UIViewController>& controller) {
    return controller && holder(*controller).windowType() == InstanceCarrier::WindowType::popupWindow;
}

// The error a builder raised at once: its status for the runner's own errors,
// a rejection for any other.
OpenUrlWindowStatusPromise openUrlThrownOutcome(OpenUrlManager& manager, const Base::Error& error) {
    if (Base::errorAs<OpenUrlError>(error)) return manager.statusAfterAlert(error);
    return OpenUrlWindowStatusPromise::error(error);
}

// The raw value of the task's application information for the scripts that
// end a pop-up's closing: close, close all and close pop-up.
bool openUrlEndsPopupClosing(const RR::OpenUrlTask& task) {
    // Tasks that are no scripts give false and go on to run beneath the pop-up. The test is on raw
    // values, so renumbering the script types would change which ones stop here.
    const auto* script = task.type.as<RR::ScriptInfo>();
    if (!script) return false;
    const auto raw = static_cast<int>(script->type);
    return raw == 2 || raw == 5 || raw == 6;
}

}  // namespace

// --- New window ---------------------------------------------------------------------

OpenUrlWindowStatusPromise OpenUrlManager::executeNewWindowTask(const RR::OpenUrlTask& newWindowTask) {
    // The cached application and section list come first, because presentNewWindow() dresses the
    // wrapper with them. Self is captured so that the manager lives until the chain has settled.
    const auto environmentInfo = environmentInformation(newWindowTask);
    auto self = shared_from_this();
    return rawApplicationWithSectionList(newWindowTask.type.applicationInfo(), environmentInfo)
        .then([self, newWindowTask, environmentInfo](const ApplicationWithSectionList& pair) {
            // Building can fail in two ways: an error raised at once, turned into an outcome here,
            // or a rejected promise, which skips the presentation and reaches the caller as it is.
            auto build = self->viewControllerForTask(newWindowTask);
            if (!build) return openUrlThrownOutcome(*self, build.error());
            return build.value().then(
                [self, newWindowTask, environmentInfo, pair](const OpenUrlScreen& screen) {
                    return self->presentNewWindow(newWindowTask, pair, environmentInfo, screen);
                });
        });
}

// Chooses the outer controller for the built screen, marks it with the task's window type and
// presents it full screen. The in-app browser goes up bare, an application shell in a navigation
// controller with a hidden bar, and the rest in a wrapper that knows its component.
OpenUrlWindowStatusPromise OpenUrlManager::presentNewWindow(
    const RR::OpenUrlTask& task, const ApplicationWithSectionList& pair,
    const RR::OptionalEnvironmentInfo& environmentInfo, const OpenUrlScreen& screen) {
    // Read after the build has finished, so both the comparison and the presentation use the
    // screen that is on top now, not the one the task started from.
    auto top = SectionListUtil::topMostNavigationController();
    // The same component already stands on top in a new window: the built screen is dropped and
    // the task still counts as a success.
    if (!isDifferentComponent(top, task))
        return OpenUrlWindowStatusPromise::value(OpenUrlManagerStatus::success);

    OpenUrlScreen toPresent;
    if (dynamic_cast<SafariServices::SFSafariViewController*>(screen.get())) {
        // The in-app browser brings its own bar and Done button.
        toPresent = screen;
    } else if (task.type.tag() == RR::OpenUrlType::Tag::application && !openUrlEndsWithHash(task.urlString)) {
        // The outer bar is hidden, so the cancel item is left in the shell's own carrier.
        openUrlReserveBarItem(*screen, openUrlClosingItem("ui.label.cancel", screen));
        auto navigation = UIKit::UIViewController::make<ParentNavigationController>(screen);
        navigation->setNavigationBarHidden(true, false);
        toPresent = navigation;
    } else {
        // Types 1 to 12 get a Close title, others Cancel: 12 gives Close, 13 gives Cancel, and so
        // does a task that resolved no component.
        const auto type =
            component() ? std::optional<int>(static_cast<int>(component()->type())) : std::nullopt;
        const bool closes = type && *type >= 1 && *type <= 12;
        openUrlReserveBarItem(*screen,
                              openUrlClosingItem(closes ? "ui.label.close" : "ui.label.cancel", screen));
        // The wrapper gets its own copy of the component, or null when there is none.
        // isDifferentComponent() later compares against the component the container holds.
        std::shared_ptr<const RR::ComponentProtocol> shown;
        if (component()) shown = std::make_shared<RR::Component>(*component());
        auto wrapper =
            ParentNavigationController::withComponentController(screen, pair.first, shown, environmentInfo);
        // The environment is set even without a cached section list; theme, language layout,
        // application and localisation table need the list.
        setParentEnvironmentInfo(*wrapper, environmentInfo);
        if (const auto& list = pair.second) {
            setTheme(*wrapper, list->themeInfo());
            setLanguageLayout(*wrapper, list->language().layout);
            setParentApplication(*wrapper, list->application());
            setParentLocalizableDictionary(*wrapper,
                                           ApplicationUtil::updatedLanguageDict(list->application()));
            // Comes after the setters, so that the reload sees the theme just given to the
            // wrapper.
            reloadTheme(*wrapper, false);
        }
        toPresent = wrapper;
    }
    // The mark goes on the outermost controller, the one presented, because isDifferentComponent()
    // and isOpenUrlPopup() look for it there. Other window kinds leave the carrier as it was.
    if (task.windowType.kind() == RR::WindowType::Kind::newWindow)
        holder(*toPresent).setWindowType(InstanceCarrier::WindowType::newWindow);
    if (task.windowType.kind() == RR::WindowType::Kind::popupWindow)
        holder(*toPresent).setWindowType(InstanceCarrier::WindowType::popupWindow);
    toPresent->setModalPresentationStyle(UIKit::UIModalPresentationStyle::fullScreen);
    // The status is fulfilled from the presentation's completion, so whatever waits on it runs
    // once the screen is up.
    auto [promise, resolver] = OpenUrlWindowStatusPromise::pending();
    openUrlPresentFrom(top, toPresent, true, [resolver] { resolver.fulfill(OpenUrlManagerStatus::success); });
    return promise;
}

// True means "present it". Only a new-window task above a new-window screen is compared at all: a
// new-window link to the component already shown gives false, while a pop-up link to that
// component gives true.
bool OpenUrlManager::isDifferentComponent(
    const std::shared_ptr<UIKit::UIViewController>& topMostNavigationController,
    const RR::OpenUrlTask& newWindowTask) const {
    if (newWindowTask.windowType.kind() != RR::WindowType::Kind::newWindow) return true;
    if (!topMostNavigationController ||
        holder(*topMostNavigationController).windowType() != InstanceCarrier::WindowType::newWindow)
        return true;
    // The window mark sits on the navigation controller, but the component is held by the
    // container at the root of its stack.
    auto* container = dynamic_cast<ComponentController*>(OpenURLUtil::topMostRootViewController().get());
    if (!container) return true;
    const auto* shown = dynamic_cast<const RR::Component*>(container->component().get());
    // With nothing to compare on either side the components count as different, so in doubt the
    // screen is presented.
    if (!shown || !component()) return true;
    return !(*shown == *component());
}

// --- Same window ---------------------------------------------------------------------

OpenUrlWindowStatusPromise OpenUrlManager::executeSameWindowTask(const RR::OpenUrlTask& sameWindowTask) {
    // The tests below run from the most specific container to the least, and the first match takes
    // the task. Moving one changes which container is replaced.
    const auto tag = sameWindowTask.type.tag();
    // A plain web address names no application: it opens the in-app web view (or
    // goes to the system) over what is shown, never in place of the shell.
    if (tag == RR::OpenUrlType::Tag::unclassified) return executeNewWindowTask(sameWindowTask);
    // Summaries and print screens go above what is shown, even when the link asked for the same
    // window.
    if (tag == RR::OpenUrlType::Tag::recordSummary || tag == RR::OpenUrlType::Tag::componentPrint ||
        tag == RR::OpenUrlType::Tag::recordPrint) {
        const auto info = sameWindowTask.type.applicationInfo();
        const auto application = OpenURLUtil::standByApplication(info.appOwner, info.appLinkName);
        // Parsing the link again gives the task the new-window type. With the original task
        // presentNewWindow() would leave the screen unmarked, and isDifferentComponent() could not
        // recognise a repeated link.
        const auto reparsed =
            RR::OpenUrlParser(sameWindowTask.urlString, RR::WindowType::newWindow(), application,
                              RR::SDKManager::shared().platformBaseURL(), std::nullopt,
                              RR::WindowType::newWindow(), false, std::nullopt)
                .parse();
        return executeNewWindowTask(reparsed);
    }
    // May be null; the casts below then give null as well and the search moves on.
    auto root = OpenURLUtil::topMostRootViewController();
    if (auto shell = std::dynamic_pointer_cast<SectionOpenUrlHandlerProtocol>(root))
        return handleSameWindowTask(sameWindowTask, shell);
    // The controller on top can be the shell itself rather than the holder of one.
    auto top = SectionListUtil::topMostNavigationController();
    if (auto shell = std::dynamic_pointer_cast<SectionOpenUrlHandlerProtocol>(top))
        return handleSameWindowTask(sameWindowTask, shell);
    auto navigation = std::dynamic_pointer_cast<UIKit::UINavigationController>(top);
    // A component stands alone, without a shell around it. A pop-up with a parent router is closed
    // first, then a surrounding page may take the task, and only then is the stack replaced.
    if (dynamic_cast<ComponentController*>(root.get()) && navigation) {
        if (isOpenUrlPopup(navigation) && parentRouterProtocol())
            return dismiss(navigation, parentRouterProtocol(), sameWindowTask);
        // The page runs the task by itself; success here means handed over, not finished.
        if (auto page = omlPresenter()) {
            page->execute({sameWindowTask});
            return OpenUrlWindowStatusPromise::value(OpenUrlManagerStatus::success);
        }
        return handleSameWindowTaskInNavigation(sameWindowTask, navigation);
    }
    if (auto tabBar = OpenURLUtil::topMostTabBarController())
        return handleSameWindowTaskInTabBar(sameWindowTask, tabBar);
    // Looks one navigation controller deeper, for a shell on top of a stack that is itself the
    // first entry of the outer one. The empty test protects front().
    if (navigation && !navigation->viewControllers().empty()) {
        if (auto inner = std::dynamic_pointer_cast<ParentNavigationController>(
                navigation->viewControllers().front())) {
            if (auto shell =
                    std::dynamic_pointer_cast<SectionOpenUrlHandlerProtocol>(inner->topViewController()))
                return handleSameWindowTask(sameWindowTask, shell);
        }
    }
    // No container was found to swap into, so the screen is presented over whatever is there.
    return executeNewWindowTask(sameWindowTask);
}

// Ends in one of three ways: another application replaces the shell's layout, a link to the
// application itself resets or reloads the shell, and the remaining tasks open their screen inside
// it.
OpenUrlWindowStatusPromise OpenUrlManager::handleSameWindowTask(
    const RR::OpenUrlTask& task, const std::shared_ptr<SectionOpenUrlHandlerProtocol>& shell) {
    auto self = shared_from_this();
    if (!isSameApplication(*shell, task)) {
        auto build = sectionLayoutController(task, nullptr);
        if (!build) return openUrlThrownOutcome(*this, build.error());
        return build.value().then([self, shell](const OpenUrlScreen& newShell) {
            self->hideActionLoader();
            // The null maker passed above left the new shell without a reserved item, so the home
            // item is set here, before the layout changes hands.
            openUrlReserveBarItem(*newShell, openUrlHomeItem(newShell));
            shell->changeSectionLayout(newShell);
            return OpenUrlManagerStatus::success;
        });
    }
    if (task.type.tag() == RR::OpenUrlType::Tag::application) {
        hideActionLoader();
        // No screen is built for these links: a trailing hash returns to the initial component,
        // and without it the current view is reloaded.
        if (openUrlEndsWithHash(task.urlString)) {
            shell->openInitialComponent();
        } else {
            shell->reloadView();
        }
        return OpenUrlWindowStatusPromise::value(OpenUrlManagerStatus::success);
    }
    auto build = viewControllerForTask(task);
    if (!build) return openUrlThrownOutcome(*this, build.error());
    return build.value().then([self, shell](const OpenUrlScreen& screen) {
        self->hideActionLoader();
        // The component is read only now, after the build, and not when the task came in.
        shell->open(screen, self->component());
        return OpenUrlManagerStatus::success;
    });
}

// The shell becomes the whole stack, so there is nothing to go back to; the reserved cancel item
// is what closes it.
OpenUrlWindowStatusPromise OpenUrlManager::handleSameWindowTaskInNavigation(
    const RR::OpenUrlTask& task, const std::shared_ptr<UIKit::UINavigationController>& navigation) {
    auto self = shared_from_this();
    auto build = sectionLayoutController(
        task, [](const OpenUrlScreen& shell) { return openUrlClosingItem("ui.label.cancel", shell); });
    if (!build) return openUrlThrownOutcome(*this, build.error());
    return build.value().then([self, navigation](const OpenUrlScreen& shell) {
        self->hideActionLoader();
        navigation->setViewControllers({shell}, false);
        return OpenUrlManagerStatus::success;
    });
}

// The tab bar is not replaced: the new shell is presented over it, and the tabs are reset
// underneath.
OpenUrlWindowStatusPromise OpenUrlManager::handleSameWindowTaskInTabBar(
    const RR::OpenUrlTask& task, const std::shared_ptr<UIKit::UIViewController>& tabBar) {
    auto self = shared_from_this();
    auto build = sectionLayoutController(task, nullptr);
    if (!build) return openUrlThrownOutcome(*this, build.error());
    return build.value().then([self, tabBar](const OpenUrlScreen& shell) {
        self->hideActionLoader();
        openUrlReserveBarItem(*shell, openUrlHomeItem(shell));
        auto wrapper = UIKit::UIViewController::make<ParentNavigationController>(shell);
        wrapper->setNavigationBarHidden(true, false);
        // Looked up inside the continuation, because the top of the screen may have changed while
        // the shell was being built.
        auto top = SectionListUtil::topMostNavigationController();
        auto tabs = std::dynamic_pointer_cast<UIKit::UITabBarController>(tabBar);
        // If the controller handed in is no UITabBarController, both resetting steps are skipped
        // and the shell is still presented.
        if (tabs) {
            if (auto selected =
                    std::dynamic_pointer_cast<UIKit::UINavigationController>(tabs->selectedViewController()))
                selected->popToRootViewController(false);
        }
        wrapper->setModalPresentationStyle(UIKit::UIModalPresentationStyle::fullScreen);
        auto [promise, resolver] = OpenUrlWindowStatusPromise::pending();
        // The first tab is selected in the completion, when the shell already covers the tabs, so
        // the switch is not seen.
        openUrlPresentFrom(top, wrapper, false, [resolver, tabs] {
            resolver.fulfill(OpenUrlManagerStatus::success);
            if (tabs) tabs->setSelectedIndex(0);
        });
        return promise;
    });
}

// Closes pop-ups from the top down, then lets the parent router run the task. With pop-up B over
// pop-up A over a page, B closes, then A, and the task runs on the page; a script of raw value 2
// stops after B.
OpenUrlWindowStatusPromise OpenUrlManager::dismiss(
    const std::shared_ptr<UIKit::UIViewController>& popUpController,
    const std::shared_ptr<URLRouterProtocol>& parentRouter, const RR::OpenUrlTask& sameWindowTask) {
    auto self = shared_from_this();
    auto [promise, resolver] = OpenUrlWindowStatusPromise::pending();
    // Taken before the dismissal, which cuts the link to the presenter. The pointer is weak so
    // that waiting for the animation does not keep that screen alive.
    std::weak_ptr<UIKit::UIViewController> presenting = popUpController->presentingViewController();
    popUpController->dismiss(true, [self, resolver, presenting, parentRouter, sameWindowTask] {
        if (openUrlEndsPopupClosing(sameWindowTask)) return resolver.fulfill(OpenUrlManagerStatus::success);
        auto beneath = presenting.lock();
        if (isOpenUrlPopup(beneath)) {
            // The nested call has a promise of its own; its value or error is passed on, or the
            // outer promise would stay pending.
            self->dismiss(beneath, parentRouter, sameWindowTask)
                .tap([resolver](const OpenUrlWindowStatusPromise::Result& result) {
                    if (result.hasValue()) {
                        resolver.fulfill(result.value());
                    } else {
                        resolver.reject(result.error());
                    }
                });
            return;
        }
        // The router is called with no pop-up left above it, and the status does not wait for what
        // its tasks bring.
        parentRouter->executeParentOpenUrlTasks({sameWindowTask});
        resolver.fulfill(OpenUrlManagerStatus::success);
    });
    return promise;
}

// Gives the presenter of the nearest page among the ancestors. The search starts at the parent, so
// a page does not find itself, and a router without a controller gives null rather than falling
// back to viewController().
std::shared_ptr<OMLPagePresenter> OpenUrlManager::omlPresenter() const {
    UIKit::UIViewController* screen =
        routerProtocol() ? routerProtocol()->viewController() : viewController().get();
    if (!screen) return nullptr;
    for (auto ancestor = screen->parent(); ancestor; ancestor = ancestor->parent()) {
        if (auto* page = dynamic_cast<OMLPageViewController*>(ancestor.get())) return page->presenter();
    }
    return nullptr;
}

// Does nothing when there is no starting screen or it shows no loader, so callers need no check.
void OpenUrlManager::hideActionLoader() {
    if (auto* loading = dynamic_cast<ActionLoadingProtocol*>(viewController().get()))
        loading->hideActionLoader(true);
}

// --- Applications ----------------------------------------------------------------------

bool OpenUrlManager::isSameApplication(SectionOpenUrlHandlerProtocol& shell,
                                       const RR::OpenUrlTask& openUrltask) const {
    // Owner and link name must both match, since two owners can use the same link name. The
    // environment is compared first, and only when the shell has one selected.
    const auto info = openUrltask.type.applicationInfo();
    const auto current = shell.currentApplication();
    const auto environmentInfo = environmentInformation(openUrltask);
    if (const auto selected = shell.getSelectedEnvironment()) {
        // A task that names no environment counts as production: a shell set to another
        // environment then belongs to a different application, even with equal names.
        const auto taskEnvironment =
            environmentInfo ? environmentInfo->environment : RR::Environment::production;
        if (RR::rawValue(*selected) != RR::rawValue(taskEnvironment)) return false;
    }
    return current.applicationLinkName() == info.appLinkName &&
           current.applicationOwnerName() == info.appOwner;
}

// Reads the cache alone and fulfils on each path, so a missing application or list costs the
// wrapper its theme but does not stop the task.
Promises::Promise<ApplicationWithSectionList> OpenUrlManager::rawApplicationWithSectionList(
    const RR::ApplicationInfo& applicationInfo, const RR::OptionalEnvironmentInfo& environmentInfo) {
    auto [promise, resolver] = Promises::Promise<ApplicationWithSectionList>::pending();
    std::optional<RR::Application> found;
    if (const auto applications = RR::KQCacheService::shared().fetchAppListFromCache(std::nullopt)) {
        for (const auto& application : *applications) {
            if (application.applicationLinkName() == applicationInfo.appLinkName &&
                application.applicationOwnerName() == applicationInfo.appOwner) {
                found = application;
                break;
            }
        }
    }
    // The stand-by application carries the names from the link, and the empty list tells
    // presentNewWindow() to leave the theme alone.
    if (!found) {
        resolver.fulfill(
            {OpenURLUtil::standByApplication(applicationInfo.appOwner, applicationInfo.appLinkName),
             std::nullopt});
        return promise;
    }
    auto list = RR::KQCacheService::shared().fetchSectionListFromCache(*found, environmentInfo);
    if (!list) {
        resolver.fulfill({*found, std::nullopt});
        return promise;
    }
    // The font becomes current before its fetch starts, and stays so even if the fetch cannot
    // start.
    const auto font = list->themeInfo().fontDetails;
    FontManager::shared().setCurrentFont(font.fontName);
    FontManager::shared().setCurrentFontVersion(font.fontVersion);
    ApplicationWithSectionList pair{*found, list};
    auto started = FontManagerUtil::fetchFontDetails(font.fontName, font.fontVersion,
                                                     [resolver, pair] { resolver.fulfill(pair); });
    // When the fetch could not start, the promise is fulfilled here; otherwise the task would wait
    // for a callback that is not coming.
    if (!started) resolver.fulfill(pair);
    return promise;
}

// Builds the application's shell with the task's screen already open in it, and gives back the
// shell, not the screen. Errors raised at once come only from the download and script branch;
// later ones arrive as rejections.
OpenUrlScreenBuild OpenUrlManager::sectionLayoutController(const RR::OpenUrlTask& task,
                                                           BarItemMaker reservedCustomLeftBarItem) {
    const auto tag = task.type.tag();
    // Downloads and scripts need no shell, so they go straight to their builder and the bar item
    // maker is not used.
    if (tag == RR::OpenUrlType::Tag::fileDownload || tag == RR::OpenUrlType::Tag::imageDownload ||
        tag == RR::OpenUrlType::Tag::script)
        return viewControllerForTask(task);
    const auto info = task.type.applicationInfo();
    const auto environmentInfo = environmentInformation(task);
    auto self = shared_from_this();
    return OpenURLUtil::rawApplication(info)
        .then([self, info, task, environmentInfo](const RR::Application&) {
            return OpenURLUtil::appLicationController(info, task, self, environmentInfo);
        })
        .then([self, task, reservedCustomLeftBarItem](const OpenUrlScreen& shell) -> OpenUrlScreenPromise {
            // A null maker clears the reservation, and the caller may put its own item there once
            // the shell arrives.
            openUrlReserveBarItem(*shell,
                                  reservedCustomLeftBarItem ? reservedCustomLeftBarItem(shell) : nullptr);
            // A link to the application without a trailing hash is complete with the bare shell.
            // With the hash it goes on and has a screen built like a component link.
            if (task.type.tag() == RR::OpenUrlType::Tag::application && !openUrlEndsWithHash(task.urlString))
                return OpenUrlScreenPromise::value(shell);
            // The section list could not be had, so this screen is shown as it is and no component
            // is built for it.
            if (dynamic_cast<NoComponentHolderController*>(shell.get()))
                return OpenUrlScreenPromise::value(shell);
            auto build = self->viewControllerForTask(task);
            if (!build) return OpenUrlScreenPromise::error(build.error());
            return build.value().then([self, shell](const OpenUrlScreen& screen) -> OpenUrlScreenPromise {
                auto handler = std::dynamic_pointer_cast<SectionOpenUrlHandlerProtocol>(shell);
                if (!handler)
                    return OpenUrlScreenPromise::error(
                        OpenUrlError::make(OpenUrlError::Kind::unableToFindApplication));
                // The screen is opened before the shell is handed on, so the caller puts up a
                // shell that already has its content.
                handler->open(screen, self->component());
                return OpenUrlScreenPromise::value(shell);
            });
        });
}

}  // namespace plexora
