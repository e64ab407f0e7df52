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

Foundation::NumberFormatter formatterFor(NumberFormatType type, int fractionDigits) {
    Foundation::NumberFormatter formatter;
    configureNumberFormatter(formatter, type, fractionDigits);
    return formatter;
}

template <typename Field, typename ViewModel>
FieldViewModel numeric(NumberFormatType format, int decimals, int maxCharacters = 255) {
    Field field(named("n"));
    field.numberFormat = format;
    field.decimalLength = decimals;
    field.maxCharacters = maxCharacters;
    return ViewModel(field);
}

TEST(NumberDisplay, EachFormatGroupsSeparatesAndRoundsTowardZero) {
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
    const std::string twenty = "12345678901234567891";
    for (int f = 0; f <= 5; ++f) {
        const auto format = static_cast<NumberFormatType>(f);
        SCOPED_TRACE(f);
        const auto style = NumberFormatStyle::of(format);
        const auto formatter = formatterFor(format, 3);
        for (const std::string& raw : {twenty, "-" + twenty + ".125", std::string("0.5"), std::string("")}) {
            EXPECT_EQ(rawNumber(formatRawNumber(formatter, raw), style), raw);
            EXPECT_EQ(rawNumber(editableNumber(raw, style), style), raw);
        }
    }
    EXPECT_EQ(rawNumber("1.234,5", NumberFormatStyle::of(NumberFormatType::pointGroupingDecimalComma)),
              "1234.5");
    EXPECT_EQ(rawNumber("1 234,5", NumberFormatStyle::of(NumberFormatType::spaceGroupingDecimalComma)),
              "1234.5");
    EXPECT_EQ(editableNumber("1234.5", NumberFormatStyle::of(NumberFormatType::pointGroupingDecimalComma)),
              "1234,5");
}

TEST(NumberInputRules, FractionAndLengthLimits) {
    const auto decimal2 = numeric<DecimalField, PercentageDecimalViewModel>(NumberFormatType::plain, 2, 5);
    const auto number0 = numeric<NumberField, SingleLineViewModel>(NumberFormatType::plain, 0);
    const auto commaCurrency =
        numeric<CurrencyField, CurrencyViewModel>(NumberFormatType::pointGroupingDecimalComma, 2);
    const auto commaDecimal =
        numeric<DecimalField, PercentageDecimalViewModel>(NumberFormatType::spaceGroupingDecimalComma, 1);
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
    EXPECT_EQ(decimalSeparator(SingleLineViewModel(shortText)), ".");
}

TEST(NumberInputRules, TypedTextStaysANumber) {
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
    EXPECT_EQ(completedRawNumber("12."), "12");
    EXPECT_EQ(completedRawNumber("-"), "");
    EXPECT_EQ(completedRawNumber("."), "");
    EXPECT_EQ(completedRawNumber("-0.5"), "-0.5");
}

}  // namespace numberinput
