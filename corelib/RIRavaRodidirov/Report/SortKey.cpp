#include "RIRavaRodidirov/Report/SortKey.h"

#include "RIRavaRodidirov/Form/TwoDigitYear.h"
#include "RIRavaRodidirov/Report/StoredTexts.h"

#include "Foundation/Calendar.h"
#include "Foundation/DateComponents.h"
#include "Foundation/DateFormatter.h"
#include "Foundation/Locale.h"
#include "Foundation/TimeZone.h"

#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace RIRavaRodidirov::Reports {

namespace {

// Where a key stands among its column's: no value, a text, a value of the kind.
constexpr char kText = '\x01';
constexpr char kValue = '\x02';

const icu::Collator* collator() {
    static const icu::Collator* const made = []() -> icu::Collator* {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) return nullptr;
        c->setStrength(icu::Collator::SECONDARY);
        return c.release();
    }();
    return made;
}

// The collator's key of a text, its closing zero byte included: no key is the
// start of another, so bytes after it order only among equal texts.
void appendCollationKey(std::string& out, std::string_view text) {
    const auto* c = collator();
    if (!c) {
        out.append(text);
        out.push_back('\0');
        return;
    }
    const auto unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int(text.size())));
    uint8_t buffer[256];
    int32_t length = c->getSortKey(unicode, buffer, int32_t(sizeof buffer));
    if (length <= int32_t(sizeof buffer)) {
        out.append(reinterpret_cast<const char*>(buffer), std::size_t(length));
        return;
    }
    std::vector<uint8_t> large(static_cast<std::size_t>(length));
    length = c->getSortKey(unicode, large.data(), length);
    out.append(reinterpret_cast<const char*>(large.data()), std::size_t(length));
}

// A number as eight bytes that order as the numbers do.
void appendNumber(std::string& out, double number) {
    auto bits = std::bit_cast<std::uint64_t>(number == 0 ? 0.0 : number);
    bits = (bits & (std::uint64_t(1) << 63)) ? ~bits : bits | (std::uint64_t(1) << 63);
    for (int shift = 56; shift >= 0; shift -= 8) out.push_back(char((bits >> shift) & 0xff));
}

// The kind's reading of a text: the bytes that order as its value, if any.
std::optional<std::string> valueBytes(const KeyRecipe& recipe, std::string_view text) {
    switch (recipe.kind) {
        case KeyRecipe::Kind::number:
            if (auto number = storedNumber(text)) {
                std::string out;
                appendNumber(out, *number);
                return out;
            }
            return std::nullopt;
        case KeyRecipe::Kind::date:
            return patternDateTime(text, recipe.datePattern, recipe.twoDigitStart);
        case KeyRecipe::Kind::time:
            return storedTimeOfDay(text);
        case KeyRecipe::Kind::text:
            break;
    }
    return std::nullopt;
}

// The time patterns a form writes after its date, one blank between.
constexpr const char* kTimePatterns[] = {"HH:mm:ss", "HH:mm", "hh:mm:ss a", "hh:mm a"};

// The readers of one date pattern: the date alone, then with each time
// pattern; made once a thread, as a build reads many values with one.
struct PatternReaders {
    std::vector<Foundation::DateFormatter> readers;
    Foundation::DateFormatter writer;
};

bool hasTwoDigitYear(const std::string& pattern) {
    return std::count_if(pattern.begin(), pattern.end(), [](char c) { return c == 'y' || c == 'Y'; }) == 2;
}

// `first`: the hundred years a kept key's recipe names, else the device's.
const PatternReaders& readersOf(const std::string& pattern, std::optional<int> first) {
    thread_local std::map<std::string, PatternReaders> made;
    // A two-digit pattern's readers are made again once the device's year
    // (its clock or its zone) moves the hundred years they read in.
    const auto start = !hasTwoDigitYear(pattern) ? std::nullopt
                       : first                   ? twoDigitYearStart(*first)
                                                 : twoDigitYearStart();
    const std::string key = start ? pattern + "\n" + std::to_string(start->timeIntervalSince1970) : pattern;
    if (auto found = made.find(key); found != made.end()) return found->second;
    if (made.size() > 16) made.clear();
    const auto utc = Foundation::TimeZone::utc();
    auto reader = [&](std::string full) {
        Foundation::DateFormatter formatter;
        formatter.setLocale(Foundation::Locale("en_US_POSIX"));
        formatter.setTimeZone(utc);
        formatter.setLenient(false);
        formatter.setAMSymbol("AM");
        formatter.setPMSymbol("PM");
        formatter.setDateFormat(std::move(full));
        if (start) formatter.setTwoDigitStartDate(start);
        return formatter;
    };
    PatternReaders readers;
    readers.readers.push_back(reader(pattern));
    for (const char* time : kTimePatterns) readers.readers.push_back(reader(pattern + " " + time));
    readers.writer = reader("yyyy-MM-dd HH:mm:ss");
    return made.emplace(key, std::move(readers)).first->second;
}

}  // namespace

// A date recipe's text: "d", then "@" and the first of its hundred years
// when it names them, then ":" and its pattern when it has one.
std::string KeyRecipe::text() const {
    std::string out(1, char(kind));
    if (kind == Kind::date && twoDigitStart) out += "@" + std::to_string(*twoDigitStart);
    if (kind == Kind::date && !datePattern.empty()) out += ":" + datePattern;
    return out;
}

KeyRecipe dateRecipe(const std::string& pattern) {
    KeyRecipe recipe;
    recipe.kind = KeyRecipe::Kind::date;
    recipe.datePattern = pattern == "dd-MMM-yyyy" ? std::string() : pattern;
    if (hasTwoDigitYear(recipe.datePattern)) recipe.twoDigitStart = twoDigitYearFirst();
    return recipe;
}

KeyRecipe KeyRecipe::fromText(std::string_view text) {
    KeyRecipe recipe;
    if (text.empty()) return recipe;
    switch (text.front()) {
        case 'n':
            recipe.kind = Kind::number;
            break;
        case 'd': {
            recipe.kind = Kind::date;
            text.remove_prefix(1);
            if (text.starts_with('@')) {
                int first = 0;
                const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), first);
                if (error == std::errc()) recipe.twoDigitStart = first;
                text.remove_prefix(std::size_t(end - text.data()));
            }
            if (text.size() > 1 && text[0] == ':') recipe.datePattern = std::string(text.substr(1));
            break;
        }
        case 'm':
            recipe.kind = Kind::time;
            break;
        default:
            break;
    }
    return recipe;
}

std::string foldedText(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const auto* nfc = icu::Normalizer2::getNFCInstance(status);
    auto unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int(text.size())));
    if (U_SUCCESS(status) && nfc && !nfc->isNormalized(unicode, status)) {
        status = U_ZERO_ERROR;
        unicode = nfc->normalize(unicode, status);
    }
    unicode.foldCase();
    // Folding may leave a text that composes further ("ǰ" folds to j and a combining caron).
    status = U_ZERO_ERROR;
    if (nfc && !nfc->isNormalized(unicode, status)) {
        status = U_ZERO_ERROR;
        unicode = nfc->normalize(unicode, status);
    }
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

// A record without the value is shown empty, so it sorts among the empty
// texts, in the order the records were added.
std::string sortKey(const KeyRecipe& recipe, std::optional<std::string_view> text) {
    const std::string_view value = text.value_or(std::string_view());
    std::string out;
    if (auto read = valueBytes(recipe, value)) {
        out.push_back(kValue);
        out += *read;
        return out;
    }
    out.push_back(kText);
    appendCollationKey(out, value);
    return out;
}

std::string groupKey(const KeyRecipe& recipe, std::optional<std::string_view> text) {
    std::string out = sortKey(recipe, text);
    if (out.front() == kText) out += foldedText(text.value_or(std::string_view()));
    return out;
}

std::string groupIdentity(const KeyRecipe& recipe, std::optional<std::string_view> text) {
    std::string out;
    if (text) {
        if (auto value = valueBytes(recipe, *text)) {
            out.push_back(kValue);
            out += *value;
            return out;
        }
    }
    out.push_back(kText);
    if (text) out += foldedText(*text);
    return out;
}

std::string groupIdentityOfKey(std::string_view key) {
    if (key.empty()) return std::string(1, kText);
    if (key.front() != kText) return std::string(key);
    const auto end = key.find('\0', 1);
    std::string out(1, kText);
    if (end != std::string_view::npos) out += key.substr(end + 1);
    return out;
}

std::optional<std::string> patternDateTime(std::string_view text, const std::string& pattern) {
    return patternDateTime(text, pattern, std::nullopt);
}

std::optional<std::string> patternDateTime(std::string_view text, const std::string& pattern,
                                           std::optional<int> twoDigitStart) {
    if (!pattern.empty() && pattern != "dd-MMM-yyyy") {
        const auto& readers = readersOf(pattern, twoDigitStart);
        const std::string_view trimmedText = [&] {
            auto t = text;
            while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
            while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
            return t;
        }();
        for (const auto& reader : readers.readers)
            if (auto date = reader.date(trimmedText)) return readers.writer.string(*date);
    }
    return storedDateTime(text);
}

}  // namespace RIRavaRodidirov::Reports
