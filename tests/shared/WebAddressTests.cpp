// Which addresses count as web addresses: the one rule every page, server
// and push payload address passes before it is loaded or handed on.

#include "Extensions/URL+WebAddress.h"

#include <gtest/gtest.h>

namespace webaddresstest {

// The scheme is compared without regard to case, a host is required, and blanks in front are not
// trimmed away.
TEST(WebAddressTest, OnlyAbsoluteHttpAddressesWithAHostPass) {
    struct Case {
        // The text doubles as the failure message, so a failing row names itself.
        const char* text;
        bool web;
        // True for https rows alone, so such a row is true in both columns.
        bool secure;
    };
    const Case cases[] = {
        {"https://example.com/pay?x=1", true, true},
        {"HTTPS://Example.com", true, true},
        {"http://example.com/", true, false},
        {"http://127.0.0.1:8080/a", true, false},
        {"javascript:alert(1)", false, false},
        {"JaVaScRiPt:alert(1)", false, false},
        {" https://example.com", false, false},
        {"data:text/html,<script>1</script>", false, false},
        {"vbscript:msgbox(1)", false, false},
        {"file:///etc/passwd", false, false},
        {"file://localhost/etc/passwd", false, false},
        {"tel:+15550100", false, false},
        {"mailto:a@example.com", false, false},
        {"https:example.com", false, false},
        {"https:///path", false, false},
        {"//example.com/a", false, false},
        {"/relative", false, false},
        {"", false, false},
        {"kqprotocol://x", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plexora::isWebAddress(c.text), c.web) << c.text;
        // The same text again with plain http ruled out, which turns the two http rows from true
        // to false.
        EXPECT_EQ(plexora::isWebAddress(c.text, {.secureOnly = true}), c.secure) << c.text;
    }
    // The scheme comes back in lower case. Text before the colon that cannot be a scheme, such as
    // one holding a space or starting with a number sign, gives an empty string.
    EXPECT_EQ(plexora::addressScheme("JavaScript:x"), "javascript");
    EXPECT_EQ(plexora::addressScheme("a b:x"), "");
    EXPECT_EQ(plexora::addressScheme("#Form:x"), "");
}

}  // namespace webaddresstest
