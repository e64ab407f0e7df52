#pragma once
// Tasks run through the real runner and the real builders of the task kinds:
// a window whose root stack shows one screen with its router, helpers that
// make tasks and stacked pop-ups, and the runner's outcome once settled.

#include "support/AppFixture.h"

#include "Alert/URLRouterProtocol.h"

#include "RIRavaRodidirov/OpenUrl.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UINavigationController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace urltasks_run_test {

namespace RR = RIRavaRodidirov;

class TaskScreenRouter final : public plexora::URLRouterProtocol,
                               public std::enable_shared_from_this<TaskScreenRouter> {
public:
    UIKit::UIViewController* viewController() override { return screen.lock().get(); }
    std::shared_ptr<plexora::URLRouterProtocol> sharedURLRouter() override { return shared_from_this(); }
    void executeParentOpenUrlTasks(const std::vector<RR::OpenUrlTask>& tasks) override {
        for (const auto& task : tasks) parentTasks.push_back(task.urlString);
    }
    std::weak_ptr<UIKit::UIViewController> screen;
    std::vector<std::string> parentTasks;
};

RR::OpenUrlTask makeTask(const std::string& url, RR::WindowType window, RR::OpenUrlType::Payload payload);
RR::OpenUrlTask scriptTask(RR::ScriptType type);
// The task the core's parser makes of the text, for the application "acme/crm".
RR::OpenUrlTask parsedTask(const std::string& url, RR::WindowType window = RR::WindowType::sameWindow());

class TaskRunTest : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the tasks from the root screen's router and lets every
    // presentation and dismissal finish.
    std::optional<plexora::OpenUrlManagerStatus> runAndSettle(
        const std::vector<RR::OpenUrlTask>& tasks,
        const std::shared_ptr<plexora::URLRouterProtocol>& parentRouter = nullptr);
    // A navigation controller presented over the top, marked as a pop-up.
    std::shared_ptr<UIKit::UINavigationController> presentPopup(const std::string& title);
    std::shared_ptr<UIKit::UIViewController> topPresented();
    // The texts of the alert on show, if any.
    std::optional<std::string> alertMessage();

    std::shared_ptr<UIKit::UIViewController> screen;
    std::shared_ptr<UIKit::UINavigationController> root;
    std::shared_ptr<TaskScreenRouter> router;
    std::unique_ptr<UIKit::TestDriver> driver;
};

}  // namespace urltasks_run_test
