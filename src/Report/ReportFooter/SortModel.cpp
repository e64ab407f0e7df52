/*
 * Holds the data behind the group and sort screens and keeps the chosen and unchosen lists in step
 * as the user edits them. The constructor splits the offered columns between the two, and the
 * order methods then edit that split while the offered list stays as built. Link names tie a
 * chosen entry to its offered column, because the two are of different types. The direction picker
 * is a separate one-group list whose mark is set from the current direction.
 */
#include "Report/ReportFooter/SortModel.h"

#include "Report/ReportFooter/SameSelectionElements.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Report/ReportRecord.h"

#include "Base/Fatal.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;
using RR::Reports::SortableColumn;
using RR::Reports::SortOrderType;

namespace {

bool offered(const RR::Column& column) {
    return !column.isHidden && RR::Reports::isSortable(column.type, column.property) &&
           !column.isEncrypted.has_value();
}

}  // namespace

// The chosen list is kept as given, even for a column that is not offered. With A, B and a hidden
// C, and B and C chosen, the offered columns are A and B, the unchosen list is A, and the chosen
// list stays B, C. The loop reads the member because the argument has been moved from.
SortModel::SortModel(const std::vector<RR::Column>& all, std::optional<std::vector<SortableColumn>> chosen)
    : sortedColumns(chosen ? std::move(*chosen) : std::vector<SortableColumn>{}) {
    for (const auto& column : all) {
        if (!offered(column)) continue;
        columns.push_back(column);
        const bool isChosen =
            std::any_of(sortedColumns.begin(), sortedColumns.end(),
                        [&](const SortableColumn& s) { return s.linkName == column.linkName; });
        if (!isChosen) unsortedColumns.push_back(column);
    }
}

// The chosen list is searched first so that a column already in use comes back with its current
// direction.
RR::Result<SortableColumn> SortModel::sortableColumn(const std::string& linkName) const {
    for (const auto& chosen : sortedColumns) {
        if (chosen.linkName == linkName) return chosen;
    }
    for (const auto& column : columns) {
        if (column.linkName == linkName)
            return SortableColumn(column.linkName, column.displayName, column.type, {}, column.property,
                                  SortOrderType::none);
    }
    return Base::makeUnexpected(Base::makeError<Base::GenericError>("LinkName Mismatch"));
}

// Precedence is the position in the list, so appending ranks the column lowest. Duplicates are not
// checked: pass a column that is not chosen yet. One that is not offered is still chosen, and the
// unchosen list stays as it is.
void SortModel::addOrder(SortOrderType order, const SortableColumn& column) {
    auto copy = column;
    copy.sortType = order;
    sortedColumns.push_back(std::move(copy));
    auto offeredAt = std::find_if(columns.begin(), columns.end(),
                                  [&](const RR::Column& c) { return c.linkName == column.linkName; });
    if (offeredAt == columns.end()) return;
    auto at = std::find(unsortedColumns.begin(), unsortedColumns.end(), *offeredAt);
    if (at != unsortedColumns.end()) unsortedColumns.erase(at);
}

// A chosen column that is not among the offered ones leaves the chosen list without joining the
// unchosen one.
void SortModel::removeOrder(const SortableColumn& column) {
    auto at = std::find(sortedColumns.begin(), sortedColumns.end(), column);
    if (at != sortedColumns.end()) sortedColumns.erase(at);
    auto offeredAt = std::find_if(columns.begin(), columns.end(),
                                  [&](const RR::Column& c) { return c.linkName == column.linkName; });
    if (offeredAt != columns.end()) unsortedColumns.insert(unsortedColumns.begin(), *offeredAt);
}

// Changes the entry in place, so its precedence stays; a column that is not found changes nothing.
void SortModel::modifyOrder(const SortableColumn& column, SortOrderType newOrder) {
    auto at = std::find(sortedColumns.begin(), sortedColumns.end(), column);
    if (at != sortedColumns.end()) at->sortType = newOrder;
}

// The groups must be filled first, since selectOrder looks for the direction among them.
SortOrderSelectionModel::SortOrderSelectionModel(SortOrderType current) {
    groups = orderGroup();
    selectOrder(current);
}

std::vector<SortOrderSelectionModel::Group> SortOrderSelectionModel::orderGroup() {
    std::vector<Order> orders;
    orders.emplace_back(SortOrderType::ascending, KQLocalizedString("recordlisting.label.ascending"));
    orders.emplace_back(SortOrderType::descending, KQLocalizedString("recordlisting.label.descending"));
    orders.emplace_back(SortOrderType::none, KQLocalizedString("ui.label.none"));
    std::vector<Group> result;
    result.emplace_back(std::nullopt, std::move(orders));
    return result;
}

void SortOrderSelectionModel::selectOrder(SortOrderType order) {
    for (std::size_t s = 0; s < groups.size(); ++s) {
        for (std::size_t r = 0; r < groups[s].elements.size(); ++r) {
            // The index path is given row first, then section: descending is the second row of the
            // only group, so it is {1, 0}.
            if (groups[s].elements[r].order == order) selectElement({long(r), long(s)});
        }
    }
}

bool SortOrderSelectionModel::isEqual(const SelectionModel& other) const {
    const auto* rhs = dynamic_cast<const SortOrderSelectionModel*>(&other);
    if (!rhs) Base::fatal("rhs is not of type SortOrderSelectionModel");
    return sameSelectionElements(*this, *rhs);
}

}  // namespace plexora
