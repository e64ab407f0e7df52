/*
 * Keeps one shared entry per report column and derives everything else from those entries. The
 * selection type picks a set, the search narrows it to the visible columns, and row numbers refer
 * to that visible list. Since the lists hold pointers to the same entries, a tick made in one is
 * seen in the others. Whether Done is enabled and what is handed back depend on the whole set, not
 * on the search.
 */
#include "Report/ExportSettings/ExportColumnSectionDataSource.h"

#include "Utilities/Translator.h"

#include "Foundation/IndexPath.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;

ExportColumnSectionDataSource::ExportColumnSectionDataSource(const std::vector<RR::Column>& reportColumns,
                                                             std::optional<ColumnSelectionValue> value)
    : selectedValue(std::move(value)) {
    if (selectedValue) selectionType = selectedValue->selectedType;
    // No value, or one marked as default, ticks everything, and its column list isn't read.
    const bool all = !selectedValue || selectedValue->isDefaultValue;
    for (const auto& column : reportColumns) {
        bool ticked = all;
        if (!ticked) {
            const auto& chosen = selectedValue->selectedColumn;
            // Columns are matched by linkName alone, so a renamed column keeps its tick. A chosen
            // column that the report lacks is dropped, and a report column that wasn't chosen
            // starts unticked.
            ticked = std::any_of(chosen.begin(), chosen.end(),
                                 [&](const RR::Column& other) { return other.linkName == column.linkName; });
        }
        columns.push_back(std::make_shared<SelectedColumn>(column, ticked));
    }
}

std::vector<std::shared_ptr<SelectedColumn>> ExportColumnSectionDataSource::setColumns() const {
    if (selectionType == ColumnSelectionType::allField) return columns;
    std::vector<std::shared_ptr<SelectedColumn>> set;
    for (const auto& entry : columns) {
        const auto& flag = selectionType == ColumnSelectionType::quickView ? entry->column.inQuickView
                                                                           : entry->column.inDetailView;
        // A column whose flag isn't set counts as outside that view.
        if (flag.value_or(false)) set.push_back(entry);
    }
    return set;
}

std::vector<std::shared_ptr<SelectedColumn>> ExportColumnSectionDataSource::visibleColumns() const {
    return searchText.empty() ? setColumns() : filteredColumns;
}

bool ExportColumnSectionDataSource::setHasSelection() const {
    const auto set = setColumns();
    return std::any_of(set.begin(), set.end(), [](const auto& entry) { return entry->isSelected; });
}

long ExportColumnSectionDataSource::numberOfRows(long section) const {
    if (section == 0) return long(allColumnSelectionTypes().size());
    // Tested first, as the visible list is empty in this case and would give 0 rows.
    if (showsNoResult()) return 1;
    return long(visibleColumns().size());
}

ColumnSelectionCellModel ExportColumnSectionDataSource::cellModelAtIndexpath(
    const Foundation::IndexPath& indexPath) const {
    ColumnSelectionCellModel model;
    // With five visible columns, row 4 is the last and hides its separator.
    model.sholudHideSeperator = indexPath.row == numberOfRows(indexPath.section) - 1;
    if (indexPath.section == 0) {
        const auto type = columnSelectionType(int(indexPath.row)).value_or(ColumnSelectionType::allField);
        model.displayText = KQLocalizedString(nameKey(type));
        model.isSelected = type == selectionType;
        model.buttonType = SelectionButtonType::radio;
        return model;
    }
    const auto visible = visibleColumns();
    // The no-result row ends here: its model has no text, and its separator is hidden because it
    // is row 0 of 1.
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= visible.size()) return model;
    const auto& entry = *visible[std::size_t(indexPath.row)];
    model.displayText = entry.column.displayName;
    model.isSelected = entry.isSelected;
    model.isHiddenColumn = entry.column.isHidden;
    model.buttonType = SelectionButtonType::check;
    return model;
}

void ExportColumnSectionDataSource::setSelectionType(ColumnSelectionType type) {
    selectionType = type;
    // The ticks stay as they are, but the new set may hold none of them, so Done is judged again.
    shouldEnableDoneButton(setHasSelection());
}

// The index counts visible rows: if a search leaves two of ten columns, index 1 is the second
// match. An index out of range changes nothing.
void ExportColumnSectionDataSource::toggleSelection(long index) {
    const auto visible = visibleColumns();
    if (index < 0 || std::size_t(index) >= visible.size()) return;
    auto& entry = *visible[std::size_t(index)];
    entry.isSelected = !entry.isSelected;
    shouldEnableDoneButton(setHasSelection());
}

// Matches are taken from the set current at this call, so after a change of set the search has to
// be run again for the list to follow.
void ExportColumnSectionDataSource::setSearchText(const std::string& text) {
    searchText = text;
    filteredColumns.clear();
    for (const auto& entry : setColumns())
        if (text.empty() || entry->column.displayName.find(text) != std::string::npos)
            filteredColumns.push_back(entry);
}

void ExportColumnSectionDataSource::selectAllInSelectedType() {
    // During a search just the matches are ticked; the other columns keep the state they had.
    for (const auto& entry : visibleColumns()) entry->isSelected = true;
}

std::string ExportColumnSectionDataSource::columnSelectionDispalyString() const {
    const auto set = setColumns();
    const auto ticked =
        std::count_if(set.begin(), set.end(), [](const auto& entry) { return entry->isSelected; });
    // With 3 of 8 columns ticked the text starts with "3 "; with all 8 it is the set's name. An
    // empty set also gives its name, as 0 equals 0.
    if (std::size_t(ticked) != set.size())
        return std::to_string(ticked) + " " + KQLocalizedString("export.nofieldselected");
    return KQLocalizedString(nameKey(selectionType));
}

ColumnSelectionValue ExportColumnSectionDataSource::getColumnSelectionValue() const {
    ColumnSelectionValue value;
    value.selectedType = selectionType;
    // Goes through the whole set, so ticked columns hidden by a search are included, while ticks
    // outside the set are left out.
    for (const auto& entry : setColumns())
        if (entry->isSelected) value.selectedColumn.push_back(entry->column);
    // Even with all columns ticked the value isn't the default, so a data source built from it
    // goes by the listed columns.
    value.isDefaultValue = false;
    value.displayString = columnSelectionDispalyString();
    return value;
}

}  // namespace plexora
