/*
 * Builds the shell screen for a section list and swaps it into the navigation stack.
 * sectionControllerWithInteractor maps the list's layout to a screen module, while
 * changeSectionToNoComponentController builds the screen that carries an error and hands it
 * straight to changeInSectionController. That swap also passes on the reserved bar button, which
 * is kept in a screen's instance carrier. topMostNavigationController stands apart and finds the
 * front-most presented screen.
 */
#include "Dispatcher/SectionListUtil.h"

#include "Extensions/CustomBarButtonItem.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "PluginController/InstanceCarrier.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/LanguageLayoutProtocol.h"
#include "SectionList/SectionListInteractor.h"
#include "SectionList/SectionOpenUrlHandlerProtocol.h"

#include "Foundation/Thread.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIWindow.h"

namespace plexora {

using RIRavaRodidirov::ApplicatioLayout;

namespace {

// Moves the old screen's reserved button to a new screen that has none.
void inheritReservedButton(UIKit::UIViewController& newScreen, UIKit::UIViewController* oldScreen) {
    InstanceCarrier& carrier = holder(newScreen);
    // A button already set on the new screen wins. Otherwise both carrier fields are written
    // together, and without an old screen or an old button both end up null.
    if (carrier.reservedCustomBarButtonItem()) return;
    std::shared_ptr<CustomBarButtonItem> item;
    if (oldScreen) item = holder(*oldScreen).reservedCustomBarButtonItem();
    carrier.setReservedCustomBarButtonItem(item);
    carrier.setReservedLeftBarButtonItem(item ? item->getBarButtonItem() : nullptr);
}

}  // namespace

std::shared_ptr<UIKit::UIViewController> SectionListUtil::sectionControllerWithInteractor(
    const std::shared_ptr<SectionListInteractor>& interactor, const RIRavaRodidirov::SectionList& sectionList,
    const std::optional<RecentComponentInfo>& recentComponentInfo,
    const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) {
    ShellModuleArguments arguments;
    arguments.sectionList = sectionList;
    // A null interactor counts as nothing left to fetch.
    arguments.isToFetchSection = interactor && interactor->isToFetchFromServer();
    arguments.environmentInfo = environmentInfo;

    std::shared_ptr<UIKit::UIViewController> shell;
    switch (sectionList.layout()) {
        case ApplicatioLayout::slidingPane:
            shell = ModuleRegistry::build(ScreenModule::slidingPaneShell, arguments);
            break;
        case ApplicatioLayout::bottomBar:
            shell = ModuleRegistry::build(ScreenModule::bottomBarShell, arguments);
            break;
        case ApplicatioLayout::oneComponent:
            shell = ModuleRegistry::build(ScreenModule::oneComponentHolder, arguments);
            break;
        case ApplicatioLayout::classic:
        case ApplicatioLayout::oneColumn:
        case ApplicatioLayout::grid:
            shell = ModuleRegistry::build(ScreenModule::oneColumnShell, arguments);
            break;
    }
    if (recentComponentInfo) {
        // A shell that does not implement the handler protocol is returned as built, without
        // opening the recent component.
        if (auto* handler = dynamic_cast<SectionOpenUrlHandlerProtocol*>(shell.get())) {
            handler->open(recentComponentInfo->first, recentComponentInfo->second);
        }
    }
    setLanguageLayout(*shell, sectionList.language().layout);
    return shell;
}

void SectionListUtil::changeInSectionController(const std::shared_ptr<UIKit::UIViewController>& viewController,
                                                const std::shared_ptr<UIKit::UIViewController>& currentController) {
    if (!viewController) return;
    // Runs before the checks on the current screen, so the new one gets its button fields settled
    // even when there is no navigation stack to push onto.
    inheritReservedButton(*viewController, currentController.get());
    if (!currentController) return;
    auto navigation = currentController->navigationController();
    if (!navigation) return;
    navigation->setNavigationBarHidden(true, false);
    navigation->pushViewController(viewController, false);
    // The stack is read after the push: what was [old] is now [old, new], so the front is the old
    // root, and detaching it leaves only the new screen. Pushing first means the navigation
    // controller is not left without a screen in between.
    auto stack = navigation->viewControllers();
    if (!stack.empty()) stack.front()->removeFromParent();
}

void SectionListUtil::changeSectionToNoComponentController(
    const RIRavaRodidirov::SectionList& sectionList, const Base::Error& error,
    const std::shared_ptr<SectionListInteractor>& interactor, const std::shared_ptr<UIKit::UIViewController>& viewController,
    const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo) {
    ShellModuleArguments arguments;
    arguments.sectionList = sectionList;
    arguments.isToFetchSection = interactor && interactor->isToFetchFromServer();
    arguments.environmentInfo = environmentInfo;
    arguments.error = error;
    auto screen = ModuleRegistry::build(ScreenModule::noComponentShell, arguments);
    if (viewController) {
        // The button is set ahead of the swap, so inheritReservedButton finds it in place and
        // returns early.
        if (auto item = holder(*viewController).reservedCustomBarButtonItem()) {
            // The description cannot be re-targeted yet; it keeps the old screen as its target.
            InstanceCarrier& carrier = holder(*screen);
            carrier.setReservedCustomBarButtonItem(item);
            carrier.setReservedLeftBarButtonItem(item->getBarButtonItem());
        }
    }
    changeInSectionController(screen, viewController);
}

std::shared_ptr<UIKit::UIViewController> SectionListUtil::topMostNavigationController() {
    // Both early returns give a non-null screen, but one that belongs to no window.
    if (!Foundation::isMainThread()) return UIKit::UIViewController::make<UIKit::UIViewController>();
    UIKit::UIWindow* window = UIKit::UIApplication::shared().keyWindow();
    if (!window || !window->rootViewController()) return UIKit::UIViewController::make<UIKit::UIViewController>();
    // Follows the chain of presented screens: if the root presents A and A presents B, B is
    // returned. Child screens are not looked into, so the result can be a container such as a
    // navigation controller.
    std::shared_ptr<UIKit::UIViewController> top = window->rootViewController();
    while (auto presented = top->presentedViewController()) top = presented;
    return top;
}

}  // namespace plexora
