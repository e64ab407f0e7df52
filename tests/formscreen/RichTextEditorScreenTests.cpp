// A rich text field's editor as a person uses it: the field opens it with
// its HTML and its tools on the keyboard's bar, Done hands the page's HTML
// back to the field only when it changed (and never an unreadable one),
// Cancel hands nothing back, the tool tip shows on phones, the screen tools
// open their screens, and the closed editor is freed.

#include "FormScreenFixture.h"
#include "QuietSubFormOwner.h"

#include "Form/LiveForm/ChildScreens/SubForm/SubFormPresenter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormRouter.h"
#include "Form/LiveForm/ChildScreens/SubForm/SubFormViewController.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FieldEditor/FieldEditor.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/LiveForm/ViewModel/FormatDetails.h"
#include "Form/LiveForm/ViewModel/RichTextViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"
#include "Form/RichTextEditor/RichTextColorPalleteViewController.h"
#include "Form/RichTextEditor/RichTextEditorButton.h"
#include "Form/RichTextEditor/RichTextEditorToolbar.h"
#include "Form/RichTextEditor/RichTextEditorView.h"
#include "Form/RichTextEditor/RichTextEditorViewController.h"
#include "Form/RichTextEditor/RichTextEditorWebView.h"
#include "Form/RichTextEditor/RichTextFontFamilyViewController.h"
#include "Form/RichTextEditor/RichTextFontSizeViewController.h"
#include "Form/RichTextEditor/RichTextTableViewController.h"
#include "Placeholder/PlaceholderViewController.h"
#include "ToolTip/Pop.h"

#include "RIRavaRodidirov/Form/SubFormField.h"

#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIStackView.h"
#include "WebKit/FakeWebEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace richtextscreen {

using namespace formscreen;
using plexora::RichTextEditorViewController;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using WebKit::JSValue;

// Goes the way a person goes: a form is parsed and shown, its field is tapped, and the editor that
// comes on top is picked up together with its fake page. The evaluator plays that page, with
// pageHtml as what it holds, so a test steers Done by changing pageHtml after open().
class RichTextEditorScreenTest : public FormScreenFixture {
protected:
    // The page says it is ready unless `slowPage`: loaded, its script there,
    // the field's value not yet given to it.
    void open(const std::string& description = R"({"type": "toolTip", "text": "Say what was fixed"})",
              bool slowPage = false) {
        // The description is pasted in as raw JSON, so it must be a whole JSON value. The tools
        // and sizes are listed out of the order the editor shows them in, and the font families
        // include one without a name and one without a value; the tests below check what becomes
        // of each.
        form = std::dynamic_pointer_cast<plexora::FormViewController>(plexora::FormRouter::createFormModule(
            parseForm(R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo",
                "appOwnerName": "owner", "buttons": [], "fields": [
                {"type": "richText", "linkName": "report", "displayName": "Report", "value": "<p>Pump 4 leaks</p>",
                 "description": )" +
                      description + R"(,
                 "editorTools": ["quote", "bold", "justifycenter", "italic", "fontsize", "justifyleft"],
                 "editorFontSizes": ["xLarge", "small"],
                 "editorFontFamilies": [{"name": "Serif", "value": "Georgia, serif"}, {"value": "Verdana"},
                                        {"name": "No value"}]}]})"),
            plexora::FormRouter::ModuleOptions{}));
        showOnStack(form);
        presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(form->presenter());
        presenter->fieldEditor()->tapped(field(), nullptr);
        driver->advance(1);
        editorScreen = std::dynamic_pointer_cast<RichTextEditorViewController>(driver->topViewController());
        ASSERT_TRUE(editorScreen);
        // The page is known by its editor element. The last match wins, so when a test opens the
        // editor again a later page in the list is taken rather than an earlier one.
        for (auto* candidate : WebKit::FakeWebEngine::shared()->pages()) {
            if (candidate->html() && candidate->html()->find("id=\"editor\"") != std::string::npos)
                page = candidate;
        }
        ASSERT_TRUE(page);
        page->setEvaluator([this,
                            slowPage](const std::string& script) -> Base::Expected<JSValue, Base::Error> {
            scripts.push_back(script);
            if (script == "RE.getCommandQueue();") return JSValue::string(R"(["ready"])");
            if (script == "RE.getHtml();") {
                // A slow page answers with an empty text and no error, which looks the same as a
                // field the user has emptied.
                if (slowPage) return JSValue::string("");
                // No pageHtml stands for a page that fails to answer, which is something else than
                // an empty one. It is read at the time of the call, so a change after open()
                // counts.
                if (!pageHtml)
                    return Base::makeUnexpected(
                        Base::Error(std::make_shared<WebKit::WebEngineError>("gone")));
                return JSValue::string(*pageHtml);
            }
            return JSValue();
        });
        // The evaluator must be in place by now: the signal makes the editor fetch the command
        // queue, and "ready" in it lets the HTML go to the page.
        if (!slowPage) page->navigate("re-callback://1", WebKit::WKNavigationType::other);
        settle();
    }
    plexora::FieldViewModel field() {
        // Looked up anew on each call, so that after Done it shows the value now stored and not
        // one held from before.
        return presenter->dataSource()->getViewModel(RIRavaRodidirov::FieldAccessPath::field("report"));
    }
    std::string fieldValue() { return field().as<plexora::RichTextViewModel>()->fieldValue(); }
    bool tapBar(const std::string& key) {
        // The button is found through its localisation key. The second that follows gives the
        // editor time to close, and a false result means no such button could be tapped.
        const bool tapped = bool(driver->tapBarButton(plexora::KQLocalizedString(key.c_str())));
        driver->advance(1);
        return tapped;
    }

    std::shared_ptr<plexora::FormViewController> form;
    std::shared_ptr<plexora::FormPresenter> presenter;
    std::shared_ptr<RichTextEditorViewController> editorScreen;
    WebKit::FakeWebPage* page = nullptr;
    std::vector<std::string> scripts;
    // The same as the field's value in the form, so Done finds nothing changed unless a test sets
    // something else.
    std::optional<std::string> pageHtml = "<p>Pump 4 leaks</p>";
};

TEST_F(RichTextEditorScreenTest, TheFieldOpensTheEditorWithItsHtmlAndItsToolsOnTheKeyboard) {
    open();
    EXPECT_EQ(editorScreen->title(), "Report");
    EXPECT_THAT(texts(), ::testing::IsSupersetOf({"Done", "Cancel"}));
    EXPECT_THAT(scripts, ::testing::Contains("RE.setHtml('<p>Pump 4 leaks</p>');"))
        << "the form's application lets the field's HTML into the page";
    // Read from the page's own record, because scripts starts only once open() has set the
    // evaluator, and by then the editor has appeared.
    EXPECT_THAT(page->evaluatedScripts(), ::testing::Contains("RE.focus();"))
        << "the editor takes the focus on appearing";

    const auto& editor = editorScreen->editor();
    EXPECT_EQ(editor->inputAccessoryView(), editorScreen->toolbar());
    const auto inset = editor->frame();
    const auto safe = editorScreen->view()->safeAreaLayoutGuide()->layoutFrame();
    EXPECT_EQ(inset.minX(), safe.minX() + 10);
    EXPECT_EQ(inset.maxY(), safe.maxY() - 10);

    std::vector<std::string> tools;
    for (const auto& view : editorScreen->toolbar()->stackView()->arrangedSubviews()) {
        if (auto* b = dynamic_cast<plexora::RichTextEditorButton*>(view.get()))
            tools.emplace_back(RIRavaRodidirov::rawValue(b->tool()));
        else
            tools.emplace_back("alignments");
    }
    // Six tools in the form give five places: justifycenter and justifyleft share the alignment
    // group. The order is the bar's own, as the form lists quote first and it comes last here.
    EXPECT_THAT(tools, ElementsAre("bold", "italic", "fontsize", "alignments", "quote"));
    EXPECT_EQ(editorScreen->toolbar()->frame().height(), 54) << "the compact bar on a phone";
}

TEST_F(RichTextEditorScreenTest, DoneHandsBackOnlyAChangedReadableHtml) {
    struct Case {
        std::optional<std::string> page;
        std::string field;
    };
    const std::string opened = "<p>Pump 4 leaks</p>";
    // An empty page is readable and differs from what was opened, so it clears the field; a page
    // that gives an error leaves the field alone. In the first case the page equals the opened
    // HTML and the value stays.
    const std::vector<Case> cases = {
        {opened, opened},
        {"<p>Pump <b>4</b> fixed</p>", "<p>Pump <b>4</b> fixed</p>"},
        {std::nullopt, opened},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page.value_or("an unreadable page"));
        open();
        // Changed only after open(), so the field was opened with its first value and the page can
        // differ from it at Done.
        pageHtml = c.page;
        scripts.clear();
        ASSERT_TRUE(tapBar("ui.label.done"));
        EXPECT_THAT(scripts, ElementsAre("RE.getHtml();"));
        EXPECT_FALSE(form->presentedViewController()) << "Done closes the editor";
        EXPECT_EQ(fieldValue(), c.field);
        // Takes the form off the stack so the next round starts with a new form and a new editor.
        navigation->setViewControllers({}, false);
        settle();
    }
}

// Done tapped as soon as the editor opens, the browser slow: the page has
// not been given the field's value, so its empty text must not replace it.
TEST_F(RichTextEditorScreenTest, DoneBeforeThePageHoldsTheValueKeepsTheField) {
    open(R"({"type": "toolTip", "text": "Say what was fixed"})", true);
    EXPECT_THAT(scripts, ::testing::Not(::testing::Contains("RE.setHtml('<p>Pump 4 leaks</p>');")));
    ASSERT_TRUE(tapBar("ui.label.done"));
    EXPECT_FALSE(form->presentedViewController()) << "Done closes the editor";
    // The page answers with an empty text here, as in the last case of the test above, where it
    // clears the field. The difference is that this page was never given the value, so its answer
    // says nothing about what the user wants.
    EXPECT_EQ(fieldValue(), "<p>Pump 4 leaks</p>");
}

TEST_F(RichTextEditorScreenTest, CancelHandsNothingBackAndTheClosedEditorIsFreed) {
    open();
    pageHtml = "<p>changed</p>";
    // Weak references watch the screen, the editor and its bar without keeping them alive.
    std::weak_ptr<RichTextEditorViewController> weakScreen = editorScreen;
    std::weak_ptr<plexora::RichTextEditorView> weakEditor = editorScreen->editor();
    std::weak_ptr<plexora::RichTextEditorToolbar> weakToolbar = editorScreen->toolbar();
    // The fixture's own reference has to go first, or it would keep the screen alive after
    // closing.
    editorScreen.reset();
    ASSERT_TRUE(tapBar("ui.label.cancel"));
    settle();
    EXPECT_EQ(fieldValue(), "<p>Pump 4 leaks</p>");
    EXPECT_FALSE(weakScreen.lock());
    EXPECT_FALSE(weakEditor.lock());
    EXPECT_FALSE(weakToolbar.lock());
}

TEST_F(RichTextEditorScreenTest, TheToolTipShowsOnPhonesOnly) {
    open();
    EXPECT_TRUE(plexora::Pop::shared()->superview()) << "shown under the bar on a phone";
    advance(3.5);
    EXPECT_FALSE(plexora::Pop::shared()->superview()) << "gone after its three seconds";
    // Pop is one shared object, so the phone round is closed down before the tablet round looks at
    // it.
    tapBar("ui.label.done");
    navigation->setViewControllers({}, false);
    settle();

    // The switch comes before open(), so the form and the editor are built in the tablet's layout.
    useTablet();
    open();
    EXPECT_FALSE(plexora::Pop::shared()->superview());
    EXPECT_EQ(editorScreen->toolbar()->frame().height(), 64) << "the rounded bar in the regular mode";
}

TEST_F(RichTextEditorScreenTest, OneTapOnTheBarHidesTheTipHoweverOftenTheEditorAppeared) {
    open();
    // This is the editor's own navigation controller and hides the fixture's navigation, which
    // holds the form.
    auto navigation = editorScreen->navigationController();
    auto& bar = navigation->navigationBar();
    // The bar lives on while the editor comes and goes, so a recogniser added at each appearance
    // would pile up on it. The count after the first appearance is the measure.
    const auto recognisers = bar.gestureRecognizers().size();
    for (int round = 0; round < 2; ++round) {
        navigation->pushViewController(UIKit::UIViewController::make(), false);
        settle();
        navigation->popViewController(false);
        settle();
    }
    EXPECT_EQ(bar.gestureRecognizers().size(), recognisers);
    ASSERT_TRUE(plexora::Pop::shared()->superview()) << "shown again as the editor came back";
    // With two recognisers on the bar one tap would hide the tip and show it again at once; the
    // half second gives it time to disappear.
    ASSERT_TRUE(driver->fireGesture<UIKit::UITapGestureRecognizer>(bar));
    advance(0.5);
    EXPECT_FALSE(plexora::Pop::shared()->superview()) << "one tap hides it, and nothing shows it again";
    ASSERT_TRUE(driver->fireGesture<UIKit::UITapGestureRecognizer>(bar));
    advance(0.5);
    EXPECT_TRUE(plexora::Pop::shared()->superview()) << "the next tap asks for it again";
}

TEST_F(RichTextEditorScreenTest, ScreenToolsOpenTheirScreenAfterTheSelectionIsKept) {
    open();
    scripts.clear();
    auto* link = [&]() -> plexora::RichTextEditorButton* {
        for (const auto& view : editorScreen->toolbar()->stackView()->arrangedSubviews())
            if (auto* b = dynamic_cast<plexora::RichTextEditorButton*>(view.get());
                b && b->tool() == RIRavaRodidirov::RichTextTool::fontsize)
                return b;
        return nullptr;
    }();
    ASSERT_TRUE(link);
    link->simulateTap();
    driver->advance(1);
    auto shown = editorScreen->presentedViewController();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->className(), "RichTextFontSizeViewController");
    // The form lists xLarge first, so the sizes are put in order on the way to the screen.
    EXPECT_THAT(
        std::dynamic_pointer_cast<plexora::RichTextFontSizeViewController>(shown)->fontSizes,
        ElementsAre(RIRavaRodidirov::RichTextFontSize::small, RIRavaRodidirov::RichTextFontSize::xLarge))
        << "smallest first";
    EXPECT_EQ(shown->modalPresentationStyle(), UIKit::UIModalPresentationStyle::overCurrentContext);

    shown->dismiss(false);
    settle();
    scripts.clear();
    // Calls the editor's handler directly, since link is not among the form's tools and has no
    // button on the bar.
    editorScreen->richEditorToolbarPressed(RIRavaRodidirov::RichTextTool::link);
    driver->advance(1);
    // The selection has to be backed up before another screen takes the focus, so this must be the
    // first script.
    EXPECT_EQ(scripts.front(), "RE.backuprange()");
    auto sheet = editorScreen->navigationController()->presentedViewController();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->className(), "DraggableViewController") << "a draggable sheet on a phone";
    std::vector<std::string> names;
    // The screen sits somewhere inside the sheet, so the children are searched at every depth. A
    // std::function is used because the lambda calls itself by name.
    std::function<void(const UIKit::UIViewController&)> walk =
        [&](const UIKit::UIViewController& controller) {
            for (const auto& child : controller.children()) {
                names.push_back(child->className());
                walk(*child);
            }
        };
    walk(*sheet);
    EXPECT_THAT(names, ::testing::Contains("RichTextURLViewController"));

    // The earlier sheet has to be gone first: a controller presents one screen at a time.
    sheet->dismiss(false);
    driver->advance(1);
    ASSERT_FALSE(editorScreen->navigationController()->presentedViewController());
    scripts.clear();
    editorScreen->richEditorToolbarPressed(RIRavaRodidirov::RichTextTool::insertHTML);
    driver->advance(1);
    EXPECT_EQ(scripts.front(), "RE.backuprange()");
    auto insertSheet = std::dynamic_pointer_cast<UIKit::UINavigationController>(
        editorScreen->navigationController()->presentedViewController());
    ASSERT_TRUE(insertSheet);
    EXPECT_EQ(insertSheet->modalPresentationStyle(), UIKit::UIModalPresentationStyle::formSheet);
    EXPECT_EQ(insertSheet->viewControllers().front()->className(), "RichTextEditorInsertHtmlViewController");
}

TEST_F(RichTextEditorScreenTest, ThePaletteOpensOverTheEditorForItsToolAndTheFamiliesInASheet) {
    for (const auto tool :
         {RIRavaRodidirov::RichTextTool::fontcolor, RIRavaRodidirov::RichTextTool::bgcolor}) {
        open();
        scripts.clear();
        editorScreen->richEditorToolbarPressed(tool);
        driver->advance(1);
        auto palette = std::dynamic_pointer_cast<plexora::RichTextColorPalleteViewController>(
            editorScreen->presentedViewController());
        ASSERT_TRUE(palette);
        EXPECT_EQ(palette->tool, tool);
        EXPECT_EQ(palette->modalPresentationStyle(), UIKit::UIModalPresentationStyle::overCurrentContext);
        // No backup of the range comes first here, unlike with the link tool: the first script is
        // already the panel's question for the colour.
        EXPECT_EQ(scripts.front(), tool == RIRavaRodidirov::RichTextTool::fontcolor
                                       ? "RE.getCommandValue('foreColor');"
                                       : "RE.getCommandValue('hiliteColor');")
            << "the panel asks for the selection's colour at once";
        navigation->setViewControllers({}, false);
        settle();
    }

    // The phone goes first because the switch to the tablet is not undone within the loop.
    for (const bool tablet : {false, true}) {
        if (tablet) useTablet();
        open();
        editorScreen->richEditorToolbarPressed(RIRavaRodidirov::RichTextTool::fontfamily);
        driver->advance(1);
        auto sheet = editorScreen->navigationController()->presentedViewController();
        ASSERT_TRUE(sheet);
        std::shared_ptr<plexora::RichTextFontFamilyViewController> families;
        // The families screen is looked up by type, so the same search serves the draggable sheet
        // on a phone and the navigation controller on a tablet.
        std::function<void(const std::shared_ptr<UIKit::UIViewController>&)> find =
            [&](const std::shared_ptr<UIKit::UIViewController>& controller) {
                if (auto found =
                        std::dynamic_pointer_cast<plexora::RichTextFontFamilyViewController>(controller))
                    families = found;
                for (const auto& child : controller->children()) find(child);
            };
        find(sheet);
        ASSERT_TRUE(families);
        EXPECT_EQ(sheet->className(), tablet ? "ParentNavigationController" : "DraggableViewController");
        if (tablet) {
            EXPECT_EQ(sheet->modalPresentationStyle(), UIKit::UIModalPresentationStyle::formSheet);
            EXPECT_EQ(sheet->preferredContentSize(), UIKit::CGSize(630, 790));
        }
        // Three families are in the form: Serif with its value, Verdana with only a value, and one
        // with only a name, which has nothing to send to the page.
        ASSERT_EQ(families->fontFamilies.size(), 2u) << "a family without a value is passed over";
        EXPECT_EQ(families->fontFamilies[0],
                  (RIRavaRodidirov::RichTextFontFamily{"Serif", "Georgia, serif"}));
        EXPECT_EQ(families->fontFamilies[1], (RIRavaRodidirov::RichTextFontFamily{"Verdana", "Verdana"}))
            << "a family without a name shows its value";
        navigation->setViewControllers({}, false);
        settle();
    }
}

TEST_F(RichTextEditorScreenTest, TheTableToolOpensTheTableScreenOverTheEditorAfterTheSelectionIsKept) {
    open();
    scripts.clear();
    editorScreen->richEditorToolbarPressed(RIRavaRodidirov::RichTextTool::table);
    driver->advance(1);
    EXPECT_EQ(scripts.front(), "RE.backuprange()");
    auto table = std::dynamic_pointer_cast<plexora::RichTextTableViewController>(
        editorScreen->navigationController()->presentedViewController());
    ASSERT_TRUE(table) << "no wrapper around it";
    EXPECT_EQ(table->editor.lock(), editorScreen->editor());
    scripts.clear();
    // Done is tapped with nothing changed, so the script carries the screen's starting values. The
    // record was cleared just before, which shows that Done sends this one script.
    ASSERT_TRUE(driver->tapButton("Done"));
    driver->advance(1);
    EXPECT_THAT(scripts, ElementsAre("RE.insertTable('2', '2', 'false', '1.0', 'true', '100.0');"));
    EXPECT_EQ(driver->topViewController(), editorScreen) << "back on the editor";
}

// --- A sub-form row's rich text ------------------------------------------------------------------

namespace richtextrow {

using namespace formscreen;
namespace rr = RIRavaRodidirov;

// The owner of the row editor: it hears the row's updates and gives the
// form's application.
class RowOwner final : public QuietSubFormOwner {
public:
    // One line per update: the row's entry, the field and the text, or "?" when the value is not a
    // text.
    std::vector<std::string> heard;
    std::shared_ptr<const rr::Application> formApplication() const override {
        // Needed for the HTML to reach the page, as the editor withholds it when it has no
        // application.
        return std::make_shared<rr::Application>(rr::Application::minimal("owner", "demo"));
    }
    void update(const rr::InputValues& value, const rr::FieldAccessPath& path, bool, bool) override {
        const auto* text = value.as<rr::TextFieldValue>();
        heard.push_back(path.entryId() + " " + path.fieldLinkName() + " " + (text ? text->value : "?"));
    }
    std::vector<std::string> standardOCRFieldsTobeRemoved(const rr::FieldAccessPath&) const override {
        return {};
    }
};

class RichTextRowTest : public FormScreenFixture {};

// Builds the row editor without a form screen around it: the router gets the first row, the
// sub-form and an owner. Done in the rich text editor then has two places to reach, the row's
// stored value and the owner.
TEST_F(RichTextRowTest, ARowsRichTextOpensOverTheRowEditorAndDoneReachesTheRowThenItsOwner) {
    const auto form = parseForm(R"({"linkName": "visit", "displayName": "Visit", "appLinkName": "demo",
        "appOwnerName": "owner", "buttons": [], "fields": [
        {"type": "subForm", "linkName": "items", "displayName": "Items", "viewType": 1,
         "fields": [{"type": "richText", "linkName": "report", "displayName": "Report", "editorTools": ["bold"]}],
         "rows": [{"entryId": "r1", "values": {"report": "<p>old</p>"}}]}]})");
    // This pointer is good only as long as form lives, so form stays in scope to the end.
    const auto* field = dynamic_cast<const rr::SubFormField*>(form.getField("items").get());
    plexora::SubFormViewModel items(*field, plexora::FormatDetails{});
    auto owner = std::make_shared<RowOwner>();
    auto module = plexora::SubFormRouter::createModule(items.records.front(), items, {}, owner);
    // The module gives its presenter as a weak reference; it is locked here and cast so the test
    // can tap fields and read the row's values.
    auto rowEditor = std::dynamic_pointer_cast<plexora::SubFormPresenter>(module.callBack.lock());
    show(UIKit::UIViewController::make());
    window->rootViewController()->present(
        UIKit::UIViewController::make<plexora::SubFormNavigationController>(
            std::static_pointer_cast<UIKit::UIViewController>(module.screen)),
        false);
    settle();
    // A row's field is addressed by three parts: the sub-form, the row's entry and the field.
    rowEditor->fieldEditor()->tapped(
        rowEditor->viewModel(rr::FieldAccessPath::subFormField("items", "r1", "report")), nullptr);
    driver->advance(1);
    auto screen = std::dynamic_pointer_cast<RichTextEditorViewController>(driver->topViewController());
    ASSERT_TRUE(screen) << "the editor comes over the row editor";
    WebKit::FakeWebPage* page = nullptr;
    for (auto* candidate : WebKit::FakeWebEngine::shared()->pages())
        if (candidate->html() && candidate->html()->find("id=\"editor\"") != std::string::npos)
            page = candidate;
    ASSERT_TRUE(page);
    page->setEvaluator([](const std::string& script) -> Base::Expected<JSValue, Base::Error> {
        if (script == "RE.getCommandQueue();") return JSValue::string(R"(["ready"])");
        // The page answers with the edited HTML from the start, so Done finds it different from
        // the row's old text.
        if (script == "RE.getHtml();") return JSValue::string("<p><b>new</b></p>");
        return JSValue();
    });
    page->navigate("re-callback://1", WebKit::WKNavigationType::other);
    settle();
    EXPECT_THAT(page->evaluatedScripts(), ::testing::Contains("RE.setHtml('<p>old</p>');"));
    ASSERT_TRUE(driver->tapBarButton("Done"));
    driver->advance(1);
    EXPECT_THAT(owner->heard, ElementsAre("r1 report <p><b>new</b></p>"));
    // Read again from the row editor, to show that the row itself holds the new HTML and not just
    // the message to the owner.
    const auto stored = rowEditor->viewModel(rr::FieldAccessPath::subFormField("items", "r1", "report"));
    EXPECT_EQ(stored.as<plexora::RichTextViewModel>()->fieldValue(), "<p><b>new</b></p>");
}

}  // namespace richtextrow

}  // namespace richtextscreen
