#include "Foundation/StringFormat.h"

#include "TextFixture.h"

using namespace Foundation;

namespace {

class StringFormatTest : public TextFixture {};

struct StringFormatCase {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

TEST_F(StringFormatTest, WritesDirectivesAsThePlatformDoes) {
    const StringFormatCase cases[] = {
        {"%@ of %@", {"3", "10"}, "3 of 10"},
        {"%d of %@", {3, "####"}, "3 of ####"},
        {"%i|%ld|%lld|%u|%lu", {-1, 2L, 3LL, 4u, 5UL}, "-1|2|3|4|5"},
        {"%4.2f %@", {1536.0 / 1024, "KB"}, "1.50 KB"},
        {"%.2f|%f|%e|%g", {3.14159, 2.5, 1234.5, 0.0001}, "3.14|2.500000|1.234500e+03|0.0001"},
        {"%x|%X|%08x|%o", {255, 255, 255, 8}, "ff|FF|000000ff|10"},
        {"%x|%lx", {-1, -1LL}, "ffffffff|ffffffffffffffff"},
        {"%5d|%-5d|%05d|%+d", {42, 42, 42, 42}, "   42|42   |00042|+42"},
        {"%c%C", {65, 0x00e9}, "A\u00e9"},
        {"100%% done", {}, "100% done"},
        {"%@", {2.5}, "2.5"},
        {"%@", {3.0}, "3"},
        {"%@", {42}, "42"},
        {"%6@|%-4@|", {"ab", "\u00e9"}, "    ab|\u00e9   |"},
        {"%.3s", {"abcdef"}, "abc"},
        {"%*d", {5, 42}, "   42"},
        {"%d", {2.9}, "2"},
        {"%f", {3}, "3.000000"},
        {"%llu", {18446744073709551615ULL}, "18446744073709551615"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Strings::format(c.format, c.args), c.expected);
    }
}

TEST_F(StringFormatTest, TakesPositionalArgumentsInAnyOrder) {
    EXPECT_EQ(stringWithFormat("%2$@ %1$@", "world", "hello"), "hello world");
    EXPECT_EQ(stringWithFormat("%2$d/%1$d/%2$d", 1, 2), "2/1/2");
    EXPECT_EQ(stringWithFormat("%1$@ has %2$d items, %1$@", "Cart", 3), "Cart has 3 items, Cart");
    EXPECT_EQ(stringWithFormat("%1$.1f%%", 99.95), "100.0%");
}

// Bad input never reads memory it should not: the directive stays as text.
TEST_F(StringFormatTest, LeavesDirectivesWithoutUsableArgumentsAsText) {
    const StringFormatCase cases[] = {
        {"%@ and %@", {"one"}, "one and %@"},
        {"%d items", {}, "%d items"},
        {"%3$@", {"a", "b"}, "%3$@"},
        {"%d", {"text"}, "%d"},
        {"%s|%@", {5, 5}, "%s|5"},
        {"%n%p", {1, 2}, "%n%p"},
        {"50%", {}, "50%"},
        {"%", {}, "%"},
        {"%q", {1}, "%q"},
        {"%c", {-5}, "%c"},
        {"%*d", {"w", 1}, "%*d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Strings::format(c.format, c.args), c.expected);
    }
}

TEST_F(StringFormatTest, LocalisedFormattingGroupsAndUsesTheLocaleSeparatorsAndDigits) {
    EXPECT_EQ(Strings::localizedFormat("%d", {1234567}, Locale("en_US")), "1,234,567");
    EXPECT_EQ(Strings::localizedFormat("%.2f", {1234.5}, Locale("de_DE")), "1.234,50");
    EXPECT_EQ(Strings::localizedFormat("%@: %d", {"x", -1234}, Locale("fr_FR")), "x: -1\u202f234");
    EXPECT_EQ(Strings::localizedFormat("%x", {4096}, Locale("de_DE")), "1000");
    EXPECT_EQ(localizedStringWithFormat("%d of %d", 1000, 2000), "1,000 of 2,000");  // current locale en_US
    // Arabic writes its own digits in numbers, never in the text around them, nor in hexadecimal.
    EXPECT_EQ(Strings::localizedFormat("%d أخرى", {1234}, Locale("ar")), "١٬٢٣٤ أخرى");
    EXPECT_EQ(Strings::localizedFormat("%.1f", {2.5}, Locale("ar")), "٢٫٥");
    EXPECT_EQ(Strings::localizedFormat("%@ %d", {"A1", 7}, Locale("ar")), "A1 ٧");
    EXPECT_EQ(Strings::localizedFormat("%x", {4096}, Locale("ar")), "1000");
}

}  // namespace
