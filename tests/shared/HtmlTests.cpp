#include "Extensions/String+HTML.h"
#include "Utilities/HTMLUtil.h"

#include <gtest/gtest.h>

using namespace plexora;

namespace {

TEST(HtmlTest, CharacterReferencesDecode) {
    const std::pair<const char*, const char*> cases[] = {
        {"Tom &amp; Jerry &lt;3", "Tom & Jerry <3"},
        {"caf&#233; caf&#xE9; caf&#XE9;", "caf\xC3\xA9 caf\xC3\xA9 caf\xC3\xA9"},
        {"&#150;", "\xE2\x80\x93"},              // Windows-1252 reading
        {"&#128;&#129;", "\xE2\x82\xAC\xC2\x81"},  // 129 is undefined there: read as the number
        {"&lang;&apos;", "\xE2\x8C\xA9'"},
        {"&madeup; stays", "&madeup; stays"},
        {"a & b &amp; c", "a & b & c"},  // an "&" before the next "&" is literal
        {"x &amp no end", "x &amp no end"},
        {"&#65abc; &#x41zz;", "A A"},  // reading stops at the first non-digit
        {"&# 66;&#+67;", "BC"},        // white space and a sign are accepted
        {"&#x0x44;", "D"},
        {"&#1114112; &#xD800; &#-1; &#99999999999;", "&#1114112; &#xD800; &#-1; &#99999999999;"},
        {"no references", "no references"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(decodingHTMLEntities(text), expected) << text;

    EXPECT_EQ(decodingHTMLEntities("&#;"), std::string(1, '\0'));  // no digits read as 0
}

TEST(HtmlTest, HtmlIsATagThatStartsWithALetter) {
    const std::pair<const char*, bool> cases[] = {
        {"<b>bold</b>", true},
        {"line<BR>break", true},
        {"<p\nclass=\"x\">", true},
        {"a < b > c", false},
        {"<1>", false},
        {"no tags", false},
        {"", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(HTMLUtil::checkForHTML(text), expected) << text;
}

// A megabyte of "<a" with no ">" anywhere: a backtracking match tries every
// "<a" against the whole rest of the text; one pass reads it once.
TEST(HtmlTest, OpenTagsWithoutAnEndAreReadInOnePass) {
    std::string opens;
    for (int i = 0; i < 512 * 1024; ++i) opens += "<a";
    EXPECT_FALSE(HTMLUtil::checkForHTML(opens));
    EXPECT_TRUE(HTMLUtil::checkForHTML(opens + ">"));
    EXPECT_TRUE(HTMLUtil::checkForHTML("> <i" + std::string(100000, ' ') + "\n>"));
    EXPECT_FALSE(HTMLUtil::checkForHTML("<a"));
    EXPECT_FALSE(HTMLUtil::checkForHTML("> <"));
}

}  // namespace
