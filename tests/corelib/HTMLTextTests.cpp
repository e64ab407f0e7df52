// A display name's markup as attributed text: which tags keep a meaning,
// that blanks fold as a browser folds them, and that nothing outside the
// text (files, the network, scripts) is ever read.

#include "RIRavaRodidirov/HTMLText.h"

#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace htmltexttest {
namespace {

using UIKit::NSAttributedString;
namespace Key = UIKit::NSAttributedStringKey;

// The runs of the text as "text[marks]": b bold, i italic, u underline,
// s strike, c colour, l link.
std::string described(const NSAttributedString& text) {
    // Runs are joined in text order and a run without marks prints bare, so a whole text compares
    // as one string. Marks are gathered in the fixed order b, i, u, s, c, l, whatever the nesting
    // of the tags: bold around italic gives "both[bi]".
    std::string out;
    for (const auto& [range, attributes] : text.runs()) {
        std::string marks;
        if (const auto font = UIKit::fontAttribute(attributes)) {
            if (contains(font->symbolicTraits(), UIKit::UIFontDescriptorSymbolicTraits::traitBold))
                marks += "b";
            if (contains(font->symbolicTraits(), UIKit::UIFontDescriptorSymbolicTraits::traitItalic))
                marks += "i";
        } else {
            // No expected text holds a "?", so a run that lost its font fails its case.
            marks += "?";
        }
        if (UIKit::numberAttribute(attributes, Key::underlineStyle) != 0) marks += "u";
        if (UIKit::numberAttribute(attributes, Key::strikethroughStyle) != 0) marks += "s";
        // Only the presence of a colour or a link is marked; which colour or which address is not
        // compared.
        if (UIKit::colorAttribute(attributes, Key::foregroundColor)) marks += "c";
        if (UIKit::attributeValue<std::string>(attributes, Key::link)) marks += "l";
        out += text.attributedSubstring(range).string() + (marks.empty() ? "" : "[" + marks + "]");
    }
    return out;
}

TEST(HTMLTextTest, TagsMapOntoASmallSetOfMarks) {
    const auto font = UIKit::UIFont::systemFont(14);
    struct Case {
        const char* html;
        const char* expected;
    } cases[] = {
        {"<b>Pump</b> status", "Pump[b] status"},
        {"<strong>A</strong><em>B</em><u>C</u><s>D</s>", "A[b]B[i]C[u]D[s]"},
        {"<b><i>both</i></b>", "both[bi]"},
        {"Tom &amp; Jerry &lt;3 &#x263A;", "Tom & Jerry <3 \u263A"},
        {"  spread \n\t out  ", "spread out"},
        {"<p>One</p><p>Two</p>", "One\nTwo"},
        {"Line<br>next<br/>", "Line\nnext"},
        {"<span style=\"font-size: 9px; color: #ff0000\">Red</span>", "Red[c]"},
        {"<font color=\"#00f\">Blue</font>", "Blue[c]"},
        {"<a href=\"https://example.com/x\">site</a>", "site[l]"},
        {"<a href=\"javascript:alert(1)\">bad</a>", "bad"},
        {"<script>alert(1)</script><style>b{}</style>Name", "Name"},
        {"<img src=\"https://example.com/track.png\" onerror=\"alert(1)\">Shown", "Shown"},
        {"Unclosed <b>bold", "Unclosed bold[b]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(described(RIRavaRodidirov::htmlAttributed(c.html, font)), c.expected);
    }
    // An empty text has to come back empty, not as a blank run.
    EXPECT_TRUE(RIRavaRodidirov::htmlAttributed("", font).empty());
}

TEST(HTMLTextTest, ExternalEntitiesAndDocumentTypesAreNeverLoaded) {
    // The file really exists and holds a known word, so an entity or frame that was loaded would
    // show up in the text.
    const auto secret = std::filesystem::temp_directory_path() / "plexora-html-text-secret.txt";
    // The stream is a temporary: it is closed at the end of this statement, so the word is on disk
    // before the markup is read.
    std::ofstream(secret) << "SECRET";
    // Two ways to the same file: an entity declared in the document type and used inside the
    // paragraph, and a frame's source.
    const std::string html = "<!DOCTYPE html [<!ENTITY leak SYSTEM \"file://" + secret.string() +
                             "\">]><p>Name &leak;</p><iframe src=\"file://" + secret.string() +
                             "\"></iframe>";
    const auto text = RIRavaRodidirov::htmlAttributed(html, UIKit::UIFont::systemFont(14)).string();
    std::filesystem::remove(secret);
    EXPECT_EQ(text.find("SECRET"), std::string::npos) << text;
    // Without this check a parser that gave up and returned nothing would pass; the paragraph's
    // own text has to survive.
    EXPECT_NE(text.find("Name"), std::string::npos) << text;
}

}  // namespace
}  // namespace htmltexttest
