#pragma once
// The side of a screen that runs open-URL tasks. The open-URL layer installs
// the runner that turns tasks into screens; until it does, tasks go nowhere
// and the run ends as failed.

#include "Promise/Promise.h"
#include "RIRavaRodidirov/Forward.h"
#include "UIKit/Forward.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace plexora {

// Why tasks run: after a submission, or for anything else.
enum class OpenUrlState : std::uint8_t { submit = 0, other = 1 };
// How running tasks ended; loadData asks the caller to load its screen again.
enum class OpenUrlManagerStatus : std::uint8_t { success = 0, failed = 1, loadData = 2 };

class URLRouterProtocol {
public:
    using Runner = std::function<void(UIKit::UIViewController& presenter,
                                      const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks)>;
    // A runner that says how the run ended.
    using StatusRunner = std::function<Promises::Promise<OpenUrlManagerStatus>(
        UIKit::UIViewController& presenter, const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks)>;

    virtual ~URLRouterProtocol();
    // The screen the tasks are run from.
    virtual UIKit::UIViewController* viewController() = 0;
    // Runs the tasks from viewController() through the installed runner;
    // failed without a screen or a runner.
    virtual Promises::Promise<OpenUrlManagerStatus> execute(
        const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks);

    // A runner that reports nothing ends every run as a success.
    static void setRunner(Runner runner);
    static void setStatusRunner(StatusRunner runner);
};

}  // namespace plexora
