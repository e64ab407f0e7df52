/*
 * Checks compiling, matching and replacing with regular expressions, with positions counted in
 * UTF-16 units of the whole text. Tests of valid patterns build them through regex(), while the
 * error test calls make() itself to look at the failure. Characters outside the basic plane stand
 * before some matches, so an offset counted in bytes or code points would give a wrong range.
 */
#include "Foundation/RegularExpression.h"

#include "TextFixture.h"

using namespace Foundation;

namespace {

class RegularExpressionTest : public TextFixture {};

NSRegularExpression regex(const char* pattern, unsigned options = 0) {
    auto made = NSRegularExpression::make(pattern, options);
    // EXPECT is used because ASSERT needs a function returning void. It does not stop here, so
    // callers must pass a pattern that compiles.
    EXPECT_TRUE(made) << pattern;
    return std::move(made).value();
}

TEST_F(RegularExpressionTest, InvalidPatternsAreErrorsNotCrashes) {
    for (const char* pattern : {"(", "[a-", "*x", "a{2,1}", "(?<n>a)(?<n>b)"}) {
        SCOPED_TRACE(pattern);
        auto made = NSRegularExpression::make(pattern);
        ASSERT_FALSE(made);
        auto* error = Base::errorAs<RegularExpressionError>(made.error());
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->pattern(), pattern);
        EXPECT_NE(error->localizedDescription().find(pattern), std::string::npos);
    }
}

TEST_F(RegularExpressionTest, CaptureRangesCountUtf16UnitsAfterEmoji) {
    // The thumbs-up with a skin tone is four UTF-16 units.
    const std::string text = "\U0001F44D\U0001F3FD Order #123-45, \u00e9 #6-7";
    auto expression = regex("#(\\d+)-(\\d+)");
    EXPECT_EQ(expression.numberOfCaptureGroups(), 2u);
    auto matches = expression.matches(text);
    ASSERT_EQ(matches.size(), 2u);
    // Entry 0 is the whole match and the groups follow. The emoji takes units 0 to 3 and " Order "
    // 4 to 10, so # stands at 11, its digits at 12 and the second number at 16.
    EXPECT_EQ(matches[0].ranges, (std::vector<NSRange>{{11, 7}, {12, 3}, {16, 2}}));
    EXPECT_EQ(matches[1].ranges, (std::vector<NSRange>{{22, 4}, {23, 1}, {25, 1}}));
    EXPECT_EQ(Strings::substring(text, matches[1].range(2)), "7");
    EXPECT_EQ(matches[0].range(9), (NSRange{NSNotFound, 0}));

    auto optional = regex("(a)|(b)")
                        .firstMatch("b");
    ASSERT_TRUE(optional);
    EXPECT_EQ(optional->range(1), (NSRange{NSNotFound, 0}));  // the group took no part
    EXPECT_EQ(optional->range(2), (NSRange{0, 1}));
    EXPECT_EQ(regex("(?<year>\\d{4})").captureGroupIndex("year"), 1u);
    EXPECT_EQ(regex("(?<year>\\d{4})").captureGroupIndex("month"), std::nullopt);
}

TEST_F(RegularExpressionTest, OptionsChangeWhatMatches) {
    using R = NSRegularExpression;
    struct Case {
        const char* pattern;
        unsigned options;
        const char* text;
        std::size_t count;
    };
    // Without anchorsMatchLines, ^ holds only at the start of the text, where an a stands. The
    // last row counts the end as a position too: 0, 1, 2 and 3.
    const Case cases[] = {
        {"hello", 0, "Hello HELLO hello", 1},
        {"hello", R::caseInsensitive, "Hello HELLO hello", 3},
        {"^b", 0, "a\nb\nb", 0},
        {"^b", R::anchorsMatchLines, "a\nb\nb", 2},
        {"a.b", 0, "a\nb", 0},
        {"a.b", R::dotMatchesLineSeparators, "a\nb", 1},
        {"a.b", R::ignoreMetacharacters, "axb a.b", 1},
        {"a b # comment", R::allowCommentsAndWhitespace, "ab", 1},
        {"x*", 0, "abc", 4},  // empty matches at every position
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(regex(c.pattern, c.options).numberOfMatches(c.text), c.count);
    }
}

TEST_F(RegularExpressionTest, SearchesOnlyTheGivenRange) {
    auto digits = regex("\\d+");
    const std::string text = "12 \U0001F600 34 56";
    EXPECT_EQ(digits.numberOfMatches(text, NSRange{3, 8}), 2u);
    // The range begins at the emoji, but the result still counts from the start of the text: 34 is
    // at 6.
    EXPECT_EQ(digits.rangeOfFirstMatch(text, NSRange{3, 8}), (NSRange{6, 2}));
    EXPECT_EQ(digits.firstMatch(text, NSRange{1, 100}), std::nullopt);  // beyond the end
    EXPECT_EQ(digits.numberOfMatches(text, NSRange{-1, 2}), 0u);
    EXPECT_EQ(digits.firstMatch(text, NSRange{0, 5}, NSRegularExpression::anchored)->range(), (NSRange{0, 2}));
    // Anchored ties the match to the start of the range. Unit 2 is a space, so the digit at unit 6
    // is not searched for.
    EXPECT_EQ(digits.firstMatch(text, NSRange{2, 5}, NSRegularExpression::anchored), std::nullopt);
}

TEST_F(RegularExpressionTest, ReplacesMatchesWithTemplates) {
    struct Case {
        const char* pattern;
        const char* text;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"(\\w+)@(\\w+)", "me@host you@there", "$2 at $1", "host at me there at you"},
        {"(\\d)", "a1b2", "[$1$1]", "a[11]b[22]"},
        {"\\d", "a1", "\\$$0", "a$1"},
        {"(\\d)", "a1", "$9|$", "a|$"},  // no group 9: empty; a bare "$" stands
        {"x", "abc", "y", "abc"},
        {"\u00e9", "\U0001F600\u00e9\u00e9", "e", "\U0001F600ee"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(regex(c.pattern).stringByReplacingMatches(c.text, c.replacement), c.expected);
    }
    // Units 1 to 3 hold only the 2; text outside the range is kept in the result, not dropped.
    EXPECT_EQ(regex("\\d").stringByReplacingMatches("1 2 3", "#", NSRange{1, 3}), "1 # 3");
    // Unescaped, the first + would be a repeat and the pattern would need two 1s in a row, so it
    // would not match its own text.
    auto literal = NSRegularExpression::escapedPattern("1+1=(2)?");
    EXPECT_EQ(regex(literal.c_str()).numberOfMatches("1+1=(2)?"), 1u);
    EXPECT_EQ(regex("x").stringByReplacingMatches("x", NSRegularExpression::escapedTemplate("$1\\")), "$1\\");
}

}  // namespace
