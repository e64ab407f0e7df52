#include "Alert/URLRouterProtocol.h"

#include "RIRavaRodidirov/OpenUrl.h"

#include "UIKit/UIViewController.h"

namespace plexora {

namespace {
URLRouterProtocol::StatusRunner& standInRunner() {
    static URLRouterProtocol::StatusRunner slot;
    return slot;
}
std::shared_ptr<URLRouterProtocol::Handling>& installedHandling() {
    static std::shared_ptr<URLRouterProtocol::Handling> slot;
    return slot;
}
}  // namespace

GeneralModuleDelegate::~GeneralModuleDelegate() = default;
URLRouterProtocol::Handling::~Handling() = default;
URLRouterProtocol::~URLRouterProtocol() = default;

Promises::Promise<OpenUrlManagerStatus> URLRouterProtocol::execute(
    const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks,
    const std::shared_ptr<URLRouterProtocol>& parentRouterProtocol,
    const std::shared_ptr<GeneralModuleDelegate>& moduleDelegate, std::optional<OpenUrlState> openUrlState) {
    if (standInRunner()) {
        UIKit::UIViewController* presenter = viewController();
        if (!presenter) return Promises::Promise<OpenUrlManagerStatus>::value(OpenUrlManagerStatus::failed);
        return standInRunner()(*presenter, openUrlTasks);
    }
    if (auto handling = installedHandling())
        return handling->execute(*this, openUrlTasks, parentRouterProtocol, moduleDelegate,
                                 openUrlState.value_or(OpenUrlState::other));
    return Promises::Promise<OpenUrlManagerStatus>::value(OpenUrlManagerStatus::failed);
}

void URLRouterProtocol::executeParentOpenUrlTasks(const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks) {
    if (standInRunner()) {
        if (UIKit::UIViewController* presenter = viewController()) standInRunner()(*presenter, tasks);
        return;
    }
    if (auto handling = installedHandling()) handling->executeParentOpenUrlTasks(*this, tasks);
}

void URLRouterProtocol::setHandling(std::shared_ptr<Handling> handling) {
    installedHandling() = std::move(handling);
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
    standInRunner() = std::move(runner_);
}

}  // namespace plexora
