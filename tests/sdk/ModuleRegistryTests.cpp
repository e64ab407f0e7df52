// The module registry: a module nobody registered answers the recording
// placeholder, a registered builder is used until it is taken back, the
// shells are registered before main, and a builder of the wrong kind stops.

#include "SDKFixture.h"

#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Placeholder/PlaceholderViewController.h"

#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

using namespace plexora;

namespace {

class ModuleRegistryTest : public SDKFixture {};

// A type of the test's own, so that a dynamic cast can tell a screen made by the registered
// builder from the recording placeholder.
class FakeForm final : public UIKit::UIViewController {
public:
    // The parameter hides the field of the same name, so the move reads the parameter and leaves
    // the field's own initialisation in order.
    explicit FakeForm(std::optional<std::string> recordLinkId) : recordLinkId(std::move(recordLinkId)) {}
    std::optional<std::string> recordLinkId;
};

TEST_F(ModuleRegistryTest, ARegisteredBuilderIsUsedUntilItIsTakenBack) {
    // Registrations are reached through static calls and outlive a test body, so the guard on the
    // form entry is taken before the first change to it.
    ModuleRegistry::ScopedBuilder keep(ScreenModule::form);
    // A Builder made without a function counts as no builder. Registering it first puts the form
    // entry in the unregistered state, whatever start-up left there.
    ModuleRegistry::registerModule(ScreenModule::form, ModuleRegistry::Builder<FormModuleArguments>());
    FormModuleArguments arguments;
    arguments.recordLinkId = "42";

    auto screen = ModuleRegistry::build(ScreenModule::form, arguments);
    auto& stand = placeholder(screen);
    EXPECT_EQ(stand.moduleName(), "FormRouter.createFormModule");
    ASSERT_TRUE(stand.argumentsAs<FormModuleArguments>());
    EXPECT_EQ(stand.argumentsAs<FormModuleArguments>()->recordLinkId, "42");

    ModuleRegistry::registerModule(
        ScreenModule::form,
        ModuleRegistry::Builder<FormModuleArguments>([](const FormModuleArguments& given) {
            return UIKit::UIViewController::make<FakeForm>(given.recordLinkId);
        }));
    EXPECT_TRUE(ModuleRegistry::isRegistered(ScreenModule::form));
    // The cast gives null for a placeholder, so a non-null result shows that the lambda ran; "42"
    // then shows that it was handed the caller's arguments.
    auto built = std::dynamic_pointer_cast<FakeForm>(ModuleRegistry::build(ScreenModule::form, arguments));
    ASSERT_TRUE(built);
    EXPECT_EQ(built->recordLinkId, "42");

    ModuleRegistry::registerModule(ScreenModule::form, ModuleRegistry::Builder<FormModuleArguments>());
    EXPECT_FALSE(ModuleRegistry::isRegistered(ScreenModule::form));
    screen = ModuleRegistry::build(ScreenModule::form, arguments);
    EXPECT_EQ(placeholder(screen).moduleName(), "FormRouter.createFormModule");
}

TEST_F(ModuleRegistryTest, ShellsAreRegisteredBeforeMainAndStandInWithoutASectionList) {
    // Nothing in this test registers a shell, so a true isRegistered can only come from
    // registrations made before the body ran.
    for (auto module :
         {ScreenModule::oneColumnShell, ScreenModule::slidingPaneShell, ScreenModule::bottomBarShell,
          ScreenModule::oneComponentHolder, ScreenModule::noComponentShell}) {
        SCOPED_TRACE(std::string(ModuleRegistry::routerName(module)));
        EXPECT_TRUE(ModuleRegistry::isRegistered(module));
        auto screen = ModuleRegistry::build(module, ShellModuleArguments{});
        EXPECT_EQ(screen->className(), "UnavailableScreenViewController") << "the error road, with a way out";
    }
}

TEST(ModuleRegistryDeathTest, ArgumentsOfAnotherKindStop) {
    // The threadsafe style starts the test binary afresh for each death statement, so start-up
    // registrations run again in the child, and nothing registered there reaches the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The mismatch has to stop at registration, before anyone builds the screen: the form entry
    // takes FormModuleArguments and this builder takes ReportModuleArguments.
    EXPECT_DEATH(ModuleRegistry::registerModule(ScreenModule::form,
                                                ModuleRegistry::Builder<ReportModuleArguments>(
                                                    [](const ReportModuleArguments&) { return nullptr; })),
                 "another kind");
    // The same rule on the building side: the arguments passed must be of the module's kind.
    EXPECT_DEATH(ModuleRegistry::build(ScreenModule::calendar, FormModuleArguments{}), "another kind");
}

}  // namespace
