#pragma once
// The interactor of the kanban board: fetches the whole board (every column
// with its first 20 records) and, beside it, the total of the board under
// its query. The board pages inside its columns, not here.

#include "Report/ReportLoading/ReportPresenterProtocol.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Report/KanbanReport.h"

#include <memory>
#include <optional>

namespace plexora {

class KanbanInteractorOutputProtocol;

class KanbanInteractor final : public std::enable_shared_from_this<KanbanInteractor> {
public:
    static constexpr int recordsLimit = 20;

    explicit KanbanInteractor(RIRavaRodidirov::Component component);
    ~KanbanInteractor();

    void setOutput(std::weak_ptr<KanbanInteractorOutputProtocol> output) { m_output = std::move(output); }
    // The host asks to keep the query string on refetches.
    void setRetainQueryOnRefresh(bool retain) { m_retainQueryOnRefresh = retain; }

    // Every fetch asks for all columns from 1 and counts the board.
    void fetchOnlineReport();
    void refreshOnlineReport() { fetchOnlineReport(); }

    const std::optional<RIRavaRodidirov::Reports::KanbanReport>& report() const { return m_report; }
    // The query items of the held report change before a refetch (filters).
    std::optional<RIRavaRodidirov::Reports::KanbanReport>& report() { return m_report; }
    const RIRavaRodidirov::Component& component() const { return m_component; }
    // The record summary caches of the board's current load; every fetch
    // starts new ones.
    const SummaryStores& summaryStores() const { return m_summaryStores; }
    // What the next fetch asks with.
    RIRavaRodidirov::ReportAPIConfiguration preConfiguration() const;

private:
    void fetchReportCount();
    void resetStores();

    std::weak_ptr<KanbanInteractorOutputProtocol> m_output;
    RIRavaRodidirov::Component m_component;
    std::optional<RIRavaRodidirov::Reports::KanbanReport> m_report;
    bool m_retainQueryOnRefresh = false;
    SummaryStores m_summaryStores;
};

}  // namespace plexora
