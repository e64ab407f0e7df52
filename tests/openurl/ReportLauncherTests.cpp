// The report launcher: it shows a loader while the report's view is fetched,
// then puts the screen of the report's real kind (list, calendar, kanban or
// map, with the fetched report) in its own place on the stack; a failed
// fetch shows the error in place; a presented launcher offers Close; a
// window's reserved button passes on to the real screen; the module is
// freed once the stack lets it go.

#include "openurl/UrlTaskFixture.h"

#include "Extensions/CustomBarButtonItem.h"
#include "OpenUrl/ReportLauncher/ReportLaunchViewController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "Placeholder/PlaceholderViewController.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "PluginController/Views/ContentLoadingController.h"

#include "BuildPaths.h"

#include "Base/Error.h"
#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace urltasks_test {
namespace {

using namespace plexora;

// The four keepers are members, so they are constructed before SetUp replaces the builders and
// destroyed after TearDown. The launcher module itself is not replaced: the tests run the real one
// and look at which of the four placeholders it ends in.
class ReportLauncherTest : public UrlTaskTest {
protected:
    // The report modules answer placeholders that name them, so a test sees
    // which one the launcher asked for and with what.
    ModuleRegistry::ScopedBuilder keepReport{ScreenModule::report};
    ModuleRegistry::ScopedBuilder keepCalendar{ScreenModule::calendar};
    ModuleRegistry::ScopedBuilder keepKanban{ScreenModule::kanban};
    ModuleRegistry::ScopedBuilder keepMaps{ScreenModule::maps};

    void SetUp() override {
        UrlTaskTest::SetUp();
        for (auto module :
             {ScreenModule::report, ScreenModule::calendar, ScreenModule::kanban, ScreenModule::maps})
            ModuleRegistry::registerModule(module, ModuleRegistry::Builder<ReportModuleArguments>());
    }

    // Goes through the registry, so the whole module is put together. The caller holds the
    // returned reference, and a test about freeing must drop it.
    std::shared_ptr<UIKit::UIViewController> launcher() {
        ReportModuleArguments arguments;
        arguments.component = component("all_orders", RR::ComponentType::reportLauncher);
        return ModuleRegistry::build(ScreenModule::reportLaunch, arguments);
    }
    bool showsLoader(UIKit::UIViewController& screen) {
        return firstChildOf<ContentLoadingController>(screen) != nullptr;
    }
    // Completes the one pending fetch and lets the launcher react. The callback stays in
    // service->views afterwards, so a test with a second launcher has to clear the list or call
    // its entry itself. A failed ASSERT here returns from this helper, not from the test that
    // called it.
    void answer(RR::ComponentData data) {
        ASSERT_EQ(service->views.size(), 1u);
        service->views[0](std::move(data));
        driver->pump();
    }
};

TEST_F(ReportLauncherTest, TheFetchedReportsKindPutsItsScreenInTheLaunchersPlace) {
    struct Case {
        RR::ComponentType type;
        RR::ComponentData::Report report;
        std::string module;
    };
    const std::vector<Case> cases = {
        {RR::ComponentType::report, RR::ListReport{}, "QuickViewRouter.createReportModule"},
        {RR::ComponentType::calendar, RR::CalendarReport{"visits"}, "CalendarRouter.createCalendarModule"},
        {RR::ComponentType::kanban, RR::KanbanReport{"board"}, "KanbanRouter.createModule"},
        {RR::ComponentType::map, RR::MapReport{"sites"}, "MapsRouter.createMapsModule"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        // Both lists are emptied for each case: on the second pass the new callback would
        // otherwise sit at index 1, and answer() would stop at its check for exactly one.
        service->views.clear();
        service->viewRequests.clear();
        auto screen = launcher();
        show(screen);
        EXPECT_EQ(screen->title(), "all_orders");
        EXPECT_TRUE(showsLoader(*screen));
        ASSERT_EQ(service->viewRequests.size(), 1u);
        const auto& asked = service->viewRequests[0];
        EXPECT_EQ(asked.linkName, "all_orders");
        EXPECT_EQ(asked.appOwner, "acme");
        EXPECT_EQ(asked.appLinkName, "crm");
        // The request asks for a plain report although the component is a reportLauncher; the real
        // kind is known from the type in the answer.
        EXPECT_EQ(asked.type, RR::ComponentType::report);

        answer(RR::ComponentData(component("all_orders", c.type), c.report));
        // A copy of the stack, whose shared pointers keep the raw pointer taken below valid.
        const auto stack = navigation->viewControllers();
        // Two entries mean the report took the launcher's slot; a push on top would leave three:
        // root, launcher, report.
        ASSERT_EQ(stack.size(), 2u);
        EXPECT_EQ(stack[0], root);
        auto* shown = dynamic_cast<PlaceholderViewController*>(stack[1].get());
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->moduleName(), c.module);
        auto arguments = shown->argumentsAs<ReportModuleArguments>();
        ASSERT_TRUE(arguments);
        // The fetched report travels in the arguments, with the component from the answer in place
        // of the launcher's own, so the kanban case reads kanban here and not reportLauncher.
        EXPECT_TRUE(arguments->hasPreloadedReport);
        EXPECT_EQ(arguments->component->type(), c.type);
        // Nothing of the launcher stays on screen.
        EXPECT_FALSE(screen->view()->superview());
        EXPECT_FALSE(driver->findViewByAccessibilityId("loader_bg_view"));
    }
}

TEST_F(ReportLauncherTest, AFailedFetchShowsItsErrorInPlaceAndKeepsTheLauncher) {
    auto screen = launcher();
    show(screen);
    // Called directly because answer() takes data, not an error. The text looked for below is the
    // general one, not this error's own message.
    service->views[0](
        Base::makeUnexpected(Base::makeError<Base::GenericError>("The report is not shared with you")));
    driver->pump();
    EXPECT_FALSE(showsLoader(*screen));
    EXPECT_EQ(navigation->viewControllers().back(), screen);
    const auto texts = driver->visibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "An error occurred. Please try again."), texts.end())
        << ::testing::PrintToString(texts);
    // A view that names no component cannot be opened either.
    auto second = launcher();
    show(second);
    // The first callback is still in the list, so this launcher's is at index 1. The answer is a
    // success that carries a report without a component, and it must end like a failed fetch:
    // loader gone, launcher still on top.
    service->views[1](RR::ComponentData(RR::ComponentData::Report(RR::ListReport{})));
    driver->pump();
    EXPECT_FALSE(showsLoader(*second));
    EXPECT_EQ(navigation->viewControllers().back(), second);
}

TEST_F(ReportLauncherTest, APresentedLauncherClosesAndAReservedButtonPassesToTheRealScreen) {
    auto presenter = UIKit::UIViewController::make();
    driver = std::make_unique<UIKit::TestDriver>(presenter);
    auto screen = launcher();
    auto sheet = UIKit::UIViewController::make<UIKit::UINavigationController>(screen);
    presenter->present(sheet, false);
    driver->pump();
    auto close = screen->navigationItem().leftBarButtonItem();
    ASSERT_TRUE(close);
    EXPECT_EQ(close->title(), "Close");

    // A window's own button comes first, and the real screen keeps it.
    auto windowed = launcher();
    auto item = CustomBarButtonItem::closeItem();
    // Both reservations are made before the launcher is shown. The custom item and its bar button
    // are stored separately, and both are looked for on the real screen.
    holder(*windowed).setReservedCustomBarButtonItem(item);
    holder(*windowed).setReservedLeftBarButtonItem(item->getBarButtonItem());
    show(windowed);
    EXPECT_EQ(windowed->navigationItem().leftBarButtonItem(), holder(*windowed).reservedLeftBarButtonItem());
    // Two launchers have been shown by now, so the last callback is the one of the windowed
    // launcher.
    service->views.back()(
        RR::ComponentData(component("all_orders", RR::ComponentType::report), RR::ListReport{}));
    driver->pump();
    auto real = navigation->viewControllers().back();
    ASSERT_NE(real, windowed);
    EXPECT_EQ(holder(*real).reservedCustomBarButtonItem(), item);
    EXPECT_TRUE(holder(*real).reservedLeftBarButtonItem());
}

TEST_F(ReportLauncherTest, TheReplacedAndTheAbandonedLaunchersAreFreed) {
    std::weak_ptr<UIKit::UIViewController> replaced;
    {
        // The block ends the test's own reference, so the stack is what keeps the launcher alive
        // and replacing it there must free it.
        auto screen = launcher();
        replaced = screen;
        show(screen);
    }
    answer(RR::ComponentData(component("all_orders", RR::ComponentType::report), RR::ListReport{}));
    EXPECT_TRUE(replaced.expired());

    // Gone before the answer: the late answer builds nothing and the whole
    // module goes with the request.
    std::weak_ptr<UIKit::UIViewController> abandoned;
    std::weak_ptr<ReportLaunchPresenterProtocol> presenter;
    {
        auto screen = launcher();
        abandoned = screen;
        // The presenter is watched apart from the view controller, because a pending fetch could
        // keep it alive after the screen is gone.
        presenter = std::dynamic_pointer_cast<ReportLaunchViewController>(screen)->presenter();
        show(screen);
    }
    ASSERT_TRUE(driver->tapBack());
    driver->advance(1);
    // The service still holds the unanswered callback at this point, so both can be gone only if
    // that callback does not own them.
    EXPECT_TRUE(abandoned.expired());
    EXPECT_TRUE(presenter.expired());
    // The callback is taken out of the list before it runs. Just the root remains afterwards,
    // which shows that the late answer pushed nothing.
    auto late = std::move(service->views.back());
    service->views.pop_back();
    late(RR::ComponentData(component("all_orders", RR::ComponentType::report), RR::ListReport{}));
    driver->pump();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(ReportLauncherTest, TheSampleApplicationsLauncherOpensTheReportItNames) {
    auto backend = std::make_shared<RR::LocalBackend>(
        std::filesystem::path(plx::build::resourcesDir()) / "sample-app", sandbox() / "backend");
    // The sample backend answers by itself, without a call to answer(); the last line of the test
    // puts the fixture's service back.
    RR::KQReportService::setShared(backend);
    ReportModuleArguments arguments;
    arguments.component =
        RR::Component(RR::Application::minimal("plexora_demo", "field_service"), "Work_Order_Launcher",
                      "Work Order Launcher", RR::ComponentType::reportLauncher, false, RR::ThemeColor::blue,
                      std::nullopt, std::nullopt, std::nullopt);
    // The sample backend answers at once, while the launcher is still being
    // shown: it still goes, views and all.
    auto screen = ModuleRegistry::build(ScreenModule::reportLaunch, arguments);
    std::weak_ptr<UIKit::UIViewController> launched = screen;
    show(screen);
    screen.reset();
    driver->pump();
    EXPECT_TRUE(launched.expired());
    EXPECT_FALSE(driver->findViewByAccessibilityId("loader_bg_view"));
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    auto* shown = dynamic_cast<PlaceholderViewController*>(navigation->viewControllers().back().get());
    ASSERT_TRUE(shown);
    // The launcher's link name is Work_Order_Launcher, but the screen carries Visit_Calendar: the
    // launcher was resolved to the calendar it names.
    EXPECT_EQ(shown->moduleName(), "CalendarRouter.createCalendarModule");
    EXPECT_EQ(shown->argumentsAs<ReportModuleArguments>()->component->linkName(), "Visit_Calendar");
    RR::KQReportService::setShared(service);
}

}  // namespace
}  // namespace urltasks_test
