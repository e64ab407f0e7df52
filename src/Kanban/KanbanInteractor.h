#pragma once
// The interactor of the kanban board: fetches the whole board (every column
// with its first 20 records) and, beside it, the total of the board under
// its query. The board pages inside its columns, not here. The footer's
// search, filter and sort change the query of the report part, which the
// next fetch asks with.

#include "Report/ReportFooter/ReportFooterInteractor.h"
#include "Report/ReportLoading/ReportPresenterProtocol.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Report/KanbanReport.h"

#include <memory>
#include <optional>

namespace plexora {

class KanbanInteractorOutputProtocol;

class KanbanInteractor final : public ReportLoadInteractor,
                               public ReportFooterInteractor,
                               public std::enable_shared_from_this<KanbanInteractor> {
public:
    static constexpr int recordsLimit = 20;

    explicit KanbanInteractor(RIRavaRodidirov::Component component);
    ~KanbanInteractor() override;

    void setOutput(std::weak_ptr<KanbanInteractorOutputProtocol> output) { m_output = std::move(output); }
    // The host asks to keep the query string on refetches.
    void setRetainQueryOnRefresh(bool retain) { m_retainQueryOnRefresh = retain; }

    // A board the caller already fetched: the first fetch takes it instead
    // of asking again (it still counts the board).
    void setPreloadedBoard(RIRavaRodidirov::Reports::KanbanReport board) { m_preloaded = std::move(board); }
    // Every fetch asks for all columns from 1 and counts the board.
    void fetchOnlineReport();
    void refreshOnlineReport() { fetchOnlineReport(); }

    // --- The shared report load, as the footer's refresh reaches it -------------------------
    Kind interactorKind() const override { return Kind::kanban; }
    void fetchOnlineReport(const RIRavaRodidirov::ComponentProtocol&, bool) override { fetchOnlineReport(); }
    void refreshOnlineReport(const ReportServiceOperations&, bool) override { fetchOnlineReport(); }
    Promises::Promise<int> getAbsoluteRecordCount() override;
    SummaryStores summaryStores() const override { return m_summaryStores; }
    // The report part whose query the next fetch asks with: the last
    // answer's, as the footer and the custom filters changed it since.
    const std::optional<RIRavaRodidirov::ListReport>& queryReport() const { return m_queryReport; }
    std::optional<RIRavaRodidirov::ListReport>& footerReport() override { return m_queryReport; }

    const std::optional<RIRavaRodidirov::Reports::KanbanReport>& report() const { return m_report; }
    const RIRavaRodidirov::Component& component() const { return m_component; }
    // What the next fetch asks with.
    RIRavaRodidirov::ReportAPIConfiguration preConfiguration() const;

private:
    void fetchReportCount();
    void resetStores();
    void loaded(RIRavaRodidirov::Reports::KanbanReport board);

    std::weak_ptr<KanbanInteractorOutputProtocol> m_output;
    RIRavaRodidirov::Component m_component;
    std::optional<RIRavaRodidirov::Reports::KanbanReport> m_report;
    std::optional<RIRavaRodidirov::Reports::KanbanReport> m_preloaded;
    bool m_retainQueryOnRefresh = false;
    SummaryStores m_summaryStores;
    std::optional<RIRavaRodidirov::ListReport> m_queryReport;
};

}  // namespace plexora
