// The runner of a batch: which tasks run, in which order, what goes to the
// host, and the status a batch ends with.

#include "OpenUrlFixture.h"

#include "OpenUrl/OpenUrlError.h"
#include "OpenUrl/OpenUrlManager.h"
#include "Parent/ParentNavigationController.h"
#include "UISDK/KQUIServiceDelegate.h"
#include "UISDK/UISDKWrapper.h"

#include "UIKit/UIAlertController.h"
#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

#include <map>

namespace openurltest {
namespace {

namespace RR = RIRavaRodidirov;
using plexora::OpenUrlError;
using plexora::OpenUrlManager;
using plexora::OpenUrlManagerStatus;
using RR::WindowType;

// Stores one inner list per call, so a test can tell one batch of two tasks from two batches of
// one.
class RecordingHost final : public plexora::KQUIServiceDelegate {
public:
    void handleOpenUrlTasks(const std::vector<RR::OpenUrlTask>& tasks) override {
        std::vector<std::string> urls;
        for (const auto& task : tasks) urls.push_back(task.urlString);
        batches.push_back(urls);
    }
    std::vector<std::vector<std::string>> batches;
};

class OpenUrlRunnerTest : public OpenUrlFixture {
protected:
    // The delegate is configured through a static call and outlives the test body, so it is taken
    // away here and a later test does not hand its tasks to this test's host.
    void TearDown() override {
        plexora::Plexora::configure(nullptr);
        OpenUrlFixture::TearDown();
    }
    // Returns the fixture to its first state between cases: dismissing from the root takes down
    // the chain above it, the advance lets that finish, and built is emptied because it would
    // otherwise carry names into the next comparison.
    void closeEverything() {
        root->dismiss(false);
        driver->advance(5);
        built.clear();
    }
};

TEST_F(OpenUrlRunnerTest, BatchesRunSameWindowFirstThenNewWindowsWithUnclassifiedLast) {
    struct Case {
        const char* name;
        std::vector<RR::OpenUrlTask> tasks;
        std::vector<std::string> built;
    };
    // Giving a2 an application makes it a classified task. In the third case the input u1, c1, u2,
    // a2 therefore splits into c1, a2 and u1, u2, and the groups run in that order. The window
    // type does not matter for this: u2 asks for a new window and still waits, while a2 asks for a
    // pop-up.
    const RR::ApplicationInfo app{"crm", "jane"};
    // In the first case sameWindow and currentWindow count as the same group, so the later task
    // displaces the earlier one. In the last case the marker follows a second question mark and so
    // belongs to the value of x, and the task is run here like any other.
    const std::vector<Case> cases = {
        {"of two same-window tasks only the second runs",
         {componentTask("s1", WindowType::sameWindow()),
          componentTask("s2", WindowType(WindowType::Kind::currentWindow))},
         {"s2"}},
        {"the same-window task runs before the new-window ones, which keep their order",
         {componentTask("n1", WindowType::newWindow()), componentTask("s", WindowType::sameWindow()),
          componentTask("n2", WindowType::popupWindow())},
         {"s", "n1", "n2"}},
        {"unclassified tasks run last, each group in its order",
         {task("u1", WindowType()), componentTask("c1", WindowType::newWindow()),
          task("u2", WindowType::newWindow()), task("a2", WindowType::popupWindow(), app)},
         {"c1", "a2", "u1", "u2"}},
        {"an iframe task without a name opens in a new window",
         {componentTask("f", WindowType::iframe(""))},
         {"f"}},
        {"the host's marker after a second question mark does not count",
         {componentTask("https://a/?x=1?kq_MobileSDK_HandleOpenURL=true", WindowType::newWindow())},
         {"https://a/?x=1?kq_MobileSDK_HandleOpenURL=true"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runAndSettle(c.tasks), OpenUrlManagerStatus::success);
        EXPECT_EQ(built, c.built);
        EXPECT_FALSE(driver->alert());
        closeEverything();
    }
}

TEST_F(OpenUrlRunnerTest, HostTasksReachTheUIDelegateOnceTheBatchHasRun) {
    auto host = std::make_shared<RecordingHost>();
    plexora::Plexora::configure(host);
    // The marker is recognised in capitals and behind another parameter.
    const std::string hostUrl = "https://a/page?z=2&KQ_MOBILESDK_HANDLEOPENURL=TRUE";

    // Uses run and not runAndSettle, so the state before the clock moves can be checked.
    auto alone = run({task(hostUrl, WindowType::newWindow())});
    EXPECT_TRUE(host->batches.empty()) << "the host hears of its tasks only after the batch";
    driver->advance(1);
    ASSERT_TRUE(alone.isFulfilled());
    EXPECT_EQ(alone.result()->value(), OpenUrlManagerStatus::failed);
    EXPECT_FALSE(driver->alert()) << "a batch of host tasks only fails without the failure alert";
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(host->batches, (std::vector<std::vector<std::string>>{{hostUrl}}));

    host->batches.clear();
    // The marker's value need not be exactly true: trueish still goes to the host, also inside a
    // fragment address.
    const std::string second = "#Form:Two?kq_MobileSDK_HandleOpenURL=trueish";
    // Both host tasks leave in one call and in their given order, although another task stood
    // between them and their window types differ. The status comes from the remaining task, which
    // opens.
    EXPECT_EQ(
        runAndSettle({task(hostUrl, WindowType::sameWindow()), componentTask("mine", WindowType::newWindow()),
                      task(second, WindowType::popupWindow())}),
        OpenUrlManagerStatus::success);
    EXPECT_EQ(built, std::vector<std::string>{"mine"});
    EXPECT_EQ(host->batches, (std::vector<std::vector<std::string>>{{hostUrl, second}}));
}

TEST_F(OpenUrlRunnerTest, ABatchEndsWithItsLastTasksStatus) {
    using Kind = OpenUrlError::Kind;
    struct Case {
        const char* name;
        // What the builder does with the task of each URL.
        std::map<std::string, std::optional<Kind>> raised;
        // True returns the error from the builder itself, false returns a promise that has already
        // failed. The difference shows for a task that is not the last: b failing through its
        // promise brings no alert, a failing at once does. URLs missing from raised get a screen.
        bool raisedAtOnce;
        OpenUrlManagerStatus status;
        bool alert;
        std::vector<std::string> presented;
    };
    const std::vector<Case> cases = {
        {"a failing middle task does not stop the batch",
         {{"b", Kind::unableToOpen}},
         false,
         OpenUrlManagerStatus::success,
         false,
         {"a", "c"}},
        {"a last task handled by the runner is a success",
         {{"c", Kind::processed}},
         false,
         OpenUrlManagerStatus::success,
         false,
         {"a", "b"}},
        {"a last task asking for a reload",
         {{"c", Kind::loadData}},
         true,
         OpenUrlManagerStatus::loadData,
         false,
         {"a", "b"}},
        {"a last task that cannot open shows the failure alert",
         {{"c", Kind::unableToFindComponent}},
         false,
         OpenUrlManagerStatus::failed,
         true,
         {"a", "b"}},
        {"a task failing at once shows the alert at once, and the batch goes on",
         {{"a", Kind::unableToFindApplication}},
         true,
         OpenUrlManagerStatus::success,
         true,
         {"b", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Captures the case by reference, which holds because each pass sets a new outcome before
        // it runs its tasks.
        outcome = [&c](const RR::OpenUrlTask& asked) -> plexora::OpenUrlScreenBuild {
            auto found = c.raised.find(asked.urlString);
            if (found != c.raised.end() && found->second) {
                auto error = OpenUrlError::make(*found->second);
                if (c.raisedAtOnce) return Base::makeUnexpected(error);
                return plexora::OpenUrlScreenPromise::error(error);
            }
            auto screen = UIKit::UIViewController::make<UIKit::UIViewController>();
            screen->setTitle(asked.urlString);
            return plexora::OpenUrlScreenPromise::value(screen);
        };
        EXPECT_EQ(runAndSettle({componentTask("a", WindowType::newWindow()),
                                componentTask("b", WindowType::newWindow()),
                                componentTask("c", WindowType::newWindow())}),
                  c.status);
        // The builder is asked for all three tasks in every case, so no error ends the batch
        // early.
        EXPECT_EQ(built, (std::vector<std::string>{"a", "b", "c"}));
        std::size_t windows = 0;
        std::vector<std::string> alerts;
        // Windows and alerts form one chain of presentations, so walking it from the root finds
        // both. When c is the last task and cannot open, the chain holds the windows of a and b
        // and one alert.
        for (auto next = root->presentedViewController(); next; next = next->presentedViewController()) {
            if (dynamic_cast<plexora::ParentNavigationController*>(next.get())) ++windows;
            if (auto* alert = dynamic_cast<UIKit::UIAlertController*>(next.get()))
                alerts.push_back(alert->message().value_or(""));
        }
        EXPECT_EQ(windows, c.presented.size());
        EXPECT_EQ(alerts,
                  c.alert ? std::vector<std::string>{"Unable to open the URL."} : std::vector<std::string>{});
        closeEverything();
    }
}

TEST_F(OpenUrlRunnerTest, ATaskUsesTheBatchEnvironmentOnlyWhenBothNameTheSameOne) {
    using RR::Environment;
    using RR::EnvironmentInfo;
    // The batch's value is no fallback for a task that has none: parentDevelopment with an empty
    // own value yields an empty result.
    struct Case {
        const char* name;
        RR::OptionalEnvironmentInfo parent;
        RR::OptionalEnvironmentInfo own;
        RR::OptionalEnvironmentInfo used;
    };
    // The two development values differ in their user. That lets the third case prove which one is
    // returned: the result is development with parent, not with other.
    const EnvironmentInfo parentDevelopment{Environment::development, "parent"};
    const EnvironmentInfo ownDevelopment{Environment::development, "other"};
    const EnvironmentInfo ownProduction{Environment::production, "other"};
    const std::vector<Case> cases = {
        {"no batch environment: the task's", std::nullopt, ownProduction, ownProduction},
        {"a batch environment and none on the task: none", parentDevelopment, std::nullopt, std::nullopt},
        {"the same environment: the batch's, user included", parentDevelopment, ownDevelopment,
         parentDevelopment},
        {"another environment: the task's", parentDevelopment, ownProduction, ownProduction},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager gets no tasks and is not run; environmentInformation is asked directly, with
        // the batch environment as the last constructor argument.
        auto manager =
            std::make_shared<OpenUrlManager>(nullptr, std::vector<RR::OpenUrlTask>{},
                                             plexora::OpenUrlState::other, nullptr, true, nullptr, c.parent);
        auto asked = componentTask("x", WindowType::newWindow());
        asked.environmentInfo = c.own;
        EXPECT_EQ(manager->environmentInformation(asked), c.used);
    }
}

}  // namespace
}  // namespace openurltest
