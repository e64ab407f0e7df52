#pragma once
// What a report is asked for: searched columns, applied filters, group-by
// and sort-by columns and the applied custom filter (its query items), the
// report's custom actions and the field list of its data block, and where a
// related report hangs from.

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Report/Column.h"
#include "RIRavaRodidirov/SearchableColumn.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace RIRavaRodidirov::Reports {

enum class SortOrderType : std::uint8_t { ascending = 0, descending = 1, none = 2 };
// "true", "false" and the empty text.
const char* rawValue(SortOrderType type);

struct SortableColumn {
    SortableColumn(std::string linkName, std::string displayName, ColumnType type,
                   std::vector<SortableColumn> subColumns, ColumnProperty property, SortOrderType sortType);

    std::string linkName;
    std::string displayName;
    ColumnType type;
    std::vector<SortableColumn> subColumns;
    ColumnProperty property;
    SortOrderType sortType;

    bool operator==(const SortableColumn&) const = default;
};

struct FilterValue {
    std::string key;
    std::string display;
    bool operator==(const FilterValue&) const = default;
};

// A filter the report offers: the column it looks at (its first field, which
// names it) and its values. In a query's selected filters the values are the
// chosen ones. The server marks a page of values as its last (saturated), a
// lookup column, and hands back the digest its next page is asked with.
struct Filter {
    std::string linkName;
    std::string displayName;
    std::vector<FilterValue> values;
    std::optional<bool> isSaturated;
    std::optional<bool> isLookup;
    std::optional<std::string> optionDigest;
    bool operator==(const Filter&) const = default;
};

// A condition of a saved custom filter: the column, how it is compared and
// with what.
struct CustomFilterCondition {
    std::string columnLinkName;
    SearchOperator searchOperator;
    std::vector<std::string> values;
    bool operator==(const CustomFilterCondition&) const = default;
};

struct CustomFilter {
    std::string identifier;
    std::string name;
    std::vector<CustomFilterCondition> conditions;
    bool operator==(const CustomFilter&) const = default;
};

struct CustomAction {
    std::string linkName;
    std::string displayName;
    std::optional<std::string> confirmationMessage;
    bool operator==(const CustomAction&) const = default;
};

// One entry of a data block's field list: a column, or a column of buttons
// that run a custom action.
struct LayoutFieldType {
    struct ColumnField {
        std::string linkName;
        bool operator==(const ColumnField&) const = default;
    };
    struct CustomActionField {
        std::string title;
        std::string linkName;
        std::string extra;
        bool operator==(const CustomActionField&) const = default;
    };
    std::variant<ColumnField, CustomActionField> kind;

    static LayoutFieldType column(std::string linkName) { return {ColumnField{std::move(linkName)}}; }
    static LayoutFieldType customAction(std::string title, std::string linkName, std::string extra = {}) {
        return {CustomActionField{std::move(title), std::move(linkName), std::move(extra)}};
    }
    const ColumnField* asColumn() const { return std::get_if<ColumnField>(&kind); }
    const CustomActionField* asCustomAction() const { return std::get_if<CustomActionField>(&kind); }
    bool operator==(const LayoutFieldType&) const = default;
};

struct ReportQueryItems {
    std::optional<std::vector<SearchableColumn>> searchedColumns;
    std::optional<std::vector<Filter>> selectedFilters;
    std::optional<std::vector<SortableColumn>> groupedColumns;
    std::optional<std::vector<SortableColumn>> sortedColumns;
    std::optional<CustomFilter> selectedCustomFilter;
    bool generatedByUrl = false;
};

// The report and record a related report was opened from, and the links
// (record and column) through which it was reached, in order.
struct ReportHierarchy {
    struct Link {
        std::string recordID;
        Column column;
    };
    std::shared_ptr<const Component> parentReport;
    std::string parentRecordID;
    std::vector<Link> links;
};

}  // namespace RIRavaRodidirov::Reports
