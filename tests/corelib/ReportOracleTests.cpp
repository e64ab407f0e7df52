// The record store's sort, group (with counts), filter and totals checked
// against a reference worked out here from the stored values alone: every
// column type a report can have, values of its kind and texts that are not,
// missing and empty values, over enough records to span pages. The reference
// reads each text as its column's kind with parsers of its own and orders
// with the collator the store documents; it never runs the store's SQL.

#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/Report/ReportRecordStore.h"
#include "RIRavaRodidirov/SearchableColumn.h"

#include <gtest/gtest.h>
#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <locale>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

using namespace RIRavaRodidirov;
using Reports::ReportRecordStore;

namespace {

// How a column's texts are read. Number, date, dateTime and time give keyOf a numeric value to
// compare; text and decision never do, so their records are compared by collation or by folded
// text.
enum class Kind { text, number, date, dateTime, time, decision };

// Codes without a case of their own read as text, including those that ordered() refuses. Such
// columns are still filled from the text pool and searched as text.
Kind kindOf(int code) {
    if (code >= 5 && code <= 8) return Kind::number;
    if (code == ColumnTypes::date) return Kind::date;
    if (code == ColumnTypes::dateTime) return Kind::dateTime;
    if (code == ColumnTypes::time) return Kind::time;
    if (code == ColumnTypes::decision) return Kind::decision;
    return Kind::text;
}

// The types a list report orders by (the rest are files, media and web content).
bool ordered(int code) {
    // These codes are skipped by the sort and group tests only. The fixture still gives them
    // values and the filter test still searches them, so a code added here loses two of its
    // checks, not all.
    static const std::set<int> unordered{10, 11, 12, 14, 15, 25, 26, 27, 28, 31};
    return !unordered.contains(code);
}

// --- The reference's own reading of values ---------------------------------------------------

std::string trim(const std::string& text) {
    // Only blanks are cut, not tabs or line ends. A text of blanks alone gives an empty one, which
    // the early return needs because there is no first character to start from.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The whole trimmed text has to be a number: " 7 " reads as 7 and "1e3" as 1000, while "12abc",
// "1,5" and "0x1A" give none and are then ordered and grouped as texts.
std::optional<double> asNumber(const std::string& raw) {
    const std::string text = trim(raw);
    if (text.empty()) return std::nullopt;
    // A digit is required on at least one side of the point, so "5." and ".5" pass but "." does
    // not. Matching the shape first keeps the stream from accepting the leading "12" of "12abc".
    static const std::regex shape(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
    if (!std::regex_match(text, shape)) return std::nullopt;
    std::istringstream in(text);
    // The classic locale makes the point the decimal sign whatever locale the process runs under.
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// Seconds of a wall-clock day, 12-hour clock read; none for other texts.
std::optional<int> asClock(const std::string& text) {
    // Seconds and the AM or PM mark are optional, and blanks may stand before the mark. The
    // pattern allows none at either end, so callers trim first.
    static const std::regex shape(R"(([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))? *([AaPp][Mm])?)");
    std::smatch m;
    if (!std::regex_match(text, m, shape)) return std::nullopt;
    int hour = std::stoi(m[1]);
    const int minute = std::stoi(m[2]);
    const int second = m[3].matched ? std::stoi(m[3]) : 0;
    if (m[4].matched) {
        // With a mark the hour runs from 1 to 12, so "13:00 PM" and "0:30 AM" are refused rather
        // than wrapped.
        if (hour < 1 || hour > 12) return std::nullopt;
        const bool pm = m[4].str()[0] == 'p' || m[4].str()[0] == 'P';
        // Twelve counts as zero before the half day is added: "12:00 AM" gives 0, "12:00 PM" gives
        // 12 and "9:05 pm" gives 21, which is 75900 seconds. "01:00 PM" and "13:00" come out
        // equal.
        hour = (hour == 12 ? 0 : hour) + (pm ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return hour * 3600 + minute * 60 + second;
}

// A date or date-time as days since 0001-01-01 times 86400 plus seconds.
std::optional<long long> asMoment(const std::string& raw) {
    const std::string text = trim(raw);
    // Both shapes take an optional clock after a blank or a T, and it is captured whole for
    // asClock to judge. Thus "2026-03-02T21:00:00" and "02-Mar-2026 09:00 PM" give the same
    // moment.
    static const std::regex named(R"(([0-9]{1,2})-([A-Za-z]{3})-([0-9]{4})(?:[ T] *(.+))?)");
    static const std::regex iso(R"(([0-9]{4})-([0-9]{2})-([0-9]{2})(?:[ T] *(.+))?)");
    static const char* names[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                  "jul", "aug", "sep", "oct", "nov", "dec"};
    std::smatch m;
    int year = 0, month = 0, day = 0;
    std::string clock;
    if (std::regex_match(text, m, named)) {
        day = std::stoi(m[1]);
        year = std::stoi(m[3]);
        std::string name = m[2];
        // Month names match in any case, so "02-mar-2026" is the same date as "02-Mar-2026". A
        // name not in the list leaves month at 0, which the range check below refuses.
        for (auto& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
        for (int i = 0; i < 12; ++i)
            if (name == names[i]) month = i + 1;
        // An unmatched group gives an empty string, so a date alone counts as midnight:
        // "02-Mar-2026" equals "02-Mar-2026 12:00 AM".
        clock = m[4];
    } else if (std::regex_match(text, m, iso)) {
        year = std::stoi(m[1]);
        month = std::stoi(m[2]);
        day = std::stoi(m[3]);
        clock = m[4];
    } else {
        return std::nullopt;
    }
    if (month < 1 || month > 12 || year < 1) return std::nullopt;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The table depends on the year, so "29-Feb-2028" is read and "31-Feb-2026" is not. A refused
    // date has no value and sorts among the texts. The month must be checked before it is used as
    // an index here.
    const int lengths[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (day < 1 || day > lengths[month - 1]) return std::nullopt;
    // Whole years, then whole months, then days, all counted from zero. For 2 March 2026 that is
    // 739616 days up to 1 January, plus 31 and 28, plus 1: 739676.
    long long days = 0;
    for (int y = 1; y < year; ++y) days += ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0) ? 366 : 365;
    for (int mo = 1; mo < month; ++mo) days += lengths[mo - 1];
    days += day - 1;
    int seconds = 0;
    if (!clock.empty()) {
        auto read = asClock(clock);
        // An unreadable clock refuses the whole text instead of falling back to its date, so a
        // valid date followed by "25:00" is no moment at all.
        if (!read) return std::nullopt;
        seconds = *read;
    }
    // No time zone enters the sum, so an hour that a clock change skips still has its place:
    // "08-Mar-2026 02:30:00" falls between 01:59 and 03:00 of that day.
    return days * 86400 + seconds;
}

// What a stored text is, read as its column's kind: a number, a moment, or
// none (texts, and texts the kind cannot read).
using Key = std::optional<double>;

// A missing value and an unreadable text both give none; callers that must tell them apart look at
// the text itself. Moments are whole seconds far below the limit of a double's exact integers, so
// the conversion loses nothing.
Key keyOf(Kind kind, const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    switch (kind) {
        case Kind::number:
            return asNumber(*text);
        case Kind::date:
        case Kind::dateTime:
            if (auto moment = asMoment(*text)) return double(*moment);
            return std::nullopt;
        case Kind::time:
            // asClock does not trim, unlike the other two readers, so it is done here.
            if (auto clock = asClock(trim(*text))) return double(*clock);
            return std::nullopt;
        case Kind::text:
        case Kind::decision:
            break;
    }
    return std::nullopt;
}

// Has to name the same kinds that keyOf gives values for: matches relies on it when it
// dereferences an operand's key, and operandsFor when it drops unreadable texts.
bool typed(Kind kind) {
    return kind == Kind::number || kind == Kind::date || kind == Kind::dateTime || kind == Kind::time;
}

const icu::Collator& collator() {
    static const std::unique_ptr<icu::Collator> made = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        c->setStrength(icu::Collator::SECONDARY);
        return c;
    }();
    return *made;
}

// Zero means equal at the collator's strength, not the same bytes. A caller that needs differing
// texts kept apart must compare further, as referenceOrder does.
int collate(const std::string& a, const std::string& b) {
    UErrorCode status = U_ZERO_ERROR;
    const auto r = collator().compareUTF8(a, b, status);
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

// Composed, then case folded: a text typed composed and one stored
// decomposed are one text.
std::string fold(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    const auto* nfc = icu::Normalizer2::getNFCInstance(status);
    auto unicode = nfc->normalize(icu::UnicodeString::fromUTF8(text), status);
    unicode.foldCase();
    unicode = nfc->normalize(unicode, status);
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

// --- The records --------------------------------------------------------------------------------

// Values of each kind: ordinary ones, the same value written two ways, the
// kind's edges, and texts it cannot read.
std::vector<std::string> poolOf(Kind kind) {
    // The order of each pool matters: operandsFor picks its operands by position among the
    // readable texts, and the fixture draws by index. Moving or adding an entry changes both the
    // records and the searches.
    switch (kind) {
        case Kind::number:
            // "12" and "12.00", and "0" and "-0.0", are pairs of one value, so each pair must
            // share a group and match the same equality search.
            return {"12",  "12.00", "-58",  "-3.5",     "0",   "1e3", "2491.00", "",    "abc",  "12abc",
                    " 7 ", "+4",    "-0.0", "99999.99", "0.1", "10",  "9",       "1,5", "0x1A", "3766.00"};
        // The second of March 2026 appears in three spellings that must count as one date.
        // "31-Feb-2026", "soon" and the empty text have no value.
        case Kind::date:
            return {"02-Mar-2026", "02-Apr-2026", "30-Mar-2026",
                    "01-Jan-2025", "31-Dec-2026", "29-Feb-2028",
                    "2026-03-02",  "31-Feb-2026", "",
                    "soon",        "9-Mar-2026",  "02-mar-2026",
                    "12-Mar-2026", "05-Mar-2026", "28-Feb-2027"};
        case Kind::dateTime:
            // Around the clock changes of New York and Europe: wall-clock times as written.
            return {"08-Mar-2026 01:59:00",
                    "08-Mar-2026 03:00:00",
                    "08-Mar-2026 02:30:00",
                    "01-Nov-2026 01:30:00",
                    "01-Nov-2026 01:15:00",
                    "29-Mar-2026 01:30:00",
                    "29-Mar-2026 02:30:00",
                    "02-Mar-2026 09:00 PM",
                    "02-Mar-2026 10:00:00",
                    "02-Mar-2026",
                    "",
                    "bad",
                    "02-Mar-2026 12:00 AM",
                    "2026-03-02T21:00:00",
                    "31-Dec-2025 23:59:59"};
        case Kind::time:
            return {"09:30 AM", "12:00 AM", "12:00 PM", "01:00 PM", "13:00",    "23:59:59", "00:00",
                    "9:05 pm",  "",         "noon",     "02:30",    "10:15:30", "11:59 PM"};
        case Kind::decision:
            // Only "true" and "TRUE" fold to the text that operator 49 looks for; the empty text
            // falls on the other side with the two spellings of false.
            return {"true", "false", "TRUE", "", "False"};
        case Kind::text:
            break;
    }
    // Two literals are split after a byte escape because the next letter, c or e, is a hexadecimal
    // digit and would otherwise be taken into the escape.
    return {"apple", "Apple", "APPLE", "Zebra",
            "\xC3\xA9"
            "clair",
            "Eclair",
            "stra\xC3\x9F"
            "e",
            "STRASSE", "", "10", "9", "a b", "\xE4\xB8\xAD\xE6\x96\x87", "\xF0\x9F\x98\x80 smile", "<b>x</b>",
            "O'Brien",
            // "Café" composed and decomposed.
            "Caf\xC3\xA9", "Cafe\xCC\x81", "zz top", "Mar", "02-Mar-2026"};
}

// The records and the reference's reading of them, built once for the suite. In ids, texts, keys
// and folds the first index is the same record; in the last three the second index is the column's
// code. The tests only read from it.
struct Fixture {
    // At 100 a page this makes exactly nine full pages, so groups and sort ties get cut at page
    // ends.
    static constexpr int recordCount = 900;
    static constexpr int pageSize = 100;

    ReportRecordStore store{{}};
    ReportRecordStore::Scope scope{"oracle", "app"};
    Reports::ReportDefinition report;
    std::vector<int> codes;
    // Record IDs in the order added, and each record's texts by column (none: no value).
    std::vector<std::string> ids;
    // No value means the column was left out of the insert; an empty string means it was stored
    // empty. The ordering and containment operators treat the two differently.
    std::vector<std::vector<std::optional<std::string>>> texts;
    // The same values as the reference reads them, once: its kind's value and the folded text.
    std::vector<std::vector<Key>> keys;
    // A missing value folds to the empty text, just as a stored empty one does.
    std::vector<std::vector<std::string>> folds;

    Fixture() {
        std::string document =
            R"({"linkName": "Oracle", "displayName": "Oracle", "form": "Oracle_Form", "columns": [)";
        // One column per type code, named "C" and the code. The codes run from 0 without a gap,
        // which is what lets a code serve as the index into a record's row.
        for (int code = 0; code < 32; ++code) {
            codes.push_back(code);
            document += (code ? "," : "") + std::string(R"({"linkName": "C)") + std::to_string(code) +
                        R"(", "displayName": "C)" + std::to_string(code) + R"(", "type": )" +
                        std::to_string(code) + "}";
        }
        document += "]}";
        auto decoded = Reports::ReportDefinition::decode(document);
        EXPECT_TRUE(decoded);
        report = *decoded;
        // The seed is fixed and values are picked by remainder, not through a library distribution
        // whose results may differ between implementations, so each run gets the same records.
        std::mt19937 random(78);
        for (int r = 0; r < recordCount; ++r) {
            ReportRecordStore::Values values;
            auto& row = texts.emplace_back();
            for (int code : codes) {
                const auto pool = poolOf(kindOf(code));
                // One value in twenty is missing altogether.
                if (random() % 20 == 0) {
                    // The empty entry keeps the later columns at their own index. Nothing is added
                    // to values, so the store gets no value for this column.
                    row.emplace_back();
                    continue;
                }
                const auto& text = pool[random() % pool.size()];
                row.emplace_back(text);
                values.emplace_back("C" + std::to_string(code), text);
            }
            auto id = store.insert(scope, report.formLinkName, values);
            EXPECT_TRUE(id);
            // A failed insert still takes a place here, so ids stays in step with texts, keys and
            // folds.
            ids.push_back(id ? *id : std::string());
            auto& rowKeys = keys.emplace_back();
            auto& rowFolds = folds.emplace_back();
            for (int code : codes) {
                // Read once here because the sort comparisons and the filter conditions ask for
                // the same readings many times over.
                rowKeys.push_back(keyOf(kindOf(code), row[std::size_t(code)]));
                rowFolds.push_back(fold(row[std::size_t(code)].value_or("")));
            }
        }
    }

    std::size_t at(int code) const { return std::size_t(code); }
};

// --- The reference's answers ---------------------------------------------------------------------

// Sort and group order: the kind's value (none lowest), then among values it
// cannot read their text (a missing value is an empty text); equal texts by
// the collator stay together by their folded text; ties keep the order
// added. Descending is the whole order reversed, ties too.
std::vector<std::size_t> referenceOrder(const Fixture& f, int code, bool descending) {
    // The indexes start in the order added, and the stable sort keeps that order for ties, such as
    // records holding "12" and "12.00".
    std::vector<std::size_t> order(f.ids.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto compare = [&](std::size_t a, std::size_t b) {
        const auto& ta = f.texts[a][f.at(code)];
        const auto& tb = f.texts[b][f.at(code)];
        const Key& ka = f.keys[a][f.at(code)];
        const Key& kb = f.keys[b][f.at(code)];
        int c = 0;
        if (ka.has_value() != kb.has_value())
            c = ka ? 1 : -1;
        else if (ka && *ka != *kb)
            c = *ka < *kb ? -1 : 1;
        else if (!ka) {
            c = collate(ta.value_or(""), tb.value_or(""));
            // Grouping starts a new group wherever the key changes along this order. If texts the
            // collator finds equal but folding does not were left as ties, they could interleave
            // and one group would show up in several pieces.
            const auto& fa = f.folds[a][f.at(code)];
            const auto& fb = f.folds[b][f.at(code)];
            if (!c) c = fa < fb ? -1 : fa > fb ? 1 : 0;
        }
        return c < 0;
    };
    std::stable_sort(order.begin(), order.end(), compare);
    // Reversing the finished list also reverses ties. Sorting with the comparison turned round
    // would leave them in the order added.
    if (descending) std::reverse(order.begin(), order.end());
    return order;
}

// The group a record belongs to: its value when the kind reads it, else its
// folded text; missing and empty alike.
std::string groupKey(const Fixture& f, int code, std::size_t record) {
    const auto& text = f.texts[record][f.at(code)];
    if (const auto& key = f.keys[record][f.at(code)]) {
        // Seventeen significant digits keep different doubles apart. The "#" marks a value read by
        // the kind, and no pool text begins with it, so a number cannot share a key with an
        // unreadable text.
        char out[40];
        // Minus zero is zero.
        std::snprintf(out, sizeof out, "#%.17g", *key == 0 ? 0.0 : *key);
        return out;
    }
    return text ? f.folds[record][f.at(code)] : std::string();
}

bool reads(const std::optional<std::string>& text, Kind kind) {
    return keyOf(kind, text).has_value();
}

// Whether a record matches one condition, as the search screens mean it.
// An operand as the reference reads it, once per condition.
struct Operand {
    std::string text;
    Key key;
    std::string folded;
};

// For number, date, date-time and time columns the equality and ordering operators dereference the
// operand's key unchecked, so each operand must be readable as the column's kind. operandsFor sees
// to that.
bool matches(const Fixture& f, int code, std::size_t record, int op, const std::vector<Operand>& operands) {
    const Kind kind = kindOf(code);
    const auto& text = f.texts[record][f.at(code)];
    const std::string value = text.value_or("");
    const Key& key = f.keys[record][f.at(code)];
    const std::string& folded = f.folds[record][f.at(code)];
    // Numbers, moments and clocks are equal by value, dates by whole day so that a clock part
    // would not count, and other kinds by folded text. A record without a readable value equals no
    // typed operand.
    auto sameAs = [&](const Operand& operand) {
        if (kind == Kind::number || kind == Kind::dateTime || kind == Kind::time)
            return key && *key == *operand.key;
        if (kind == Kind::date) return key && std::floor(*key / 86400) == std::floor(*operand.key / 86400);
        return folded == operand.folded;
    };
    // None means the record cannot be ordered, and then no ordering operator matches it. In a text
    // column that holds for a missing value only: a stored empty text is compared and can come out
    // as lower.
    auto order = [&](const Operand& operand) -> std::optional<int> {
        if (typed(kind)) {
            if (!key) return std::nullopt;
            const double other = *operand.key;
            return *key < other ? -1 : *key > other ? 1 : 0;
        }
        if (!text) return std::nullopt;
        return collate(*text, operand.text);
    };
    // Works on folded text whatever the kind. A missing value contains nothing, so operator 27,
    // the negation, matches it.
    auto contains = [&](const Operand& operand, int how) {
        if (!text) return false;
        const auto& hay = folded;
        const auto& needle = operand.folded;
        // Searching backwards from position 0 can only find the needle at the very start.
        if (how == 1) return hay.rfind(needle, 0) == 0;
        if (how == 2)
            return hay.size() >= needle.size() &&
                   hay.compare(hay.size() - needle.size(), needle.size(), needle) == 0;
        return hay.find(needle) != std::string::npos;
    };
    switch (op) {
        case 18:
            return std::any_of(operands.begin(), operands.end(), sameAs);
        case 19:
            // As a plain negation this also matches records whose value is missing or unreadable.
            return !std::any_of(operands.begin(), operands.end(), sameAs);
        case 20:
        case 21:
        case 22:
        case 23: {
            const auto c = order(operands[0]);
            if (!c) return false;
            return op == 20 ? *c < 0 : op == 21 ? *c > 0 : op == 22 ? *c <= 0 : *c >= 0;
        }
        case 58: {
            // Both ends are included and the operands are not swapped, so a range from 12 to 7
            // matches nothing while 7 to 12 matches both ends and what lies between.
            const auto low = order(operands[0]), high = order(operands[1]);
            return low && high && *low >= 0 && *high <= 0;
        }
        case 24:
            return contains(operands[0], 1);
        case 25:
            return contains(operands[0], 2);
        case 26:
            return contains(operands[0], 0);
        case 27:
            return !contains(operands[0], 0);
        case 29:
            return value.empty();
        case 30:
            return !value.empty();
        case 49:
            return fold(value) == "true";
        case 50:
            return fold(value) != "true";
        default:
            // An operator the reference does not know fails the test instead of passing as one
            // that matches no record.
            ADD_FAILURE() << "no reference for operator " << op;
            return false;
    }
}

// Operands for an operator: values of the column's pool (the kind's readable
// ones for the ordering operators), and one no record holds.
std::vector<std::vector<std::string>> operandsFor(Kind kind, int op) {
    const auto pool = poolOf(kind);
    std::vector<std::string> readable;
    for (const auto& text : pool)
        if (!typed(kind) || reads(text, kind)) readable.push_back(text);
    std::vector<std::vector<std::string>> out;
    switch (op) {
        case 29:
        case 30:
        case 49:
        case 50:
            // One case with an empty operand list. A list without cases would make the filter test
            // skip these operators silently.
            return {{}};
        case 58:
            // The first two ranges are the same pair in both orders. For numbers the pair is "12"
            // and " 7 ", so one run has its ends the wrong way round and should find nothing.
            return {{readable[0], readable[readable.size() / 2]},
                    {readable[readable.size() / 2], readable[0]},
                    {readable[1], readable.back()}};
        case 18:
        case 19:
            // The middle case has two operands, so a record passes by equalling either one; for
            // numbers these are "12.00" and "-58".
            out = {{readable[0]}, {readable[1], readable[2]}, {readable.back()}};
            break;
        default:
            out = {{readable[0]}, {readable[readable.size() / 2]}, {readable.back()}};
            break;
    }
    if (kind == Kind::text || kind == Kind::decision) {
        // No stored text equals "pp", but the spellings of "apple" contain it. The capital
        // accented letter after it is found only if case folding reaches beyond ASCII.
        out.push_back({"pp"});
        out.push_back({"\xC3\x89"});
        // What a keyboard gives (composed) for texts stored either way.
        out.push_back({"caf\xC3\xA9"});
        out.push_back({"Cafe\xCC\x81"});
    }
    return out;
}

// --- The store's answers ------------------------------------------------------------------------

ReportAPIConfiguration ordering(int code, bool descending, bool grouped) {
    Reports::ReportQueryItems items;
    const std::string name = "C" + std::to_string(code);
    std::vector<Reports::SortableColumn> columns{Reports::SortableColumn(
        name, name, *columnTypeFromRaw(code), {}, {},
        descending ? Reports::SortOrderType::descending : Reports::SortOrderType::ascending)};
    // The column goes into one list or the other, never both, so a grouped fetch has to take the
    // order of its groups from the grouped column alone.
    if (grouped)
        items.groupedColumns = columns;
    else
        items.sortedColumns = columns;
    ReportAPIConfiguration configuration;
    configuration.queryItems = items;
    return configuration;
}

ReportAPIConfiguration searching(int code, int op, const std::vector<std::string>& operands) {
    std::vector<ConditionValue> values;
    // The same text is given for both parts of the condition value.
    for (const auto& operand : operands) values.emplace_back(operand, operand);
    const auto type = *columnTypeFromRaw(code);
    Reports::ReportQueryItems items;
    items.searchedColumns = std::vector<SearchableColumn>{SearchableColumn(
        "C" + std::to_string(code), "C" + std::to_string(code), {}, type, {},
        SearchCondition(*searchOperatorFromRaw(op), values, SearchCondition::ValueType::applied),
        std::nullopt, ColumnAccessType::standard)};
    ReportAPIConfiguration configuration;
    configuration.queryItems = items;
    return configuration;
}

// One group as it appears on one page. ids holds the records on that page, while count is the size
// of the whole group and can be larger. Equality covers both, including the order of the ids.
struct StoreGroup {
    std::vector<std::string> ids;
    int count = 0;
    bool operator==(const StoreGroup&) const = default;
};

// Gives a short form for failure messages: a page with 20 records of a group of 50 prints "[20 of
// 50]".
std::string describe(const std::vector<StoreGroup>& groups) {
    std::string out;
    for (const auto& g : groups)
        out += "[" + std::to_string(g.ids.size()) + " of " + std::to_string(g.count) + "]";
    return out;
}

// Running totals over the tests that ran. An operation gets an entry in mismatches only when it
// first misses, which is why print looks for the entry before reading it.
struct Figures {
    std::map<std::string, int> cases;
    std::map<std::string, int> mismatches;
    std::set<int> types;
    void tally(const std::string& operation, int code, bool matched) {
        ++cases[operation];
        types.insert(code);
        if (!matched) ++mismatches[operation];
    }
    void print() const {
        int all = 0, wrong = 0;
        for (const auto& [operation, count] : cases) {
            const int missed = mismatches.contains(operation) ? mismatches.at(operation) : 0;
            std::printf("report oracle: %-10s %5d cases, %d mismatches\n", operation.c_str(), count, missed);
            all += count;
            wrong += missed;
        }
        std::printf("report oracle: %zu column types x %zu operations, %d cases, %d mismatches\n",
                    types.size(), cases.size(), all, wrong);
    }
};

class ReportOracleTest : public ::testing::Test {
protected:
    // Filling the store is done once for all the tests, which is possible because none of them
    // changes it.
    static void SetUpTestSuite() { fixture = new Fixture(); }
    static void TearDownTestSuite() {
        // Printed after the last test, so the totals cover failed comparisons as well.
        figures.print();
        delete fixture;
        fixture = nullptr;
    }
    static Fixture* fixture;
    static Figures figures;
};

Fixture* ReportOracleTest::fixture = nullptr;
Figures ReportOracleTest::figures;

}  // namespace

TEST_F(ReportOracleTest, EverySortableColumnTypeSortsPageByPageAsItsValuesOrder) {
    auto& f = *fixture;
    for (int code : f.codes) {
        if (!ordered(code)) continue;
        for (bool descending : {false, true}) {
            SCOPED_TRACE("type " + std::to_string(code) + (descending ? " descending" : " ascending"));
            const auto expected = referenceOrder(f, code, descending);
            std::vector<std::string> listed;
            // Start positions count from 1: 1, 101 and so on up to 801, nine fetches in all.
            for (int start = 1; start <= Fixture::recordCount; start += Fixture::pageSize) {
                auto page = f.store.fetch(f.scope, f.report, ordering(code, descending, false), start,
                                          Fixture::pageSize, false);
                ASSERT_TRUE(page) << page.error()->localizedDescription();
                for (const auto& record : page->records) listed.push_back(record.recordID);
            }
            std::vector<std::string> wanted;
            for (auto i : expected) wanted.push_back(f.ids[i]);
            // Finds the row to name in the message. It stops at the end of the shorter list, and
            // the message checks the bound again before looking up a text, since listed may hold
            // more rows than wanted.
            std::size_t first = 0;
            while (first < wanted.size() && first < listed.size() && wanted[first] == listed[first]) ++first;
            const bool same = listed == wanted;
            figures.tally("sort", code, same);
            EXPECT_TRUE(same) << "first difference at row " << first << ": wanted \""
                              << (first < wanted.size()
                                      ? f.texts[expected[first]][f.at(code)].value_or("<none>")
                                      : "")
                              << "\"";
        }
    }
}

TEST_F(ReportOracleTest, EverySortableColumnTypeGroupsItsRecordsAndCountsEachGroupWhole) {
    auto& f = *fixture;
    for (int code : f.codes) {
        if (!ordered(code)) continue;
        for (bool descending : {false, true}) {
            SCOPED_TRACE("type " + std::to_string(code) + (descending ? " descending" : " ascending"));
            const auto expected = referenceOrder(f, code, descending);
            // The reference's groups, cut where pages end, each with its whole count.
            std::map<std::string, int> sizes;
            // Sizes are counted over all the records before pages are cut, since each part of a
            // divided group must report the full size.
            for (std::size_t r = 0; r < expected.size(); ++r) ++sizes[groupKey(f, code, r)];
            std::vector<std::vector<StoreGroup>> wanted;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                const auto key = groupKey(f, code, expected[i]);
                // A page begins every 100 records, even inside a group. A group at positions 80 to
                // 129 becomes 20 of 50 on the first page and 30 of 50 on the second.
                if (i % Fixture::pageSize == 0) wanted.emplace_back();
                // The test for an empty page comes first: it reopens a group carried over from the
                // page before, and it keeps the index i - 1 from being used when i is 0.
                if (wanted.back().empty() || key != groupKey(f, code, expected[i - 1]))
                    wanted.back().push_back({{}, sizes[key]});
                wanted.back().back().ids.push_back(f.ids[expected[i]]);
            }
            for (std::size_t p = 0; p < wanted.size(); ++p) {
                auto page = f.store.fetch(f.scope, f.report, ordering(code, descending, true),
                                          int(p) * Fixture::pageSize + 1, Fixture::pageSize, false);
                ASSERT_TRUE(page) << page.error()->localizedDescription();
                std::vector<StoreGroup> listed;
                for (const auto& group : page->groups) {
                    auto& made = listed.emplace_back();
                    for (const auto& record : group.records) made.ids.push_back(record.recordID);
                    made.count = group.count();
                }
                // The page matches only if its groups, the records in each and the whole counts
                // all agree, in order.
                const bool same = listed == wanted[p];
                figures.tally("group", code, same);
                EXPECT_TRUE(same) << "page " << p + 1 << ": wanted " << describe(wanted[p]) << ", listed "
                                  << describe(listed);
            }
        }
    }
}

TEST_F(ReportOracleTest, EveryColumnTypeFindsWithEachOfItsOperatorsTheRecordsThatMatch) {
    auto& f = *fixture;
    for (int code : f.codes) {
        const Kind kind = kindOf(code);
        for (const auto& op : operatorList(*columnTypeFromRaw(code), {})) {
            const int raw = rawValue(op);
            // Moving date ranges are counted from today: not in a fixed table.
            if (raw >= 31 && raw <= 71 && raw != 49 && raw != 50 && raw != 58) continue;
            for (const auto& operands : operandsFor(kind, raw)) {
                std::string shown;
                for (const auto& operand : operands) shown += "\"" + operand + "\" ";
                SCOPED_TRACE("type " + std::to_string(code) + " operator " + std::to_string(raw) + " " +
                             shown);
                // Operands are read once per search rather than once per record.
                std::vector<Operand> read;
                for (const auto& operand : operands)
                    read.push_back({operand, keyOf(kind, operand), fold(operand)});
                // Collected in the order added. The search sets no sort, so the store is expected
                // to list its matches in that order too.
                std::vector<std::string> wanted;
                for (std::size_t r = 0; r < f.ids.size(); ++r)
                    if (matches(f, code, r, raw, read)) wanted.push_back(f.ids[r]);
                const auto configuration = searching(code, raw, operands);
                std::vector<std::string> listed;
                // A page without a total leaves -1, which cannot equal any number of wanted
                // records.
                int total = -1;
                // The bound ends the loop after nine pages even if the store keeps reporting more.
                // At least one page is fetched, so a search without matches is checked as well.
                for (int start = 1; start <= Fixture::recordCount; start += Fixture::pageSize) {
                    auto page =
                        f.store.fetch(f.scope, f.report, configuration, start, Fixture::pageSize, true);
                    ASSERT_TRUE(page) << page.error()->localizedDescription();
                    for (const auto& record : page->records) listed.push_back(record.recordID);
                    total = page->totalRecords.value_or(-1);
                    if (!page->shouldLoadMore) break;
                }
                // The count is asked for separately with the same configuration. The listed
                // records, the page's total and this count must all agree with the reference.
                const auto counted = f.store.count(f.scope, f.report, configuration);
                ASSERT_TRUE(counted);
                const bool same = listed == wanted && total == int(wanted.size()) && *counted == total;
                figures.tally("filter", code, same);
                EXPECT_TRUE(same) << "wanted " << wanted.size() << " records, listed " << listed.size()
                                  << ", total " << total << ", counted " << *counted;
            }
        }
    }
}

TEST_F(ReportOracleTest, EveryNumberColumnTotalsOnlyItsNumbersWithTheirDecimals) {
    auto& f = *fixture;
    auto figuresOf = f.store.aggregates(f.scope, f.report, {});
    ASSERT_TRUE(figuresOf);
    for (int code : f.codes) {
        if (kindOf(code) != Kind::number) continue;
        SCOPED_TRACE("type " + std::to_string(code));
        // The sum is kept in long double and narrowed only when formatted, to limit the rounding
        // gathered over the records.
        long double sum = 0;
        double low = INFINITY, high = -INFINITY;
        int count = 0, decimals = 0;
        for (const auto& row : f.texts) {
            const auto number = keyOf(Kind::number, row[f.at(code)]);
            // Unreadable and missing values are left out of the count too, so the average is over
            // the numbers and not over the 900 records.
            if (!number) continue;
            ++count;
            sum += *number;
            low = std::min(low, *number);
            high = std::max(high, *number);
            // The column's decimals are the most digits any of its numbers shows after the point:
            // "-3.5" gives 1 and "12.00" gives 2. Trimming matters because trailing blanks would
            // be counted as digits.
            const auto text = trim(*row[f.at(code)]);
            if (const auto dot = text.find('.'); dot != std::string::npos)
                decimals = std::max(decimals, int(text.size() - dot - 1));
        }
        // Reads decimals by reference and is called only after the loop, so all four figures use
        // the final number of places. With two, a minimum of -58 is written "-58.00".
        auto format = [&](long double value) {
            std::ostringstream out;
            out.imbue(std::locale::classic());
            out << std::fixed << std::setprecision(decimals) << double(value);
            return out.str();
        };
        const auto found = std::find_if(figuresOf->begin(), figuresOf->end(), [&](const auto& info) {
            return info.columnLinkName == "C" + std::to_string(code);
        });
        // Stops the test before found is dereferenced if the store gave no figures for this
        // column.
        ASSERT_NE(found, figuresOf->end());
        const std::vector<std::optional<std::string>> wanted{format(low), format(high), format(sum / count),
                                                             format(sum)};
        const std::vector<std::optional<std::string>> listed{found->minimum, found->maximum, found->average,
                                                             found->total};
        const bool same = wanted == listed;
        figures.tally("aggregate", code, same);
        EXPECT_EQ(listed, wanted) << "min, max, average, total";
    }
}
