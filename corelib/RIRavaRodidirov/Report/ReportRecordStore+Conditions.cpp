// A report's request as SQL: its searches, filters and custom filter as
// conditions whose every value is a bound parameter, its groups and sorts as
// terms over the columns' stored keys, and the columns it shows and hides.

#include "RIRavaRodidirov/Report/ReportRecordStore+Impl.h"

#include "RIRavaRodidirov/Report/StoredTexts.h"

#include "Foundation/Calendar.h"
#include "Foundation/DateComponents.h"
#include "Foundation/DateFormatter.h"
#include "Foundation/Locale.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

namespace RIRavaRodidirov::Reports {

using namespace recordstore;

namespace recordstore {

Statement valueOf(const std::string& columnLinkName) {
    return Statement{}.add("(SELECT value FROM record_values WHERE seq = r.seq AND column_name = ?)",
                           columnLinkName);
}

std::string jsonList(const std::vector<std::string>& values) {
    return nlohmann::json(values).dump();
}

Statement scopeOf(const ReportRecordStore::Scope& scope, const std::string& form) {
    return Statement{}
        .add("r.owner = ?", scope.owner)
        .add(" AND r.app = ?", scope.app)
        .add(" AND r.form = ?", form);
}

ValueKind valueKind(const Column& column) {
    if (isNumberField(column.type)) return ValueKind::number;
    if (isDateField(column.type)) return ValueKind::date;
    if (isTimeField(column.type)) return ValueKind::time;
    return ValueKind::text;
}

const char* keyFunction(ValueKind kind) {
    switch (kind) {
        case ValueKind::number:
            return "plx_number";
        case ValueKind::date:
            return "plx_date";
        case ValueKind::time:
            return "plx_time";
        case ValueKind::text:
            break;
    }
    return nullptr;
}

}  // namespace recordstore

namespace {

// The first and last day ("yyyy-mm-dd") an operator of a moving date range
// covers, counted in the device's calendar from today; none for other
// operators. The last N days (and the fixed 7 to 120) end today; the next N
// begin today; weeks, months and years are the calendar's.
std::optional<std::pair<std::string, std::string>> dateRange(int raw,
                                                             const std::vector<std::string>& values) {
    using Foundation::CalendarComponent;
    const auto calendar = Foundation::Calendar::current();
    const auto today = calendar.startOfDay(Foundation::Date::now());
    auto shifted = [&](CalendarComponent unit, int by, Foundation::Date from) {
        return calendar.dateByAdding(unit, by, from).value_or(from);
    };
    // From and to, counted in the unit from today (days) or from the start
    // of the current week, month or year; the N operators take N from the
    // value, times the step.
    enum class Unit : std::uint8_t { day, week, month, year };
    struct Span {
        int raw;
        Unit unit;
        int from, to;
    };
    static constexpr Span spans[] = {
        {31, Unit::day, -1, -1},  {32, Unit::day, 0, 0},     {33, Unit::day, 1, 1},
        {34, Unit::day, -6, 0},   {35, Unit::day, -29, 0},   {36, Unit::day, -59, 0},
        {37, Unit::day, -89, 0},  {38, Unit::day, -119, 0},  {39, Unit::day, 0, 6},
        {40, Unit::day, 0, 29},   {41, Unit::day, 0, 59},    {42, Unit::day, 0, 89},
        {43, Unit::day, 0, 119},  {44, Unit::month, -1, -1}, {45, Unit::month, 0, 0},
        {46, Unit::month, 1, 1},  {47, Unit::month, -1, 0},  {48, Unit::month, 0, 1},
        {51, Unit::year, -1, -1}, {52, Unit::year, 0, 0},    {53, Unit::year, 1, 1},
        {54, Unit::year, -2, -1}, {55, Unit::year, 1, 2},    {56, Unit::year, -1, 0},
        {57, Unit::year, 0, 1},   {59, Unit::week, 0, 0},    {60, Unit::week, -1, -1},
        {61, Unit::week, 1, 1},   {62, Unit::week, -1, 0},   {63, Unit::week, 0, 1},
    };
    // The last N (days, weeks, months, years) end today; the next N begin today.
    struct Moving {
        int raw;
        CalendarComponent unit;
        int step;
        bool ahead;
    };
    static constexpr Moving moving[] = {
        {64, CalendarComponent::day, 1, false},   {65, CalendarComponent::day, 1, true},
        {66, CalendarComponent::day, 7, false},   {67, CalendarComponent::day, 7, true},
        {68, CalendarComponent::month, 1, false}, {69, CalendarComponent::month, 1, true},
        {70, CalendarComponent::year, 1, false},  {71, CalendarComponent::year, 1, true},
    };
    std::optional<std::pair<Foundation::Date, Foundation::Date>> range;
    for (const auto& span : spans) {
        if (span.raw != raw) continue;
        static constexpr CalendarComponent units[] = {CalendarComponent::day, CalendarComponent::weekOfYear,
                                                      CalendarComponent::month, CalendarComponent::year};
        const auto unit = units[static_cast<int>(span.unit)];
        const auto interval = calendar.dateInterval(unit, today);
        const auto start = span.unit == Unit::day || !interval ? today : interval->start;
        const auto afterLast = shifted(unit, span.to + 1, start);
        range = std::pair{shifted(unit, span.from, start), afterLast.addingTimeInterval(-1)};
    }
    for (const auto& move : moving) {
        if (move.raw != raw) continue;
        const int n = values.empty() ? 0 : std::atoi(values.front().c_str());
        if (n <= 0) return std::nullopt;
        const auto far = shifted(move.unit, (move.ahead ? 1 : -1) * n * move.step, today);
        range = move.ahead ? std::pair{today, shifted(CalendarComponent::day, -1, far)}
                           : std::pair{shifted(CalendarComponent::day, 1, far), today};
    }
    if (!range) return std::nullopt;
    Foundation::DateFormatter day;
    day.setLocale(Foundation::Locale("en_US_POSIX"));
    day.setCalendar(calendar);
    day.setTimeZone(calendar.timeZone());
    day.setDateFormat("yyyy-MM-dd");
    return std::pair{day.string(range->first), day.string(range->second)};
}

// The value as its column's kind: a number, a sortable date or time text,
// or NULL; the text itself for a text column.
Statement typedKey(ValueKind kind, const Statement& value, const std::string& datePattern = {}) {
    Statement key;
    if (const char* function = keyFunction(kind)) {
        key.add(std::string(function) + "(").append(value);
        if (kind == ValueKind::date && !datePattern.empty())
            key.add(", ?)", datePattern);
        else
            key.add(")");
        return key;
    }
    return value;
}

// How a folded operand is compared with a column's folded texts.
enum class TextTest : std::uint8_t { contains, startsWith, endsWith, equals };

std::size_t characterCount(std::string_view text) {
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A condition on one of the column's texts `t`, the operand folded; `indexed`
// when the trigram index finds its texts.
struct KeptTextTest {
    Statement sql;
    bool indexed = false;
};

KeptTextTest textTest(const SearchedColumn& searched, TextTest test, const std::string& folded) {
    KeptTextTest out;
    switch (test) {
        case TextTest::equals:
            out.sql.add("t.folded = ?", folded);
            return out;
        case TextTest::startsWith:
            // No UTF-8 text holds the byte 0xFF: every text starting with the
            // operand sorts between it and it with that byte added.
            out.sql.add("(t.folded >= ?", folded)
                .add(" AND t.folded < ?", folded + '\xFF')
                .add(" AND plx_has(t.folded, ?, 1))", folded);
            return out;
        case TextTest::endsWith:
            out.sql.add("plx_has(t.folded, ?, 2)", folded);
            return out;
        case TextTest::contains:
            break;
    }
    if (searched.trigrams && characterCount(folded) >= 3) {
        // One phrase of the operand's characters: its trigrams one after another.
        std::string phrase = "\"";
        for (char c : folded) phrase += c == '"' ? std::string("\"\"") : std::string(1, c);
        phrase += '"';
        out.sql.add("(t.id IN (SELECT rowid FROM search_trigrams WHERE search_trigrams MATCH ?)",
                    std::move(phrase));
        out.sql.add(" AND plx_has(t.folded, ?, 0))", folded);
        out.indexed = true;
        return out;
    }
    out.sql.add("plx_has(t.folded, ?, 0)", folded);
    return out;
}

// What the records whose kept text passes any of the tests are: `what` of
// them ("f.seq", "count(*)"); with `orMissing` the records without a value
// too.
Statement keptTextMatch(const SearchedColumn& searched, const char* what,
                        const std::vector<KeptTextTest>& tests, bool orMissing) {
    Statement out;
    out.add(std::string("SELECT ") + what + " FROM value_folds f WHERE f.searched = ?", searched.id);
    // Texts the trigram index finds are not looked for in the column's
    // list, which its own index would read whole.
    const bool indexed =
        std::all_of(tests.begin(), tests.end(), [](const KeptTextTest& test) { return test.indexed; });
    out.add(std::string(" AND (f.text_id IN (SELECT t.id FROM search_texts t WHERE ") +
                (indexed ? "+t.searched" : "t.searched") + " = ?",
            searched.id);
    out.add(" AND (");
    for (std::size_t i = 0; i < tests.size(); ++i) {
        if (i) out.add(" OR ");
        out.append(tests[i].sql);
    }
    out.add("))");
    if (orMissing) out.add(" OR f.text_id IS NULL");
    out.add(")");
    return out;
}

// One condition on a column: the operator decides the comparison; every
// value is a parameter.
// Through the column's kept texts when `searchedColumns` gives them; then a
// condition that is "the records whose text passes" also gives its count
// over the kept texts alone in `keptCount`.
class ConditionSQL {
public:
    ConditionSQL(const Column& column, const std::vector<std::string>& values, const std::string& datePattern,
                 const SearchedColumns* searchedColumns, std::optional<Statement>* keptCount)
        : m_column(column),
          m_values(values),
          m_datePattern(datePattern),
          m_searchedColumns(searchedColumns),
          m_keptCount(keptCount),
          m_value(valueOf(column.linkName)),
          m_numeric(isNumberField(column.type)),
          m_dated(isDateField(column.type)),
          m_kind(valueKind(column)) {}

    Result<Statement> make(int raw) {
        Statement out;
        switch (raw) {
            case 0:  // no operator: nothing chosen
                return Statement{}.add("1");
            case 18:  // is
            case 19:  // is not
                return isAnyOf(raw == 19);
            case 20:    // less than
            case 21:    // greater than
            case 22:    // less than or equal
            case 23: {  // greater than or equal
                if (auto missing = need(1)) return Base::makeUnexpected(*missing);
                static constexpr const char* signs[] = {"<", ">", "<=", ">="};
                return compare(signs[raw - 20], m_values[0]);
            }
            case 24:  // starts with
            case -3:
            case 25:  // ends with
            case 26:  // contains
            case 27:  // not contains
            case 28:  // like
            case -1:
                return matches(raw);
            case 29:  // is empty
            case 30:  // is not empty
                out.add("coalesce(").append(m_value);
                out.add(raw == 29 ? ", '') = ''" : ", '') <> ''");
                return out;
            case 49:  // true
            case 50:  // false
                if (auto found = kept(TextTest::equals, raw == 50, false, {"true"})) return *found;
                out.add(raw == 49 ? "" : "NOT ").add("coalesce(plx_fold(").append(m_value);
                out.add("), '') = 'true'");
                return out;
            case 58:  // between
                return between();
            case -2:  // in list
                if (auto missing = need(1)) return Base::makeUnexpected(*missing);
                if (m_numeric) return numberIsAnyOf();
                if (auto found = kept(TextTest::equals, false, false, m_values)) return *found;
                out.add("plx_fold(").append(m_value);
                out.add(") IN (SELECT plx_fold(value) FROM json_each(?))", jsonList(m_values));
                return out;
            default:
                return dateSpan(raw);
        }
    }

private:
    // "is" and "is not": equal to any of the values, as the column's kind compares.
    Result<Statement> isAnyOf(bool negated) {
        if (auto missing = need(1)) return Base::makeUnexpected(*missing);
        Statement out;
        out.add(negated ? "NOT " : "");
        if (m_numeric) {
            auto any = numberIsAnyOf();
            if (!any) return any;
            out.append(*any);
            return out;
        }
        for (const auto& operand : m_values)
            if (auto unreadable = readable(operand)) return Base::makeUnexpected(*unreadable);
        if (m_kind == ValueKind::text)
            if (auto found = kept(TextTest::equals, negated, true, m_values)) return *found;
        out.append(anyOf([&](const std::string& operand) { return equalTo(operand); }));
        return out;
    }

    Statement equalTo(const std::string& operand) const {
        Statement one;
        if (m_kind == ValueKind::time) {
            one.add("coalesce(plx_time(").append(m_value);
            one.add("), '') = plx_time(?)", operand);
            return one;
        }
        if (m_dated) {
            // A date column is compared by day, a date-time by the second.
            const bool day = rawValue(m_column.type) == ColumnTypes::date;
            const char* part = day ? "substr(" : "(";
            const char* cut = day ? ", 1, 10)" : ")";
            one.add(std::string("coalesce(") + part).append(typedKey(m_kind, m_value, m_datePattern));
            one.add(std::string(cut) + ", '') = " + part + "plx_date(?)" + cut, operand);
            return one;
        }
        one.add("coalesce(plx_fold(").append(m_value);
        one.add("), '') = plx_fold(?)", operand);
        return one;
    }

    // Starts with, ends with, contains (like), does not contain: literal text.
    Result<Statement> matches(int raw) {
        if (auto missing = need(1)) return Base::makeUnexpected(*missing);
        const int how = (raw == 24 || raw == -3) ? 1 : raw == 25 ? 2 : 0;
        const TextTest test = how == 1   ? TextTest::startsWith
                              : how == 2 ? TextTest::endsWith
                                         : TextTest::contains;
        if (auto found = kept(test, raw == 27, false, m_values)) return *found;
        Statement out;
        out.add(raw == 27 ? "NOT " : "");
        out.append(anyOf([&](const std::string& operand) {
            Statement one;
            one.add("plx_match(").append(m_value);
            one.add(", ?", operand).add(", ?)", static_cast<long long>(how));
            return one;
        }));
        return out;
    }

    Result<Statement> between() {
        if (auto missing = need(2)) return Base::makeUnexpected(*missing);
        auto low = compare(">=", m_values[0]);
        auto high = compare("<=", m_values[1]);
        if (!low) return low;
        if (!high) return high;
        Statement out;
        out.add("(").append(*low);
        out.add(" AND ").append(*high);
        out.add(")");
        return out;
    }

    // The moving date ranges; any other operator is none the store knows.
    Result<Statement> dateSpan(int raw) {
        if (m_dated) {
            if (auto range = dateRange(raw, m_values)) {
                Statement out;
                out.add("substr(").append(typedKey(m_kind, m_value, m_datePattern));
                out.add(", 1, 10) BETWEEN ?", range->first).add(" AND ?", range->second);
                return out;
            }
            if (raw >= 64 && raw <= 71)
                return Base::makeUnexpected(failure("\"" +
                                                    (m_values.empty() ? std::string() : m_values.front()) +
                                                    "\" is not a number of days, weeks, months or years."));
        }
        return Base::makeUnexpected(failure("The local backend cannot search \"" + m_column.displayName +
                                            "\" with operator " + std::to_string(raw) + "."));
    }

    // The records any operand's folded text passes `test` with, or (`negated`)
    // the others; `missingWhenEmpty` counts a record without a value as one
    // with the empty text, as "is" does.
    std::optional<Statement> kept(TextTest test, bool negated, bool missingWhenEmpty,
                                  const std::vector<std::string>& operands) {
        if (!m_searchedColumns || !*m_searchedColumns) return std::nullopt;
        const auto searched = (*m_searchedColumns)(m_column.linkName);
        if (!searched) return std::nullopt;
        std::vector<KeptTextTest> tests;
        bool orMissing = false;
        for (const auto& operand : operands) {
            const std::string folded = foldedText(operand);
            orMissing = orMissing || (missingWhenEmpty && folded.empty());
            tests.push_back(textTest(*searched, test, folded));
        }
        Statement out;
        out.add(negated ? "NOT (r.seq IN (" : "(r.seq IN (");
        out.append(keptTextMatch(*searched, "f.seq", tests, orMissing));
        out.add("))");
        if (!negated && m_keptCount) *m_keptCount = keptTextMatch(*searched, "count(*)", tests, orMissing);
        return out;
    }

    // Any of the values (all bound): "a OR b OR ...".
    Statement anyOf(const std::function<Statement(const std::string&)>& one) const {
        Statement out;
        out.add("(");
        for (std::size_t i = 0; i < m_values.size(); ++i) {
            if (i) out.add(" OR ");
            out.append(one(m_values[i]));
        }
        out.add(")");
        return out;
    }

    std::optional<Base::Error> need(std::size_t count) const {
        if (m_values.size() < count) {
            return failure("The search on \"" + m_column.displayName + "\" needs " + std::to_string(count) +
                           " value(s).");
        }
        return std::nullopt;
    }

    // A number column refuses an operand that is no number; a date or time
    // that is none matches nothing.
    std::optional<Base::Error> readable(const std::string& operand) const {
        if (m_kind != ValueKind::number || storedNumber(operand)) return std::nullopt;
        return failure("\"" + operand + "\" is not a number.");
    }

    Result<Statement> compare(const char* sign, const std::string& operand) const {
        if (auto unreadable = readable(operand)) return Base::makeUnexpected(*unreadable);
        Statement out;
        switch (m_kind) {
            case ValueKind::number:
                out.append(typedKey(m_kind, m_value));
                out.add(std::string(" ") + sign + " ?", *storedNumber(operand));
                return out;
            case ValueKind::date:
            case ValueKind::time:
                out.append(typedKey(m_kind, m_value, m_datePattern));
                out.add(std::string(" ") + sign + " " + keyFunction(m_kind) + "(?)", operand);
                return out;
            case ValueKind::text:
                break;
        }
        out.add("(").append(m_value);
        out.add(std::string(" COLLATE PLX_ICU) ") + sign + " ?", operand);
        return out;
    }

    // A number column's "is" and "in list" compare numbers, as the ordering
    // operators do: "2491" is the stored "2491.00".
    Result<Statement> numberIsAnyOf() const {
        Statement any;
        any.add("(");
        for (std::size_t i = 0; i < m_values.size(); ++i) {
            auto parsed = storedNumber(m_values[i]);
            if (!parsed) return Base::makeUnexpected(failure("\"" + m_values[i] + "\" is not a number."));
            if (i) any.add(" OR ");
            any.add("coalesce(plx_number(").append(m_value);
            any.add(") = ?, 0)", *parsed);
        }
        any.add(")");
        return any;
    }

    const Column& m_column;
    const std::vector<std::string>& m_values;
    const std::string& m_datePattern;
    const SearchedColumns* m_searchedColumns;
    std::optional<Statement>* m_keptCount;
    const Statement m_value;
    const bool m_numeric;
    const bool m_dated;
    const ValueKind m_kind;
};

Result<Statement> condition(const Column& column, SearchOperator op, const std::vector<std::string>& values,
                            const std::string& datePattern, const SearchedColumns* searchedColumns,
                            std::optional<Statement>* keptCount) {
    return ConditionSQL(column, values, datePattern, searchedColumns, keptCount).make(rawValue(op));
}

std::vector<std::string> conditionValues(const SearchCondition& searchCondition) {
    std::vector<std::string> values;
    for (const auto& value : searchCondition.values) values.push_back(value.string);
    return values;
}

// A request's shape, made part by part in the order the request reads.
class ShapeMaker {
public:
    ShapeMaker(const ReportDefinition& report, const SearchedColumns* searchedColumns)
        : m_report(report), m_searchedColumns(searchedColumns) {}

    Result<Shape> make(const ReportAPIConfiguration& configuration) {
        addColumns(configuration);
        if (configuration.recordID) {
            ++m_conditions;
            m_shape.where.add(" AND r.record_id = ?", *configuration.recordID);
        }
        if (const auto& items = configuration.queryItems) {
            if (auto error = addSearches(*items)) return Base::makeUnexpected(*error);
            if (auto error = addFilters(*items)) return Base::makeUnexpected(*error);
            if (auto error = addCustomFilter(*items)) return Base::makeUnexpected(*error);
            if (auto error = addOrders(*items)) return Base::makeUnexpected(*error);
        }
        // Set by the one condition there is, if it was such a condition.
        if (m_conditions == 1) m_shape.keptCount = std::move(m_keptCount);
        return std::move(m_shape);
    }

private:
    // Hidden columns: those the request marks hidden, else the report's own
    // (the last word on a name counts for every column of that name).
    void addColumns(const ReportAPIConfiguration& configuration) {
        const auto& columns = m_report.columns;
        m_shape.allColumns.reserve(columns.size());
        m_shape.visibleColumns.reserve(columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            auto& made = m_shape.allColumns.emplace_back(columns[i]);
            for (std::size_t j = i + 1; j < columns.size(); ++j)
                if (columns[j].linkName == made.linkName) made.isHidden = columns[j].isHidden;
            for (const auto& asked : configuration.columns)
                if (asked.linkName == made.linkName) made.isHidden = asked.isHidden;
            if (!made.isHidden) m_shape.visibleColumns.push_back(made);
        }
    }

    std::optional<Base::Error> addSearches(const ReportQueryItems& items) {
        if (!items.searchedColumns) return std::nullopt;
        for (const auto& searched : *items.searchedColumns) {
            auto column = known(searched.linkName);
            if (!column) return column.error();
            if (searched.searchedSubColumns && !searched.searchedSubColumns->empty()) {
                // A composite column is searched by its parts; the local
                // backend keeps the whole value, so each part's condition
                // applies to it.
                for (const auto& part : *searched.searchedSubColumns) {
                    if (!part.searchCondition) continue;
                    if (auto error = addCondition(**column, part.searchCondition->operator_,
                                                  conditionValues(*part.searchCondition)))
                        return error;
                }
            } else if (searched.searchCondition) {
                if (auto error = addCondition(**column, searched.searchCondition->operator_,
                                              conditionValues(*searched.searchCondition)))
                    return error;
            }
        }
        return std::nullopt;
    }

    std::optional<Base::Error> addFilters(const ReportQueryItems& items) {
        if (!items.selectedFilters) return std::nullopt;
        for (const auto& filter : *items.selectedFilters) {
            if (!m_report.filter(filter.linkName)) {
                return failure("The report \"" + m_report.displayName + "\" has no filter \"" +
                               filter.linkName + "\".");
            }
            if (filter.values.empty()) continue;
            std::vector<std::string> keys;
            keys.reserve(filter.values.size());
            for (const auto& value : filter.values) keys.push_back(value.key);
            ++m_conditions;
            m_shape.where.add(" AND plx_fold(").append(valueOf(filter.linkName));
            m_shape.where.add(") IN (SELECT plx_fold(value) FROM json_each(?))", jsonList(keys));
        }
        return std::nullopt;
    }

    std::optional<Base::Error> addCustomFilter(const ReportQueryItems& items) {
        if (!items.selectedCustomFilter) return std::nullopt;
        const auto* custom = m_report.customFilter(items.selectedCustomFilter->identifier);
        if (!custom) {
            return failure("The report \"" + m_report.displayName + "\" has no custom filter \"" +
                           items.selectedCustomFilter->name + "\".");
        }
        // The saved conditions are the report's own, not the request's.
        for (const auto& saved : custom->conditions) {
            if (auto error =
                    addCondition(*m_report.column(saved.columnLinkName), saved.searchOperator, saved.values))
                return error;
        }
        return std::nullopt;
    }

    std::optional<Base::Error> addOrders(const ReportQueryItems& items) {
        if (items.groupedColumns) {
            for (const auto& grouped : *items.groupedColumns) {
                if (auto error = addOrder(grouped, true)) return error;
            }
        }
        if (items.sortedColumns) {
            for (const auto& sorted : *items.sortedColumns) {
                if (auto error = addOrder(sorted, false)) return error;
            }
        }
        return std::nullopt;
    }

    std::optional<Base::Error> addOrder(const SortableColumn& sortable, bool group) {
        auto column = known(sortable.linkName);
        if (!column) return column.error();
        // Numbers, dates and times order as what they are; texts their
        // kind cannot read come before them (after, descending), among
        // themselves as texts; a group's records follow one another
        // (SortKey.h).
        OrderTerm term;
        term.linkName = sortable.linkName;
        term.recipe = keyRecipe(**column, m_report.formDateFormat);
        term.descending = sortable.sortType == SortOrderType::descending;
        term.grouped = group;
        m_shape.orders.push_back(std::move(term));
        if (group) m_shape.groupColumns.push_back(sortable.linkName);
        m_shape.defaultOrder = false;
        return std::nullopt;
    }

    std::optional<Base::Error> addCondition(const Column& column, SearchOperator op,
                                            const std::vector<std::string>& values) {
        std::optional<Statement> counted;
        auto made = condition(column, op, values, m_report.formDateFormat, m_searchedColumns, &counted);
        if (!made) return made.error();
        ++m_conditions;
        if (counted) {
            m_shape.keptRecords = true;
            m_keptCount = std::move(counted);
        }
        m_shape.where.add(" AND (").append(*made);
        m_shape.where.add(")");
        return std::nullopt;
    }

    Result<const Column*> known(const std::string& linkName) const {
        if (const auto* column = m_report.column(linkName)) return column;
        return Base::makeUnexpected(
            failure("The report \"" + m_report.displayName + "\" has no column \"" + linkName + "\"."));
    }

    const ReportDefinition& m_report;
    const SearchedColumns* m_searchedColumns;
    Shape m_shape;
    int m_conditions = 0;
    std::optional<Statement> m_keptCount;
};

}  // namespace

namespace recordstore {

Result<Shape> shapeOf(const ReportDefinition& report, const ReportAPIConfiguration& configuration,
                      const SearchedColumns* searchedColumns) {
    return ShapeMaker(report, searchedColumns).make(configuration);
}

}  // namespace recordstore

Result<Shape> ReportRecordStore::Impl::searchedShape(const Scope& scope, const ReportDefinition& report,
                                                     const ReportAPIConfiguration& configuration) {
    const SearchedColumns searched = [&](const std::string& column) {
        return searchedColumn(scope, report.formLinkName, column);
    };
    return shapeOf(report, configuration, &searched);
}

}  // namespace RIRavaRodidirov::Reports
