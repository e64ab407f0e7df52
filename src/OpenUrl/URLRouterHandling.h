#pragma once
// How a router's tasks run: iframe tasks go to an enclosing iframe or the
// module delegate, the rest to a runner (OpenUrlManager) built for them.
// Nothing is kept between calls: each builds its own runner, which lives as
// long as its promise.

#include "Alert/URLRouterProtocol.h"

#include "RIRavaRodidirov/OpenUrl.h"

#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace plexora {

class IframeView;
class IframeViewDelegate;
class OpenUrlManager;

class URLRouterHandling final : public URLRouterProtocol::Handling {
public:
    ~URLRouterHandling() override;

    Promises::Promise<OpenUrlManagerStatus> execute(
        URLRouterProtocol& router, const std::vector<RIRavaRodidirov::OpenUrlTask>& openUrlTasks,
        const std::shared_ptr<URLRouterProtocol>& parentRouterProtocol,
        const std::shared_ptr<GeneralModuleDelegate>& moduleDelegate, OpenUrlState openUrlState) override;
    void executeParentOpenUrlTasks(URLRouterProtocol& router,
                                   const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks) override;

    // The page controller of the iframe that holds the router's screen.
    struct EnclosingIframe {
        IframeViewDelegate* page = nullptr;
        IframeView* iframeView = nullptr;
    };
    static std::optional<EnclosingIframe> parentIframeViewDelegate(URLRouterProtocol& router);
    // The iframe tasks (tasks without a default window become the enclosing
    // iframe's) and the rest; both absent when there are no iframe tasks.
    using TaskSplit = std::pair<std::optional<std::vector<RIRavaRodidirov::OpenUrlTask>>,
                                std::optional<std::vector<RIRavaRodidirov::OpenUrlTask>>>;
    static TaskSplit getIframeTask(const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks,
                                   const std::optional<EnclosingIframe>& iframe);
    // Whether the module delegate or the enclosing iframe took the iframe tasks.
    static bool isAbleToexecute(const std::vector<RIRavaRodidirov::OpenUrlTask>& iframeTasks,
                                const std::shared_ptr<GeneralModuleDelegate>& moduleDelegate,
                                const std::optional<EnclosingIframe>& iframe);

    static std::shared_ptr<OpenUrlManager> makeRunner(
        URLRouterProtocol& router, std::vector<RIRavaRodidirov::OpenUrlTask> tasks, OpenUrlState state,
        std::shared_ptr<URLRouterProtocol> parentRouterProtocol);
};

}  // namespace plexora
