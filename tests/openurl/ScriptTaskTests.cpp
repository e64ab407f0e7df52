// Script tasks run through the runner: back and close act on a component's
// window, pop-ups close one or all (top first), refresh reaches the screen's
// refreshable parent, and a parent task reaches the parent router; what has
// nothing to act on still ends, as processed or as data to load again.

#include "openurl/TaskRunFixture.h"

#include "Parent/ParentNavigationController.h"
#include "Parent/RefreshViewProtocol.h"
#include "PluginController/InstanceCarrierProtocol.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"

#include <gtest/gtest.h>

namespace urltasks_run_test {
namespace {

using plexora::OpenUrlManagerStatus;
using RR::ScriptType;

// Counts refreshes and is a view controller as well, so a task that climbs from a child screen can
// find it through the protocol.
class RefreshingParent final : public UIKit::UIViewController, public plexora::RefreshViewProtocol {
public:
    void refreshView() override { ++refreshes; }
    int refreshes = 0;
};

using ScriptTaskTest = TaskRunTest;

TEST_F(ScriptTaskTest, PopupsCloseOneOrAllTopFirstAndNothingElseCloses) {
    struct Case {
        ScriptType type;
        int popups;
        int left;
    };
    for (const Case& c : {Case{ScriptType::closeAllPopups, 2, 0}, Case{ScriptType::closePopup, 2, 1},
                          Case{ScriptType::closePopup, 0, 0}, Case{ScriptType::closeAllPopups, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Each pop-up is presented over the previous one, so two make a chain of root, Popup 0,
        // Popup 1. closePopup then leaves a count of 1 and closeAllPopups 0; with no pop-ups both
        // still succeed without an alert.
        for (int i = 0; i < c.popups; ++i) presentPopup("Popup " + std::to_string(i));
        EXPECT_EQ(runAndSettle({scriptTask(c.type)}), OpenUrlManagerStatus::success);
        int left = 0;
        for (auto next = root->presentedViewController(); next; next = next->presentedViewController())
            ++left;
        EXPECT_EQ(left, c.left);
        EXPECT_FALSE(alertMessage());
        // The closePopup case with two leaves one behind, which has to go before the next case
        // counts.
        if (root->presentedViewController()) root->dismiss(false);
        driver->advance(1);
    }
}

TEST_F(ScriptTaskTest, BackPopsAndCloseDismissesAComponentsWindow) {
    for (ScriptType type : {ScriptType::back, ScriptType::close}) {
        SCOPED_TRACE(static_cast<int>(type));
        auto content = UIKit::UIViewController::make<UIKit::UIViewController>();
        auto window = plexora::ParentNavigationController::withComponentController(
            content, RR::Application::minimal("acme", "crm"), nullptr, std::nullopt);
        // Marked as a new window, where presentPopup marks a pop-up. The router's screen is still
        // Home, underneath, so the task has to find the window on top of it.
        plexora::holder(*window).setWindowType(plexora::InstanceCarrier::WindowType::newWindow);
        root->present(window, false);
        driver->advance(1);
        // Back needs a second screen to pop: the stack goes from two to one and the window stays.
        // Close takes the window away although two screens are on it.
        window->pushViewController(UIKit::UIViewController::make<UIKit::UIViewController>(), false);
        driver->pump();
        ASSERT_EQ(window->viewControllers().size(), 2u);
        EXPECT_EQ(runAndSettle({scriptTask(type)}), OpenUrlManagerStatus::success);
        if (type == ScriptType::back) {
            EXPECT_EQ(window->viewControllers().size(), 1u);
            EXPECT_EQ(root->presentedViewController(), window);
            root->dismiss(false);
            driver->advance(1);
        } else {
            EXPECT_FALSE(root->presentedViewController());
        }
    }
}

TEST_F(ScriptTaskTest, RefreshAndParentTasksReachTheScreensAroundOrAskForALoad) {
    // Nothing around the screen: both ask the caller to load its data.
    EXPECT_EQ(runAndSettle({scriptTask(ScriptType::reload)}), OpenUrlManagerStatus::loadData);
    // Run without a parent router; the same task succeeds below once one is passed.
    EXPECT_EQ(runAndSettle({scriptTask(ScriptType::parentTask)}), OpenUrlManagerStatus::loadData);

    auto parent = UIKit::UIViewController::make<RefreshingParent>();
    auto child = UIKit::UIViewController::make<UIKit::UIViewController>();
    parent->addChild(child);
    root->pushViewController(parent, false);
    driver->pump();
    // The router now points at the child, which has no refresh of its own, so the task must go up
    // to the parent. The router holds the screen weakly, so child has to outlive the run.
    router->screen = child;
    EXPECT_EQ(runAndSettle({scriptTask(ScriptType::reload)}), OpenUrlManagerStatus::success);
    EXPECT_EQ(parent->refreshes, 1);

    auto parentRouter = std::make_shared<TaskScreenRouter>();
    parentRouter->screen = screen;
    const auto handedUp = scriptTask(ScriptType::parentTask);
    EXPECT_EQ(runAndSettle({handedUp}, parentRouter), OpenUrlManagerStatus::success);
    // This router only records, so one URL in its list means the task was handed up once.
    EXPECT_EQ(parentRouter->parentTasks, std::vector<std::string>{handedUp.urlString});
}

}  // namespace
}  // namespace urltasks_run_test
