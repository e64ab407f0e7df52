/*
 * Wires up the comments screen from a report component and a record id. createModule makes the
 * view, presenter and interactor, links them to one another and hands back the view, while
 * ReportComponent::of turns the component interface into the plain object that the presenter and
 * interactor are both built from. Callers must hold on to the returned view, since the other
 * objects live on only through the links set here.
 */
#include "Comments/CommentRouter.h"

#include "Comments/CommentInteractor.h"
#include "Comments/CommentPresenter.h"
#include "Comments/CommentViewController.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

// Defaulted out of line, so these destructor bodies are compiled here once and not in each file
// that includes the classes.
CommentCountsUpdateDelegate::~CommentCountsUpdateDelegate() = default;
CommentPresenterToRouterProtocol::~CommentPresenterToRouterProtocol() = default;
CommentInteractorToPresenterProtocol::~CommentInteractorToPresenterProtocol() = default;
CommentPresenterToInteractorProtocol::~CommentPresenterToInteractorProtocol() = default;
CommentViewToPresenterProtocol::~CommentViewToPresenterProtocol() = default;
CommentPresenterToViewProtocol::~CommentPresenterToViewProtocol() = default;
CommentCellDelegate::~CommentCellDelegate() = default;
UserListViewControllerDelegate::~UserListViewControllerDelegate() = default;
UserListViewControllerToCellDelegate::~UserListViewControllerToCellDelegate() = default;
CommentRouter::~CommentRouter() = default;

ReportComponent ReportComponent::of(const RR::ComponentProtocol& component) {
    ReportComponent report;
    report.m_workSpaceName = component.workSpaceName();
    report.m_appDisplayname = component.appDisplayname();
    report.m_displayName = component.displayName();
    report.m_type = component.type();
    report.m_appLinkName = component.appLinkName();
    report.m_linkName = component.linkName();
    report.m_environmentInfo = component.environmentInfo();
    return report;
}

// Strong down (screen → presenter → interactor, router), weak up.
std::shared_ptr<CommentViewController> CommentRouter::createModule(
    const RR::ComponentProtocol& report, const std::string& recordID, bool isReadOnly, bool renderIpadUI,
    const std::optional<std::string>& commentIdFromNotification) {
    auto view = UIKit::UIViewController::make<CommentViewController>();
    view->setRenderIPadUI(renderIpadUI);
    const auto component = ReportComponent::of(report);
    auto presenter = std::make_shared<CommentPresenter>(component, recordID, isReadOnly, renderIpadUI);
    auto interactor = std::make_shared<CommentInteractor>(component);
    presenter->setCommentIdFromNotification(commentIdFromNotification);
    view->setPresenter(presenter);
    presenter->setView(view);
    presenter->setRouter(std::make_shared<CommentRouter>());
    presenter->setInteractor(interactor);
    // Presenter and interactor refer to each other, so both must exist before this last link can
    // be made.
    interactor->setPresenter(presenter);
    return view;
}

}  // namespace plexora
