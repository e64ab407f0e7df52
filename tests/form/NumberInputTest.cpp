/*
 * Follows a number between the raw text that is stored, which uses a dot and no grouping, and the
 * text a person sees or types in one of six formats. formatRawNumber and editableNumber go from
 * raw to shown text, while rawNumber and readTypedNumber come back, the latter naming a fault when
 * it refuses. The limit checks work on a view model and the proposed text, and take the decimal
 * separator from the field's format. Much of this is table-driven, with a trace that names the
 * failing case.
 */
#include <gtest/gtest.h>

#include "FieldTestSupport.h"
#include "Form/LiveForm/ViewModel/CurrencyViewModel.h"
#include "Form/LiveForm/ViewModel/MultiLineViewModel.h"
#include "Form/LiveForm/ViewModel/NumberInput.h"
#include "Form/LiveForm/ViewModel/PercentageDecimalViewModel.h"
#include "Form/LiveForm/ViewModel/SingleLineViewModel.h"
#include "RIRavaRodidirov/Plexora.h"

#include "Foundation/NumberFormatter.h"

namespace numberinput {

using namespace RIRavaRodidirov;
using namespace plexora;
using formtest::named;

// Each call configures a fresh formatter, so no setting carries over from one format to the next.
Foundation::NumberFormatter formatterFor(NumberFormatType type, int fractionDigits) {
    Foundation::NumberFormatter formatter;
    configureNumberFormatter(formatter, type, fractionDigits);
    return formatter;
}

// Field must have the three number settings, and ViewModel must be constructible from it and
// convert to FieldViewModel. The default of 255 characters keeps the length limit out of cases
// that are about fractions.
template <typename Field, typename ViewModel>
FieldViewModel numeric(NumberFormatType format, int decimals, int maxCharacters = 255) {
    Field field(named("n"));
    field.numberFormat = format;
    field.decimalLength = decimals;
    field.maxCharacters = maxCharacters;
    return ViewModel(field);
}

TEST(NumberDisplay, EachFormatGroupsSeparatesAndRoundsTowardZero) {
    // Surplus fraction digits are cut, not rounded: -2.999 shows as -2.99 with two digits and as
    // -2 with none, where rounding to nearest would give -3. The digit count is a maximum, so
    // "12." shows as "12" without padded zeros, and ".5" gains a leading zero. Indian grouping has
    // three digits in the last group and two in those before it, hence 12,34,567.
    struct Case {
        NumberFormatType format;
        int digits;
        const char* raw;
        const char* shown;
    } cases[] = {
        {NumberFormatType::plain, 2, "1234567.891", "1234567.89"},
        {NumberFormatType::plain, 0, "1234567", "1234567"},
        {NumberFormatType::commaGroupingDecimalPoint, 2, "1234567.891", "1,234,567.89"},
        {NumberFormatType::indianGrouping, 2, "1234567.891", "12,34,567.89"},
        {NumberFormatType::spaceGroupingDecimalComma, 2, "1234567.891", "1 234 567,89"},
        {NumberFormatType::pointGroupingDecimalComma, 2, "1234567.891", "1.234.567,89"},
        {NumberFormatType::apostropheGroupingDecimalPoint, 2, "1234567.891", "1'234'567.89"},
        {NumberFormatType::indianGrouping, 2, "-2.999", "-2.99"},
        {NumberFormatType::commaGroupingDecimalPoint, 0, "-2.999", "-2"},
        {NumberFormatType::pointGroupingDecimalComma, 1, "1234.5", "1.234,5"},
        {NumberFormatType::commaGroupingDecimalPoint, 2, ".5", "0.5"},
        {NumberFormatType::commaGroupingDecimalPoint, 2, "12.", "12"},
        // Twenty digits come back as typed: no double in between.
        {NumberFormatType::commaGroupingDecimalPoint, 0, "12345678901234567891",
         "12,345,678,901,234,567,891"},
        {NumberFormatType::plain, 3, "98765432109876543210.125", "98765432109876543210.125"},
        // Not a raw number: unchanged.
        {NumberFormatType::commaGroupingDecimalPoint, 2, "", ""},
        {NumberFormatType::commaGroupingDecimalPoint, 2, "abc", "abc"},
        {NumberFormatType::commaGroupingDecimalPoint, 2, "1,234", "1,234"},
        {NumberFormatType::commaGroupingDecimalPoint, 2, "12-3", "12-3"},
        {NumberFormatType::commaGroupingDecimalPoint, 2, "NaN", "NaN"},
        {NumberFormatType::commaGroupingDecimalPoint, 2, "1e5", "1e5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.raw) + " in format " + std::to_string(int(c.format)));
        EXPECT_EQ(formatRawNumber(formatterFor(c.format, c.digits), c.raw), c.shown);
    }
}

TEST(NumberDisplay, ShownTextReadsBackToTheRawValue) {
    // The value is above the largest signed 64-bit integer, about 9.2 * 10^18, and has more digits
    // than a double can keep, so a detour through either would change it.
    const std::string twenty = "12345678901234567891";
    // The loop goes through the formats by their raw codes, so a format with a code above 5 is
    // covered only if the bound is raised.
    for (int f = 0; f <= 5; ++f) {
        const auto format = static_cast<NumberFormatType>(f);
        SCOPED_TRACE(f);
        const auto style = NumberFormatStyle::of(format);
        // Three fraction digits are just enough for the ".125" below. With fewer, the display
        // would cut the value and it could not read back the same.
        const auto formatter = formatterFor(format, 3);
        for (const std::string& raw : {twenty, "-" + twenty + ".125", std::string("0.5"), std::string("")}) {
            // The display text has grouping marks and the editable text has none; both must lead
            // back to the same raw value under the same style.
            EXPECT_EQ(rawNumber(formatRawNumber(formatter, raw), style), raw);
            EXPECT_EQ(rawNumber(editableNumber(raw, style), style), raw);
        }
    }
    EXPECT_EQ(rawNumber("1.234,5", NumberFormatStyle::of(NumberFormatType::pointGroupingDecimalComma)),
              "1234.5");
    EXPECT_EQ(rawNumber("1 234,5", NumberFormatStyle::of(NumberFormatType::spaceGroupingDecimalComma)),
              "1234.5");
    // Editable text changes only the separator: 1234.5 becomes "1234,5" and not "1.234,5".
    EXPECT_EQ(editableNumber("1234.5", NumberFormatStyle::of(NumberFormatType::pointGroupingDecimalComma)),
              "1234,5");
}

TEST(NumberInputRules, FractionAndLengthLimits) {
    // The limit of 5 counts digits only. "-123.45" has seven characters but five digits and
    // passes, while "123456" has six and does not.
    const auto decimal2 = numeric<DecimalField, PercentageDecimalViewModel>(NumberFormatType::plain, 2, 5);
    // With no decimals allowed, "12." still passes because no digit follows the separator yet;
    // "12.5" crosses.
    const auto number0 = numeric<NumberField, SingleLineViewModel>(NumberFormatType::plain, 0);
    // The fraction is counted after the separator of the format. In "1,234" three digits follow
    // the comma, one more than the two allowed; a reader that took the comma for grouping would
    // let it pass.
    const auto commaCurrency =
        numeric<CurrencyField, CurrencyViewModel>(NumberFormatType::pointGroupingDecimalComma, 2);
    const auto commaDecimal =
        numeric<DecimalField, PercentageDecimalViewModel>(NumberFormatType::spaceGroupingDecimalComma, 1);
    // Text length is counted in characters as a person sees them. The emoji family is three emoji
    // and two joiners, 18 bytes in all, yet counts as one, so with "ab" it just fits the limit of
    // 3.
    SingleLineField shortText(named("s"));
    shortText.maxCharacters = 3;
    MultiLineField notes(named("m"));
    struct Case {
        const char* name;
        FieldViewModel viewModel;
        std::string proposed;
        bool crossed;
    } cases[] = {
        {"signed five digits with two decimals", decimal2, "-123.45", false},
        {"six digits", decimal2, "123456", true},
        {"three decimals", decimal2, "3.141", true},
        {"two decimals", decimal2, "3.14", false},
        {"no decimals allowed", number0, "12.5", true},
        {"separator alone", number0, "12.", false},
        {"currency comma format counts after the comma", commaCurrency, "1,234", true},
        {"currency comma format", commaCurrency, "1,23", false},
        {"decimal comma format counts after the comma", commaDecimal, "1,23", true},
        {"decimal comma format", commaDecimal, "12,3", false},
        {"single line fourth character", SingleLineViewModel(shortText), "abcd", true},
        {"single line three characters", SingleLineViewModel(shortText), "abc", false},
        {"an emoji family is one character", SingleLineViewModel(shortText),
         "ab\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", false},
        {"multi-line has no limit", MultiLineViewModel(notes), std::string(5000, 'x').c_str(), false},
        {"no view model", FieldViewModel(), "anything", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hasMaxLimitCrossed(c.viewModel, c.proposed), c.crossed);
    }
    EXPECT_EQ(decimalSeparator(commaDecimal), ",");
    EXPECT_EQ(decimalSeparator(decimal2), ".");
    // A view model without a number format falls back to the dot.
    EXPECT_EQ(decimalSeparator(SingleLineViewModel(shortText)), ".");
}

TEST(NumberInputRules, TypedTextStaysANumber) {
    // The check runs on unfinished text, so a lone minus and a trailing separator must pass or
    // nobody could type past them. Only the separator given is a decimal mark, at most once, and a
    // minus may stand only in front. Grouping marks, letters and line breaks are refused.
    struct Case {
        const char* text;
        const char* separator;
        bool accepted;
    } cases[] = {
        {"", ".", true},      {"-", ".", true},      {"-12.5", ".", true}, {"12.", ".", true},
        {"12-3", ".", false}, {"1.2.3", ".", false}, {"--1", ".", false},  {"1,5", ".", false},
        {"1,5", ",", true},   {"1.5", ",", false},   {"12a", ".", false},  {"1 234", ",", false},
        {"1\n2", ".", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " with " + c.separator);
        EXPECT_EQ(isNumericInput(c.text, c.separator), c.accepted);
    }
    // This tidies what the typing check let through: a trailing separator is dropped, and text
    // without any digit becomes empty.
    EXPECT_EQ(completedRawNumber("12."), "12");
    EXPECT_EQ(completedRawNumber("-"), "");
    EXPECT_EQ(completedRawNumber("."), "");
    EXPECT_EQ(completedRawNumber("-0.5"), "-0.5");
}

// What a typed text means in each format: a dot is a decimal point in a
// field that takes fractions unless it groups, grouping marks must sit
// between whole groups, Arabic-Indic digits are digits.
TEST(NumberInputRules, TypedTextIsReadAsThePersonMeantItOrRefused) {
    using Fault = TypedNumberFault;
    constexpr auto plain = NumberFormatType::plain;
    constexpr auto comma = NumberFormatType::commaGroupingDecimalPoint;
    constexpr auto indian = NumberFormatType::indianGrouping;
    constexpr auto space = NumberFormatType::spaceGroupingDecimalComma;
    constexpr auto point = NumberFormatType::pointGroupingDecimalComma;
    constexpr auto apostrophe = NumberFormatType::apostropheGroupingDecimalPoint;
    // A dot that groups in the format is a decimal point only where it cannot be grouping. With
    // point grouping, "2.5" is read as 2.5, and "1.234.567" has whole groups of three and is read
    // as 1234567. "1.5" in a whole-number field is refused, because one digit is no group. The
    // first group may not be too long either, so "1234,567" is refused.
    struct Case {
        NumberFormatType format;
        bool fraction;
        const char* typed;
        const char* raw;
        Fault fault;
    } cases[] = {
        {point, true, "2.5", "2.5", Fault::none},
        {point, true, "2,5", "2.5", Fault::none},
        {point, true, "1.234,5", "1234.5", Fault::none},
        {point, true, "1.234.567", "1234567", Fault::none},
        {point, true, "12.34.5", "", Fault::misplacedGrouping},
        {point, true, "1,2.5", "", Fault::misplacedGrouping},  // a grouping mark in the fraction
        {point, true, "1,2,5", "", Fault::notANumber},
        {point, false, "1.234", "1234", Fault::none},  // a whole number: the dot groups
        {point, false, "1.5", "", Fault::misplacedGrouping},
        {space, true, "1 234,5", "1234.5", Fault::none},
        {space, true, "12.5", "12.5", Fault::none},
        {space, false, "12.5", "", Fault::notANumber},
        {comma, true, "1,5", "", Fault::misplacedGrouping},
        {comma, true, "1,234.50", "1234.50", Fault::none},
        {comma, true, "1234,567", "", Fault::misplacedGrouping},
        {indian, true, "12,34,567.5", "1234567.5", Fault::none},
        {indian, true, "1,234,567", "", Fault::misplacedGrouping},
        {apostrophe, true, "1'234.5", "1234.5", Fault::none},
        {plain, true, "1E2", "", Fault::notANumber},
        {plain, true, "1/2", "", Fault::notANumber},
        {plain, true, "-0.5", "-0.5", Fault::none},
        {plain, true, "٤٫٥", "4.5", Fault::none},  // Arabic-Indic 4, separator, 5
        {point, true, "١٬٢٣٤٫٥", "1234.5", Fault::none},
        {plain, false, "۱۲", "12", Fault::none},  // the extended forms
        {plain, true, "", "", Fault::none},
        {plain, true, "-", "-", Fault::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in format " + std::to_string(int(c.format)) +
                     (c.fraction ? " (fraction)" : " (whole)"));
        const auto read = readTypedNumber(c.typed, NumberFormatStyle::of(c.format), {.fraction = c.fraction});
        EXPECT_EQ(read.fault, c.fault);
        // The raw text is compared only when the number was accepted; what a refused text leaves
        // there is not fixed by this test.
        if (c.fault == Fault::none) {
            EXPECT_EQ(read.raw, c.raw);
        }
    }
    // A dot followed by more digits than the field keeps groups, where dots group.
    EXPECT_EQ(readTypedNumber("1.234", NumberFormatStyle::of(point), {.decimalLength = 2}).raw, "1234");
    // With two decimals kept, the three digits of "1.234" cannot be a fraction, so the dot groups
    // and gives 1234, while "1.23" fits and stays 1.23. In the comma format a dot never groups, so
    // "1.234" stays a fraction even though it is longer than the field keeps.
    EXPECT_EQ(readTypedNumber("1.23", NumberFormatStyle::of(point), {.decimalLength = 2}).raw, "1.23");
    EXPECT_EQ(readTypedNumber("1.234", NumberFormatStyle::of(comma), {.decimalLength = 2}).raw, "1.234");
    // While typing, grouping is not judged yet: "1,2" may become "1,234".
    EXPECT_EQ(readTypedNumber("1,2", NumberFormatStyle::of(comma), {.finished = false}).raw, "12");
    // The refused part is reported by itself, so a message can quote it: here only the "E", not
    // the whole text.
    EXPECT_EQ(readTypedNumber("1E2", NumberFormatStyle::of(plain), {}).offending, "E");
}

}  // namespace numberinput
