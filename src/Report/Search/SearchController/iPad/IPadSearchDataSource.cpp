/*
 * Builds the condition blocks once, in the constructor, and from then on keeps the edits in them;
 * no method here changes m_searchModel afterwards. A table section is an index into
 * conditionModels: the row methods check it, let that block do the work and stamp the section on
 * the updates that come back. To read the result, edited() copies m_searchModel and refills its
 * searched columns from the selected blocks.
 */
#include "Report/Search/SearchController/iPad/IPadSearchDataSource.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using Foundation::IndexPath;

namespace {

// Overwrites whatever section a block left in its updates: with section 2, a change to row 3 comes
// out as section 2, row 3.
IPadSearchDataSource::Updates inSection(IPadSearchDataSource::Updates updates, long section) {
    for (auto& update : updates) update.section = section;
    return updates;
}

}  // namespace

// The copy into m_originalSearchModel must happen before the move into m_searchModel. Members are
// initialised in the order the class declares them, so swapping the two declarations would copy
// from a moved-from model.
IPadSearchDataSource::IPadSearchDataSource(SearchModel searchModel, RR::ColumnAccessType accessType)
    : m_originalSearchModel(searchModel), m_searchModel(std::move(searchModel)), m_accessType(accessType) {
    generateDataSources();
}

IPadSearchDataSource IPadSearchDataSource::empty() {
    return IPadSearchDataSource(SearchModel(std::nullopt, {}, std::nullopt, nullptr, std::nullopt),
                                RR::ColumnAccessType::report);
}

// Appends without clearing, so it must run once per object; a second call would double the
// sections.
void IPadSearchDataSource::generateDataSources() {
    for (const auto& column : m_searchModel.columns) {
        // Stays nullopt both when there is no dictionary and when the dictionary has no entry for
        // this column.
        std::optional<std::vector<RR::SearchOperator>> operators;
        if (const auto& dictionary = m_searchModel.operatorDictionary) {
            if (auto entry = dictionary->find(column.linkName); entry != dictionary->end())
                operators = entry->second;
        }
        const RR::SearchableColumn* searched = nullptr;
        for (const auto& candidate : m_searchModel.searchedColumns) {
            if (candidate.linkName == column.linkName) {
                searched = &candidate;
                break;
            }
        }
        if (searched) {
            conditionModels.emplace_back(*searched, true, m_accessType, operators);
            continue;
        }
        // Reached only when no searched entry has this link name, so the result is a fresh column
        // and not an existing condition.
        auto fresh = m_searchModel.searchableColumn(column.linkName);
        if (!fresh) continue;
        conditionModels.emplace_back(fresh.value(), false, m_accessType, operators);
    }
}

// Selected blocks are taken in section order; a selected block that yields no column is left out
// as well.
SearchModel IPadSearchDataSource::edited(bool trimmed) const {
    auto out = m_searchModel;
    out.searchedColumns.clear();
    for (const auto& condition : conditionModels) {
        if (!condition.isSelected) continue;
        auto column = trimmed ? condition.trimmedColumn() : condition.comparedColumn();
        if (column) out.searchedColumns.push_back(std::move(*column));
    }
    return out;
}

SearchModel IPadSearchDataSource::currentSearchModel() const {
    return edited(false);
}

SearchModel IPadSearchDataSource::finalSearchModel() const {
    return edited(true);
}

bool IPadSearchDataSource::hasMadeChanges() const {
    return !(currentSearchModel() == m_originalSearchModel);
}

// Returns null for an index path outside the blocks. The pointer is borrowed from the block that
// owns the row, so it must not be kept across a call that changes the rows.
const IPadConditionCellModel* IPadSearchDataSource::row(const IndexPath& indexPath) const {
    if (indexPath.section < 0 || indexPath.section >= static_cast<long>(conditionModels.size()))
        return nullptr;
    const auto& rows = conditionModels[static_cast<std::size_t>(indexPath.section)].models;
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(rows.size())) return nullptr;
    return rows[static_cast<std::size_t>(indexPath.row)].get();
}

void IPadSearchDataSource::didHighlightCell(const IndexPath& indexPath) {
    const auto* shown = row(indexPath);
    if (!shown || shown->cellType() != SearchTableCellType::operator_) return;
    // row() found a cell, so the section is known to be in range here.
    auto& condition = conditionModels[static_cast<std::size_t>(indexPath.section)];
    condition.showOperatorPicker = !condition.showOperatorPicker;
    // The rows are rebuilt after the flag is flipped, so that they follow its new value; `shown`
    // must not be used past this point.
    condition.generateModels();
}

bool IPadSearchDataSource::supportsMultipleValue(const IndexPath& indexPath) const {
    // A dynamic_cast of null gives null, so a bad index path and a row of another type both answer
    // false.
    const auto* text = dynamic_cast<const IPadSearchTextViewCellViewModel*>(row(indexPath));
    return text && text->supportsMultipleValue;
}

IPadSearchDataSource::Updates IPadSearchDataSource::addValue(const IndexPath& indexPath) {
    if (indexPath.section < 0 || indexPath.section >= static_cast<long>(conditionModels.size())) return {};
    auto& condition = conditionModels[static_cast<std::size_t>(indexPath.section)];
    return inSection(condition.addValue(static_cast<std::size_t>(indexPath.row)), indexPath.section);
}

IPadSearchDataSource::Updates IPadSearchDataSource::deleteValue(const IndexPath& indexPath) {
    // Checks section and row together, so both casts below get values in range.
    if (!row(indexPath)) return {};
    auto& condition = conditionModels[static_cast<std::size_t>(indexPath.section)];
    return inSection(condition.deleteValue(static_cast<std::size_t>(indexPath.row)), indexPath.section);
}

IPadSearchDataSource::Updates IPadSearchDataSource::flushEmptyValues(long section) {
    if (section < 0 || section >= static_cast<long>(conditionModels.size())) return {};
    return inSection(conditionModels[static_cast<std::size_t>(section)].flushEmptyValues(), section);
}

IPadSearchDataSource::Updates IPadSearchDataSource::hideInactivePickers(
    const std::optional<IndexPath>& selectedIndexPath) {
    Updates out;
    for (std::size_t s = 0; s < conditionModels.size(); ++s) {
        // With section 1, row 2 selected and three blocks, block 1 is given 2 while blocks 0 and 2
        // are given nullopt.
        std::optional<std::size_t> selected;
        if (selectedIndexPath && selectedIndexPath->section == static_cast<long>(s))
            selected = static_cast<std::size_t>(selectedIndexPath->row);
        auto updates = inSection(conditionModels[s].hideInactivePickers(selected), static_cast<long>(s));
        out.insert(out.end(), updates.begin(), updates.end());
    }
    return out;
}

}  // namespace plexora
