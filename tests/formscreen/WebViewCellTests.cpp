// The rich-text and notes fields as a person sees them: the value's page,
// sanitised before it is shown, sized to its content; a tap on the rich text
// opens its editor, a link in a note opens, and nothing the rich text links
// to ever does. The fake engine plays the pages: the sanitiser answers with
// the text less its script elements, a shown page measures a set height.

#include "FormScreenFixture.h"

#include "Alert/URLRouterProtocol.h"
#include "Form/Cells/WebViewCells/NotesCell.h"
#include "Form/Cells/WebViewCells/RichTextCell.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/NotesViewModel.h"
#include "Form/LiveForm/ViewModel/RichTextViewModel.h"
#include "Placeholder/PlaceholderViewController.h"
#include "SectionList/Utils/FontManager.h"

#include "support/Browser.h"

#include "WebKit/FakeWebEngine.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

namespace webviewcells {

using namespace formscreen;
using WebKit::FakeWebPage;
using WebKit::JSValue;

const std::string fields = R"(
    {"type": "richText", "linkName": "report", "displayName": "Report",
     "value": "<p>Pump\\ 4 leaks</p><script>steal()</script>"},
    {"type": "notes", "linkName": "safety", "displayName": "Safety",
     "value": "<p>Call the <a href=\"https://example.com/desk\">desk</a>.</p><script>steal()</script>"},
    {"type": "singleLine", "linkName": "site", "displayName": "Site"})";

// A test opens a form with open(), then lets playPages() answer its web pages, and then looks at
// cells through shownCell(), at the engine's pages through pageOf() and at the model through
// field(). Nothing loads or gets a height before playPages() runs, because the fake engine
// finishes a load only when told to.
class WebViewCellTest : public FormScreenFixture {
protected:
    // The engine is put in place before a test opens a form, so the form's web views are made on
    // it. The runner replaces the opening of addresses with a note in opened.
    void SetUp() override {
        FormScreenFixture::SetUp();
        engine = std::make_shared<WebKit::FakeWebEngine>();
        scoped.emplace(engine);
        plexora::URLRouterProtocol::setRunner(
            [this](UIKit::UIViewController&, const std::vector<RIRavaRodidirov::OpenUrlTask>& tasks) {
                for (const auto& task : tasks) opened.push_back(task.urlString);
            });
    }
    // The runner holds this fixture's pointer, so it goes first. The scoped engine goes last,
    // after the base has torn down its own things, so it outlasts whatever views are still being
    // released there.
    void TearDown() override {
        plexora::URLRouterProtocol::setRunner(nullptr);
        screen.reset();
        plexora::FormChildScreenModules::reset();
        FormScreenFixture::TearDown();
        scoped.reset();
    }
    // fieldsJson is spliced between the brackets of "fields", so it must be one or more objects
    // parted by commas, with no comma at the end. Opening again replaces both screen and
    // presenter, so field() then reads the newer form.
    void open(const std::string& fieldsJson = fields) {
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(plexora::FormRouter::createFormModule(
            parseForm(R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo",
                          "appOwnerName": "owner", "buttons": [], "fields": [)" +
                      fieldsJson + "]}"),
            plexora::FormRouter::ModuleOptions{}));
        showOnStack(screen);
        presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(screen->presenter());
    }
    // The sanitiser's page is known by its injected script, not by its HTML, so it can be told
    // apart before and after any text goes through it.
    static bool isSanitiser(const FakeWebPage& page) {
        for (const auto& script : page.userScripts())
            if (script.source.find("pageSanitizer") != std::string::npos) return true;
        return false;
    }
    // Answers every load not answered yet, until the pages are quiet. A shown
    // page measures `height` (an empty one 0), or fails when told to.
    void playPages(double height, bool failShown = false) {
        // One answer can start another load: the sanitiser's reply gives a cell its HTML, and that
        // page must then load and be measured. Each round answers what the last one set off, and
        // the first round with nothing to answer ends the work. The limit of eight keeps a page
        // that reloads without end from hanging the test.
        for (int round = 0; round < 8; ++round) {
            driver->pump();
            bool answered = false;
            for (FakeWebPage* page : engine->pages()) {
                // Load counts are compared rather than pages ticked off, so a page loaded a second
                // time is answered again. The counts last between calls: a load answered in one
                // playPages() is not answered in the next.
                if (!page->html() || served[page] == page->htmlLoadCount()) continue;
                // Noted before the load is finished, so that a load begun while finishing raises
                // the count past this one and is picked up in the next round.
                served[page] = page->htmlLoadCount();
                answered = true;
                if (isSanitiser(*page)) {
                    // The evaluator is set before finishLoad(), since the code under test may run
                    // its script as soon as the load ends.
                    page->setEvaluator([](const std::string& script) -> Base::Expected<JSValue, Base::Error> {
                        const std::string call = "pageSanitizer.sanitize(";
                        if (script.rfind(call, 0) != 0) return JSValue();
                        // Cuts the call's name from the front and the closing bracket from the
                        // end, which leaves the argument as a JSON string. From
                        // pageSanitizer.sanitize("<p>a</p>") it takes "<p>a</p>" with its quotes,
                        // and the decoding removes them. The call must end in that bracket; an
                        // argument that is no string counts as empty text.
                        const auto text =
                            JSValue::fromJSON(script.substr(call.size(), script.size() - call.size() - 1))
                                .stringValue()
                                .value_or("");
                        // The match is the shortest one, so text between two script elements
                        // survives. The dot does not cross a line break and the tag is matched as
                        // written, so a test's value must keep each script on one line, in lower
                        // case and without attributes.
                        return JSValue::string(
                            std::regex_replace(text, std::regex("<script>.*?</script>"), ""));
                    });
                    page->finishLoad(1);
                    continue;
                }
                const double measured = page->html()->empty() ? 0 : height;
                // Reached by shown pages only, since the sanitiser's branch has already moved on.
                // With failShown the text is therefore still sanitised and handed to the cell, and
                // it is the cell's own load that fails.
                if (failShown && !page->html()->empty()) {
                    page->failLoad(Base::makeError<Base::GenericError>("offline"));
                    continue;
                }
                // The height is captured by value because the evaluator stays on the page after
                // this loop has ended and may be asked again.
                page->setEvaluator(
                    [measured](const std::string& script) -> Base::Expected<JSValue, Base::Error> {
                        if (script == "document.readyState") return JSValue::string("complete");
                        // Compared with the constant the web view itself uses, so a change to that
                        // script needs no change here. Any other script gets an empty value.
                        if (script == plexora::WebView::maximumHeightScript) return JSValue::number(measured);
                        return JSValue();
                    });
                page->finishLoad(measured);
            }
            if (!answered) return;
        }
    }
    // Walks the window's views depth first and returns the first cell of the type, or null if
    // there is none. Being in the window's tree is enough; the cell's position is not looked at.
    // With several cells of one type a test must walk the tree itself, as two tests below do.
    template <typename Cell>
    std::shared_ptr<Cell> shownCell() {
        std::shared_ptr<Cell> found;
        std::function<void(UIKit::UIView&)> walk = [&](UIKit::UIView& view) {
            if (auto* cell = dynamic_cast<Cell*>(&view); cell && !found)
                found = std::static_pointer_cast<Cell>(cell->sharedView());
            for (const auto& sub : view.subviews()) walk(*sub);
        };
        walk(*window);
        return found;
    }
    // The page a cell's web view shows.
    FakeWebPage* pageOf(plexora::WebView& view) {
        // Matched by the HTML, as the view gives no way here to its page. A null means that the
        // view has no text or that no page has loaded exactly that text, so a result also proves
        // the load. Two views with equal HTML could not be told apart.
        FakeWebPage* found = nullptr;
        for (FakeWebPage* page : engine->pages())
            if (!isSanitiser(*page) && page->html() && *page->html() == view.htmlString() &&
                !view.htmlString().empty())
                found = page;
        return found;
    }
    // Reads the model the form's data source holds, so a height found here is the one kept for the
    // row, whatever the cell's frame is at that moment.
    plexora::FieldViewModel field(const std::string& linkName) {
        return presenter->dataSource()->getViewModel(RIRavaRodidirov::FieldAccessPath::field(linkName));
    }

    std::shared_ptr<WebKit::FakeWebEngine> engine;
    // Optional so that SetUp can fill it once the engine exists and TearDown can empty it at a
    // chosen point, not merely when the fixture is destroyed.
    std::optional<testsupport::ScopedWebEngine> scoped;
    // For each page, the load count at its last answered load; a page not seen yet reads as 0.
    std::map<FakeWebPage*, int> served;
    // The addresses of the open-URL tasks the form ran.
    std::vector<std::string> opened;
    std::shared_ptr<plexora::FormViewController> screen;
    std::shared_ptr<plexora::FormPresenter> presenter;
};

TEST_F(WebViewCellTest, EachPageShowsSanitisedWithoutBackslashesAndSizesItsRow) {
    open();
    playPages(120);
    auto richText = shownCell<plexora::RichTextCell>();
    auto notes = shownCell<plexora::NotesCell>();
    ASSERT_TRUE(richText && notes);
    for (auto* view : {richText->richTextWebView().get(), notes->notesWebView().get()}) {
        const std::string& shown = view->htmlString();
        EXPECT_EQ(shown.find("<script"), std::string::npos) << shown;
        EXPECT_EQ(shown.find('\\'), std::string::npos) << shown;
        EXPECT_TRUE(pageOf(*view)) << "the view loaded what the sanitiser answered";
    }
    // Only the backslash goes: the space after it stays between "Pump" and "4".
    EXPECT_NE(richText->richTextWebView()->htmlString().find("Pump 4 leaks"), std::string::npos);
    EXPECT_FALSE(richText->richTextWebView()->isUserInteractionEnabled()) << "taps reach the cell";
    EXPECT_TRUE(notes->notesWebView()->isUserInteractionEnabled());

    // The rich text's model keeps the bare page height, with no margins added, unlike the note's
    // below.
    EXPECT_EQ(field("report").as<plexora::RichTextViewModel>()->webViewHeight, 120);
    // The note's row is the page and its two 8-point margins.
    EXPECT_EQ(field("safety").as<plexora::NotesViewModel>()->webViewHeight, 136);
    EXPECT_EQ(notes->frame().height(), 136);
    EXPECT_EQ(richText->richTextWebView()->frame().height(), 120) << "the row grew to the page";
}

// An application with a font of its own shows its notes and rich text in it,
// as its pages do; without one, in the system font.
TEST_F(WebViewCellTest, NotesAndRichTextComeInTheApplicationsOwnFont) {
    auto& fonts = plexora::FontManager::shared();
    const auto folder = fonts.fontDirectory("7", "Inter");
    ASSERT_TRUE(folder);
    std::filesystem::create_directories(*folder);
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before a form opens.
    std::ofstream(std::filesystem::path(*folder) / "response.json")
        << R"({"regular": "https://fonts.example/r.ttf", "semibold": "https://fonts.example/s.ttf",)"
        << R"( "bold": "https://fonts.example/b.ttf", "light": "https://fonts.example/l.ttf"})";
    struct Case {
        std::string font;
        std::vector<std::string> shown;
        std::string missing;
    } cases[] = {
        {"Inter", {"@font-face", "https://fonts.example/r.ttf", "font-family: 'kqnormal'"}, "-apple-system"},
        {"", {"-apple-system"}, "@font-face"},
    };
    for (const auto& c : cases) {
        fonts.setCurrentFont(c.font);
        // The version must be the "7" the folder was made for, or the manager would be pointed at
        // another folder than the one holding response.json.
        fonts.setCurrentFontVersion(c.font.empty() ? "" : "7");
        open();
        playPages(120);
        auto richText = shownCell<plexora::RichTextCell>();
        auto notes = shownCell<plexora::NotesCell>();
        ASSERT_TRUE(richText && notes);
        for (auto* view : {richText->richTextWebView().get(), notes->notesWebView().get()}) {
            const std::string& page = view->htmlString();
            for (const auto& text : c.shown)
                EXPECT_NE(page.find(text), std::string::npos) << c.font << ": " << page;
            EXPECT_EQ(page.find(c.missing), std::string::npos) << c.font << ": " << page;
        }
        // The form leaves the window before the next case opens its own; otherwise shownCell(),
        // which takes the first match, could return a cell of the earlier font.
        navigation->setViewControllers({}, false);
        settle();
    }
    // The font manager is shared by the whole process and the folder is on disk, so both are put
    // back for the tests that follow.
    fonts.setCurrentFont("");
    fonts.setCurrentFontVersion("");
    std::filesystem::remove_all(*folder);
}

TEST_F(WebViewCellTest, AMeasuredPageIsNotLoadedAgainButOneWithoutAHeightIs) {
    open();
    playPages(120);
    auto notes = shownCell<plexora::NotesCell>();
    auto* page = pageOf(*notes->notesWebView());
    ASSERT_TRUE(page);
    const int loads = page->htmlLoadCount();
    // Both counts are needed: the first would miss a second load made in a new page, the second a
    // repeated load in the same one.
    const auto pages = engine->pages().size();
    screen->tableView()->reloadData();
    playPages(120);
    EXPECT_EQ(page->htmlLoadCount(), loads);
    EXPECT_EQ(engine->pages().size(), pages);

    // A page that failed has no height: the next reload loads it again.
    navigation->setViewControllers({}, false);
    settle();
    open();
    playPages(120, true);
    notes = shownCell<plexora::NotesCell>();
    // The starting point for what follows: without a height of 0 the reload below would prove
    // nothing about failed pages.
    ASSERT_EQ(field("safety").as<plexora::NotesViewModel>()->webViewHeight, 0);
    page = nullptr;
    for (FakeWebPage* candidate : engine->pages())
        if (candidate->html() && *candidate->html() == notes->notesWebView()->htmlString()) page = candidate;
    ASSERT_TRUE(page);
    const int failedLoads = page->htmlLoadCount();
    screen->tableView()->reloadData();
    playPages(120);
    // Exactly one more load, in the same page, and this time it is measured: 120 and the margins
    // give 136.
    EXPECT_EQ(page->htmlLoadCount(), failedLoads + 1);
    EXPECT_EQ(field("safety").as<plexora::NotesViewModel>()->webViewHeight, 136);
}

// The cells take turns at one sanitiser page: each still shows its own
// field's page, sanitised.
TEST_F(WebViewCellTest, EveryCellOfTheFormShowsItsOwnPageThroughOneSanitiser) {
    open(
        R"({"type": "notes", "linkName": "n1", "displayName": "N1", "value": "<p>one</p><script>a()</script>"},
            {"type": "notes", "linkName": "n2", "displayName": "N2", "value": "<p>two</p><script>b()</script>"},
            {"type": "richText", "linkName": "r1", "displayName": "R1", "value": "<p>three</p>"},
            {"type": "notes", "linkName": "n3", "displayName": "N3", "value": "<p>four</p>"})");
    playPages(40);
    int sanitisers = 0;
    for (FakeWebPage* page : engine->pages()) sanitisers += isSanitiser(*page) ? 1 : 0;
    EXPECT_EQ(sanitisers, 1);
    const std::map<std::string, std::string> expected = {
        {"n1", "<p>one</p>"}, {"n2", "<p>two</p>"}, {"n3", "<p>four</p>"}};
    // The measured 40 and two margins of 8 make 56; the rich text at the end has no margins and
    // stays at 40.
    for (const char* linkName : {"n1", "n2", "n3"})
        EXPECT_EQ(field(linkName).as<plexora::NotesViewModel>()->webViewHeight, 56) << linkName;
    // Keyed by link name, so a page shown in the wrong cell is caught. The size check after the
    // loop matters, since the loop would pass on an empty map.
    std::map<std::string, std::string> shown;
    std::function<void(UIKit::UIView&)> walk = [&](UIKit::UIView& view) {
        if (auto* cell = dynamic_cast<plexora::NotesCell*>(&view))
            shown[cell->viewModel()->linkName()] = cell->notesWebView()->htmlString();
        for (const auto& sub : view.subviews()) walk(*sub);
    };
    walk(*window);
    for (const auto& [linkName, page] : shown) {
        EXPECT_NE(page.find(expected.at(linkName)), std::string::npos) << linkName << ": " << page;
        EXPECT_EQ(page.find("<script"), std::string::npos) << linkName << ": " << page;
    }
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(field("r1").as<plexora::RichTextViewModel>()->webViewHeight, 40);
}

// On a phone a note below the screen costs nothing until its row comes on
// screen: its cell is made then, and while its page loads and its row takes
// the page's height, the rows above it stay where the person scrolled them.
TEST_F(WebViewCellTest, ANoteBelowTheScreenIsMadeWhenItsRowComesOnScreenAndTheRowsAboveStayPut) {
    std::string lines;
    for (int i = 1; i <= 32; ++i) {
        lines += R"({"type": "singleLine", "linkName": "l)" + std::to_string(i) +
                 R"(", "displayName": "Line )" + std::to_string(i) + R"("},)";
        if (i == 20)
            lines +=
                R"({"type": "notes", "linkName": "safety", "displayName": "Safety", "value": "<p>Mains off.</p>"},)";
    }
    // Every object above ends in a comma, and the last one would make the array invalid JSON.
    lines.pop_back();
    open(lines);
    playPages(120);
    EXPECT_TRUE(screen->webViewCells().empty()) << "no note is made before its row shows";
    EXPECT_FALSE(shownCell<plexora::NotesCell>());

    auto& table = *screen->tableView();
    // The top edge in the window's coordinates, so it changes with the scrolling and with any row
    // above that grows. It is empty when the input is not found.
    const auto lineTop = [&](const std::string& name) -> std::optional<double> {
        auto* input = driver->findTextInput(name);
        if (!input) return std::nullopt;
        return input->convert(input->bounds(), window.get()).minY();
    };
    ASSERT_TRUE(driver->scroll(table, {0, 700}));
    auto notes = shownCell<plexora::NotesCell>();
    ASSERT_TRUE(notes) << "the row came on screen";
    EXPECT_EQ(screen->webViewCells().size(), 1u);
    const auto offset = table.contentOffset();
    const auto above = lineTop("Line 20");
    ASSERT_TRUE(above);
    playPages(120);
    // Lays out at once, so the frames read next already have the new height.
    window->layoutNow();
    EXPECT_EQ(field("safety").as<plexora::NotesViewModel>()->webViewHeight, 136);
    EXPECT_EQ(notes->frame().height(), 136);
    EXPECT_EQ(table.contentOffset(), offset);
    EXPECT_EQ(lineTop("Line 20"), above) << "the row above the note did not move";

    // Scrolled away and back, the row shows the cell made for it.
    ASSERT_TRUE(driver->scrollToTop(table));
    ASSERT_TRUE(driver->scroll(table, {0, 700}));
    playPages(120);
    // Compares pointers: an equal but newly made cell would fail.
    EXPECT_EQ(shownCell<plexora::NotesCell>(), notes);
    EXPECT_EQ(screen->webViewCells().size(), 1u);
}

TEST_F(WebViewCellTest, ATapOnTheRichTextOpensItsEditorUnlessTheFieldIsDisabled) {
    open(R"({"type": "richText", "linkName": "report", "displayName": "Report", "value": "<p>Pump</p>"},
            {"type": "richText", "linkName": "locked", "displayName": "Locked", "value": "<p>x</p>",
             "disabled": true})");
    playPages(60);
    std::vector<std::shared_ptr<plexora::RichTextCell>> cells;
    std::function<void(UIKit::UIView&)> walk = [&](UIKit::UIView& view) {
        if (auto* cell = dynamic_cast<plexora::RichTextCell*>(&view))
            cells.push_back(std::static_pointer_cast<plexora::RichTextCell>(cell->sharedView()));
        for (const auto& sub : view.subviews()) walk(*sub);
    };
    walk(*window);
    ASSERT_EQ(cells.size(), 2u);
    // Picked by link name, so the test does not lean on the order in which the walk meets the
    // cells.
    auto& locked = cells[0]->viewModel()->linkName() == "locked" ? cells[0] : cells[1];
    auto& open_ = cells[0]->viewModel()->linkName() == "locked" ? cells[1] : cells[0];
    EXPECT_FLOAT_EQ(locked->richTextWebView()->alpha(), 0.4);
    EXPECT_FLOAT_EQ(open_->richTextWebView()->alpha(), 1.0);

    const auto shownScreen = [&] {
        auto top = driver->topViewController();
        return top ? top->className() : std::string();
    };
    // The disabled field is tapped first, while no editor is up; an editor opened by the other
    // field would hide what this tap does.
    ASSERT_TRUE(driver->tap(*locked->inputContentView()));
    // Time passes before the check, so an editor that opened late would still be seen.
    driver->advance(1);
    EXPECT_NE(shownScreen(), "RichTextEditorViewController");

    ASSERT_TRUE(driver->tap(*open_->inputContentView()));
    driver->advance(1);
    EXPECT_EQ(shownScreen(), "RichTextEditorViewController");
}

TEST_F(WebViewCellTest, NothingTheRichTextLinksToOpensButATappedLinkInANoteDoes) {
    open();
    playPages(120);
    auto richText = shownCell<plexora::RichTextCell>();
    auto notes = shownCell<plexora::NotesCell>();
    auto* richPage = pageOf(*richText->richTextWebView());
    auto* notesPage = pageOf(*notes->notesWebView());
    ASSERT_TRUE(richPage && notesPage);
    // Nor does the page go elsewhere by nobody's tap.
    for (const auto type : {WebKit::WKNavigationType::linkActivated, WebKit::WKNavigationType::other})
        EXPECT_EQ(richPage->navigate("https://example.com/steal", type),
                  std::optional(WebKit::WKNavigationActionPolicy::cancel));
    // Two more ways out of a page: a new window, and a message from its script that carries an
    // address.
    richPage->requestNewWindow("https://example.com/popup");
    richPage->postMessage("divComponent", R"({"urlString": "https://example.com/div"})");
    driver->advance(1);
    // The message is built only when the check fails, that is when opened has an entry, so front()
    // is not called on an empty list.
    EXPECT_TRUE(opened.empty()) << opened.front();

    // A disabled note takes no touches: its links stay shut.
    notes->disable();
    EXPECT_FLOAT_EQ(notes->notesWebView()->alpha(), 0.4);
    // The page's navigation is cancelled whether the note is enabled or not, so the policy cannot
    // tell the two apart; the list of opened addresses does.
    EXPECT_EQ(notesPage->navigate("https://example.com/desk", WebKit::WKNavigationType::linkActivated),
              WebKit::WKNavigationActionPolicy::cancel);
    driver->advance(1);
    EXPECT_TRUE(opened.empty());

    notes->enable();
    EXPECT_EQ(notesPage->navigate("https://example.com/desk", WebKit::WKNavigationType::linkActivated),
              WebKit::WKNavigationActionPolicy::cancel)
        << "the link opens outside the note";
    driver->advance(1);
    // The whole list is compared, so the tap made while the note was disabled must not have been
    // kept and opened later.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/desk"}));
}

}  // namespace webviewcells
