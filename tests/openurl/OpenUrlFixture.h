#pragma once
// A window whose root stack shows one plain screen with a router, and task
// builders that record what they were asked to build: the runner's order,
// its windows and its statuses are read from what was built and presented.

#include "support/AppFixture.h"

#include "Alert/URLRouterProtocol.h"
#include "OpenUrl/OpenUrlTaskBuilders.h"

#include "RIRavaRodidirov/OpenUrl.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace openurltest {

class ScreenRouter final : public plexora::URLRouterProtocol,
                           public std::enable_shared_from_this<ScreenRouter> {
public:
    UIKit::UIViewController* viewController() override { return screen.lock().get(); }
    std::shared_ptr<plexora::URLRouterProtocol> sharedURLRouter() override { return shared_from_this(); }
    void executeParentOpenUrlTasks(const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks) override {
        for (const auto& task : tasks) parentTasks.push_back(task.urlString);
    }
    std::weak_ptr<UIKit::UIViewController> screen;
    std::vector<std::string> parentTasks;
};

// What a task opens here: a titled screen that shows the left button handed
// to it, as the system's screens do.
class TaskScreen final : public UIKit::UIViewController {
public:
    explicit TaskScreen(std::string title) { setTitle(std::move(title)); }
    void viewDidLoad() override;
};

// A task of the given kind whose URL names it in the records.
RIRavaRodidirov::OpenUrlTask task(
    const std::string& url, RIRavaRodidirov::WindowType window,
    RIRavaRodidirov::OpenUrlType::Payload payload = RIRavaRodidirov::UnclassifiedUrlInfo{});
RIRavaRodidirov::OpenUrlTask componentTask(const std::string& url, RIRavaRodidirov::WindowType window,
                                           const std::string& componentLinkName = "Leads");
RIRavaRodidirov::Component component(const std::string& linkName, RIRavaRodidirov::ComponentType type);

class OpenUrlFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the tasks through the router of the root screen.
    Promises::Promise<plexora::OpenUrlManagerStatus> run(
        const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks);
    plexora::OpenUrlManagerStatus runAndSettle(const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks);
    // The controller presented over the root stack, or over what it presents.
    std::shared_ptr<UIKit::UIViewController> topPresented();
    int presentedDepth();

    // What the standing-in builders do for a task; by default they build a
    // titled screen (component tasks first name their component).
    std::function<plexora::OpenUrlScreenBuild(const RIRavaRodidirov::OpenUrlTask&)> outcome;

    // The kind's own builder again, in place of the recording stand-in.
    void useRealBuilder(RIRavaRodidirov::OpenUrlType::Tag kind);

    std::vector<std::string> built;
    std::shared_ptr<UIKit::UIViewController> root;
    std::shared_ptr<ScreenRouter> router;
    std::unique_ptr<UIKit::TestDriver> driver;

private:
    std::vector<std::unique_ptr<plexora::OpenUrlTaskBuilders::Scoped>> m_builders;
};

}  // namespace openurltest
