/*
 * Starts refreshes and next-page requests, choosing the first fetch, offline or online way from
 * the current state, and maps sections and rows to the loaded records. Answers don't come back
 * here: they arrive through the load output, which fills the state and clears the paging flag set
 * by loadMoreData. The data source half reads whatever is held at the moment of the call, grouped
 * or flat.
 */
#include "Report/ReportLoading/ReportLoadPresenter.h"

namespace plexora {

using RIRavaRodidirov::Reports::ChildReport;

ReportLoadPresenterProtocol::~ReportLoadPresenterProtocol() = default;
ReportDataSource::~ReportDataSource() = default;

void ReportLoadPresenter::refreshData() {
    auto interactor = reportInteractor();
    if (!interactor) return;
    // The report is also absent after an answer of the wrong kind was dropped, so that case starts
    // again with a full fetch.
    if (!state().report) {
        interactor->fetchOnlineReport(component(), ResponseCaching::skip);
    } else if (accessingOfflineReport()) {
        interactor->refreshOfflineReport(ReportServiceOperations::refreshRecords());
    } else {
        const bool kanbanColumn = interactor->interactorKind() == ReportLoadInteractor::Kind::kanbanReportList;
        interactor->refreshOnlineReport(ReportServiceOperations::refresh(kanbanColumn),
                                        ResponseCaching::skip);
    }
}

void ReportLoadPresenter::loadMoreData() {
    auto& held = state();
    if (held.loadMoreStarted) return;
    auto interactor = reportInteractor();
    if (!interactor) return;
    // Set after the interactor check, since without a request no answer would come to clear it,
    // and before the request, so that an answer arriving within the call still clears it.
    held.loadMoreStarted = true;
    if (accessingOfflineReport()) {
        interactor->loadMoreOfflineRecords();
    } else {
        interactor->loadMoreOnlineRecords();
    }
}

// Points into the held report, so use it before the next answer replaces that report.
const RIRavaRodidirov::Reports::BaseReport* ReportDataSource::baseReport() const {
    const auto& loaded = report();
    return loaded && loaded->baseReport ? &*loaded->baseReport : nullptr;
}

bool ReportDataSource::isGrouped() const {
    const auto& loaded = report();
    // A calendar is read as one flat list even if its base report says grouped.
    if (loaded && loaded->kind == ChildReport::Kind::calendar) return false;
    const auto* base = baseReport();
    return base && base->isGrouped.value_or(false);
}

long ReportDataSource::numberOfSections() const {
    return isGrouped() ? long(groups().size()) : 1;
}

long ReportDataSource::numberOfRows(long section) const {
    const auto& all = groups();
    if (isGrouped() && section >= 0 && section < long(all.size())) return long(all[std::size_t(section)].records.size());
    return long(records().size());
}

std::optional<RIRavaRodidirov::Reports::Record> ReportDataSource::record(const Foundation::IndexPath& indexPath) const {
    const auto* found = recordAt(indexPath);
    return found ? std::optional<RIRavaRodidirov::Reports::Record>(*found) : std::nullopt;
}

// With groups of 2 and 3 records, section 1 row 2 is the last record and row 3 gives null. When
// not grouped the section is ignored. The pointer is good until the held records change.
const RIRavaRodidirov::Reports::Record* ReportDataSource::recordAt(
    const Foundation::IndexPath& indexPath) const {
    const long section = indexPath.section;
    const long row = indexPath.row;
    if (isGrouped()) {
        const auto& all = groups();
        if (section < 0 || section >= long(all.size())) return nullptr;
        const auto& inGroup = all[std::size_t(section)].records;
        if (row < 0 || row >= long(inGroup.size())) return nullptr;
        return &inGroup[std::size_t(row)];
    }
    const auto& all = records();
    if (row < 0 || row >= long(all.size())) return nullptr;
    return &all[std::size_t(row)];
}

bool ReportDataSource::shouldLoadMore() const {
    const auto& loaded = report();
    if (!loaded) return false;
    // A kanban column given fewer than a page is whole, unless its count says
    // more are stored: a card moved out leaves fewer than a page held.
    if (loaded->kind == ChildReport::Kind::kanban && records().size() < 20) {
        // With 19 records held, a total of 25 passes on to the report's own flag, while a total of
        // 19 or none ends paging. At 20 records the total is not asked for.
        const auto total = totalRecordsCount();
        if (!total || *total <= int(records().size())) return false;
    }
    return loaded->shouldLoadMore;
}

}  // namespace plexora
