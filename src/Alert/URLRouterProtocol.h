#pragma once
// The side of a screen that runs open-URL tasks. A router hands its screen's
// tasks to the open-URL layer, which serves the iframe tasks from an
// enclosing iframe or the module delegate and runs the rest. The layer
// installs itself (setHandling); until it does, every run ends as failed.

#include "Promise/Promise.h"
#include "RIRavaRodidirov/Forward.h"
#include "UIKit/Forward.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plexora {

// Why tasks run: after a submission, for anything else, or because a page
// asked as it loaded (no person acted: nothing leaves the app unasked).
enum class OpenUrlState : std::uint8_t { submit = 0, other = 1, pageLoad = 2 };
// How running tasks ended; loadData asks the caller to load its screen again.
enum class OpenUrlManagerStatus : std::uint8_t { success = 0, failed = 1, loadData = 2 };

// What any module's opener hears. Answering false means the delegate took
// the tasks; true leaves them to the router.
class GeneralModuleDelegate {
public:
    virtual ~GeneralModuleDelegate();
    virtual bool executeOpenURLTaskInParent(const std::vector<RIRavaRodidirov::OpenUrlTask>& /*tasks*/) {
        return true;
    }
};

class URLRouterProtocol {
public:
    // What runs a router's tasks; the open-URL layer installs one.
    class Handling {
    public:
        virtual ~Handling();
        virtual Promises::Promise<OpenUrlManagerStatus> execute(
            URLRouterProtocol& router, const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks,
            const std::shared_ptr<URLRouterProtocol>& parentRouterProtocol,
            const std::shared_ptr<GeneralModuleDelegate>& moduleDelegate, OpenUrlState openUrlState) = 0;
        virtual void executeParentOpenUrlTasks(URLRouterProtocol& router,
                                               const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks) = 0;
    };

    using Runner = std::function<void(UIKit::UIViewController& presenter,
                                      const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks)>;
    // A stand-in that says how the run ended.
    using StatusRunner = std::function<Promises::Promise<OpenUrlManagerStatus>(
        UIKit::UIViewController& presenter, const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks)>;

    virtual ~URLRouterProtocol();
    // The screen the tasks are run from.
    virtual UIKit::UIViewController* viewController() = 0;
    // The router as the runner keeps it for the batch; none where the
    // adopter is not shared (the runner then keeps only the screen).
    virtual std::shared_ptr<URLRouterProtocol> sharedURLRouter() { return nullptr; }

    // Runs the tasks of this router's screen; the module delegate is the one
    // the screen's module was built with, the state other when none is given.
    virtual Promises::Promise<OpenUrlManagerStatus> execute(
        const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks,
        const std::shared_ptr<URLRouterProtocol>& parentRouterProtocol,
        const std::shared_ptr<GeneralModuleDelegate>& moduleDelegate,
        std::optional<OpenUrlState> openUrlState);
    Promises::Promise<OpenUrlManagerStatus> execute(
        const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) {
        return execute(openUrlTasks, nullptr, nullptr, std::nullopt);
    }
    // Tasks a child screen's runner hands up to this router (a closed pop-up).
    virtual void executeParentOpenUrlTasks(const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks);

    static void setHandling(std::shared_ptr<Handling> handling);
    // Stand-ins for tests: they take over from the installed handling.
    // A runner that reports nothing ends every run as a success.
    static void setRunner(Runner runner);
    static void setStatusRunner(StatusRunner runner);
};

}  // namespace plexora
