#pragma once
// The report routers' side of open-URL tasks: their screens' tasks run
// through the routers' open-URL handling, with the embedding module's
// delegate offered the iframe tasks first.

#include "Report/ReportLoading/ReportPresenterProtocol.h"

#include "Alert/URLRouterProtocol.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

// A router over a report screen, held weakly, for the length of a batch.
class ReportURLRouter final : public URLRouterProtocol, public std::enable_shared_from_this<ReportURLRouter> {
public:
    explicit ReportURLRouter(UIKit::UIViewController* screen);
    ~ReportURLRouter() override;

    UIKit::UIViewController* viewController() override { return m_screen.lock().get(); }
    std::shared_ptr<URLRouterProtocol> sharedURLRouter() override { return shared_from_this(); }

    static Promises::Promise<OpenUrlManagerStatus> executeForReport(
        const ReportRouterProtocol& router, const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks,
        const std::shared_ptr<ReportRouterProtocol>& parentRouterProtocol,
        const std::shared_ptr<ReportModuleUpdateDelegate>& moduleDelegate,
        std::optional<OpenUrlState> openUrlState);

private:
    std::weak_ptr<UIKit::UIViewController> m_screen;
};

}  // namespace plexora
