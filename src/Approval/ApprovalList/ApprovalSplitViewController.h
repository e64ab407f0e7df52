#pragma once
// The approval list on a tablet: a split view with the list on the left and
// the selected task's summary on the right. Until the first task is known
// the right pane is an empty summary with a loader; the host's reserved bar
// button goes over to the list.

#include "Approval/ApprovalProtocols.h"

#include "Parent/ParentViewController.h"

#include <memory>
#include <optional>

namespace plexora {

class ApprovalListPresenter;
class ParentSplitViewController;

class ApprovalSplitViewController final : public ParentViewController,
                                          public ApprovalListSplitViewProtocol,
                                          public ActionLoading<ApprovalSplitViewController> {
public:
    enum class Mode { regular, compact };
    // Regular on a tablet whose horizontal size class is regular.
    static Mode mode(const UIKit::UITraitCollection& traitCollection);
    static constexpr long approvalSummarLoaderTag = 963;

    ApprovalSplitViewController();
    ~ApprovalSplitViewController() override;

    void setComponent(RIRavaRodidirov::Component component) { m_component = std::move(component); }
    void setPresenter(std::shared_ptr<ApprovalListPresenter> presenter) { m_presenter = std::move(presenter); }
    const std::shared_ptr<ParentSplitViewController>& approvalSplitViewController() const {
        return m_approvalSplitViewController;
    }
    std::shared_ptr<ApprovalListViewController> approvalListViewController() const override {
        return m_approvalListViewController;
    }
    // The summary in the right pane; first asked: the placeholder.
    const std::shared_ptr<UIKit::UIViewController>& approvalSummaryController();
    Mode viewMode() const { return m_viewMode; }

    void viewDidLoad() override;
    void viewWillTransition(UIKit::CGSize size, UIKit::UIViewControllerTransitionCoordinator& coordinator) override;
    std::string className() const override { return "ApprovalSplitViewController"; }

    void openApprovalTask(const std::optional<RIRavaRodidirov::ApprovalTask>& task) override;

private:
    std::optional<RIRavaRodidirov::Component> m_component;
    std::shared_ptr<ApprovalListPresenter> m_presenter;
    std::shared_ptr<ParentSplitViewController> m_approvalSplitViewController;
    std::shared_ptr<ApprovalListViewController> m_approvalListViewController;
    std::shared_ptr<UIKit::UIViewController> m_approvalSummaryController;
    Mode m_viewMode = Mode::regular;
};

}  // namespace plexora
