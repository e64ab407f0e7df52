// The one number reader: a text is read as the number its writer meant where
// one convention (the field's format, or plain) reads it whole, or all that
// read it agree; otherwise it is refused, never read as a third number.
#include "RIRavaRodidirov/Form/NumberText.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <gtest/gtest.h>

namespace numbertext {

namespace rr = RIRavaRodidirov;
using Fault = rr::NumberTextFault;
using Format = rr::NumberFormatType;

TEST(NumberText, AnotherConventionsSeparatorIsRefusedNotReadAsAnotherNumber) {
    const struct {
        Format format;
        const char* text;
        const char* raw;  // when read
        Fault fault;
        int places = 2;
    } cases[] = {
        {Format::apostropheGroupingDecimalPoint, "1,5", "", Fault::notANumber},
        {Format::plain, "1.234,56", "", Fault::notANumber},
        {Format::spaceGroupingDecimalComma, "1,234.5", "", Fault::notANumber},
        {Format::pointGroupingDecimalComma, "1,234.5", "", Fault::misplacedGrouping},
        {Format::commaGroupingDecimalPoint, "1,5", "", Fault::misplacedGrouping},
        {Format::plain, "1e5", "", Fault::notANumber},
        {Format::plain, "1e309", "", Fault::notANumber},
        {Format::plain, "0x10", "", Fault::notANumber},
        {Format::plain, "\u22125", "-5", Fault::none},  // U+2212 MINUS SIGN
        {Format::plain, "+5", "5", Fault::none},
        {Format::plain, "--5", "", Fault::notANumber},
        {Format::plain, "5-", "", Fault::notANumber},
        {Format::plain, " 12.5 ", "12.5", Fault::none},
        {Format::plain, "-0", "0", Fault::none},
        {Format::plain, "-0.00", "0.00", Fault::none},
        {Format::plain, "150.255", "150.255", Fault::tooManyPlaces},
        // Both conventions read it, differently: refused.
        {Format::pointGroupingDecimalComma, "1.234", "", Fault::ambiguous, 3},
        // Only one reading keeps the field's places: that one.
        {Format::pointGroupingDecimalComma, "1.234", "1234", Fault::none},
        // Both read it alike.
        {Format::apostropheGroupingDecimalPoint, "2.5", "2.5", Fault::none},
        {Format::spaceGroupingDecimalComma, "1\u202F234,5", "1234.5", Fault::none},  // ICU's narrow space
        {Format::apostropheGroupingDecimalPoint, "1\u2019234.5", "1234.5", Fault::none},
        {Format::spaceGroupingDecimalComma, "1234,5", "1234.5", Fault::none},
        {Format::indianGrouping, "1,23,456.7", "123456.7", Fault::none},
        // Digits of every script, with the Arabic marks as the format's own.
        {Format::plain, "\uFF11\uFF12.\uFF15", "12.5", Fault::none},  // full width
        {Format::plain, "\u096F\u096E.\u096D", "98.7", Fault::none},  // Devanagari
        {Format::plain, "\u09E7\u09E8.\u09EB", "12.5", Fault::none},  // Bengali
        {Format::spaceGroupingDecimalComma, "\u0661\u066C\u0662\u0663\u0664\u066B\u0665", "1234.5",
         Fault::none},
        {Format::plain, "\u200F-\u0663\u066B\u0665", "-3.5",
         Fault::none},  // a direction mark before the sign
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in format " + std::to_string(int(c.format)));
        const auto read =
            rr::readNumberText(c.text, rr::NumberFormatStyle::of(c.format), {.decimalLength = c.places});
        EXPECT_EQ(read.fault, c.fault);
        const bool read_ = c.fault == Fault::none || c.fault == Fault::tooManyPlaces;
        EXPECT_EQ(read.raw, read_ ? c.raw : "");
    }
}

TEST(NumberText, TheFieldsOwnSignMayStandBeforeOrAfter) {
    const auto plain = rr::NumberFormatStyle::of(Format::plain);
    const rr::NumberReading dollars{.affixes = {"$", "USD"}};
    EXPECT_EQ(rr::readNumberText("$12", plain, dollars).raw, "12");
    EXPECT_EQ(rr::readNumberText("-$12", plain, dollars).raw, "-12");
    EXPECT_EQ(rr::readNumberText("$ -12", plain, dollars).raw, "-12");
    EXPECT_EQ(rr::readNumberText("12 USD", plain, dollars).raw, "12");
    EXPECT_EQ(rr::readNumberText("\u20AC12", plain, dollars).fault, Fault::notANumber);
    EXPECT_EQ(rr::readNumberText("$12$", plain, dollars).fault, Fault::notANumber);
}

// Every decimal digit ICU knows reads as its value, in every script.
TEST(NumberText, EveryUnicodeDecimalDigitIsADigit) {
    int scripts = 0;
    for (UChar32 zero = 0; zero <= 0x10FFFF; ++zero) {
        if (u_charType(zero) != U_DECIMAL_DIGIT_NUMBER || u_charDigitValue(zero) != 0) continue;
        ++scripts;
        std::string text;
        icu::UnicodeString(zero + 4).append(UChar32(0x2E)).append(zero + 2).toUTF8String(text);
        SCOPED_TRACE(text);
        EXPECT_EQ(rr::readNumberText(text, rr::NumberFormatStyle::of(Format::plain), {}).raw, "4.2");
        EXPECT_EQ(rr::asciiDigits(text), "4.2");
    }
    EXPECT_GT(scripts, 60);
}

TEST(NumberText, AReportSearchReadsInAnyFormatWhenTheyAgree) {
    EXPECT_EQ(rr::readNumberInAnyFormat("2,5", {}).raw, "2.5");
    EXPECT_EQ(rr::readNumberInAnyFormat("1,234,567.89", {}).raw, "1234567.89");
    EXPECT_EQ(rr::readNumberInAnyFormat("\u0662.\u0665", {}).raw, "2.5");
    EXPECT_EQ(rr::readNumberInAnyFormat("1.234", {}).fault, Fault::ambiguous);
    EXPECT_EQ(rr::readNumberInAnyFormat("abc", {}).fault, Fault::notANumber);
}

TEST(NumberText, AnExampleIsWrittenInTheFormatsOwnWay) {
    EXPECT_EQ(rr::writtenNumberExample(rr::NumberFormatStyle::of(Format::indianGrouping), 2), "12,34,567.89");
    EXPECT_EQ(rr::writtenNumberExample(rr::NumberFormatStyle::of(Format::pointGroupingDecimalComma), 1),
              "1.234.567,8");
    EXPECT_EQ(rr::writtenNumberExample(rr::NumberFormatStyle::of(Format::plain), 0), "1234567");
}

}  // namespace numbertext
