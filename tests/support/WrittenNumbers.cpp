/*
 * Writes random numbers the way chosen locales do and tells what number each text stands for.
 * writings() takes the separators, signs and a strict parser from ICU for each locale;
 * writtenNumber() draws one number, writes it in several ways with those marks, then repeats each
 * text in a digit script from digitZeros(). oracle() reads a text back with the parser of the same
 * Writing and falls back on the drawn value, and sameNumber() compares within a tolerance. The
 * random generator and the script counter belong to the caller and move on with each call, so the
 * texts depend on the order of calls.
 */
#include "support/WrittenNumbers.h"

#include <unicode/dcfmtsym.h>
#include <unicode/fmtable.h>
#include <unicode/numfmt.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace writtennumbers {

using Format = RIRavaRodidirov::NumberFormatType;

namespace {

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string symbol(const icu::DecimalFormatSymbols& symbols,
                   icu::DecimalFormatSymbols::ENumberFormatSymbol which) {
    return utf8(symbols.getConstSymbol(which));
}

// The field format whose separators are the locale's (the Arabic marks read
// as any format's own, spaces of every width as format 3's).
Format formatFor(const Writing& writing) {
    const bool space =
        writing.grouping == " " || writing.grouping == "\u00A0" || writing.grouping == "\u202F";
    if (writing.decimal == "," && writing.grouping == ".") return Format::pointGroupingDecimalComma;
    if (writing.decimal == "," && space) return Format::spaceGroupingDecimalComma;
    if (writing.decimal == "." && (writing.grouping == "'" || writing.grouping == "\u2019"))
        return Format::apostropheGroupingDecimalPoint;
    // Reached only when no separator pair above matched, so the group size decides: 2 stands for
    // 12,34,567 and 3 for 1,234,567.
    if (writing.secondary == 2) return Format::indianGrouping;
    return Format::commaGroupingDecimalPoint;
}

// Walks the digits from the right: the first group has three, the later ones `secondary`.
// "1234567" with "," becomes "12,34,567" for 2 and "1,234,567" for 3. A mark goes in only when one
// more digit follows, so "123" gets none in front.
std::string grouped(const std::string& whole, const std::string& mark, int secondary) {
    std::string out;
    int inGroup = 0;
    int size = 3;
    // The index is tested before it is lowered, so digit 0 is still handled and an empty text ends
    // the unsigned loop at once.
    for (std::size_t at = whole.size(); at-- > 0;) {
        if (inGroup == size) {
            out.insert(0, mark);
            inGroup = 0;
            size = secondary;
        }
        out.insert(out.begin(), whole[at]);
        ++inGroup;
    }
    return out;
}

}  // namespace

std::vector<Writing> writings() {
    std::vector<Writing> all;
    for (const char* name : {"en_US", "de_DE", "fr_FR", "de_CH", "en_IN", "es_ES", "it_IT", "pt_BR", "ru_RU",
                             "ar_EG", "fa_IR", "hi_IN", "ja_JP", "sv_SE", "pl_PL", "bn_BD"}) {
        UErrorCode status = U_ZERO_ERROR;
        // Western digits as the locale's symbols: the digits of every script
        // are written in afterwards.
        const icu::Locale locale((std::string(name) + "@numbers=latn").c_str());
        std::unique_ptr<icu::NumberFormat> made(icu::NumberFormat::createInstance(locale, status));
        auto* decimal = dynamic_cast<icu::DecimalFormat*>(made.get());
        // A locale ICU cannot make a DecimalFormat for is left out, so the list can be shorter
        // than the names.
        if (U_FAILURE(status) || !decimal) continue;
        // `decimal` is the same object as `made`; without the release both `made` and
        // writing.parser would delete it.
        made.release();
        Writing writing;
        writing.locale = name;
        const auto* symbols = decimal->getDecimalFormatSymbols();
        writing.grouping = symbol(*symbols, icu::DecimalFormatSymbols::kGroupingSeparatorSymbol);
        writing.decimal = symbol(*symbols, icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
        writing.minus = symbol(*symbols, icu::DecimalFormatSymbols::kMinusSignSymbol);
        writing.plus = symbol(*symbols, icu::DecimalFormatSymbols::kPlusSignSymbol);
        const int secondary = decimal->getSecondaryGroupingSize();
        // Zero or less means the locale has no second group size, so the first size of three
        // repeats.
        writing.secondary = secondary > 0 ? secondary : 3;
        decimal->setLenient(false);
        // The parser must go on past the decimal mark, or it would stop there and oracle() would
        // take the text as unread.
        decimal->setParseIntegerOnly(false);
        writing.parser.reset(decimal);
        writing.format = formatFor(writing);
        all.push_back(std::move(writing));
    }
    return all;
}

// Goes through every code point, so the zeros come in ascending order with ASCII "0" first.
// Unicode keeps the ten decimal digits of a script in one run from its zero, which inScript()
// relies on.
std::vector<UChar32> digitZeros() {
    std::vector<UChar32> zeros;
    for (UChar32 c = 0; c <= 0x10FFFF; ++c)
        if (u_charType(c) == U_DECIMAL_DIGIT_NUMBER && u_charDigitValue(c) == 0) zeros.push_back(c);
    return zeros;
}

std::string inScript(const std::string& text, UChar32 zero) {
    // Character by character: the signs and spaces around the digits may
    // take several bytes.
    const auto unicode = icu::UnicodeString::fromUTF8(text);
    icu::UnicodeString out;
    // Steps by whole code points, so a character above U+FFFF is not taken twice as the two halves
    // of a surrogate pair.
    for (int32_t at = 0; at < unicode.length(); at = unicode.moveIndex32(at, 1)) {
        const UChar32 c = unicode.char32At(at);
        out.append(c >= '0' && c <= '9' ? UChar32(zero + (c - '0')) : c);
    }
    return utf8(out);
}

std::vector<Written> writtenNumber(const Writing& writing, const Taker& taker, std::mt19937& random,
                                   const std::vector<UChar32>& zeros, std::size_t& script) {
    // The number: up to eight whole digits, the field's places or fewer.
    const long long whole = std::uniform_int_distribution<long long>(0, 99999999)(random) /
                            (1LL << std::uniform_int_distribution<int>(0, 20)(random));
    const int places = taker.places ? std::uniform_int_distribution<int>(0, taker.places)(random) : 0;
    std::string fraction;
    for (int p = 0; p < places; ++p) fraction += char('0' + random() % 10);
    const bool negative = random() % 3 == 0;
    const std::string wholeText = std::to_string(whole);
    const double value = (negative ? -1 : 1) * std::stod(wholeText + (places ? "." + fraction : ""));
    const std::string plainDigits = wholeText + (places ? "." + fraction : "");
    const std::string localeDigits =
        grouped(wholeText, writing.grouping, writing.secondary) + (places ? writing.decimal + fraction : "");
    std::vector<Written> variants;
    const std::string signs[] = {writing.minus, "-", "\u2212"};
    // A negative number gets the locale's minus, the ASCII one or U+2212; about one in four of the
    // others gets a written plus.
    const std::string sign = negative ? signs[random() % 3] : (random() % 4 == 0 ? writing.plus : "");
    variants.push_back({sign + localeDigits, value, "grouped"});
    variants.push_back({sign + wholeText + (places ? writing.decimal + fraction : ""), value, "ungrouped"});
    variants.push_back({"  " + sign + localeDigits + " ", value, "spaced"});
    // Written with an ASCII point and no grouping in every locale; "12.5E2" stands for 1250, hence
    // the value times 100.
    variants.push_back({sign + plainDigits + "E2", value * 100, "exponent"});
    if (!taker.currency.empty()) {
        variants.push_back({sign + taker.currency + localeDigits, value, "sign before"});
        variants.push_back({sign + localeDigits + " " + taker.currency, value, "sign after"});
        variants.push_back({sign + "\u20AC" + localeDigits, value, "another currency"});
    }
    // The value stays the number in front of the sign: "12.5%" stands for 12.5, not 0.125.
    if (taker.percent) variants.push_back({sign + localeDigits + "%", value, "percent"});
    // The same in a script of its own, each script in turn.
    const std::size_t written = variants.size();
    for (std::size_t v = 0; v < written; ++v) {
        // The counter runs on from call to call: with four texts a call, the first uses zeros 0 to
        // 3 and the next 4 to 7. `zeros` must not be empty, as its size is the divisor.
        const UChar32 zero = zeros[script++ % zeros.size()];
        char hex[16];
        std::snprintf(hex, sizeof hex, " in U+%04X", unsigned(zero));
        variants.push_back({inScript(variants[v].text, zero), variants[v].value, variants[v].how + hex});
    }
    return variants;
}

double oracle(const Writing& writing, const Written& written) {
    icu::Formattable parsed;
    icu::ParsePosition position(0);
    const auto unicode = icu::UnicodeString::fromUTF8(written.text);
    writing.parser->parse(unicode, parsed, position);
    UErrorCode status = U_ZERO_ERROR;
    // parse() reports no status, so the position tells: a read that stops before the end of the
    // text counts as none, even if it found a number on the way.
    if (position.getIndex() == unicode.length() && position.getErrorIndex() < 0) {
        const double read = parsed.getDouble(status);
        if (U_SUCCESS(status)) return read;
    }
    return written.value;
}

// The tolerance is relative above 1 and absolute below: 0.001 for a million, 1e-9 for 0.5.
bool sameNumber(double read, double meant) {
    return std::fabs(read - meant) <= 1e-9 * std::max(1.0, std::fabs(meant));
}

}  // namespace writtennumbers
