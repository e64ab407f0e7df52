#pragma once
// The report routers' side of open-URL tasks: their screens' tasks run
// through the routers' open-URL handling, with the embedding module's
// delegate offered the iframe tasks first.

#include "Report/ReportLoading/ReportPresenterProtocol.h"

#include "Alert/URLRouterProtocol.h"

#include <memory>
#include <optional>
#include <string>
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

// The router of the screen that encloses a report module (a page, a pop-up),
// as the report presenters name their parent. Held weakly: the enclosing
// screen outlives its modules, never the other way round.
class ReportParentRouter final : public ReportRouterProtocol {
public:
    explicit ReportParentRouter(std::weak_ptr<URLRouterProtocol> router);
    ~ReportParentRouter() override;

    // The adapter over a router, none without one.
    static std::shared_ptr<ReportParentRouter> over(std::weak_ptr<URLRouterProtocol> router);
    // The adapter while its router lives, else none.
    static std::shared_ptr<ReportRouterProtocol> whileLive(const std::shared_ptr<ReportParentRouter>& parent);

    UIKit::UIViewController* viewController() const override;
    Promises::Promise<OpenUrlManagerStatus> execute(
        const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks,
        const std::shared_ptr<ReportRouterProtocol>& parentRouterProtocol,
        const std::shared_ptr<ReportModuleUpdateDelegate>& moduleDelegate,
        std::optional<OpenUrlState> openUrlState) override;
    std::shared_ptr<URLRouterProtocol> urlRouter() const override { return m_router.lock(); }

private:
    std::weak_ptr<URLRouterProtocol> m_router;
};

}  // namespace plexora
