#include "Foundation/StringTransform.h"
#include "Foundation/StringUtils.h"

#include "TextFixture.h"

using namespace Foundation;

namespace {

class StringUtilsTest : public TextFixture {};

struct LengthCase {
    const char* text;
    NSInteger utf16;
    NSInteger characters;
};

TEST_F(StringUtilsTest, CountsUtf16UnitsAndUserPerceivedCharacters) {
    const LengthCase cases[] = {
        {"", 0, 0},
        {"abc", 3, 3},
        {"caf\u00e9", 4, 4},                             // precomposed é
        {"cafe\u0301", 5, 4},                            // e + combining acute
        {"\U0001F600", 2, 1},                            // emoji outside the BMP
        {"\U0001F1EE\U0001F1F3", 4, 1},                  // flag: two regional indicators
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467", 8, 1},  // ZWJ family
        {"\U0001F44D\U0001F3FD", 4, 1},                  // skin-tone modifier
        {"a\U0001F600b", 4, 3},
        {"\u0645\u0631\u062D\u0628\u0627", 5, 5},        // Arabic
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Strings::utf16Count(c.text), c.utf16);
        EXPECT_EQ(Strings::characterCount(c.text), c.characters);
    }
    EXPECT_EQ(Strings::characters("a\U0001F1EE\U0001F1F3e\u0301"),
              (std::vector<std::string>{"a", "\U0001F1EE\U0001F1F3", "e\u0301"}));
    EXPECT_EQ(Strings::prefix("\U0001F468\u200D\U0001F469x", 1), "\U0001F468\u200D\U0001F469");
}

struct ReplaceCase {
    const char* text;
    NSRange range;
    const char* replacement;
    std::optional<std::string> expected;
};

// What a text field's should-change delegate computes for each edit.
TEST_F(StringUtilsTest, ReplacesUtf16RangesAndRefusesToSplitSurrogatePairs) {
    const ReplaceCase cases[] = {
        {"hello", {5, 0}, "!", "hello!"},
        {"hello", {0, 5}, "", ""},
        {"a\U0001F600b", {1, 2}, "X", "aXb"},              // the whole emoji
        {"a\U0001F600b", {3, 0}, "c", "a\U0001F600cb"},    // just after it
        {"a\U0001F600b", {2, 1}, "X", std::nullopt},       // starts inside the pair
        {"a\U0001F600b", {1, 1}, "", std::nullopt},        // ends inside the pair
        {"abc", {2, 5}, "x", std::nullopt},                // past the end
        {"abc", {NSNotFound, 0}, "x", std::nullopt},
        {"abc", {-1, 1}, "x", std::nullopt},
        {"caf\u00e9", {3, 1}, "e", "cafe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " @" + std::to_string(c.range.location));
        EXPECT_EQ(Strings::replacingCharacters(c.text, c.range, c.replacement), c.expected);
        EXPECT_EQ(Strings::isValidRange(c.text, c.range), c.expected.has_value());
    }
    EXPECT_EQ(Strings::substring("x\U0001F600y", {1, 2}), "\U0001F600");
}

TEST_F(StringUtilsTest, ConvertsBetweenUtf16AndUtf8Offsets) {
    const std::string text = "\u00e9\U0001F600z";  // 2 + 4 + 1 bytes; 1 + 2 + 1 units
    EXPECT_EQ(Strings::utf8Offset(text, 0), 0u);
    EXPECT_EQ(Strings::utf8Offset(text, 1), 2u);
    EXPECT_EQ(Strings::utf8Offset(text, 2), std::nullopt);  // inside the surrogate pair
    EXPECT_EQ(Strings::utf8Offset(text, 3), 6u);
    EXPECT_EQ(Strings::utf8Offset(text, 4), 7u);
    EXPECT_EQ(Strings::utf8Offset(text, 5), std::nullopt);
    EXPECT_EQ(Strings::utf16Offset(text, 6), 3);
    EXPECT_EQ(Strings::utf16Offset(text, 4), 1);  // mid-sequence byte counts from the scalar's start
    EXPECT_EQ(Strings::fromUtf16(Strings::toUtf16(text)), text);
    // Invalid bytes are replaced, not dropped, so counts stay defined.
    EXPECT_EQ(Strings::utf16Count("a\xFF" "b"), 3);
    EXPECT_FALSE(Strings::isValidUtf8("a\xC3"));
    EXPECT_TRUE(Strings::isValidUtf8("\xEF\xBF\xBD"));
}

TEST_F(StringUtilsTest, MapsCaseWithLocaleRules) {
    EXPECT_EQ(Strings::uppercased("stra\u00dfe"), "STRASSE");
    EXPECT_EQ(Strings::lowercased("\u0130STANBUL", Locale("tr")), "istanbul");
    EXPECT_EQ(Strings::uppercased("istanbul", Locale("tr")), "\u0130STANBUL");
    EXPECT_EQ(Strings::uppercased("istanbul"), "ISTANBUL");
    EXPECT_EQ(Strings::capitalized("hello wORLD \u00e9t\u00e9"), "Hello World \u00c9t\u00e9");
}

TEST_F(StringUtilsTest, TrimsAndSplits) {
    EXPECT_EQ(Strings::trimmingWhitespacesAndNewlines(" \t\n\u00a0 a b \u2028\r\n"), "a b");
    EXPECT_EQ(Strings::trimmingWhitespacesAndNewlines(" \n "), "");
    EXPECT_EQ(Strings::trimmingCharacters("--x-y--", CharacterSet::charactersIn("-")), "x-y");
    EXPECT_EQ(Strings::componentsSeparatedBy("a,,b,", ","), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(Strings::componentsSeparatedBy("", ","), (std::vector<std::string>{""}));
    EXPECT_EQ(Strings::componentsSeparatedByCharacters("a b\nc", CharacterSet::whitespacesAndNewlines()),
              (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(StringUtilsTest, CharacterSetsAnswerMembershipAndAlgebra) {
    auto digitsAndSeparators = CharacterSet::charactersIn("0123456789,.-");
    EXPECT_TRUE(digitsAndSeparators.containsAll("-1,234.5"));
    EXPECT_FALSE(digitsAndSeparators.containsAll("12a"));
    EXPECT_TRUE(CharacterSet::decimalDigits().contains(U'\u0663'));  // Arabic-Indic three
    EXPECT_TRUE(CharacterSet::alphanumerics().contains(U'\u00e9'));
    EXPECT_FALSE(CharacterSet::urlQueryAllowed().contains(U'\u00e9'));
    EXPECT_TRUE(CharacterSet::letters().isSuperset(CharacterSet::charactersIn("abc\u00e9")));
    auto noComma = digitsAndSeparators.subtracting(CharacterSet::charactersIn(","));
    EXPECT_FALSE(noComma.contains(U','));
    EXPECT_TRUE(noComma.inverted().contains(U','));
    EXPECT_FALSE(noComma.inverted().contains(U'7'));
}

struct SearchCase {
    const char* text;
    const char* needle;
    StringCompareOptions options;
    NSRange expected;
};

TEST_F(StringUtilsTest, FindsRangesWithOptionsInUtf16Units) {
    using O = StringCompareOptions;
    const NSRange none{NSNotFound, 0};
    const SearchCase cases[] = {
        {"Hello World", "world", O::none, none},
        {"Hello World", "world", O::caseInsensitive, {6, 5}},
        {"\U0001F600 Caf\u00e9", "cafe", O::caseInsensitive | O::diacriticInsensitive, {3, 4}},
        {"cafe\u0301!", "caf\u00e9", O::diacriticInsensitive, {0, 5}},
        {"Ve\u0301LO!", "v\u00e9lo", O::caseInsensitive | O::diacriticInsensitive, {0, 5}},
        {"abcabc", "abc", O::backwards, {3, 3}},
        {"xabc", "abc", O::anchored, none},
        {"STRASSE", "stra\u00dfe", O::caseInsensitive, {0, 7}},
        {"\U0001F600 order 42", "\\d+", O::regularExpression, {9, 2}},
        {"abc", "", O::none, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.needle);
        EXPECT_EQ(Strings::range(c.text, c.needle, c.options), c.expected);
    }
    EXPECT_EQ(Strings::range("abcabc", "abc", O::none, NSRange{1, 5}), (NSRange{3, 3}));
    EXPECT_TRUE(Strings::localizedStandardContains("Cr\u00e8me Br\u00fbl\u00e9e", "creme brulee"));
    EXPECT_FALSE(Strings::localizedCaseInsensitiveContains("Cr\u00e8me", "creme"));
    EXPECT_EQ(Strings::replacingOccurrences("a-b-c", "-", "+"), "a+b+c");
    EXPECT_EQ(Strings::replacingOccurrences("Ab ab AB", "ab", "x", O::caseInsensitive), "x x x");
    EXPECT_EQ(Strings::replacingOccurrences("a1b22", "(\\d+)", "<$1>", O::regularExpression), "a<1>b<22>");
}

struct CompareCase {
    const char* a;
    const char* b;
    ComparisonResult expected;
};

TEST_F(StringUtilsTest, ComparesLiterallyNumericallyAndByLocale) {
    using R = ComparisonResult;
    const CompareCase numeric[] = {
        {"file2", "file10", R::orderedAscending},
        {"file010", "file10", R::orderedSame},
        {"a", "b", R::orderedAscending},
        {"v1.10", "v1.9", R::orderedDescending},
    };
    for (const auto& c : numeric) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(Strings::compare(c.a, c.b, StringCompareOptions::numeric), c.expected);
        EXPECT_EQ(Strings::localizedStandardCompare(c.a, c.b), c.expected);
    }
    EXPECT_EQ(Strings::compare("B", "a"), R::orderedAscending);  // code-point order
    EXPECT_EQ(Strings::caseInsensitiveCompare("B", "a"), R::orderedDescending);
    EXPECT_EQ(Strings::localizedCaseInsensitiveCompare("\u00e9clair", "Eclair"), R::orderedDescending);
    EXPECT_EQ(Strings::localizedCaseInsensitiveCompare("HELLO", "hello"), R::orderedSame);
    EXPECT_EQ(Strings::localizedCompare("\u00e9clair", "ezra"), R::orderedAscending);  // é sorts with e
    // Swedish puts ö after z, German beside o.
    EXPECT_EQ(Strings::compare("\u00f6l", "zebra", StringCompareOptions::none, Locale("sv")), R::orderedDescending);
    EXPECT_EQ(Strings::compare("\u00f6l", "zebra", StringCompareOptions::none, Locale("de")), R::orderedAscending);
}

TEST_F(StringUtilsTest, AppliesCompoundTransformsAndFolding) {
    struct Case {
        const char* text;
        std::string_view transform;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"Cr\u00e8me Br\u00fbl\u00e9e \u00c6", "Latin-ASCII; Lower;", "creme brulee ae"},
        {"\u00c5ngstr\u00f6m", "Latin-ASCII", "Angstrom"},
        {"\u041c\u043e\u0441\u043a\u0432\u0430", "Any-Latin; Latin-ASCII", "Moskva"},
        {"r\u00e9sum\u00e9", StringTransform::stripDiacritics, "resume"},
        {"abc", "No-Such-Transform", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.transform));
        EXPECT_EQ(Strings::applyingTransform(c.text, c.transform, false), c.expected);
    }
    EXPECT_EQ(Strings::applyingTransform("Moskva", "Latin-Cyrillic", false),
              Strings::applyingTransform("Moskva", "Cyrillic-Latin", true));
    EXPECT_EQ(Strings::folding("\u00c9l\u00e8ve STRASSE", StringCompareOptions::caseInsensitive |
                                                        StringCompareOptions::diacriticInsensitive),
              "eleve strasse");
    EXPECT_EQ(Strings::folding("\u00c9l\u00e8ve", StringCompareOptions::diacriticInsensitive), "Eleve");
    EXPECT_EQ(Strings::folding("\uff21\uff22", StringCompareOptions::widthInsensitive), "AB");
}

}  // namespace
