#pragma once
// The approval list's presenter: asks the interactor for the list, shows
// each answer or failure on the list screen, takes the form filter's
// choice, and on a tablet opens the first task's summary once.

#include "Approval/ApprovalList/ApprovalListInteractor.h"
#include "Approval/ApprovalProtocols.h"

#include <memory>

namespace plexora {

class ApprovalListDataSource;
class ApprovalListRouter;

// What the presenter asks of the list screen.
class ApprovalListViewProtocol : public ApprovalPopListProtocol {
public:
    ~ApprovalListViewProtocol() override;
    virtual void setViewTitle(const std::string& title) = 0;
    virtual void showListLoader() = 0;
    virtual void showListActionLoader() = 0;
    // Message, content loader, action loader and error, in that order.
    virtual void hideListLoaders() = 0;
    virtual void renderedApprovalList(const RIRavaRodidirov::Approval& approval) = 0;
    virtual ApprovalListDataSource& approvalData() = 0;
    virtual void setApprovalData(std::shared_ptr<ApprovalListDataSource> dataSource) = 0;
    virtual void reloadTable() = 0;
    virtual void showListError(const Base::Error& error) = 0;
};

class ApprovalListPresenter final : public ApprovalListInteractorOutputProtocol,
                                    public ApprovalFormListOutputProtocol {
public:
    ApprovalListPresenter(std::weak_ptr<ApprovalListViewProtocol> view, std::shared_ptr<ApprovalListInteractor> interactor,
                          std::shared_ptr<ApprovalListRouter> router, RIRavaRodidirov::Component component);
    ~ApprovalListPresenter() override;

    const std::shared_ptr<ApprovalListInteractor>& interactor() const { return m_interactor; }
    const std::shared_ptr<ApprovalListRouter>& router() const { return m_router; }
    const RIRavaRodidirov::Component& component() const { return m_component; }

    void approvalViewDidLoad();
    void loadApproval(const RIRavaRodidirov::Approval& approval) override;
    void loadApprovalWithError(const Base::Error& error) override;
    void loadApprovalForm(const std::optional<RIRavaRodidirov::ApprovalForm>& form) override;
    void popViewController();
    void hideAllLoader();
    void openApprovalTask(const RIRavaRodidirov::ApprovalTask& task);

private:
    std::shared_ptr<ApprovalListInteractor> m_interactor;
    std::weak_ptr<ApprovalListViewProtocol> m_view;
    std::shared_ptr<ApprovalListRouter> m_router;
    RIRavaRodidirov::Component m_component;
};

}  // namespace plexora
