/*
 * Wires one column's list module: screen, interactor, router and presenter are created and linked,
 * and the screen is handed back to a caller who has to keep it, since the router holds it only
 * weakly.
 */
#include "Kanban/KanbanListReport/KanbanReportListRouter.h"

#include "Kanban/KanbanListReport/KanbanReportListInteractor.h"
#include "Kanban/KanbanListReport/KanbanReportListPresenter.h"
#include "Kanban/KanbanListReport/KanbanReportListViewController.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

KanbanReportListRouter::KanbanReportListRouter() = default;
KanbanReportListRouter::~KanbanReportListRouter() = default;

UIKit::UIViewController* KanbanReportListRouter::viewController() const {
    // The lock lasts only for this expression, so the raw pointer is good only while someone else
    // owns the screen; it is null once the screen is gone.
    return m_viewController.lock().get();
}

std::shared_ptr<KanbanReportListViewController> KanbanReportListRouter::createModule(
    const RR::Reports::KanbanReport& kanbanReport, const RR::Reports::KanbanCategory& kanbanCategory,
    const std::optional<RR::Reports::KanbanData>& kanbanData, const RR::Component& component,
    UIKit::UITableViewStyle style, std::weak_ptr<KanbanBaseRefreshProtocol> kanbanBaseViewDelegate,
    std::optional<OMLKit::EmbedProperties> embedProperties) {
    auto screen = UIKit::UIViewController::make<KanbanReportListViewController>(component, style);
    auto interactor =
        std::make_shared<KanbanReportListInteractor>(kanbanReport, kanbanData, kanbanCategory, component);
    auto router = std::make_shared<KanbanReportListRouter>();
    auto presenter = std::make_shared<KanbanReportListPresenter>(screen, interactor, router, component);
    // A page's embed parameters switch record actions of its cards off as they do the board's.
    presenter->setEmbedProperties(std::move(embedProperties));
    // The screen's viewDidLoad skips a presenter that isn't set, so these links must be made
    // before the caller first asks for the screen's view.
    screen->setPresenter(presenter);
    interactor->setPresenter(presenter);
    interactor->setKanbanBasePresenter(std::move(kanbanBaseViewDelegate));
    router->m_viewController = screen;
    router->m_kanbanData = kanbanData;
    return screen;
}

}  // namespace plexora
