/*
 * Checks how numbers are written and read for a given style and locale, and how settings made by
 * hand change the result. Most tests walk a table of cases, get a new formatter from make() for
 * each row, adjust it where needed and compare the text or the number. Since no row reuses a
 * formatter, a setting from one row cannot leak into the next.
 */
#include "Foundation/NumberFormatter.h"

#include "TextFixture.h"

using namespace Foundation;

namespace {

class NumberFormatterTest : public TextFixture {};

// Style and locale are both in place before the formatter is returned, so whatever a test sets
// afterwards is laid over their defaults.
NumberFormatter make(NumberFormatterStyle style, const char* locale) {
    NumberFormatter formatter;
    formatter.setNumberStyle(style);
    formatter.setLocale(Locale(locale));
    return formatter;
}

struct StyleCase {
    NumberFormatterStyle style;
    const char* locale;
    double value;
    const char* expected;
};

TEST_F(NumberFormatterTest, FormatsEachStyleInItsLocale) {
    using S = NumberFormatterStyle;
    // Style none keeps no fraction, so a tie goes to the even neighbour: 1234.5 gives 1234 and
    // 1235.5 gives 1236. Indian grouping takes three digits and then twos, 12,34,567. Percent
    // multiplies by 100 before rounding: 0.256 is 25.6, written 26%. The yen row has no fraction
    // digits, unlike the dollar rows.
    const StyleCase cases[] = {
        {S::none, "en_US", 1234.5, "1234"},
        {S::none, "en_US", 1235.5, "1236"},  // half-even
        {S::decimal, "en_US", 1234567.891, "1,234,567.891"},
        {S::decimal, "de_DE", 1234567.891, "1.234.567,891"},
        {S::decimal, "en_IN", 1234567.0, "12,34,567"},
        {S::currency, "en_US", 1234.5, "$1,234.50"},
        {S::currency, "en_US", -3.0, "-$3.00"},
        {S::currency, "de_DE", 1234.5, "1.234,50\u00a0\u20ac"},
        {S::currency, "ja_JP", 1234.0, "\uffe51,234"},
        {S::percent, "en_US", 0.256, "26%"},
        {S::percent, "fr_FR", 0.5, "50\u00a0%"},
        {S::scientific, "en_US", 12345.0, "1.2345E4"},
        {S::spellOut, "en_US", 42.0, "forty-two"},
        {S::ordinal, "en_US", 3.0, "3rd"},
        {S::decimal, "ar_EG", 1234.5, "\u0661\u066c\u0662\u0663\u0664\u066b\u0665"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(static_cast<int>(c.style)));
        EXPECT_EQ(make(c.style, c.locale).string(c.value), c.expected);
    }
}

// The number cells' own layouts: separators and grouping set by hand,
// surplus digits cut off.
TEST_F(NumberFormatterTest, HonoursHandSetGroupingSeparatorsAndRounding) {
    struct Case {
        int groupingSize;
        int secondaryGroupingSize;
        const char* groupingSeparator;
        const char* decimalSeparator;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, "", ".", "1234567.89"},          {3, 3, ",", ".", "1,234,567.89"},
        {3, 2, ",", ".", "12,34,567.89"},       {3, 3, " ", ",", "1 234 567,89"},
        {3, 3, ".", ",", "1.234.567,89"},       {3, 3, "'", ".", "1'234'567.89"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // French writes a comma before the fraction, yet the first row expects a point: separators
        // set by hand must win over the locale's.
        NumberFormatter formatter = make(NumberFormatterStyle::decimal, "fr_FR");
        formatter.setMinimumFractionDigits(0);
        formatter.setMaximumFractionDigits(2);
        formatter.setRoundingMode(NumberFormatterRoundingMode::down);
        formatter.setGroupingSize(c.groupingSize);
        // The first size covers the group next to the decimal separator, the second all groups
        // further left: 3 and 2 turn 1234567 into 12,34,567.
        formatter.setSecondaryGroupingSize(c.secondaryGroupingSize);
        formatter.setGroupingSeparator(c.groupingSeparator);
        formatter.setDecimalSeparator(c.decimalSeparator);
        EXPECT_EQ(formatter.string(1234567.891), c.expected);
        EXPECT_EQ(formatter.groupingSeparator(), c.groupingSeparator);
        EXPECT_EQ(formatter.decimalSeparator(), c.decimalSeparator);
    }
}

TEST_F(NumberFormatterTest, AppliesRoundingModesAndDigitLimits) {
    using R = NumberFormatterRoundingMode;
    struct Case {
        R mode;
        double value;
        const char* expected;
    };
    // The three half modes differ only on ties, hence 2.5. The negative values separate the
    // directed modes: down goes towards zero and ceiling upwards, so both turn -2.7 into -2, while
    // floor turns -2.2 into -3.
    const Case cases[] = {
        {R::halfEven, 2.5, "2"}, {R::halfUp, 2.5, "3"},   {R::halfDown, 2.5, "2"}, {R::down, -2.7, "-2"},
        {R::up, 2.1, "3"},       {R::ceiling, -2.7, "-2"}, {R::floor, -2.2, "-3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        NumberFormatter formatter = make(NumberFormatterStyle::decimal, "en_US");
        formatter.setMaximumFractionDigits(0);
        formatter.setRoundingMode(c.mode);
        EXPECT_EQ(formatter.string(c.value), c.expected);
    }
    NumberFormatter padded = make(NumberFormatterStyle::decimal, "en_US");
    // A minimum pads with zeros but does not cut: 7.5 becomes 007.50, while the four integer
    // digits of 1234.56 further down stay whole.
    padded.setMinimumIntegerDigits(3);
    padded.setMinimumFractionDigits(2);
    padded.setUsesGroupingSeparator(false);
    EXPECT_EQ(padded.string(7.5), "007.50");
    padded.setMaximumFractionDigits(1);  // lowers the minimum with it
    EXPECT_EQ(padded.minimumFractionDigits(), 1);
    EXPECT_EQ(padded.string(1234.56), "1234.6");
}

TEST_F(NumberFormatterTest, CurrencyCodesSymbolsAndAffixes) {
    NumberFormatter euro = make(NumberFormatterStyle::currency, "en_US");
    // The code changes the symbol only; its place and the separators still come from en_US.
    euro.setCurrencyCode("EUR");
    EXPECT_EQ(euro.string(5), "\u20ac5.00");
    EXPECT_EQ(euro.currencyCode(), "EUR");
    NumberFormatter custom = make(NumberFormatterStyle::currency, "en_US");
    EXPECT_EQ(custom.currencySymbol(), "$");
    // The prefix was not set by hand, so it reports the currency symbol that the style puts in
    // front.
    EXPECT_EQ(custom.positivePrefix(), "$");
    custom.setCurrencySymbol("US$");
    EXPECT_EQ(custom.string(5), "US$5.00");
    NumberFormatter affixed = make(NumberFormatterStyle::decimal, "en_US");
    affixed.setPositivePrefix("+");
    affixed.setPositiveSuffix(" pts");
    EXPECT_EQ(affixed.string(12), "+12 pts");
    EXPECT_EQ(make(NumberFormatterStyle::decimal, "de_DE").groupingSeparator(), ".");
    EXPECT_EQ(make(NumberFormatterStyle::currency, "en_US").maximumFractionDigits(), 2);
}

struct ParseCase {
    NumberFormatterStyle style;
    const char* locale;
    const char* text;
    std::optional<double> expected;
};

TEST_F(NumberFormatterTest, ReadsWholeTextsOnly) {
    using S = NumberFormatterStyle;
    // Grouping separators are optional when reading, and style none accepts a fraction although it
    // writes none. Percent is undone, so 50% reads as 0.5. A number followed by other text, as in
    // 12abc, gives null, not 12.
    const ParseCase cases[] = {
        {S::decimal, "en_US", "1,234.5", 1234.5},
        {S::decimal, "en_US", "1234.5", 1234.5},
        {S::decimal, "de_DE", "1.234,5", 1234.5},
        {S::decimal, "en_US", "-0.25", -0.25},
        {S::none, "en_US", "3.5", 3.5},
        {S::currency, "en_US", "$1,234.50", 1234.5},
        {S::percent, "en_US", "50%", 0.5},
        {S::decimal, "en_US", "12abc", std::nullopt},
        {S::decimal, "en_US", "abc", std::nullopt},
        {S::decimal, "en_US", "", std::nullopt},
        {S::spellOut, "en_US", "forty-two", 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(make(c.style, c.locale).number(c.text), c.expected);
    }
    NumberFormatter lenient = make(NumberFormatterStyle::decimal, "en_US");
    // Strict reading counts the surrounding spaces as unread text; lenient reading skips them.
    EXPECT_EQ(lenient.number(" 42 "), std::nullopt);
    lenient.setLenient(true);
    EXPECT_EQ(lenient.number(" 42 "), 42);
}

TEST_F(NumberFormatterTest, CopiesKeepTheirOwnSettings) {
    NumberFormatter first = make(NumberFormatterStyle::decimal, "en_US");
    // Used once before being copied, so the copy is made from a formatter that has already
    // formatted; a later change to the copy must still not reach it.
    EXPECT_EQ(first.string(1234), "1,234");
    NumberFormatter second = first;
    second.setGroupingSeparator(" ");
    EXPECT_EQ(second.string(1234), "1 234");
    EXPECT_EQ(first.string(1234), "1,234");
    EXPECT_EQ(NumberFormatter::localizedString(0.5, NumberFormatterStyle::percent), "50%");
}

}  // namespace
