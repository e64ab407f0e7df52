/*
 * Turns stored texts into values that can be compared: a finite number, a date-time written as
 * "yyyy-MM-dd HH:mm:ss", or a time of day written as "HH:mm:ss". The readers walk the text with a
 * position that the small helpers advance, and a text not wholly understood gives nothing instead
 * of a partial value. Dates and times come out zero-padded to a fixed width, so comparing the
 * results as bytes orders them by time; the sort keys rely on this.
 */
#include "RIRavaRodidirov/Report/StoredTexts.h"

#include <array>
#include <charconv>
#include <cmath>

namespace RIRavaRodidirov::Reports {

namespace {

// Strips blanks only: a tab or line break stays and makes the readers refuse the text.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Reads 1 to `most` digits at `at` into `out`.
bool digits(std::string_view text, std::size_t& at, int most, int& out) {
    const std::size_t from = at;
    out = 0;
    // Stops after `most` digits and leaves any others unread, so with two allowed "123:00" yields
    // 12 and the caller then fails on the 3 where it wants a colon.
    while (at < text.size() && isDigit(text[at]) && at - from < std::size_t(most))
        out = out * 10 + (text[at++] - '0');
    return at > from;
}

// Moves on only when the character matches, so an optional part such as the seconds can be tried
// without losing the place.
bool take(std::string_view text, std::size_t& at, char c) {
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

// The month must already be 1 to 12, since it indexes the table.
int daysIn(int month, int year) {
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[std::size_t(month - 1)];
}

struct Clock {
    int hour = 0, minute = 0, second = 0;
};

// "HH:mm", "HH:mm:ss", with " AM"/" PM" (or without the space) a 12-hour clock.
std::optional<Clock> clockAt(std::string_view text) {
    std::size_t at = 0;
    Clock clock;
    if (!digits(text, at, 2, clock.hour) || !take(text, at, ':')) return std::nullopt;
    const std::size_t minuteAt = at;
    // The hour may have one digit but minutes and seconds need two: "9:05" reads, "9:5" does not.
    if (!digits(text, at, 2, clock.minute) || at - minuteAt != 2) return std::nullopt;
    if (take(text, at, ':')) {
        const std::size_t secondAt = at;
        if (!digits(text, at, 2, clock.second) || at - secondAt != 2) return std::nullopt;
    }
    std::string_view rest = trimmed(text.substr(at));
    if (!rest.empty()) {
        if (rest.size() != 2 || lower(rest[1]) != 'm') return std::nullopt;
        const char half = lower(rest[0]);
        if ((half != 'a' && half != 'p') || clock.hour < 1 || clock.hour > 12) return std::nullopt;
        // The remainder turns hour 12 into 0 before the half day is added: 12 AM is 0, 12 PM is
        // 12, 3 PM is 15.
        clock.hour = clock.hour % 12 + (half == 'p' ? 12 : 0);
    }
    if (clock.hour > 23 || clock.minute > 59 || clock.second > 59) return std::nullopt;
    return clock;
}

std::string twoDigits(int n) {
    return {char('0' + n / 10 % 10), char('0' + n % 10)};
}

std::string clockText(const Clock& clock) {
    return twoDigits(clock.hour) + ":" + twoDigits(clock.minute) + ":" + twoDigits(clock.second);
}

}  // namespace

std::optional<double> storedNumber(std::string_view text) {
    text = trimmed(text);
    // from_chars accepts no leading plus sign, so one is dropped here; a second one is refused
    // below.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+' || text.front() == ' ') return std::nullopt;
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Refuses leftovers such as the "kg" in "12kg", and also "inf" and "nan", which from_chars
    // would read.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
        return std::nullopt;
    // Minus zero is zero: equal values group alike.
    return number == 0 ? 0.0 : number;
}

std::optional<std::string> storedDateTime(std::string_view text) {
    text = trimmed(text);
    static constexpr std::array<std::string_view, 12> months{"jan", "feb", "mar", "apr", "may", "jun",
                                                             "jul", "aug", "sep", "oct", "nov", "dec"};
    std::size_t at = 0;
    int day = 0, month = 0, year = 0;
    int first = 0;
    if (!digits(text, at, 4, first)) return std::nullopt;
    // Four leading digits mean the year comes first; otherwise they are a day of one or two
    // digits.
    if (at == 4) {
        // yyyy-MM-dd
        year = first;
        if (!take(text, at, '-') || !digits(text, at, 2, month) || !take(text, at, '-') ||
            !digits(text, at, 2, day))
            return std::nullopt;
    } else {
        // dd-MMM-yyyy
        day = first;
        // The length check covers the three letters and the hyphen after them, so the indexing
        // below stays inside the text.
        if (at > 2 || !take(text, at, '-') || text.size() < at + 4) return std::nullopt;
        for (std::size_t m = 0; m < months.size(); ++m) {
            if (lower(text[at]) == months[m][0] && lower(text[at + 1]) == months[m][1] &&
                lower(text[at + 2]) == months[m][2])
                month = int(m) + 1;
        }
        at += 3;
        // The year starts after the hyphen that is still to be taken, hence the one added.
        const std::size_t yearAt = at + 1;
        if (!month || !take(text, at, '-') || !digits(text, at, 4, year) || at - yearAt != 4)
            return std::nullopt;
    }
    // The month's range is tested before daysIn uses it, so this order must stay.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysIn(month, year)) return std::nullopt;
    Clock clock;
    // A date without a time keeps the clock at midnight: "02-Mar-2026" becomes "2026-03-02
    // 00:00:00".
    if (at < text.size()) {
        if (text[at] != ' ' && text[at] != 'T') return std::nullopt;
        auto read = clockAt(trimmed(text.substr(at + 1)));
        if (!read) return std::nullopt;
        clock = *read;
    }
    const std::string century = twoDigits(year / 100);
    return century + twoDigits(year % 100) + "-" + twoDigits(month) + "-" + twoDigits(day) + " " +
           clockText(clock);
}

std::optional<std::string> storedTimeOfDay(std::string_view text) {
    auto clock = clockAt(trimmed(text));
    if (!clock) return std::nullopt;
    return clockText(*clock);
}

}  // namespace RIRavaRodidirov::Reports
