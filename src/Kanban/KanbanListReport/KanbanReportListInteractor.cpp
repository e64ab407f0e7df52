/*
 * Holds the cards of one board column and keeps them in step with first pages, further pages and
 * cards dragged in or out. An answer passes through request(), load() and manage(), which replaces
 * or extends the held cards, and loadRecord() then shows the result to the presenters. The
 * generation number drops answers overtaken by a newer first page, and the move counter makes a
 * page be asked again when cards moved while it was on its way. update() records such moves but
 * tells no presenter.
 */
#include "Kanban/KanbanListReport/KanbanReportListInteractor.h"

#include "Kanban/KanbanListReport/KanbanReportListProtocols.h"
#include "Kanban/KanbanListReport/KanbanReportPromises.h"
#include "Report/ReportLoading/ReportDataLoadOutput.h"
#include "Report/ReportLoading/ReportServicePromises.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Base/WeakCallback.h"
#include "Promise/Promise.h"

#include <algorithm>
#include <set>
#include <string>

namespace plexora {

namespace RR = RIRavaRodidirov;
using RR::Reports::KanbanReport;

KanbanReportListInteractorOutput::~KanbanReportListInteractorOutput() = default;

// Without data the column starts empty: loading more and update() do nothing until a first page
// brings an entry for this category.
KanbanReportListInteractor::KanbanReportListInteractor(KanbanReport report,
                                                       std::optional<RR::Reports::KanbanData> data,
                                                       RR::Reports::KanbanCategory category,
                                                       RR::Component component)
    : m_kanbanData(std::move(data)),
      m_kanbanCategory(std::move(category)),
      m_component(std::move(component)) {
    hold(std::move(report));
    resetStores();
    if (m_kanbanData) {
        m_initalAvailableRecordCount = int(m_kanbanData->records.size());
        m_lastRecordReached = m_kanbanData->isLastRecordReached;
    }
}

KanbanReportListInteractor::~KanbanReportListInteractor() = default;

void KanbanReportListInteractor::hold(KanbanReport report) {
    // Copied before the move on the next line, which would leave report.report emptied or
    // unspecified.
    m_actionReport = report.report;
    m_report = std::move(report);
}

void KanbanReportListInteractor::resetStores() {
    m_summaryStores = SummaryStores::fresh();
}

// Fails at once without asking; the count reaches the presenter through fetchReportCount().
Promises::Promise<int> KanbanReportListInteractor::getAbsoluteRecordCount() {
    return Promises::Promise<int>::error(Base::makeError<Base::GenericError>(std::string()));
}

RR::ReportAPIConfiguration KanbanReportListInteractor::preConfiguration() const {
    return KanbanReportPromises::queryConfiguration(m_report, m_component, m_retainQueryOnRefresh);
}

void KanbanReportListInteractor::fetchKanbanData(const ReportServiceOperations& operation, int limit) {
    resetStores();
    // The new generation makes a page still on its way return before it lowers its own flag, so
    // the flag is lowered here; otherwise loading more would stay blocked. m_firstPageOut then
    // holds further pages back until the new first page has answered.
    m_pageOut = false;
    m_firstPageOut = true;
    request({std::vector<RR::Reports::KanbanCategory>{m_kanbanCategory}, 1, limit, preConfiguration()},
            operation, ++m_generation);
    fetchReportCount();
}

void KanbanReportListInteractor::refreshOnlineReport(const ReportServiceOperations& after, bool) {
    // A refetch of loaded rows asks for as many cards as are held, but never fewer than
    // recordsLimit. With a limit of 20, 45 held cards ask for 45 and 7 held cards ask for 20.
    const int loaded = after.refetchesLoadedRows() && m_kanbanData ? int(m_kanbanData->records.size()) : 0;
    fetchKanbanData(after, std::max(recordsLimit, loaded));
}

void KanbanReportListInteractor::loadMoreOnlineRecords() {
    // One page at a time, and none while a first page is out, since that answer replaces the very
    // cards the page would be joined to.
    if (!m_kanbanData || m_pageOut || m_firstPageOut) return;
    m_totalRecordsAfterLoadMore.reset();
    m_pageOut = true;
    askNextPage();
}

void KanbanReportListInteractor::askNextPage() {
    // Cards moved in since the first page are held on top but stored
    // elsewhere in the column's order: the next page starts after the
    // stored ones held, and a card met again is not joined on twice.
    const auto& held = m_kanbanData->records;
    const int movedIn = int(std::count_if(held.begin(), held.end(), [&](const RR::Reports::Record& record) {
        return m_movedIn.contains(record.recordID);
    }));
    // With 23 cards held, 2 of them moved in, 21 are stored ones and the next page starts at 22. A
    // card moved out is no longer held, so it lowers the start by one.
    const int stored = int(held.size()) - movedIn;
    // The generation is passed on unchanged because a page belongs to the list already held; the
    // current m_moves goes along so that the answer can tell whether cards moved meanwhile.
    request({std::vector<RR::Reports::KanbanCategory>{m_kanbanCategory}, stored + 1, recordsLimit,
             preConfiguration()},
            ReportServiceOperations{ReportServiceOperations::LoadMore{}}, m_generation, m_moves);
}

void KanbanReportListInteractor::request(const RR::Reports::KanbanReportAPIConfiguration& configuration,
                                         const ReportServiceOperations& operation, unsigned generation,
                                         unsigned moves) {
    std::weak_ptr<KanbanReportListInteractor> weak = weak_from_this();
    KanbanReportPromises::fetchKanbanReport(m_component, configuration)
        .tap(Base::weakCallback(
            weak, [operation, generation, moves](KanbanReportListInteractor& self,
                                                 const Promises::Promise<KanbanReport>::Result& result) {
                // Must come before the flags are touched: by now they belong to the newer fetch,
                // and lowering them here would let a page start while its first page is still out.
                if (generation != self.m_generation) return;
                // A page asked before a card left or joined the column starts
                // where the cards then ended: it is asked again from where they
                // end now, and the column's paging stays on its way.
                if (operation.is<ReportServiceOperations::LoadMore>() && moves != self.m_moves &&
                    self.m_kanbanData) {
                    // Say 20 cards are held and a page is asked from 21. If one card then leaves,
                    // the former 21st is stored as the 20th and the answer would skip it, so the
                    // page is asked from 20 instead. This check precedes the one for failure, so a
                    // failed page is also asked again after a move.
                    self.askNextPage();
                    return;
                }
                (operation.is<ReportServiceOperations::LoadMore>() ? self.m_pageOut : self.m_firstPageOut) =
                    false;
                // A failed column request leaves the held cards as they are; the
                // column tells the failure.
                if (!result.hasValue()) {
                    // The flag is already lowered, so the presenter can ask for the page again
                    // from here.
                    if (auto presenter = self.m_presenter.lock()) presenter->dataLoaded(result.error());
                    return;
                }
                self.load(result.value(), operation);
            }));
}

void KanbanReportListInteractor::load(KanbanReport kanbanReport, const ReportServiceOperations& operation) {
    if (!kanbanReport.report.component)
        kanbanReport.report.component = std::make_shared<const RR::Component>(m_component);
    // The order matters: manage() settles the held cards, hold() makes this answer the current
    // report, and loadRecord() then shows the two together. The board presenter, called inside
    // manage(), still runs while m_report is the earlier answer. After a further page,
    // onlineReport() gets all held cards, while the last call passes the answer itself with just
    // that page.
    manage(kanbanReport, operation);
    hold(kanbanReport);
    loadRecord(operation);
    if (auto presenter = m_presenter.lock()) presenter->load(kanbanReport);
}

void KanbanReportListInteractor::manage(const KanbanReport& kanbanReport,
                                        const ReportServiceOperations& operation) {
    // Null when the answer has no entry for this column. A refresh then drops the held data, while
    // a further page leaves it untouched; m_lastRecordReached keeps its value in both cases.
    const auto* fresh = kanbanReport.data.empty() ? nullptr : kanbanReport.dataFor(m_kanbanCategory.key);
    if (fresh) m_lastRecordReached = fresh->isLastRecordReached;
    if (const auto* submit = operation.get<ReportServiceOperations::FormSubmit>()) {
        refreshKanbanListReport(kanbanReport);
        // An edited card may have left for another column; a new one may
        // stand in any, and the board is built again.
        if (auto board = m_kanbanBasePresenter.lock()) {
            if (submit->editedRecords) {
                board->refreshColumnsBeside(m_kanbanCategory.key);
            } else {
                board->reloadReport();
            }
        }
    } else if (const auto* refresh = operation.get<ReportServiceOperations::Refresh>()) {
        refreshKanbanListReport(kanbanReport);
        if (refresh->needBaseRefresh) {
            if (auto board = m_kanbanBasePresenter.lock()) board->reloadReport();
        }
    } else if (operation.is<ReportServiceOperations::LoadMore>()) {
        if (!m_kanbanData || !fresh) return;
        if (int(fresh->records.size()) < recordsLimit)
            m_totalRecordsAfterLoadMore = int(m_kanbanData->records.size());
        auto& held = m_kanbanData->records;
        std::set<std::string> shown;
        for (const auto& record : held) shown.insert(record.recordID);
        // A card held already, or moved out of the column before the store
        // had it moved, is not joined on.
        for (const auto& record : fresh->records) {
            // The insert also marks the card as shown, so an id repeated within the page is joined
            // on once. Only the cards grow here; the held recordCount stays that of the first page
            // or the last update().
            if (m_movedOut.contains(record.recordID) || !shown.insert(record.recordID).second) continue;
            held.push_back(record);
        }
    } else {
        refreshKanbanListReport(kanbanReport);
    }
}

// Replaces the held cards outright. The marks of moved cards go with them, since they describe
// differences from the list just replaced and would distort the start of the next page.
void KanbanReportListInteractor::refreshKanbanListReport(const KanbanReport& kanbanReport) {
    const auto* fresh = kanbanReport.data.empty() ? nullptr : kanbanReport.dataFor(m_kanbanCategory.key);
    m_kanbanData = fresh ? std::optional<RR::Reports::KanbanData>(*fresh) : std::nullopt;
    m_movedIn.clear();
    m_movedOut.clear();
    m_totalRecordsAfterLoadMore.reset();
    m_initalAvailableRecordCount =
        m_kanbanData ? std::optional<int>(int(m_kanbanData->records.size())) : std::nullopt;
}

void KanbanReportListInteractor::loadRecord(const ReportServiceOperations& operation) {
    if (!m_kanbanData || !m_report) return;
    if (auto presenter = m_presenter.lock())
        presenter->onlineReport(*m_report, m_kanbanData->records, m_kanbanData->recordCount, operation);
    // The detail view gets the same cards as a single chunk, so it follows the column through
    // pages and refreshes alike.
    if (auto detail = m_detailViewPresenter.lock()) {
        RR::Reports::RecordList records;
        records.appendChunk(m_kanbanData->records);
        detail->onlineReport(m_report->report, records, {}, m_kanbanData->recordCount, operation, nullptr);
    }
}

// Shows the held cards again without asking online, for instance after update().
void KanbanReportListInteractor::updateList() {
    if (!m_kanbanData || !m_report) return;
    loadRecord(ReportServiceOperations{ReportServiceOperations::Default{}});
}

// Takes the column's complete new list, not a difference, and works out the moves by comparing
// ids. From A, B to A, C, B is marked as moved out and C as moved in; going back to A, B clears
// both marks.
void KanbanReportListInteractor::update(const std::vector<RR::Reports::Record>& records,
                                        std::optional<int> recordsCount) {
    if (!m_kanbanData) return;
    std::set<std::string> before, after;
    for (const auto& record : m_kanbanData->records) before.insert(record.recordID);
    for (const auto& record : records) after.insert(record.recordID);
    for (const auto& id : after) {
        if (before.contains(id)) continue;
        // Back where it was stored, or moved in.
        if (!m_movedOut.erase(id)) m_movedIn.insert(id);
    }
    for (const auto& id : before) {
        if (after.contains(id)) continue;
        if (!m_movedIn.erase(id)) m_movedOut.insert(id);
    }
    // A mere reordering leaves the sets equal, so a page on its way stays valid. Each real change
    // counts, even one that undoes another, because the page may have been asked in between.
    if (before != after) ++m_moves;
    m_kanbanData->records = records;
    m_kanbanData->recordCount = recordsCount;
}

int KanbanReportListInteractor::totalRecordCount() const {
    // Zero stands for an unknown total as well as for an empty column. A count held with the data
    // goes before anything worked out from the cards.
    if (!m_kanbanData) return 0;
    if (m_kanbanData->recordCount) return *m_kanbanData->recordCount;
    if (m_totalRecordsAfterLoadMore) return *m_totalRecordsAfterLoadMore;
    const int held = int(m_kanbanData->records.size());
    // A full page gives no total.
    if (held >= recordsLimit) return 0;
    if (!m_initalAvailableRecordCount) return held;
    // Fewer than recordsLimit cards are held here. With a limit of 20, a full first page of which
    // one card has moved out still gives 20, while a first page of 7 with one card moved in gives
    // 8.
    return *m_initalAvailableRecordCount == recordsLimit ? recordsLimit : held;
}

void KanbanReportListInteractor::fetchReportCount() {
    std::weak_ptr<KanbanReportListInteractor> weak = weak_from_this();
    // The request carries the report's query but not this column's category, so the number passed
    // on is the board's total, separate from totalRecordCount().
    ReportServicePromises::fetchTotalRecordsCount(m_component, preConfiguration())
        .tap(Base::weakCallback(
            weak, [](KanbanReportListInteractor& self, const Promises::Promise<int>::Result& result) {
                // A failed count leaves the board's total as it is: the board's
                // own count says when the total could not be had.
                if (!result.hasValue()) return;
                if (auto presenter = self.m_presenter.lock()) presenter->updateRecordCount(result.value());
            }));
}

}  // namespace plexora
