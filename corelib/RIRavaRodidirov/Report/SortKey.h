#pragma once
// The keys the record store keeps beside a column's values so that a sorted
// or grouped page is a walk of an index: bytes that order (compared as bytes)
// as the column's values do. A value its column's kind reads (a number, a
// date or date-time, a time of day) orders by what it is, after the texts
// the kind cannot read, which order among themselves by the collator the
// store documents (ICU root, secondary strength); a record without the value
// is an empty text. The group key adds the folded text, so that texts the collator
// calls equal but the groups tell apart follow one another.

#include <optional>
#include <string>
#include <string_view>

namespace RIRavaRodidirov::Reports {

// How one column's keys are made: its kind, and for dates the form's date
// pattern. Kept as a short text beside the keys it made.
struct KeyRecipe {
    enum class Kind : char { text = 't', number = 'n', date = 'd', time = 'm' };
    Kind kind = Kind::text;
    // The pattern the form writes its dates in; empty for the store's own
    // ("dd-MMM-yyyy").
    std::string datePattern;
    // The first of the hundred years a two-digit pattern's years were read
    // in when the keys were made: once the device's year moves it, the kept
    // keys are another recipe's and are made again. None: the device's own.
    std::optional<int> twoDigitStart;

    std::string text() const;
    static KeyRecipe fromText(std::string_view text);
};

// The recipe of a date column's keys written in `pattern`, with the hundred
// years a two-digit pattern reads in today.
KeyRecipe dateRecipe(const std::string& pattern);

// A text folded for comparing: canonically composed (NFC) and case folded,
// so "Café" typed and "Cafe\u0301" stored are one text.
std::string foldedText(std::string_view text);

// The keys of one stored text (none: the record has no value).
std::string sortKey(const KeyRecipe& recipe, std::optional<std::string_view> text);
std::string groupKey(const KeyRecipe& recipe, std::optional<std::string_view> text);
// What makes a record one of a group: the kind's value, else the folded
// text; a missing value is the empty text's group.
std::string groupIdentity(const KeyRecipe& recipe, std::optional<std::string_view> text);
// The same, read back from the text's group key: the key of a value of the
// kind is its identity, and a text's collation key ends at its one zero byte.
std::string groupIdentityOfKey(std::string_view groupKey);

// A date or date-time text of a form writing dates in `pattern` as
// "yyyy-mm-dd HH:MM:SS" (the wall-clock time as written); the store's own
// texts ("02-Mar-2026", "2026-03-02", with a time or not) read in every
// pattern. None for any other text.
std::optional<std::string> patternDateTime(std::string_view text, const std::string& pattern);
// The same, a two-digit year read in the hundred years from `twoDigitStart`
// (none: the device's).
std::optional<std::string> patternDateTime(std::string_view text, const std::string& pattern,
                                           std::optional<int> twoDigitStart);

}  // namespace RIRavaRodidirov::Reports
