// The page policy in the browser: what the security script keeps, mends and
// removes, case by case.

#include "web/WebTestSupport.h"

#include "WebKit/WKWebView.h"

#include <gtest/gtest.h>

#include <optional>

namespace sanitizer_policy {

using webtest::WebFixture;

// Adds nothing to WebFixture. The tests use its sanitize(), which waits for the answer, and the
// shared browser's request log, which SetUp empties before each test.
class SanitizerPolicyTest : public WebFixture {};

// A table of inputs and exact outputs. The comparison is by string, so the expected side is
// written as the browser serialises the cleaned page: attribute names in lower case, attributes in
// their order, style rules spaced as in "p { color: red; }". A change that only reorders
// attributes or sandbox tokens fails here too.
TEST_F(SanitizerPolicyTest, KeepsMendsAndRemovesAsThePolicySays) {
    struct Case {
        // Printed when the row fails; it plays no part in the check.
        const char* what;
        std::string html;
        // The whole answer, not a fragment to look for. A style rule that loses all its
        // declarations stays as an empty block such as "b { }", while a dropped @import leaves
        // nothing behind. For empty HTML the answer is an empty string that still counts as a
        // success.
        std::string expected;
    };
    // Both the tokens and their order are checked. A foreign iframe that asks for
    // allow-top-navigation comes back with exactly this list, while an iframe of "/x" keeps its
    // own list less the refused tokens.
    const std::string sandbox = "allow-presentation allow-downloads";
    // Several rows hold a kept and a dropped value side by side, so a rule that is too strict
    // fails as well as one that is too loose. The iframe of "/x" goes in with six tokens and keeps
    // allow-same-origin alone; ALLOW-SCRIPTS goes as well, so case does not matter. The target "
    // Frame " turns into _blank while _TOP stays as written, and a form gets no rel. A meta
    // refresh with content "0" loses only http-equiv, but one whose content also holds a url loses
    // the content too.
    const std::vector<Case> cases = {
        {"script and handler go, text stays",
         "<p onclick=\"x()\">a<script>alert(1)</script>b</p><blink>kept</blink>",
         "<p>ab</p><blink>kept</blink>"},
        {"srcdoc goes", "<iframe srcdoc=\"<b>x</b>\" sandbox=\"\"></iframe>",
         "<iframe sandbox=\"\"></iframe>"},
        {"foreign iframe gets the default sandbox", "<iframe src=\"https://example.test/\"></iframe>",
         "<iframe src=\"https://example.test/\" sandbox=\"" + sandbox + "\"></iframe>"},
        {"foreign iframe's own sandbox is replaced",
         "<iframe src=\"https://example.test/\" sandbox=\"allow-top-navigation\"></iframe>",
         "<iframe src=\"https://example.test/\" sandbox=\"" + sandbox + "\"></iframe>"},
        {"a same-origin, empty or missing first address's own sandbox never runs scripts, opens, sends, "
         "raises dialogs or moves the page",
         "<iframe src=\"/x\" sandbox=\"allow-scripts allow-same-origin allow-popups allow-forms "
         "allow-top-navigation allow-modals\"></iframe><iframe src=\"/y\" "
         "sandbox=\"allow-same-origin\"></iframe><iframe src=\"\" sandbox=\"ALLOW-SCRIPTS\"></iframe>"
         "<iframe name=\"n\" sandbox=\"allow-scripts allow-same-origin\"></iframe>",
         "<iframe src=\"/x\" sandbox=\"allow-same-origin\"></iframe><iframe src=\"/y\" "
         "sandbox=\"allow-same-origin\"></iframe><iframe src=\"\" sandbox=\"\"></iframe>"
         "<iframe name=\"n\" sandbox=\"allow-same-origin\"></iframe>"},
        {"a link's or a form's target naming a frame opens outside the view",
         "<a href=\"https://x.test/\" target=\"tf\">x</a><area href=\"https://x.test/\" target=\" Frame \">"
         "<form action=\"https://x.test/\" target=\"tg\"></form><a href=\"https://x.test/\" "
         "target=\"_self\">y</a><form action=\"https://x.test/\" target=\"_TOP\"></form>",
         "<a href=\"https://x.test/\" target=\"_blank\" rel=\"noopener noreferrer\">x</a><area "
         "href=\"https://x.test/\" target=\"_blank\" rel=\"noopener noreferrer\"><form "
         "action=\"https://x.test/\" target=\"_blank\"></form><a href=\"https://x.test/\" "
         "target=\"_self\">y</a>"
         "<form action=\"https://x.test/\" target=\"_TOP\"></form>"},
        {"iframe values outside their lists go",
         "<iframe sandbox=\"\" frameborder=\"2\" scrolling=\"AUTO\" allow=\"camera\"></iframe>",
         "<iframe sandbox=\"\" scrolling=\"AUTO\"></iframe>"},
        {"a style attribute holding a nested rule keeps only its declarations",
         "<div style=\"color: red; & p{background:url(http://outside.test/n)}\">x</div>",
         "<div style=\"color: red;\">x</div>"},
        {"video controlsList nodownload stays", "<video controlsList=\"nodownload\"></video>",
         "<video controlslist=\"nodownload\"></video>"},
        {"video controlsList other goes", "<video controlsList=\"nofullscreen\"></video>", "<video></video>"},
        {"embed becomes a PDF that must match", "<embed type=\"text/html\" src=\"https://example.test/a\">",
         "<embed type=\"application/pdf\" src=\"https://example.test/a\" typemustmatch=\"true\">"},
        {"dialog open only empty", "<dialog open=\"\">a</dialog><dialog open=\"x\">b</dialog>",
         "<dialog open=\"\">a</dialog><dialog>b</dialog>"},
        {"page spacing in px stays", "<div kqpage-spacing=\"12px\">a</div>",
         "<div kqpage-spacing=\"12px\">a</div>"},
        {"meta never refreshes or sets anything",
         "<meta http-equiv=\"set-cookie\" content=\"a=b\"><meta http-equiv=\"refresh\" content=\"0\">"
         "<meta http-equiv=\"Refresh\" content=\"0;url=https://x.test\">",
         "<meta><meta content=\"0\"><meta>"},
        {"mixed-case rule names apply", "<div formLinkName=\"a b\" appLinkName=\"Orders_1\">a</div>",
         "<div applinkname=\"Orders_1\">a</div>"},
        {"global rules", "<video autoplay=\"yes\" muted=\"\"></video><p accesskey=\"a;\">p</p>",
         "<video muted=\"\"></video><p>p</p>"},
        {"blank targets get rel", "<a href=\"https://x.test/\" target=\"_blank\">x</a>",
         "<a href=\"https://x.test/\" target=\"_blank\" rel=\"noopener noreferrer\">x</a>"},
        {"script URLs go, the private image scheme stays",
         "<a href=\" jav&#x09;ascript:alert(1)\">x</a><img src=\"plexora-image://files.test/a.png\">",
         "<a>x</a><img src=\"plexora-image://files.test/a.png\">"},
        {"a link goes unless it is a style sheet of the font server",
         "<link rel=\"prefetch\" href=\"https://x.test/a\"><link rel=\"preload\" as=\"script\" "
         "href=\"https://x.test/b.js\"><link rel=\"stylesheet\" href=\"https://x.test/s.css\"><p>x</p>",
         "<p>x</p>"},
        {"a leading style stays", "<style>p{color:red}</style><p>x</p>",
         "<style>p { color: red; }</style><p>x</p>"},
        {"a style sheet's selectors report nothing to another host",
         "<style>input[value^=\"a\"]{background:url(http://exfil.test/a)} "
         "a[href^=\"mailto:j\"]{color:red;background-image:\\75 rl(http://exfil.test/j)} "
         "p{background-image:url(\"data:image/png;base64,AA\")}</style>",
         "<style>input[value^=\"a\"] { }\na[href^=\"mailto:j\"] { color: red; }\n"
         "p { background-image: url(\"data:image/png;base64,AA\"); }</style>"},
        {"a data address stands in a sheet only as an image",
         "<style>p{background-image:url(\"data:image/svg+xml,%3Csvg "
         "xmlns='http://www.w3.org/2000/svg'/%3E\")} "
         "b{background-image:url(\"data:text/html,%3Cp%3Ex\")} "
         "i{background-image:url(\"data:image/svg\")} "
         "u{background-image:url(\"DATA:application/xml;base64,PHg+\")} "
         "s{list-style-image:url(\"data:,x\")}</style>",
         "<style>p { background-image: url(\"data:image/svg+xml,%3Csvg "
         "xmlns='http://www.w3.org/2000/svg'/%3E\"); "
         "}\nb { }\ni { }\nu { }\ns { }</style>"},
        {"nor do its imports, fonts, image sets or grouped rules",
         "<style>@import url(http://exfil.test/s.css); @import 'http://exfil.test/t.css';"
         "@font-face{font-family:x;src:url(http://exfil.test/f)} "
         "@media screen{b[title]{list-style-image:image-set(\"http://exfil.test/i\" 1x)}}</style>",
         "<style>@font-face { font-family: x; }\n@media screen {\n  b[title] { }\n}</style>"},
        {"quotes, backslashes and line separators arrive intact",
         "<p title=\"q\">\"a\" \\ b\u2028c\u2029d</p>", "<p title=\"q\">\"a\" \\ b\u2028c\u2029d</p>"},
        {"empty HTML", "", ""},
    };
    for (const auto& c : cases) {
        const auto result = sanitize(c.html);
        // Ends the test at the first row without a value, because the next check reads
        // result->html(). The message is built only when the check fails, so error() is not called
        // on a result that holds a value.
        ASSERT_TRUE(result.hasValue()) << c.what << ": " << result.error()->localizedDescription();
        // Does not end the test, so one run reports every row whose text differs.
        EXPECT_EQ(c.expected, result->html()) << c.what;
    }
}

// The app's font server is the one host a kept style sheet loads from: its
// font faces and images stay, another host's go.
TEST_F(SanitizerPolicyTest, AStyleSheetLoadsFromTheFontServerOnly) {
    // The test keeps the sanitizer so that it can reach its web view afterwards. The ordinary run
    // on the next line has to succeed first: the direct call below needs pageSanitizer to exist in
    // that page.
    auto sanitizer = plexora::HtmlSanitizer::make();
    ASSERT_TRUE(sanitize("<p>x</p>", sanitizer).hasValue());
    std::optional<std::string> answer;
    // Calls the page's function directly, because its second argument, the list of font addresses,
    // is chosen here. The list names only r.ttf, yet extra.css is expected to stay: what counts is
    // the host of the listed address, not the address itself.
    sanitizer->sanitizerWebView()->evaluateJavaScript(
        "pageSanitizer.sanitize('<style>@import url(https://fonts.test/extra.css); @font-face{font-family:k;"
        "src:url(https://fonts.test/r.ttf)} p[title]{background:url(https://fonts.example/a)}</style>', "
        "['https://fonts.test/r.ttf'])",
        [&](Base::Expected<WebKit::JSValue, Base::Error> r) {
            // Each outcome leaves some text: a failed call gives "error" and a value that is no
            // string gives "not text". The wait below therefore ends in those cases too, and the
            // comparison shows which one it was.
            answer = r ? r->stringValue().value_or("not text") : "error";
        });
    // Has to stop the test on a timeout, since the next check dereferences answer.
    ASSERT_TRUE(testsupport::waitFor([&] { return answer.has_value(); }, 300));
    // The import and the font source stay because both are on fonts.test. The background on
    // fonts.example goes, and its rule is left with an empty block.
    EXPECT_EQ(*answer,
              "<style>@import url(\"https://fonts.test/extra.css\");\n@font-face { font-family: k; src: "
              "url(\"https://fonts.test/r.ttf\"); }\np[title] { }</style>");
}

// Every way a value's style sheet could load from another host, judged by
// the browser's own network log (an oracle apart from the cleaner): shown as
// written, each vector does load (so the vector is live); cleaned, nothing
// reaches any host but the font server, with or without one set. Each
// vector's address names it ("{O}": another host's; "{F}": the font
// server's root).
TEST_F(SanitizerPolicyTest, NoStyleInAValueLoadsFromAnotherHost) {
    struct Case {
        // Goes into SCOPED_TRACE, so a failure raised inside one of the helper lambdas below still
        // says which vector it belongs to.
        const char* what;
        // A page and not just a sheet where the vector needs an element to act on: a background or
        // a font may not be asked for until something uses it. A rule on input[value^="a"], for
        // instance, comes with an input whose value is "abc".
        std::string html;
    };
    // When adding a row, make sure the browser really loads it as written, or the liveness check
    // fails. The escaped @import host shows why hosts must be compared after parsing:
    // "{F}\00002eoutside.test/{ID}.css" starts with the font server's text, but the escape is a
    // dot, so the host is fonts.test.outside.test and the sheet must go.
    const std::vector<Case> cases = {
        {"nested rule",
         "<style>div.w{color:red; div.c{background:url({O})}}</style><div class=w><div "
         "class=c>x</div></div>"},
        {"nested & rule reading a value",
         "<style>div.w{& input[value^=\"a\"]{background-image:url({O})}}</style><div class=w><input "
         "value=\"abc\"></div>"},
        {"@media inside a rule",
         "<style>div.c{color:red; @media all{background:url({O})}}</style><div class=c>x</div>"},
        {"@supports, @layer, @container and @scope",
         "<style>@supports (display:block){@layer l{@container (min-width:1px){@scope (body){p.g{"
         "background:image-set(\"{O}\" 1x)}}}}}</style><div style=\"container-type:inline-size\"><p "
         "class=g>x</p></div>"},
        {"@keyframes",
         "<style>@keyframes kf{from{background-image:url({O})}to{color:red}} p.k{animation:kf 9s "
         "infinite}</style><p class=k>x</p>"},
        {"custom property of a style attribute",
         "<div style=\"--a:url({O})\"><style>input[value^=\"a\"]{background-image:var(--a)}</style><input "
         "value=\"abc\"></div>"},
        {"custom property string in an image set",
         "<style>:root{--u:\"{O}\"} p.v{background-image:image-set(var(--u) 1x)}</style><p class=v>x</p>"},
        {"@property initial value",
         "<style>@property --pi{syntax:\"<url>\";inherits:false;initial-value:url({O})}"
         "p.pi{background-image:var(--pi)}</style><p class=pi>x</p>"},
        {"@font-face source",
         "<style>@font-face{font-family:ff;src:url({O})}p.f{font-family:ff}</style><p "
         "class=f>x</p>"},
        {"@import", "<style>@import url({O});</style>"},
        {"@import of a data sheet",
         "<style>@import url(\"data:text/css,p.d{background:url({O})}\");</style><p "
         "class=d>x</p>"},
        {"escaped url in a sheet", "<style>p.e{background:\\75 rl({O})}</style><p class=e>x</p>"},
        {"escaped url in a style attribute", "<div style=\"background:\\75 rl({O})\">x</div>"},
        {"escaped @import host beside the font server",
         "<style>@import \"{F}\\00002eoutside.test/{ID}.css\";</style>"},
        {"linked sheet, rel in capitals", "<link REL=\"StyleSheet\" href=\"{O}\">"},
        {"linked sheet, rel padded", "<link rel=\" stylesheet \" href=\"{O}\">"},
        {"linked sheet, alternate", "<link rel=\"alternate stylesheet\" title=\"t\" href=\"{O}\">"},
        {"linked sheet, preload as style", "<link rel=\"preload\" as=\"style\" href=\"{O}\">"},
        {"prefetch", "<link rel=\"prefetch\" href=\"{O}\">"},
        {"preload as fetch", "<link rel=\"preload\" as=\"fetch\" href=\"{O}\" crossorigin>"},
        {"modulepreload", "<link rel=\"modulepreload\" href=\"{O}\">"},
        {"SVG fill attribute",
         "<svg width=\"20\" height=\"20\"><rect width=\"9\" height=\"9\" "
         "fill=\"url({O}#p)\"/></svg>"},
        {"SVG filter attribute",
         "<svg width=\"20\" height=\"20\"><rect width=\"9\" height=\"9\" "
         "filter=\"url({O}#f)\"/></svg>"},
        {"SVG mask attribute",
         "<svg width=\"20\" height=\"20\"><rect width=\"9\" height=\"9\" "
         "mask=\"url({O}#m)\"/></svg>"},
        {"custom function in an image set",
         "<style>@function --u(){result:\"{O}\"}div.c{background-image:image-set(--u())}</style><div "
         "class=c>x</div>"},
        {"custom function reading a value",
         "<style>@function --u(){result:\"{O}\"}input[value^=\"a\"]{background-image:image-set(--u())}"
         "</style><input value=\"abc\">"},
        {"custom function in a style attribute",
         "<style>@function --u(){result:\"{O}\"}</style><div "
         "style=\"background-image:image-set(--u())\">x</div>"},
        {"custom function inside @supports, in a prefixed mask",
         "<style>@supports (display:block){@function --u(){result:\"{O}\"}}div.c{-webkit-mask-image:"
         "image-set(--u() 1x)}</style><div class=c>x</div>"},
        {"custom function inside @layer, spelt in capitals",
         "<style>@layer l{@FUNCTION "
         "--u(){result:\"{O}\"}}div.c{background-image:image-set(--u())}</style><div "
         "class=c>x</div>"},
        {"custom function by an escaped name",
         "<style>@\\66unction --u(){result:\"{O}\"}div.c{background-image:image-set(--u())}</style><div "
         "class=c>x</div>"},
        {"custom function's parameter default",
         "<style>@function --u(--a: \"{O}\"){result:var(--a)}div.c{background-image:image-set(--u())}</style>"
         "<div class=c>x</div>"},
        {"custom function calling another",
         "<style>@function --v(){result:\"{O}\"}@function --u(){result:--v()}div.c{background-image:"
         "image-set(--u())}</style><div class=c>x</div>"},
        {"custom function reading a custom property",
         "<style>:root{--s:\"{O}\"}@function --u(){result:var(--s)}div.c{background-image:image-set(--u())}"
         "</style><div class=c>x</div>"},
        {"registered property's initial string in an image set",
         "<style>@property "
         "--s{syntax:\"<string>\";inherits:true;initial-value:\"{O}\"}div.c{background-image:"
         "image-set(var(--s))}</style><div class=c>x</div>"},
        {"prefixed image set of a custom property",
         "<style>:root{--u:\"{O}\"}div.c{background-image:-webkit-image-set(var(--u) 1x)}</style><div "
         "class=c>x</div>"},
        {"shape outside",
         "<style>p.s{float:left;width:9px;height:9px;shape-outside:url({O})}</style><p class=s>x</p>"},
        {"SVG fill in a style attribute",
         "<svg width=\"20\" height=\"20\"><rect width=\"9\" height=\"9\" "
         "style=\"fill:url({O}#p)\"/></svg>"},
    };
    // Has no slash at the end. The uses below add their own, and the escaped @import row relies on
    // its absence to carry on the host name.
    const std::string font = "http://fonts.test";
    auto sanitizer = plexora::HtmlSanitizer::make();
    ASSERT_TRUE(sanitize("<p>x</p>", sanitizer).hasValue());
    // Cleans through the page's function, as the test above does, and reuses one sanitizer for all
    // the rows. The flag chooses between a list with one font address and an empty list, which
    // stands for no font server.
    const auto cleaned = [&](const std::string& html, bool withFontServer) {
        std::optional<std::string> answer;
        // The HTML has to become a JavaScript string literal before it is joined into the call;
        // otherwise its quotes and backslashes would end or change the literal. If it cannot be
        // escaped, the fallback is the empty literal ''.
        sanitizer->sanitizerWebView()->evaluateJavaScript(
            "pageSanitizer.sanitize(" + plexora::HtmlSanitizer::javaScriptEscapedString(html).value_or("''") +
                (withFontServer ? ", ['" + font + "/r.ttf'])" : ", [])"),
            [&answer](Base::Expected<WebKit::JSValue, Base::Error> r) {
                answer = r ? r->stringValue().value_or("not text") : "error";
            });
        // An ASSERT cannot be used in a lambda that returns a string, so a timeout is recorded
        // here and the next line hands back "no answer" in place of the cleaned page.
        EXPECT_TRUE(testsupport::waitFor([&] { return answer.has_value(); }, 300));
        return answer.value_or("no answer");
    };
    // The requests the browser logged whose address holds the text.
    const auto sent = [&](const std::string& text) {
        // Looks only at what was logged since the last resetAudit(), and matches the text anywhere
        // in the address, host and query included.
        std::vector<std::string> urls;
        for (const auto& request : browser().requests())
            if (request.url.find(text) != std::string::npos) urls.push_back(request.url);
        return urls;
    };
    // A page shown until it has drawn, and its sentinel (an image of the font server) has been asked for.
    const auto show = [&](const std::string& html, const std::string& sentinel) {
        // Handed back to the caller, so the page stays alive while its requests are being checked.
        auto view = std::make_shared<WebKit::WKWebView>(UIKit::CGRect{0, 0, 400, 400},
                                                        WebKit::WKWebViewConfiguration());
        // The sentinel image comes after the HTML under test. Its request shows that the page was
        // parsed to its end and that the log is recording, so finding no other request means
        // something.
        view->loadHTMLString(html + "<img src=\"" + font + "/" + sentinel + "\">", std::nullopt);
        bool drawn = false;
        view->takeSnapshot([&drawn](auto) { drawn = true; });
        // Waits for both signs. The sentinel alone could be asked for before the styles are
        // applied, and a drawn page alone would not prove that the log works.
        EXPECT_TRUE(testsupport::waitFor([&] { return drawn && !sent(sentinel).empty(); }, 300)) << sentinel;
        return view;
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The closing x keeps the ids apart in a substring search: "probe1" would also be found in
        // "probe10x", but "probe1x" is not.
        const std::string id = "probe" + std::to_string(++n) + "x";
        std::string html = c.html;
        for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
                 {"{O}", "http://outside.test/" + id}, {"{F}", font}, {"{ID}", id}})
            for (auto at = html.find(from); at != std::string::npos; at = html.find(from, at + to.size()))
                html.replace(at, from.size(), to);
        // As written, the vector loads.
        auto raw = std::make_shared<WebKit::WKWebView>(UIKit::CGRect{0, 0, 400, 400},
                                                       WebKit::WKWebViewConfiguration());
        raw->loadHTMLString(html, std::nullopt);
        // Guards against an empty success: if the browser did not support a vector, the cleaned
        // page would load nothing either and the row would prove nothing.
        EXPECT_TRUE(testsupport::waitFor([&] { return !sent(id).empty(); }, 300)) << "the vector is live";
        // The raw page is let go before the log is emptied. In the other order, a request it made
        // in between would be counted against the cleaned page.
        raw.reset();
        browser().resetAudit();
        for (const bool withFontServer : {false, true}) {
            const auto clean = cleaned(html, withFontServer);
            // The second pass has its own sentinel, "probe1x-sentinelf" after "probe1x-sentinel",
            // so a late request from the first pass cannot end its wait early.
            auto shown = show(clean, id + "-sentinel" + (withFontServer ? "f" : ""));
            for (const auto& url : sent(id))
                EXPECT_EQ(url.rfind(font + "/" + id + "-sentinel", 0), 0u)
                    << url << " from " << clean << (withFontServer ? " (with a font server)" : "");
            browser().resetAudit();
        }
    }
    // The font server's sheets, imports and fonts stay and load.
    const auto kept = cleaned("<link rel=\"stylesheet\" href=\"" + font + "/keep.css\"><style>@import \"" +
                                  font + "/keep-import.css\"; @font-face{font-family:kf;src:url(" + font +
                                  "/keep.ttf)} p.kf{font-family:kf}</style><p class=kf>x</p>",
                              true);
    auto shown = show(kept, "keep-sentinel");
    // Waits again after show(), since the imported sheet and the font may be asked for later than
    // the sentinel. The leading slash and the file endings keep "keep-sentinel" from counting as
    // one of the three.
    EXPECT_TRUE(testsupport::waitFor(
        [&] {
            return !sent("/keep.css").empty() && !sent("/keep-import.css").empty() &&
                   !sent("/keep.ttf").empty();
        },
        300))
        << kept;
}

TEST_F(SanitizerPolicyTest, TextThatIsNotUtf8EndsInAnErrorNotAnException) {
    // The bytes FF and FE occur nowhere in valid UTF-8, so this text cannot be turned into a
    // string for the page. The failure has to arrive as an error value through the usual callback.
    const auto result = sanitize("<p>\xff\xfe broken</p>");
    ASSERT_FALSE(result.hasValue());
    // Ties the failure to the encoding; an error for some other reason, such as a timeout, would
    // not mention UTF-8.
    EXPECT_NE(std::string::npos, result.error()->localizedDescription().find("UTF-8"));
}

// Three ways for the script to let the caller down: an empty script defines no pageSanitizer, the
// second throws, and the third returns the number 7 where text is expected. Each must end in an
// error, never in the HTML that was passed in.
TEST_F(SanitizerPolicyTest, AMissingOrBrokenSecurityScriptNeverPassesTheHtmlOn) {
    for (const std::string& script :
         {std::string(),
          std::string("window.pageSanitizer = {sanitize: function () "
                      "{ throw new Error('broken'); }};"),
          std::string("window.pageSanitizer = {sanitize: function () { return 7; }};")}) {
        const auto result = sanitize("<p>x</p>", plexora::HtmlSanitizer::makeWithSecurityScript(script));
        // Does not end the test, so each of the three scripts is tried; the message prints the
        // script that let the HTML through.
        EXPECT_FALSE(result.hasValue()) << script;
    }
}

}  // namespace sanitizer_policy
