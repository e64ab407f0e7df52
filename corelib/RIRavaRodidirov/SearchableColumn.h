#pragma once
// A report column as the search screens use it: what it is, and the
// condition the user searched it with.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace RIRavaRodidirov {

// The column's kind of value, codes 0 to 31.
enum class ColumnType : std::uint8_t {};
std::optional<ColumnType> columnTypeFromRaw(std::int64_t raw);
inline int rawValue(ColumnType type) {
    return static_cast<int>(type);
}

// How a column is shown; kind 6 carries the type of the value it shows.
struct ColumnProperty {
    static constexpr std::uint8_t carriesTypeKind = 6;
    static constexpr std::uint8_t plainKind = 7;

    std::uint8_t kind = plainKind;
    std::optional<ColumnType> carriedType;

    bool operator==(const ColumnProperty&) const = default;
};

enum class ColumnAccessType : std::uint8_t { standard = 0, readOnly = 1, hidden = 2 };

// 58 operators: raw values 18 to 71, then 0, -1, -2 and -3.
enum class SearchOperator : int {};
std::optional<SearchOperator> searchOperatorFromRaw(std::int64_t raw);
inline int rawValue(SearchOperator op) {
    return static_cast<int>(op);
}

struct ConditionValue {
    ConditionValue(std::string id_, std::string string_) : id(std::move(id_)), string(std::move(string_)) {}
    std::string id;
    std::string string;

    bool operator==(const ConditionValue&) const = default;
};

struct SearchCondition {
    enum class ValueType : std::uint8_t { single = 0, text = 1, range = 2, list = 3 };

    SearchCondition(SearchOperator op, std::vector<ConditionValue> values_, ValueType type_)
        : operator_(op), values(std::move(values_)), type(type_) {}

    SearchOperator operator_;
    std::vector<ConditionValue> values;
    ValueType type;

    bool operator==(const SearchCondition&) const = default;
};

struct SearchableColumn {
    SearchableColumn(std::string linkName, std::string displayName, std::vector<SearchableColumn> subColumns,
                     ColumnType type, ColumnProperty property, std::optional<SearchCondition> searchCondition,
                     std::optional<SearchOperator> overrideDefaultOperator, ColumnAccessType accessType);

    std::string linkName;
    std::string displayName;
    std::vector<SearchableColumn> subColumns;
    ColumnType type;
    ColumnProperty property;
    std::optional<SearchCondition> searchCondition;
    std::optional<SearchOperator> overrideDefaultOperator;
    ColumnAccessType accessType;
    std::optional<std::vector<SearchableColumn>> searchedSubColumns;
    // Set on columns searched through an integration's criteria: what the
    // criterion carries beside its operator code.
    std::optional<std::string> criteriaText;
};

// The same search: link name, type, condition (operator and values) and
// searched sub-columns; how the column is shown does not count.
bool isSameSearch(const SearchableColumn& lhs, const SearchableColumn& rhs);

}  // namespace RIRavaRodidirov
