#pragma once
// The approval list module's router: builds the list screen on a phone and
// the split screen on a tablet for an approvals component (13 pending, 14
// completed), and opens a task's summary: pushed on a phone, in the split
// screen's summary pane on a tablet.

#include "RIRavaRodidirov/Approval.h"
#include "UIKit/Forward.h"

#include <memory>

namespace plexora {

class ApprovalListSplitViewProtocol;
struct ReportModuleArguments;

class ApprovalListRouter final {
public:
    ApprovalListRouter();
    ~ApprovalListRouter();

    static std::shared_ptr<UIKit::UIViewController> createModule(const RIRavaRodidirov::Component& component);

    std::shared_ptr<UIKit::UIViewController> viewController() const { return m_viewController.lock(); }
    std::shared_ptr<ApprovalListSplitViewProtocol> splitViewProtocol() const { return m_splitViewProtocol.lock(); }
    bool isInitialViewLoaded() const { return m_isInitialViewLoaded; }
    void setInitialViewLoaded() { m_isInitialViewLoaded = true; }

    void openApprovalTask(const RIRavaRodidirov::ApprovalTask& task, const RIRavaRodidirov::Component& component);
    void popViewController();
    // Presents the form filter over the router's screen.
    void present(const std::shared_ptr<UIKit::UIViewController>& screen);

private:
    std::weak_ptr<UIKit::UIViewController> m_viewController;
    std::weak_ptr<ApprovalListSplitViewProtocol> m_splitViewProtocol;
    bool m_isInitialViewLoaded = false;
};

// Registers the approval list and summary modules in the module registry.
void registerApprovalModules();

}  // namespace plexora
