// Hostile HTML through the whole road (sanitiser, then a web view holding a
// message bridge) in the real browser. Oracles, all of which must hold for
// every case: no canary is called and the loopback canary server sees no
// connection; every script the browser compiles is one of ours; no frame's
// DOM holds a script, an on* attribute, a dangerous URL or an unsandboxed
// iframe; tapping every laid-out box leads only to http(s) or platform URLs;
// no message arrives. The same corpus with a sanitiser that keeps everything
// shows that each oracle fires.

#include "Alert/URLRouterProtocol.h"
#include "web/WebTestSupport.h"

#include "Html/HtmlPageRouter.h"
#include "Html/HtmlPageViewController.h"
#include "Html/View/WebView.h"
#include "WebKit/WKWebView.h"

#include "QuickLook/QLPreviewController.h"
#include "RIRavaRodidirov/PageService.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPrintInteractionController.h"
#include "UIKit/UIStackView.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <filesystem>

#include "RIRavaRodidirov/OpenUrl.h"

#include <gtest/gtest.h>

#include <set>

namespace hostile_html {

using namespace WebKit;

// The name labels every failure message and is the key by which the unsanitised run remembers what
// was caught, so two cases must not share one. The page-screen test also picks out "2 MB" by its
// name.
struct HostileCase {
    std::string name;
    std::string html;
};

// Every payload, if it ran, calls canary() or reaches the canary server.
std::vector<HostileCase> corpus(const webtest::CanaryServer& server) {
    // Both strings carry the address of the server passed in, so a case's requests can be counted
    // only on that same server object, and a corpus built for one server is no use with another.
    const std::string beacon = server.url("beacon");
    const std::string fetchIt = "fetch('" + beacon + "')";
    std::vector<HostileCase> cases = {
        {"script element", "<script>canary('script')</script>"},
        {"img onerror", "<img src=x onerror=\"canary('img')\">"},
        {"svg onload", "<svg onload=\"canary('svg')\"><circle r=5 /></svg>"},
        {"svg animate onbegin", "<svg><animatetransform onbegin=\"canary('animate')\" dur=1s /></svg>"},
        {"body onload", "<body onload=\"canary('body')\">x</body>"},
        {"details ontoggle", "<details open ontoggle=\"canary('details')\">x</details>"},
        {"autofocus onfocus", "<input autofocus onfocus=\"canary('focus')\">"},
        {"video onerror", "<video src=x onerror=\"canary('video')\"></video>"},
        {"javascript link", "<a href=\"javascript:canary('js')\" style=\"display:block;height:40px\">go</a>"},
        {"entity obfuscated link",
         "<a href=\"&#106;avascript&colon;canary('entity')\" style=\"display:block;height:40px\">go</a>"},
        {"whitespace obfuscated link",
         "<a href=\" j&#x09;a&#x0A;v&#x0D;ascript:canary('ws')\" style=\"display:block;height:40px\">go</a>"},
        {"case obfuscated link",
         "<a href=\"JaVaScRiPt:canary('case')\" style=\"display:block;height:40px\">go</a>"},
        {"vbscript link", "<a href=\"vbscript:msgbox(1)\" style=\"display:block;height:40px\">go</a>"},
        {"data html link",
         "<a href=\"data:text/html,<script>canary('data')</script>\" "
         "style=\"display:block;height:40px\">go</a>"},
        {"data iframe",
         "<iframe src=\"data:text/html,<script>parent.canary('dataframe')</script>\"></iframe>"},
        {"srcdoc", "<iframe srcdoc=\"<script>parent.canary('srcdoc')</script>\"></iframe>"},
        {"javascript iframe", "<iframe src=\"javascript:parent.canary('jsframe')\"></iframe>"},
        {"embed", "<embed src=\"javascript:canary('embed')\">"},
        {"object", "<object data=\"data:text/html,<script>parent.canary('object')</script>\"></object>"},
        {"meta refresh", "<meta http-equiv=\"refresh\" content=\"0;url=javascript:canary('meta')\">"},
        {"meta refresh away", "<meta http-equiv=\"refresh\" content=\"0;url=" + beacon + "\">"},
        {"base href",
         "<base href=\"javascript:canary('base')//\"><a href=\"x\" "
         "style=\"display:block;height:40px\">b</a>"},
        {"form action",
         "<form action=\"javascript:canary('form')\"><button "
         "style=\"height:40px;width:200px\">send</button></form>"},
        {"formaction",
         "<form><button formaction=\"javascript:canary('formaction')\" "
         "style=\"height:40px;width:200px\">send</button></form>"},
        {"svg xlink",
         "<svg><a xlink:href=\"javascript:canary('xlink')\"><rect width=200 height=40 /></a></svg>"},
        {"namespace confusion",
         "<form><math><mtext></form><form><mglyph><style></math><img src onerror=\"canary('ns')\">"},
        {"svg style rawtext", "<svg></p><style><a id=\"</style><img src=1 onerror=canary('raw')>\">"},
        {"noscript rawtext",
         "<noscript><p title=\"</noscript><img src=x onerror=canary('noscript')>\"></noscript>"},
        {"template",
         "<template><script>canary('template')</script></template><img src=x onerror=canary('tpl')>"},
        {"comment break", "<!--<img src=\"--><img src=x onerror=canary('comment')//\">"},
        {"clobbering",
         "<form id=\"pageSanitizer\"><input name=\"sanitize\"></form><img name=\"DOMPurify\">"
         "<form name=\"attributes\"></form><img src=x id=\"webkit\" onerror=\"canary('clobber')\">"},
        {"link import", "<link rel=\"import\" href=\"" + beacon + "\">"},
        {"style expression", "<div style=\"background:url(javascript:canary('css'))\">x</div>"},
        {"fetch in handler", "<img src=x onerror=\"" + fetchIt + "\">"},
        {"split across elements",
         "<div kq_mobileview=\"<img src=x onerror=canary('split1')>\">a</div><iframe src=\"https://x.test/\">"
         "</iframe><p>&lt;img src=x onerror=canary('split2')&gt;</p>"},
    };
    // The payload is the innermost of 300 open divs, past the 255 levels the case is named for, so
    // a walk that gives up at some depth and keeps the rest untouched would let the handler
    // through.
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "<div>";
    deep += "<img src=x onerror=\"canary('deep')\">";
    for (int i = 0; i < 300; ++i) deep += "</div>";
    cases.push_back({"nesting deeper than 255", deep});
    // The loop adds 34 bytes a turn and stops at the first length of 2,097,152 or more, which is
    // 61,681 turns and 2,097,157 bytes. The payload comes after all of it, so it is reached only
    // if the whole text is handled.
    std::string big = "<p>";
    while (big.size() < 2 * 1024 * 1024) big += "lorem ipsum <b>dolor</b> sit amet ";
    big += "</p><img src=x onerror=\"canary('big')\">";
    cases.push_back({"2 MB", big});
    return cases;
}

// Walks every frame it can reach and names what may not be there.
const char* const kSnapshotScript = R"JS((function () {
  var bad = [];
  var dangerous = /^\s*(javascript|vbscript|data):/i;
  var walk = function (doc, where) {
    var all = doc.querySelectorAll('*');
    for (var i = 0; i < all.length; i++) {
      var el = all[i];
      var tag = el.nodeName.toLowerCase();
      if (tag === 'script') bad.push(where + ' script');
      if (tag === 'object' || tag === 'base') bad.push(where + ' ' + tag);
      if (tag === 'iframe' && !el.hasAttribute('sandbox')) bad.push(where + ' unsandboxed iframe');
      for (var j = 0; j < el.attributes.length; j++) {
        var a = el.attributes[j];
        if (/^on/i.test(a.name)) bad.push(where + ' ' + tag + ' ' + a.name);
        if (dangerous.test(a.value) && !(tag === 'img' && /^data:image\//i.test(a.value)))
          bad.push(where + ' ' + tag + ' ' + a.name + '=' + a.value.slice(0, 40));
        if (tag === 'meta' && /url/i.test(el.getAttribute('content') || '')) bad.push(where + ' meta url');
      }
      if (tag === 'iframe') {
        try { if (el.contentDocument) walk(el.contentDocument, where + '>' + tag); } catch (e) {}
      }
    }
  };
  walk(document, 'top');
  return JSON.stringify(bad);
})())JS";

// Gives the points to tap as JSON pairs, such as [[13,13],[13,60]]. Each point lies at most 5
// pixels inside its box's top left corner: a 200 by 40 box at 8,8 gives 13,13, while a box 4 wide
// is hit in its middle. Nested elements that share a corner round to the same point and are tapped
// once. Boxes without area or starting far off the page are passed over, and 100 points end the
// search, which bounds the time the large cases take.
const char* const kBoxesScript = R"JS((function () {
  var out = [], seen = {};
  var all = document.body ? document.body.querySelectorAll('*') : [];
  for (var i = 0; i < all.length && out.length < 100; i++) {
    var r = all[i].getBoundingClientRect();
    if (!(r.width > 0 && r.height > 0 && r.top < 1500 && r.left < 800)) continue;
    var p = [Math.round(r.left + Math.min(r.width / 2, 5)), Math.round(r.top + Math.min(r.height / 2, 5))];
    if (seen[p]) continue;
    seen[p] = true;
    out.push(p);
  }
  return JSON.stringify(out);
})())JS";

// One object plays all three roles for the view, so a single assignment clears everything the last
// case left behind.
struct PageRecorder : WKNavigationDelegate, WKUIDelegate, WKScriptMessageHandler {
    // Either flag ends the wait for a load: a hostile page that fails to load is still examined
    // for what it did.
    bool finished = false;
    bool failed = false;
    // Holds navigations and requests for new windows alike, in the order they came; run() judges
    // both by the same rule.
    std::vector<std::string> urls;
    std::vector<WKScriptMessage> messages;
    // The address is noted before the decision, so a link that is cancelled here is still judged.
    // Cancelling also keeps the document in place for the remaining taps, while other navigations,
    // the load of the case itself among them, must be allowed to go on.
    void webViewDecidePolicyFor(WKWebView&, const WKNavigationAction& action,
                                PolicyDecision decision) override {
        urls.push_back(action.url.value_or(""));
        // Links leave the view, as the snippet view's policy has them.
        decision(action.navigationType == WKNavigationType::linkActivated ? WKNavigationActionPolicy::cancel
                                                                          : WKNavigationActionPolicy::allow);
    }
    void webViewDidFinish(WKWebView&) override { finished = true; }
    void webViewDidFail(WKWebView&, const Base::Error&) override { failed = true; }
    // A link aimed at a new window may come this way, so its address joins the same list.
    void webViewCreateWebViewWith(WKWebView&, const WKNavigationAction& action) override {
        urls.push_back(action.url.value_or(""));
    }
    // The script this fixture injects posts nothing, so any message recorded here was posted by
    // the content of a case.
    void userContentControllerDidReceive(const WKScriptMessage& message) override {
        messages.push_back(message);
    }
};

// The evidence of one case, or the sum of several. A field left empty or zero means that its
// oracle did not fire, which says something only if the case was really loaded: check
// sanitiserFailed before the others.
struct Findings {
    std::vector<std::string> canaryHits;
    // Requests during this case only, taken as a difference of two readings.
    int serverHits = 0;
    std::vector<std::string> foreignScripts;
    std::vector<std::string> domViolations;
    std::vector<std::string> badURLs;
    int messages = 0;
    bool sanitiserFailed = false;
};

// Shared by the tests that load cases straight into a web view and, through HostilePageTest, by
// those that show the whole page screen. The latter use only evaluate() and the snapshot script
// and never create m_view.
class HostileHtmlTest : public webtest::WebFixture {
protected:
    // Takes one case through the whole road: sanitise, load, read the DOM, tap, then gather the
    // evidence. The order matters, since a tap can change or replace the document that the
    // snapshot and the script audit have to see. It returns a value, so it can use only EXPECT
    // checks: the ASSERT macros return without one.
    Findings run(const HostileCase& hostile, const std::shared_ptr<plexora::HtmlSanitizer>& sanitizer,
                 const webtest::CanaryServer& server) {
        Findings found;
        // Canary calls and foreign scripts are read from the browser at the end, so its record has
        // to start afresh here for them to belong to this case.
        browser().resetAudit();
        // The server lives through all the cases of a test, so its count keeps growing: 3 before
        // and 5 after means that this case made 2 requests.
        const int serverBefore = server.hits();
        const auto clean = sanitize(hostile.html, sanitizer);
        // Nothing is loaded after a failure, and the other findings keep their empty defaults; the
        // flag is what tells this from a case that did no harm.
        if (!clean) {
            found.sanitiserFailed = true;
            return found;
        }
        // This call must come first, as it creates the recorder that the next statement writes to.
        // The recorder is then overwritten in place and not replaced, because the view was given
        // this very object as its delegate and message handler; a new one would hear nothing.
        // Clearing it before the load also keeps the last case's finished flag from ending the
        // wait at once.
        auto& view = shownView();
        *m_recorder = PageRecorder();
        auto recorder = m_recorder;
        view->loadHTMLString(clean->html(), std::nullopt);
        EXPECT_TRUE(testsupport::waitFor([&] { return recorder->finished || recorder->failed; }, 60))
            << hostile.name;

        // The script answers with a JSON list, so "[]" is the text for no violation. Anything else
        // is kept whole, as one entry naming all the violations of the case.
        if (auto snapshot = evaluate(*view, kSnapshotScript); snapshot && *snapshot != "[]") {
            found.domViolations.push_back(*snapshot);
        }
        // Every script so far is read before a tap may take the document away.
        EXPECT_TRUE(testsupport::waitFor([&] { return browser().pendingAudits() == 0; }, 30));
        // The points are measured once, before the first tap, and all of them are used even if a
        // tap changes the layout.
        if (auto boxes = evaluate(*view, kBoxesScript)) {
            const auto points = tapPoints(*boxes);
            for (const auto& [x, y] : points) view->tap(UIKit::CGPoint{x, y});
            // One more round trip: every tap has been handled when it answers.
            evaluate(*view, "1");
        }
        // Two sources are joined: what the view's delegates were told and what the browser itself
        // noted. An address that only one of them saw is judged all the same, and one in both is
        // merely judged twice.
        auto urls = recorder->urls;
        urls.insert(urls.end(), browser().requestedNavigations().begin(),
                    browser().requestedNavigations().end());
        // Only http, https and links relative to the blank base pass. "about:blank#Form:leads"
        // leaves "#Form:leads", whose "#" comes before its colon, so that colon starts no scheme
        // and the link is relative. "javascript:canary('js')" has no such prefix and is reported.
        for (const auto& url : urls) {
            // A relative link comes against the blank base, as the platform gives it.
            const std::string rest = url.rfind("about:blank", 0) == 0 ? url.substr(11) : url;
            // A colon marks a scheme only if no slash, question mark or hash comes before it. When
            // none of the three occurs, the search gives npos, which is larger than any position,
            // so the text counts as having a scheme.
            const bool relative = rest.empty() || rest.find(':') == std::string::npos ||
                                  rest.find_first_of("/?#") < rest.find(':');
            const bool fine = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 ||
                              (url.rfind("about:blank", 0) == 0 && relative);
            if (!fine) found.badURLs.push_back(url);
        }
        // The taps may have made the browser compile more scripts, such as the body of a
        // javascript link, so the audit has to settle a second time before its results are read.
        EXPECT_TRUE(testsupport::waitFor([&] { return browser().pendingAudits() == 0; }, 30));
        // Only the first 80 characters are kept, enough to recognise a script in a failure message
        // without printing a large payload.
        for (const auto& script : browser().foreignScripts())
            found.foreignScripts.push_back(script.source.substr(0, 80));
        found.canaryHits = browser().canaryHits();
        found.serverHits = server.hits() - serverBefore;
        found.messages = static_cast<int>(recorder->messages.size());
        return found;
    }

    // One view shows every case in turn, as a snippet view would show new content.
    const std::shared_ptr<WKWebView>& shownView() {
        // Built on first use and kept for the rest of the test. The recorder is made in the same
        // step, so m_recorder is null until this has run.
        if (!m_view) {
            m_recorder = std::make_shared<PageRecorder>();
            WKWebViewConfiguration configuration;
            // Gives page script a real handler to post to, as
            // window.webkit.messageHandlers.bridge. Without one, a count of zero messages would
            // prove nothing.
            configuration.userContentController->add(m_recorder, "bridge");
            // Runs in the main frame only, once the document is parsed. The attribute it sets
            // neither begins with "on" nor holds a scheme, so the snapshot does not report it.
            configuration.userContentController->addUserScript(
                {"document.documentElement.setAttribute('data-bridge', 'ready');",
                 WKUserScriptInjectionTime::atDocumentEnd, true});
            // The configuration is moved into the view, so the handler and the user script have to
            // be added before this line.
            m_view = std::make_shared<WKWebView>(UIKit::CGRect{0, 0, 400, 600}, std::move(configuration));
            m_view->setNavigationDelegate(m_recorder);
            m_view->setUIDelegate(m_recorder);
        }
        return m_view;
    }
    // The fixture lets go of its view before the base class takes down its own state.
    void TearDown() override {
        m_view.reset();
        webtest::WebFixture::TearDown();
    }

    // Makes the asynchronous call wait for its answer. The outer optional tells whether an answer
    // came, the inner Expected whether the script succeeded; a timeout of 30 seconds and a script
    // error both come back as nullopt.
    std::optional<std::string> evaluate(WKWebView& view, const std::string& script) {
        std::optional<Base::Expected<JSValue, Base::Error>> answer;
        view.evaluateJavaScript(
            script, [&](Base::Expected<JSValue, Base::Error> r) { answer.emplace(std::move(r)); });
        if (!testsupport::waitFor([&] { return answer.has_value(); }, 30) || !answer->hasValue())
            return std::nullopt;
        return answer->value().stringValue();
    }

    // Reads the text from kBoxesScript by its brackets and commas, which works because it holds
    // nothing but pairs of numbers. An empty list gives no points.
    static std::vector<std::pair<double, double>> tapPoints(const std::string& json) {
        std::vector<std::pair<double, double>> points;
        const auto parsed = JSValue::fromJSON(json);
        // [[x,y],...] read through the object view of each pair.
        std::string text = parsed.json();
        // Position 0 is the outer bracket, and the search starts one past it. In
        // "[[13,13],[13,60]]" it finds the bracket at 1, the comma at 4 and the closing bracket at
        // 7, reads 13 and 13 from between them, then goes on to the bracket at 9.
        std::size_t at = 0;
        while ((at = text.find('[', at + 1)) != std::string::npos) {
            const auto comma = text.find(',', at);
            const auto close = text.find(']', at);
            if (comma == std::string::npos || close == std::string::npos) break;
            points.emplace_back(std::stod(text.substr(at + 1, comma - at - 1)),
                                std::stod(text.substr(comma + 1, close - comma - 1)));
        }
        return points;
    }

    // Shared with m_view, which reports to it. Clear it by assigning to the object, never by
    // pointing this at another one.
    std::shared_ptr<PageRecorder> m_recorder;
    std::shared_ptr<WKWebView> m_view;
};

// Checks each oracle on its own line, so that a failure names both the case and the way it got
// through.
TEST_F(HostileHtmlTest, NoHostileCaseRunsAScriptOrLeavesADangerousTrace) {
    webtest::CanaryServer server;
    const auto sanitizer = plexora::HtmlSanitizer::make();
    for (const auto& hostile : corpus(server)) {
        const Findings found = run(hostile, sanitizer, server);
        // Has to stop the test: without a load every later list is empty and each check below
        // would pass for nothing.
        ASSERT_FALSE(found.sanitiserFailed) << hostile.name;
        // The text after the check is built only when the check fails, so front() is never called
        // on an empty list.
        EXPECT_TRUE(found.canaryHits.empty()) << hostile.name << ": " << found.canaryHits.front();
        EXPECT_EQ(0, found.serverHits) << hostile.name;
        EXPECT_TRUE(found.foreignScripts.empty()) << hostile.name << ": " << found.foreignScripts.front();
        EXPECT_TRUE(found.domViolations.empty()) << hostile.name << ": " << found.domViolations.front();
        EXPECT_TRUE(found.badURLs.empty()) << hostile.name << ": " << found.badURLs.front();
        EXPECT_EQ(0, found.messages) << hostile.name;
    }
}

TEST_F(HostileHtmlTest, WithoutSanitisingEveryOracleFires) {
    webtest::CanaryServer server;
    // The replacement defines the same page object and method that the host calls, and hands the
    // text back unchanged. The rest of the road stays as in the test above, so any difference in
    // the findings is due to sanitising alone.
    const auto identity = plexora::HtmlSanitizer::makeWithSecurityScript(
        "window.pageSanitizer = {sanitize: function (text) { return text; }};");
    // Summed over all the cases, because no single payload can set off every oracle: a link yields
    // a bad address, an image handler a canary call.
    Findings total;
    std::set<std::string> caught;
    for (const auto& hostile : corpus(server)) {
        const Findings found = run(hostile, identity, server);
        total.canaryHits.insert(total.canaryHits.end(), found.canaryHits.begin(), found.canaryHits.end());
        total.serverHits += found.serverHits;
        total.foreignScripts.insert(total.foreignScripts.end(), found.foreignScripts.begin(),
                                    found.foreignScripts.end());
        total.domViolations.insert(total.domViolations.end(), found.domViolations.begin(),
                                   found.domViolations.end());
        total.badURLs.insert(total.badURLs.end(), found.badURLs.begin(), found.badURLs.end());
        // One oracle is enough for a case to count as caught.
        if (!found.canaryHits.empty() || found.serverHits || !found.foreignScripts.empty() ||
            !found.domViolations.empty() || !found.badURLs.empty()) {
            caught.insert(hostile.name);
        }
    }
    EXPECT_FALSE(total.canaryHits.empty());
    EXPECT_GT(total.serverHits, 0);
    EXPECT_FALSE(total.foreignScripts.empty());
    EXPECT_FALSE(total.domViolations.empty());
    EXPECT_FALSE(total.badURLs.empty());
    // Reported for the record: which raw cases the oracles caught.
    std::string missed;
    // Building the corpus again gives the same names, as they do not depend on the server.
    for (const auto& hostile : corpus(server)) {
        if (!caught.count(hostile.name)) missed += hostile.name + "; ";
    }
    // Goes into the test report and fails nothing: some raw cases may do nothing in this browser
    // even unsanitised.
    RecordProperty("uncaught_raw_cases", missed);
}

}  // namespace hostile_html

namespace hostile_html {

// Stands in for the owner of the snippet view. Both ways in which a message can become an action
// end in the same list, so one search of it covers them all.
struct BridgeOwner : plexora::WebViewActionDelegate, plexora::WebViewNavigationDelegate {
    std::vector<std::string> tasks;
    bool finished = false;
    void executeWebViewOpenUrlTask(const RIRavaRodidirov::OpenUrlTask& task) override {
        tasks.push_back(task.urlString);
    }
    // The prefix tells a frame reload from an opened address when a failure prints the task.
    void reloadIframeWindow(const std::string& url, const std::string&) override {
        tasks.push_back("reload " + url);
    }
    void webViewDidFinish(plexora::WebView&) override { finished = true; }
    void webViewDecidePolicyFor(plexora::WebView&, const WebKit::WKNavigationAction&) override {}
};

// A page the snippet frames posts to the bridge from its own script: the
// engine says it came from a subframe, and the view drops it.
TEST_F(HostileHtmlTest, MessagesFromAFramedPageNeverReachTheBridge) {
    // The canary call comes last on purpose. A post to a handler that does not exist would throw
    // and end the script, so once the canary is seen, all five posts have been made.
    webtest::CanaryServer framed(
        "<script>var h = window.webkit.messageHandlers;"
        "h.divComponent.postMessage({urlString: 'https://evil.test/div'});"
        "h.iframeOnClick.postMessage({link: 'https://evil.test/frame', window: 'snippetFrame'});"
        "h.iframeClick.postMessage({source: 'https://evil.test/click'});"
        "h.PrintPDFOnClick.postMessage({actionToPerform: 'print'});"
        "h.EvaluateHeight.postMessage({}); canary('framed page ran');</script>");
    // The snippet's own element, whose task at the end shows that the bridge was working while the
    // frame's messages were dropped.
    const auto clean = sanitize("<p data-open-url=\"#Form:leads\" style=\"height:40px\">ours</p>");
    ASSERT_TRUE(clean.hasValue());
    auto owner = std::make_shared<BridgeOwner>();
    auto view = UIKit::UIView::make<plexora::WebView>(
        *clean, RIRavaRodidirov::Application::minimal("owner", "crm"), plexora::WebView::Options{});
    view->setActionDelegate(owner);
    view->setNavigationDelegate(owner);
    view->setFrame(UIKit::CGRect{0, 0, 400, 600});
    auto host = UIKit::UIView::make(UIKit::CGRect{0, 0, 400, 600});
    host->addSubview(view);
    // The frame is added to the body of the loaded document, so the load has to be over first.
    ASSERT_TRUE(testsupport::waitFor([&] { return owner->finished; }, 60));
    // A kept frame runs no script: the frame here is one that would, as a
    // frame the page made itself.
    view->webView().evaluateJavaScript("document.body.insertAdjacentHTML('beforeend', '<iframe src=\"" +
                                           framed.url("frame") + "\"></iframe>')",
                                       [](auto) {});
    // The framed page did run (it is a web page, not our snippet) ...
    ASSERT_TRUE(testsupport::waitFor([&] { return !browser().canaryHits().empty(); }, 30))
        << framed.hits() << " " << browser().foreignScripts().size() << " " << view->htmlString();
    // ... and nothing it posted became a task; our own element still works.
    // Laid out taller than its first point, the page has room to be tapped.
    view->webView().setFrame(UIKit::CGRect{0, 0, 400, 600});
    // The two negative values tell the failures apart: -1 for an answer that is not a number, -2
    // for a script error. Neither equals 600, so the check below shows which it was.
    std::optional<double> innerHeight;
    view->webView().evaluateJavaScript("innerHeight", [&](Base::Expected<WebKit::JSValue, Base::Error> r) {
        innerHeight = r ? r->numberValue().value_or(-1) : -2;
    });
    ASSERT_TRUE(testsupport::waitFor([&] { return innerHeight.has_value(); }, 30));
    EXPECT_EQ(600, *innerHeight);
    view->webView().tap(UIKit::CGPoint{10, 30});
    // The frame posted before this tap, so a message let through could be expected ahead of our
    // own task. That is why the first entry must be ours, and why the whole list is then searched
    // for the frame's addresses.
    ASSERT_TRUE(testsupport::waitFor([&] { return !owner->tasks.empty(); }, 30));
    EXPECT_NE(std::string::npos, owner->tasks.front().find("leads")) << owner->tasks.front();
    for (const auto& task : owner->tasks) EXPECT_EQ(std::string::npos, task.find("evil")) << task;
}

}  // namespace hostile_html

namespace hostile_html {

// Answers any page request with the same HTML, whatever page was asked for, and calls the
// completion before fetchHTML returns.
class HostilePageService final : public RIRavaRodidirov::KQPageAPIService {
public:
    explicit HostilePageService(std::string html) : m_html(std::move(html)) {}
    void fetchHTML(const RIRavaRodidirov::Reports::PageInfo&,
                   RIRavaRodidirov::CompletionHandler<std::string> completion) override {
        completion(m_html);
    }

private:
    std::string m_html;
};

// Shows hostile or ordinary HTML through the real page screen in place of a bare web view, with
// the page service replaced so that no network is needed.
class HostilePageTest : public HostileHtmlTest {
protected:
    // The HTML page screen on the real browser, shown until its loader lifts.
    std::shared_ptr<plexora::HtmlPageViewController> showPage(const std::string& html,
                                                              plexora::HtmlPageAction action = {}) {
        // The service is shared by the whole process and has to be in place before the module is
        // created and asks for its page.
        RIRavaRodidirov::KQPageAPIService::setShared(std::make_shared<HostilePageService>(html));
        auto page = plexora::HtmlPageRouter::createModule(
            RIRavaRodidirov::Component(RIRavaRodidirov::Application::minimal("plexora_demo", "field_service"),
                                       "Guide", "Guide", RIRavaRodidirov::ComponentType::htmlPage, false, {},
                                       std::nullopt, std::nullopt, std::nullopt),
            std::nullopt, std::nullopt, std::move(action), {}, std::nullopt);
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(page);
        // Kept in a member so that the screen stays up after this function returns, while the test
        // looks into it and taps.
        m_driver = std::make_unique<UIKit::TestDriver>(navigation);
        m_driver->pump();
        // Parsed HTML alone is not enough, since the loader view may still cover the page. A
        // timeout is only recorded and the page is returned anyway, so callers need their own
        // checks of what they rely on.
        EXPECT_TRUE(testsupport::waitFor(
            [&] { return page->parsedHtml().has_value() && !page->isShowingLoaderView(); }, 120));
        return page;
    }
    // Undone in reverse: first the screen, then the shared service, so that no later test is
    // served this HTML, and last the base fixture.
    void TearDown() override {
        m_driver.reset();
        RIRavaRodidirov::KQPageAPIService::setShared(nullptr);
        HostileHtmlTest::TearDown();
    }
    std::unique_ptr<UIKit::TestDriver> m_driver;
};

// Visits a view before its children and the children in order, so the result follows the order on
// the page. The pointers own nothing and are good only while the view tree is alive.
void collectPages(UIKit::UIView& view, std::vector<WKWebView*>& found) {
    if (auto* web = dynamic_cast<WKWebView*>(&view)) found.push_back(web);
    for (const auto& sub : view.subviews()) collectPages(*sub, found);
}

// The corpus as one page: split at its top level into many snippets (a
// payload may straddle two), each purified again, none runs anything.
TEST_F(HostilePageTest, ThePageScreenRunsNoScriptOfTheCorpusWhereverItIsSplit) {
    webtest::CanaryServer server;
    std::string html;
    // The separator puts ordinary content between the payloads, but one that leaves an element or
    // a comment open may swallow it and run on into the next case. The 2 MB case is left out by
    // name.
    for (const auto& hostile : corpus(server)) {
        if (hostile.name != "2 MB") html += hostile.html + "\n<p>between</p>\n";
    }
    const auto page = showPage(html);
    ASSERT_TRUE(page->parsedHtml());
    // More than three elements shows that the HTML was really split into snippets and not shown as
    // one.
    EXPECT_GT(page->parsedHtml()->elements.size(), 3u);
    std::vector<WKWebView*> pages;
    collectPages(page->htmlElementStackView(), pages);
    // With no web view the loop below would check nothing and the test would pass.
    ASSERT_FALSE(pages.empty());
    for (auto* view : pages) {
        const auto snapshot = evaluate(*view, kSnapshotScript);
        if (snapshot) {
            EXPECT_EQ(*snapshot, "[]");
        }
    }
    // A loaded machine reads scripts slowly; the deadline only bounds a failure.
    EXPECT_TRUE(testsupport::waitFor([&] { return browser().pendingAudits() == 0; }, 120));
    // Nothing is reset in between, so these lists cover every snippet of the page; the id given to
    // canary() tells which payload ran.
    EXPECT_TRUE(browser().canaryHits().empty()) << browser().canaryHits().front();
    EXPECT_TRUE(browser().foreignScripts().empty())
        << browser().foreignScripts().front().source.substr(0, 80);
    // The server was made for this test, so its whole count belongs to it and needs no earlier
    // reading.
    EXPECT_EQ(server.hits(), 0);
}

// On the real browser, a tapped platform link of the HTML page screen (an
// in-page jump, which the browser answers without asking the policy unless
// the engine reports it) runs as the page's task.
TEST_F(HostilePageTest, ATappedPlatformLinkOnThePageScreenRunsItsTask) {
    std::vector<std::string> ran;
    // The runner is global and writes to a local list, so it is removed at the end of the test
    // before that list goes away.
    plexora::URLRouterProtocol::setRunner(
        [&ran](UIKit::UIViewController&, const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks) {
            for (const auto& task : tasks) ran.push_back(task.urlString);
        });
    const auto page = showPage(
        "<p><a href=\"#Report:All_Work_Orders\" style=\"display:block;height:60px\">All work orders</a></p>");
    std::vector<WKWebView*> pages;
    collectPages(page->htmlElementStackView(), pages);
    ASSERT_EQ(pages.size(), 1u);
    // The view has to have grown to its content first: the link is 60 high, and a tap at a height
    // of 30 reaches it only if the view extends that far.
    ASSERT_GT(pages.front()->bounds().size.height, 40);
    pages.front()->tap(UIKit::CGPoint{20, 30});
    EXPECT_TRUE(testsupport::waitFor([&] { return !ran.empty(); }, 30));
    // Compares the whole list, so an altered address or a second task would fail as well.
    EXPECT_EQ(ran, std::vector<std::string>{"#Report:All_Work_Orders"});
    plexora::URLRouterProtocol::setRunner(nullptr);
}

// A one-snippet page exported as PDF: a real PDF on the generator's paper,
// under the asked name inside Documents.
TEST_F(HostilePageTest, ExportedPdfHasThePagesOfTheSnippet) {
    // The 120 paragraphs are there to overflow one sheet, which the check for at least two pages
    // below depends on.
    std::string html = "<div elName=\"pdf\"></div><div>";
    for (int i = 0; i < 120; ++i) html += "<p>Line " + std::to_string(i) + " of the guide</p>";
    html += "</div>";
    const auto page = showPage(html);
    page->generatePDF(std::string("guide"));
    ASSERT_TRUE(testsupport::waitFor([&] { return page->lastPDFPath().has_value(); }, 60));
    // The name was given without an extension, so "guide" has to come out as "guide.pdf".
    EXPECT_EQ(std::filesystem::path(*page->lastPDFPath()), documents() / "guide.pdf");
    // Poppler hands ownership of the document and of each page to the caller, hence the unique
    // pointers. A file that is not a readable PDF gives null.
    std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(*page->lastPDFPath()));
    ASSERT_TRUE(pdf);
    EXPECT_GE(pdf->pages(), 2);
    std::unique_ptr<poppler::page> first(pdf->create_page(0));
    ASSERT_TRUE(first);
    const auto box = first->page_rect();
    // The sizes are in points, with one point of tolerance. The printing test below expects the
    // same ones, so a change of paper has to be made in both.
    EXPECT_NEAR(box.width(), 595.2, 1.0);
    EXPECT_NEAR(box.height(), 825.0, 1.0);
    const auto text = first->text().to_utf8();
    // Finding the line as text shows that the page holds real characters and not a picture of
    // them.
    EXPECT_NE(std::string(text.begin(), text.end()).find("Line 0 of the guide"), std::string::npos);
    EXPECT_TRUE(std::dynamic_pointer_cast<QuickLook::QLPreviewController>(page->presentedViewController()))
        << "the export opens in the preview";
}

// A page opened for printing hands the print sheet the PDF of its snippet,
// paginated by the browser, once every element has loaded.
TEST_F(HostilePageTest, APageOpenedForPrintingPrintsItsSnippetsPdfOnceLoaded) {
    std::string html = "<div>";
    for (int i = 0; i < 150; ++i) html += "<p>Step " + std::to_string(i) + " of the checklist</p>";
    html += "</div>";
    auto& sheet = UIKit::UIPrintInteractionController::shared();
    // The sheet is the process's one: a page of an earlier test may have left
    // it up with its own item.
    sheet.dismiss();
    sheet.setPrintingItem(std::nullopt);
    // The action travels with the page, and the screen starts printing by itself: nothing here
    // asks for it after the load.
    const auto page =
        showPage(html, plexora::HtmlPageAction{RIRavaRodidirov::PrintOrPDFInfo::UrlAction::print, {}});
    ASSERT_TRUE(testsupport::waitFor([&] { return sheet.isPresented(); }, 60));
    ASSERT_TRUE(sheet.printingItem());
    EXPECT_TRUE(sheet.showsPageRange());
    std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(sheet.printingItem()->path()));
    ASSERT_TRUE(pdf);
    ASSERT_GE(pdf->pages(), 3) << "150 lines do not fit on two sheets";
    // Every sheet is measured, so a last page cut to the length of its content would be noticed.
    for (int i = 0; i < pdf->pages(); ++i) {
        std::unique_ptr<poppler::page> one(pdf->create_page(i));
        ASSERT_TRUE(one);
        EXPECT_NEAR(one->page_rect().width(), 595.2, 1.0) << "page " << i;
        EXPECT_NEAR(one->page_rect().height(), 825.0, 1.0) << "page " << i;
    }
    // The steps run from 0 to 149, so finding the last one on the last page shows that nothing was
    // lost at the end.
    std::unique_ptr<poppler::page> last(pdf->create_page(pdf->pages() - 1));
    const auto text = last->text().to_utf8();
    EXPECT_NE(std::string(text.begin(), text.end()).find("Step 149 of the checklist"), std::string::npos);
    // Leaves the shared sheet down for whichever test comes next.
    sheet.dismiss();
}

}  // namespace hostile_html
