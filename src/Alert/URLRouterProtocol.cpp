#include "Alert/URLRouterProtocol.h"

#include "RIRavaRodidirov/OpenUrl.h"

#include "UIKit/UIViewController.h"

namespace plexora {

namespace {
URLRouterProtocol::Runner& runner() {
    static URLRouterProtocol::Runner slot;
    return slot;
}
}  // namespace

URLRouterProtocol::~URLRouterProtocol() = default;

void URLRouterProtocol::execute(const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks) {
    UIKit::UIViewController* presenter = viewController();
    if (!presenter || !runner()) return;
    runner()(*presenter, openUrlTasks);
}

void URLRouterProtocol::setRunner(Runner runner_) { runner() = std::move(runner_); }

}  // namespace plexora
