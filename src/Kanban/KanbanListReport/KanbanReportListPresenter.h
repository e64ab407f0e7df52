#pragma once
// The presenter of one kanban column: shows the column's records as a list
// report (the records it was built with at once, later pages as they come),
// the column's empty message, and passes the count it learns to the board.
// It pages at most one request at a time; a failed page keeps it from
// asking again until the board rebuilds its columns.

#include "Kanban/KanbanListReport/KanbanReportListInteractor.h"

#include "Report/QuickView/QuickViewDataSource.h"

#include "RIRavaRodidirov/Component.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class KanbanReportListViewController;
class KanbanReportListRouter;

class KanbanReportListPresenter final : public KanbanReportListInteractorOutput,
                                        public std::enable_shared_from_this<KanbanReportListPresenter> {
public:
    KanbanReportListPresenter(std::weak_ptr<KanbanReportListViewController> view,
                              std::shared_ptr<KanbanReportListInteractor> interactor,
                              std::shared_ptr<KanbanReportListRouter> router,
                              RIRavaRodidirov::Component component);
    ~KanbanReportListPresenter() override;

    void listViewDidLoad();
    void fetchKanbanData() { fetchKanbanData(ReportServiceOperations{ReportServiceOperations::Default{}}); }
    void fetchKanbanData(const ReportServiceOperations& operation);
    bool isDataFetched() const { return m_interactor->isDataFetched(); }
    void loadMoreData();
    // A card left or joined the column; with isForDataSource only the data
    // source changes (the table is edited by the caller).
    void updateRecords(const std::vector<RIRavaRodidirov::Reports::Record>& records,
                       std::optional<int> recordsCount, bool isForDataSource);
    std::optional<RIRavaRodidirov::Reports::Record> record(const Foundation::IndexPath& indexPath) const;

    // --- KanbanReportListInteractorOutput ----------------------------------------------
    void onlineReport(const RIRavaRodidirov::Reports::KanbanReport& report,
                      const std::vector<RIRavaRodidirov::Reports::Record>& records,
                      std::optional<int> recordCount, const ReportServiceOperations& operation) override;
    void load(const RIRavaRodidirov::Reports::KanbanReport& kanbanReport) override;
    void updateRecordCount(std::optional<int> count) override;

    const std::shared_ptr<KanbanReportListInteractor>& interactor() const { return m_interactor; }
    const std::shared_ptr<KanbanReportListRouter>& router() const { return m_router; }
    const std::vector<RIRavaRodidirov::Reports::Record>& records() const { return m_records; }
    std::optional<int> totalRecordsCount() const { return m_totalRecordsCount; }
    bool loadMoreStarted() const { return m_loadMoreStarted; }

private:
    std::shared_ptr<QuickViewDataSource> dataSource() const;
    void handleViewForLoadedState(const ReportServiceOperations& operation);
    void handleViewForNoDataState();

    std::weak_ptr<KanbanReportListViewController> m_view;
    std::shared_ptr<KanbanReportListRouter> m_router;
    std::shared_ptr<KanbanReportListInteractor> m_interactor;
    RIRavaRodidirov::Component m_component;
    std::optional<RIRavaRodidirov::Reports::KanbanReport> m_report;
    std::vector<RIRavaRodidirov::Reports::Record> m_records;
    std::optional<int> m_totalRecordsCount;
    bool m_loadMoreStarted = false;
};

// The data source a column shows before its report: the component alone.
std::shared_ptr<QuickViewDataSource> kanbanComponentDataSource(const RIRavaRodidirov::Component& component);

}  // namespace plexora
