#pragma once
// Text helpers with the platform's string semantics over UTF-8 std::string:
// lengths and ranges in UTF-16 code units (NSRange), user-perceived characters
// (grapheme clusters), locale-aware case mapping and comparison.

#include "Foundation/Locale.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Foundation {

using NSInteger = std::int64_t;
inline constexpr NSInteger NSNotFound = INT64_MAX;

// A range of UTF-16 code units.
struct NSRange {
    NSInteger location = 0;
    NSInteger length = 0;
    NSInteger upperBound() const { return location + length; }
    bool contains(NSInteger index) const { return index >= location && index < upperBound(); }
    bool operator==(const NSRange&) const = default;
};
inline NSRange NSMakeRange(NSInteger location, NSInteger length) { return NSRange{location, length}; }

enum class ComparisonResult { orderedAscending = -1, orderedSame = 0, orderedDescending = 1 };

// String.CompareOptions.
enum class StringCompareOptions : unsigned {
    none = 0,
    caseInsensitive = 1,
    literal = 2,
    backwards = 4,
    anchored = 8,
    numeric = 64,
    diacriticInsensitive = 128,
    widthInsensitive = 256,
    forcedOrdering = 512,
    regularExpression = 1024,
};
constexpr StringCompareOptions operator|(StringCompareOptions a, StringCompareOptions b) {
    return static_cast<StringCompareOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasOption(StringCompareOptions set, StringCompareOptions option) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(option)) != 0;
}

// A set of Unicode scalars, kept as sorted closed ranges.
class CharacterSet {
public:
    CharacterSet() = default;
    static CharacterSet charactersIn(std::string_view utf8);
    static CharacterSet range(char32_t first, char32_t last);

    static CharacterSet whitespaces();
    static CharacterSet whitespacesAndNewlines();
    static CharacterSet newlines();
    static CharacterSet decimalDigits();
    static CharacterSet letters();
    static CharacterSet lowercaseLetters();
    static CharacterSet uppercaseLetters();
    static CharacterSet alphanumerics();
    static CharacterSet punctuationCharacters();
    static CharacterSet symbols();
    static CharacterSet controlCharacters();
    static CharacterSet urlQueryAllowed();
    static CharacterSet urlPathAllowed();
    static CharacterSet urlHostAllowed();
    static CharacterSet urlFragmentAllowed();
    static CharacterSet urlUserAllowed();
    static CharacterSet urlPasswordAllowed();

    bool contains(char32_t scalar) const;
    // Whether every scalar of the text is in the set.
    bool containsAll(std::string_view utf8) const;
    bool isSuperset(const CharacterSet& other) const;
    bool isEmpty() const { return m_ranges.empty(); }

    CharacterSet unioned(const CharacterSet& other) const;
    CharacterSet subtracting(const CharacterSet& other) const;
    CharacterSet intersection(const CharacterSet& other) const;
    CharacterSet inverted() const;
    void insert(std::string_view utf8Characters);
    void remove(std::string_view utf8Characters);

    bool operator==(const CharacterSet&) const = default;

private:
    explicit CharacterSet(std::vector<std::pair<char32_t, char32_t>> ranges);
    std::vector<std::pair<char32_t, char32_t>> m_ranges;
};

namespace Strings {

// Conversions. Invalid UTF-8 is read as U+FFFD per bad byte.
std::u16string toUtf16(std::string_view utf8);
std::string fromUtf16(std::u16string_view utf16);
std::u32string toScalars(std::string_view utf8);
bool isValidUtf8(std::string_view utf8);

NSInteger utf16Count(std::string_view s);
// UTF-16 offset → byte offset; null beyond the end or inside a surrogate pair.
std::optional<std::size_t> utf8Offset(std::string_view s, NSInteger utf16Offset);
// Byte offset → UTF-16 offset (a byte inside a sequence counts from its start).
NSInteger utf16Offset(std::string_view s, std::size_t utf8Offset);
// Whether the range lies in the text and does not split a surrogate pair.
bool isValidRange(std::string_view s, NSRange range);
std::optional<std::string> substring(std::string_view s, NSRange range);
// What a text field does with shouldChangeCharactersIn: null for a range that
// is out of bounds or splits a surrogate pair.
std::optional<std::string> replacingCharacters(std::string_view s, NSRange range, std::string_view replacement);

// The bytes two texts share at their start / at their end, compared a
// block at a time: a long text set again after one keystroke differs in a
// few bytes.
std::size_t sharedPrefixLength(std::string_view a, std::string_view b);
std::size_t sharedSuffixLength(std::string_view a, std::string_view b);
// Makes `stored` equal `next` by rewriting only the bytes between their
// shared start and end (cut at whole UTF-8 sequences of `stored`): a long
// value takes a keystroke without being copied. False when they were equal.
bool patchText(std::string& stored, std::string_view next);

// User-perceived characters (extended grapheme clusters).
NSInteger characterCount(std::string_view s);
std::vector<std::string> characters(std::string_view s);
// The first / last `count` characters.
std::string prefix(std::string_view s, NSInteger count);
std::string suffix(std::string_view s, NSInteger count);

// Case mapping; without a locale, the root rules (no Turkish dotless i).
std::string lowercased(std::string_view s, const std::optional<Locale>& locale = std::nullopt);
std::string uppercased(std::string_view s, const std::optional<Locale>& locale = std::nullopt);
std::string capitalized(std::string_view s, const std::optional<Locale>& locale = std::nullopt);
std::string localizedLowercase(std::string_view s);
std::string localizedUppercase(std::string_view s);
std::string localizedCapitalized(std::string_view s);

std::string trimmingCharacters(std::string_view s, const CharacterSet& set);
std::string trimmingWhitespacesAndNewlines(std::string_view s);
std::vector<std::string> componentsSeparatedBy(std::string_view s, std::string_view separator);
std::vector<std::string> componentsSeparatedByCharacters(std::string_view s, const CharacterSet& set);
bool hasPrefix(std::string_view s, std::string_view prefix);
bool hasSuffix(std::string_view s, std::string_view suffix);

// range(of:options:range:): NSRange{NSNotFound, 0} when absent. Options
// caseInsensitive, diacriticInsensitive, backwards, anchored, literal and
// regularExpression apply; an invalid expression finds nothing.
NSRange range(std::string_view s, std::string_view of, StringCompareOptions options = StringCompareOptions::none,
              std::optional<NSRange> searchRange = std::nullopt, const std::optional<Locale>& locale = std::nullopt);
bool contains(std::string_view s, std::string_view other, StringCompareOptions options = StringCompareOptions::none);
bool localizedCaseInsensitiveContains(std::string_view s, std::string_view other);
// Case- and diacritic-insensitive, in the current locale.
bool localizedStandardContains(std::string_view s, std::string_view other);
std::string replacingOccurrences(std::string_view s, std::string_view of, std::string_view with,
                                 StringCompareOptions options = StringCompareOptions::none);

// Without a locale: code-point order (literal) honouring the options; with
// one, that locale's collation.
ComparisonResult compare(std::string_view a, std::string_view b,
                         StringCompareOptions options = StringCompareOptions::none,
                         const std::optional<Locale>& locale = std::nullopt);
ComparisonResult caseInsensitiveCompare(std::string_view a, std::string_view b);
ComparisonResult localizedCompare(std::string_view a, std::string_view b);
ComparisonResult localizedCaseInsensitiveCompare(std::string_view a, std::string_view b);
// Finder-like order: case-insensitive, numbers by value ("file2" < "file10").
ComparisonResult localizedStandardCompare(std::string_view a, std::string_view b);

}  // namespace Strings
}  // namespace Foundation
