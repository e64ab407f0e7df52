/*
 * Tells the module registry how to build each shell from the common ShellModuleArguments. All five
 * registrations go through registerShell, which wraps the shell's own build function in a check
 * for the section list. The registry therefore calls the wrapper first, and the build function
 * runs only when there is a list to show. registerShellModules has to run before a shell is asked
 * for by its module value.
 */
#include "Shell/ShellModules.h"

#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Placeholder/UnavailableScreenViewController.h"
#include "SectionList/SectionListInteractor.h"
#include "Shell/BottomBar/BottomBarRouter.h"
#include "Shell/NoComponent/NoComponentRouter.h"
#include "Shell/OneColumnLayout/OneColumnRouter.h"
#include "Shell/OneComponent/OneComponentHolderController.h"
#include "Shell/SlidingPaneLayout/SlidingPanePresenter.h"

#include <utility>

namespace plexora {

namespace {

using ScreenPtr = ModuleRegistry::ScreenPtr;

// The message starts with the module's router name, so the screen tells which shell was asked for.
ScreenPtr unavailableShell(ScreenModule module) {
    return UIKit::UIViewController::make<UnavailableScreenViewController>(
        std::string(ModuleRegistry::routerName(module)) + ": no section list");
}

// Builds the shell from the section list, or the "not available" screen without one.
void registerShell(ScreenModule module, ScreenPtr (*build)(const ShellModuleArguments&)) {
    // Both values are captured by copy, since the builder is called after this function has
    // returned. build is a plain function pointer, so the lambdas passed in below cannot capture
    // anything.
    auto builder = [module, build](const ShellModuleArguments& arguments) {
        // This test is what lets the build functions dereference sectionList without a check of
        // their own.
        if (!arguments.sectionList) return unavailableShell(module);
        return build(arguments);
    };
    ModuleRegistry::registerModule(module, ModuleRegistry::Builder<ShellModuleArguments>(std::move(builder)));
}

}  // namespace

void registerShellModules() {
    registerShell(ScreenModule::oneColumnShell, [](const ShellModuleArguments& arguments) -> ScreenPtr {
        return OneColumnRouter::createModule(*arguments.sectionList, arguments.isToFetchSection,
                                             arguments.environmentInfo);
    });
    registerShell(ScreenModule::slidingPaneShell, [](const ShellModuleArguments& arguments) -> ScreenPtr {
        return SlidingPaneRouter::createModule(*arguments.sectionList, arguments.isToFetchSection,
                                               arguments.environmentInfo);
    });
    registerShell(ScreenModule::bottomBarShell, [](const ShellModuleArguments& arguments) -> ScreenPtr {
        return BottomBarRouter::createModule(*arguments.sectionList, arguments.isToFetchSection,
                                             arguments.environmentInfo);
    });
    // This holder is constructed directly instead of through a router's createModule, with the
    // same three arguments as the shells above.
    registerShell(ScreenModule::oneComponentHolder, [](const ShellModuleArguments& arguments) -> ScreenPtr {
        return UIKit::UIViewController::make<OneComponentHolderController>(
            *arguments.sectionList, arguments.isToFetchSection, arguments.environmentInfo);
    });
    registerShell(ScreenModule::noComponentShell, [](const ShellModuleArguments& arguments) -> ScreenPtr {
        // The section-list screen keeps the list's interactor; this module gets one of its own on the same
        // list.
        auto interactor =
            SectionListInteractor::create(*arguments.sectionList, false, arguments.environmentInfo);
        // The fetch flag is set on the interactor before the module is built, because
        // createModuleWithInteractor has no parameter for it. This is also the one shell here that
        // passes on the error from the arguments.
        interactor->setIsToFetchFromServer(arguments.isToFetchSection);
        return NoComponentRouter::createModuleWithInteractor(interactor, *arguments.sectionList,
                                                             arguments.error, arguments.environmentInfo);
    });
}

}  // namespace plexora
