// The date grammar trial: a link's dates for every date pattern a form's
// date fields use, judged by a grammar of the pattern written here (each
// field's width, the month's names, the separators, a two-digit year placed
// in the hundred years that begin 79 years before the device's year), never
// by ICU's parser, which the reader itself uses. The texts are the patterns'
// own writing of real and impossible days (month ends, leap days either side
// of a hundred years, day 0 and 32, month 13, the days October 1582 skipped)
// and of years written short.
// A text the grammar reads is kept as written; any other is refused with a
// note; anything else fails the trial.
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"

#include "Foundation/Calendar.h"
#include "Foundation/Date.h"
#include "support/TrialSeed.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace dategrammar {

namespace rr = RIRavaRodidirov;

const char* const kPatterns[] = {"dd-MMM-yyyy", "d-MMM-yyyy", "MMM-dd-yyyy", "dd-MM-yyyy",
                                 "MM-dd-yyyy",  "yyyy-MM-dd", "dd/MM/yyyy",  "MM/dd/yyyy",
                                 "yyyy/MM/dd",  "dd.MM.yyyy", "dd/MM/yy",    "MM/dd/yy"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A pattern's parts: a field ("dd", "d", "MM", "MMM", "yyyy", "yy") or a
// separator of one character.
std::vector<std::string> partsOf(const std::string& pattern) {
    std::vector<std::string> parts;
    for (std::size_t at = 0; at < pattern.size();) {
        std::size_t end = at + 1;
        if (std::isalpha(static_cast<unsigned char>(pattern[at])))
            while (end < pattern.size() && pattern[end] == pattern[at]) ++end;
        parts.push_back(pattern.substr(at, end - at));
        at = end;
    }
    return parts;
}

// The calendar the device's Foundation keeps: Gregorian from October 1582,
// Julian before it, so that every fourth year of the first fifteen
// centuries has its leap day (29 February 700 is a day; 1900's is not).
bool leap(int year) {
    if (year < 1583) return year % 4 == 0;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysIn(int month, int year) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap(year) ? 29 : days[month - 1];
}

// The grammar: whether `text` is a day written in `pattern`, each numeric
// field of exactly its width ("d" one or two digits), the month's English
// short name as written, the separators as they stand.
bool grammarReads(const std::string& pattern, const std::string& text, int deviceYear) {
    std::size_t at = 0;
    int day = 0, month = 0, year = 0;
    bool twoDigitYear = false;
    const auto digits = [&](std::size_t least, std::size_t most, int& out) {
        std::size_t count = 0;
        out = 0;
        while (count < most && at < text.size() && text[at] >= '0' && text[at] <= '9') {
            out = out * 10 + (text[at] - '0');
            ++at;
            ++count;
        }
        // A field followed by more digits than it takes is no reading of it.
        return count >= least && !(at < text.size() && text[at] >= '0' && text[at] <= '9');
    };
    for (const auto& part : partsOf(pattern)) {
        if (part == "dd" && !digits(2, 2, day)) return false;
        if (part == "d" && !digits(1, 2, day)) return false;
        if (part == "MM" && !digits(2, 2, month)) return false;
        if (part == "yyyy" && !digits(4, 4, year)) return false;
        if (part == "yy") {
            if (!digits(2, 2, year)) return false;
            twoDigitYear = true;
        }
        if (part == "MMM") {
            month = 0;
            for (int m = 0; m < 12; ++m)
                if (text.compare(at, 3, kMonths[m]) == 0) month = m + 1;
            if (!month) return false;
            at += 3;
        }
        if (!std::isalpha(static_cast<unsigned char>(part[0]))) {
            if (text.compare(at, part.size(), part) != 0) return false;
            at += part.size();
        }
    }
    if (at != text.size()) return false;
    if (twoDigitYear) {
        // The hundred years from 79 years before the device's year.
        const int start = deviceYear - 79;
        year = start + ((year - start % 100) % 100 + 100) % 100;
    }
    // 5 to 14 October 1582 are days the calendar went over to the Gregorian
    // reckoning by skipping.
    const bool skipped = year == 1582 && month == 10 && day >= 5 && day <= 14;
    return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= daysIn(month, year) && !skipped;
}

// A day written in the pattern, each field at its width unless `yearDigits`
// writes the year with another number of digits.
std::string write(const std::string& pattern, int day, int month, int year, int yearDigits) {
    std::string out;
    const auto padded = [](int value, int width) {
        std::string text = std::to_string(value);
        while (static_cast<int>(text.size()) < width) text = "0" + text;
        return text;
    };
    for (const auto& part : partsOf(pattern)) {
        if (part == "dd")
            out += padded(day, 2);
        else if (part == "d")
            out += std::to_string(day);
        else if (part == "MM")
            out += padded(month, 2);
        else if (part == "MMM")
            out += month >= 1 && month <= 12 ? kMonths[month - 1] : "Xyz";
        else if (part == "yyyy" || part == "yy") {
            const int width = yearDigits ? yearDigits : static_cast<int>(part.size());
            int shown = year;
            for (int w = width, limit = 1; w > 0; --w) limit *= 10, shown = year % limit;
            out += padded(shown, width);
        } else
            out += part;
    }
    return out;
}

TEST(DateGrammarTrial, ALinksDateIsKeptAsThePatternsGrammarReadsItOrRefusedWithANote) {
    const int deviceYear =
        *Foundation::Calendar::current()
             .dateComponents({Foundation::CalendarComponent::year}, Foundation::Date::now())
             .year;
    std::mt19937 random(plx_test::trialSeed(20270103));
    struct Day {
        int day, month, year, yearDigits;
    };
    int generated = 0, read = 0, refused = 0, mismatches = 0;
    std::vector<std::string> faults;
    for (const char* pattern : kPatterns) {
        const bool shortYear = std::string(pattern).find("yyyy") == std::string::npos;
        std::vector<Day> days = {
            {31, 1, 2026, 0},  {28, 2, 2026, 0}, {29, 2, 2026, 0},  {29, 2, 2024, 0},  {29, 2, 2000, 0},
            {29, 2, 1900, 0},  {31, 4, 2026, 0}, {30, 4, 2026, 0},  {0, 3, 2026, 0},   {32, 3, 2026, 0},
            {15, 13, 2026, 0}, {15, 0, 2026, 0}, {31, 12, 1999, 0}, {1, 1, 2046, 0},   {5, 3, 2026, 2},
            {5, 3, 226, 3},    {5, 3, 26, 1},    {9, 9, 1, 0},      {29, 2, 700, 0},   {29, 2, 1500, 0},
            {4, 10, 1582, 0},  {7, 10, 1582, 0}, {14, 10, 1582, 0}, {15, 10, 1582, 0},
        };
        // And a few days of any month, any year the pattern writes.
        for (int i = 0; i < 12; ++i) {
            const int month = std::uniform_int_distribution<int>(1, 12)(random);
            const int year =
                std::uniform_int_distribution<int>(shortYear ? deviceYear - 79 : 1, 2199)(random);
            days.push_back({std::uniform_int_distribution<int>(1, 31)(random), month, year, 0});
        }
        for (const auto& d : days) {
            // A short year means another count of digits than the pattern's.
            if (shortYear && d.yearDigits) continue;
            const std::string text = write(pattern, d.day, d.month, d.year, d.yearDigits);
            const bool grammar = grammarReads(pattern, text, deviceYear);
            rr::Form form({std::make_shared<rr::DateField>(rr::FieldBase{.linkName = "when"})});
            form.dateFormat = pattern;
            form.fillFromLink({{"when", text}});
            const auto value = form.getField("when")->getValue();
            const auto* held = value.as<rr::TextFieldValue>();
            const std::string kept = held ? held->value : "<not a text>";
            const bool noted = !form.linkValueNotes.empty();
            ++generated;
            const std::string where = std::string(pattern) + ": \"" + text + "\"";
            if (grammar && kept == text && !noted) {
                ++read;
            } else if (!grammar && kept.empty() && noted &&
                       form.linkValueNotes.front().kind == rr::LinkValueNote::Kind::notADate) {
                ++refused;
            } else {
                ++mismatches;
                faults.push_back(where + " kept \"" + kept + "\"" + (noted ? " with a note" : "") +
                                 ", the grammar " + (grammar ? "reads it" : "reads no date"));
            }
        }
    }
    std::printf(
        "date grammar trial: %zu patterns, %d texts: %d read as written, %d refused with a note, "
        "mismatches: %d\n",
        std::size(kPatterns), generated, read, refused, mismatches);
    for (std::size_t i = 0; i < faults.size() && i < 40; ++i) ADD_FAILURE() << faults[i];
    EXPECT_EQ(mismatches, 0);
}

}  // namespace dategrammar
