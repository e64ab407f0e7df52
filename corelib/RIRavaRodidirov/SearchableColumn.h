#pragma once
// A report column as the search screens use it: what it is, and the
// condition the user searched it with; the operators each kind of column
// offers and what an operator needs to be complete.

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

// The codes the search screens tell apart.
namespace ColumnTypes {
inline constexpr int text = 0;
inline constexpr int decision = 3;
inline constexpr int email = 4;
inline constexpr int date = 16;
inline constexpr int url = 17;
inline constexpr int dateTime = 18;
inline constexpr int time = 19;
}  // namespace ColumnTypes

bool isDecisionField(ColumnType type);
// Date and date-time columns.
bool isDateField(ColumnType type);
bool isTimeField(ColumnType type);

// How a column is shown; kind 6 carries the type of the value it shows, the
// time kind its time zone and clock, the coordinate kind "LATITUDE" or
// "LONGITUDE" (the parts of an address that are never searched).
struct ColumnProperty {
    static constexpr std::uint8_t timeKind = 0;
    static constexpr std::uint8_t carriesTypeKind = 6;
    static constexpr std::uint8_t plainKind = 7;
    static constexpr std::uint8_t coordinateKind = 8;

    std::uint8_t kind = plainKind;
    std::optional<ColumnType> carriedType;
    std::string timeZone;
    bool showSeconds = false;
    bool is24Hour = false;
    std::string coordinate;

    static ColumnProperty time(std::string timeZone, bool showSeconds, bool is24Hour);
    static ColumnProperty coordinateOf(std::string which);
    bool isCoordinate() const { return kind == coordinateKind; }

    bool operator==(const ColumnProperty&) const = default;
};

// A column's access; the search screens read it as who searches: a report
// (its own searches) or the lookup picker's advanced search.
enum class ColumnAccessType : std::uint8_t {
    standard = 0,
    readOnly = 1,
    hidden = 2,
    report = standard,
    lookup = readOnly,
};

// 58 operators: raw values 18 to 71, then 0, -1, -2 and -3.
enum class SearchOperator : int {};
std::optional<SearchOperator> searchOperatorFromRaw(std::int64_t raw);
inline int rawValue(SearchOperator op) {
    return static_cast<int>(op);
}

// The operators by name, as raw values.
namespace Operators {
inline constexpr int is = 18, isNot = 19, lessThan = 20, greaterThan = 21, lessThanOrEqual = 22,
                     greaterThanOrEqual = 23, startsWith = 24, endsWith = 25, contains = 26, notContains = 27,
                     like = 28, isEmpty = 29, isNotEmpty = 30, yesterday = 31, today = 32, tomorrow = 33,
                     last7Days = 34, next7Days = 39, lastMonth = 44, thisMonth = 45, nextMonth = 46,
                     isTrue = 49, isFalse = 50, thisYear = 52, between = 58, thisWeek = 59, lastWeek = 60,
                     nextWeek = 61, lastNDays = 64, nextNDays = 65, lastNWeeks = 66, nextNWeeks = 67,
                     lastNMonths = 68, nextNMonths = 69, lastNYears = 70, nextNYears = 71, noOperator = 0,
                     likeAlternative = -1, inList = -2, startsWithAlternative = -3;
}  // namespace Operators
SearchOperator searchOperator(int raw);
inline bool isOperator(SearchOperator op, int raw) {
    return rawValue(op) == raw;
}

// What an operator asks the user for.
enum class InputValueNeeded : std::uint8_t { none, single, range, multiple };
InputValueNeeded valueNeeded(SearchOperator op, ColumnAccessType accessType);

// The operators a column type offers, in the order they are listed.
std::vector<SearchOperator> operatorList(ColumnType type, const ColumnProperty& property);

struct ConditionValue {
    ConditionValue(std::string id_, std::string string_) : id(std::move(id_)), string(std::move(string_)) {}
    std::string id;
    std::string string;

    bool operator==(const ConditionValue&) const = default;
};

struct SearchCondition {
    // initial: made as a default or being edited; applied: applied by the
    // user, the only kind that counts as searched and is shown.
    enum class ValueType : std::uint8_t { initial = 0, applied = 1 };

    SearchCondition(SearchOperator op, std::vector<ConditionValue> values_, ValueType type_)
        : operator_(op), values(std::move(values_)), type(type_) {}

    SearchOperator operator_;
    std::vector<ConditionValue> values;
    ValueType type;

    void setOperator(SearchOperator op) { operator_ = op; }
    void addValue(const std::string& text);
    // Out-of-range indexes change nothing.
    void modifyValue(const std::string& text, std::size_t index);
    void removeValue(std::size_t index);
    // Drops the value at index and every one after it.
    void removeValuesFromIndex(std::size_t index);
    // Strips blanks round each value; a condition of one or more values
    // also loses its empty ones.
    void trim(ColumnAccessType accessType = ColumnAccessType::report);
    std::vector<std::string> valueStrings() const;
    // Complete enough to apply: an operator, and every value it needs
    // given (not blank).
    bool fulfilled(ColumnAccessType accessType) const;

    bool operator==(const SearchCondition&) const = default;
};

struct SearchableColumn {
    // Without a condition the column gets its default one: its default
    // operator (else its type's first), no values, not applied.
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
    // A composite column searched only as a whole.
    bool isRelatedColumn = false;

    // The type that decides operators and keyboards: a carried type when the
    // property carries one.
    ColumnType searchType() const;
    // The condition, or the column's default one.
    SearchCondition condition() const;
    static SearchableColumn empty();

    // Finds a column in a list: the same column, whatever its condition.
    bool operator==(const SearchableColumn& other) const;
};

// The default condition of a column: its default operator, else its
// type's first (none on a decision column), no values, not applied.
SearchCondition defaultCondition(ColumnType type, const ColumnProperty& property,
                                 std::optional<SearchOperator> overrideDefaultOperator);

// The same search: link name, type, condition (operator and values) and
// searched sub-columns; how the column is shown does not count.
bool isSameSearch(const SearchableColumn& lhs, const SearchableColumn& rhs);

}  // namespace RIRavaRodidirov
