#pragma once
// The interactor of one kanban column: holds the column's slice of the board
// (its category's records and count), fetches the column's first page again
// on refresh (as many cards as it holds after a delete or duplicate on one
// of them), fetches further pages of 20 from its loaded count + 1 and joins
// them on (a page asked before a refresh is dropped, one asked before a card
// moved in or out is asked again), and answers how many records the column has. A failed
// column request changes nothing. Record actions on its cards act on the column's report through the shared
// report action interactor, and their refresh fetches the column again.

#include "Report/Actions/ReportActionInteractor.h"
#include "Report/ReportEnums.h"
#include "Report/ReportLoading/ReportPresenterProtocol.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Report/KanbanReport.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace plexora {

class KanbanBaseRefreshProtocol;

// The column presenter, as the interactor's output.
class KanbanReportListInteractorOutput {
public:
    virtual ~KanbanReportListInteractorOutput();
    // The column's records (all held) with the answer they came in.
    virtual void onlineReport(const RIRavaRodidirov::Reports::KanbanReport& report,
                              const std::vector<RIRavaRodidirov::Reports::Record>& records,
                              std::optional<int> recordCount, const ReportServiceOperations& operation) = 0;
    virtual void load(const RIRavaRodidirov::Reports::KanbanReport& kanbanReport) = 0;
    virtual void updateRecordCount(std::optional<int> count) = 0;
    // A column request (a first load, a refresh or a page) failed.
    virtual void dataLoaded(const Base::Error& error) = 0;
};

class KanbanReportListInteractor final : public ReportLoadInteractor,
                                         public ReportActionInteractor,
                                         public std::enable_shared_from_this<KanbanReportListInteractor> {
public:
    static constexpr int recordsLimit = 20;

    KanbanReportListInteractor(RIRavaRodidirov::Reports::KanbanReport report,
                               std::optional<RIRavaRodidirov::Reports::KanbanData> data,
                               RIRavaRodidirov::Reports::KanbanCategory category,
                               RIRavaRodidirov::Component component);
    ~KanbanReportListInteractor() override;

    void setPresenter(std::weak_ptr<KanbanReportListInteractorOutput> presenter) {
        m_presenter = std::move(presenter);
    }
    void setKanbanBasePresenter(std::weak_ptr<KanbanBaseRefreshProtocol> board) {
        m_kanbanBasePresenter = std::move(board);
    }
    // The host asks to keep the query string on refetches.
    void setRetainQueryOnRefresh(bool retain) { m_retainQueryOnRefresh = retain; }

    // The column's first page (also a refresh), or its first `limit` cards.
    void fetchKanbanData(const ReportServiceOperations& operation, int limit = recordsLimit);
    // Asks no page while one is out or while the first page is asked again.
    void loadMoreOnlineRecords() override;
    bool isPageOut() const { return m_pageOut; }
    bool isLastRecordReached() const { return m_lastRecordReached; }
    bool isDataFetched() const { return m_kanbanData.has_value(); }
    int totalRecordCount() const;
    // Hands the held data to the presenter.
    void updateList();
    // After a card left or joined the column.
    void update(const std::vector<RIRavaRodidirov::Reports::Record>& records,
                std::optional<int> recordsCount);

    // --- The shared report loads and actions ------------------------------------------------
    Kind interactorKind() const override { return Kind::kanbanReportList; }
    SummaryStores summaryStores() const override { return m_summaryStores; }
    bool loadsForDetailView(std::weak_ptr<ReportDataLoadOutputProtocol> detail) override {
        m_detailViewPresenter = std::move(detail);
        return true;
    }
    void fetchOnlineReport(const RIRavaRodidirov::ComponentProtocol&, bool) override {
        fetchKanbanData(ReportServiceOperations{ReportServiceOperations::Default{}});
    }
    void refreshOnlineReport(const ReportServiceOperations& after, bool) override;
    // A column has no count of its own to offer for saving offline.
    Promises::Promise<int> getAbsoluteRecordCount() override;
    const std::optional<RIRavaRodidirov::ListReport>& actionReport() const override { return m_actionReport; }

    const std::optional<RIRavaRodidirov::Reports::KanbanReport>& report() const { return m_report; }
    const std::optional<RIRavaRodidirov::Reports::KanbanData>& kanbanData() const { return m_kanbanData; }
    const RIRavaRodidirov::Reports::KanbanCategory& kanbanCategory() const { return m_kanbanCategory; }
    const RIRavaRodidirov::Component& component() const { return m_component; }
    std::optional<int> totalRecordsAfterLoadMore() const { return m_totalRecordsAfterLoadMore; }

private:
    // An answer to a request older than the last first-page request is
    // dropped; a page asked before the last move is asked again.
    void request(const RIRavaRodidirov::Reports::KanbanReportAPIConfiguration& configuration,
                 const ReportServiceOperations& operation, unsigned generation, unsigned moves = 0);
    void askNextPage();
    void load(RIRavaRodidirov::Reports::KanbanReport kanbanReport, const ReportServiceOperations& operation);
    void manage(const RIRavaRodidirov::Reports::KanbanReport& kanbanReport,
                const ReportServiceOperations& operation);
    void refreshKanbanListReport(const RIRavaRodidirov::Reports::KanbanReport& kanbanReport);
    void loadRecord(const ReportServiceOperations& operation);
    void fetchReportCount();
    RIRavaRodidirov::ReportAPIConfiguration preConfiguration() const;
    void hold(RIRavaRodidirov::Reports::KanbanReport report);
    void resetStores();

    std::weak_ptr<KanbanReportListInteractorOutput> m_presenter;
    std::weak_ptr<ReportDataLoadOutputProtocol> m_detailViewPresenter;
    std::weak_ptr<KanbanBaseRefreshProtocol> m_kanbanBasePresenter;
    std::optional<RIRavaRodidirov::Reports::KanbanReport> m_report;
    // The report part of m_report, which record actions act on.
    std::optional<RIRavaRodidirov::ListReport> m_actionReport;
    SummaryStores m_summaryStores;
    std::optional<RIRavaRodidirov::Reports::KanbanData> m_kanbanData;
    RIRavaRodidirov::Reports::KanbanCategory m_kanbanCategory;
    RIRavaRodidirov::Component m_component;
    std::optional<int> m_initalAvailableRecordCount;
    std::optional<int> m_totalRecordsAfterLoadMore;
    bool m_lastRecordReached = false;
    bool m_retainQueryOnRefresh = false;
    // Counts first-page requests: a page asked before one follows cards it
    // no longer holds.
    unsigned m_generation = 0;
    // Cards moved into and out of the column since its first page, and the
    // number of moves that changed it.
    std::set<std::string> m_movedIn, m_movedOut;
    unsigned m_moves = 0;
    bool m_pageOut = false;
    bool m_firstPageOut = false;
};

}  // namespace plexora
