/*
 * Edits the report that footerReport() hands out by reference, so the adopter's own report changes
 * at once. Applying overwrites the part that belongs to the operation's kind, and clearing resets
 * it. Both return a copy of the resulting query items, for the caller to show.
 */
#include "Report/ReportFooter/ReportFooterInteractor.h"

#include "Report/ReportFooter/ReportFooterOperation.h"

#include "Database/OfflineHistoryStore.h"

#include "Promise/Promise.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;
using RR::Reports::ReportQueryItems;
using Op = ReportFooterOperation;

ReportFooterInteractorProtocol::~ReportFooterInteractorProtocol() = default;
ReportFooterInteractor::~ReportFooterInteractor() = default;

std::optional<ReportQueryItems> ReportFooterInteractor::applyFooterOperation(const Op& operation) {
    auto& report = footerReport();
    if (!report) return std::nullopt;
    // Items are made on demand, so a report without a query can take its first criterion.
    if (!report->queryItems) report->queryItems = ReportQueryItems{};
    auto& items = *report->queryItems;
    // Set for every kind of operation. The presenter offers no modify-or-clear menu while this
    // flag is true, so applying something makes the menu possible again.
    items.generatedByUrl = false;
    if (const auto* search = operation.get<Op::Search>()) {
        // Nobody waits for the history; a failed save changes nothing here.
        if (report->component)
            OfflineHistoryStore::saveSearch(search->model.searchedColumns, *report->component);
        items.searchedColumns = search->model.searchedColumns;
    } else if (const auto* filter = operation.get<Op::Filter>()) {
        items.selectedFilters = filter->model.selectedFilters();
    } else if (const auto* group = operation.get<Op::GroupBy>()) {
        items.groupedColumns = group->model.sortedColumns;
    } else if (const auto* sort = operation.get<Op::SortBy>()) {
        items.sortedColumns = sort->model.sortedColumns;
    } else if (const auto* columns = operation.get<Op::ShowHideColumns>()) {
        if (report->baseReport) {
            const auto& shown = columns->model.selectedIndexPaths();
            auto& all = report->baseReport->columns;
            // Columns are matched by position, not by name: with three columns and paths for 0 and
            // 2 selected, column 1 becomes hidden. The column order must therefore stay the same
            // between building the selection model and applying it.
            for (std::size_t i = 0; i < all.size(); ++i) {
                const bool show =
                    std::find(shown.begin(), shown.end(), Foundation::IndexPath(long(i), 0)) != shown.end();
                all[i].setHidden(!show);
            }
        }
    }
    return report->queryItems;
}

std::optional<ReportQueryItems> ReportFooterInteractor::clearFooterOperation(const Op& operation) {
    auto& report = footerReport();
    if (!report || !report->queryItems) return std::nullopt;
    auto& items = *report->queryItems;
    // Only the kind of operation counts here; its model is not read.
    switch (operation.which()) {
        case Op::Case::search:
            items.searchedColumns.reset();
            break;
        case Op::Case::filter:
            items.selectedFilters.reset();
            break;
        case Op::Case::groupBy:
            items.groupedColumns.reset();
            break;
        case Op::Case::sortBy:
            items.sortedColumns.reset();
            break;
        // Hidden flags are left alone, and the items go back unchanged.
        case Op::Case::showHideColumns:
            break;
        case Op::Case::querySummary:
            items.searchedColumns.reset();
            items.selectedFilters.reset();
            items.groupedColumns.reset();
            items.sortedColumns.reset();
            break;
    }
    return report->queryItems;
}

}  // namespace plexora
