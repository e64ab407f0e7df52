#include "Report/ReportLoading/ReportURLRouter.h"

#include "UIKit/UIViewController.h"

namespace plexora {

namespace {

// The embedding module's delegate as the open-URL handling asks it.
class ReportModuleDelegateForTasks final : public GeneralModuleDelegate {
public:
    explicit ReportModuleDelegateForTasks(std::shared_ptr<ReportModuleUpdateDelegate> delegate)
        : m_delegate(std::move(delegate)) {}
    bool executeOpenURLTaskInParent(const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks) override {
        return m_delegate->executeOpenURLTaskInParent(tasks);
    }

private:
    std::shared_ptr<ReportModuleUpdateDelegate> m_delegate;
};

}  // namespace

ReportURLRouter::ReportURLRouter(UIKit::UIViewController* screen)
    : m_screen(screen ? screen->weakController() : std::weak_ptr<UIKit::UIViewController>()) {}

ReportURLRouter::~ReportURLRouter() = default;

Promises::Promise<OpenUrlManagerStatus> ReportURLRouter::executeForReport(
    const ReportRouterProtocol& router, const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks,
    const std::shared_ptr<ReportRouterProtocol>& parentRouterProtocol,
    const std::shared_ptr<ReportModuleUpdateDelegate>& moduleDelegate,
    std::optional<OpenUrlState> openUrlState) {
    auto own = std::make_shared<ReportURLRouter>(router.viewController());
    std::shared_ptr<URLRouterProtocol> parent;
    if (parentRouterProtocol)
        parent = std::make_shared<ReportURLRouter>(parentRouterProtocol->viewController());
    std::shared_ptr<GeneralModuleDelegate> delegate;
    if (moduleDelegate) delegate = std::make_shared<ReportModuleDelegateForTasks>(moduleDelegate);
    return own->URLRouterProtocol::execute(openUrlTasks, parent, delegate, openUrlState);
}

}  // namespace plexora
