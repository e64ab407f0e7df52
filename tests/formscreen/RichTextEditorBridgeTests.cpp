// The editor view's script bridge on the scriptable fake page: what each
// operation sends, how answers are read, the page's command queue, the ready
// sequence, and the image addresses going in and coming back.

#include "Form/RichTextEditor/RichTextEditorImageURLSchemeFormatter.h"
#include "Form/RichTextEditor/RichTextEditorView.h"
#include "Form/RichTextEditor/RichTextEditorWebView.h"
#include "Form/RichTextEditor/RichTextTableInfo.h"
#include "Form/RichTextEditor/String+Escaped.h"
#include "Html/View/HtmlSanitizer.h"

#include "support/AppFixture.h"

#include "RIRavaRodidirov/Application.h"

#include "Foundation/NotificationCenter.h"
#include "UIKit/UIColor.h"
#include "WebKit/FakeWebEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace richtextbridge {

using plexora::RichTextEditorView;
using RIRavaRodidirov::RichTextTool;
using ::testing::ElementsAre;
using WebKit::JSValue;

// Writes each delegate call down as a short text, in the order it came, so a test can compare the
// whole sequence at once. An event too many or out of place fails as surely as a missing one.
class EditorEvents : public plexora::RichEditorDelegate {
public:
    void richEditorHeightDidChange(RichTextEditorView&, float height) override {
        // The cast drops the fraction, so a reported 64.5 is noted as "height 64".
        events.push_back("height " + std::to_string(int(height)));
    }
    void richEditorContentDidChange(RichTextEditorView&, const std::string& html) override {
        events.push_back("content " + html);
    }
    void richEditorTookFocus(RichTextEditorView&) override { events.push_back("focus"); }
    void richEditorLostFocus(RichTextEditorView&) override { events.push_back("blur"); }
    void richEditorDidLoad(RichTextEditorView&) override { events.push_back("loaded"); }
    void richEditorDidChangeSelection(RichTextEditorView&) override { events.push_back("selection"); }
    void richEditorDidEndTouch(RichTextEditorView&) override { events.push_back("touchend"); }
    std::optional<bool> richEditorShouldInteractWith(RichTextEditorView&, const std::string& url) override {
        events.push_back("link " + url);
        return allowLinks;
    }
    std::optional<bool> allowLinks;
    std::vector<std::string> events;
};

// Plays the page. signal() stores a command list and navigates to the callback address; the editor
// then asks RE.getCommandQueue(), and the evaluator hands that list over. Each script the editor
// sends lands in scripts, and the reply comes from answers by the script's exact text, or is empty
// when none is set.
class RichTextEditorBridgeTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        editor = RichTextEditorView::make({0, 0, 320, 400});
        // Taken straight after make(), while the editor's page is the newest one. The pointer does
        // not own the page.
        page = WebKit::FakeWebEngine::shared()->lastPage();
        ASSERT_TRUE(page);
        editor->delegate = events;
        page->setEvaluator([this](const std::string& script) -> Base::Expected<JSValue, Base::Error> {
            scripts.push_back(script);
            if (script == "RE.getCommandQueue();") {
                // Each queue is handed out once, oldest first; with none left the page reports an
                // empty list of commands.
                if (queues.empty()) return JSValue::string("[]");
                auto queue = queues.front();
                queues.erase(queues.begin());
                return JSValue::string(queue);
            }
            const auto answer = answers.find(script);
            return answer == answers.end() ? JSValue() : answer->second;
        });
    }
    // The page queues the commands and signals.
    void signal(const std::string& queueJSON) {
        queues.push_back(queueJSON);
        const auto policy = page->navigate("re-callback://1", WebKit::WKNavigationType::other);
        EXPECT_EQ(policy, WebKit::WKNavigationActionPolicy::cancel) << "the signal never loads";
        pump();
    }
    // Pumps first so scripts still waiting are sent, then empties the record, so each call returns
    // only what was sent since the last one.
    std::vector<std::string> takeScripts() {
        pump();
        auto taken = scripts;
        scripts.clear();
        return taken;
    }
    void loadPage() {
        // The application comes before the ready signal, as the editor withholds HTML without one.
        // The scripts and events of the ready sequence are then thrown away, so a test sees only
        // its own.
        editor->application = std::make_shared<RIRavaRodidirov::Application>(
            RIRavaRodidirov::Application::minimal("owner", "crm"));
        signal("[\"ready\"]");
        scripts.clear();
        events->events.clear();
    }

    std::shared_ptr<RichTextEditorView> editor;
    WebKit::FakeWebPage* page = nullptr;
    std::shared_ptr<EditorEvents> events = std::make_shared<EditorEvents>();
    std::vector<std::string> scripts;
    std::vector<std::string> queues;
    std::map<std::string, JSValue> answers;
};

// The bundle's page, its script written in, on an origin of its own: never
// the bundle's file address, under which a value's addresses read files.
TEST_F(RichTextEditorBridgeTest,
       ThePageComesFromTheBundleOnAnOriginOfItsOwnAndTheKeyboardCarriesTheAccessory) {
    // The page arrives as HTML text and not by address, with the script's text in place of the
    // script tag: with no base address, a relative src would lead nowhere.
    EXPECT_TRUE(page->loadedURLs().empty());
    ASSERT_TRUE(page->html());
    EXPECT_THAT(*page->html(), ::testing::HasSubstr("id=\"editor\""));
    EXPECT_THAT(*page->html(), ::testing::HasSubstr("var RE"));
    EXPECT_THAT(*page->html(), ::testing::Not(::testing::HasSubstr("src=\"rich_editor.js\"")));
    EXPECT_FALSE(page->baseURL());
    auto toolbar = std::make_shared<UIKit::UIView>();
    editor->setInputAccessoryView(toolbar);
    EXPECT_EQ(editor->webView()->inputAccessoryView(), toolbar);
}

TEST_F(RichTextEditorBridgeTest, ContentBeforeReadyIsKeptAndSentWithTheEditableStateAndLineHeight) {
    editor->application =
        std::make_shared<RIRavaRodidirov::Application>(RIRavaRodidirov::Application::minimal("owner", "crm"));
    bool completed = false;
    // Before the page is ready there is nothing to run, so the editor keeps the HTML, answers with
    // an undefined result and no error, and already tells the delegate about the content.
    editor->setHtml("<p>It's</p>", true, [&](const JSValue& result, const std::optional<Base::Error>& error) {
        completed = true;
        EXPECT_EQ(result.type(), JSValue::Type::undefined);
        EXPECT_FALSE(error);
    });
    editor->setEditingEnabled(false);
    EXPECT_TRUE(completed) << "answered at once before the page is ready";
    EXPECT_THAT(takeScripts(), ::testing::IsEmpty());
    EXPECT_THAT(events->events, ElementsAre("content <p>It's</p>"));

    answers["document.getElementById('editor').clientHeight;"] = JSValue::number(120);
    signal("[\"ready\"]");
    EXPECT_TRUE(editor->isEditorLoaded());
    // The content goes in first and is measured, then the editable state and the line height
    // follow, and the height is measured again because the line height can change it. The default
    // 28 is written 28.0 with px after it.
    EXPECT_THAT(
        takeScripts(),
        ElementsAre("RE.getCommandQueue();", "RE.setHtml('<p>It\\'s</p>');",
                    "document.getElementById('editor').clientHeight;", "RE.editor.contentEditable = false;",
                    "RE.setLineHeight('28.0px');", "document.getElementById('editor').clientHeight;"));
    // The first content event comes from the early setHtml(), the second from the ready sequence.
    // The delegate hears "loaded" last, once content, state and height are in place.
    EXPECT_THAT(events->events,
                ElementsAre("content <p>It's</p>", "content <p>It's</p>", "height 120", "loaded"))
        << "the kept content is set again; the height is reported once: the second reading is the same";

    // The kept HTML must not be sent twice: by now the page may hold text the user has typed.
    signal("[\"ready\"]");
    EXPECT_THAT(takeScripts(),
                ElementsAre("RE.getCommandQueue();", "document.getElementById('editor').clientHeight;"))
        << "a second ready only measures";
}

TEST_F(RichTextEditorBridgeTest, WithoutAnApplicationThePageGetsNoContent) {
    editor->setHtml("<p>x</p>", true);
    signal("[\"ready\"]");
    const auto sent = takeScripts();
    EXPECT_THAT(sent, ::testing::Not(::testing::Contains(::testing::StartsWith("RE.setHtml("))));
    EXPECT_THAT(sent, ::testing::Contains("RE.setLineHeight('28.0px');"));
    bool completed = false;
    // The callback still runs though no script is sent, so a caller waiting for it is not left
    // hanging.
    editor->insertHtml("<b>x</b>",
                       [&](const JSValue&, const std::optional<Base::Error>&) { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_THAT(takeScripts(), ::testing::IsEmpty());
}

TEST_F(RichTextEditorBridgeTest, CommandsAreDispatchedInOrderByTheirPrefix) {
    std::vector<std::string> posted;
    std::vector<Foundation::ObserverToken> tokens;
    // The center is shared beyond this test and each observer writes to the local posted, so the
    // tokens are kept and removed at the end. A null object means notes from any sender are heard.
    auto& center = Foundation::NotificationCenter::defaultCenter();
    for (const auto* name :
         {&RichTextEditorView::selectionChangeNotification(), &RichTextEditorView::touchEndNotification(),
          &RichTextEditorView::focusNotification()}) {
        tokens.push_back(center.addObserver(*name, nullptr, [&posted](const Foundation::Notification& note) {
            EXPECT_FALSE(note.object);
            posted.push_back(note.name.rawValue);
        }));
    }
    answers["document.getElementById('editor').clientHeight;"] = JSValue::string("64.5");
    // Commands match by how they begin: "focused" counts as focus and "updateHeightNow" as a
    // height update. "input", "action/bold" and "other" add no event here, and the known ones
    // around them still go through in order.
    signal(
        R"(["selectionChange","touchend","focused","input","action/bold","blur","updateHeightNow","other"])");
    EXPECT_THAT(posted, ElementsAre("RichTextEditorDidChangeSelection", "RichTextEditorDidEndTouch",
                                    "RichTextEditorDidFocus"));
    EXPECT_THAT(events->events, ElementsAre("selection", "touchend", "focus", "blur", "height 64"));

    // Queues that are not arrays of texts dispatch nothing.
    for (const char* queue : {"not json", "{\"a\":1}", "[\"focus\", 3]"}) {
        // One entry that is not a text spoils the whole list: in ["focus", 3] the valid "focus" is
        // not dispatched either.
        events->events.clear();
        signal(queue);
        EXPECT_THAT(events->events, ::testing::IsEmpty()) << queue;
    }
    for (const auto& token : tokens) center.removeObserver(token);
}

TEST_F(RichTextEditorBridgeTest, NothingButTheSignalEverNavigatesTheEditorAndLinksTellTheDelegate) {
    using WebKit::WKNavigationActionPolicy;
    using WebKit::WKNavigationType;
    struct Case {
        std::optional<bool> delegateAnswer;
        std::string url;
        WKNavigationType type;
    };
    // The delegate's answer varies while the outcome must not: yes, no and no answer all end in a
    // cancelled navigation.
    const std::vector<Case> cases = {
        {std::nullopt, "https://example.com/a", WKNavigationType::linkActivated},
        {true, "https://example.com/b", WKNavigationType::linkActivated},
        {false, "https://example.com/c", WKNavigationType::linkActivated},
        {true, "https://example.com/d", WKNavigationType::other},
        {true, "https://evil.test/form", WKNavigationType::formSubmitted},
        {true, "file:///etc/passwd", WKNavigationType::other},
        {true, "javascript:alert(1)", WKNavigationType::linkActivated},
    };
    for (const auto& c : cases) {
        events->allowLinks = c.delegateAnswer;
        EXPECT_EQ(page->navigate(c.url, c.type), WKNavigationActionPolicy::cancel) << c.url;
        // Each case runs twice, in the main frame and in an inner one, which is why the link
        // events below come in pairs.
        EXPECT_EQ(page->navigate(c.url, c.type, false), WKNavigationActionPolicy::cancel)
            << c.url << " in a frame";
    }
    editor->delegate.reset();
    EXPECT_EQ(page->navigate("https://example.com/e", WKNavigationType::linkActivated),
              WKNavigationActionPolicy::cancel);
    // Four of the seven cases are activated links, each tried twice, which makes eight events. The
    // other navigation types are cancelled without a word to the delegate, and the last address
    // had no delegate left to tell.
    EXPECT_THAT(events->events, ElementsAre("link https://example.com/a", "link https://example.com/a",
                                            "link https://example.com/b", "link https://example.com/b",
                                            "link https://example.com/c", "link https://example.com/c",
                                            "link javascript:alert(1)", "link javascript:alert(1)"));
}

TEST_F(RichTextEditorBridgeTest, ThePageGetsThePurifierBeforeItsOwnScript) {
    ASSERT_FALSE(page->userScripts().empty());
    // First in the list and injected at document start, so the purifier is there before the page's
    // own script can use it.
    const auto& first = page->userScripts().front();
    EXPECT_EQ(first.source, plexora::HtmlSanitizer::bundledSecurityScript());
    EXPECT_FALSE(first.source.empty());
    EXPECT_EQ(first.injectionTime, WebKit::WKUserScriptInjectionTime::atDocumentStart);
}

TEST_F(RichTextEditorBridgeTest, EachOperationSendsItsScript) {
    loadPage();
    plexora::RichTextTableInfo table;
    // Only the border width is set; the other arguments in the expected script are the table's own
    // defaults.
    table.value.borderWidth = 1;
    const UIKit::UIColor red(1, 0, 0, 1);
    // Values are escaped on the way: it's becomes it\'s and a line break becomes \n. The font
    // family is the exception, handed over already escaped by the caller and sent as it stands.
    struct Case {
        std::function<void()> call;
        std::vector<std::string> scripts;
    };
    // Each list is exact, so a missing or extra RE.prepareInsert() fails the case. It precedes the
    // text colour, background colour, font family, image and HTML scripts and the three-argument
    // insertLink(), but not the two-argument one, the e-mail, the table or the base text colour.
    const std::vector<Case> cases = {
        {[&] { editor->bold(); }, {"RE.setBold();"}},
        {[&] { editor->subscriptText(); }, {"RE.setSubscript();"}},
        {[&] { editor->blockquote(); }, {"RE.setBlockquote()"}},
        {[&] { editor->setFontSize(14); }, {"RE.setFontSize('14px');"}},
        {[&] { editor->setTextFontSize(14); }, {"RE.setTextFontSize('14');"}},
        {[&] { editor->header(2); }, {"RE.setHeading('2');"}},
        {[&] { editor->setTextColor(red); }, {"RE.prepareInsert();", "RE.setTextColor('#ff0000');"}},
        {[&] { editor->setTextBackgroundColor(red); },
         {"RE.prepareInsert();", "RE.setTextBackgroundColor('#ff0000');"}},
        {[&] { editor->setEditorFontColor(red); }, {"RE.setBaseTextColor('#ff0000');"}},
        {[&] { editor->setTextFontFamily("\\'Times\\'"); },
         {"RE.prepareInsert();", "RE.setTextFontFamily('\\'Times\\'');"}},
        {[&] { editor->insertLink("https://x.com/it's", "T", "line\nbreak"); },
         {"RE.prepareInsert();", "RE.insertLink('https://x.com/it\\'s', 'T', 'line\\nbreak');"}},
        {[&] { editor->insertLink("https://x.com", "x"); }, {"RE.insertLink('https://x.com', '', 'x');"}},
        {[&] { editor->insertEmail("a@b.c", "Hi", "mail"); }, {"RE.insertEmail('a@b.c', 'Hi', 'mail');"}},
        {[&] { editor->insertImage("https://x/i.png", "alt"); },
         {"RE.prepareInsert();", "RE.insertImage('https://x/i.png', 'alt');"}},
        {[&] { editor->insertHtml("<i>it's</i>"); },
         {"RE.prepareInsert();", "RE.insertHTML('<i>it\\'s</i>');"}},
        {[&] { editor->insertTable(table); }, {"RE.insertTable('2', '2', 'false', '1.0', 'true', '100.0');"}},
        {[&] { editor->insertCode(); }, {"RE.insertList();"}},
        {[&] { editor->insertQuote(); }, {"RE.insertBlockQuote();"}},
        {[&] {
             editor->focus(UIKit::CGPoint{10, 20.5});
         },
         {"RE.focusAtPoint(10.0, 20.5);"}},
        {[&] { editor->backupRange(); }, {"RE.backuprange()"}},
        {[&] { editor->restoreRange(); }, {"RE.restorerange()"}},
        {[&] { editor->blurFocusBackingUpRange(); }, {"RE.blurFocusBackingUpRange()"}},
        {[&] { editor->setEditingEnabled(true); }, {"RE.editor.contentEditable = true;"}},
        {[&] { editor->replaceUrlString("a'", "b"); }, {"RE.findAndReplaceUrl('a\\'', 'b');"}},
        {[&] { editor->getStyleValue(RichTextTool::fontcolor, {}); }, {"RE.getCommandValue('foreColor');"}},
        {[&] { editor->getStyleValue(RichTextTool::strikethrough, {}); },
         {"RE.isCommandEnabled('strikeThrough');"}},
        {[&] { editor->getStyleValue(RichTextTool::bgcolor, {}); }, {"RE.getCommandValue('hiliteColor');"}},
        {[&] { editor->getHtml(false, {}); }, {"RE.getHtml();"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cases[i].call();
        EXPECT_EQ(takeScripts(), cases[i].scripts) << "case " << i;
    }
}

TEST_F(RichTextEditorBridgeTest, AnswersAreReadAsEachOperationSays) {
    loadPage();
    answers["RE.selectedHref();"] = JSValue::string("");
    answers["RE.selectedText();"] = JSValue::string("");
    // A yes for a selection is the text "true", so the JSON value true reads as no, while the
    // isContentEditable query below takes the JSON value true as a yes.
    answers["RE.rangeSelectionExists();"] = JSValue::fromJSON("true");
    answers["RE.rangeOrCaretSelectionExists();"] = JSValue::string("true");
    answers["RE.getAllColors();"] = JSValue::fromJSON("[\"#ff0000\",\"rgb(0, 0, 255)\"]");
    answers["RE.getLineHeight();"] = JSValue::string("30");
    answers["RE.editor.isContentEditable"] = JSValue::fromJSON("true");
    // The outer optional tells whether the callback ran, the inner one what it brought; a callback
    // that never came and one that brought no link are thus told apart.
    std::optional<std::optional<std::string>> href, text;
    std::optional<bool> range, caret, editable;
    std::vector<std::string> colors;
    float lineHeight = 0;
    editor->getSelectedHref([&](std::optional<std::string> v, const auto&) { href = v; });
    editor->getSelectedText([&](std::optional<std::string> v, const auto&) { text = v; });
    editor->hasRangeSelection([&](bool v, const auto&) { range = v; });
    editor->hasRangeOrCaretSelection([&](bool v, const auto&) { caret = v; });
    editor->getUsedColors([&](std::vector<std::string> v, const auto&) { colors = v; });
    editor->getLineHeight([&](float v, const auto&) { lineHeight = v; });
    editor->isEditingEnabled([&](bool v, const auto&) { editable = v; });
    pump();
    ASSERT_TRUE(href.has_value());
    EXPECT_FALSE(href->has_value()) << "an empty link is no link";
    EXPECT_EQ(text, std::optional<std::optional<std::string>>(""));
    EXPECT_EQ(range, false) << "only the text \"true\" is a yes";
    EXPECT_EQ(caret, true);
    EXPECT_THAT(colors, ElementsAre("#ff0000", "rgb(0, 0, 255)"));
    EXPECT_EQ(lineHeight, 30);
    EXPECT_EQ(editable, true);
    EXPECT_TRUE(editor->editingEnabledVar());
}

TEST_F(RichTextEditorBridgeTest, BeforeThePageIsReadyStoredValuesAnswer) {
    float lineHeight = 0;
    std::optional<bool> editable;
    // No pump comes before the checks: while the page is not ready the callbacks run within the
    // call, with the stored state and the default height of 28.
    editor->setEditingEnabled(false);
    editor->getLineHeight([&](float v, const auto&) { lineHeight = v; });
    editor->isEditingEnabled([&](bool v, const auto&) { editable = v; });
    EXPECT_EQ(lineHeight, 28.0f);
    EXPECT_EQ(editable, false);
    EXPECT_THAT(takeScripts(), ::testing::IsEmpty());
}

TEST_F(RichTextEditorBridgeTest, ServerImagesGoInPrivateAndComeBackAsTheyWere) {
    loadPage();
    // The same server address comes twice, with different quotes and letter case, then an image on
    // another host that must stay untouched, then a server address inside a style's url().
    const std::string original =
        "<p><IMG SRC='https://files.example.com/api/DownloadFile.do?id=1'>"
        "<img src=\"https://files.example.com/api/DownloadFile.do?id=1\">"
        "<img src=\"https://elsewhere.example.com/logo.png\">"
        "<div style=\"background-image: url('https://files.example.com/downloadfile.do?id=2')\"></div></p>";
    editor->setHtml(original, true);
    const auto sent = takeScripts();
    ASSERT_FALSE(sent.empty());
    // DownloadFile.do becomes DownloadFileFromMig.do and https becomes the private scheme; the
    // rest of the address stays.
    const std::string privateFirst = "plexora-image://files.example.com/api/DownloadFileFromMig.do?id=1";
    const std::string privateSecond = "plexora-image://files.example.com/downloadfile.do?id=2";
    // The script's argument is in single quotes, so the single quotes of the HTML arrive escaped
    // and the double ones as they are.
    EXPECT_THAT(sent.front(), ::testing::HasSubstr("SRC=\\'" + privateFirst + "\\'"));
    EXPECT_THAT(sent.front(), ::testing::HasSubstr("src=\"" + privateFirst + "\""));
    EXPECT_THAT(sent.front(), ::testing::HasSubstr("https://elsewhere.example.com/logo.png"));
    EXPECT_THAT(sent.front(), ::testing::HasSubstr("url(\\'" + privateSecond + "\\')"))
        << "a lower-case download path keeps its case; only the scheme changes";

    // The page gets a table from private to original addresses to put them back. The first address
    // was used twice but is listed once.
    editor->getHtml(true, {});
    EXPECT_THAT(takeScripts(),
                ElementsAre("RE.getNormalizedHtml({'" + privateFirst +
                            "':'https://files.example.com/api/DownloadFile.do?id=1','" + privateSecond +
                            "':'https://files.example.com/downloadfile.do?id=2'});"));
    EXPECT_FALSE(editor->imageFormatter().delegate.lock())
        << "reading for good lets the formatter's delegate go";
}

// --- Pure pieces -------------------------------------------------------------------------------

TEST(RichTextEditorScriptTextTest, TextsAndNumbersReadBackTheSame) {
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"plain", "plain"},
        {"it's", "it\\'s"},
        {"back\\slash", "back\\\\slash"},
        {"a\nb\rc\td", "a\\nb\\rc\td"},
        {std::string("n\0x", 3), "n\\0x"},
        {std::string("n\0"
                     "1",
                     3),
         "n\\u00001"},
        {"\x01\x1f", "\\u0001\\u001f"},
        {"é ü", "é ü"},
    };
    for (const auto& [text, written] : texts) EXPECT_EQ(plexora::escaped(text), written) << written;
    // A float keeps one decimal even when whole, hence 28.0px, while an integer has none, hence
    // 14px. 0.1f must not show the digits it gains when widened to double.
    EXPECT_EQ(plexora::scriptNumber(28.0f), "28.0");
    EXPECT_EQ(plexora::scriptNumber(20.5), "20.5");
    EXPECT_EQ(plexora::scriptNumber(0.1f), "0.1");
    EXPECT_EQ(plexora::scriptNumber(std::int64_t{14}), "14");
}

TEST(RichTextTableInfoTest, ThePreviewFoldsOnceACountReachesItsLimit) {
    using Mode = plexora::RichTextTableInfo::ViewMode;
    // Numbers are titled cells; E empty, K collapsed, KE collapsed empty.
    const auto row = [](std::vector<std::string> cells) {
        std::vector<Mode> modes;
        for (const auto& c : cells) {
            if (c == "E")
                modes.push_back(Mode::empty());
            else if (c == "K")
                modes.push_back(Mode::collapsed());
            else if (c == "KE")
                modes.push_back(Mode::collapsedEmpty());
            else
                modes.push_back(Mode::expanded(c));
        }
        return modes;
    };
    struct Case {
        std::int64_t rows, columns, rowLimit, columnLimit;
        std::vector<std::vector<Mode>> grid;
    };
    // A count below its limit is shown in full. At or above it the preview has as many cells as
    // the limit: with 8 columns and a limit of 5 these are 1, 2, 3, a fold for 4 to 7, and 8. A
    // limit of 2 leaves room for the first and last only, so 3 columns give 1 and 3. Titles stand
    // only in the first row and first column.
    const std::vector<Case> cases = {
        {2, 2, 5, 5, {row({"1", "2"}), row({"2", "E"})}},
        {7,
         8,
         5,
         5,
         {row({"1", "2", "3", "K", "8"}), row({"2", "E", "E", "KE", "E"}), row({"3", "E", "E", "KE", "E"}),
          row({"K", "KE", "KE", "KE", "KE"}), row({"7", "E", "E", "KE", "E"})}},
        {1, 6, 5, 5, {row({"1", "2", "3", "K", "6"})}},
        {6, 1, 5, 5, {row({"1"}), row({"2"}), row({"3"}), row({"K"}), row({"6"})}},
        {2, 3, 5, 2, {row({"1", "3"}), row({"2", "E"})}},
    };
    for (const auto& c : cases) {
        plexora::RichTextTableInfo info;
        info.value.numberOfRows = c.rows;
        info.value.numberOfColumns = c.columns;
        info.restriction = {c.rowLimit, c.columnLimit};
        EXPECT_EQ(info.modes(), c.grid) << c.rows << " x " << c.columns;
    }
    // Exactly at the limit of five the fold already appears, hiding number 4 alone. No restriction
    // is set here, so this also checks the default one.
    plexora::RichTextTableInfo five;
    five.value.numberOfRows = 5;
    five.value.numberOfColumns = 5;
    const auto grid = five.modes();
    ASSERT_EQ(grid.size(), 5u);
    EXPECT_EQ(grid[0], row({"1", "2", "3", "K", "5"}));
    EXPECT_EQ(grid[3], row({"K", "KE", "KE", "KE", "KE"}));
}

}  // namespace richtextbridge
