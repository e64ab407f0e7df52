#pragma once
// Builds the list module of one kanban column: screen, presenter, interactor
// and router, with the column's slice of the board. The router presents what
// the shared record actions ask for (choosers, confirmations, forms, the
// record's detail, alerts, open-URL tasks) from the column's screen.

#include "Report/Actions/ReportActionRouter.h"
#include "Report/ReportLoading/ReportPresenterProtocol.h"

#include "OMLKit/EmbedProperties.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Report/KanbanReport.h"

#include "UIKit/Forward.h"
#include "UIKit/UITableView.h"

#include <memory>
#include <optional>

namespace plexora {

class KanbanBaseRefreshProtocol;
class KanbanReportListViewController;

class KanbanReportListRouter final : public ReportRouterProtocol, public ReportActionRouter {
public:
    KanbanReportListRouter();
    ~KanbanReportListRouter() override;

    static std::shared_ptr<KanbanReportListViewController> createModule(
        const RIRavaRodidirov::Reports::KanbanReport& kanbanReport,
        const RIRavaRodidirov::Reports::KanbanCategory& kanbanCategory,
        const std::optional<RIRavaRodidirov::Reports::KanbanData>& kanbanData,
        const RIRavaRodidirov::Component& component, UIKit::UITableViewStyle style,
        std::weak_ptr<KanbanBaseRefreshProtocol> kanbanBaseViewDelegate,
        std::optional<OMLKit::EmbedProperties> embedProperties = std::nullopt);

    UIKit::UIViewController* viewController() const override;
    UIKit::UIViewController* actionPresentingController() const override { return presentingController(); }
    UIKit::UIViewController* detailPresentingController() const override { return viewController(); }
    // A column's detail counts its records only when the column knows how many.
    DetailViewConfiguration detailViewConfiguration() const override {
        DetailViewConfiguration configuration;
        configuration.showPageNumber = m_kanbanData && m_kanbanData->recordCount.value_or(0) != 0;
        return configuration;
    }
    const std::optional<RIRavaRodidirov::Reports::KanbanData>& kanbanData() const { return m_kanbanData; }

private:
    std::weak_ptr<KanbanReportListViewController> m_viewController;
    std::optional<RIRavaRodidirov::Reports::KanbanData> m_kanbanData;
};

}  // namespace plexora
