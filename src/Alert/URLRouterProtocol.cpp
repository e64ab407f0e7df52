#include "Alert/URLRouterProtocol.h"

#include "RIRavaRodidirov/OpenUrl.h"

#include "UIKit/UIViewController.h"

namespace plexora {

namespace {
URLRouterProtocol::StatusRunner& runner() {
    static URLRouterProtocol::StatusRunner slot;
    return slot;
}
}  // namespace

URLRouterProtocol::~URLRouterProtocol() = default;

Promises::Promise<OpenUrlManagerStatus> URLRouterProtocol::execute(
    const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) {
    UIKit::UIViewController* presenter = viewController();
    if (!presenter || !runner())
        return Promises::Promise<OpenUrlManagerStatus>::value(OpenUrlManagerStatus::failed);
    return runner()(*presenter, openUrlTasks);
}

void URLRouterProtocol::setRunner(Runner runner_) {
    if (!runner_) return setStatusRunner(nullptr);
    setStatusRunner(
        StatusRunner([runner_ = std::move(runner_)](UIKit::UIViewController& presenter,
                                                    const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks) {
            runner_(presenter, tasks);
            return Promises::Promise<OpenUrlManagerStatus>::value(OpenUrlManagerStatus::success);
        }));
}

void URLRouterProtocol::setStatusRunner(StatusRunner runner_) {
    runner() = std::move(runner_);
}

}  // namespace plexora
