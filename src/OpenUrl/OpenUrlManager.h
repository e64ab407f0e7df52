#pragma once
// Runs one batch of open-URL tasks for the screen that handed it over. Tasks
// that ask for the host's own handling go to the host's UI delegate once the
// batch has run; the rest run by window: the same-window task first, then
// the new-window tasks one after another (unclassified ones last). One
// manager per batch, asked once for processOpenUrlTask(); the promise chain
// keeps it alive until the batch ends.

#include "Alert/URLRouterProtocol.h"
#include "Dispatcher/OpenUrlManagerProtocol.h"
#include "OpenUrl/OpenUrlTaskBuilders.h"

#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "RIRavaRodidirov/SectionList.h"

#include "Promise/Promise.h"
#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace plexora {

class CustomBarButtonItem;
class OMLPagePresenter;
class SectionOpenUrlHandlerProtocol;

using ApplicationWithSectionList =
    std::pair<RIRavaRodidirov::Application, std::optional<RIRavaRodidirov::SectionList>>;

class OpenUrlManager final : public OpenUrlManagerProtocol,
                             public std::enable_shared_from_this<OpenUrlManager> {
public:
    using StatusPromise = Promises::Promise<OpenUrlManagerStatus>;

    OpenUrlManager(std::shared_ptr<UIKit::UIViewController> viewController,
                   std::vector<RIRavaRodidirov::OpenUrlTask> openUrlTasks, OpenUrlState openUrlState,
                   std::shared_ptr<URLRouterProtocol> urlRouterProtocol, bool isToShowErrorAlert,
                   std::shared_ptr<URLRouterProtocol> parentRouterProtocol,
                   RIRavaRodidirov::OptionalEnvironmentInfo parentEnvironmentInfo);
    ~OpenUrlManager() override;

    // Once per manager; always fulfils.
    StatusPromise processOpenUrlTask();

    const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks() const { return m_openUrlTasks; }
    OpenUrlState openUrlState() const { return m_openUrlState; }
    bool isToShowAlert() const { return m_isToShowAlert; }
    const RIRavaRodidirov::OptionalEnvironmentInfo& parentEnvironmentInfo() const {
        return m_parentEnvironmentInfo;
    }
    const std::vector<RIRavaRodidirov::OpenUrlTask>& sdkNativeTasks() const { return m_sdkNativeTasks; }

    // The environment a task's screen is built in: the batch's own when both
    // name one environment, else the task's.
    RIRavaRodidirov::OptionalEnvironmentInfo environmentInformation(
        const RIRavaRodidirov::OpenUrlTask& task) const;

    // --- Batches ------------------------------------------------------------
    // Non-unclassified tasks first, each group in its order.
    static std::vector<RIRavaRodidirov::OpenUrlTask> changeExecutableOrder(
        const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks);
    // One after another; the status of the last task.
    StatusPromise execute(std::vector<RIRavaRodidirov::OpenUrlTask> arrayOfTask);

    // --- Windows ------------------------------------------------------------
    StatusPromise executeNewWindowTask(const RIRavaRodidirov::OpenUrlTask& newWindowTask);
    // False when the task's component already shows in the new window on top.
    bool isDifferentComponent(const std::shared_ptr<UIKit::UIViewController>& topMostNavigationController,
                              const RIRavaRodidirov::OpenUrlTask& newWindowTask) const;
    StatusPromise executeSameWindowTask(const RIRavaRodidirov::OpenUrlTask& sameWindowTask);
    StatusPromise handleSameWindowTask(const RIRavaRodidirov::OpenUrlTask& task,
                                       const std::shared_ptr<SectionOpenUrlHandlerProtocol>& shell);
    StatusPromise handleSameWindowTaskInNavigation(
        const RIRavaRodidirov::OpenUrlTask& task,
        const std::shared_ptr<UIKit::UINavigationController>& navigation);
    StatusPromise handleSameWindowTaskInTabBar(const RIRavaRodidirov::OpenUrlTask& task,
                                               const std::shared_ptr<UIKit::UIViewController>& tabBar);
    // Closes pop-ups down to a screen that is none, whose router then runs the task.
    StatusPromise dismiss(const std::shared_ptr<UIKit::UIViewController>& popUpController,
                          const std::shared_ptr<URLRouterProtocol>& parentRouter,
                          const RIRavaRodidirov::OpenUrlTask& sameWindowTask);
    // The presenter of the markup page around the router's screen.
    std::shared_ptr<OMLPagePresenter> omlPresenter() const;

    // --- Screens ------------------------------------------------------------
    OpenUrlScreenBuild viewControllerForTask(const RIRavaRodidirov::OpenUrlTask& task);
    // Shows the failure alert for the failing errors.
    OpenUrlManagerStatus openUrlStatus(const Base::Error& error);
    bool isSameApplication(SectionOpenUrlHandlerProtocol& shell,
                           const RIRavaRodidirov::OpenUrlTask& openUrltask) const;
    // Never rejected: an application the cache lacks is the stand-by one.
    static Promises::Promise<ApplicationWithSectionList> rawApplicationWithSectionList(
        const RIRavaRodidirov::ApplicationInfo& applicationInfo,
        const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
    // The task's application shell with the task's screen open in it; the
    // bar item, when one is asked for, is made for the new shell.
    using BarItemMaker = std::function<std::shared_ptr<CustomBarButtonItem>(const OpenUrlScreen& shell)>;
    OpenUrlScreenBuild sectionLayoutController(const RIRavaRodidirov::OpenUrlTask& task,
                                               BarItemMaker reservedCustomLeftBarItem);
    // "form.unabletoopenurl.error", unless the batch asked for no alerts;
    // `shown` runs once the alert is on screen (at once without one).
    void alertForFailedCase(std::function<void()> shown = nullptr);
    // The error's status once any failure alert is on screen, so that the
    // next task's window opens over it rather than being refused.
    StatusPromise statusAfterAlert(const Base::Error& error);

private:
    StatusPromise executeAllOpenUrlTasks();
    StatusPromise executeNewWindowTasks(std::vector<RIRavaRodidirov::OpenUrlTask> newWindowTasks);
    StatusPromise combined(std::optional<RIRavaRodidirov::OpenUrlTask> sameWindowTask,
                           std::vector<RIRavaRodidirov::OpenUrlTask> newWindowTasks);
    // A fulfilled failed shows the alert; a rejection becomes its status.
    StatusPromise converted(StatusPromise run);
    StatusPromise presentNewWindow(const RIRavaRodidirov::OpenUrlTask& task,
                                   const ApplicationWithSectionList& pair,
                                   const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo,
                                   const OpenUrlScreen& screen);
    void hideActionLoader();

    std::vector<RIRavaRodidirov::OpenUrlTask> m_openUrlTasks;
    OpenUrlState m_openUrlState;
    bool m_isToShowAlert;
    RIRavaRodidirov::OptionalEnvironmentInfo m_parentEnvironmentInfo;
    std::vector<RIRavaRodidirov::OpenUrlTask> m_sdkNativeTasks;
};

}  // namespace plexora
