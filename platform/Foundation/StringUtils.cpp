#include "Foundation/StringUtils.h"
#include "Foundation/ValidUtf8.h"

#include "Foundation/IcuSupport.h"
#include "Foundation/RegularExpression.h"
#include "Foundation/StringUtilsInternal.h"

#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uniset.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace Foundation {

namespace Strings::Detail {

char32_t decode(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t scalar = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1, scalar = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2, scalar = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3, scalar = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + extra >= s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        scalar = (scalar << 6) | (next & 0x3F);
    }
    if (scalar < minimum || scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return scalar;
}

void appendUtf8(std::string& out, char32_t c) {
    // Surrogates and out-of-range values have no UTF-8 form.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

Folded fold(std::u16string_view source, bool caseInsensitive, bool diacriticInsensitive, bool widthInsensitive) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
    Folded out;
    out.text.reserve(source.size());
    out.begin.reserve(source.size());
    out.end.reserve(source.size());
    std::size_t i = 0;
    while (i < source.size()) {
        // One source scalar at a time so that every folded unit maps back.
        std::size_t start = i;
        UChar32 c = source[i++];
        // ASCII folds to itself (bar case) and has no marks: no ICU round trip,
        // which dominates searches over long lists.
        if (c < 0x80) {
            if (caseInsensitive && c >= 'A' && c <= 'Z') c += 'a' - 'A';
            out.text.push_back(static_cast<char16_t>(c));
            out.begin.push_back(start);
            out.end.push_back(i);
            continue;
        }
        if (U16_IS_LEAD(c) && i < source.size() && U16_IS_TRAIL(source[i])) c = U16_GET_SUPPLEMENTARY(c, source[i++]);
        icu::UnicodeString piece(c);
        if (caseInsensitive) piece.foldCase();
        if (diacriticInsensitive || widthInsensitive) {
            status = U_ZERO_ERROR;
            piece = (widthInsensitive ? nfkd : nfd)->normalize(piece, status);
        }
        for (int32_t k = 0; k < piece.length();) {
            UChar32 p = piece.char32At(k);
            int32_t units = U16_LENGTH(p);
            bool drop = diacriticInsensitive && u_charType(p) == U_NON_SPACING_MARK;
            if (!drop) {
                for (int32_t u = 0; u < units; ++u) {
                    out.text.push_back(static_cast<char16_t>(piece.charAt(k + u)));
                    out.begin.push_back(start);
                    out.end.push_back(i);
                }
            }
            k += units;
        }
    }
    return out;
}

}  // namespace Strings::Detail

using Strings::Detail::decode;

// CharacterSet.

namespace {

using Ranges = std::vector<std::pair<char32_t, char32_t>>;

Ranges fromUnicodeSet(const icu::UnicodeSet& set) {
    Ranges out;
    for (int32_t i = 0; i < set.getRangeCount(); ++i) {
        out.emplace_back(static_cast<char32_t>(set.getRangeStart(i)), static_cast<char32_t>(set.getRangeEnd(i)));
    }
    return out;
}

icu::UnicodeSet toUnicodeSet(const Ranges& ranges) {
    icu::UnicodeSet set;
    for (auto [lo, hi] : ranges) set.add(static_cast<UChar32>(lo), static_cast<UChar32>(hi));
    return set;
}

icu::UnicodeSet propertySet(const char* pattern) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeSet set(icu::UnicodeString(pattern, -1, US_INV), status);
    set.freeze();
    return set;
}

Ranges asciiSet(std::string_view extra) {
    icu::UnicodeSet set;
    set.add('a', 'z').add('A', 'Z').add('0', '9');
    for (char c : extra) set.add(static_cast<UChar32>(static_cast<unsigned char>(c)));
    return fromUnicodeSet(set);
}

}  // namespace

CharacterSet::CharacterSet(std::vector<std::pair<char32_t, char32_t>> ranges) : m_ranges(std::move(ranges)) {}

CharacterSet CharacterSet::charactersIn(std::string_view utf8) {
    CharacterSet set;
    set.insert(utf8);
    return set;
}

CharacterSet CharacterSet::range(char32_t first, char32_t last) {
    if (last < first) return CharacterSet();
    return CharacterSet(Ranges{{first, last}});
}

#define PLX_CHARSET(Name, Pattern)                                      \
    CharacterSet CharacterSet::Name() {                                 \
        static const Ranges ranges = fromUnicodeSet(propertySet(Pattern)); \
        return CharacterSet(ranges);                                    \
    }

PLX_CHARSET(whitespaces, "[[:Zs:]\\u0009]")
PLX_CHARSET(whitespacesAndNewlines, "[[:Z:]\\u0009-\\u000D\\u0085]")
PLX_CHARSET(newlines, "[\\u000A-\\u000D\\u0085\\u2028\\u2029]")
PLX_CHARSET(decimalDigits, "[:Nd:]")
PLX_CHARSET(letters, "[[:L:][:M:]]")
PLX_CHARSET(lowercaseLetters, "[:Ll:]")
PLX_CHARSET(uppercaseLetters, "[[:Lu:][:Lt:]]")
PLX_CHARSET(alphanumerics, "[[:L:][:M:][:N:]]")
PLX_CHARSET(punctuationCharacters, "[:P:]")
PLX_CHARSET(symbols, "[:S:]")
PLX_CHARSET(controlCharacters, "[[:Cc:][:Cf:]]")

#undef PLX_CHARSET

CharacterSet CharacterSet::urlQueryAllowed() { return CharacterSet(asciiSet("-._~!$&'()*+,;=:@/?")); }
CharacterSet CharacterSet::urlFragmentAllowed() { return CharacterSet(asciiSet("-._~!$&'()*+,;=:@/?")); }
CharacterSet CharacterSet::urlPathAllowed() { return CharacterSet(asciiSet("-._~!$&'()*+,=:@/")); }
CharacterSet CharacterSet::urlHostAllowed() { return CharacterSet(asciiSet("-._~!$&'()*+,;=:[]")); }
CharacterSet CharacterSet::urlUserAllowed() { return CharacterSet(asciiSet("-._~!$&'()*+,;=")); }
CharacterSet CharacterSet::urlPasswordAllowed() { return CharacterSet(asciiSet("-._~!$&'()*+,;=")); }

bool CharacterSet::contains(char32_t scalar) const {
    auto it = std::upper_bound(m_ranges.begin(), m_ranges.end(), scalar,
                               [](char32_t value, const auto& range) { return value < range.first; });
    if (it == m_ranges.begin()) return false;
    --it;
    return scalar <= it->second;
}

bool CharacterSet::containsAll(std::string_view utf8) const {
    for (std::size_t i = 0; i < utf8.size();) {
        if (!contains(decode(utf8, i))) return false;
    }
    return true;
}

bool CharacterSet::isSuperset(const CharacterSet& other) const {
    return toUnicodeSet(m_ranges).containsAll(toUnicodeSet(other.m_ranges));
}

CharacterSet CharacterSet::unioned(const CharacterSet& other) const {
    return CharacterSet(fromUnicodeSet(toUnicodeSet(m_ranges).addAll(toUnicodeSet(other.m_ranges))));
}

CharacterSet CharacterSet::subtracting(const CharacterSet& other) const {
    return CharacterSet(fromUnicodeSet(toUnicodeSet(m_ranges).removeAll(toUnicodeSet(other.m_ranges))));
}

CharacterSet CharacterSet::intersection(const CharacterSet& other) const {
    return CharacterSet(fromUnicodeSet(toUnicodeSet(m_ranges).retainAll(toUnicodeSet(other.m_ranges))));
}

CharacterSet CharacterSet::inverted() const { return CharacterSet(fromUnicodeSet(toUnicodeSet(m_ranges).complement())); }

void CharacterSet::insert(std::string_view utf8Characters) {
    icu::UnicodeSet set = toUnicodeSet(m_ranges);
    for (std::size_t i = 0; i < utf8Characters.size();) set.add(static_cast<UChar32>(decode(utf8Characters, i)));
    m_ranges = fromUnicodeSet(set);
}

void CharacterSet::remove(std::string_view utf8Characters) {
    icu::UnicodeSet set = toUnicodeSet(m_ranges);
    for (std::size_t i = 0; i < utf8Characters.size();) set.remove(static_cast<UChar32>(decode(utf8Characters, i)));
    m_ranges = fromUnicodeSet(set);
}

// Strings.

namespace Strings {

using Detail::appendUtf8;
using Detail::utf16Units;

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = decode(utf8, i);
        if (c > 0xFFFF) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string fromUtf16(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = Detail::kReplacement;  // a lone surrogate cannot be written as UTF-8
        }
        appendUtf8(out, c);
    }
    return out;
}

std::u32string toScalars(std::string_view utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) out += decode(utf8, i);
    return out;
}

bool isValidUtf8(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t before = i;
        char32_t c = decode(utf8, i);
        if (c == Detail::kReplacement && !(i - before == 3 && utf8.compare(before, 3, "\xEF\xBF\xBD") == 0))
            return false;
    }
    return true;
}

std::string validUtf8(std::string_view text) {
    if (isValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) appendUtf8(out, decode(text, i));
    return out;
}

namespace {

// Blocks of this many bytes are compared with memcmp before the byte that
// differs is looked for in the one that does.
constexpr std::size_t kCompareBlock = 256;

bool isUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::size_t sharedPrefixLength(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t at = 0;
    while (at + kCompareBlock <= n && std::memcmp(a.data() + at, b.data() + at, kCompareBlock) == 0)
        at += kCompareBlock;
    while (at < n && a[at] == b[at]) ++at;
    return at;
}

std::size_t sharedSuffixLength(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    const char* endA = a.data() + a.size();
    const char* endB = b.data() + b.size();
    std::size_t count = 0;
    while (count + kCompareBlock <= n &&
           std::memcmp(endA - count - kCompareBlock, endB - count - kCompareBlock, kCompareBlock) == 0)
        count += kCompareBlock;
    while (count < n && endA[-1 - std::ptrdiff_t(count)] == endB[-1 - std::ptrdiff_t(count)]) ++count;
    return count;
}

bool patchText(std::string& stored, std::string_view next) {
    std::size_t prefix = sharedPrefixLength(stored, next);
    if (prefix == stored.size() && prefix == next.size()) return false;
    while (prefix > 0 && prefix < stored.size() && isUtf8Continuation(stored[prefix])) --prefix;
    std::size_t suffix = sharedSuffixLength(std::string_view(stored).substr(prefix), next.substr(prefix));
    while (suffix > 0 && isUtf8Continuation(stored[stored.size() - suffix])) --suffix;
    stored.replace(prefix, stored.size() - suffix - prefix,
                   next.substr(prefix, next.size() - suffix - prefix));
    return true;
}

NSInteger utf16Count(std::string_view s) {
    NSInteger count = 0;
    for (std::size_t i = 0; i < s.size();) count += utf16Units(decode(s, i));
    return count;
}

std::optional<std::size_t> utf8Offset(std::string_view s, NSInteger utf16Offset) {
    if (utf16Offset < 0) return std::nullopt;
    NSInteger units = 0;
    std::size_t i = 0;
    while (units < utf16Offset && i < s.size()) units += utf16Units(decode(s, i));
    if (units != utf16Offset) return std::nullopt;
    return i;
}

NSInteger utf16Offset(std::string_view s, std::size_t utf8Offset) {
    NSInteger units = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t before = i;
        char32_t c = decode(s, i);
        if (i > utf8Offset) {
            if (before < utf8Offset) return units;  // inside a sequence: its start
            break;
        }
        units += utf16Units(c);
    }
    return units;
}

bool isValidRange(std::string_view s, NSRange range) {
    if (range.location < 0 || range.length < 0 || range.location == NSNotFound) return false;
    return utf8Offset(s, range.location) && utf8Offset(s, range.upperBound());
}

std::optional<std::string> substring(std::string_view s, NSRange range) {
    if (range.location < 0 || range.length < 0 || range.location == NSNotFound) return std::nullopt;
    auto begin = utf8Offset(s, range.location);
    auto end = utf8Offset(s, range.upperBound());
    if (!begin || !end) return std::nullopt;
    return std::string(s.substr(*begin, *end - *begin));
}

std::optional<std::string> replacingCharacters(std::string_view s, NSRange range, std::string_view replacement) {
    if (range.location < 0 || range.length < 0 || range.location == NSNotFound) return std::nullopt;
    auto begin = utf8Offset(s, range.location);
    auto end = utf8Offset(s, range.upperBound());
    if (!begin || !end) return std::nullopt;
    std::string out;
    out.reserve(s.size() + replacement.size());
    out.append(s.substr(0, *begin)).append(replacement).append(s.substr(*end));
    return out;
}

namespace {

// Grapheme boundaries as byte offsets (first 0, last s.size()).
std::vector<std::size_t> graphemeBounds(std::string_view s) {
    std::vector<std::size_t> bounds{0};
    if (s.empty()) return bounds;
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        return std::unique_ptr<icu::BreakIterator>(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    }();
    std::u16string units = toUtf16(s);
    icu::UnicodeString text(false, units.data(), static_cast<int32_t>(units.size()));
    iterator->setText(text);
    // Walk UTF-16 and UTF-8 together to convert each boundary.
    std::size_t byte = 0;
    int32_t unit = 0;
    for (int32_t next = iterator->next(); next != icu::BreakIterator::DONE; next = iterator->next()) {
        while (unit < next && byte < s.size()) unit += utf16Units(decode(s, byte));
        bounds.push_back(byte);
    }
    iterator->setText(icu::UnicodeString());
    return bounds;
}

}  // namespace

NSInteger characterCount(std::string_view s) { return static_cast<NSInteger>(graphemeBounds(s).size()) - 1; }

std::vector<std::string> characters(std::string_view s) {
    auto bounds = graphemeBounds(s);
    std::vector<std::string> out;
    for (std::size_t k = 1; k < bounds.size(); ++k) out.emplace_back(s.substr(bounds[k - 1], bounds[k] - bounds[k - 1]));
    return out;
}

std::string prefix(std::string_view s, NSInteger count) {
    if (count <= 0) return {};
    auto bounds = graphemeBounds(s);
    if (static_cast<std::size_t>(count) >= bounds.size()) return std::string(s);
    return std::string(s.substr(0, bounds[static_cast<std::size_t>(count)]));
}

std::string suffix(std::string_view s, NSInteger count) {
    if (count <= 0) return {};
    auto bounds = graphemeBounds(s);
    if (static_cast<std::size_t>(count) >= bounds.size()) return std::string(s);
    return std::string(s.substr(bounds[bounds.size() - 1 - static_cast<std::size_t>(count)]));
}

namespace {
icu::Locale caseLocale(const std::optional<Locale>& locale) {
    return locale ? Icu::locale(*locale) : icu::Locale::getRoot();
}
}  // namespace

std::string lowercased(std::string_view s, const std::optional<Locale>& locale) {
    return Icu::toUtf8(Icu::toUnicode(s).toLower(caseLocale(locale)));
}

std::string uppercased(std::string_view s, const std::optional<Locale>& locale) {
    return Icu::toUtf8(Icu::toUnicode(s).toUpper(caseLocale(locale)));
}

std::string capitalized(std::string_view s, const std::optional<Locale>& locale) {
    return Icu::toUtf8(Icu::toUnicode(s).toTitle(nullptr, caseLocale(locale)));
}

std::string localizedLowercase(std::string_view s) { return lowercased(s, Locale::current()); }
std::string localizedUppercase(std::string_view s) { return uppercased(s, Locale::current()); }
std::string localizedCapitalized(std::string_view s) { return capitalized(s, Locale::current()); }

std::string trimmingCharacters(std::string_view s, const CharacterSet& set) {
    std::size_t begin = 0;
    while (begin < s.size()) {
        std::size_t next = begin;
        if (!set.contains(decode(s, next))) break;
        begin = next;
    }
    std::size_t end = begin;
    for (std::size_t i = begin; i < s.size();) {
        if (!set.contains(decode(s, i))) end = i;
    }
    return std::string(s.substr(begin, end - begin));
}

std::string trimmingWhitespacesAndNewlines(std::string_view s) {
    return trimmingCharacters(s, CharacterSet::whitespacesAndNewlines());
}

std::vector<std::string> componentsSeparatedBy(std::string_view s, std::string_view separator) {
    std::vector<std::string> out;
    if (separator.empty()) return {std::string(s)};
    std::size_t start = 0;
    for (std::size_t found; (found = s.find(separator, start)) != std::string_view::npos;) {
        out.emplace_back(s.substr(start, found - start));
        start = found + separator.size();
    }
    out.emplace_back(s.substr(start));
    return out;
}

std::vector<std::string> componentsSeparatedByCharacters(std::string_view s, const CharacterSet& set) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t before = i;
        if (set.contains(decode(s, i))) {
            out.emplace_back(s.substr(start, before - start));
            start = i;
        }
    }
    out.emplace_back(s.substr(start));
    return out;
}

bool hasPrefix(std::string_view s, std::string_view prefixText) { return s.substr(0, prefixText.size()) == prefixText; }

bool hasSuffix(std::string_view s, std::string_view suffixText) {
    return s.size() >= suffixText.size() && s.substr(s.size() - suffixText.size()) == suffixText;
}

NSRange range(std::string_view s, std::string_view of, StringCompareOptions options, std::optional<NSRange> searchRange,
              const std::optional<Locale>& locale) {
    const NSRange notFound{NSNotFound, 0};
    std::u16string text = toUtf16(s);
    NSRange within = searchRange.value_or(NSRange{0, static_cast<NSInteger>(text.size())});
    if (within.location < 0 || within.length < 0 || within.upperBound() > static_cast<NSInteger>(text.size()))
        return notFound;
    if (of.empty()) return notFound;

    if (hasOption(options, StringCompareOptions::regularExpression)) {
        unsigned regexOptions = hasOption(options, StringCompareOptions::caseInsensitive)
                                    ? NSRegularExpression::caseInsensitive : 0u;
        auto regex = NSRegularExpression::make(of, regexOptions);
        if (!regex) return notFound;
        unsigned matching = hasOption(options, StringCompareOptions::anchored) ? NSRegularExpression::anchored : 0u;
        auto matches = regex->matches(s, within, matching);
        if (matches.empty()) return notFound;
        return hasOption(options, StringCompareOptions::backwards) ? matches.back().range() : matches.front().range();
    }

    bool caseless = hasOption(options, StringCompareOptions::caseInsensitive);
    bool diacriticless = hasOption(options, StringCompareOptions::diacriticInsensitive);
    bool widthless = hasOption(options, StringCompareOptions::widthInsensitive);
    std::u16string_view window(text.data() + within.location, static_cast<std::size_t>(within.length));
    // Turkish and similar locales fold "I" differently; root folding otherwise.
    (void)locale;
    auto haystack = Detail::fold(window, caseless, diacriticless, widthless);
    auto needle = Detail::fold(toUtf16(of), caseless, diacriticless, widthless);
    if (needle.text.empty() || needle.text.size() > haystack.text.size()) return notFound;

    bool backwards = hasOption(options, StringCompareOptions::backwards);
    bool anchored = hasOption(options, StringCompareOptions::anchored);
    std::size_t found = std::u16string::npos;
    if (anchored) {
        std::size_t at = backwards ? haystack.text.size() - needle.text.size() : 0;
        if (haystack.text.compare(at, needle.text.size(), needle.text) == 0) found = at;
    } else {
        found = backwards ? haystack.text.rfind(needle.text) : haystack.text.find(needle.text);
    }
    // A match must start and end on source-scalar edges.
    while (found != std::u16string::npos) {
        std::size_t last = found + needle.text.size() - 1;
        bool startEdge = found == 0 || haystack.begin[found] != haystack.begin[found - 1];
        bool endEdge = last + 1 == haystack.text.size() || haystack.end[last] != haystack.end[last + 1];
        if (startEdge && endEdge) {
            // Marks dropped after the match belong to its last character.
            auto begin = static_cast<NSInteger>(haystack.begin[found]);
            auto end = static_cast<NSInteger>(last + 1 < haystack.text.size() ? haystack.begin[last + 1] : window.size());
            return NSRange{within.location + begin, end - begin};
        }
        if (anchored) break;
        found = backwards ? (found == 0 ? std::u16string::npos : haystack.text.rfind(needle.text, found - 1))
                          : haystack.text.find(needle.text, found + 1);
    }
    return notFound;
}

bool contains(std::string_view s, std::string_view other, StringCompareOptions options) {
    return range(s, other, options).location != NSNotFound;
}

bool localizedCaseInsensitiveContains(std::string_view s, std::string_view other) {
    return contains(s, other, StringCompareOptions::caseInsensitive);
}

bool localizedStandardContains(std::string_view s, std::string_view other) {
    return contains(s, other, StringCompareOptions::caseInsensitive | StringCompareOptions::diacriticInsensitive |
                                  StringCompareOptions::widthInsensitive);
}

std::string replacingOccurrences(std::string_view s, std::string_view of, std::string_view with,
                                 StringCompareOptions options) {
    if (of.empty()) return std::string(s);
    if (hasOption(options, StringCompareOptions::regularExpression)) {
        unsigned regexOptions = hasOption(options, StringCompareOptions::caseInsensitive)
                                    ? NSRegularExpression::caseInsensitive : 0u;
        auto regex = NSRegularExpression::make(of, regexOptions);
        if (!regex) return std::string(s);
        return regex->stringByReplacingMatches(s, with);
    }
    if (options == StringCompareOptions::none || options == StringCompareOptions::literal) {
        std::string out;
        std::size_t start = 0;
        for (std::size_t found; (found = s.find(of, start)) != std::string_view::npos;) {
            out.append(s.substr(start, found - start)).append(with);
            start = found + of.size();
        }
        out.append(s.substr(start));
        return out;
    }
    std::string out;
    std::string rest(s);
    StringCompareOptions forward = static_cast<StringCompareOptions>(
        static_cast<unsigned>(options) & ~static_cast<unsigned>(StringCompareOptions::backwards));
    for (;;) {
        NSRange hit = range(rest, of, forward);
        if (hit.location == NSNotFound) break;
        std::size_t begin = *utf8Offset(rest, hit.location);
        std::size_t end = *utf8Offset(rest, hit.upperBound());
        out.append(rest, 0, begin).append(with);
        rest.erase(0, end);
        if (hasOption(options, StringCompareOptions::anchored)) break;
    }
    return out + rest;
}

namespace {

std::shared_ptr<const icu::Collator> collator(const Locale& locale, StringCompareOptions options) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const icu::Collator>> cache;
    std::string key = locale.identifier() + '#' + std::to_string(static_cast<unsigned>(options));
    std::lock_guard lock(mutex);
    if (auto found = cache.find(key); found != cache.end()) return found->second;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(Icu::locale(locale), status));
    if (U_FAILURE(status) || !made) {
        status = U_ZERO_ERROR;
        made.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    }
    bool caseless = hasOption(options, StringCompareOptions::caseInsensitive);
    bool diacriticless = hasOption(options, StringCompareOptions::diacriticInsensitive);
    if (diacriticless) {
        made->setStrength(icu::Collator::PRIMARY);
        if (!caseless) made->setAttribute(UCOL_CASE_LEVEL, UCOL_ON, status);
    } else if (caseless) {
        made->setStrength(icu::Collator::SECONDARY);
    }
    if (hasOption(options, StringCompareOptions::numeric)) made->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    std::shared_ptr<const icu::Collator> shared(made.release());
    cache.emplace(key, shared);
    return shared;
}

ComparisonResult fromOrder(int order) {
    return order < 0 ? ComparisonResult::orderedAscending
                     : (order > 0 ? ComparisonResult::orderedDescending : ComparisonResult::orderedSame);
}

bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

ComparisonResult compare(std::string_view a, std::string_view b, StringCompareOptions options,
                         const std::optional<Locale>& locale) {
    if (locale) {
        UErrorCode status = U_ZERO_ERROR;
        auto order = collator(*locale, options)->compare(Icu::toUnicode(a), Icu::toUnicode(b), status);
        return fromOrder(order);
    }
    bool caseless = hasOption(options, StringCompareOptions::caseInsensitive);
    bool diacriticless = hasOption(options, StringCompareOptions::diacriticInsensitive);
    bool widthless = hasOption(options, StringCompareOptions::widthInsensitive);
    std::u16string x = Detail::fold(toUtf16(a), caseless, diacriticless, widthless).text;
    std::u16string y = Detail::fold(toUtf16(b), caseless, diacriticless, widthless).text;
    if (!hasOption(options, StringCompareOptions::numeric)) {
        // Code-point order: compare as UTF-32 so that supplementary scalars sort last.
        return fromOrder(Icu::toUnicode(fromUtf16(x)).compareCodePointOrder(Icu::toUnicode(fromUtf16(y))));
    }
    std::size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        if (isAsciiDigit(x[i]) && isAsciiDigit(y[j])) {
            std::size_t si = i, sj = j;
            while (si < x.size() && x[si] == u'0') ++si;
            while (sj < y.size() && y[sj] == u'0') ++sj;
            std::size_t ei = si, ej = sj;
            while (ei < x.size() && isAsciiDigit(x[ei])) ++ei;
            while (ej < y.size() && isAsciiDigit(y[ej])) ++ej;
            if (ei - si != ej - sj) return fromOrder(ei - si < ej - sj ? -1 : 1);
            int order = x.compare(si, ei - si, y, sj, ej - sj);
            if (order != 0) return fromOrder(order);
            i = ei, j = ej;
            continue;
        }
        if (x[i] != y[j]) return fromOrder(x[i] < y[j] ? -1 : 1);
        ++i, ++j;
    }
    return fromOrder(i < x.size() ? 1 : (j < y.size() ? -1 : 0));
}

ComparisonResult caseInsensitiveCompare(std::string_view a, std::string_view b) {
    return compare(a, b, StringCompareOptions::caseInsensitive);
}

ComparisonResult localizedCompare(std::string_view a, std::string_view b) {
    return compare(a, b, StringCompareOptions::none, Locale::current());
}

ComparisonResult localizedCaseInsensitiveCompare(std::string_view a, std::string_view b) {
    return compare(a, b, StringCompareOptions::caseInsensitive, Locale::current());
}

ComparisonResult localizedStandardCompare(std::string_view a, std::string_view b) {
    return compare(a, b, StringCompareOptions::numeric, Locale::current());
}

}  // namespace Strings
}  // namespace Foundation
