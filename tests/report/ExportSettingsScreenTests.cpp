// The export settings sheet and its sub-screens as a person uses them: the
// rows that follow the file type, the column choice, the page settings
// handed back on Done, and every screen freed once it is dismissed.

#include "Report/ExportSettings/ColumnSelectionViewController.h"
#include "Report/ExportSettings/ExportPassWordAndPageSettingCell.h"
#include "Report/ExportSettings/ExportPositionOpitonCell.h"
#include "Report/ExportSettings/ExportSettingViewController.h"
#include "Report/ExportSettings/MarginCell.h"
#include "Report/ExportSettings/PageSettingViewController.h"
#include "Report/ExportSettings/PickerOptionView.h"
#include "Report/ExportSettings/SingleSelectCell.h"

#include "Utilities/Translator.h"

#include "ReportTestSupport.h"
#include "support/AppFixture.h"

#include "Foundation/IndexPath.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIViewController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace exportsettingsscreens {

using namespace plexora;
namespace RR = RIRavaRodidirov;

// Puts the column in exactly one of the two views, quick or detail, and uses one name for both the
// link and the display, so tests can tap a row and compare the exported column by the same text.
RR::Column sheetColumn(const std::string& name, bool quick) {
    auto column = reporttest::column(name);
    column.displayName = name;
    column.inQuickView = quick;
    column.inDetailView = !quick;
    return column;
}

// Presents the sheet over a plain root controller and drives it through a TestDriver. The fixture
// refers to the screens weakly, so that a test can see whether a dismissed one is really gone.
class ExportSettingsScreenTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        auto root = UIKit::UIViewController::make();
        // The navigation controller inside the driver keeps the root alive once the local pointer
        // goes; the fixture itself holds just a weak one.
        driver = std::make_unique<UIKit::TestDriver>(
            UIKit::UIViewController::make<UIKit::UINavigationController>(root));
        m_root = root;
    }
    void TearDown() override {
        // The driver goes before the base fixture is torn down, the reverse of the order in
        // SetUp().
        driver.reset();
        AppFixture::TearDown();
    }
    // Opens the sheet for a report with Customer and Total in the quick view and Notes in the
    // detail view, so the default column choice is the first two. Passing a page also sets the
    // report's template flag.
    void openSheet(std::optional<RR::Reports::RecordTemplate> page = std::nullopt) {
        RR::Reports::ChildReport report;
        report.meta.displayName = "Orders";
        RR::Reports::BaseReport base;
        base.columns = {sheetColumn("Customer", true), sheetColumn("Total", true),
                        sheetColumn("Notes", false)};
        base.hasRecordTemplate = page.has_value();
        base.recordTemplate = page;
        report.baseReport = base;
        auto sheet = UIKit::UIViewController::make<ExportSettingViewController>(report);
        // The value is copied into the fixture, so it can be examined after the sheet has been
        // freed.
        sheet->completionFunc = [this](const ExportViewModel& model) { handedBack.push_back(model); };
        // The local pointer ends with this function. From then on nothing in the fixture keeps the
        // sheet alive, and weakSheet expires when the presentation lets go of it.
        weakSheet = sheet;
        m_root.lock()->present(UIKit::UIViewController::make<UIKit::UINavigationController>(sheet), false);
        driver->advance(1);
    }
    // Compares whole texts and does not look for parts, so "A4" matches a label that reads exactly
    // that and not a longer one containing it.
    bool shows(const std::string& text) {
        const auto texts = driver->visibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Gives a null pointer once the sheet is gone. Tests call it afresh instead of storing the
    // result, since a stored pointer would keep the sheet alive and spoil the checks that it was
    // freed.
    std::shared_ptr<ExportSettingViewController> sheet() { return weakSheet.lock(); }
    std::shared_ptr<UIKit::UIViewController> m_presenter() { return m_root.lock(); }
    void snapshot(const std::string& name) {
        // Pictures are written only when the environment variable names a folder; in an ordinary
        // run this does nothing.
        if (const char* folder = std::getenv("PLX_EXPORT_SNAPSHOTS"))
            driver->saveSnapshot(std::string(folder) + "/" + name);
    }

    std::unique_ptr<UIKit::TestDriver> driver;
    // One entry for each time the sheet completes, so its size tells a single export from a
    // repeated one and from a cancel.
    std::vector<ExportViewModel> handedBack;
    std::weak_ptr<ExportSettingViewController> weakSheet;

private:
    std::weak_ptr<UIKit::UIViewController> m_root;
};

// Goes from the default PDF sheet through the file type picker to CSV and then exports, checking
// the rows on the way and the value at the end.
TEST_F(ExportSettingsScreenTest, TheSheetsRowsFollowTheFileTypeAndExportHandsTheValueBackOnce) {
    openSheet();
    snapshot("export-sheet.png");
    EXPECT_TRUE(shows(KQLocalizedString("export.viewtype")));
    EXPECT_TRUE(shows(KQLocalizedString("export.pagesettings")));
    EXPECT_TRUE(shows(KQLocalizedString("export.quickfields"))) << "the default column choice";

    ASSERT_TRUE(driver->tapText(KQLocalizedString("export.filetype")));
    driver->advance(1);
    snapshot("export-filetype-picker.png");
    for (const char* type : {"PDF", "CSV", "TSV", "XLS", "XML", "JSON"}) EXPECT_TRUE(shows(type)) << type;
    // The picker closes before the sheet is told of the choice, so the clock has to move on before
    // the sheet's rows are examined.
    ASSERT_TRUE(driver->tapRow("CSV"));
    driver->advance(1);
    EXPECT_FALSE(shows(KQLocalizedString("export.viewtype"))) << "no view type outside a PDF";
    EXPECT_FALSE(shows(KQLocalizedString("export.pagesettings")));
    EXPECT_TRUE(shows("CSV"));

    // An emptied name is the report's on export.
    auto* name = driver->findViewByAccessibilityId("export.filename");
    ASSERT_TRUE(name);
    // Leaves the name empty when Export is tapped. The sheet fills in the report's name, so the
    // value handed back reads "Orders" and not "".
    ASSERT_TRUE(driver->clearText(*name));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.export")));
    driver->advance(1);
    ASSERT_EQ(handedBack.size(), 1u);
    EXPECT_EQ(handedBack[0].fileName, "Orders");
    EXPECT_EQ(handedBack[0].fileType, ExportFileType::csv);
    // The change of file type leaves the column choice alone: the quick-view columns from the
    // start are still the ones exported.
    EXPECT_EQ(handedBack[0].exportConfig().columns, (std::vector<std::string>{"Customer", "Total"}));
    EXPECT_FALSE(weakSheet.lock()) << "the dismissed sheet is freed";
}

// The view type switch stands at its 36 pt in a row tall enough for it,
// its margin kept under it, on a phone and on a tablet (a broken
// constraint fails the test).
TEST_F(ExportSettingsScreenTest, TheViewTypeSwitchHasItsFullHeightInARowThatHoldsIt) {
    // The idiom is set before the sheet is opened, so that the views are built and laid out for
    // that device.
    for (const auto idiom : {UIKit::UIUserInterfaceIdiom::phone, UIKit::UIUserInterfaceIdiom::pad}) {
        SCOPED_TRACE(idiom == UIKit::UIUserInterfaceIdiom::pad ? "tablet" : "phone");
        UIKit::PlatformSettings::setIdiom(idiom);
        openSheet();
        // The test reads frames directly, and they are correct only after a layout pass.
        driver->window()->layoutIfNeeded();
        auto* segments =
            dynamic_cast<UIKit::UISegmentedControl*>(driver->findViewByClass("UISegmentedControl"));
        ASSERT_TRUE(segments);
        // Climbs from the switch to the nearest enclosing table cell. It ends at null if there is
        // none, which the check below catches before the row is used.
        const UIKit::UIView* row = segments;
        while (row && !dynamic_cast<const UIKit::UITableViewCell*>(row)) row = row->superview();
        ASSERT_TRUE(row);
        // Converts the switch's bounds into the row's coordinates, so that its lower edge can be
        // compared with the row's height. A switch ending at 50 would need a row of about 69 to
        // leave the 19 points below it.
        const UIKit::CGRect frame = segments->convert(segments->bounds(), row);
        EXPECT_EQ(frame.height(), 36);
        EXPECT_NEAR(row->bounds().height() - frame.maxY(), 19, 0.5) << "the row's margin under the switch";
        // The same root presents the sheet for the next idiom, so this one has to be gone first.
        sheet()->dismiss(false);
        driver->advance(1);
    }
}

// Empties the chosen set and checks that the screen cannot be completed, then completes it through
// another set.
TEST_F(ExportSettingsScreenTest, NoColumnTickedKeepsTheColumnScreenOpenUntilOneIs) {
    openSheet();
    ASSERT_TRUE(driver->tapText(KQLocalizedString("export.columnselection")));
    driver->advance(1);
    std::weak_ptr<UIKit::UIViewController> columns = driver->topViewController();
    ASSERT_TRUE(std::dynamic_pointer_cast<ColumnSelectionViewController>(columns.lock()));
    snapshot("export-columns.png");
    // The sheet's default choice ticks all three columns and shows the quick view. These two taps
    // empty that view while Notes, which is not listed there, stays ticked.
    ASSERT_TRUE(driver->tapRow("Customer"));
    ASSERT_TRUE(driver->tapRow("Total"));
    driver->pump();
    EXPECT_TRUE(shows(KQLocalizedString("export.warningtoselect")));
    EXPECT_FALSE(driver->tapBarButton(KQLocalizedString("ui.label.done")))
        << "Done is off with nothing ticked";
    driver->advance(1);
    EXPECT_EQ(driver->topViewController(), columns.lock()) << "nothing to hand back";

    // Notes, ticked from the start, is in the all-fields set.
    ASSERT_TRUE(driver->tapRow(KQLocalizedString("export.allfields")));
    // Done is on again because the change of set found a ticked column, Notes, in the new set. No
    // further tap on a column is needed.
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
    driver->advance(1);
    EXPECT_FALSE(columns.lock()) << "closed and freed";
    ASSERT_TRUE(sheet());
    const auto& choice = sheet()->viewModel().selecteColumns;
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->selectedColumnForApi(), std::vector<std::string>{"Notes"});
    // One column out of three is ticked, so the sheet shows the count and not the name of the set.
    EXPECT_TRUE(shows("1 " + KQLocalizedString("export.nofieldselected")));
}

// Runs the same gesture on two screens: a tap on a plain label has to end the edit, and ending it
// has to trigger the work that belongs to it.
TEST_F(ExportSettingsScreenTest, ATouchBesideTheFieldsEndsTheEditAndRunsTheMarginCheck) {
    openSheet();
    auto* name = dynamic_cast<UIKit::UITextField*>(driver->findViewByAccessibilityId("export.filename"));
    ASSERT_TRUE(name);
    ASSERT_TRUE(driver->clearText(*name));
    ASSERT_TRUE(driver->typeInto(*name, "Q3 orders"));
    ASSERT_TRUE(name->isFirstResponder());
    // The label belongs to another row and takes no text, so the field loses focus because of the
    // touch itself and not because another field took over.
    ASSERT_TRUE(driver->tapText(KQLocalizedString("export.viewtype")));
    EXPECT_FALSE(name->isFirstResponder()) << "a touch on another row puts the keyboard away";
    EXPECT_EQ(sheet()->viewModel().fileName, "Q3 orders");

    ASSERT_TRUE(driver->tapText(KQLocalizedString("export.pagesettings")));
    driver->advance(1);
    auto* margins = dynamic_cast<MarginCell*>(driver->findViewByClass("MarginCell"));
    ASSERT_TRUE(margins);
    // Points into the page settings screen, so it may be used only until Done closes that screen
    // below.
    auto& top = *margins->topTextField;
    ASSERT_TRUE(driver->clearText(top));
    // A margin of 2 is outside what the field accepts. The field shows it while typing goes on,
    // and the text returns to 0.1 when the edit ends.
    ASSERT_TRUE(driver->typeInto(top, "2"));
    ASSERT_TRUE(top.isFirstResponder());
    ASSERT_TRUE(driver->tapText(KQLocalizedString("export.margin")));
    EXPECT_FALSE(top.isFirstResponder());
    EXPECT_EQ(top.text(), "0.1") << "the end of the edit bounds the margin";
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
    driver->advance(1);
    ASSERT_TRUE(sheet()->viewModel().pageSettings);
    // The handed-back margin has to match what the field shows after the check, not the 2 that was
    // typed.
    EXPECT_FLOAT_EQ(sheet()->viewModel().pageSettings->margin.top, 0.1f);
}

// Visits the page settings twice, once ending with Done and once with Cancel, and then cancels the
// sheet itself.
TEST_F(ExportSettingsScreenTest, PageSettingsAreHandedBackOnDoneAndDroppedOnCancel) {
    openSheet();
    ASSERT_TRUE(driver->tapText(KQLocalizedString("export.pagesettings")));
    driver->advance(1);
    std::weak_ptr<UIKit::UIViewController> page = driver->topViewController();
    ASSERT_TRUE(std::dynamic_pointer_cast<PageSettingViewController>(page.lock()));
    EXPECT_TRUE(shows("A4"));
    snapshot("export-page-settings.png");
    ASSERT_TRUE(driver->tapText(KQLocalizedString("export.landscape")));
    // The footer's right position shows the page number.
    auto& screen = dynamic_cast<PageSettingViewController&>(*page.lock());
    // Switches the screen to the footer by setting its flag directly. The reload is needed because
    // the rows already built still show the state from before.
    screen.isFooterSelected = true;
    screen.tableView()->reloadData();
    driver->pump();
    // The position row lies at the end of the table and has to be on screen before it can be found
    // and tapped.
    ASSERT_TRUE(driver->scrollToBottom(*screen.tableView()));
    // Looks for the row by its position value as well as its type, so that a row standing for
    // another position is not picked.
    const auto rights = driver->findView([](const UIKit::UIView& view) {
        const auto* row = dynamic_cast<const ExportPositionOpitonCell*>(&view);
        return row && row->position == Position::footer;
    });
    ASSERT_TRUE(rights);
    auto& footer = dynamic_cast<ExportPositionOpitonCell&>(*rights);
    const auto tapped = driver->tap(*footer.rightOptionView);
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(1);
    snapshot("export-footer-content.png");
    ASSERT_TRUE(driver->tapRow(KQLocalizedString("export.pagenumber") + " #"));
    // Two screens are stacked here. This Done closes the content list and returns to the page
    // settings; the next one closes the page settings and hands them to the sheet.
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
    driver->advance(1);
    snapshot("export-page-settings-footer.png");
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
    driver->advance(1);
    EXPECT_FALSE(page.lock()) << "closed and freed";

    ASSERT_TRUE(sheet());
    const auto& settings = sheet()->viewModel().pageSettings;
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->pageOrientation, PageOrientation::landscape);
    EXPECT_EQ(settings->margin, PageMargins{}) << "untouched";
    // Positions without content are not listed, so one chosen position gives one entry and not
    // three.
    ASSERT_EQ(settings->footer.size(), 1u);
    EXPECT_EQ(settings->footer[0].position, PDFConfiguration::Position::right);
    // The list row reads with a "#" as a placeholder, while the stored value carries an actual
    // number, 1.
    EXPECT_EQ(settings->footer[0].positionValue,
              SingleSelectValue::pageNumber(KQLocalizedString("export.pagenumber") + " 1"));

    // A second visit cancelled hands nothing back.
    ASSERT_TRUE(driver->tapText(KQLocalizedString("export.pagesettings")));
    driver->advance(1);
    ASSERT_TRUE(driver->tapText(KQLocalizedString("export.portrait")));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.cancel")));
    driver->advance(1);
    // The sheet still has landscape after portrait was tapped, so the page screen works on a copy
    // of its own until Done.
    EXPECT_EQ(sheet()->viewModel().pageSettings->pageOrientation, PageOrientation::landscape);

    // The page screen is gone, so this Cancel belongs to the sheet. The settings accepted earlier
    // are given up with it.
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.cancel")));
    driver->advance(1);
    EXPECT_TRUE(handedBack.empty()) << "cancelling the sheet hands nothing back";
    EXPECT_FALSE(weakSheet.lock());
}

// Checks through the screen what the summary view takes from a print template and that the list
// view gives it up again.
TEST_F(ExportSettingsScreenTest, TheSummaryViewTakesThePrintTemplatesPageSetUp) {
    openSheet(RR::Reports::RecordTemplate{"0.25", false, "legal"});
    auto* segments = dynamic_cast<UIKit::UISegmentedControl*>(driver->findViewByClass("UISegmentedControl"));
    ASSERT_TRUE(segments);
    // Segment 1 is the summary view and segment 0 the list view, which is the starting state.
    ASSERT_TRUE(segments->tapSegment(1));
    driver->pump();
    EXPECT_FALSE(shows(KQLocalizedString("export.columnselection"))) << "no column row for the summary";
    // The settings are already there before the page screen has been opened, so an export straight
    // after the switch uses the template's page.
    ASSERT_TRUE(sheet()->viewModel().pageSettings);
    ASSERT_TRUE(driver->tapText(KQLocalizedString("export.pagesettings")));
    driver->advance(1);
    EXPECT_TRUE(shows(KQLocalizedString("export.legal")));
    EXPECT_TRUE(shows("0.25"));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.cancel")));
    driver->advance(1);

    // Looks the switch up again instead of using the earlier pointer, because the rows may have
    // been rebuilt when the view type changed.
    segments = dynamic_cast<UIKit::UISegmentedControl*>(driver->findViewByClass("UISegmentedControl"));
    ASSERT_TRUE(segments && segments->tapSegment(0));
    driver->pump();
    EXPECT_FALSE(sheet()->viewModel().pageSettings) << "the list view drops them";
    EXPECT_TRUE(shows(KQLocalizedString("export.columnselection")));
}

// Covers the icon beside the password row in its two states: without a password a tap shows a tip,
// with one it shows a tick and no tip.
TEST_F(ExportSettingsScreenTest, TheStatusIconExplainsThePasswordOnceForTwoSeconds) {
    openSheet();
    auto* cell = dynamic_cast<ExportPassWordAndPageSettingCell*>(
        driver->findViewByClass("ExportPassWordAndPageSettingCell"));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver->tap(*cell->iconView));
    // This is the second tap in a row. It lands while the tip is already up and must not add
    // another one, which is why the tips are counted below.
    const auto firstTap = driver->tap(*cell->iconView);
    ASSERT_TRUE(firstTap) << firstTap.message();
    driver->pump();
    // Counts how often the text is on screen, because a plain yes or no would not reveal two tips
    // lying over each other.
    const auto tips = [&] {
        const auto texts = driver->visibleTexts();
        return std::count(texts.begin(), texts.end(), KQLocalizedString("export.easytipviewstring"));
    };
    EXPECT_EQ(tips(), 1);
    snapshot("export-tooltip.png");
    // Half a second more than the two the tip stays up. After that the sheet must have let go of
    // the view as well as hidden it.
    driver->advance(2.5);
    EXPECT_EQ(tips(), 0);
    EXPECT_FALSE(sheet()->toolTipView);

    // Hands the passwords to the sheet directly, as the password screen does on Done, without
    // opening that screen.
    sheet()->didUpdatePasswords({"secret1", "secret1"});
    sheet()->tableView()->reloadData();
    driver->pump();
    // The reload may have replaced the row, so the cell is looked up again before its icon is
    // read.
    cell = dynamic_cast<ExportPassWordAndPageSettingCell*>(
        driver->findViewByClass("ExportPassWordAndPageSettingCell"));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->iconView->image()->name(), "ic_inline_choice_tick");
    ASSERT_TRUE(driver->tap(*cell->iconView));
    driver->pump();
    EXPECT_EQ(tips(), 0) << "nothing to explain with a password set";
}

// --- Password --------------------------------------------------------------------------------------

class ExportPasswordTest : public ExportSettingsScreenTest {
protected:
    // Opens a new sheet and goes on to its password screen. A failed ASSERT leaves this helper but
    // not the calling test, so screen may be unset or stale afterwards.
    void openPassword() {
        openSheet();
        ASSERT_TRUE(driver->tapText(KQLocalizedString("export.passwordsetting")));
        driver->advance(1);
        auto shown = std::dynamic_pointer_cast<PassWordSettingViewController>(driver->topViewController());
        ASSERT_TRUE(shown);
        screen = shown;
    }
    // The field is given by its translation key. An empty text returns at once, so that field is
    // never focused or edited and its value stays unset, not empty.
    void type(const std::string& field, const std::string& text) {
        if (text.empty()) return;
        ASSERT_TRUE(driver->typeInto(KQLocalizedString(field), text));
    }
    // Weak, so that lock() tells whether the password screen is still alive after Done or Cancel.
    std::weak_ptr<PassWordSettingViewController> screen;
};

// Tries texts that Done has to refuse, each on a fresh sheet, then a pair it accepts, and finally
// the row that clears the password.
TEST_F(ExportPasswordTest, DoneRefusesMissingShortOrDifferentTextsAndHandsBackEqualOnes) {
    const auto shortText = KQLocalizedString("export.sixcharacterserror");
    const auto differs = KQLocalizedString("export.passwordnotmatch");
    struct Case {
        const char* name;
        std::string password, confirmation;
        std::string error;
    };
    // Length is judged before equality: "abc" and "abd" are both too short and different, and the
    // length error appears. A missing confirmation counts as a difference. The accented texts have
    // six characters in twelve UTF-8 bytes; they pass the length rule and differ in the last
    // character.
    const Case cases[] = {
        {"both empty", "", "", shortText},
        {"two different texts", "secret1", "secret2", differs},
        {"a long password, no confirmation", "secret1", "", differs},
        {"both short", "abc", "abd", shortText},
        {"six characters of several bytes", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e8", differs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openPassword();
        type("export.password", c.password);
        type("export.confirmpassword", c.confirmation);
        ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
        driver->advance(1);
        EXPECT_TRUE(shows(c.error));
        EXPECT_TRUE(screen.lock()) << "the screen stays";
        // The first Cancel leaves the password screen and the second one, at the end of the loop,
        // leaves the sheet. Without both, the next case could not present its own sheet from the
        // same root.
        ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.cancel")));
        driver->advance(1);
        EXPECT_FALSE(screen.lock());
        EXPECT_EQ(sheet()->viewModel().passwordSetting, Passwords{}) << "Cancel hands nothing back";
        ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.cancel")));
        driver->advance(1);
    }

    openPassword();
    type("export.password", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9");
    type("export.confirmpassword", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9");
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
    driver->advance(1);
    EXPECT_FALSE(screen.lock()) << "closed and freed";
    EXPECT_EQ(sheet()->viewModel().passwordSetting.confirmPassword, "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9");
    // The sheet now counts as protected, which is the state in which its status icon is a tick.
    EXPECT_TRUE(sheet()->dataSource.shouldShowTickButtonForPassword());

    // The clear row empties the sheet's password.
    ASSERT_TRUE(driver->tapText(KQLocalizedString("export.passwordsetting")));
    driver->advance(1);
    ASSERT_TRUE(driver->tapRow(KQLocalizedString("export.clearpassword")));
    driver->advance(1);
    // Clearing resets both texts, the confirmation too. It takes effect from the row itself, with
    // no Done tapped.
    EXPECT_EQ(sheet()->viewModel().passwordSetting, Passwords{});
}

// Separates two touches near a field: one on its eye button, which belongs to the field, and one
// on a label outside it.
TEST_F(ExportPasswordTest, ATouchOnTheScreenEndsTheEditButTheEyeDoesNot) {
    openPassword();
    // Five characters, one short of the six required, so the length error is due as soon as the
    // edit ends.
    ASSERT_TRUE(driver->typeInto(KQLocalizedString("export.password"), "12345"));
    auto* field =
        dynamic_cast<UIKit::UITextField*>(driver->findTextInput(KQLocalizedString("export.password")));
    ASSERT_TRUE(field && field->rightView());
    // The eye is the field's right view. Since the tap does not end the edit, the length check has
    // not run yet and no error may be showing.
    ASSERT_TRUE(driver->tap(*field->rightView()));
    EXPECT_TRUE(field->isFirstResponder()) << "the eye keeps the edit going";
    EXPECT_FALSE(shows(KQLocalizedString("export.sixcharacterserror")));
    ASSERT_TRUE(driver->tapText(KQLocalizedString("export.confirmpassword")));
    driver->pump();
    EXPECT_FALSE(field->isFirstResponder()) << "a touch beside the fields ends the edit";
    EXPECT_TRUE(shows(KQLocalizedString("export.sixcharacterserror"))) << "and the length rule speaks";
}

// Follows the length error as it appears and goes away while focus moves between the two fields,
// then checks the eye.
TEST_F(ExportPasswordTest, EndingAnEditOfAShortFieldSaysSoAtOnceAndALongerOneClearsIt) {
    openPassword();
    ASSERT_TRUE(driver->typeInto(KQLocalizedString("export.password"), "12345"));
    auto* confirm = driver->findTextInput(KQLocalizedString("export.confirmpassword"));
    ASSERT_TRUE(confirm);
    // Tapping the other field moves the focus there, which ends the password's edit and runs its
    // length check without Done.
    ASSERT_TRUE(driver->tap(*confirm));
    driver->pump();
    EXPECT_TRUE(shows(KQLocalizedString("export.sixcharacterserror")));
    // Typing again adds to the "12345" already there, which makes six characters, so the error
    // goes when this edit ends.
    ASSERT_TRUE(driver->typeInto(KQLocalizedString("export.password"), "6"));
    ASSERT_TRUE(driver->tap(*confirm));
    driver->pump();
    EXPECT_FALSE(shows(KQLocalizedString("export.sixcharacterserror")));
    EXPECT_EQ(screen.lock()->value.password, "123456") << "a focused masked field appends";
    // The confirmation field had the focus but no text was typed. It has to remain unset and not
    // turn into an empty string, since the two mean different things to the value.
    EXPECT_FALSE(screen.lock()->value.confirmPassword);

    // The eye shows the text in clear and masks it again, keeping it.
    auto* field =
        dynamic_cast<UIKit::UITextField*>(driver->findTextInput(KQLocalizedString("export.password")));
    ASSERT_TRUE(field && field->isSecureTextEntry());
    ASSERT_TRUE(field->rightView());
    // The first tap on the eye unmasks the field and the second masks it again. The text is
    // compared at the end because switching the mode must not lose it.
    ASSERT_TRUE(driver->tap(*field->rightView()));
    EXPECT_FALSE(field->isSecureTextEntry());
    ASSERT_TRUE(driver->tap(*field->rightView()));
    EXPECT_TRUE(field->isSecureTextEntry());
    EXPECT_EQ(field->text(), "123456");
}

// --- Pickers and lists --------------------------------------------------------------------------

class PickerDelegate final : public ExportPreferencePickerDelegate {
public:
    // Collects every pick in order, so a test can see when the picker reports as well as what.
    void didSelect(const ExportPreference& preference) override { picked.push_back(preference); }
    std::vector<ExportPreference> picked;
};

// Checks the rows of the picker for two kinds of preference without showing it, then presents it
// to test choosing and cancelling.
TEST_F(ExportSettingsScreenTest, ThePickerListsEveryValueTicksTheCurrentOneAndReportsAfterClosing) {
    struct Case {
        ExportPreference current;
        bool showCustom;
        std::vector<std::string> rows;
    };
    // The rows are compared in full, so both their order and their number count. With showCustom
    // off the paper list has eleven sizes and leaves out the custom one.
    const Case cases[] = {
        {ExportFileType::xls, false, {"PDF", "CSV", "TSV", "XLS", "XML", "JSON"}},
        {PDFConfiguration::PaperSize::A4,
         false,
         {"A0", "A1", "A2", "A3", "A4", "A5", "B4", "B5", KQLocalizedString("export.letter"),
          KQLocalizedString("export.legal"), KQLocalizedString("export.tabloid")}},
    };
    // The cell models are ready once the picker has been made, so its rows can be read without
    // presenting it.
    for (const auto& c : cases) {
        auto picker =
            UIKit::UIViewController::make<ExportPreferencePickerController>(c.current, c.showCustom);
        std::vector<std::string> rows;
        for (const auto& model : picker->cellModels) rows.push_back(displayName(model.preference));
        EXPECT_EQ(rows, c.rows);
    }
    // With showCustom on, the custom size joins the eleven others, which makes twelve.
    EXPECT_EQ(ExportPreferencePickerController(PDFConfiguration::PaperSize::custom, true).cellModels.size(),
              12u);

    // One delegate serves both pickers below, so its picks add up across them.
    auto delegate = std::make_shared<PickerDelegate>();
    std::weak_ptr<UIKit::UIViewController> weakPicker;
    {
        auto picker =
            UIKit::UIViewController::make<ExportPreferencePickerController>(ExportFileType::xls, false);
        picker->delegate = delegate;
        // Taken inside the block, where the local pointer ends too. After it, the presentation is
        // what keeps the picker alive, and the weak pointer shows when that ends.
        weakPicker = picker;
        m_presenter()->present(UIKit::UIViewController::make<UIKit::UINavigationController>(picker), false);
    }
    driver->advance(1);
    auto* table = driver->firstTableView();
    ASSERT_TRUE(table);
    // Rows count from zero in the order PDF, CSV, TSV, XLS, so the current type is at 3.
    EXPECT_EQ(table->indexPathForSelectedRow(), Foundation::IndexPath(3, 0)) << "XLS ticked";
    // Taps the row that is already ticked. Choosing the current value again still closes the list
    // and is reported like any other choice.
    ASSERT_TRUE(driver->tapRow("XLS"));
    EXPECT_TRUE(delegate->picked.empty()) << "told once the list has closed";
    driver->advance(1);
    EXPECT_EQ(delegate->picked, std::vector<ExportPreference>{ExportFileType::xls});
    EXPECT_FALSE(weakPicker.lock());

    {
        auto picker =
            UIKit::UIViewController::make<ExportPreferencePickerController>(ExportFileType::pdf, false);
        picker->delegate = delegate;
        m_presenter()->present(UIKit::UIViewController::make<UIKit::UINavigationController>(picker), false);
    }
    driver->advance(1);
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.cancel")));
    driver->advance(1);
    // The one pick is still the XLS from the first picker.
    EXPECT_EQ(delegate->picked.size(), 1u) << "Cancel tells nothing";
}

class ContentDelegate final : public SelectViewControllerDelegate {
public:
    // Called on Done, also with no value when no row is chosen. It is kept apart from the
    // deselections so that a test can tell the two messages from each other.
    void valueForSingleSelect(const std::optional<SingleSelectValue>& value) override {
        done.push_back(value);
    }
    void valueDeSelected(const std::optional<SingleSelectValue>& value) override {
        deselected.push_back(value);
    }
    std::vector<std::optional<SingleSelectValue>> done, deselected;
};

// Opens the content list twice: first to edit the title and confirm it, then to tick and untick
// the date.
TEST_F(ExportSettingsScreenTest, TheTitleRowOffersTheReportsNameAndUntickingTellsAtOnce) {
    auto delegate = std::make_shared<ContentDelegate>();
    // Presents a new list for the same report and the same delegate each time, so the second visit
    // starts with nothing chosen while the messages of both are collected.
    const auto open = [&] {
        auto list = UIKit::UIViewController::make<SelectViewController>("Orders");
        list->delegate = delegate;
        m_presenter()->present(UIKit::UIViewController::make<UIKit::UINavigationController>(list), false);
        driver->advance(1);
    };
    open();
    ASSERT_TRUE(driver->tapRow(KQLocalizedString("export.title")));
    driver->advance(1);
    auto* field = driver->findViewByAccessibilityId("export.positionvalue");
    ASSERT_TRUE(field);
    // The field starts with the report's name, which the row offers as its default text.
    EXPECT_EQ(dynamic_cast<UIKit::UITextField&>(*field).text(), "Orders");
    // Typing adds to what is in the field, so it is cleared first; otherwise the title would not
    // be "Q3" alone.
    ASSERT_TRUE(driver->clearText(*field));
    ASSERT_TRUE(driver->typeInto(*field, "Q3"));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
    driver->advance(1);
    ASSERT_EQ(delegate->done.size(), 1u);
    EXPECT_EQ(delegate->done[0], SingleSelectValue::title("Q3"));

    open();
    ASSERT_TRUE(driver->tapRow(KQLocalizedString("export.date")));
    EXPECT_TRUE(shows(exportDateText())) << "today, greyed";
    ASSERT_TRUE(driver->tapRow(KQLocalizedString("export.date")));
    // The clock has not been moved since the tap, so the delegate is told straight away and not
    // when the list closes. It is given the date that was just taken off.
    ASSERT_EQ(delegate->deselected.size(), 1u);
    EXPECT_EQ(delegate->deselected[0], SingleSelectValue::date(exportDateText()));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
    driver->advance(1);
    // Done after unticking reports that there is no value, and not the date that was chosen for a
    // moment.
    EXPECT_EQ(delegate->done.back(), std::nullopt);
}

}  // namespace exportsettingsscreens
