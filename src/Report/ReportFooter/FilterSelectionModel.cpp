/*
 * Translates between the report's own filters and columns and the groups of rows that a selection
 * screen shows. Groups and rows are built in the order of the source lists, so an index path
 * addresses the same entry in both. The constructors turn the present state into selected paths,
 * and selectedFilters turns the paths back into query filters. Reordering one side alone would
 * make the paths point at the wrong values.
 */
#include "Report/ReportFooter/FilterSelectionModel.h"

#include "Report/ReportFooter/SameSelectionElements.h"
#include "Utilities/Translator.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;
using RR::Reports::Filter;

namespace {

template <typename Model>
bool sameGroups(const Model& lhs, const SelectionModel& other) {
    // A model of another concrete type gives null here and so counts as different.
    const auto* rhs = dynamic_cast<const Model*>(&other);
    return rhs && sameSelectionElements(lhs, *rhs);
}

}  // namespace

FilterSelectionModel::FilterSelectionModel(std::vector<Filter> filters_,
                                           const std::optional<std::vector<Filter>>& selectedFilters,
                                           std::shared_ptr<const RR::ListReport> report_)
    : filters(std::move(filters_)), report(std::move(report_)) {
    groups.reserve(filters.size());
    for (const auto& filter : filters) {
        std::vector<FilterValue> values;
        values.reserve(filter.values.size());
        for (const auto& value : filter.values)
            values.emplace_back(value.key, value.display, std::nullopt, false);
        groups.emplace_back(filter.displayName, std::move(values));
    }
    // The groups have to be complete by now, as the selections below refer to rows in them.
    if (!selectedFilters) return;
    for (const auto& applied : *selectedFilters) {
        // Matched by link name and then by value key, since the applied filters may come in
        // another order than the listed ones. A match on the second value of the third filter
        // selects row 1 in section 2.
        auto at = std::find_if(filters.begin(), filters.end(),
                               [&](const Filter& filter) { return filter.linkName == applied.linkName; });
        if (at == filters.end()) continue;
        const int section = int(at - filters.begin());
        for (const auto& value : applied.values) {
            const auto& own = at->values;
            auto found = std::find_if(own.begin(), own.end(),
                                      [&](const RR::Reports::FilterValue& v) { return v.key == value.key; });
            if (found != own.end()) selectElement({int(found - own.begin()), section});
        }
    }
}

std::optional<std::vector<Filter>> FilterSelectionModel::selectedFilters() const {
    if (selected.empty()) return std::nullopt;
    const std::vector<Filter>* options =
        report && report->baseReport ? &report->baseReport->filters : nullptr;
    std::vector<Filter> result;
    for (const auto& path : selected) {
        const auto section = std::size_t(path.section);
        const auto row = std::size_t(path.row);
        // A negative index turns into a huge one in the cast to size_t, so this test passes over
        // paths out of range at either end.
        if (section >= filters.size() || row >= filters[section].values.size()) continue;
        const auto& entry = filters[section];
        auto held = std::find_if(result.begin(), result.end(),
                                 [&](const Filter& filter) { return filter.linkName == entry.linkName; });
        // Later values of a filter join the entry already made. Choosing row 1 of filter A, row 0
        // of B and row 0 of A gives A with values 1 and 0, then B.
        if (held != result.end()) {
            held->values.push_back(entry.values[row]);
            continue;
        }
        Filter copy = entry;
        copy.values = {entry.values[row]};
        // The flag is looked up by position, not by link name, so it relies on the base report
        // listing its filters in the same order. Without a base report, or past the end of its
        // list, the flag is left unset.
        copy.isLookup = options && section < options->size() ? (*options)[section].isLookup : std::nullopt;
        result.push_back(std::move(copy));
    }
    return result;
}

bool FilterSelectionModel::isEqual(const SelectionModel& other) const {
    return sameGroups(*this, other);
}

ColumnSelectionModel::ColumnSelectionModel(std::vector<RR::Column> columns_) : columns(std::move(columns_)) {
    std::vector<Column> elements;
    elements.reserve(columns.size());
    for (const auto& column : columns) elements.emplace_back(column.linkName, column.displayName);
    groups.emplace_back(std::nullopt, std::move(elements));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // Row i is column i, and the single group is section 0.
        if (!columns[i].isHidden) selectElement({int(i), 0});
    }
}

bool ColumnSelectionModel::isEqual(const SelectionModel& other) const {
    return sameGroups(*this, other);
}

std::string valueForDisplay(const Filter& filter) {
    std::string text = KQLocalizedString("reportlisting.savesummary.with") + " ";
    for (std::size_t i = 0; i < filter.values.size(); ++i) {
        // The separator goes before each value but the first; a filter without values leaves just
        // the word and its space.
        if (i) text += ", ";
        text += filter.values[i].display;
    }
    return text;
}

std::shared_ptr<const RR::ListReport> queryReport(const RR::ListReport& report) {
    // Fields are copied one by one, and one that is not named here keeps its default. A footer
    // model that comes to need another field must have it added.
    auto copy = std::make_shared<RR::ListReport>();
    copy->kind = report.kind;
    copy->meta = report.meta;
    copy->baseReport = report.baseReport;
    copy->component = report.component;
    copy->queryItems = report.queryItems;
    copy->hierarchy = report.hierarchy;
    copy->totalRecords = report.totalRecords;
    return copy;
}

}  // namespace plexora
