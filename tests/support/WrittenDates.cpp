/*
 * Generates written dates and times together with the wall clock each is meant to say, or none,
 * and reads such text through ICU as an independent judge. Wall clocks are chosen around calendar
 * and clock edges, written out by pattern, then rewritten in other digits, spacing, case and
 * separators. The judge parses strictly in GMT, and a separate step works out whether a named
 * zone's clocks skip the time that was read. The random engine and the digit-script counter belong
 * to the caller and advance with each use, so the order of draws decides what a seed produces.
 */
#include "support/WrittenDates.h"

#include "support/WrittenNumbers.h"

#include <unicode/basictz.h>
#include <unicode/gregocal.h>
#include <unicode/tztrans.h>
#include <unicode/unistr.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace writtendates {

using writtennumbers::inScript;

namespace {

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// The last day comes from the chrono calendar: 29 for February 2000, 28 for February 2100. The
// month must be 1 to 12, which exists() checks before it calls here.
int daysIn(int year, int month) {
    using namespace std::chrono;
    return static_cast<int>(static_cast<unsigned>(
        year_month_day_last(std::chrono::year(year), month_day_last(std::chrono::month(month))).day()));
}

bool exists(const WallClock& at) {
    return at.year >= 1 && at.month >= 1 && at.month <= 12 && at.day >= 1 &&
           at.day <= daysIn(at.year, at.month) && at.hour >= 0 && at.hour < 24 && at.minute >= 0 &&
           at.minute < 60 && at.second >= 0 && at.second < 60;
}

// The year in UTC, whatever the device's zone. The two-digit-year window is counted from it both
// in the Oracle and in wallClocks().
int thisYear() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    return parts.tm_year + 1900;
}

}  // namespace

// Writes a wall clock in a pattern by the letters' meaning, here rather than
// by a formatter, so that days that do not exist can be written too.
// `shortFields` writes one digit where the pattern asks two.
std::string write(const std::string& pattern, const WallClock& at, bool shortFields, bool wholeMonth) {
    static const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
    const auto padded = [&](int number, int width) {
        std::string text = std::to_string(number);
        if (!shortFields)
            while (static_cast<int>(text.size()) < width) text.insert(0, "0");
        return text;
    };
    std::string out;
    // Each pass takes one run of equal characters, so "dd/MM/yyyy" is handled as dd, /, MM, / and
    // yyyy. The run's length sets the digit width, and quotes get no special treatment.
    for (std::size_t at_ = 0; at_ < pattern.size();) {
        std::size_t run = 1;
        while (at_ + run < pattern.size() && pattern[at_ + run] == pattern[at_]) ++run;
        const int width = static_cast<int>(run);
        switch (pattern[at_]) {
            case 'd':
                out += padded(at.day, width);
                break;
            case 'M':
                if (run >= 3) {
                    const std::string name = months[(at.month - 1) % 12];
                    out += wholeMonth ? name : name.substr(0, 3);
                } else {
                    out += padded(at.month, width);
                }
                break;
            case 'y':
                // Exactly two letters keep the last two digits, 2026 as "26"; any other count
                // writes the full year to four places, so year 1 becomes "0001" unless short
                // fields are asked for.
                out += run == 2 ? padded(at.year % 100, 2) : padded(at.year, 4);
                break;
            case 'H':
                out += padded(at.hour, width);
                break;
            case 'h':
                // On the twelve-hour clock both 0 and 12 are written 12, and 13 is written 1.
                out += padded(at.hour % 12 == 0 ? 12 : at.hour % 12, width);
                break;
            case 'm':
                out += padded(at.minute, width);
                break;
            case 's':
                out += padded(at.second, width);
                break;
            case 'a':
                out += at.hour < 12 ? "AM" : "PM";
                break;
            default:
                out += pattern.substr(at_, run);
        }
        at_ += run;
    }
    return out;
}

Oracle::Oracle(const std::string& pattern) {
    UErrorCode status = U_ZERO_ERROR;
    m_format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern),
                                                       icu::Locale("en"), status);
    EXPECT_TRUE(U_SUCCESS(status)) << pattern;
    // Strict parsing refuses 30 February instead of rolling it over into March.
    m_format->setLenient(false);
    // GMT has no clock changes, so each real wall clock can be read here, even one a local zone
    // skips.
    m_format->setTimeZone(*icu::TimeZone::getGMT());
    icu::GregorianCalendar start(*icu::TimeZone::getGMT(), status);
    start.clear();
    // Two-digit years fall in the hundred years from this one: in 2026 the window is 1947 to 2046,
    // so "46" reads as 2046 and "47" as 1947. wallClocks() counts its pivot the same way, and the
    // two must change together.
    start.set(thisYear() - 79, 0, 1);
    m_format->set2DigitYearStart(start.getTime(status), status);
}

// Answers what ICU understood, written again in the same pattern, so different spellings of one
// value compare equal. Nothing is answered when the text cannot be read.
std::optional<std::string> Oracle::read(const std::string& text) const {
    const auto unicode = icu::UnicodeString::fromUTF8(text);
    icu::ParsePosition position(0);
    const UDate date = m_format->parse(unicode, position);
    // ICU's parse may stop early without an error, as at the "x" of a date with a letter added, so
    // the position must also have reached the end.
    if (position.getErrorIndex() >= 0 || position.getIndex() != unicode.length()) return std::nullopt;
    icu::UnicodeString out;
    m_format->format(date, out);
    return utf8(out);
}

// Answers the clock moved past the gap when the zone skips the time in `read`, and nothing when
// the time exists or cannot be parsed. The parsed value is the wall clock taken as if it were GMT;
// subtracting a zone offset gives the real instant.
std::optional<std::string> Oracle::skippedIn(const std::string& read, const std::string& zoneName) const {
    const auto unicode = icu::UnicodeString::fromUTF8(read);
    icu::ParsePosition position(0);
    const UDate wall = m_format->parse(unicode, position);
    if (position.getErrorIndex() >= 0) return std::nullopt;
    std::unique_ptr<icu::TimeZone> zone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneName)));
    auto offsetAt = [&](UDate instant) {
        UErrorCode status = U_ZERO_ERROR;
        int32_t raw = 0, dst = 0;
        zone->getOffset(instant, false, raw, dst, status);
        return double(raw) + dst;
    };
    // The offsets a day either side: the clock is shown when one of them,
    // taken from it, gives an instant of that offset.
    const double day = 24 * 60 * 60 * 1000.0;
    const double before = offsetAt(wall - day), after = offsetAt(wall + day);
    // New York, 8 March 2026, 02:30: the offsets are -5 h before and -4 h after. Taking off -5 h
    // gives 07:30 UTC, where -4 h already holds; taking off -4 h gives 06:30 UTC, where -5 h still
    // holds. Neither agrees with itself, so the time is skipped. A repeated time agrees with at
    // least one and is not reported.
    for (const double offset : {before, after})
        if (offsetAt(wall - offset) == offset) return std::nullopt;
    icu::UnicodeString out;
    // Moves the clock on by the size of the gap: 02:30 + 5 h - 4 h = 03:30.
    m_format->format(wall - before + after, out);
    return utf8(out);
}

// A moment a zone's clocks jump over or repeat, as ICU's zone data gives it:
// the wall clock an hour before each of its next transitions after the start
// of 2026, a half hour on, in the zone's old offset.
std::vector<ZoneDay> dstMoments() {
    std::vector<ZoneDay> moments;
    for (const char* name : {"America/New_York", "Europe/Berlin", "Australia/Sydney", "America/Santiago",
                             "America/Havana", "Australia/Lord_Howe", "Pacific/Chatham"}) {
        std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(name));
        // Transitions can be asked for only through BasicTimeZone; a zone of another class is
        // passed over.
        auto* basic = dynamic_cast<icu::BasicTimeZone*>(zone.get());
        if (!basic) continue;
        UErrorCode status = U_ZERO_ERROR;
        icu::GregorianCalendar calendar(*icu::TimeZone::getGMT(), status);
        calendar.clear();
        calendar.set(2026, 0, 1);
        UDate from = calendar.getTime(status);
        for (int n = 0; n < 2; ++n) {
            icu::TimeZoneTransition transition;
            if (!basic->getNextTransition(from, false, transition)) break;
            // The search excludes its starting instant (the false above), so starting again from
            // this transition finds the following one.
            from = transition.getTime();
            // The full offset in force before the change, in milliseconds, daylight saving
            // included. For New York in March 2026 the change is at 07:00 UTC and the offset is -5
            // h, so the clock below becomes 02:30, which that day never shows.
            const int offset = transition.getFrom()->getRawOffset() + transition.getFrom()->getDSTSavings();
            // The wall clock a little after the change, read on the old clock.
            calendar.setTime(from + offset + 30 * 60 * 1000.0, status);
            // ICU counts months from zero, hence the one added.
            WallClock at{calendar.get(UCAL_YEAR, status),   calendar.get(UCAL_MONTH, status) + 1,
                         calendar.get(UCAL_DATE, status),   calendar.get(UCAL_HOUR_OF_DAY, status),
                         calendar.get(UCAL_MINUTE, status), 0};
            moments.push_back({name, at});
        }
    }
    return moments;
}

const char* kindName(Kind kind) {
    return kind == Kind::date ? "date" : kind == Kind::dateTime ? "date-time" : "time";
}

// The wall clocks of a round: generated month ends, leap days and days
// past them, years at the patterns' edges, two-digit years about their
// hundred years, times at and past the clock's edges, DST moments.
std::vector<Written> wallClocks(Kind kind, const std::string& pattern, std::mt19937& random,
                                const std::vector<ZoneDay>& dst) {
    // Both ends are included.
    const auto any = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const bool twoDigitYear =
        pattern.find("yyyy") == std::string::npos && pattern.find("yy") != std::string::npos;
    const int pivot = thisYear() - 79;
    std::vector<Written> out;
    const auto add = [&](const WallClock& at, const std::string& how) {
        // A time pattern carries no date; a two-digit year only the years
        // of its hundred.
        const bool carried = !twoDigitYear || (at.year >= pivot && at.year < pivot + 100);
        // The text is written from the clock even when no such moment exists; only the meaning is
        // left empty, which marks input that must not be taken for a date.
        out.push_back({"", how, exists(at) && carried ? std::optional(at) : std::nullopt});
        out.back().text = write(pattern, at);
    };
    // Date patterns keep a time of zero, since they could not write any other.
    const auto withTime = [&](WallClock at) {
        if (kind == Kind::date) return at;
        at.hour = any(0, 23);
        at.minute = any(0, 59);
        at.second = any(0, 59);
        return at;
    };
    if (kind != Kind::time) {
        const int year = any(1950, 2060);
        const int month = any(1, 12);
        add(withTime({year, month, daysIn(year, month)}), "a month's end");
        add(withTime({year, month, daysIn(year, month) + 1}), "the day after a month's end");
        // Rounds down to a multiple of four, 2027 to 2024. The one century year in reach, 2000,
        // moves on to 2004, because it has a case of its own below.
        int leap = any(1904, 2096) / 4 * 4;
        if (leap % 100 == 0) leap += 4;
        add(withTime({leap, 2, 29}), "a leap day");
        // One to three years after a leap year never reaches the next one, so 29 February does not
        // exist there.
        add(withTime({leap + any(1, 3), 2, 29}), "a leap day in a common year");
        add(withTime({2000, 2, 29}), "a leap day of a 400th year");
        add(withTime({2100, 2, 29}), "no leap day in a 100th year");
        add(withTime({year, any(1, 12), 0}), "day zero");
        add(withTime({year, 13, any(1, 28)}), "month thirteen");
        // Days up to 28 exist in each month, so no further check is needed.
        add(withTime({year, month, any(1, 28)}), "an ordinary day");
        if (twoDigitYear) {
            // The years just outside and just inside the window on both sides. With a pivot of
            // 1947, the 1946 case is written "46", which the Oracle reads as 2046, so 1946 and
            // 2047 carry no meaning while 1947 and 2046 do.
            for (const int edge : {pivot - 1, pivot, pivot + 99, pivot + 100})
                add(withTime({edge, any(1, 12), any(1, 28)}), "a year at the two-digit edge");
        } else {
            add(withTime({1, 1, 1}), "the first day of year 1");
            add(withTime({9999, 12, 31}), "the last day of year 9999");
            add(withTime({0, 12, 31}), "year zero");
        }
        for (const auto& moment : dst)
            if (any(0, 2) == 0) {
                WallClock at = moment.at;
                // A date alone stands for its midnight.
                if (kind == Kind::date) at.hour = at.minute = 0;
                add(at, "a DST moment in " + moment.zone);
            }
    }
    if (kind != Kind::date) {
        WallClock day{any(1990, 2040), any(1, 12), any(1, 28)};
        const auto at = [&](int hour, int minute, int second) {
            // A time alone is tied to 1 January 1970, so that its date part is fixed and valid.
            WallClock clock = kind == Kind::time ? WallClock{1970, 1, 1} : day;
            clock.hour = hour;
            clock.minute = minute;
            clock.second = second;
            return clock;
        };
        add(at(0, 0, 0), "midnight");
        add(at(12, 0, 0), "noon");
        add(at(23, 59, 59), "the last second");
        add(at(any(0, 23), any(0, 59), any(0, 59)), "an ordinary time");
        // Hour 24, minute 60 and second 60 lie one past their ranges, so exists() refuses them and
        // they carry no meaning.
        add(at(24, 0, 0), "hour 24");
        add(at(any(0, 23), 60, 0), "minute 60");
        // A time pattern without seconds writes none: seconds meant are lost
        // in the writing, so a time with seconds only where they show.
        if (pattern.find('s') != std::string::npos) add(at(any(0, 23), any(0, 59), 60), "second 60");
    }
    // Seconds a pattern does not write are not meant.
    if (pattern.find('s') == std::string::npos)
        for (auto& written : out)
            if (written.meant) written.meant->second = 0;
    return out;
}

// The same values written a little otherwise, as people write them.
std::vector<Written> variants(const std::vector<Written>& clocks, const std::string& pattern,
                              const std::vector<UChar32>& zeros, std::size_t& script, std::mt19937& random) {
    // The clock as first written comes before its variants. An entry keeps its meaning where the
    // rewriting leaves the value the same and loses it where the text no longer fits the pattern.
    std::vector<Written> out;
    for (const auto& clock : clocks) {
        out.push_back(clock);
        if (!clock.meant) {
            // A day that is none: only as written, and in another script.
            out.push_back({inScript(clock.text, zeros[script++ % zeros.size()]), clock.how + ", other digits",
                           std::nullopt});
            continue;
        }
        const WallClock at = *clock.meant;
        const UChar32 zero = zeros[script++ % zeros.size()];
        char hex[12];
        std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(zero));
        out.push_back({inScript(clock.text, zero), clock.how + ", digits from " + hex, at});
        static const char* const spaces[] = {" ", "  ", "\u00A0", "\u3000", "\t", "\u202F"};
        // Besides plain blanks these include a tab and the no-break, ideographic and narrow
        // no-break spaces; the meaning stays the same with any of them.
        const std::string space = spaces[random() % std::size(spaces)];
        out.push_back({space + clock.text + space, clock.how + ", spaces around", at});
        if (pattern.find("MMM") != std::string::npos) {
            std::string lower = clock.text, upper = clock.text;
            // Going through unsigned char is needed because tolower and toupper are undefined for
            // the negative values a plain char may hold.
            for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            out.push_back({random() % 2 ? lower : upper, clock.how + ", the month in another case", at});
            out.push_back({write(pattern, at, false, true), clock.how + ", the month's whole name", at});
        }
        if (pattern.find('a') != std::string::npos) {
            std::string lower = clock.text;
            for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Patterns with a named month already had the whole text, AM or PM included, put in
            // another case above.
            if (pattern.find("MMM") == std::string::npos)
                out.push_back({lower, clock.how + ", am or pm in small letters", at});
        }
        // One digit where two are asked: the meaning is plain, ICU decides.
        out.push_back({write(pattern, at, true), clock.how + ", fields a digit short", at});
        // Another separator: no date of the pattern's.
        std::string other = clock.text;
        for (auto& c : other)
            if (c == '-' || c == '/' || c == '.') {
                // Each separator turns into the next of three, so "2026-03-08" becomes
                // "2026/03/08". A text without any comes out unchanged and is not added.
                c = c == '-' ? '/' : c == '/' ? '.' : '-';
            }
        if (other != clock.text) out.push_back({other, clock.how + ", another separator", std::nullopt});
        if (pattern.find("yyyy") != std::string::npos) {
            // Two digits of a four-digit year: ICU reads the year they say.
            std::string shortYear = pattern;
            shortYear.replace(shortYear.find("yyyy"), 4, "yy");
            out.push_back({write(shortYear, at), clock.how + ", the year in two digits", std::nullopt});
        }
        out.push_back({clock.text + "x", clock.how + ", a letter over", std::nullopt});
        // Puts ":00" after the two minute digits that follow the last colon: "02:30 PM" becomes
        // "02:30:00 PM", and whatever followed the minutes stays behind it.
        if (pattern.find(':') != std::string::npos && pattern.find('s') == std::string::npos)
            out.push_back({clock.text.substr(0, clock.text.rfind(':') + 3) + ":00" +
                               clock.text.substr(clock.text.rfind(':') + 3),
                           clock.how + ", seconds the pattern has not", std::nullopt});
    }
    return out;
}

}  // namespace writtendates
