// Every module the registry knows, built as the linked program registered
// it: none answers the recording placeholder, whether it is given what it
// needs or not. A module asked without its component shows the "not
// available" message with a way out. The walk reads the registry's own list,
// so a module added later is walked the day it lands.

#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Placeholder/PlaceholderViewController.h"
#include "Placeholder/UnavailableScreenViewController.h"
#include "Utilities/Translator.h"
#include "support/AppFixture.h"

#include "BuildPaths.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace builtmodules {

using namespace plexora;
namespace RR = RIRavaRodidirov;
using Kind = ModuleRegistry::ArgumentsKind;

// Fixture that puts a backend into the static ServiceLocator before each test and takes it out
// again afterwards, so neither the backend nor its folders carry over into the next test. build()
// turns a module id into a screen by way of the registry, which is the road both tests walk.
class BuiltModulesTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The folders come before defaultBackend() is asked for, so that the backend can work from
        // them: sample data out of the build's resources, and a folder of its own in the sandbox.
        RR::ServiceLocator::setDefaultBackendFolders(
            std::filesystem::path(plx::build::resourcesDir()) / "sample-app", sandbox() / "backend");
        RR::ServiceLocator::setBackend(RR::ServiceLocator::defaultBackend());
    }
    void TearDown() override {
        // Undone from the top down: the locator lets go of its backend, then the folders are
        // emptied, and the base fixture goes last.
        RR::ServiceLocator::reset();
        RR::ServiceLocator::setDefaultBackendFolders({}, {});
        AppFixture::TearDown();
    }

    // One report component serves form modules as well as report modules.
    static RR::Component workOrders() {
        return RR::Component(RR::Application::minimal("plexora_demo", "field_service"), "All_Work_Orders",
                             "All Work Orders", RR::ComponentType::report, false, {}, std::nullopt,
                             std::nullopt, std::nullopt);
    }
    // The module built with empty arguments of its kind, or with a component.
    static ModuleRegistry::ScreenPtr build(ScreenModule module, bool withComponent) {
        // The argument type has to match the module's kind. Notification and shell arguments take
        // no component here, so withComponent changes nothing for those two kinds.
        switch (ModuleRegistry::argumentsKind(module)) {
            case Kind::form: {
                FormModuleArguments arguments;
                if (withComponent) arguments.component = workOrders();
                return ModuleRegistry::build(module, arguments);
            }
            case Kind::report: {
                ReportModuleArguments arguments;
                if (withComponent) arguments.component = workOrders();
                return ModuleRegistry::build(module, arguments);
            }
            case Kind::notification:
                return ModuleRegistry::build(module, NotificationModuleArguments{});
            case Kind::shell:
                return ModuleRegistry::build(module, ShellModuleArguments{});
        }
        // Reached only by a kind that has no case above; the null then stops the walk at
        // ASSERT_TRUE(screen).
        return nullptr;
    }
};

TEST_F(BuiltModulesTest, NoModuleOfTheRegistryAnswersAPlaceholder) {
    const auto modules = ModuleRegistry::modules();
    // With an empty list the loop below would pass without having checked a single module.
    ASSERT_FALSE(modules.empty());
    for (auto module : modules) {
        const std::string name(ModuleRegistry::routerName(module));
        EXPECT_TRUE(ModuleRegistry::isRegistered(module)) << name << " is not registered";
        for (bool withComponent : {false, true}) {
            SCOPED_TRACE(name + (withComponent ? " with a component" : " with empty arguments"));
            auto screen = build(module, withComponent);
            ASSERT_TRUE(screen);
            // The cast gives null for an unrelated class, so a screen derived from the placeholder
            // fails here as well.
            EXPECT_FALSE(std::dynamic_pointer_cast<PlaceholderViewController>(screen))
                << "a developer screen on a road of the built library";
            pump();
        }
    }
}

TEST_F(BuiltModulesTest, AModuleAskedWithoutItsComponentSaysSoAndCloses) {
    for (auto module : ModuleRegistry::modules()) {
        // Only report modules are held to this message; the other kinds are covered by the walk
        // above.
        if (ModuleRegistry::argumentsKind(module) != Kind::report) continue;
        const std::string name(ModuleRegistry::routerName(module));
        SCOPED_TRACE(name);
        auto screen = build(module, false);
        auto unavailable = std::dynamic_pointer_cast<UnavailableScreenViewController>(screen);
        ASSERT_TRUE(unavailable) << "the module's own error road, got " << screen->className();
        // Two texts are kept apart: reason() carries the router name, while the label further down
        // shows a general translated message without it.
        EXPECT_NE(unavailable->reason().find(name), std::string::npos) << "the log names the road";

        // Presented on its own, as an open-URL task shows it: Close takes it away.
        auto root = UIKit::UIViewController::make();
        UIKit::TestDriver driver(root);
        // The navigation controller gives the screen a bar, which the Close button needs. The
        // presentation is not animated, and one step of the driver lets it settle.
        root->present(UIKit::UIViewController::make<UIKit::UINavigationController>(screen), false);
        driver.advance(1);
        EXPECT_EQ(unavailable->messageLabel().text(), KQLocalizedString("global.component.all"));
        // A label can hold the right text and still be hidden, so the message is also looked for
        // among the texts on display.
        const auto texts = driver.visibleTexts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), KQLocalizedString("global.component.all")),
                  texts.end());
        auto closed = driver.tapBarButton(KQLocalizedString("ui.label.close"));
        ASSERT_TRUE(closed) << closed.message();
        driver.advance(1);
        EXPECT_FALSE(root->presentedViewController()) << "no way out";

        // Pushed, the stack's back button is the way out: no second button.
        auto base = UIKit::UIViewController::make();
        auto stack = UIKit::UIViewController::make<UIKit::UINavigationController>(base);
        UIKit::TestDriver pushedDriver(stack);
        // A fresh screen, because the first one has already been presented and closed.
        auto pushed = build(module, false);
        stack->pushViewController(pushed, false);
        pushedDriver.advance(1);
        // The same module showed a Close button when presented, so the button has to depend on how
        // the screen is shown, not on the screen alone.
        EXPECT_FALSE(pushed->navigationItem().leftBarButtonItem());
        auto back = pushedDriver.tapBack();
        ASSERT_TRUE(back) << back.message();
        pushedDriver.advance(1);
        EXPECT_EQ(stack->topViewController(), base);
    }
}

}  // namespace builtmodules
