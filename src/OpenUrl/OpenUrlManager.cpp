/*
 * Sorts a batch of open-URL tasks into host-handled, same-window, iframe and new-window groups,
 * then runs them as one promise chain that ends in a single status. processOpenUrlTask() starts
 * the chain, executeAllOpenUrlTasks() sorts, combined() puts the window runs in order, and
 * converted() turns their outcome into a status and, on failure, an alert. Sorting also fills
 * m_sdkNativeTasks, which the closing step reads to hand those tasks to the host. The callbacks
 * hold the manager through shared_from_this(), so a std::shared_ptr must own it before the run
 * starts.
 */
#include "OpenUrl/OpenUrlManager.h"

#include "Dispatcher/SectionListUtil.h"
#include "OpenUrl/OpenUrlError.h"
#include "UISDK/KQUIServiceDelegate.h"
#include "UISDK/UISDKWrapper.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Utilities/Translator.h"

#include "UIKit/UIAlertAction.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIViewController.h"

#include <algorithm>
#include <cctype>

namespace plexora {

namespace RR = RIRavaRodidirov;
using OpenUrlRunStatusPromise = OpenUrlManager::StatusPromise;

namespace {

// Must stay in lower case, because it is searched for in a lowercased query.
constexpr std::string_view openUrlHostHandlingMarker = "kq_mobilesdk_handleopenurl=true";

// std::tolower is undefined for negative values other than EOF, so each byte is taken as an
// unsigned char; where char is signed, non-ASCII bytes would otherwise be negative.
std::string openUrlLowercased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The host handles a task whose query (up to a second "?") holds the marker.
bool openUrlAsksForHostHandling(const RR::OpenUrlTask& task) {
    const auto first = task.urlString.find('?');
    if (first == std::string::npos) return false;
    const auto next = task.urlString.find('?', first + 1);
    // For "a?b=1?c", first is 1 and next is 5, so 5 - 1 - 1 = 3 characters are taken, giving
    // "b=1". Without a second "?" everything after the first one is taken.
    const std::string query =
        task.urlString.substr(first + 1, next == std::string::npos ? std::string::npos : next - first - 1);
    return openUrlLowercased(query).find(openUrlHostHandlingMarker) != std::string::npos;
}

OpenUrlRunStatusPromise openUrlStatusNow(OpenUrlManagerStatus status) {
    return OpenUrlRunStatusPromise::value(status);
}

// Passes on the promise's value or error to a resolver made earlier. execute() needs this because
// it has already returned its own promise when the run of the remaining tasks begins.
void settleOpenUrlStatus(const Promises::Resolver<OpenUrlManagerStatus>& resolver,
                         OpenUrlRunStatusPromise promise) {
    promise.tap([resolver](const OpenUrlRunStatusPromise::Result& result) {
        if (result.hasValue()) {
            resolver.fulfill(result.value());
        } else {
            resolver.reject(result.error());
        }
    });
}

}  // namespace

OpenUrlManager::OpenUrlManager(std::shared_ptr<UIKit::UIViewController> viewController,
                               std::vector<RR::OpenUrlTask> openUrlTasks, OpenUrlState openUrlState,
                               std::shared_ptr<URLRouterProtocol> urlRouterProtocol, bool isToShowErrorAlert,
                               std::shared_ptr<URLRouterProtocol> parentRouterProtocol,
                               RR::OptionalEnvironmentInfo parentEnvironmentInfo)
    : m_openUrlTasks(std::move(openUrlTasks)),
      m_openUrlState(openUrlState),
      m_isToShowAlert(isToShowErrorAlert),
      m_parentEnvironmentInfo(std::move(parentEnvironmentInfo)) {
    // These three go through inherited setters because they are not members this class declares,
    // so the initializer list cannot set them.
    setViewController(std::move(viewController));
    setRouterProtocol(std::move(urlRouterProtocol));
    setParentRouterProtocol(std::move(parentRouterProtocol));
}

OpenUrlManager::~OpenUrlManager() = default;

OpenUrlRunStatusPromise OpenUrlManager::processOpenUrlTask() {
    auto self = shared_from_this();
    // ensure runs its step after success and failure alike, so the host gets its tasks whatever
    // became of the windows. The list is read inside the step, after sorting has filled it.
    // Nothing clears it, so a second call would add the same tasks again.
    return executeAllOpenUrlTasks().ensure([self] {
        if (self->m_sdkNativeTasks.empty()) return;
        if (auto delegate = KQUIService::delegate()) delegate->handleOpenUrlTasks(self->m_sdkNativeTasks);
    });
}

OpenUrlRunStatusPromise OpenUrlManager::executeAllOpenUrlTasks() {
    std::optional<RR::OpenUrlTask> sameWindowTask;
    std::vector<RR::OpenUrlTask> newWindowTasks;
    std::vector<RR::OpenUrlTask> iframeTasks;
    for (const auto& task : m_openUrlTasks) {
        // Tested before the window type, so a marked task goes to the host alone, whatever window
        // it names.
        if (openUrlAsksForHostHandling(task)) {
            m_sdkNativeTasks.push_back(task);
            continue;
        }
        switch (task.windowType.kind()) {
            case RR::WindowType::Kind::sameWindow:
            case RR::WindowType::Kind::currentWindow:
                // A later same-window task replaces an earlier one, so at most one runs per batch.
                sameWindowTask = task;
                break;
            // Without a name there is no particular iframe to offer the task to, so it opens as a
            // new window.
            case RR::WindowType::Kind::iframe:
                (task.windowType.iframeName().empty() ? newWindowTasks : iframeTasks).push_back(task);
                break;
            case RR::WindowType::Kind::newWindow:
            case RR::WindowType::Kind::popupWindow:
            case RR::WindowType::Kind::unspecifiedWindow:
                newWindowTasks.push_back(task);
                break;
        }
        RR::printOnDebug("\n---> OpenURL:-  " + task.urlString +
                         " \n---> WindowType: " + task.windowType.rawValue());
    }
    if (iframeTasks.empty()) return combined(std::move(sameWindowTask), std::move(newWindowTasks));
    auto self = shared_from_this();
    return OpenUrlTaskBuilders::runIframeTasks(*this, iframeTasks)
        .then([self, sameWindowTask, newWindowTasks](const std::vector<RR::OpenUrlTask>& left) mutable {
            // When the iframes took everything, combined() would receive nothing and answer
            // failed, so success is given here. With two iframe tasks and one taken, the other
            // comes back in left and is queued behind the batch's own new-window tasks.
            if (newWindowTasks.empty() && left.empty() && !sameWindowTask)
                return openUrlStatusNow(OpenUrlManagerStatus::success);
            newWindowTasks.insert(newWindowTasks.end(), left.begin(), left.end());
            return self->combined(std::move(sameWindowTask), std::move(newWindowTasks));
        });
}

OpenUrlRunStatusPromise OpenUrlManager::combined(std::optional<RR::OpenUrlTask> sameWindowTask,
                                                 std::vector<RR::OpenUrlTask> newWindowTasks) {
    // With no window task at all, for example when every task went to the host, the status is
    // failed but no alert shows, since this return does not pass through converted().
    if (!sameWindowTask && newWindowTasks.empty()) return openUrlStatusNow(OpenUrlManagerStatus::failed);
    if (!sameWindowTask) return converted(executeNewWindowTasks(std::move(newWindowTasks)));
    if (newWindowTasks.empty()) return converted(executeSameWindowTask(*sameWindowTask));
    auto self = shared_from_this();
    // New windows start only after the same-window task has fulfilled, and their status then
    // stands for both. If it rejects, they are skipped and converted() receives the error.
    return converted(executeSameWindowTask(*sameWindowTask)
                         .then([self, newWindowTasks = std::move(newWindowTasks)](OpenUrlManagerStatus) {
                             return self->executeNewWindowTasks(newWindowTasks);
                         }));
}

// The order of the two steps matters: recover comes last, so a rejection that openUrlStatus() has
// already alerted and turned into failed does not meet the failed check above it and alert again.
OpenUrlRunStatusPromise OpenUrlManager::converted(OpenUrlRunStatusPromise run) {
    auto self = shared_from_this();
    return run
        .then([self](OpenUrlManagerStatus status) {
            if (status == OpenUrlManagerStatus::failed) self->alertForFailedCase();
            return status;
        })
        .recover([self](const Base::Error& error) { return self->openUrlStatus(error); });
}

RR::OptionalEnvironmentInfo OpenUrlManager::environmentInformation(const RR::OpenUrlTask& task) const {
    if (!m_parentEnvironmentInfo) return task.environmentInfo;
    // A task without an environment gets none, even when the batch has one.
    if (!task.environmentInfo) return std::nullopt;
    // Only the environment names are compared. On a match the batch's whole record is used, so its
    // other details win over the task's.
    if (RR::rawValue(m_parentEnvironmentInfo->environment) == RR::rawValue(task.environmentInfo->environment))
        return m_parentEnvironmentInfo;
    return task.environmentInfo;
}

// --- Batches --------------------------------------------------------------------

std::vector<RR::OpenUrlTask> OpenUrlManager::changeExecutableOrder(
    const std::vector<RR::OpenUrlTask>& tasks) {
    std::vector<RR::OpenUrlTask> ordered;
    std::vector<RR::OpenUrlTask> unclassified;
    // Both lists keep the incoming order: unclassified A, application B, unclassified C, component
    // D becomes B, D, A, C.
    for (const auto& task : tasks)
        (task.type.tag() == RR::OpenUrlType::Tag::unclassified ? unclassified : ordered).push_back(task);
    ordered.insert(ordered.end(), unclassified.begin(), unclassified.end());
    return ordered;
}

OpenUrlRunStatusPromise OpenUrlManager::executeNewWindowTasks(std::vector<RR::OpenUrlTask> newWindowTasks) {
    auto ordered = changeExecutableOrder(newWindowTasks);
    // An empty list counts as success here, whereas execute() answers failed for one.
    if (ordered.empty()) return openUrlStatusNow(OpenUrlManagerStatus::success);
    return execute(std::move(ordered));
}

// Runs the first task, then calls itself with the rest. For tasks A, B and C, the promise returned
// for A settles with that of B, which settles with that of C, so the caller sees C's outcome.
OpenUrlRunStatusPromise OpenUrlManager::execute(std::vector<RR::OpenUrlTask> arrayOfTask) {
    // Also guards front() and begin() + 1 below, which need at least one task.
    if (arrayOfTask.empty()) return openUrlStatusNow(OpenUrlManagerStatus::failed);
    const RR::OpenUrlTask first = arrayOfTask.front();
    std::vector<RR::OpenUrlTask> remaining(arrayOfTask.begin() + 1, arrayOfTask.end());
    auto self = shared_from_this();
    auto [promise, resolver] = OpenUrlRunStatusPromise::pending();
    // An earlier task's outcome only decides whether the batch goes on;
    // the last one's is the batch's.
    executeNewWindowTask(first).tap(
        [self, remaining, resolver](const OpenUrlRunStatusPromise::Result& result) {
            // The next task starts once this one has settled, whether it was fulfilled or
            // rejected.
            if (!remaining.empty()) return settleOpenUrlStatus(resolver, self->execute(remaining));
            if (result.hasValue()) return resolver.fulfill(result.value());
            // For the last task, an OpenUrlError becomes a status, so processed ends the batch as
            // success. Other errors stay rejections for the caller to turn into a status.
            if (Base::errorAs<OpenUrlError>(result.error()))
                return resolver.fulfill(self->openUrlStatus(result.error()));
            resolver.reject(result.error());
        });
    return promise;
}

// --- Statuses and alerts ---------------------------------------------------------

OpenUrlManagerStatus OpenUrlManager::openUrlStatus(const Base::Error& error) {
    if (const auto* openUrlError = Base::errorAs<OpenUrlError>(error)) {
        if (openUrlError->kind() == OpenUrlError::Kind::processed) return OpenUrlManagerStatus::success;
        if (openUrlError->kind() == OpenUrlError::Kind::loadData) return OpenUrlManagerStatus::loadData;
    }
    alertForFailedCase();
    return OpenUrlManagerStatus::failed;
}

// Sorts errors as openUrlStatus() does, but a failure is fulfilled only from the alert's callback,
// so whoever waits on the promise continues after the alert is up.
OpenUrlRunStatusPromise OpenUrlManager::statusAfterAlert(const Base::Error& error) {
    if (const auto* openUrlError = Base::errorAs<OpenUrlError>(error)) {
        if (openUrlError->kind() == OpenUrlError::Kind::processed)
            return openUrlStatusNow(OpenUrlManagerStatus::success);
        if (openUrlError->kind() == OpenUrlError::Kind::loadData)
            return openUrlStatusNow(OpenUrlManagerStatus::loadData);
    }
    auto [promise, resolver] = OpenUrlRunStatusPromise::pending();
    alertForFailedCase([resolver] { resolver.fulfill(OpenUrlManagerStatus::failed); });
    return promise;
}

void OpenUrlManager::alertForFailedCase(std::function<void()> shown) {
    // The callback must run even with alerts off; otherwise the promise from statusAfterAlert()
    // would never settle.
    if (!m_isToShowAlert) {
        if (shown) shown();
        return;
    }
    auto alert = UIKit::UIViewController::make<UIKit::UIAlertController>(
        std::nullopt, KQLocalizedString("form.unabletoopenurl.error"), UIKit::UIAlertControllerStyle::alert);
    alert->addAction(
        UIKit::UIAlertAction::make(KQLocalizedString("ui.label.done"), UIKit::UIAlertActionStyle::default_));
    // From what the screen shows on top: a screen that already presents
    // (an earlier task's window) would refuse the alert.
    auto from = viewController();
    if (!from) from = SectionListUtil::topMostNavigationController();
    while (auto presented = from->presentedViewController()) from = presented;
    from->present(alert, true, std::move(shown));
}

OpenUrlScreenBuild OpenUrlManager::viewControllerForTask(const RR::OpenUrlTask& task) {
    return OpenUrlTaskBuilders::build(task, *this, environmentInformation(task));
}

}  // namespace plexora
