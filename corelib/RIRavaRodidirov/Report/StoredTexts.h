#pragma once
// How the record store reads a stored value's text as what its column holds:
// a number, a date or date-time, a time of day. Each answers a key that
// orders as the value does, or none when the text is no such value, so that
// sorting, grouping, searching and totals agree on what a value is.

#include <optional>
#include <string>
#include <string_view>

namespace RIRavaRodidirov::Reports {

// The whole text as a finite number ("12", "-3.5", "1e3", "+7"; spaces around
// allowed), read the same in every locale; none for "12abc", "" or "0x1A".
std::optional<double> storedNumber(std::string_view text);

// A date ("02-Mar-2026", "2026-03-02") or date-time ("02-Mar-2026 09:30:00",
// "02-Mar-2026 09:30", "02-Mar-2026 09:30 PM", "2026-03-02T21:30:00") as
// "yyyy-mm-dd HH:MM:SS", a date at midnight. Month names are English
// abbreviations in any case; a day the month lacks is no date. The
// wall-clock time as written: no time zone is applied.
std::optional<std::string> storedDateTime(std::string_view text);

// A time of day ("21:30", "21:30:05", "09:30 PM", "9:30:05 pm") as "HH:MM:SS".
std::optional<std::string> storedTimeOfDay(std::string_view text);

}  // namespace RIRavaRodidirov::Reports
