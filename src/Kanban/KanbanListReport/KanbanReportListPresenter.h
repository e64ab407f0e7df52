#pragma once
// The presenter of one kanban column: shows the column's records as a list
// report (the records it was built with at once, later pages as they come),
// the column's empty message, and passes the count it learns to the board.
// It pages at most one request at a time; a failed page keeps it from
// asking again until the board rebuilds its columns. A card's tap and its
// overflow menu run the report's record actions through the shared report
// action presenter, as in the listing; what an action changes refreshes the
// column, and a submitted form the whole board.

#include "Kanban/KanbanListReport/KanbanReportListInteractor.h"

#include "Report/Actions/ReportActionListing.h"
#include "Report/QuickView/QuickViewDataSource.h"
#include "Report/ReportLoading/ReportDataLoadOutput.h"

#include "RIRavaRodidirov/Component.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class KanbanReportListViewController;
class KanbanReportListRouter;

class KanbanReportListPresenter final : public KanbanReportListInteractorOutput,
                                        public ReportDataLoadOutput,
                                        public ReportActionListing {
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
    // The cards held come again and the cards in view stay where they are.
    void refreshKeepingPlace();
    // A card left or joined the column; with isForDataSource only the data
    // source changes (the table is edited by the caller).
    void updateRecords(const std::vector<RIRavaRodidirov::Reports::Record>& records,
                       std::optional<int> recordsCount, bool isForDataSource);
    std::optional<RIRavaRodidirov::Reports::Record> record(
        const Foundation::IndexPath& indexPath) const override;

    // --- KanbanReportListInteractorOutput ----------------------------------------------
    void onlineReport(const RIRavaRodidirov::Reports::KanbanReport& report,
                      const std::vector<RIRavaRodidirov::Reports::Record>& records,
                      std::optional<int> recordCount, const ReportServiceOperations& operation) override;
    using ReportDataLoadOutput::onlineReport;
    void load(const RIRavaRodidirov::Reports::KanbanReport& kanbanReport) override;
    void updateRecordCount(std::optional<int> count) override;
    // A failed load reported by the shared behaviour: the error over an empty list.
    void dataLoaded(const Base::Error& error) override;
    void handleViewForLoadedState(const ReportServiceOperations& operation) override;
    void handleViewForNoDataState(const ReportServiceOperations& operation) override;

    // --- The shared report presenter ---------------------------------------------------------
    std::shared_ptr<ReportLoadingView> reportView() const override;
    std::shared_ptr<ReportLoadInteractor> reportInteractor() const override { return m_interactor; }
    std::shared_ptr<ReportRouterProtocol> reportRouter() const override;
    ReportPresenterState& state() override { return m_state; }
    const RIRavaRodidirov::Component& component() const override { return m_component; }
    const OMLKit::EmbedProperties* embedProperties() const override {
        return m_embedProperties ? &*m_embedProperties : nullptr;
    }
    void setEmbedProperties(std::optional<OMLKit::EmbedProperties> properties) {
        m_embedProperties = std::move(properties);
    }
    std::optional<RIRavaRodidirov::Reports::ChildReport::Kind> reportKind() const override {
        return RIRavaRodidirov::Reports::ChildReport::Kind::kanban;
    }

    // --- A card's gestures and the record actions they run -------------------------------------
    void didInteract(const ReportInteraction& interaction) override {
        RecordListingInteraction::didInteract(interaction);
    }
    ReportActionRouter* actionRouter() const override;
    ReportActionInteractor* actionInteractor() const override { return m_interactor.get(); }
    void showActionLoader(const std::optional<std::string>& message) override;
    bool hideActionLoader(std::function<void()> then) override;

    const std::shared_ptr<KanbanReportListInteractor>& interactor() const { return m_interactor; }
    const std::shared_ptr<KanbanReportListRouter>& router() const { return m_router; }
    const std::vector<RIRavaRodidirov::Reports::Record>& records() const { return m_records; }
    std::optional<int> totalRecordsCount() const { return m_totalRecordsCount; }
    bool loadMoreStarted() const { return m_interactor->isPageOut(); }

private:
    // keepsPlace: the rows in view stay where they are (see QuickViewDataSource).
    std::shared_ptr<QuickViewDataSource> dataSource(bool keepsPlace = false) const;

    std::weak_ptr<KanbanReportListViewController> m_view;
    std::shared_ptr<KanbanReportListRouter> m_router;
    std::shared_ptr<KanbanReportListInteractor> m_interactor;
    RIRavaRodidirov::Component m_component;
    std::optional<RIRavaRodidirov::Reports::KanbanReport> m_report;
    std::vector<RIRavaRodidirov::Reports::Record> m_records;
    std::optional<int> m_totalRecordsCount;
    std::optional<OMLKit::EmbedProperties> m_embedProperties;
    // What the shared report behaviour reads and keeps.
    ReportPresenterState m_state;
};

// The data source a column shows before its report: the component alone.
std::shared_ptr<QuickViewDataSource> kanbanComponentDataSource(const RIRavaRodidirov::Component& component);

}  // namespace plexora
