#pragma once
// Builds the list module of one kanban column: screen, presenter, interactor
// and router, with the column's slice of the board.

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Report/KanbanReport.h"

#include "UIKit/Forward.h"
#include "UIKit/UITableView.h"

#include <memory>
#include <optional>

namespace plexora {

class KanbanBaseRefreshProtocol;
class KanbanReportListViewController;

class KanbanReportListRouter final {
public:
    KanbanReportListRouter();
    ~KanbanReportListRouter();

    static std::shared_ptr<KanbanReportListViewController> createModule(
        const RIRavaRodidirov::Reports::KanbanReport& kanbanReport,
        const RIRavaRodidirov::Reports::KanbanCategory& kanbanCategory,
        const std::optional<RIRavaRodidirov::Reports::KanbanData>& kanbanData,
        const RIRavaRodidirov::Component& component, UIKit::UITableViewStyle style,
        std::weak_ptr<KanbanBaseRefreshProtocol> kanbanBaseViewDelegate);

    UIKit::UIViewController* viewController() const;
    const std::optional<RIRavaRodidirov::Reports::KanbanData>& kanbanData() const { return m_kanbanData; }

private:
    std::weak_ptr<KanbanReportListViewController> m_viewController;
    std::optional<RIRavaRodidirov::Reports::KanbanData> m_kanbanData;
};

}  // namespace plexora
