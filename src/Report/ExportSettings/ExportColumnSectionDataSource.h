#pragma once
// The column selection screen's model: every report column once, with its
// tick, seen through three sets (all, quick view, detail view) and a
// case-sensitive search; section 0 lists the sets, section 1 the visible
// columns. A tick made through one set shows in every set holding the column.

#include "Foundation/Forward.h"
#include "Report/ExportSettings/ExportViewModel.h"
#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

struct SelectedColumn {
    explicit SelectedColumn(RIRavaRodidirov::Column column, bool selected = false)
        : column(std::move(column)), isSelected(selected) {}
    const RIRavaRodidirov::Column column;
    bool isSelected;
};

enum class SelectionButtonType { check, radio };

struct ColumnSelectionCellModel {
    std::string displayText;
    bool isSelected = false;
    bool isHiddenColumn = false;
    SelectionButtonType buttonType = SelectionButtonType::check;
    bool sholudHideSeperator = false;
    bool operator==(const ColumnSelectionCellModel&) const = default;
};

class ExportColumnSectionDataSource {
public:
    ExportColumnSectionDataSource(const std::vector<RIRavaRodidirov::Column>& columns,
                                  std::optional<ColumnSelectionValue> selectedValue);

    std::vector<std::shared_ptr<SelectedColumn>> columns;
    ColumnSelectionType selectionType = ColumnSelectionType::allField;
    std::optional<ColumnSelectionValue> selectedValue;
    std::string searchText;
    std::vector<std::shared_ptr<SelectedColumn>> filteredColumns;
    // Told whether the current set has a ticked column.
    std::function<void(bool)> shouldEnableDoneButton = [](bool) {};

    long numberOfRows(long section) const;
    ColumnSelectionCellModel cellModelAtIndexpath(const Foundation::IndexPath& indexPath) const;
    // Keeps the search text and the filtered list as they are.
    void setSelectionType(ColumnSelectionType type);
    void toggleSelection(long index);
    void setSearchText(const std::string& text);
    // Ticks every visible column; reports nothing.
    void selectAllInSelectedType();
    ColumnSelectionValue getColumnSelectionValue() const;

    // The current set's columns, and those shown (the search's while one is set).
    std::vector<std::shared_ptr<SelectedColumn>> setColumns() const;
    std::vector<std::shared_ptr<SelectedColumn>> visibleColumns() const;
    bool setHasSelection() const;
    // Nothing matches the search: section 1 shows its one no-result row.
    bool showsNoResult() const { return !searchText.empty() && filteredColumns.empty(); }

private:
    std::string columnSelectionDispalyString() const;
};

}  // namespace plexora
