/*
 * Sits between the list screen, the interactor and the router: the screen's load or a form choice
 * starts a fetch, and the interactor answers through loadApproval or loadApprovalWithError. Both
 * answers hide the loaders first and then give the screen something to show. The screen is held
 * weakly, so an answer that comes after it is gone draws nothing.
 */
#include "Approval/ApprovalList/ApprovalListPresenter.h"

#include "Approval/ApprovalList/ApprovalListDataSource.h"
#include "Approval/ApprovalList/ApprovalListRouter.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

ApprovalListViewProtocol::~ApprovalListViewProtocol() = default;

ApprovalListPresenter::ApprovalListPresenter(std::weak_ptr<ApprovalListViewProtocol> view,
                                             std::shared_ptr<ApprovalListInteractor> interactor,
                                             std::shared_ptr<ApprovalListRouter> router, RR::Component component)
    : m_interactor(std::move(interactor)),
      m_view(std::move(view)),
      m_router(std::move(router)),
      m_component(std::move(component)) {}

ApprovalListPresenter::~ApprovalListPresenter() = default;

void ApprovalListPresenter::approvalViewDidLoad() {
    if (auto view = m_view.lock()) {
        view->showListLoader();
        view->setViewTitle(m_component.componentName());
    }
    m_interactor->fetchApprovalFromComponent(m_component);
}

void ApprovalListPresenter::hideAllLoader() {
    if (auto view = m_view.lock()) view->hideListLoaders();
}

void ApprovalListPresenter::loadApproval(const RR::Approval& approval) {
    hideAllLoader();
    if (auto view = m_view.lock()) view->renderedApprovalList(approval);
    // The first success on a split screen fills the summary pane; the router's flag keeps later
    // answers, such as a filtered list, from replacing the task being read. A failed load leaves
    // the flag unset. An empty list passes nullopt, which ends the pane's loader.
    if (m_router->splitViewProtocol() && !m_router->isInitialViewLoaded()) {
        m_router->setInitialViewLoaded();
        std::optional<RR::ApprovalTask> first;
        if (!approval.approvalTasks.empty()) first = approval.approvalTasks.front();
        if (auto split = m_router->splitViewProtocol()) split->openApprovalTask(first);
    }
}

void ApprovalListPresenter::loadApprovalWithError(const Base::Error& error) {
    // Also hides an old error message, so it has to run before showListError.
    hideAllLoader();
    auto view = m_view.lock();
    if (!view) return;
    view->setApprovalData(std::make_shared<ApprovalListDataSource>());
    view->reloadTable();
    view->showListError(error);
}

void ApprovalListPresenter::loadApprovalForm(const std::optional<RR::ApprovalForm>& form) {
    if (auto view = m_view.lock()) {
        // Stored before the fetch because renderedApprovalList copies the choice from the current
        // data source into the next one.
        view->approvalData().setSelectedForm(form);
        view->showListActionLoader();
    }
    if (form) {
        m_interactor->fetchApprovalFromFormLinkName(form->linkName);
    } else {
        m_interactor->fetchApprovalFromComponent(m_component);
    }
}

void ApprovalListPresenter::popViewController() { m_router->popViewController(); }

void ApprovalListPresenter::openApprovalTask(const RR::ApprovalTask& task) {
    m_router->openApprovalTask(task, m_component);
}

}  // namespace plexora
