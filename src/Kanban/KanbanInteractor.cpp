/*
 * Loads the whole board and hands it to the output, with the total count asked for separately. A
 * board set beforehand and one fetched online both pass through loaded(), which keeps the answer
 * twice: as the last board, and as a report part the footer may edit. preConfiguration() joins the
 * two, so both the board and count requests carry the edited query. Board and count answers may
 * arrive in either order.
 */
#include "Kanban/KanbanInteractor.h"

#include "Kanban/KanbanListReport/KanbanReportPromises.h"
#include "Kanban/KanbanProtocols.h"
#include "Report/ReportLoading/ReportServicePromises.h"

#include "Base/WeakCallback.h"
#include "Promise/Promise.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using RR::Reports::KanbanReport;

KanbanInteractor::KanbanInteractor(RR::Component component) : m_component(std::move(component)) {
    resetStores();
}

void KanbanInteractor::resetStores() {
    m_summaryStores = SummaryStores::fresh();
}

KanbanInteractor::~KanbanInteractor() = default;

// The base comes from the last answer, but its query items give way to those of m_queryReport,
// where a filter changed since that answer is found. Until a board is held, m_queryReport is not
// consulted.
RR::ReportAPIConfiguration KanbanInteractor::preConfiguration() const {
    auto configuration = KanbanReportPromises::queryConfiguration(m_report, m_component, m_retainQueryOnRefresh);
    if (m_report && m_queryReport) configuration.queryItems = m_queryReport->queryItems;
    return configuration;
}

Promises::Promise<int> KanbanInteractor::getAbsoluteRecordCount() {
    return ReportServicePromises::fetchTotalRecordsCount(m_component, preConfiguration());
}

void KanbanInteractor::fetchOnlineReport() {
    resetStores();
    if (m_preloaded) {
        // Taken out and cleared before loaded() calls the output, so a fetch started from there
        // goes online instead of finding the same board again.
        auto board = std::move(*m_preloaded);
        m_preloaded.reset();
        loaded(std::move(board));
        fetchReportCount();
        return;
    }
    std::weak_ptr<KanbanInteractor> weak = weak_from_this();
    const RR::Reports::KanbanReportAPIConfiguration configuration{std::nullopt, 1, recordsLimit,
                                                                  preConfiguration()};
    const RR::Component& asked =
        m_report && m_report->report.component ? *m_report->report.component : m_component;
    KanbanReportPromises::fetchKanbanReport(asked, configuration)
        .tap(Base::weakCallback(
            weak, [](KanbanInteractor& self, const Promises::Promise<KanbanReport>::Result& result) {
                auto output = self.m_output.lock();
                if (!result.hasValue()) {
                    // The board keeps what it held.
                    if (output) output->reportDidLoaded(result.error());
                    return;
                }
                self.loaded(result.value());
            }));
    fetchReportCount();
}

// Both members are set before the output is called, so it reads the new board and query from here.
// A missing component is filled in from m_component.
void KanbanInteractor::loaded(KanbanReport board) {
    if (!board.report.component) board.report.component = std::make_shared<const RR::Component>(m_component);
    m_report = board;
    m_queryReport = board.report;
    if (auto output = m_output.lock()) output->reportDidLoaded(board);
}

void KanbanInteractor::fetchReportCount() {
    std::weak_ptr<KanbanInteractor> weak = weak_from_this();
    ReportServicePromises::fetchTotalRecordsCount(m_component, preConfiguration())
        .tap(Base::weakCallback(weak,
                                [](KanbanInteractor& self, const Promises::Promise<int>::Result& result) {
                                    auto output = self.m_output.lock();
                                    if (!output) return;
                                    if (result.hasValue())
                                        output->updateRecordCount(result.value());
                                    else
                                        output->recordCountFailed();
                                }));
}

}  // namespace plexora
