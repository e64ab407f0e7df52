// A text a message quotes shows each character that draws nothing or
// moves the line by its code; every other character as it is.
#include "Form/LiveForm/ViewModel/ViewModelTexts.h"

#include <gtest/gtest.h>

namespace messagequote {

TEST(MessageQuote, CharactersThatDrawNothingAreSaidByTheirCode) {
    const struct {
        const char* text;
        const char* quoted;
    } cases[] = {
        {"98765 43210", "98765 43210"},
        {"98765\t43210", "98765<U+0009>43210"},
        {"98765\u202F43210", "98765<U+202F>43210"},
        {"1\u00A0234", "1<U+00A0>234"},
        {"a\u200Bb\u2060c\uFEFF", "a<U+200B>b<U+2060>c<U+FEFF>"},
        {"\u200Fabc\u202E", "<U+200F>abc<U+202E>"},
        {"line\u2028next\nend", "line<U+2028>next<U+000A>end"},
        {"آشا ٩٨٤٥ 𠜎", "آشا ٩٨٤٥ 𠜎"},
        {"e\u0301", "e\u0301"},  // a combining mark draws on its letter
        {"bad \xFF byte", "bad \xFF byte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quoted);
        EXPECT_EQ(plexora::quotedInMessage(c.text), c.quoted);
    }
}

}  // namespace messagequote
