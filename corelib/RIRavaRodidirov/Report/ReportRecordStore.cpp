#include "RIRavaRodidirov/Report/ReportRecordStore.h"

#include "RIRavaRodidirov/JSONReading.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/SortKey.h"
#include "RIRavaRodidirov/Report/StoredTexts.h"
#include "RIRavaRodidirov/SQLiteStatement.h"

#include "Foundation/Calendar.h"
#include "Foundation/DateComponents.h"
#include "Foundation/DateFormatter.h"
#include "Foundation/Locale.h"
#include "Foundation/PercentEncoding.h"

#include <sqlite3.h>
#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/stringpiece.h>
#include <unicode/unistr.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iomanip>
#include <list>
#include <locale>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <variant>

namespace RIRavaRodidirov::Reports {

namespace {

using nlohmann::json;
// Bytes bound as a BLOB: the stored sort keys are compared byte by byte.
struct Blob {
    std::string bytes;
};
using Param = std::variant<std::string, long long, double, Blob>;

Base::Error failure(std::string message) {
    return Base::makeError<Base::GenericError>(std::move(message));
}

icu::UnicodeString unicode(const unsigned char* text, int bytes) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(reinterpret_cast<const char*>(text), bytes));
}

std::string_view sqliteText(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? std::string_view(text, std::size_t(sqlite3_value_bytes(value))) : std::string_view();
}

// Case folding, the ICU way, of the composed text: "Straße" and "STRASSE"
// fold alike, and so do a text typed composed and one stored decomposed.
icu::UnicodeString folded(sqlite3_value* value) {
    icu::UnicodeString text = unicode(sqlite3_value_text(value), sqlite3_value_bytes(value));
    UErrorCode status = U_ZERO_ERROR;
    const auto* nfc = icu::Normalizer2::getNFCInstance(status);
    // Most texts are composed already: the check costs less than a copy.
    if (U_SUCCESS(status) && !nfc->isNormalized(text, status)) {
        status = U_ZERO_ERROR;
        text = nfc->normalize(text, status);
    }
    text.foldCase();
    status = U_ZERO_ERROR;
    if (nfc && !nfc->isNormalized(text, status)) {
        status = U_ZERO_ERROR;
        text = nfc->normalize(text, status);
    }
    return text;
}

void foldFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const std::string out = foldedText(sqliteText(argv[0]));
    sqlite3_result_text(context, out.c_str(), int(out.size()), SQLITE_TRANSIENT);
}

// plx_sort_key(recipe, text) and plx_group_key(recipe, text): the keys a
// column's value is ordered and grouped by (SortKey.h); a NULL text is a
// record without the value.
template <std::string (*Key)(const KeyRecipe&, std::optional<std::string_view>)>
void keyFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const auto recipe = KeyRecipe::fromText(sqliteText(argv[0]));
    const auto text =
        sqlite3_value_type(argv[1]) == SQLITE_NULL ? std::nullopt : std::optional(sqliteText(argv[1]));
    const std::string key = Key(recipe, text);
    sqlite3_result_blob(context, key.data(), int(key.size()), SQLITE_TRANSIENT);
}

// plx_number(text): the text as a number when all of it is one (spaces
// around and a leading "+" allowed), NULL otherwise, so "2491.00" equals 2491
// and "abc", "12abc" or an empty text are no number. Read the same way in
// every locale.
void numberFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (auto number = storedNumber(sqlite3_value_type(argv[0]) == SQLITE_NULL ? std::string_view()
                                                                              : sqliteText(argv[0]))) {
        sqlite3_result_double(context, *number);
        return;
    }
    sqlite3_result_null(context);
}

// plx_match(haystack, needle, how): 0 contains, 1 starts with, 2 ends with;
// literal text, no wildcards. A missing haystack matches nothing.
void matchFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    const auto haystack = folded(argv[0]);
    const auto needle = folded(argv[1]);
    bool found = false;
    switch (sqlite3_value_int(argv[2])) {
        case 1:
            found = haystack.startsWith(needle);
            break;
        case 2:
            found = haystack.endsWith(needle);
            break;
        default:
            found = haystack.indexOf(needle) >= 0;
            break;
    }
    sqlite3_result_int(context, found ? 1 : 0);
}

// plx_has(folded, needle, how): 0 contains, 1 starts with, 2 ends with, over
// texts folded already: their UTF-8 bytes compared as they are find what the
// folded UTF-16 texts would (plx_match), as no character's bytes start inside
// another's; and as there, the empty text is contained in none.
void hasFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    const std::string_view haystack = sqliteText(argv[0]);
    const std::string_view needle = sqliteText(argv[1]);
    bool found = false;
    switch (sqlite3_value_int(argv[2])) {
        case 1:
            found = haystack.starts_with(needle);
            break;
        case 2:
            found = haystack.ends_with(needle);
            break;
        default:
            found = !needle.empty() && haystack.find(needle) != std::string_view::npos;
            break;
    }
    sqlite3_result_int(context, found ? 1 : 0);
}

// plx_date(text): a stored date or date-time as the sortable
// "yyyy-mm-dd HH:MM:SS", a date at midnight; null for any other text. The
// wall-clock time as written: stored texts carry no zone, so the order is the
// same in every time zone and on the day a clock changes.
// plx_date(text, pattern) reads the text in the form's date pattern too.
void dateFunction(sqlite3_context* context, int count, sqlite3_value** argv) {
    const auto when = sqlite3_value_type(argv[0]) == SQLITE_NULL ? std::nullopt
                      : count > 1 ? patternDateTime(sqliteText(argv[0]), std::string(sqliteText(argv[1])))
                                  : storedDateTime(sqliteText(argv[0]));
    if (!when) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_text(context, when->c_str(), int(when->size()), SQLITE_TRANSIENT);
}

// plx_time(text): a stored time of day as the sortable "HH:MM:SS"; null for
// any other text.
void timeFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const auto when =
        sqlite3_value_type(argv[0]) == SQLITE_NULL ? std::nullopt : storedTimeOfDay(sqliteText(argv[0]));
    if (!when) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_text(context, when->c_str(), int(when->size()), SQLITE_TRANSIENT);
}

// A stored text that is a number of degrees within the limit; none otherwise.
std::optional<double> storedDegrees(sqlite3_value* value, double limit) {
    if (sqlite3_value_type(value) == SQLITE_NULL) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int bytes = sqlite3_value_bytes(value);
    if (!text || bytes == 0) return std::nullopt;
    double degrees = 0;
    const auto [end, error] = std::from_chars(text, text + bytes, degrees);
    if (error != std::errc() || end != text + bytes) return std::nullopt;
    if (!(degrees >= -limit && degrees <= limit)) return std::nullopt;
    return degrees;
}

// plx_distance(latitudeText, longitudeText, latitude, longitude): the
// great-circle distance in kilometres from a stored place to a centre; null
// when the stored texts are no place.
void distanceFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const auto latitude = storedDegrees(argv[0], 90);
    const auto longitude = storedDegrees(argv[1], 180);
    if (!latitude || !longitude) {
        sqlite3_result_null(context);
        return;
    }
    constexpr double earthRadiusKm = 6371.0088;
    constexpr double radians = 3.14159265358979323846 / 180;
    const double lat1 = *latitude * radians;
    const double lat2 = sqlite3_value_double(argv[2]) * radians;
    const double dLat = lat2 - lat1;
    const double dLon = (sqlite3_value_double(argv[3]) - *longitude) * radians;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
    sqlite3_result_double(context, 2 * earthRadiusKm * std::asin(std::min(1.0, std::sqrt(a))));
}

int collate(void* collator, int lhsBytes, const void* lhs, int rhsBytes, const void* rhs) {
    UErrorCode status = U_ZERO_ERROR;
    const auto result = static_cast<icu::Collator*>(collator)->compareUTF8(
        icu::StringPiece(static_cast<const char*>(lhs), lhsBytes),
        icu::StringPiece(static_cast<const char*>(rhs), rhsBytes), status);
    if (U_FAILURE(status)) return 0;
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

void destroyCollator(void* collator) {
    delete static_cast<icu::Collator*>(collator);
}

// A statement with its values, assembled from fixed SQL pieces.
struct Statement {
    std::string sql;
    std::vector<Param> params;

    Statement& add(const std::string& piece) {
        sql += piece;
        return *this;
    }
    Statement& add(const std::string& piece, Param param) {
        sql += piece;
        params.push_back(std::move(param));
        return *this;
    }
    void append(const Statement& other) {
        sql += other.sql;
        params.insert(params.end(), other.params.begin(), other.params.end());
    }
};

// The value of one column of the current record.
Statement valueOf(const std::string& columnLinkName) {
    return Statement{}.add("(SELECT value FROM record_values WHERE seq = r.seq AND column_name = ?)",
                           columnLinkName);
}

std::string jsonList(const std::vector<std::string>& values) {
    return json(values).dump();
}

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

// What a column's values are compared and ordered as.
enum class ValueKind : std::uint8_t { text, number, date, time };

ValueKind valueKind(const Column& column) {
    if (isNumberField(column.type)) return ValueKind::number;
    if (isDateField(column.type)) return ValueKind::date;
    if (isTimeField(column.type)) return ValueKind::time;
    return ValueKind::text;
}

// How a column's stored keys are made.
KeyRecipe keyRecipe(const Column& column, const std::string& datePattern) {
    KeyRecipe recipe;
    switch (valueKind(column)) {
        case ValueKind::number:
            recipe.kind = KeyRecipe::Kind::number;
            break;
        case ValueKind::date:
            recipe.kind = KeyRecipe::Kind::date;
            recipe.datePattern = datePattern == "dd-MMM-yyyy" ? std::string() : datePattern;
            break;
        case ValueKind::time:
            recipe.kind = KeyRecipe::Kind::time;
            break;
        case ValueKind::text:
            break;
    }
    return recipe;
}

// The SQL function that reads a stored text as the kind's value (NULL for a
// text that is none); none for text.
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

// A column whose records keep their values' folded texts (one list of the
// column's texts, each record pointing into it), so that a search reads the
// list instead of folding every record's value; `trigrams` when the list is
// also in the trigram index, which finds the texts holding three characters
// or more without reading the list.
struct SearchedColumn {
    long long id = 0;
    bool trigrams = false;
};
// The store's kept texts of a report's column; none where it keeps none and
// a search folds every value as it reads it.
using SearchedColumns = std::function<std::optional<SearchedColumn>(const std::string& linkName)>;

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
Result<Statement> condition(const Column& column, SearchOperator op, const std::vector<std::string>& values,
                            const std::string& datePattern, const SearchedColumns* searchedColumns,
                            std::optional<Statement>* keptCount) {
    const int raw = rawValue(op);
    const Statement value = valueOf(column.linkName);
    const bool numeric = isNumberField(column.type);
    const bool dated = isDateField(column.type);
    const ValueKind kind = valueKind(column);
    // The records any operand's folded text passes `test` with, or (`negated`)
    // the others; `missingWhenEmpty` counts a record without a value as one
    // with the empty text, as "is" does.
    auto kept = [&](TextTest test, bool negated, bool missingWhenEmpty,
                    const std::vector<std::string>& operands) -> std::optional<Statement> {
        if (!searchedColumns || !*searchedColumns) return std::nullopt;
        const auto searched = (*searchedColumns)(column.linkName);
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
        if (!negated && keptCount) *keptCount = keptTextMatch(*searched, "count(*)", tests, orMissing);
        return out;
    };
    // Any of the values (all bound): "a OR b OR ...".
    auto anyOf = [&](const std::function<Statement(const std::string&)>& one) {
        Statement out;
        out.add("(");
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i) out.add(" OR ");
            out.append(one(values[i]));
        }
        out.add(")");
        return out;
    };
    auto need = [&](std::size_t count) -> std::optional<Base::Error> {
        if (values.size() < count) {
            return failure("The search on \"" + column.displayName + "\" needs " + std::to_string(count) +
                           " value(s).");
        }
        return std::nullopt;
    };
    auto number = [](const std::string& text) { return storedNumber(text); };
    // A number column refuses an operand that is no number; a date or time
    // that is none matches nothing.
    auto readable = [&](const std::string& operand) -> std::optional<Base::Error> {
        if (kind != ValueKind::number || number(operand)) return std::nullopt;
        return failure("\"" + operand + "\" is not a number.");
    };
    auto compare = [&](const char* sign, const std::string& operand) -> Result<Statement> {
        if (auto unreadable = readable(operand)) return Base::makeUnexpected(*unreadable);
        Statement out;
        switch (kind) {
            case ValueKind::number:
                out.append(typedKey(kind, value));
                out.add(std::string(" ") + sign + " ?", *number(operand));
                return out;
            case ValueKind::date:
            case ValueKind::time:
                out.append(typedKey(kind, value, datePattern));
                out.add(std::string(" ") + sign + " " + keyFunction(kind) + "(?)", operand);
                return out;
            case ValueKind::text:
                break;
        }
        out.add("(").append(value);
        out.add(std::string(" COLLATE PLX_ICU) ") + sign + " ?", operand);
        return out;
    };
    // A number column's "is" and "in list" compare numbers, as the ordering
    // operators do: "2491" is the stored "2491.00".
    auto numberIsAnyOf = [&]() -> Result<Statement> {
        Statement any;
        any.add("(");
        for (std::size_t i = 0; i < values.size(); ++i) {
            auto parsed = number(values[i]);
            if (!parsed) return Base::makeUnexpected(failure("\"" + values[i] + "\" is not a number."));
            if (i) any.add(" OR ");
            any.add("coalesce(plx_number(").append(value);
            any.add(") = ?, 0)", *parsed);
        }
        any.add(")");
        return any;
    };
    Statement out;
    switch (raw) {
        case 0:  // no operator: nothing chosen
            return Statement{}.add("1");
        case 18:  // is
        case 19:  // is not
            if (auto missing = need(1)) return Base::makeUnexpected(*missing);
            out.add(raw == 18 ? "" : "NOT ");
            if (numeric) {
                auto any = numberIsAnyOf();
                if (!any) return any;
                out.append(*any);
                return out;
            }
            for (const auto& operand : values)
                if (auto unreadable = readable(operand)) return Base::makeUnexpected(*unreadable);
            if (kind == ValueKind::text)
                if (auto found = kept(TextTest::equals, raw == 19, true, values)) return *found;
            out.append(anyOf([&](const std::string& operand) {
                Statement one;
                if (kind == ValueKind::time) {
                    one.add("coalesce(plx_time(").append(value);
                    one.add("), '') = plx_time(?)", operand);
                    return one;
                }
                if (dated) {
                    // A date column is compared by day, a date-time by the second.
                    const char* part = rawValue(column.type) == ColumnTypes::date ? "substr(" : "(";
                    const char* cut = rawValue(column.type) == ColumnTypes::date ? ", 1, 10)" : ")";
                    one.add(std::string("coalesce(") + part).append(typedKey(kind, value, datePattern));
                    one.add(std::string(cut) + ", '') = " + part + "plx_date(?)" + cut, operand);
                    return one;
                }
                one.add("coalesce(plx_fold(").append(value);
                one.add("), '') = plx_fold(?)", operand);
                return one;
            }));
            return out;
        case 20:    // less than
        case 21:    // greater than
        case 22:    // less than or equal
        case 23: {  // greater than or equal
            if (auto missing = need(1)) return Base::makeUnexpected(*missing);
            static constexpr const char* signs[] = {"<", ">", "<=", ">="};
            return compare(signs[raw - 20], values[0]);
        }
        case 24:  // starts with
        case -3:
        case 25:  // ends with
        case 26:  // contains
        case 27:  // not contains
        case 28:  // like
        case -1: {
            if (auto missing = need(1)) return Base::makeUnexpected(*missing);
            const int how = (raw == 24 || raw == -3) ? 1 : raw == 25 ? 2 : 0;
            if (auto found = kept(how == 1   ? TextTest::startsWith
                                  : how == 2 ? TextTest::endsWith
                                             : TextTest::contains,
                                  raw == 27, false, values))
                return *found;
            out.add(raw == 27 ? "NOT " : "");
            out.append(anyOf([&](const std::string& operand) {
                Statement one;
                one.add("plx_match(").append(value);
                one.add(", ?", operand).add(", ?)", static_cast<long long>(how));
                return one;
            }));
            return out;
        }
        case 29:  // is empty
        case 30:  // is not empty
            out.add("coalesce(").append(value);
            out.add(raw == 29 ? ", '') = ''" : ", '') <> ''");
            return out;
        case 49:  // true
        case 50:  // false
            if (auto found = kept(TextTest::equals, raw == 50, false, {"true"})) return *found;
            out.add(raw == 49 ? "" : "NOT ").add("coalesce(plx_fold(").append(value);
            out.add("), '') = 'true'");
            return out;
        case 58: {  // between
            if (auto missing = need(2)) return Base::makeUnexpected(*missing);
            auto low = compare(">=", values[0]);
            auto high = compare("<=", values[1]);
            if (!low) return low;
            if (!high) return high;
            out.add("(").append(*low);
            out.add(" AND ").append(*high);
            out.add(")");
            return out;
        }
        case -2:  // in list
            if (auto missing = need(1)) return Base::makeUnexpected(*missing);
            if (numeric) return numberIsAnyOf();
            if (auto found = kept(TextTest::equals, false, false, values)) return *found;
            out.add("plx_fold(").append(value);
            out.add(") IN (SELECT plx_fold(value) FROM json_each(?))", jsonList(values));
            return out;
        default:
            if (dated) {
                if (auto range = dateRange(raw, values)) {
                    out.add("substr(").append(typedKey(kind, value, datePattern));
                    out.add(", 1, 10) BETWEEN ?", range->first).add(" AND ?", range->second);
                    return out;
                }
                if (raw >= 64 && raw <= 71)
                    return Base::makeUnexpected(
                        failure("\"" + (values.empty() ? std::string() : values.front()) +
                                "\" is not a number of days, weeks, months or years."));
            }
            return Base::makeUnexpected(failure("The local backend cannot search \"" + column.displayName +
                                                "\" with operator " + std::to_string(raw) + "."));
    }
}

std::vector<std::string> conditionValues(const SearchCondition& searchCondition) {
    std::vector<std::string> values;
    for (const auto& value : searchCondition.values) values.push_back(value.string);
    return values;
}

// What a configuration asks of a report, checked and turned into SQL.
// One column a page is grouped or sorted by, through its stored keys.
struct OrderTerm {
    std::string linkName;
    KeyRecipe recipe;
    bool descending = false;
    bool grouped = false;
};

struct Shape {
    Statement where;                // "AND ..." pieces after the scope
    std::vector<OrderTerm> orders;  // groups first, then sorts
    std::vector<std::string> groupColumns;
    std::vector<Column> visibleColumns;
    std::vector<Column> allColumns;  // with the hidden state asked for
    bool defaultOrder = true;
    // The count of the matching records when the only condition is one the
    // column's kept texts answer: read from them alone.
    std::optional<Statement> keptCount;
    // A condition is "one of these records" by their kept texts: the records
    // are best read by number from its list, in order, the scope checked on
    // each (the scope's index would read every record of the form).
    bool keptRecords = false;
};

// "FROM records r WHERE " as the shape reads best.
std::string recordsOf(const Shape& shape) {
    return shape.keptRecords ? " FROM records r NOT INDEXED WHERE " : " FROM records r WHERE ";
}

// `searchedColumns` (called under the store's lock) gives the columns' kept
// texts that conditions read instead of every value; none reads the values.
Result<Shape> shapeOf(const ReportDefinition& report, const ReportAPIConfiguration& configuration,
                      const SearchedColumns* searchedColumns = nullptr) {
    Shape shape;
    int conditions = 0;
    std::optional<Statement> keptCount;
    auto known = [&](const std::string& linkName) -> Result<const Column*> {
        if (const auto* column = report.column(linkName)) return column;
        return Base::makeUnexpected(
            failure("The report \"" + report.displayName + "\" has no column \"" + linkName + "\"."));
    };
    auto addCondition = [&](const Column& column, SearchOperator op,
                            const std::vector<std::string>& values) -> std::optional<Base::Error> {
        std::optional<Statement> counted;
        auto made = condition(column, op, values, report.formDateFormat, searchedColumns, &counted);
        if (!made) return made.error();
        ++conditions;
        if (counted) {
            shape.keptRecords = true;
            keptCount = std::move(counted);
        }
        shape.where.add(" AND (").append(*made);
        shape.where.add(")");
        return std::nullopt;
    };

    // Hidden columns: those the request marks hidden, else the report's own
    // (the last word on a name counts for every column of that name).
    const auto& columns = report.columns;
    shape.allColumns.reserve(columns.size());
    shape.visibleColumns.reserve(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        auto& made = shape.allColumns.emplace_back(columns[i]);
        for (std::size_t j = i + 1; j < columns.size(); ++j)
            if (columns[j].linkName == made.linkName) made.isHidden = columns[j].isHidden;
        for (const auto& asked : configuration.columns)
            if (asked.linkName == made.linkName) made.isHidden = asked.isHidden;
        if (!made.isHidden) shape.visibleColumns.push_back(made);
    }

    if (configuration.recordID) {
        ++conditions;
        shape.where.add(" AND r.record_id = ?", *configuration.recordID);
    }

    if (const auto& items = configuration.queryItems) {
        if (items->searchedColumns) {
            for (const auto& searched : *items->searchedColumns) {
                auto column = known(searched.linkName);
                if (!column) return Base::makeUnexpected(column.error());
                if (searched.searchedSubColumns && !searched.searchedSubColumns->empty()) {
                    // A composite column is searched by its parts; the local
                    // backend keeps the whole value, so each part's condition
                    // applies to it.
                    for (const auto& part : *searched.searchedSubColumns) {
                        if (!part.searchCondition) continue;
                        if (auto error = addCondition(**column, part.searchCondition->operator_,
                                                      conditionValues(*part.searchCondition)))
                            return Base::makeUnexpected(*error);
                    }
                } else if (searched.searchCondition) {
                    if (auto error = addCondition(**column, searched.searchCondition->operator_,
                                                  conditionValues(*searched.searchCondition)))
                        return Base::makeUnexpected(*error);
                }
            }
        }
        if (items->selectedFilters) {
            for (const auto& filter : *items->selectedFilters) {
                if (!report.filter(filter.linkName)) {
                    return Base::makeUnexpected(failure("The report \"" + report.displayName +
                                                        "\" has no filter \"" + filter.linkName + "\"."));
                }
                if (filter.values.empty()) continue;
                std::vector<std::string> keys;
                keys.reserve(filter.values.size());
                for (const auto& value : filter.values) keys.push_back(value.key);
                ++conditions;
                shape.where.add(" AND plx_fold(").append(valueOf(filter.linkName));
                shape.where.add(") IN (SELECT plx_fold(value) FROM json_each(?))", jsonList(keys));
            }
        }
        if (items->selectedCustomFilter) {
            const auto* custom = report.customFilter(items->selectedCustomFilter->identifier);
            if (!custom) {
                return Base::makeUnexpected(failure("The report \"" + report.displayName +
                                                    "\" has no custom filter \"" +
                                                    items->selectedCustomFilter->name + "\"."));
            }
            // The saved conditions are the report's own, not the request's.
            for (const auto& saved : custom->conditions) {
                if (auto error = addCondition(*report.column(saved.columnLinkName), saved.searchOperator,
                                              saved.values))
                    return Base::makeUnexpected(*error);
            }
        }
        auto addOrder = [&](const SortableColumn& sortable, bool group) -> std::optional<Base::Error> {
            auto column = known(sortable.linkName);
            if (!column) return column.error();
            // Numbers, dates and times order as what they are; texts their
            // kind cannot read come before them (after, descending), among
            // themselves as texts; a group's records follow one another
            // (SortKey.h).
            OrderTerm term;
            term.linkName = sortable.linkName;
            term.recipe = keyRecipe(**column, report.formDateFormat);
            term.descending = sortable.sortType == SortOrderType::descending;
            term.grouped = group;
            shape.orders.push_back(std::move(term));
            if (group) shape.groupColumns.push_back(sortable.linkName);
            shape.defaultOrder = false;
            return std::nullopt;
        };
        if (items->groupedColumns) {
            for (const auto& grouped : *items->groupedColumns) {
                if (auto error = addOrder(grouped, true)) return Base::makeUnexpected(*error);
            }
        }
        if (items->sortedColumns) {
            for (const auto& sorted : *items->sortedColumns) {
                if (auto error = addOrder(sorted, false)) return Base::makeUnexpected(*error);
            }
        }
    }
    // Set by the one condition there is, if it was such a condition.
    if (conditions == 1) shape.keptCount = std::move(keptCount);
    return shape;
}

std::string fingerprint(const Statement& statement) {
    std::string key = statement.sql;
    for (const auto& param : statement.params) {
        key += '\x1f';
        std::visit(
            [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                    key += v;
                } else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, Blob>) {
                    key += v.bytes;
                } else {
                    key += std::to_string(v);
                }
            },
            param);
    }
    return key;
}

// How a sample report's column gets its generated values: drawn from its
// list, taken in turn from {"cycle": [...]}, or looked up by the value an
// earlier column of the same record got, {"by": "Site", "values": {"North
// Depot": ...}}, so that a site's e-mail is that site's. The last two leave
// the draws of the other columns as they were. Read from the samples once,
// not for every value.
class SampleColumn {
public:
    // The report's column at `position`; lookups read the columns before it.
    SampleColumn(const std::vector<Column>& all, std::size_t position, const json& samples)
        : m_number(isNumberField(all[position].type)), m_prefix(all[position].displayName + " ") {
        const Column& column = all[position];
        const auto* found = jsonreading::find(samples, column.linkName);
        if (!found) return;
        const auto& list = *found;
        const auto* by = jsonreading::find(list, "by");
        const auto* values = jsonreading::find(list, "values");
        if (by && by->is_string() && values && values->is_object()) {
            m_rule = Rule::lookup;
            const auto byName = jsonreading::textValue(*by, column.linkName + ".by");
            for (std::size_t i = 0; i < position; ++i) {
                if (all[i].linkName != byName) continue;
                m_by = i;
                break;
            }
            for (const auto& [key, picked] : values->items()) m_lookup.emplace(key, text(picked));
            return;
        }
        if (const auto* cycle = jsonreading::find(list, "cycle");
            cycle && cycle->is_array() && !cycle->empty()) {
            m_rule = Rule::cycle;
            for (const auto& picked : *cycle) m_texts.push_back(text(picked));
            return;
        }
        if (list.is_array() && !list.empty()) {
            m_rule = Rule::draw;
            for (const auto& picked : list) m_texts.push_back(text(picked));
        }
    }

    // The value of the record at `index` (0-based), whose earlier columns
    // got `earlier`.
    std::string pick(std::mt19937& random, int index, const std::vector<std::string>& earlier) const {
        switch (m_rule) {
            case Rule::lookup: {
                if (!m_by) return std::string();
                const auto found = m_lookup.find(earlier[*m_by]);
                return found == m_lookup.end() ? std::string() : found->second;
            }
            case Rule::cycle:
                return m_texts[std::size_t(index) % m_texts.size()];
            case Rule::draw:
                return m_texts[random() % m_texts.size()];
            case Rule::generated:
                break;
        }
        if (m_number) return std::to_string(10 + random() % 4990) + ".00";
        return m_prefix + std::to_string(index + 1);
    }

private:
    enum class Rule : std::uint8_t { generated, draw, cycle, lookup };
    static std::string text(const json& picked) {
        return picked.is_string() ? jsonreading::textValue(picked, "") : picked.dump();
    }

    Rule m_rule = Rule::generated;
    bool m_number;
    std::string m_prefix;
    std::vector<std::string> m_texts;
    std::unordered_map<std::string, std::string> m_lookup;
    std::optional<std::size_t> m_by;
};

}  // namespace

namespace {

Statement seedMarker(const ReportRecordStore::Scope& scope, const ReportDefinition& report) {
    return Statement{}
        .add("SELECT 1 FROM seeded_reports WHERE owner = ?", scope.owner)
        .add(" AND app = ?", scope.app)
        .add(" AND report = ?", report.linkName);
}

// Where a seed under way stands.
Statement seedProgress(const ReportRecordStore::Scope& scope, const ReportDefinition& report) {
    return Statement{}
        .add("SELECT first_seq, done FROM seed_progress WHERE owner = ?", scope.owner)
        .add(" AND app = ?", scope.app)
        .add(" AND report = ?", report.linkName);
}

// About how many values one committed part of a seed writes: a writer on
// another connection waits at most for one part.
constexpr long long seedPartValues = 10000;

// The seeds under way in the process, by database, application and report:
// two seeds of one report would write the same parts, while another
// report's seed goes on beside it.
class SeedTurn {
public:
    using Key = std::tuple<std::string, std::string, std::string, std::string>;
    explicit SeedTurn(Key key) : m_key(std::move(key)) {
        auto& turns = seedTurns();
        std::unique_lock lock(turns.mutex);
        turns.ended.wait(lock, [&] { return !turns.underWay.contains(m_key); });
        turns.underWay.insert(m_key);
    }
    ~SeedTurn() {
        auto& turns = seedTurns();
        {
            std::lock_guard lock(turns.mutex);
            turns.underWay.erase(m_key);
        }
        turns.ended.notify_all();
    }
    SeedTurn(const SeedTurn&) = delete;
    SeedTurn& operator=(const SeedTurn&) = delete;

private:
    struct Turns {
        std::mutex mutex;
        std::condition_variable ended;
        std::set<Key> underWay;
    };
    static Turns& seedTurns() {
        static Turns turns;
        return turns;
    }
    Key m_key;
};

}  // namespace

class ReportRecordStore::Impl {
public:
    explicit Impl(const std::filesystem::path& file) : file(file) {
        const std::string name = file.empty() ? ":memory:" : file.string();
        // The store's own lock keeps the connection to one thread at a time:
        // SQLite's lock around every call would be a second.
        if (sqlite3_open_v2(name.c_str(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK ||
            !canWrite()) {
            sqlite3_close(m_db);
            // What the file holds is still shown; only writes are refused.
            m_db = openSQLiteReadOnly(file, "records");
            m_readOnly = m_db != nullptr;
            printOnDebug("ReportRecordStore: cannot write " + name + (m_readOnly ? "; it is read only" : ""));
            if (m_readOnly) addFunctions();
            return;
        }
        waitForWriteLockInTurn(m_db);
        // Readers go on beside a writer (a large seed on a connection of its
        // own) and see only what it committed.
        if (!file.empty()) exec("PRAGMA journal_mode = WAL");
        // A large seed's log is cut back once copied into the file.
        exec("PRAGMA journal_size_limit = 4194304");
        exec("PRAGMA foreign_keys = ON");
        exec(
            "CREATE TABLE IF NOT EXISTS records (seq INTEGER PRIMARY KEY, owner TEXT NOT NULL, app TEXT NOT "
            "NULL, "
            "form TEXT NOT NULL, record_id TEXT NOT NULL, UNIQUE (owner, app, form, record_id))");
        exec("CREATE INDEX IF NOT EXISTS records_of_form ON records (owner, app, form, seq)");
        keepRecordCounts();
        // The last record number handed out: numbers (and the IDs made of
        // them) are never handed out twice, even after the newest records go.
        exec(
            "CREATE TABLE IF NOT EXISTS record_counter (id INTEGER PRIMARY KEY CHECK (id = 1), last_seq "
            "INTEGER NOT NULL)");
        exec(
            "CREATE TABLE IF NOT EXISTS record_values (seq INTEGER NOT NULL REFERENCES records (seq) ON "
            "DELETE "
            "CASCADE, column_name TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (seq, column_name)) "
            "WITHOUT ROWID");
        // Keyed writes' answers, shared with the form store (the same file):
        // a record's key is kept in the record's own transaction.
        exec(
            "CREATE TABLE IF NOT EXISTS write_keys (write_key TEXT PRIMARY KEY, kind TEXT NOT NULL, answer "
            "TEXT NOT NULL)");
        // The columns a page was sorted or grouped by keep keys beside their
        // values (SortKey.h), one for every record of the form, written with
        // the values: a sorted page walks an index of them. Each column's
        // keys were made as its recipe says; another recipe makes them anew.
        exec(
            "CREATE TABLE IF NOT EXISTS keyed_columns (id INTEGER PRIMARY KEY, owner TEXT NOT NULL, app TEXT "
            "NOT NULL, form TEXT NOT NULL, column_name TEXT NOT NULL, recipe TEXT NOT NULL, UNIQUE (owner, "
            "app, form, column_name))");
        exec(
            "CREATE TABLE IF NOT EXISTS value_keys (seq INTEGER NOT NULL, keyed INTEGER NOT NULL, sort_key "
            "BLOB NOT NULL, group_key BLOB NOT NULL, group_id BLOB NOT NULL, PRIMARY KEY (seq, keyed)) "
            "WITHOUT "
            "ROWID");
        // Ties keep the order the records were added in either direction.
        exec("CREATE INDEX IF NOT EXISTS value_keys_up ON value_keys (keyed, sort_key, seq)");
        exec("CREATE INDEX IF NOT EXISTS value_keys_down ON value_keys (keyed, sort_key DESC, seq)");
        exec("CREATE INDEX IF NOT EXISTS value_groups_up ON value_keys (keyed, group_key, seq)");
        exec("CREATE INDEX IF NOT EXISTS value_groups_down ON value_keys (keyed, group_key DESC, seq)");
        // A group's header counts its records wherever they are.
        exec("CREATE INDEX IF NOT EXISTS value_groups_counted ON value_keys (keyed, group_id)");
        // The columns a search read keep their values folded (SortKey.h's
        // foldedText), one list of distinct texts a column and each record's
        // place in it, written with the values: a search reads the list (or
        // finds its texts in the trigram index) and then the records by text.
        exec(
            "CREATE TABLE IF NOT EXISTS searched_columns (id INTEGER PRIMARY KEY, owner TEXT NOT NULL, app "
            "TEXT NOT NULL, form TEXT NOT NULL, column_name TEXT NOT NULL, trigrams INTEGER NOT NULL, UNIQUE "
            "(owner, app, form, column_name))");
        exec(
            "CREATE TABLE IF NOT EXISTS search_texts (id INTEGER PRIMARY KEY, searched INTEGER NOT NULL, "
            "folded TEXT NOT NULL, UNIQUE (searched, folded))");
        // A record without the value points nowhere.
        exec(
            "CREATE TABLE IF NOT EXISTS value_folds (seq INTEGER NOT NULL, searched INTEGER NOT NULL, "
            "text_id "
            "INTEGER, PRIMARY KEY (seq, searched)) WITHOUT ROWID");
        exec("CREATE INDEX IF NOT EXISTS value_folds_by_text ON value_folds (searched, text_id)");
        // The texts by their trigrams, as they are (folded already); where
        // SQLite has no trigram tokenizer the lists are read instead, and a
        // column whose texts were added without it is read so from then on.
        m_trigrams = sqlite3_exec(m_db,
                                  "CREATE VIRTUAL TABLE IF NOT EXISTS search_trigrams USING fts5(folded, "
                                  "content='', tokenize='trigram case_sensitive 1')",
                                  nullptr, nullptr, nullptr) == SQLITE_OK;
        exec(
            "CREATE TABLE IF NOT EXISTS seeded_reports (owner TEXT NOT NULL, app TEXT NOT NULL, report TEXT "
            "NOT NULL, "
            "PRIMARY KEY (owner, app, report))");
        // A seed under way: its first record number and how many of its
        // records are written (in parts, each committed with this row).
        exec(
            "CREATE TABLE IF NOT EXISTS seed_progress (owner TEXT NOT NULL, app TEXT NOT NULL, report TEXT "
            "NOT "
            "NULL, first_seq INTEGER NOT NULL, done INTEGER NOT NULL, PRIMARY KEY (owner, app, report))");
        exec(
            "CREATE TABLE IF NOT EXISTS offline_reports (owner TEXT NOT NULL, app TEXT NOT NULL, report TEXT "
            "NOT "
            "NULL, PRIMARY KEY (owner, app, report))");
        exec(
            "CREATE TABLE IF NOT EXISTS report_notifications (owner TEXT NOT NULL, app TEXT NOT NULL, report "
            "TEXT NOT NULL, enabled INTEGER NOT NULL, PRIMARY KEY (owner, app, report))");
        addFunctions();
    }
    // The functions and the collation the store's statements call.
    void addFunctions() {
        sqlite3_create_function_v2(m_db, "plx_fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   foldFunction, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(m_db, "plx_distance", 4, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   distanceFunction, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(m_db, "plx_match", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   matchFunction, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(m_db, "plx_has", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   hasFunction, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(m_db, "plx_number", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   numberFunction, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(m_db, "plx_date", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   dateFunction, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(m_db, "plx_date", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   dateFunction, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(m_db, "plx_sort_key", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   keyFunction<sortKey>, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(m_db, "plx_group_key", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   keyFunction<groupKey>, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(m_db, "plx_group_id", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   keyFunction<groupIdentity>, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(m_db, "plx_time", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   timeFunction, nullptr, nullptr, nullptr);
        UErrorCode status = U_ZERO_ERROR;
        icu::Collator* collator = icu::Collator::createInstance(icu::Locale::getRoot(), status);
        if (U_SUCCESS(status) && collator) {
            collator->setStrength(icu::Collator::SECONDARY);
            sqlite3_create_collation_v2(m_db, "PLX_ICU", SQLITE_UTF8, collator, collate, destroyCollator);
        } else {
            delete collator;
            printOnDebug("ReportRecordStore: no ICU collator");
        }
    }
    ~Impl() {
        clearPrepared();
        sqlite3_close(m_db);
    }

    std::mutex mutex;
    // Empty for a store in memory.
    const std::filesystem::path file;

    bool isOpen() const { return m_db != nullptr; }
    // Opened for reading only: the file or its folder cannot be written.
    bool isReadOnly() const { return m_readOnly; }
    Base::Error readOnlyError() const {
        using PlexoraError::CommonError;
        return Base::makeError<CommonError>(CommonError::Case::client, CommonError::unavailableDetail,
                                            "The report store cannot be written: its data folder \"" +
                                                file.parent_path().string() + "\" cannot be written to.");
    }
    // Why nothing can be read: a folder that cannot be written to stops
    // every report (the store writes as it reads), and the person is told so.
    Base::Error closedError() const {
        using PlexoraError::CommonError;
        return Base::makeError<CommonError>(CommonError::Case::client, CommonError::unavailableDetail,
                                            "The report store is not open: its data folder \"" +
                                                file.parent_path().string() + "\" cannot be written to.");
    }

    // Runs a statement; each row goes to `row` (which reads columns by index).
    template <class Row>
    std::optional<Base::Error> run(const Statement& statement, Row&& row) {
        if (!m_db) return closedError();
        // A statement already stepping (a row that runs the same statement)
        // is left alone: this run prepares one of its own.
        sqlite3_stmt* stmt = kept(statement.sql);
        const bool own = stmt == nullptr;
        if (own && sqlite3_prepare_v2(m_db, statement.sql.c_str(), int(statement.sql.size()), &stmt,
                                      nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            return failure(std::string("The report store cannot run a query: ") + sqlite3_errmsg(m_db));
        }
        if (m_readOnly && !sqlite3_stmt_readonly(stmt)) {
            if (own) sqlite3_finalize(stmt);
            return readOnlyError();
        }
        // The values stay where they are until the statement is reset and
        // its bindings cleared below: SQLite need not copy them.
        for (std::size_t i = 0; i < statement.params.size(); ++i) {
            const int index = int(i + 1);
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::string>) {
                        sqlite3_bind_text(stmt, index, v.c_str(), int(v.size()), SQLITE_STATIC);
                    } else if constexpr (std::is_same_v<T, Blob>) {
                        sqlite3_bind_blob(stmt, index, v.bytes.data(), int(v.bytes.size()), SQLITE_STATIC);
                    } else if constexpr (std::is_same_v<T, long long>) {
                        sqlite3_bind_int64(stmt, index, v);
                    } else {
                        sqlite3_bind_double(stmt, index, v);
                    }
                },
                statement.params[i]);
        }
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
        std::optional<Base::Error> error;
        if (step != SQLITE_DONE)
            error = failure(std::string("The report store query failed: ") + sqlite3_errmsg(m_db));
        if (own) {
            sqlite3_finalize(stmt);
        } else {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
        return error;
    }
    std::optional<Base::Error> run(const Statement& statement) {
        return run(statement, [](sqlite3_stmt*) {});
    }
    // A record's texts by column, each replacing what the column held.
    std::optional<Base::Error> writeValues(long long seq, const ReportRecordStore::Values& values) {
        for (const auto& [column, text] : values) {
            Statement value;
            value.add("INSERT OR REPLACE INTO record_values (seq, column_name, value) VALUES (?", seq)
                .add(", ?", column)
                .add(", ?)", text);
            if (auto failed = run(value)) return failed;
        }
        return std::nullopt;
    }
    // The keys of the records numbered first to last for every keyed column
    // of their forms, made again from their values.
    std::optional<Base::Error> refreshKeys(long long first, long long last) {
        const auto keys =
            Statement{}
                .add(
                    "INSERT OR REPLACE INTO value_keys (seq, keyed, sort_key, group_key, group_id) SELECT "
                    "r.seq, k.id, plx_sort_key(k.recipe, v.value), plx_group_key(k.recipe, v.value), "
                    "plx_group_id(k.recipe, v.value) FROM "
                    "records r JOIN keyed_columns k ON k.owner = r.owner AND k.app = r.app AND k.form = "
                    "r.form LEFT JOIN record_values v ON v.seq = r.seq AND v.column_name = "
                    "k.column_name WHERE r.seq BETWEEN ?",
                    first)
                .add(" AND ?", last);
        if (auto failed = run(keys)) return failed;
        return refreshFolds(first, last);
    }
    std::optional<Base::Error> dropKeys(long long first, long long last) {
        if (auto failed = run(
                Statement{}.add("DELETE FROM value_folds WHERE seq BETWEEN ?", first).add(" AND ?", last)))
            return failed;
        return run(Statement{}.add("DELETE FROM value_keys WHERE seq BETWEEN ?", first).add(" AND ?", last));
    }
    // The folded texts of the records numbered first to last for every
    // searched column of their forms.
    std::optional<Base::Error> refreshFolds(long long first, long long last) {
        return writeFolds(
            Statement{}
                .add(
                    "SELECT r.seq, s.id, v.value FROM records r JOIN searched_columns s ON s.owner = r.owner "
                    "AND s.app = r.app AND s.form = r.form LEFT JOIN record_values v ON v.seq = r.seq AND "
                    "v.column_name = s.column_name WHERE r.seq BETWEEN ?",
                    first)
                .add(" AND ?", last));
    }
    // Keeps the folded texts of `rows` (a record's number, its searched
    // column, the value or NULL): a text new to its column joins the
    // column's list (and the trigram index), and the record points to it.
    std::optional<Base::Error> writeFolds(const Statement& rows) {
        // The statements below are held across the rows' own: none is let go meanwhile.
        const bool keptAll = std::exchange(m_keepAll, true);
        struct Restore {
            bool& flag;
            bool was;
            ~Restore() { flag = was; }
        } restore{m_keepAll, keptAll};
        sqlite3_stmt* findText = kept("SELECT id FROM search_texts WHERE searched = ?1 AND folded = ?2");
        sqlite3_stmt* addText = kept("INSERT INTO search_texts (searched, folded) VALUES (?1, ?2)");
        sqlite3_stmt* addTrigrams =
            m_trigrams ? kept("INSERT INTO search_trigrams (rowid, folded) VALUES (?1, ?2)") : nullptr;
        sqlite3_stmt* unindexed =
            m_trigrams ? nullptr
                       : kept("UPDATE searched_columns SET trigrams = 0 WHERE id = ?1 AND trigrams");
        sqlite3_stmt* point =
            kept("INSERT OR REPLACE INTO value_folds (seq, searched, text_id) VALUES (?1, ?2, ?3)");
        if (!findText || !addText || !point || (m_trigrams ? !addTrigrams : !unindexed))
            return failure(std::string("The report store cannot run a query: ") + sqlite3_errmsg(m_db));
        std::optional<Base::Error> error;
        auto step = [&](sqlite3_stmt* stmt) {
            const int done = sqlite3_step(stmt);
            const bool row = done == SQLITE_ROW;
            if (!row && done != SQLITE_DONE && !error)
                error = failure(std::string("The report store query failed: ") + sqlite3_errmsg(m_db));
            return row;
        };
        auto bindText = [](sqlite3_stmt* stmt, int index, const std::string& text) {
            sqlite3_bind_text(stmt, index, text.data(), int(text.size()), SQLITE_STATIC);
        };
        // The values met so far and their texts' places: most columns repeat
        // a few values over many records, folded once. Each by its column's
        // number's eight bytes and the value as stored.
        std::unordered_map<std::string, long long> met;
        constexpr std::size_t kMetMost = 1 << 16;
        auto textID = [&](long long searched, std::string_view value) -> long long {
            std::string key(reinterpret_cast<const char*>(&searched), sizeof searched);
            key += value;
            if (auto found = met.find(key); found != met.end()) return found->second;
            if (met.size() >= kMetMost) met.clear();
            const std::string text = foldedText(value);
            long long id = 0;
            sqlite3_bind_int64(findText, 1, searched);
            bindText(findText, 2, text);
            if (step(findText)) id = sqlite3_column_int64(findText, 0);
            sqlite3_reset(findText);
            if (!id && !error) {
                sqlite3_bind_int64(addText, 1, searched);
                bindText(addText, 2, text);
                step(addText);
                sqlite3_reset(addText);
                id = lastInsertRowid();
                sqlite3_stmt* also = m_trigrams ? addTrigrams : unindexed;
                sqlite3_bind_int64(also, 1, m_trigrams ? id : searched);
                if (m_trigrams) bindText(also, 2, text);
                step(also);
                sqlite3_reset(also);
            }
            met.emplace(std::move(key), id);
            return id;
        };
        auto ran = run(rows, [&](sqlite3_stmt* row) {
            if (error) return;
            const long long seq = sqlite3_column_int64(row, 0);
            const long long searched = sqlite3_column_int64(row, 1);
            sqlite3_bind_int64(point, 1, seq);
            sqlite3_bind_int64(point, 2, searched);
            if (sqlite3_column_type(row, 2) == SQLITE_NULL)
                sqlite3_bind_null(point, 3);
            else
                sqlite3_bind_int64(point, 3, textID(searched, sqliteText(sqlite3_column_value(row, 2))));
            if (!error) step(point);
            sqlite3_reset(point);
        });
        for (sqlite3_stmt* stmt : {findText, addText, addTrigrams, unindexed, point})
            if (stmt) sqlite3_clear_bindings(stmt);
        if (ran) return ran;
        return error;
    }
    // The column's kept texts, made first for every record of the form;
    // none where the store cannot keep them (read only, or the making
    // failed): a search then folds every value as it reads it.
    std::optional<SearchedColumn> searchedColumn(const Scope& scope, const std::string& form,
                                                 const std::string& column) {
        std::optional<SearchedColumn> found;
        auto find = [&] {
            return run(Statement{}
                           .add("SELECT id, trigrams FROM searched_columns WHERE owner = ?", scope.owner)
                           .add(" AND app = ?", scope.app)
                           .add(" AND form = ?", form)
                           .add(" AND column_name = ?", column),
                       [&](sqlite3_stmt* row) {
                           found = SearchedColumn{sqlite3_column_int64(row, 0),
                                                  m_trigrams && sqlite3_column_int(row, 1) != 0};
                       });
        };
        if (find()) return std::nullopt;
        if (found || m_readOnly) return found;
        auto failed = transaction([&]() -> std::optional<Base::Error> {
            if (auto error = run(Statement{}
                                     .add("INSERT INTO searched_columns (owner, app, form, column_name, "
                                          "trigrams) VALUES (?",
                                          scope.owner)
                                     .add(", ?", scope.app)
                                     .add(", ?", form)
                                     .add(", ?", column)
                                     .add(", ?)", static_cast<long long>(m_trigrams ? 1 : 0))))
                return error;
            const long long id = lastInsertRowid();
            return writeFolds(Statement{}
                                  .add("SELECT r.seq, ?", id)
                                  .add(", v.value FROM records r LEFT JOIN record_values v ON v.seq = r.seq "
                                       "AND v.column_name = ?",
                                       column)
                                  .add(" WHERE r.owner = ?", scope.owner)
                                  .add(" AND r.app = ?", scope.app)
                                  .add(" AND r.form = ?", form));
        });
        if (failed) {
            printOnDebug("ReportRecordStore: a column's search texts not kept: " +
                         (*failed)->localizedDescription());
            return std::nullopt;
        }
        found.reset();
        if (find()) return std::nullopt;
        return found;
    }
    // The ID of a column's keys made by the recipe, made first for every
    // record of the form when it has none or another recipe's.
    Result<long long> keyedColumn(const Scope& scope, const std::string& form, const std::string& column,
                                  const KeyRecipe& recipe) {
        const std::string wanted = recipe.text();
        auto find = [&](long long& id, std::string& made) {
            Statement statement;
            statement.add("SELECT id, recipe FROM keyed_columns WHERE owner = ?", scope.owner)
                .add(" AND app = ?", scope.app)
                .add(" AND form = ?", form)
                .add(" AND column_name = ?", column);
            return run(statement, [&](sqlite3_stmt* row) {
                id = sqlite3_column_int64(row, 0);
                made = columnTextOf(row, 1);
            });
        };
        long long id = 0;
        std::string made;
        if (auto failed = find(id, made)) return Base::makeUnexpected(*failed);
        if (id && made == wanted) return id;
        auto failed = transaction([&]() -> std::optional<Base::Error> {
            if (auto error = run(Statement{}
                                     .add("INSERT INTO keyed_columns (owner, app, form, column_name, recipe) "
                                          "VALUES (?",
                                          scope.owner)
                                     .add(", ?", scope.app)
                                     .add(", ?", form)
                                     .add(", ?", column)
                                     .add(", ?) ON CONFLICT (owner, app, form, column_name) DO UPDATE SET "
                                          "recipe = excluded.recipe",
                                          wanted)))
                return error;
            if (auto error = find(id, made)) return error;
            return run(Statement{}.add(
                "INSERT OR REPLACE INTO value_keys (seq, keyed, sort_key, group_key, group_id) "
                "SELECT r.seq, k.id, plx_sort_key(k.recipe, v.value), plx_group_key(k.recipe, "
                "v.value), plx_group_id(k.recipe, v.value) FROM keyed_columns k JOIN records r ON r.owner = "
                "k.owner AND r.app "
                "= k.app AND r.form = k.form LEFT JOIN record_values v ON v.seq = r.seq AND "
                "v.column_name = k.column_name WHERE k.id = ?",
                id));
        });
        if (failed) return Base::makeUnexpected(*failed);
        return id;
    }
    static std::string columnTextOf(sqlite3_stmt* stmt, int index) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
        return text ? std::string(text, std::size_t(sqlite3_column_bytes(stmt, index))) : std::string();
    }
    // How many records each form holds, kept by the file's own triggers as
    // records come and go (whichever code writes them), so a page's total
    // without conditions reads one row instead of counting every record. A
    // file made before them is counted once, in the transaction adding them:
    // a process that dies there leaves the file as it was.
    void keepRecordCounts() {
        auto ran = [&](const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
        auto kept = [&] {
            sqlite3_stmt* stmt = nullptr;
            bool present = false;
            if (sqlite3_prepare_v2(m_db, "SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = 'record_counted'",
                                   -1, &stmt, nullptr) == SQLITE_OK)
                present = sqlite3_step(stmt) == SQLITE_ROW;
            sqlite3_finalize(stmt);
            return present;
        };
        // Read first: a file that keeps them needs no write lock, which a
        // seed on another connection may hold a while.
        if (kept()) {
            m_counted = true;
            return;
        }
        if (!ran("BEGIN IMMEDIATE")) return;
        const bool counted = kept() || ran(R"sql(
                CREATE TABLE IF NOT EXISTS record_counts (owner TEXT NOT NULL, app TEXT NOT NULL,
                    form TEXT NOT NULL, records INTEGER NOT NULL, PRIMARY KEY (owner, app, form)) WITHOUT ROWID;
                DELETE FROM record_counts;
                INSERT INTO record_counts SELECT owner, app, form, count(*) FROM records GROUP BY owner, app, form;
                CREATE TRIGGER record_counted AFTER INSERT ON records BEGIN
                    INSERT INTO record_counts VALUES (new.owner, new.app, new.form, 1)
                        ON CONFLICT (owner, app, form) DO UPDATE SET records = records + 1;
                END;
                CREATE TRIGGER record_uncounted AFTER DELETE ON records BEGIN
                    UPDATE record_counts SET records = records - 1
                        WHERE owner = old.owner AND app = old.app AND form = old.form;
                END;
                CREATE TRIGGER record_moved AFTER UPDATE OF owner, app, form ON records BEGIN
                    UPDATE record_counts SET records = records - 1
                        WHERE owner = old.owner AND app = old.app AND form = old.form;
                    INSERT INTO record_counts VALUES (new.owner, new.app, new.form, 1)
                        ON CONFLICT (owner, app, form) DO UPDATE SET records = records + 1;
                END;)sql");
        if (counted && ran("COMMIT")) {
            m_counted = true;
            return;
        }
        printOnDebug("ReportRecordStore: the record counts could not be kept; totals are counted");
        ran("ROLLBACK");
    }
    // The records a form holds, where the file keeps their count.
    std::optional<long long> keptRecordCount(const ReportRecordStore::Scope& scope, const std::string& form) {
        if (!m_counted) return std::nullopt;
        Statement counting = Statement{}
                                 .add("SELECT records FROM record_counts WHERE owner = ?", scope.owner)
                                 .add(" AND app = ?", scope.app)
                                 .add(" AND form = ?", form);
        long long total = 0;
        if (run(counting, [&](sqlite3_stmt* stmt) { total = sqlite3_column_int64(stmt, 0); })) return std::nullopt;
        return total;
    }
    // Whether the file takes writes: a read-only file or folder fails at the
    // first write with these, a busy one only waits.
    bool canWrite() { return file.empty() || sqliteCanWrite(m_db); }
    void exec(const char* sql) {
        if (!m_db) return;
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            printOnDebug(std::string("ReportRecordStore: ") + (message ? message : "statement failed"));
        }
        sqlite3_free(message);
    }
    // Statements are kept prepared by their text: pages, seeded records and
    // lookups run the same few statements again and again. A report's
    // filters make texts of their own, so the kept ones are let go past a
    // bound.
    sqlite3_stmt* kept(const std::string& sql) {
        if (auto found = m_prepared.find(sql); found != m_prepared.end())
            return sqlite3_stmt_busy(found->second) ? nullptr : found->second;
        if (m_prepared.size() >= kKeptStatements && !m_keepAll) {
            std::erase_if(m_prepared, [](const auto& entry) {
                if (sqlite3_stmt_busy(entry.second)) return false;
                sqlite3_finalize(entry.second);
                return true;
            });
        }
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(m_db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                               nullptr) != SQLITE_OK ||
            !stmt) {
            sqlite3_finalize(stmt);
            return nullptr;
        }
        m_prepared.emplace(sql, stmt);
        return stmt;
    }
    void clearPrepared() {
        for (auto& [sql, stmt] : m_prepared) sqlite3_finalize(stmt);
        m_prepared.clear();
    }
    // A record and, when keyed, its key, in one transaction (insert).
    Result<std::string> insert(const Scope& scope, const std::string& formLinkName, const Values& values,
                               const std::optional<std::string>& recordID, const KeyedWrite* keyed);
    long long lastInsertRowid() const { return sqlite3_last_insert_rowid(m_db); }

    // One transaction around a body that answers an error or nothing; BEGIN
    // and the commit's own failure count too, so a half-done write never
    // stays and a failed one is never reported done.
    template <class Body>
    std::optional<Base::Error> transaction(Body&& body) {
        if (m_readOnly) return readOnlyError();
        if (auto error = run(Statement{}.add("BEGIN IMMEDIATE"))) return error;
        auto error = body();
        if (!error) error = run(Statement{}.add("COMMIT"));
        if (error && !sqlite3_get_autocommit(m_db)) exec("ROLLBACK");
        continuations.clear();
        continuationOrder.clear();
        return error;
    }

    // The next record number, inside a transaction.
    std::optional<Base::Error> nextSeq(long long& seq) { return nextSeqs(1, seq); }

    // Record numbers for `count` new records, inside a transaction: the
    // first of them, the others following it; past every number the counter
    // handed out and every record held (a database from before the counter
    // starts it at its newest record).
    std::optional<Base::Error> nextSeqs(long long count, long long& first) {
        if (auto error = run(Statement{}.add("INSERT OR IGNORE INTO record_counter (id, last_seq) VALUES (1, "
                                             "(SELECT coalesce(max(seq), 0) "
                                             "FROM records))")))
            return error;
        if (auto error = run(Statement{}.add(
                "UPDATE record_counter SET last_seq = max(last_seq, (SELECT coalesce(max(seq), 0) FROM "
                "records)) + ? WHERE id = 1",
                count)))
            return error;
        long long last = 0;
        if (auto error = run(Statement{}.add("SELECT last_seq FROM record_counter WHERE id = 1"),
                             [&](sqlite3_stmt* stmt) { last = sqlite3_column_int64(stmt, 0); }))
            return error;
        first = last - count + 1;
        if (first <= 0) return failure("The report store has no record counter.");
        return std::nullopt;
    }

    // A sample report's generated records, written a range at a time, each
    // range inside a transaction. The same records for the same seed: only
    // the engine's raw output is used, which the standard fixes for every
    // library; a range after others already written is generated from the
    // start again, only not written. Two statements prepared once, a
    // record's values in one of them, every value bound.
    class SeedWriter {
    public:
        SeedWriter(Impl& store, const ReportRecordStore::Scope& scope, const ReportDefinition& report)
            : m_store(store),
              m_scope(scope),
              m_report(report),
              m_random(report.seed),
              m_firstID(4400000000000000LL + report.seed * 100000LL) {
            const json samples = report.sampleValues.empty()
                                     ? json::object()
                                     : json::parse(report.sampleValues, nullptr, false);
            m_columns.reserve(report.columns.size());
            for (std::size_t c = 0; c < report.columns.size(); ++c)
                m_columns.emplace_back(report.columns, c, samples);
            m_values.resize(report.columns.size());
            m_failed = prepareStatements();
        }
        SeedWriter(const SeedWriter&) = delete;
        SeedWriter& operator=(const SeedWriter&) = delete;

        // Why the statements could not be prepared, if they could not.
        const std::optional<Base::Error>& failed() const { return m_failed; }

        // Records [from, from + count) of the seed, the first of the seed numbered firstSeq.
        std::optional<Base::Error> write(long long firstSeq, int from, int count) {
            if (m_failed) return m_failed;
            for (; m_generated < from; ++m_generated) generate(m_generated);
            const std::size_t columnCount = m_columns.size();
            for (int i = from; i < from + count; ++i, ++m_generated) {
                const long long seq = firstSeq + i;
                const std::string recordID = std::to_string(m_firstID + i + 1);
                sqlite3_bind_int64(m_record.stmt, 1, seq);
                sqlite3_bind_text(m_record.stmt, 5, recordID.c_str(), int(recordID.size()), SQLITE_STATIC);
                if (auto failed = stepFailed(m_record.stmt)) return failed;
                generate(i);
                for (std::size_t b = 0; b < m_batches.size(); ++b) {
                    sqlite3_stmt* stmt = m_batches[b]->stmt;
                    sqlite3_bind_int64(stmt, 1, seq);
                    const std::size_t first = b * rowsPerStatement;
                    const std::size_t rows = std::min(rowsPerStatement, columnCount - first);
                    for (std::size_t r = 0; r < rows; ++r) {
                        const auto& text = m_values[first + r];
                        sqlite3_bind_text(stmt, int(3 + 2 * r), text.c_str(), int(text.size()),
                                          SQLITE_STATIC);
                    }
                    if (auto failed = stepFailed(stmt)) return failed;
                }
            }
            return std::nullopt;
        }

    private:
        // A record's values go in batches of rows of one statement: the
        // record's number ?1, then each row's column name and value.
        static constexpr std::size_t rowsPerStatement = 64;
        struct Prepared {
            sqlite3_stmt* stmt = nullptr;
            ~Prepared() { sqlite3_finalize(stmt); }
        };

        void generate(int i) {
            for (std::size_t c = 0; c < m_columns.size(); ++c)
                m_values[c] = m_columns[c].pick(m_random, i, m_values);
        }
        bool prepare(const std::string& sql, Prepared& into) {
            return sqlite3_prepare_v3(m_store.m_db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &into.stmt, nullptr) == SQLITE_OK;
        }
        std::optional<Base::Error> stepFailed(sqlite3_stmt* stmt) {
            const int step = sqlite3_step(stmt);
            sqlite3_reset(stmt);
            if (step == SQLITE_DONE) return std::nullopt;
            return failure(std::string("The report store query failed: ") + sqlite3_errmsg(m_store.m_db));
        }
        std::optional<Base::Error> prepareStatements() {
            const auto cannot = [&] {
                return failure(std::string("The report store cannot run a query: ") +
                               sqlite3_errmsg(m_store.m_db));
            };
            if (!m_store.m_db) return m_store.closedError();
            if (!prepare("INSERT INTO records (seq, owner, app, form, record_id) VALUES (?1, ?2, ?3, ?4, ?5)",
                         m_record))
                return cannot();
            sqlite3_bind_text(m_record.stmt, 2, m_scope.owner.c_str(), int(m_scope.owner.size()),
                              SQLITE_STATIC);
            sqlite3_bind_text(m_record.stmt, 3, m_scope.app.c_str(), int(m_scope.app.size()), SQLITE_STATIC);
            sqlite3_bind_text(m_record.stmt, 4, m_report.formLinkName.c_str(),
                              int(m_report.formLinkName.size()), SQLITE_STATIC);
            const std::size_t columnCount = m_columns.size();
            for (std::size_t from = 0; from < columnCount; from += rowsPerStatement) {
                const std::size_t rows = std::min(rowsPerStatement, columnCount - from);
                std::string sql = "INSERT INTO record_values (seq, column_name, value) VALUES ";
                for (std::size_t r = 0; r < rows; ++r) {
                    if (r) sql += ", ";
                    sql += "(?1, ?" + std::to_string(2 + 2 * r) + ", ?" + std::to_string(3 + 2 * r) + ")";
                }
                auto& batch = *m_batches.emplace_back(std::make_unique<Prepared>());
                if (!prepare(sql, batch)) return cannot();
                for (std::size_t r = 0; r < rows; ++r) {
                    const auto& name = m_report.columns[from + r].linkName;
                    sqlite3_bind_text(batch.stmt, int(2 + 2 * r), name.c_str(), int(name.size()),
                                      SQLITE_STATIC);
                }
            }
            return std::nullopt;
        }

        Impl& m_store;
        const ReportRecordStore::Scope& m_scope;
        const ReportDefinition& m_report;
        std::vector<SampleColumn> m_columns;
        std::mt19937 m_random;
        std::vector<std::string> m_values;
        const long long m_firstID;
        int m_generated = 0;
        Prepared m_record;
        std::vector<std::unique_ptr<Prepared>> m_batches;
        std::optional<Base::Error> m_failed;
    };

    // Writes a sample report's records in parts of about seedPartValues
    // values, each committed with where the seed stands, so that a writer on
    // another connection gets its turn between two parts and a seed cut off
    // goes on from its last part on the next open. Only its last part marks
    // the report seeded; a seed that fails takes back every part it wrote.
    std::optional<Base::Error> seedInParts(const ReportRecordStore::Scope& scope,
                                           const ReportDefinition& report) {
        long long first = 0;
        int done = 0;
        bool finished = false;
        auto begun = transaction([&]() -> std::optional<Base::Error> {
            // Another connection may have seeded it since the caller looked.
            if (auto failed = run(seedMarker(scope, report), [&](sqlite3_stmt*) { finished = true; }))
                return failed;
            if (finished) return std::nullopt;
            bool underWay = false;
            if (auto failed = run(seedProgress(scope, report), [&](sqlite3_stmt* stmt) {
                    underWay = true;
                    first = sqlite3_column_int64(stmt, 0);
                    done = int(sqlite3_column_int64(stmt, 1));
                }))
                return failed;
            if (underWay) return std::nullopt;
            if (auto failed = nextSeqs(report.seedCount, first)) return failed;
            return run(Statement{}
                           .add("INSERT INTO seed_progress (owner, app, report, first_seq, done) VALUES (?",
                                scope.owner)
                           .add(", ?", scope.app)
                           .add(", ?", report.linkName)
                           .add(", ?, 0)", first));
        });
        if (begun || finished) return begun;
        if (done < 0 || done > report.seedCount) done = 0;

        SeedWriter writer(*this, scope, report);
        const int part = int(std::max<long long>(
            1, seedPartValues / static_cast<long long>(std::max<std::size_t>(report.columns.size(), 1))));
        while (done < report.seedCount) {
            const int count = std::min(part, report.seedCount - done);
            const bool last = done + count == report.seedCount;
            auto partFailed = transaction([&]() -> std::optional<Base::Error> {
                if (auto failed = writer.write(first, done, count)) return failed;
                if (auto failed = refreshKeys(first + done, first + done + count - 1)) return failed;
                if (!last) {
                    return run(
                        Statement{}
                            .add("UPDATE seed_progress SET done = ?", static_cast<long long>(done + count))
                            .add(" WHERE owner = ?", scope.owner)
                            .add(" AND app = ?", scope.app)
                            .add(" AND report = ?", report.linkName));
                }
                if (auto failed =
                        run(Statement{}
                                .add("INSERT INTO seeded_reports (owner, app, report) VALUES (?", scope.owner)
                                .add(", ?", scope.app)
                                .add(", ?)", report.linkName)))
                    return failed;
                return run(Statement{}
                               .add("DELETE FROM seed_progress WHERE owner = ?", scope.owner)
                               .add(" AND app = ?", scope.app)
                               .add(" AND report = ?", report.linkName));
            });
            if (partFailed) {
                discardSeed(scope, report, first, done);
                return partFailed;
            }
            done += count;
        }
        return std::nullopt;
    }

    // Takes back the parts of a failed seed: its records are the numbers it
    // reserved. Left for the next open to go on from when that fails too.
    void discardSeed(const ReportRecordStore::Scope& scope, const ReportDefinition& report, long long first,
                     int done) {
        const long long last = first + done - 1;
        auto failed = transaction([&]() -> std::optional<Base::Error> {
            // The tables keyed by a record's number, fixed names of this store.
            for (const char* table : {"value_keys", "value_folds", "record_values"}) {
                if (auto error =
                        run(Statement{}
                                .add(std::string("DELETE FROM ") + table + " WHERE seq BETWEEN ?", first)
                                .add(" AND ?", last)
                                .add(" AND seq IN (SELECT seq FROM records WHERE owner = ?", scope.owner)
                                .add(" AND app = ?", scope.app)
                                .add(" AND form = ?)", report.formLinkName)))
                    return error;
            }
            if (auto error = run(Statement{}
                                     .add("DELETE FROM records WHERE seq BETWEEN ?", first)
                                     .add(" AND ?", last)
                                     .add(" AND owner = ?", scope.owner)
                                     .add(" AND app = ?", scope.app)
                                     .add(" AND form = ?", report.formLinkName)))
                return error;
            return run(Statement{}
                           .add("DELETE FROM seed_progress WHERE owner = ?", scope.owner)
                           .add(" AND app = ?", scope.app)
                           .add(" AND report = ?", report.linkName));
        });
        if (failed)
            printOnDebug("ReportRecordStore: a failed seed's records kept: " +
                         (*failed)->localizedDescription());
    }

    // A page's meta and base report as the definition and the request give
    // them; the shape's columns move into the page.
    ListReport describe(const ReportRecordStore::Scope& scope, const ReportDefinition& report, Shape& shape,
                        const ReportAPIConfiguration& configuration) {
        ListReport page;
        page.meta.linkName = report.linkName;
        page.meta.displayName = report.displayName;
        page.meta.customActions = report.customActions;
        page.meta.commentsEnabled = report.commentsEnabled;
        page.meta.hasCustomSummary = report.customSummary;
        page.meta.readOnlyComments = report.readOnlyComments;
        if (!report.customFilters.empty()) page.meta.customFilters = report.customFilters;
        BaseReport base;
        base.dataBlocks.reserve(1 + report.summaryBlocks.size());
        base.dataBlocks.push_back(report.dataBlock);
        base.dataBlocks.insert(base.dataBlocks.end(), report.summaryBlocks.begin(),
                               report.summaryBlocks.end());
        base.columns = std::move(shape.allColumns);
        base.filters = report.filters;
        base.menuItems = report.menuItems;
        base.formLinkName = report.formLinkName;
        base.formDisplayName = report.formDisplayName;
        base.addRecordTitle = report.addTitle;
        base.editRecordTitle = report.editTitle;
        base.notificationEnabled = report.notificationEnabled;
        {
            // The user's switch wins over the definition's default.
            Statement switched;
            switched.add("SELECT enabled FROM report_notifications WHERE owner = ?", scope.owner)
                .add(" AND app = ?", scope.app)
                .add(" AND report = ?", report.linkName);
            run(switched,
                [&](sqlite3_stmt* row) { base.notificationEnabled = sqlite3_column_int(row, 0) != 0; });
        }
        base.hasAggregateSummary = report.hasAggregateSummary;
        base.hasRecordTemplate = report.recordTemplate.has_value();
        base.recordTemplate = report.recordTemplate;
        base.isGrouped = !shape.groupColumns.empty();
        page.baseReport = std::move(base);
        page.queryItems = configuration.queryItems;
        page.hierarchy = configuration.reportHierarchy;
        return page;
    }

    // Where the last default-order page of a query ended, so that the next
    // page continues from its last record instead of skipping the ones before.
    struct Continuation {
        int nextStart = 0;
        long long lastSeq = 0;
    };
    std::map<std::string, Continuation> continuations;
    std::list<std::string> continuationOrder;
    void remember(const std::string& key, Continuation continuation) {
        if (!continuations.count(key)) {
            continuationOrder.push_back(key);
            if (continuationOrder.size() > 16) {
                continuations.erase(continuationOrder.front());
                continuationOrder.pop_front();
            }
        }
        continuations[key] = continuation;
    }

    // Where a page's texts wait between SQLite's rows and the records' values:
    // one buffer of their bytes and each record's slot per column name, kept
    // from page to page (under the lock) so that a page allocates only what
    // it hands over.
    struct TextSlot {
        static constexpr std::size_t none = std::size_t(-1);
        std::size_t offset = none;  // none: the record has no such value
        std::size_t size = 0;
    };
    struct PageTexts {
        std::unique_ptr<char[]> bytes;
        std::size_t used = 0;
        std::size_t capacity = 0;
        std::vector<TextSlot> slots;

        // Empties the buffer and gives each of `count` slots no value.
        void start(std::size_t count) {
            used = 0;
            slots.assign(count, TextSlot{});
        }
        // Keeps a copy of the text; answers its slot.
        TextSlot append(std::string_view text) {
            const TextSlot slot{used, text.size()};
            if (text.empty()) return slot;
            if (text.size() > capacity - used) grow(text.size());
            std::memcpy(bytes.get() + used, text.data(), text.size());
            used += text.size();
            return slot;
        }
        std::string_view text(const TextSlot& slot) const { return {bytes.get() + slot.offset, slot.size}; }
        // A page of a few large texts leaves no large buffer behind.
        void release() {
            constexpr std::size_t kept = std::size_t(1) << 20;
            if (capacity > kept) {
                bytes.reset();
                capacity = 0;
            }
            if (slots.capacity() * sizeof(TextSlot) > kept) std::vector<TextSlot>().swap(slots);
        }

    private:
        void grow(std::size_t more) {
            const std::size_t wanted = std::max({capacity * 2, used + more, std::size_t(4096)});
            auto grown = std::make_unique_for_overwrite<char[]>(wanted);
            if (used) std::memcpy(grown.get(), bytes.get(), used);
            bytes = std::move(grown);
            capacity = wanted;
        }
    };
    PageTexts pageTexts;

private:
    static constexpr std::size_t kKeptStatements = 64;
    sqlite3* m_db = nullptr;
    bool m_readOnly = false;
    // The trigram index of the search texts can be written and read.
    bool m_trigrams = false;
    // The file keeps each form's record count as it writes.
    bool m_counted = false;
    // Kept statements are held by a caller: none is finalized to make room.
    bool m_keepAll = false;
    std::unordered_map<std::string, sqlite3_stmt*> m_prepared;
};

ReportRecordStore::ReportRecordStore(const std::filesystem::path& databaseFile)
    : m_impl(std::make_unique<Impl>(databaseFile)) {}

ReportRecordStore::~ReportRecordStore() = default;

namespace {

Statement scopeOf(const ReportRecordStore::Scope& scope, const std::string& form) {
    return Statement{}
        .add("r.owner = ?", scope.owner)
        .add(" AND r.app = ?", scope.app)
        .add(" AND r.form = ?", form);
}

// A column's text as SQLite holds it in the current row, valid until the
// next step. Read through the column's value, one call into the statement
// instead of one for the text and one for its length: the store's lock
// keeps the connection to one thread, so the value needs no mutex of its own.
std::string_view columnView(sqlite3_stmt* stmt, int index) {
    sqlite3_value* value = sqlite3_column_value(stmt, index);
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? std::string_view(text, std::size_t(sqlite3_value_bytes(value))) : std::string_view("");
}

std::string columnText(sqlite3_stmt* stmt, int index) {
    return std::string(columnView(stmt, index));
}

FileValue::FileType fileTypeOf(const std::string& name) {
    static const std::map<std::string, FileValue::FileType> kinds{
        {"png", FileValue::FileType::image},     {"jpg", FileValue::FileType::image},
        {"jpeg", FileValue::FileType::image},    {"gif", FileValue::FileType::image},
        {"heic", FileValue::FileType::image},    {"mp3", FileValue::FileType::audio},
        {"m4a", FileValue::FileType::audio},     {"wav", FileValue::FileType::audio},
        {"mp4", FileValue::FileType::video},     {"mov", FileValue::FileType::video},
        {"pdf", FileValue::FileType::document},  {"doc", FileValue::FileType::document},
        {"docx", FileValue::FileType::document}, {"xlsx", FileValue::FileType::document},
        {"txt", FileValue::FileType::document},
    };
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return FileValue::FileType::other;
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    auto found = kinds.find(extension);
    return found != kinds.end() ? found->second : FileValue::FileType::other;
}

// Equal texts, compared without a call for their order.
bool sameText(std::string_view lhs, std::string_view rhs) {
    return lhs.size() == rhs.size() && std::memcmp(lhs.data(), rhs.data(), lhs.size()) == 0;
}

// A text copied into the string its initializer makes, with no move.
struct TextCopy {
    std::string_view text;
    operator std::string() const { return std::string(text); }  // NOLINT(google-explicit-constructor)
};

// Whether every text of the column is shown as text: all but the kinds
// storedValue reads as links or files (the two name the same kinds).
bool storesText(const Column& column) {
    switch (rawValue(column.type)) {
        case emailColumnType:
        case phoneColumnType:
        case urlColumnType:
        case crmColumnType:
        case fileColumnType:
        case imageColumnType:
            return false;
        default:
            return true;
    }
}

Value textValue(std::string_view text) {
    return Value{Value::Storage{std::in_place_type<TextValue>, TextCopy{text}}};
}

// A stored text as its column shows it: e-mail, telephone, web and CRM
// columns as links, file and image columns as files, anything else (and a
// text that is no such thing) as text. The text is copied once, into the
// value that keeps it.
Value storedValue(const Column& column, std::string_view text) {
    if (storesText(column)) return textValue(text);
    switch (rawValue(column.type)) {
        case emailColumnType:
            if (text.find('@') != std::string_view::npos &&
                text.find_first_of(" \t\r\n") == std::string_view::npos) {
                auto url = "mailto:" + Foundation::Strings::addingPercentEncoding(
                                           text, Foundation::CharacterSet::urlPathAllowed());
                return Value{LinkValue{std::string(text), std::move(url)}};
            }
            break;
        case phoneColumnType: {
            std::string dial;
            for (char c : text)
                if ((c >= '0' && c <= '9') || (c == '+' && dial.empty())) dial += c;
            if (dial.size() > 1) return Value{PhoneNumberValue{"tel:" + dial, std::string(text)}};
            break;
        }
        case urlColumnType:
        case crmColumnType:
            if (text.starts_with("https://") || text.starts_with("http://"))
                return Value{LinkValue{std::string(text), std::string(text)}};
            break;
        case fileColumnType:
        case imageColumnType: {
            if (text.empty()) break;
            FileValue file;
            file.url = std::string(text);
            file.fileName = std::string(text.substr(text.find_last_of('/') + 1));
            file.fileType = rawValue(column.type) == imageColumnType ? FileValue::FileType::image
                                                                     : fileTypeOf(file.fileName);
            return Value{std::move(file)};
        }
        default:
            break;
    }
    return textValue(text);
}

// A stored value made where it is kept: as an element's initializer it is
// built in place, its text copied once and never moved.
struct StoredValueMaker {
    const Column& column;
    std::string_view text;
    bool plain;               // storesText(column)
    operator Value() const {  // NOLINT(google-explicit-constructor)
        return plain ? textValue(text) : storedValue(column, text);
    }
};

// The columns a page is ordered by, each through its keys: `keyed` the
// keys' IDs in the order of the shape's terms. The first drives the walk
// (its keys' index gives the page in order); the others join by record.
struct KeyedOrder {
    std::vector<long long> keyed;
};

// "FROM ..." for records in the terms' order, with "WHERE " and the walk's
// own conditions; the caller's conditions follow.
Statement orderedRecords(const KeyedOrder& keys) {
    Statement from;
    from.add(" FROM value_keys k0 CROSS JOIN records r");
    for (std::size_t i = 1; i < keys.keyed.size(); ++i) {
        const std::string k = "k" + std::to_string(i);
        from.add(" JOIN value_keys " + k + " ON " + k + ".seq = r.seq AND " + k + ".keyed = ?",
                 keys.keyed[i]);
    }
    from.add(" WHERE k0.keyed = ?", keys.keyed[0]);
    from.add(" AND r.seq = k0.seq AND ");
    return from;
}

// Each group of a page counts every record of the store with its key, on
// this page or not: a group's header gives its size, not what is loaded.
// `keys` holds the page's records' group keys, record by record. Without
// conditions beyond the scope a count walks only the keys' index.
template <class Store>
std::optional<Base::Error> countGroups(Store& store, const Shape& shape, const KeyedOrder& order,
                                       const Statement& where, std::vector<Group>& groups,
                                       const std::vector<Blob>& keys) {
    const std::size_t keyCount = shape.groupColumns.size();
    const bool onlyScope = shape.where.sql.empty() && keyCount == 1;
    std::size_t firstRecord = 0;
    for (auto& group : groups) {
        Statement counting;
        if (onlyScope) {
            counting.add("SELECT count(*) FROM value_keys k0 WHERE k0.keyed = ?", order.keyed[0]);
            counting.add(" AND k0.group_id = ?", keys[firstRecord]);
        } else {
            counting.add("SELECT count(*)");
            counting.append(orderedRecords(order));
            counting.append(where);
            for (std::size_t k = 0; k < keyCount; ++k)
                counting.add(" AND k" + std::to_string(k) + ".group_id = ?",
                             keys[firstRecord * keyCount + k]);
        }
        long long total = 0;
        if (auto error =
                store.run(counting, [&](sqlite3_stmt* stmt) { total = sqlite3_column_int64(stmt, 0); }))
            return error;
        group.recordCount = int(total);
        firstRecord += group.records.size();
    }
    return std::nullopt;
}

}  // namespace

Result<ListReport> ReportRecordStore::fetch(const Scope& scope, const ReportDefinition& report,
                                            const ReportAPIConfiguration& configuration, int startIndex,
                                            int limit, bool withTotal) {
    return fetch(scope, report, configuration, startIndex, limit, withTotal, std::nullopt);
}

Result<ListReport> ReportRecordStore::fetch(const Scope& scope, const ReportDefinition& report,
                                            const ReportAPIConfiguration& configuration, int startIndex,
                                            int limit, bool withTotal,
                                            const std::optional<ColumnMatch>& only) {
    if (startIndex < 1) return Base::makeUnexpected(failure("Records are counted from 1."));
    if (limit < 1) return Base::makeUnexpected(failure("A page holds at least one record."));
    std::lock_guard lock(m_impl->mutex);
    const SearchedColumns searched = [&](const std::string& column) {
        return m_impl->searchedColumn(scope, report.formLinkName, column);
    };
    auto shape = shapeOf(report, configuration, &searched);
    if (!shape) return Base::makeUnexpected(shape.error());
    if (only) {
        if (!report.column(only->columnLinkName)) {
            return Base::makeUnexpected(failure("The report \"" + report.displayName + "\" has no column \"" +
                                                only->columnLinkName + "\"."));
        }
        if (only->value.empty()) {
            shape->where.add(" AND coalesce(").append(valueOf(only->columnLinkName));
            shape->where.add(", '') = ''");
        } else {
            shape->where.add(" AND plx_fold(").append(valueOf(only->columnLinkName));
            shape->where.add(") = plx_fold(?)", only->value);
        }
    }

    Statement where = scopeOf(scope, report.formLinkName);
    where.append(shape->where);

    // The columns ordered by keep their keys from here on.
    KeyedOrder keyed;
    for (const auto& term : shape->orders) {
        auto id = m_impl->keyedColumn(scope, report.formLinkName, term.linkName, term.recipe);
        if (!id) return Base::makeUnexpected(id.error());
        keyed.keyed.push_back(*id);
    }
    // The page's records first, then one row per stored value of theirs:
    // SQLite hands over the texts as they are, with no object to build and
    // parse again for every record.
    Statement query;
    query.add("SELECT r.seq, r.record_id");
    for (std::size_t i = 0; i < shape->groupColumns.size(); ++i)
        query.add(", k" + std::to_string(i) + ".group_id");
    if (keyed.keyed.empty())
        query.add(recordsOf(*shape)).append(where);
    else {
        query.append(orderedRecords(keyed));
        query.append(where);
    }

    const std::string key = fingerprint(where);
    std::optional<Impl::Continuation> continuation;
    if (shape->defaultOrder) {
        auto found = m_impl->continuations.find(key);
        if (found != m_impl->continuations.end() && found->second.nextStart == startIndex)
            continuation = found->second;
    }
    if (continuation) query.add(" AND r.seq > ?", continuation->lastSeq);
    query.add(" ORDER BY ");
    for (std::size_t i = 0; i < shape->orders.size(); ++i) {
        const auto& term = shape->orders[i];
        query.add("k" + std::to_string(i) + (term.grouped ? ".group_key" : ".sort_key") +
                  (term.descending ? " DESC, " : ", "));
    }
    query.add(keyed.keyed.empty() ? "r.seq" : "k0.seq");
    query.add(" LIMIT ?", static_cast<long long>(limit) + 1);
    query.add(" OFFSET ?", continuation ? 0LL : static_cast<long long>(startIndex - 1));

    const std::size_t keyCount = shape->groupColumns.size();
    // The page's records are built where they stay; the one past the page
    // only says that more follow.
    std::vector<Record> records;
    std::vector<long long> seqs;
    std::vector<Blob> groupKeys;
    const std::size_t pageSize = std::size_t(limit);
    records.reserve(std::min<std::size_t>(pageSize, 4096));
    seqs.reserve(records.capacity());
    bool more = false;
    auto ran = m_impl->run(query, [&](sqlite3_stmt* stmt) {
        if (records.size() == pageSize) {
            more = true;
            return;
        }
        seqs.push_back(sqlite3_column_int64(stmt, 0));
        records.emplace_back().recordID = columnText(stmt, 1);
        for (std::size_t k = 0; k < keyCount; ++k) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, int(2 + k)));
            groupKeys.push_back(
                Blob{std::string(bytes ? bytes : "", std::size_t(sqlite3_column_bytes(stmt, int(2 + k))))});
        }
    });
    if (ran) return Base::makeUnexpected(*ran);

    if (!records.empty() && !shape->visibleColumns.empty()) {
        // Every record of the page holds the one copy of each column.
        std::vector<SharedColumn> columns;
        columns.reserve(shape->visibleColumns.size());
        for (auto& column : shape->visibleColumns) columns.emplace_back(std::move(column));
        // One slot per name, in the order of the names: a column shown twice
        // reads the same text.
        std::vector<std::string_view> names;
        names.reserve(columns.size());
        for (const auto& column : columns) names.push_back(column->linkName);
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        const std::size_t slotCount = names.size();
        std::vector<std::size_t> slotOfColumn;
        slotOfColumn.reserve(columns.size());
        for (const auto& column : columns)
            slotOfColumn.push_back(
                std::size_t(std::lower_bound(names.begin(), names.end(), column->linkName) - names.begin()));
        std::vector<char> plain;
        plain.reserve(columns.size());
        for (const auto& column : columns) plain.push_back(storesText(*column));
        // Where each record sits in the page, by its number.
        std::vector<std::pair<long long, std::size_t>> bySeq;
        bySeq.reserve(records.size());
        std::string seqList = "[";
        seqList.reserve(records.size() * 8 + 2);
        char digits[24];
        for (std::size_t i = 0; i < records.size(); ++i) {
            bySeq.emplace_back(seqs[i], i);
            if (i) seqList += ',';
            seqList.append(digits, std::to_chars(digits, digits + sizeof digits, seqs[i]).ptr);
        }
        seqList += ']';
        if (!std::is_sorted(bySeq.begin(), bySeq.end())) std::sort(bySeq.begin(), bySeq.end());
        // The page's texts are copied out of SQLite's rows into one buffer,
        // and from there once into the values that keep them.
        using TextSlot = Impl::TextSlot;
        auto& texts = m_impl->pageTexts;
        texts.start(records.size() * slotCount);
        // Each record's values are one range of the table's key; the ones
        // of columns not shown are passed over here rather than looked up
        // name by name.
        Statement values;
        values.add(
            "SELECT seq, column_name, value FROM record_values WHERE seq IN (SELECT value FROM json_each(?))",
            std::move(seqList));
        // The values come record by record in the order of their numbers,
        // each record's in the order of their names, as the table's key
        // holds them: the record and the name are most often the ones after
        // those before, found with one comparison each.
        constexpr std::size_t none = std::size_t(-1);
        long long currentSeq = 0;
        std::size_t recordSlots = none, nextRecord = 0, nextName = 0;
        bool first = true;
        ran = m_impl->run(values, [&](sqlite3_stmt* stmt) {
            const long long seq = sqlite3_column_int64(stmt, 0);
            if (first || seq != currentSeq) {
                first = false;
                currentSeq = seq;
                nextName = 0;
                auto at = bySeq.begin() + std::ptrdiff_t(std::min(nextRecord, bySeq.size()));
                if (at == bySeq.end() || at->first != seq)
                    at = std::lower_bound(bySeq.begin(), bySeq.end(),
                                          std::pair<long long, std::size_t>(seq, 0));
                if (at == bySeq.end() || at->first != seq) {
                    recordSlots = none;
                    return;
                }
                recordSlots = at->second * slotCount;
                nextRecord = std::size_t(at - bySeq.begin()) + 1;
            }
            if (recordSlots == none) return;
            const std::string_view name = columnView(stmt, 1);
            if (nextName >= slotCount || !sameText(names[nextName], name)) {
                const auto found = std::lower_bound(names.begin(), names.end(), name);
                if (found == names.end() || *found != name) return;
                nextName = std::size_t(found - names.begin());
            }
            texts.slots[recordSlots + nextName++] = texts.append(columnView(stmt, 2));
        });
        if (ran) {
            texts.release();
            return Base::makeUnexpected(*ran);
        }
        for (std::size_t r = 0; r < records.size(); ++r) {
            const TextSlot* recordTexts = texts.slots.data() + r * slotCount;
            std::size_t count = 0;
            for (const std::size_t slot : slotOfColumn) count += recordTexts[slot].offset != TextSlot::none;
            auto& recordValues = records[r].values;
            recordValues.reserve(count);
            for (std::size_t i = 0; i < slotOfColumn.size(); ++i) {
                const TextSlot& slot = recordTexts[slotOfColumn[i]];
                if (slot.offset == TextSlot::none) continue;
                recordValues.emplace_back(columns[i],
                                          StoredValueMaker{*columns[i], texts.text(slot), plain[i] != 0});
            }
        }
        texts.release();
    }

    ListReport page = m_impl->describe(scope, report, *shape, configuration);
    page.kind = ChildReport::Kind::list;
    page.shouldLoadMore = more;

    if (shape->defaultOrder && !records.empty()) {
        m_impl->remember(key, {startIndex + int(records.size()), seqs.back()});
    }

    if (keyCount > 0) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            const auto group = groupKeys.begin() + std::ptrdiff_t(i * keyCount);
            if (i == 0 ||
                !std::equal(group, group + std::ptrdiff_t(keyCount), group - std::ptrdiff_t(keyCount),
                            [](const Blob& a, const Blob& b) { return a.bytes == b.bytes; })) {
                auto& made = page.groups.emplace_back(
                    Group{true, shape->groupColumns, {}, std::nullopt, std::nullopt});
                // The store's own key: pages are joined by it, not by the text shown.
                made.key.emplace();
                for (std::size_t k = 0; k < keyCount; ++k)
                    made.key->push_back((group + std::ptrdiff_t(k))->bytes);
            }
            page.groups.back().records.push_back(records[i]);
        }
    }
    page.records.appendChunk(std::move(records));
    if (keyCount > 0) {
        if (auto error = countGroups(*m_impl, *shape, keyed, where, page.groups, groupKeys))
            return Base::makeUnexpected(*error);
    }

    if (withTotal) {
        Statement counting;
        std::optional<long long> total;
        if (shape->where.sql.empty()) total = m_impl->keptRecordCount(scope, report.formLinkName);
        if (!total) {
            if (shape->keptCount && !only)
                counting = std::move(*shape->keptCount);
            else
                counting.add("SELECT count(*)" + recordsOf(*shape)).append(where);
            if (auto error = m_impl->run(
                    counting, [&](sqlite3_stmt* stmt) { total = sqlite3_column_int64(stmt, 0); })) {
                return Base::makeUnexpected(*error);
            }
        }
        page.totalRecords = int(total.value_or(0));
    }
    return page;
}

Result<ChildReport> ReportRecordStore::fetchMap(const Scope& scope, const ReportDefinition& report,
                                                const ReportAPIConfiguration& configuration,
                                                const std::optional<MapArea>& area) {
    if (!report.map)
        return Base::makeUnexpected(failure("The report \"" + report.displayName + "\" is no map."));
    const auto& map = *report.map;
    std::lock_guard lock(m_impl->mutex);
    const SearchedColumns searched = [&](const std::string& column) {
        return m_impl->searchedColumn(scope, report.formLinkName, column);
    };
    auto shape = shapeOf(report, configuration, &searched);
    if (!shape) return Base::makeUnexpected(shape.error());

    std::vector<std::string> visibleNames;
    for (const auto& column : shape->visibleColumns) visibleNames.push_back(column.linkName);

    Statement distance;
    distance.add("plx_distance(").append(valueOf(map.latitudeColumn));
    distance.add(", ").append(valueOf(map.longitudeColumn));
    distance.add(", ?", area ? area->centre.latitude : 0.0).add(", ?)", area ? area->centre.longitude : 0.0);

    Statement query;
    query.add(
        "SELECT r.record_id, (SELECT json_group_object(column_name, value) FROM record_values WHERE seq = "
        "r.seq AND column_name IN (SELECT value FROM json_each(?))), ",
        jsonList(visibleNames));
    query.append(valueOf(map.latitudeColumn));
    query.add(", ").append(valueOf(map.longitudeColumn));
    query.add(" FROM records r WHERE ").append(scopeOf(scope, report.formLinkName));
    query.append(shape->where);
    // Only records with a place; within the distance when a centre is given.
    query.add(" AND ").append(distance);
    if (area) {
        query.add(" <= ?", area->kilometres);
    } else {
        query.add(" IS NOT NULL");
    }
    query.add(" ORDER BY r.seq");

    std::vector<Record> records;
    std::optional<Base::Error> decodeError;
    const std::vector<SharedColumn> columns(shape->visibleColumns.begin(), shape->visibleColumns.end());
    auto ran = m_impl->run(query, [&](sqlite3_stmt* stmt) {
        Record record;
        record.recordID = columnText(stmt, 0);
        const json values = json::parse(columnText(stmt, 1), nullptr, false);
        if (!values.is_object()) {
            decodeError = failure("A stored record cannot be read.");
            return;
        }
        for (const auto& column : columns) {
            // The store writes each value as text; anything else was never written here.
            const auto* found = jsonreading::find(values, column->linkName);
            if (!found || !found->is_string()) continue;
            record.values.push_back(
                RecordValue{column, storedValue(*column, jsonreading::textValue(*found, column->linkName))});
        }
        // The statement kept only texts that are degrees.
        record.location = Location{sqlite3_column_double(stmt, 2), sqlite3_column_double(stmt, 3)};
        record.mapFormattingDetails = map.icon;
        records.push_back(std::move(record));
    });
    if (ran) return Base::makeUnexpected(*ran);
    if (decodeError) return Base::makeUnexpected(*decodeError);

    ChildReport answer = m_impl->describe(scope, report, *shape, configuration);
    answer.kind = ChildReport::Kind::map;
    answer.mapInfo = map.info;
    answer.totalRecords = int(records.size());
    answer.records.appendChunk(std::move(records));
    return answer;
}

Result<int> ReportRecordStore::count(const Scope& scope, const ReportDefinition& report,
                                     const ReportAPIConfiguration& configuration) {
    std::lock_guard lock(m_impl->mutex);
    const SearchedColumns searched = [&](const std::string& column) {
        return m_impl->searchedColumn(scope, report.formLinkName, column);
    };
    auto shape = shapeOf(report, configuration, &searched);
    if (!shape) return Base::makeUnexpected(shape.error());
    if (shape->where.sql.empty() && !shape->keptCount)
        if (auto total = m_impl->keptRecordCount(scope, report.formLinkName)) return int(*total);
    Statement counting;
    if (shape->keptCount) {
        counting = std::move(*shape->keptCount);
    } else {
        counting.add("SELECT count(*)" + recordsOf(*shape)).append(scopeOf(scope, report.formLinkName));
        counting.append(shape->where);
    }
    long long total = 0;
    if (auto error =
            m_impl->run(counting, [&](sqlite3_stmt* stmt) { total = sqlite3_column_int64(stmt, 0); })) {
        return Base::makeUnexpected(*error);
    }
    return int(total);
}

Result<ReportRecordStore::FilterValuesPage> ReportRecordStore::filterValues(const Scope& scope,
                                                                            const ReportDefinition& report,
                                                                            const std::string& filterLinkName,
                                                                            int start, int limit) {
    if (!report.filter(filterLinkName) || !report.column(filterLinkName)) {
        return Base::makeUnexpected(
            failure("The report \"" + report.displayName + "\" has no filter \"" + filterLinkName + "\"."));
    }
    if (start < 1 || limit < 1) return Base::makeUnexpected(failure("A page of filter values starts at 1."));
    // One more than asked tells whether the page is the last.
    Statement query;
    query.add("SELECT DISTINCT v FROM (SELECT ").append(valueOf(filterLinkName));
    query.add(" AS v FROM records r WHERE ").append(scopeOf(scope, report.formLinkName));
    query.add(") WHERE coalesce(v, '') <> '' ORDER BY ");
    // A date or number filter lists its values in their own order.
    if (const char* function = keyFunction(valueKind(*report.column(filterLinkName))))
        query.add(std::string(function) + "(v), ");
    query.add("v COLLATE PLX_ICU LIMIT ?", static_cast<long long>(limit) + 1);
    query.add(" OFFSET ?", static_cast<long long>(start - 1));
    FilterValuesPage page;
    std::lock_guard lock(m_impl->mutex);
    if (auto error = m_impl->run(query, [&](sqlite3_stmt* stmt) {
            page.values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        })) {
        return Base::makeUnexpected(*error);
    }
    page.saturated = page.values.size() <= std::size_t(limit);
    if (!page.saturated) page.values.pop_back();
    return page;
}

Result<std::vector<AggregateSummaryInfo>> ReportRecordStore::aggregates(
    const Scope& scope, const ReportDefinition& report, const ReportAPIConfiguration& configuration) {
    std::lock_guard lock(m_impl->mutex);
    const SearchedColumns searched = [&](const std::string& column) {
        return m_impl->searchedColumn(scope, report.formLinkName, column);
    };
    auto shape = shapeOf(report, configuration, &searched);
    if (!shape) return Base::makeUnexpected(shape.error());
    std::vector<AggregateSummaryInfo> out;
    for (const auto& column : shape->visibleColumns) {
        if (!isNumberField(column.type)) continue;
        Statement query;
        // The figures come in the column's own format: as many decimals as its values show.
        query
            .add(
                "SELECT min(n), max(n), avg(n), sum(n), max(CASE WHEN instr(t, '.') > 0 THEN length(t) - "
                "instr(t, '.') ELSE 0 END) FROM (SELECT plx_number(")
            .append(valueOf(column.linkName));
        query.add(") AS n, trim(").append(valueOf(column.linkName));
        query.add(") AS t FROM records r WHERE ").append(scopeOf(scope, report.formLinkName));
        query.append(shape->where);
        // Texts that are no number are left out rather than counted as 0.
        query.add(") WHERE n IS NOT NULL");
        if (auto error = m_impl->run(query, [&](sqlite3_stmt* stmt) {
                const int decimals = std::clamp(sqlite3_column_int(stmt, 4), 0, 10);
                const auto figure = [&](int i) -> std::optional<std::string> {
                    if (sqlite3_column_type(stmt, i) == SQLITE_NULL) return std::nullopt;
                    std::ostringstream text;
                    text.imbue(std::locale::classic());
                    text << std::fixed << std::setprecision(decimals) << sqlite3_column_double(stmt, i);
                    return text.str();
                };
                out.push_back(
                    {column.displayName, column.linkName, figure(2), figure(0), figure(1), figure(3)});
            })) {
            return Base::makeUnexpected(*error);
        }
    }
    return out;
}

Result<std::string> ReportRecordStore::Impl::insert(const Scope& scope, const std::string& formLinkName,
                                                    const Values& values,
                                                    const std::optional<std::string>& recordID,
                                                    const KeyedWrite* keyed) {
    std::lock_guard lock(mutex);
    if (!isOpen()) return Base::makeUnexpected(failure("The report store is not open."));
    std::string madeID;
    auto error = transaction([&]() -> std::optional<Base::Error> {
        if (keyed) {
            // Kept before: the retry of a write whose answer was lost.
            bool held = false;
            Statement find;
            find.add("SELECT answer FROM write_keys WHERE write_key = ?", keyed->key)
                .add(" AND kind = ?", keyed->kind);
            if (auto failed = run(find, [&](sqlite3_stmt* row) {
                    held = true;
                    madeID = columnText(row, 0);
                }))
                return failed;
            if (held) return std::nullopt;
        }
        if (recordID) {
            // Made before (a retry after the answer was lost): nothing more to do.
            bool held = false;
            Statement find;
            find.add("SELECT 1 FROM records r WHERE ").append(scopeOf(scope, formLinkName));
            find.add(" AND r.record_id = ?", *recordID);
            if (auto failed = run(find, [&](sqlite3_stmt*) { held = true; })) return failed;
            madeID = *recordID;
            if (held) return std::nullopt;
        }
        long long next = 0;
        if (auto failed = nextSeq(next)) return failed;
        if (!recordID) madeID = std::to_string(4500000000000000LL + next);
        Statement record;
        record.add("INSERT INTO records (seq, owner, app, form, record_id) VALUES (?", next)
            .add(", ?", scope.owner)
            .add(", ?", scope.app)
            .add(", ?", formLinkName)
            .add(", ?)", madeID);
        if (auto failed = run(record)) return failed;
        if (auto failed = writeValues(next, values)) return failed;
        if (auto failed = refreshKeys(next, next)) return failed;
        if (!keyed) return std::nullopt;
        Statement key;
        key.add("INSERT INTO write_keys (write_key, kind, answer) VALUES (?", keyed->key)
            .add(", ?", keyed->kind)
            .add(", ?)", madeID);
        return run(key);
    });
    if (error) return Base::makeUnexpected(*error);
    return madeID;
}

Result<std::string> ReportRecordStore::insert(const Scope& scope, const std::string& formLinkName,
                                              const Values& values,
                                              const std::optional<std::string>& recordID) {
    return m_impl->insert(scope, formLinkName, values, recordID, nullptr);
}

Result<std::string> ReportRecordStore::insert(const Scope& scope, const std::string& formLinkName,
                                              const Values& values, const KeyedWrite& keyed) {
    return m_impl->insert(scope, formLinkName, values, std::nullopt, &keyed);
}

Result<std::string> ReportRecordStore::reserveRecordID() {
    std::lock_guard lock(m_impl->mutex);
    if (!m_impl->isOpen()) return Base::makeUnexpected(failure("The report store is not open."));
    long long next = 0;
    if (auto error = m_impl->transaction([&] { return m_impl->nextSeq(next); }))
        return Base::makeUnexpected(*error);
    return std::to_string(4500000000000000LL + next);
}

Result<bool> ReportRecordStore::isSeeded(const Scope& scope, const ReportDefinition& report) {
    if (report.seedCount <= 0) return true;
    bool seeded = false;
    std::lock_guard lock(m_impl->mutex);
    if (auto error = m_impl->run(seedMarker(scope, report), [&](sqlite3_stmt*) { seeded = true; }))
        return Base::makeUnexpected(*error);
    return seeded;
}

Result<Base::Unit> ReportRecordStore::seedIfNeeded(const Scope& scope, const ReportDefinition& report) {
    auto seeded = isSeeded(scope, report);
    if (!seeded) return Base::makeUnexpected(seeded.error());
    if (*seeded) return Base::Unit{};
    // A store in memory is its own database.
    const SeedTurn turn({m_impl->file.empty() ? std::to_string(reinterpret_cast<std::uintptr_t>(m_impl.get()))
                                              : m_impl->file.string(),
                         scope.owner, scope.app, report.linkName});
    // A store on disk seeds on a connection of its own, so its other calls
    // (another report's page, say) go on meanwhile; one in memory has only
    // the one connection.
    std::optional<Impl> own;
    std::unique_lock<std::mutex> lock;
    if (!m_impl->file.empty()) own.emplace(m_impl->file);
    if (!own) lock = std::unique_lock(m_impl->mutex);
    Impl& seeder = own ? *own : *m_impl;
    if (!seeder.isOpen()) return Base::makeUnexpected(m_impl->closedError());
    if (seeder.isReadOnly()) return Base::makeUnexpected(seeder.readOnlyError());

    // Every value the seed writes follows its record's row: checking each
    // one's record again costs a third of the seed.
    seeder.exec("PRAGMA foreign_keys = OFF");
    auto error = seeder.seedInParts(scope, report);
    seeder.exec("PRAGMA foreign_keys = ON");
    if (error) return Base::makeUnexpected(*error);
    return Base::Unit{};
}

Result<Base::Unit> ReportRecordStore::setSavedOffline(const Scope& scope, const std::string& reportLinkName,
                                                      bool saved) {
    Statement statement;
    if (saved) {
        statement.add("INSERT OR IGNORE INTO offline_reports (owner, app, report) VALUES (?", scope.owner)
            .add(", ?", scope.app)
            .add(", ?)", reportLinkName);
    } else {
        statement.add("DELETE FROM offline_reports WHERE owner = ?", scope.owner)
            .add(" AND app = ?", scope.app)
            .add(" AND report = ?", reportLinkName);
    }
    std::lock_guard lock(m_impl->mutex);
    if (auto error = m_impl->run(statement)) return Base::makeUnexpected(*error);
    return Base::Unit{};
}

Result<Base::Unit> ReportRecordStore::setNotificationEnabled(const Scope& scope,
                                                             const std::string& reportLinkName,
                                                             bool enabled) {
    Statement statement;
    statement
        .add("INSERT OR REPLACE INTO report_notifications (owner, app, report, enabled) VALUES (?",
             scope.owner)
        .add(", ?", scope.app)
        .add(", ?", reportLinkName)
        .add(", ?)", static_cast<long long>(enabled ? 1 : 0));
    std::lock_guard lock(m_impl->mutex);
    if (auto error = m_impl->run(statement)) return Base::makeUnexpected(*error);
    return Base::Unit{};
}

bool ReportRecordStore::isSavedOffline(const Scope& scope, const std::string& reportLinkName) {
    Statement statement;
    statement.add("SELECT 1 FROM offline_reports WHERE owner = ?", scope.owner)
        .add(" AND app = ?", scope.app)
        .add(" AND report = ?", reportLinkName);
    bool saved = false;
    std::lock_guard lock(m_impl->mutex);
    m_impl->run(statement, [&](sqlite3_stmt*) { saved = true; });
    return saved;
}

Result<std::vector<ReportRecordStore::StoredRecord>> ReportRecordStore::formRecords(
    const Scope& scope, const std::string& formLinkName) {
    Statement statement;
    statement
        .add(
            "SELECT r.record_id, v.column_name, v.value FROM records r LEFT JOIN record_values v ON v.seq = "
            "r.seq WHERE r.owner = ?",
            scope.owner)
        .add(" AND r.app = ?", scope.app)
        .add(" AND r.form = ? ORDER BY r.seq, v.column_name", formLinkName);
    auto text = [](sqlite3_stmt* stmt, int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return std::string(bytes ? bytes : "", std::size_t(sqlite3_column_bytes(stmt, column)));
    };
    std::vector<StoredRecord> records;
    std::lock_guard lock(m_impl->mutex);
    if (auto error = m_impl->run(statement, [&](sqlite3_stmt* stmt) {
            auto id = text(stmt, 0);
            if (records.empty() || records.back().recordID != id) records.push_back({id, {}});
            if (sqlite3_column_type(stmt, 1) != SQLITE_NULL)
                records.back().values.emplace_back(text(stmt, 1), text(stmt, 2));
        })) {
        return Base::makeUnexpected(*error);
    }
    return records;
}

Result<std::vector<ReportRecordStore::LookupRecord>> ReportRecordStore::lookupRecords(
    const Scope& scope, const std::string& formLinkName, const std::string& displayColumn,
    const std::string& search, int start, int limit) {
    if (start < 0 || limit < 0) return Base::makeUnexpected(failure("A lookup page starts and runs from 0."));
    Statement statement;
    statement.add("SELECT r.record_id, coalesce(").append(valueOf(displayColumn));
    statement.add(", '') FROM records r WHERE r.owner = ?", scope.owner)
        .add(" AND r.app = ?", scope.app)
        .add(" AND r.form = ?", formLinkName);
    if (!search.empty()) {
        statement.add(" AND plx_match(").append(valueOf(displayColumn));
        statement.add(", ?, 0)", search);
    }
    statement.add(" ORDER BY r.seq LIMIT ?", static_cast<long long>(limit))
        .add(" OFFSET ?", static_cast<long long>(start));
    auto text = [](sqlite3_stmt* stmt, int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return std::string(bytes ? bytes : "", std::size_t(sqlite3_column_bytes(stmt, column)));
    };
    std::vector<LookupRecord> records;
    std::lock_guard lock(m_impl->mutex);
    if (auto error = m_impl->run(statement, [&](sqlite3_stmt* stmt) {
            records.push_back({text(stmt, 0), text(stmt, 1)});
        })) {
        return Base::makeUnexpected(*error);
    }
    return records;
}

}  // namespace RIRavaRodidirov::Reports

// --- Edits of existing records --------------------------------------------------------------

namespace RIRavaRodidirov::Reports {

namespace {

Base::Error unknownRecord(const std::string& recordID) {
    return Base::makeError<Base::GenericError>("No record \"" + recordID + "\" exists.");
}

template <class Store>
std::optional<Base::Error> sequenceOf(Store& impl, const ReportRecordStore::Scope& scope,
                                      const std::string& form, const std::string& recordID, long long& seq) {
    seq = 0;
    Statement find;
    find.add("SELECT seq FROM records r WHERE ");
    find.append(scopeOf(scope, form));
    find.add(" AND r.record_id = ?", recordID);
    if (auto error = impl.run(find, [&](sqlite3_stmt* stmt) { seq = sqlite3_column_int64(stmt, 0); }))
        return error;
    if (seq == 0) return unknownRecord(recordID);
    return std::nullopt;
}

// Inside an edit's transaction: a key already kept gives back the answer it
// was kept with and the edit is not made again; else the edit is made and
// its key kept with the edit's answer.
template <class Store, class Edit>
std::optional<Base::Error> onceForKey(Store& impl, const std::optional<ReportRecordStore::KeyedWrite>& keyed,
                                      std::string& answer, Edit&& edit) {
    if (keyed) {
        bool held = false;
        Statement find;
        find.add("SELECT answer FROM write_keys WHERE write_key = ?", keyed->key)
            .add(" AND kind = ?", keyed->kind);
        if (auto failed = impl.run(find, [&](sqlite3_stmt* row) {
                held = true;
                answer = columnText(row, 0);
            }))
            return failed;
        if (held) return std::nullopt;
    }
    if (auto failed = edit(answer)) return failed;
    if (!keyed) return std::nullopt;
    Statement key;
    key.add("INSERT INTO write_keys (write_key, kind, answer) VALUES (?", keyed->key)
        .add(", ?", keyed->kind)
        .add(", ?)", answer);
    return impl.run(key);
}

}  // namespace

Result<ReportRecordStore::Values> ReportRecordStore::values(const Scope& scope,
                                                            const std::string& formLinkName,
                                                            const std::string& recordID) {
    std::lock_guard lock(m_impl->mutex);
    long long seq = 0;
    if (auto error = sequenceOf(*m_impl, scope, formLinkName, recordID, seq))
        return Base::makeUnexpected(*error);
    Values found;
    Statement read;
    read.add("SELECT column_name, value FROM record_values WHERE seq = ?", seq);
    if (auto error = m_impl->run(read, [&](sqlite3_stmt* stmt) {
            found.emplace_back(columnText(stmt, 0), columnText(stmt, 1));
        })) {
        return Base::makeUnexpected(*error);
    }
    return found;
}

Result<Base::Unit> ReportRecordStore::remove(const Scope& scope, const std::string& formLinkName,
                                             const std::vector<std::string>& recordIDs,
                                             const std::optional<KeyedWrite>& keyed) {
    std::lock_guard lock(m_impl->mutex);
    auto error = m_impl->transaction([&]() -> std::optional<Base::Error> {
        std::string answer;
        return onceForKey(*m_impl, keyed, answer, [&](std::string&) -> std::optional<Base::Error> {
            for (const auto& recordID : recordIDs) {
                long long seq = 0;
                // A record named twice was removed by its first mention.
                if (auto missing = sequenceOf(*m_impl, scope, formLinkName, recordID, seq)) {
                    if (std::count(recordIDs.begin(), recordIDs.end(), recordID) > 1) continue;
                    return missing;
                }
                if (auto failed = m_impl->dropKeys(seq, seq)) return failed;
                if (auto failed = m_impl->run(Statement{}.add("DELETE FROM records WHERE seq = ?", seq)))
                    return failed;
            }
            return std::nullopt;
        });
    });
    if (error) return Base::makeUnexpected(*error);
    return Base::Unit{};
}

Result<std::vector<std::string>> ReportRecordStore::duplicate(const Scope& scope,
                                                              const std::string& formLinkName,
                                                              const std::vector<std::string>& recordIDs,
                                                              const std::optional<KeyedWrite>& keyed) {
    std::lock_guard lock(m_impl->mutex);
    std::vector<std::string> copies;
    // The copies' IDs, kept with the key one to a line.
    std::string answer;
    auto error = m_impl->transaction([&]() -> std::optional<Base::Error> {
        return onceForKey(*m_impl, keyed, answer, [&](std::string& made) -> std::optional<Base::Error> {
            for (const auto& recordID : recordIDs) {
                long long seq = 0;
                if (auto missing = sequenceOf(*m_impl, scope, formLinkName, recordID, seq)) return missing;
                long long next = 0;
                if (auto failed = m_impl->nextSeq(next)) return failed;
                std::string copyID = std::to_string(4500000000000000LL + next);
                Statement record;
                record.add("INSERT INTO records (seq, owner, app, form, record_id) VALUES (?", next)
                    .add(", ?", scope.owner)
                    .add(", ?", scope.app)
                    .add(", ?", formLinkName)
                    .add(", ?)", copyID);
                if (auto failed = m_impl->run(record)) return failed;
                Statement values;
                values.add("INSERT INTO record_values (seq, column_name, value) SELECT ?", next)
                    .add(", column_name, value FROM record_values WHERE seq = ?", seq);
                if (auto failed = m_impl->run(values)) return failed;
                if (auto failed = m_impl->refreshKeys(next, next)) return failed;
                made += (made.empty() ? "" : "\n") + copyID;
            }
            return std::nullopt;
        });
    });
    if (error) return Base::makeUnexpected(*error);
    for (std::size_t at = 0; at < answer.size();) {
        const auto end = std::min(answer.find('\n', at), answer.size());
        copies.push_back(answer.substr(at, end - at));
        at = end + 1;
    }
    return copies;
}

Result<Base::Unit> ReportRecordStore::update(const Scope& scope, const std::string& formLinkName,
                                             const std::vector<std::string>& recordIDs, const Values& values,
                                             const std::optional<KeyedWrite>& keyed) {
    std::lock_guard lock(m_impl->mutex);
    auto error = m_impl->transaction([&]() -> std::optional<Base::Error> {
        std::string answer;
        return onceForKey(*m_impl, keyed, answer, [&](std::string&) -> std::optional<Base::Error> {
            for (const auto& recordID : recordIDs) {
                long long seq = 0;
                if (auto missing = sequenceOf(*m_impl, scope, formLinkName, recordID, seq)) return missing;
                if (auto failed = m_impl->writeValues(seq, values)) return failed;
                if (auto failed = m_impl->refreshKeys(seq, seq)) return failed;
            }
            return std::nullopt;
        });
    });
    if (error) return Base::makeUnexpected(*error);
    return Base::Unit{};
}

}  // namespace RIRavaRodidirov::Reports
