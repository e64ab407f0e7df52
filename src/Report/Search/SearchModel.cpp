/*
 * Holds the columns of a search in two lists, those with a searched entry and those still free.
 * The constructor derives the free list from the searched one, and adding or removing a condition
 * moves a column between them, with the report's own columns as the reference for both. Columns
 * are looked up by link name there, while the modify methods find their entry by whole-column
 * equality. searchCriteria() then reads the searched list and turns it into what is sent as
 * criteria.
 */
#include "Report/Search/SearchModel.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace plexora {

namespace RR = RIRavaRodidirov;

namespace {

// Codes by operator place, from `is` to `isnotempty`. The server swaps the
// codes of less-than and greater-than (3 and 2), and of their "or equal"
// forms (5 and 4); they are its own codes, kept as they are. -1: no code.
constexpr std::array<int, 13> kOperatorCodes{0, 1, 3, 2, 5, 4, 10, 11, 8, 9, -1, 6, 7};

// Serves const and non-const lists of either column type, as both have a linkName. Gives the first
// match when a name occurs twice and end() when there is none, so callers must test the iterator
// before using it.
template <class List>
auto firstWithLinkName(List& list, const std::string& linkName) {
    return std::find_if(list.begin(), list.end(),
                        [&](const auto& column) { return column.linkName == linkName; });
}

}  // namespace

// The operator's place is the index into kOperatorCodes: place 4 gives code 5, place 10 meets the
// -1 entry and gives nullopt, and place 13 lies past the table and gives nullopt too.
std::optional<int> integrationOperatorCode(RR::SearchOperator op) {
    const int at = RR::place(op);
    if (at < 0 || static_cast<std::size_t>(at) >= kOperatorCodes.size()) return std::nullopt;
    const int code = kOperatorCodes[static_cast<std::size_t>(at)];
    if (code < 0) return std::nullopt;
    return code;
}

// Without a report or its base report the model simply has no columns. The component is copied
// into shared ownership, so the model does not depend on the caller's object staying alive. No
// operator dictionary is passed, so fresh columns of this model get no default operator.
SearchModel SearchModel::ofReport(const std::optional<RR::Reports::ChildReport>& report,
                                  const RR::Component& component) {
    std::vector<RR::Column> columns;
    if (report && report->baseReport) {
        for (const auto& column : report->baseReport->columns) {
            // Pictures, files and recordings hold nothing to search by.
            if (!RR::isMediaField(column.type)) columns.push_back(column);
        }
    }
    std::optional<std::vector<RR::SearchableColumn>> searched;
    // Taken as they are: the media filter above applies to the report's columns only.
    if (report && report->queryItems) searched = report->queryItems->searchedColumns;
    return SearchModel(std::nullopt, std::move(columns), std::move(searched),
                       std::make_shared<const RR::Component>(component), std::nullopt);
}

// A missing searched list and an empty one come to the same thing: every column starts out
// unsearched.
SearchModel::SearchModel(std::optional<RR::SearchableColumn> superColumn_, std::vector<RR::Column> columns_,
                         std::optional<std::vector<RR::SearchableColumn>> searchedColumns_,
                         std::shared_ptr<const RR::ComponentProtocol> report_,
                         std::optional<OperatorDictionary> operatorDictionary_)
    : superColumn(std::move(superColumn_)),
      columns(std::move(columns_)),
      searchedColumns(searchedColumns_ ? std::move(*searchedColumns_) : std::vector<RR::SearchableColumn>{}),
      report(std::move(report_)),
      operatorDictionary(std::move(operatorDictionary_)) {
    // Reads the members because the parameters have been moved from by now. The free columns keep
    // the report's order: columns A, B, C with C searched leave A, B.
    for (const auto& column : columns) {
        if (firstWithLinkName(searchedColumns, column.linkName) == searchedColumns.end())
            unsearchedColumns.push_back(column);
    }
}

Base::Expected<RR::SearchableColumn, std::string> SearchModel::searchableColumn(
    const std::string& linkName) const {
    if (auto searched = firstWithLinkName(searchedColumns, linkName); searched != searchedColumns.end())
        return *searched;
    std::optional<RR::SearchOperator> defaultOperator;
    if (operatorDictionary) {
        // The emptiness test guards front(), which is undefined on an empty vector; an empty
        // operator list therefore means no default, just like a missing one.
        if (auto entry = operatorDictionary->find(linkName);
            entry != operatorDictionary->end() && !entry->second.empty())
            defaultOperator = entry->second.front();
    }
    auto column = firstWithLinkName(columns, linkName);
    if (column == columns.end()) return Base::makeUnexpected(std::string("LinkName Mismatch"));
    return RR::SearchableColumn(column->linkName, column->displayName, column->subColumns, column->type,
                                column->property, std::nullopt, defaultOperator, column->accessType);
}

// Both lookups come before the first change, so a refused call leaves the model untouched. A
// column that already has a condition is no longer in the free list, so adding it again does
// nothing; modifyCondition is the way to replace its condition.
void SearchModel::addCondition(const RR::SearchCondition& condition, const RR::SearchableColumn& column) {
    auto reportColumn = firstWithLinkName(columns, column.linkName);
    if (reportColumn == columns.end()) return;
    auto unsearched = std::find(unsearchedColumns.begin(), unsearchedColumns.end(), *reportColumn);
    if (unsearched == unsearchedColumns.end()) return;
    unsearchedColumns.erase(unsearched);
    auto added = column;
    // Parts and property come from the report's column, replacing what the caller's column
    // carried; its other fields are kept.
    added.subColumns = reportColumn->subColumns;
    added.property = reportColumn->property;
    added.searchCondition = condition;
    searchedColumns.push_back(std::move(added));
}

// The entry must equal `column` as a whole; sharing its link name is not enough. Without a match
// nothing happens.
void SearchModel::modifyCondition(const RR::SearchableColumn& column,
                                  const RR::SearchCondition& newCondition) {
    auto searched = std::find(searchedColumns.begin(), searchedColumns.end(), column);
    if (searched != searchedColumns.end()) searched->searchCondition = newCondition;
}

// Appends before looking at the report, so the entry is added even when its link name matches no
// report column. To change the parts of an entry already present, use modifySearchedSubColumns,
// since a second call here appends a second entry.
void SearchModel::addSearchedSubColumns(const std::vector<RR::SearchableColumn>& subColumns,
                                        const RR::SearchableColumn& column) {
    auto added = column;
    added.searchedSubColumns = subColumns;
    searchedColumns.push_back(std::move(added));
    auto reportColumn = firstWithLinkName(columns, column.linkName);
    if (reportColumn == columns.end()) return;
    auto unsearched = std::find(unsearchedColumns.begin(), unsearchedColumns.end(), *reportColumn);
    if (unsearched != unsearchedColumns.end()) unsearchedColumns.erase(unsearched);
}

void SearchModel::modifySearchedSubColumns(const RR::SearchableColumn& column,
                                           const std::vector<RR::SearchableColumn>& newSubColumns) {
    auto searched = std::find(searchedColumns.begin(), searchedColumns.end(), column);
    if (searched != searchedColumns.end()) searched->searchedSubColumns = newSubColumns;
}

// The report column is looked up before the erase, so an entry without one stays searched and does
// not vanish from both lists. Since the column goes to the head, the free list need not follow the
// report's order: removing A and then B from a model where C is free leaves B, A, C.
void SearchModel::removeCondition(const RR::SearchableColumn& column) {
    auto searched = std::find(searchedColumns.begin(), searchedColumns.end(), column);
    if (searched == searchedColumns.end()) return;
    auto reportColumn = firstWithLinkName(columns, column.linkName);
    if (reportColumn == columns.end()) return;
    searchedColumns.erase(searched);
    unsearchedColumns.insert(unsearchedColumns.begin(), *reportColumn);
}

// Searched columns are compared by position, so the same conditions in another order make the
// models unequal. The size check also keeps the index valid for both lists.
bool SearchModel::operator==(const SearchModel& other) const {
    if (columns != other.columns || searchedColumns.size() != other.searchedColumns.size()) return false;
    // A searched column counts with its condition and parts: editing a
    // condition is a change.
    for (std::size_t i = 0; i < searchedColumns.size(); ++i) {
        const auto& a = searchedColumns[i];
        const auto& b = other.searchedColumns[i];
        if (!(a == b) || a.searchCondition != b.searchCondition || !RR::isSameSearch(a, b)) return false;
    }
    return true;
}

// Only the first value of a condition is used: values 10 and 20 without criteria text give a
// criterion with 10 and no operator code set. A column with neither a value nor criteria text is
// skipped.
std::vector<RR::IntegrationSearchCriteria> SearchModel::searchCriteria() const {
    std::vector<RR::IntegrationSearchCriteria> out;
    for (const auto& column : searchedColumns) {
        const RR::SearchCondition* condition = column.searchCondition ? &*column.searchCondition : nullptr;
        const bool hasValue = condition && !condition->values.empty();
        if (!hasValue && !column.criteriaText) continue;
        RR::IntegrationSearchCriteria criterion{column.linkName,
                                                hasValue ? condition->values.front().string : ""};
        // Criteria text may stand without a condition, or with one that has no values; the
        // criterion's value is then the empty string. The operator code is set only in this
        // branch, and stays empty without a condition or for an operator that has no code.
        if (column.criteriaText) {
            criterion.operatorCode = condition ? integrationOperatorCode(condition->operator_) : std::nullopt;
            criterion.criteriaText = column.criteriaText;
        }
        out.push_back(std::move(criterion));
    }
    return out;
}

SearchModuleDelegate::~SearchModuleDelegate() = default;

}  // namespace plexora
