// The generated number trial: numbers written as sixteen locales write them
// (ICU's own grouping, decimal, minus and plus symbols), in every decimal
// digit script ICU knows, with signs (U+2212 too), exponents, a leading "+",
// spaces and a currency sign before or after, go down the roads a number
// enters by that read it in the library: the reading a typed or pasted text
// gets at the end of its edit, a link's value, a report's search. Its oracle
// is ICU's own strict parser for the locale the text was written in (the
// value the text was written from where ICU reads no number). Each value is
// either read as the oracle reads it or refused with a note; a value read as
// another number fails the trial. The figures are printed per kind and road.
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/NumberText.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/fmtable.h>
#include <unicode/numfmt.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace numbertrial {

namespace rr = RIRavaRodidirov;
using Format = rr::NumberFormatType;

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// A locale's way of writing numbers, as ICU gives it.
struct Writing {
    std::string locale;
    std::string grouping;
    std::string decimal;
    std::string minus;
    std::string plus;
    int secondary = 3;
    std::unique_ptr<icu::DecimalFormat> parser;  // strict
    Format format = Format::plain;               // the field format that writes alike
};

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
    if (writing.secondary == 2) return Format::indianGrouping;
    return Format::commaGroupingDecimalPoint;
}

std::vector<Writing> writings() {
    std::vector<Writing> all;
    for (const char* name : {"en_US", "de_DE", "fr_FR", "de_CH", "en_IN", "es_ES", "it_IT", "pt_BR", "ru_RU",
                             "ar_EG", "fa_IR", "hi_IN", "ja_JP", "sv_SE", "pl_PL", "bn_BD"}) {
        UErrorCode status = U_ZERO_ERROR;
        // Western digits as the locale's symbols: the digits of every script
        // are written in below.
        const icu::Locale locale((std::string(name) + "@numbers=latn").c_str());
        std::unique_ptr<icu::NumberFormat> made(icu::NumberFormat::createInstance(locale, status));
        auto* decimal = dynamic_cast<icu::DecimalFormat*>(made.get());
        if (U_FAILURE(status) || !decimal) continue;
        made.release();
        Writing writing;
        writing.locale = name;
        const auto* symbols = decimal->getDecimalFormatSymbols();
        writing.grouping = symbol(*symbols, icu::DecimalFormatSymbols::kGroupingSeparatorSymbol);
        writing.decimal = symbol(*symbols, icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
        writing.minus = symbol(*symbols, icu::DecimalFormatSymbols::kMinusSignSymbol);
        writing.plus = symbol(*symbols, icu::DecimalFormatSymbols::kPlusSignSymbol);
        const int secondary = decimal->getSecondaryGroupingSize();
        writing.secondary = secondary > 0 ? secondary : 3;
        decimal->setLenient(false);
        decimal->setParseIntegerOnly(false);
        writing.parser.reset(decimal);
        writing.format = formatFor(writing);
        all.push_back(std::move(writing));
    }
    return all;
}

// The zero of every decimal digit script ICU knows.
std::vector<UChar32> digitZeros() {
    std::vector<UChar32> zeros;
    for (UChar32 c = 0; c <= 0x10FFFF; ++c)
        if (u_charType(c) == U_DECIMAL_DIGIT_NUMBER && u_charDigitValue(c) == 0) zeros.push_back(c);
    return zeros;
}

std::string inScript(const std::string& ascii, UChar32 zero) {
    icu::UnicodeString out;
    for (const char c : ascii) {
        if (c >= '0' && c <= '9')
            out.append(UChar32(zero + (c - '0')));
        else
            out.append(icu::UnicodeString::fromUTF8(std::string(1, c)));
    }
    return utf8(out);
}

// A value written: the text, and the number it was written from.
struct Written {
    std::string text;
    double value = 0;
    std::string how;
};

std::string grouped(const std::string& whole, const std::string& mark, int secondary) {
    std::string out;
    int inGroup = 0;
    int size = 3;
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

enum class Road { typed, link, search };
const char* roadName(Road road) {
    return road == Road::typed ? "typed or pasted" : road == Road::link ? "link" : "report search";
}

struct Tally {
    int generated = 0, meant = 0, refused = 0, changed = 0;
};

TEST(NumberConventionTrial, EveryWrittenNumberIsReadAsICUReadsItOrRefusedWithANote) {
    const auto all = writings();
    ASSERT_GE(all.size(), 12u);
    const auto zeros = digitZeros();
    ASSERT_GT(zeros.size(), 60u);
    std::mt19937 random(20270102);
    std::map<std::string, Tally> figures;
    std::vector<std::string> changed;
    std::size_t script = 0;

    struct Kind {
        const char* name;
        rr::FieldType type;
        int places;
    } const kinds[] = {{"number", rr::FieldType::number, 0},
                       {"decimal", rr::FieldType::decimal, 2},
                       {"percentage", rr::FieldType::percentage, 2},
                       {"currency", rr::FieldType::currency, 2}};

    for (const auto& writing : all) {
        for (const auto& kind : kinds) {
            // The field: a percentage is read plain, as its cell reads it.
            const Format format = kind.type == rr::FieldType::percentage ? Format::plain : writing.format;
            std::shared_ptr<rr::NumericFieldBase> field;
            switch (kind.type) {
                case rr::FieldType::number:
                    field = std::make_shared<rr::NumberField>(rr::FieldBase{.linkName = "n"});
                    break;
                case rr::FieldType::percentage:
                    field = std::make_shared<rr::PercentField>(rr::FieldBase{.linkName = "p"});
                    break;
                case rr::FieldType::currency: {
                    auto currency = std::make_shared<rr::CurrencyField>(rr::FieldBase{.linkName = "c"});
                    currency->currencySymbol = "$";
                    currency->currencyDisplayText = "USD";
                    field = currency;
                    break;
                }
                default:
                    field = std::make_shared<rr::DecimalField>(rr::FieldBase{.linkName = "d"});
            }
            field->decimalLength = kind.places;
            field->numberFormat = format;
            field->maxCharacters = 20;
            const rr::NumberFormatStyle style = rr::NumberFormatStyle::of(format);
            rr::NumberReading reading{.fraction = kind.places > 0, .decimalLength = kind.places};
            if (kind.type == rr::FieldType::currency) reading.affixes = {"$", "USD"};
            if (kind.type == rr::FieldType::percentage) reading.affixes = {"%", "\u066A", "\uFF05"};

            for (int n = 0; n < 12; ++n) {
                // The number: up to eight whole digits, the field's places or fewer.
                const long long whole = std::uniform_int_distribution<long long>(0, 99999999)(random) /
                                        (1LL << std::uniform_int_distribution<int>(0, 20)(random));
                const int places =
                    kind.places ? std::uniform_int_distribution<int>(0, kind.places)(random) : 0;
                std::string fraction;
                for (int p = 0; p < places; ++p) fraction += char('0' + random() % 10);
                const bool negative = random() % 3 == 0;
                const std::string wholeText = std::to_string(whole);
                const double value =
                    (negative ? -1 : 1) * std::stod(wholeText + (places ? "." + fraction : ""));
                const std::string plainDigits = wholeText + (places ? "." + fraction : "");
                const std::string localeDigits = grouped(wholeText, writing.grouping, writing.secondary) +
                                                 (places ? writing.decimal + fraction : "");
                std::vector<Written> variants;
                const std::string signs[] = {writing.minus, "-", "\u2212"};
                const std::string sign =
                    negative ? signs[random() % 3] : (random() % 4 == 0 ? writing.plus : "");
                variants.push_back({sign + localeDigits, value, "grouped"});
                variants.push_back(
                    {sign + wholeText + (places ? writing.decimal + fraction : ""), value, "ungrouped"});
                variants.push_back({"  " + sign + localeDigits + " ", value, "spaced"});
                variants.push_back({sign + plainDigits + "E2", value * 100, "exponent"});
                if (kind.type == rr::FieldType::currency) {
                    variants.push_back({sign + "$" + localeDigits, value, "sign before"});
                    variants.push_back({sign + localeDigits + " $", value, "sign after"});
                    variants.push_back({sign + "\u20AC" + localeDigits, value, "another currency"});
                }
                if (kind.type == rr::FieldType::percentage)
                    variants.push_back({sign + localeDigits + "%", value, "percent"});
                // The same in a script of its own, each script in turn.
                const std::size_t written = variants.size();
                for (std::size_t v = 0; v < written; ++v) {
                    const UChar32 zero = zeros[script++ % zeros.size()];
                    variants.push_back({inScript(variants[v].text, zero), variants[v].value,
                                        variants[v].how + " in U+" + [&] {
                                            char hex[8];
                                            std::snprintf(hex, sizeof hex, "%04X", unsigned(zero));
                                            return std::string(hex);
                                        }()});
                }

                for (const auto& text : variants) {
                    // The oracle: ICU strict, in the writing locale, the whole text.
                    double oracle = text.value;
                    {
                        icu::Formattable parsed;
                        icu::ParsePosition position(0);
                        const auto unicode = icu::UnicodeString::fromUTF8(text.text);
                        writing.parser->parse(unicode, parsed, position);
                        UErrorCode status = U_ZERO_ERROR;
                        if (position.getIndex() == unicode.length() && position.getErrorIndex() < 0) {
                            const double read = parsed.getDouble(status);
                            if (U_SUCCESS(status)) oracle = read;
                        }
                    }
                    for (const Road road : {Road::typed, Road::link, Road::search}) {
                        std::optional<std::string> raw;
                        switch (road) {
                            case Road::typed: {
                                const auto read = rr::readNumberText(text.text, style, reading);
                                if (read.fault == rr::NumberTextFault::none) raw = read.raw;
                                break;
                            }
                            case Road::link: {
                                const auto read = rr::Form::readLinkValue(text.text, *field);
                                // A cut is said as a refusal of what was cut.
                                if (read.text && !read.note) raw = *read.text;
                                if (!read.text) {
                                    EXPECT_TRUE(read.note) << text.text << ": refused without a note";
                                }
                                break;
                            }
                            case Road::search: {
                                if (kind.type != rr::FieldType::decimal) continue;
                                const auto read = rr::readNumberInAnyFormat(text.text, {});
                                if (read.fault == rr::NumberTextFault::none) raw = read.raw;
                                break;
                            }
                        }
                        auto& tally = figures[std::string(kind.name) + " / " + roadName(road)];
                        ++tally.generated;
                        if (!raw) {
                            ++tally.refused;
                        } else if (std::fabs(std::stod(raw->empty() ? "nan" : *raw) - oracle) <=
                                   1e-9 * std::max(1.0, std::fabs(oracle))) {
                            ++tally.meant;
                        } else {
                            ++tally.changed;
                            changed.push_back(writing.locale + " " + kind.name + " (" + roadName(road) +
                                              ", " + text.how + "): \"" + text.text + "\" read " + *raw +
                                              ", meant " + std::to_string(oracle));
                        }
                    }
                }
            }
        }
    }
    Tally total;
    for (const auto& [name, tally] : figures) {
        std::printf(
            "number trial  %-28s generated %5d  read as meant %5d  refused with a note %5d  changed %d\n",
            name.c_str(), tally.generated, tally.meant, tally.refused, tally.changed);
        total.generated += tally.generated;
        total.meant += tally.meant;
        total.refused += tally.refused;
        total.changed += tally.changed;
    }
    std::printf(
        "number trial  %zu locales, %zu digit scripts: generated %d, read as meant %d, refused %d, changed "
        "%d\n",
        all.size(), zeros.size(), total.generated, total.meant, total.refused, total.changed);
    for (std::size_t i = 0; i < changed.size() && i < 40; ++i) ADD_FAILURE() << changed[i];
    EXPECT_EQ(total.changed, 0);
    EXPECT_GT(total.meant, total.generated / 3) << "most values are read";
}

}  // namespace numbertrial
