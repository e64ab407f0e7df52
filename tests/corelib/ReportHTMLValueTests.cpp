// A record's markup as the report draws it: what a page never shows (a
// script's or a style's body) is left out, and a link's target is one an
// address can hold, so a stored address with a blank still opens.
#include "RIRavaRodidirov/Report/ReportRecord.h"

#include "Foundation/URL.h"
#include "UIKit/UIFont.h"

#include <gtest/gtest.h>

#include <string>

namespace reporthtmlvalue {

namespace Reports = RIRavaRodidirov::Reports;
namespace Key = UIKit::NSAttributedStringKey;

TEST(ReportHTMLValue, AScriptsBodyIsNeverDrawnAndALinksTargetOpens) {
    const struct {
        const char* html;
        const char* shown;
        const char* link;  // the first link's target; empty: none
    } cases[] = {
        {"<p>Before</p><script>alert('x')</script><p>after</p>", "Before\nafter\n", ""},
        {"<SCRIPT type=\"text/javascript\">document.write(1)</SCRIPT>kept", "kept", ""},
        {"<style>p { color: red }</style>Plain", "Plain", ""},
        {"Cut <script>never closed", "Cut ", ""},
        {"<a href=\"https://example.com/a b\" title=\"t\">Site</a>", "Site", "https://example.com/a%20b"},
        {"<a href=\"https://example.com/a%20b?q=1|2\">Site</a>", "Site", "https://example.com/a%20b?q=1%7C2"},
        {"<a href=\"javascript:alert(1)\">Site</a>", "Site", ""},
    };
    const auto font = UIKit::UIFont::systemFont(14);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        const auto text = Reports::htmlAttributed(c.html, font, std::nullopt, "");
        EXPECT_EQ(text.string(), c.shown);
        std::string link;
        for (const auto& [range, attributes] : text.runs())
            if (const auto target = UIKit::attributeValue<std::string>(attributes, Key::link);
                target && link.empty())
                link = *target;
        EXPECT_EQ(link, c.link);
        if (*c.link) {
            EXPECT_TRUE(Foundation::URL::make(link)) << "the link opens";
        }
    }
}

}  // namespace reporthtmlvalue
