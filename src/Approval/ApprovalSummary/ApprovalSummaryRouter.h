#pragma once
// The approval summary module: one task's record values, its history and,
// while it can still be acted on, its review and recall actions. The router
// builds the phone or the tablet screen, and opens the approver action
// screen: pushed on a phone, a popover over the split screen on a tablet.

#include "Approval/ApprovalProtocols.h"

#include "RIRavaRodidirov/Approval.h"

#include "UIKit/Forward.h"
#include "UIKit/UIAdaptivePresentationControllerDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace plexora {

enum class ApprovalActionType { review, recall };
// "approval.message.review" or "approval.message.recall", localised.
std::string title(ApprovalActionType type);
// Recall for the localised recall title (and not the review one); review otherwise.
ApprovalActionType approvalActionType(const std::string& title);
// Approve then reject for review; recall alone for recall.
std::vector<RIRavaRodidirov::ApprovalStatus> statuses(ApprovalActionType type);
// The actions a loaded summary offers, recall first: none unless the
// summary is of the pending-approvals component.
std::vector<ApprovalActionType> offeredActionTypes(const RIRavaRodidirov::ApprovalSummary& summary);

class ApprovalSummaryInteractorOutputProtocol {
public:
    virtual ~ApprovalSummaryInteractorOutputProtocol();
    virtual void load(const RIRavaRodidirov::ApprovalSummary& approvalSummary) = 0;
    virtual void load(const Base::Error& error) = 0;
};

class ApprovalSummaryInteractor final : public std::enable_shared_from_this<ApprovalSummaryInteractor> {
public:
    ApprovalSummaryInteractor(std::string formLinkname, std::string recordID, std::string approvalID,
                              RIRavaRodidirov::Component component);
    ~ApprovalSummaryInteractor();
    void setInteractorOutput(std::weak_ptr<ApprovalSummaryInteractorOutputProtocol> output) {
        m_interactorOutput = std::move(output);
    }
    const std::string& recordID() const { return m_recordID; }
    const std::string& approvalID() const { return m_approvalID; }
    void fetchApprovalSummary();

private:
    std::weak_ptr<ApprovalSummaryInteractorOutputProtocol> m_interactorOutput;
    std::string m_recordID;
    std::string m_approvalID;
    RIRavaRodidirov::Component m_component;
    std::string m_formLinkname;
};

class ApprovalSummaryRouter;

class ApprovalSummaryPresenterProtcol {
public:
    virtual ~ApprovalSummaryPresenterProtcol();
    virtual void summaryViewDidLoad() = 0;
    // The retry of the error screen: fetched again without the loader.
    virtual void fetchAgain() = 0;
    virtual std::shared_ptr<ApprovalSummaryRouter> router() const = 0;
};

class ApprovalSummaryPresenter final : public ApprovalSummaryPresenterProtcol,
                                       public ApprovalSummaryInteractorOutputProtocol {
public:
    ApprovalSummaryPresenter(std::weak_ptr<ApprovalSummaryViewProtocol> view,
                             std::shared_ptr<ApprovalSummaryRouter> router,
                             std::shared_ptr<ApprovalSummaryInteractor> interactor);
    ~ApprovalSummaryPresenter() override;

    const std::shared_ptr<ApprovalSummaryInteractor>& interactorInput() const { return m_interactorInput; }
    std::shared_ptr<ApprovalSummaryRouter> router() const override { return m_router; }
    void summaryViewDidLoad() override;
    void fetchAgain() override { m_interactorInput->fetchApprovalSummary(); }
    void load(const RIRavaRodidirov::ApprovalSummary& approvalSummary) override;
    void load(const Base::Error& error) override;

private:
    std::shared_ptr<ApprovalSummaryInteractor> m_interactorInput;
    std::weak_ptr<ApprovalSummaryViewProtocol> m_view;
    std::shared_ptr<ApprovalSummaryRouter> m_router;
};

class ApprovalSummaryRouter final : public UIKit::UIAdaptivePresentationControllerDelegate,
                                    public std::enable_shared_from_this<ApprovalSummaryRouter> {
public:
    ApprovalSummaryRouter();
    ~ApprovalSummaryRouter() override;

    static std::shared_ptr<UIKit::UIViewController> createModule(const std::string& formLinkName,
                                                                 const std::string& recordID,
                                                                 const std::string& approvalID,
                                                                 const RIRavaRodidirov::Component& component);

    std::shared_ptr<UIKit::UIViewController> viewController() const { return m_viewController.lock(); }
    void openActionView(const std::vector<RIRavaRodidirov::ApprovalStatus>& statuses,
                        const RIRavaRodidirov::ApprovalSummary& summary, const std::string& title);
    // Always full screen: where a popover cannot show, the action screen covers the screen.
    UIKit::UIModalPresentationStyle adaptivePresentationStyle(UIKit::UIPresentationController& controller,
                                                              const UIKit::UITraitCollection& traits) override;

private:
    std::weak_ptr<UIKit::UIViewController> m_viewController;
    // The same screen, as the summary it shows.
    std::weak_ptr<ApprovalSummaryViewProtocol> m_summaryView;
};

}  // namespace plexora
