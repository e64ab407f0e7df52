#pragma once
// Dates, date-times and times written as people write them, for the date
// trials: in every date pattern a form may have and every time pattern its
// fields write, on generated month ends, leap days and days that are none,
// two-digit years either side of their hundred years, the first and last
// years the patterns write, DST moments of zones ICU names, times past the
// clock; and each written a little otherwise (other digit scripts, spaces
// around, month names in other cases or whole, another separator, a digit
// short, a letter over). The oracle is ICU's own strict parser for the
// pattern (English names, "AM"/"PM", wall clocks in UTC).

#include <unicode/smpdtfmt.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace writtendates {

// Every date pattern a form may have, and the time patterns its date-time
// and time fields write.
inline const char* const kDatePatterns[] = {"dd-MMM-yyyy", "d-MMM-yyyy", "MMM-dd-yyyy", "dd-MM-yyyy",
                                            "MM-dd-yyyy",  "yyyy-MM-dd", "dd/MM/yyyy",  "MM/dd/yyyy",
                                            "yyyy/MM/dd",  "dd.MM.yyyy", "dd/MM/yy",    "MM/dd/yy"};
inline const char* const kTimePatterns[] = {"HH:mm:ss", "HH:mm", "hh:mm:ss a", "hh:mm a"};

struct WallClock {
    int year = 2026, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// Writes a wall clock in a pattern by the letters' meaning, not by a
// formatter, so that days that do not exist can be written too.
// `shortFields` writes one digit where the pattern asks two.
std::string write(const std::string& pattern, const WallClock& at, bool shortFields = false,
                  bool wholeMonth = false);

// ICU strict for one pattern: the oracle.
class Oracle {
public:
    explicit Oracle(const std::string& pattern);
    // The text as ICU reads it, written again in the pattern; none when
    // ICU reads no date from the whole text.
    std::optional<std::string> read(const std::string& text) const;
    // A wall clock (as read) the zone's clocks jump over: the clock it shows
    // then, the jump added, written in the pattern; none when the zone shows it.
    std::optional<std::string> skippedIn(const std::string& read, const std::string& zone) const;

private:
    std::unique_ptr<icu::SimpleDateFormat> m_format;
};

// A moment a zone's clocks jump over or repeat, from ICU's zone data.
struct ZoneDay {
    std::string zone;
    WallClock at;
};
std::vector<ZoneDay> dstMoments();

// A value written: the text, how, and the wall clock it was honestly
// written from (none: no date was meant, or not one the text can carry).
struct Written {
    std::string text;
    std::string how;
    std::optional<WallClock> meant;
};

enum class Kind { date, dateTime, time };
const char* kindName(Kind kind);

// The wall clocks of a round for a field of the kind written in the pattern.
std::vector<Written> wallClocks(Kind kind, const std::string& pattern, std::mt19937& random,
                                const std::vector<ZoneDay>& dst);
// The same values written a little otherwise, as people write them.
std::vector<Written> variants(const std::vector<Written>& clocks, const std::string& pattern,
                              const std::vector<UChar32>& zeros, std::size_t& script, std::mt19937& random);

}  // namespace writtendates
