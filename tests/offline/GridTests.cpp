// A form's stored records on a tablet: a column per field a report can
// show, the cell each kind of value makes, the record in a sheet beside the
// grid that a second tap switches, closes before other screens and after
// the last deletion, and the side panel's insets.
#include "Utilities/Translator.h"
#include "offline/OfflineTestSupport.h"
#include "support/FaultyCore.h"

#include "OfflineRecords/DetailView/OfflineSummaryViewController.h"
#include "OfflineRecords/OfflineRecordGridController.h"
#include "Presentation/UIDragableController.h"
#include "Report/DetailView/DetailViewNavigationController.h"
#include "Report/ViewElements/Grid/UIGridViewHeader.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Form/FormDocument.h"

#include "Promise/Promise.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScrollView.h"

#include <gmock/gmock.h>

namespace offlinetests {

using namespace plexora;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Fixture for the tablet grid. The driver finds the grid once by walking the real screens, then
// the tests talk to it directly through m_grid, both as a controller (columns, rows, cells) and as
// the presenter of whatever lies over it.
class OfflineGridTest : public OfflineScreensTest {
protected:
    // The tablet idiom has to be set before a screen is opened, since openGrid expects the records
    // to come up in the grid controller and not in the phone's list.
    void SetUp() override {
        OfflineScreensTest::SetUp();
        useTablet();
    }
    std::shared_ptr<OfflineRecordGridController> grid() {
        for (const auto& screen : driver->navigationStack()) {
            if (auto found = std::dynamic_pointer_cast<OfflineRecordGridController>(screen)) return found;
        }
        return m_grid;
    }
    void openGrid(OfflineScreenState state = OfflineScreenState::offline) {
        openWorkOrderRecords(state);
        m_grid = std::dynamic_pointer_cast<OfflineRecordGridController>(top());
        ASSERT_NE(m_grid, nullptr);
    }
    // Taps a row of the single section 0 and advances the clock, so the sheet or form it opens is
    // presented by the time the caller looks.
    void tapRecord(long row) {
        ASSERT_TRUE(driver->tapCell(m_grid->gridView().tableView(), 0, row));
        driver->advance(1);
    }
    // The cast gives null both when nothing is presented and when something else is, such as the
    // entry form in its plain navigation controller. A test that expects null therefore also
    // checks what is presented instead.
    std::shared_ptr<DetailViewNavigationController> sheet() {
        return std::dynamic_pointer_cast<DetailViewNavigationController>(m_grid->presentedViewController());
    }
    // Asks the grid for a cell as the table would: first a view for the path {section 0, row,
    // column}, then configure to fill it. The text is read from that view, so the cell need not be
    // scrolled into sight. It works for cells made as a UILabel.
    std::string cellText(long row, long column) {
        auto view = m_grid->viewForEntity(m_grid->gridView(), {0, row, column});
        auto* label = dynamic_cast<UIKit::UILabel*>(view.get());
        m_grid->configure(m_grid->gridView(), *label, {0, row, column});
        return label->text();
    }
    std::shared_ptr<OfflineRecordGridController> m_grid;
};

// Stores one record of the every-field form and reads it back through the grid, which ties the
// kinds of field to the columns they get and to the text in their cells.
TEST_F(OfflineGridTest, AColumnForEachFieldAReportCanShow) {
    // The every-field form: sections, notes, passwords and unknown kinds show no column.
    const RIRavaRodidirov::Component everyField(
        RIRavaRodidirov::Application::minimal("plexora_demo", "field_catalog"), "every_field", "Every Field",
        RIRavaRodidirov::ComponentType::form, false, {}, std::nullopt, std::nullopt, std::nullopt);
    auto form = RIRavaRodidirov::FormDocument::parse(*backend->formDefinition(everyField));
    ASSERT_TRUE(form);
    // setValueFor answers the field with its new value, and setField puts that field into the form
    // under test.
    form->setField(form->getField("website")->setValueFor(
        RIRavaRodidirov::LinkInputValue{"https://site.test", "Site", "website"}));
    form->setField(form->getField("job_title")->setValueFor(RIRavaRodidirov::TextFieldValue{"Boiler"}));
    // The picture is drawn here, 8 by 8 and empty, and turned into PNG bytes, so the test needs no
    // image from disk. The bytes are copied into the value's own buffer.
    RIRavaRodidirov::ImageFieldValue photo;
    const auto png =
        UIKit::UIGraphicsImageRenderer(UIKit::CGSize{8, 8}).image([](UIKit::CGContext&) {})->pngData();
    photo.fileData = RIRavaRodidirov::Bytes(png->bytes(), png->bytes() + png->count());
    photo.fileName = "site.png";
    form->setField(form->getField("site_photo")->setValueFor(photo));
    // SetUp switched the network off, so the submitted form lands in the offline store, where the
    // grid will look for it.
    ASSERT_TRUE(backend->submitForm(*form).wait());
    const RIRavaRodidirov::FormInfo info("every_field", "Every Field", "field_catalog", "plexora_demo",
                                         std::nullopt, std::nullopt);
    // The grid is built by hand because openGrid goes through the taps that lead to the work order
    // form, while this record belongs to another form of another application.
    m_grid = UIKit::UIViewController::make<OfflineRecordGridController>(info, OfflineScreenState::offline);
    root = UIKit::UIViewController::make<UIKit::UINavigationController>(m_grid);
    driver = std::make_unique<UIKit::TestDriver>(root);
    driver->advance(1);

    // Titles are gathered in column order, and a column without one adds an empty string, so a
    // position in the vector is also the column's number.
    std::vector<std::string> titles;
    for (long i = 0; i < m_grid->numberOfColumns(m_grid->gridView()); ++i)
        titles.push_back(m_grid->columnInfo(m_grid->gridView(), i).title.value_or(""));
    for (const char* hidden : {"Contact", "Job", "Media", "Gate code", "Safety", "Legacy"})
        EXPECT_THAT(titles, Not(Contains(hidden)));
    for (const char* shown : {"Website", "Job title", "Site photo", "Invoice", "Parts used", "Equipment"})
        EXPECT_THAT(titles, Contains(shown));
    // Turns a title into its column number. A title that is not there gives titles.size(), a
    // column past the end whose cell would be empty, so the titles have to be checked first for
    // the empty cells below to mean anything.
    const auto column = [&](const std::string& title) {
        return static_cast<long>(std::find(titles.begin(), titles.end(), title) - titles.begin());
    };
    // Of the link's values the cell shows its title, "Site", and not the address.
    EXPECT_EQ(cellText(0, column("Website")), "Site");
    EXPECT_EQ(cellText(0, column("Job title")), "Boiler");
    // A file or picture is too much for a cell and shows three dots. The test puts a photo in the
    // record but no invoice, and both columns read the same.
    EXPECT_EQ(cellText(0, column("Site photo")), "...");
    EXPECT_EQ(cellText(0, column("Invoice")), "...");
    EXPECT_EQ(cellText(0, column("Parts used")), "") << "a sub-form leaves its cell empty";
    EXPECT_EQ(cellText(0, column("Equipment")), "");
    EXPECT_EQ(cellText(0, static_cast<long>(titles.size()) + 3), "")
        << "a column past the values stays empty";
    EXPECT_TRUE(shows("Customer name")) << "the first column's title";
    snapshot("offline-grid-every-field");
}

// Ana is stored first and gets row 0, Ben gets row 1. The test opens Ana, switches to Ben in the
// same sheet, then leaves the sheet for the form that adds a record.
TEST_F(OfflineGridTest, ARecordOpensInASheetThatASecondTapSwitches) {
    storeWorkOrder("Ana", "Leaking tap");
    storeWorkOrder("Ben", "No hot water");
    openGrid();
    EXPECT_THAT(m_grid->columnInfo(m_grid->gridView(), 0).title,
                ::testing::Optional(std::string("Technician")));
    EXPECT_TRUE(shows("Ana"));
    tapRecord(0);
    auto open = sheet();
    ASSERT_NE(open, nullptr);
    // The custom style marks the sheet beside the grid; the entry form further down is told apart
    // by its full-screen style.
    EXPECT_EQ(open->modalPresentationStyle(), UIKit::UIModalPresentationStyle::custom);
    // Holding the first summary here keeps it alive after the switch, so the later comparison
    // cannot be misled by a new controller placed at the same address.
    auto first = std::dynamic_pointer_cast<OfflineSummaryViewController>(open->viewControllers().front());
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->showTitle());
    EXPECT_FALSE(first->allowPaging());
    EXPECT_THAT(texts(), Contains("Leaking tap"));
    snapshot("offline-grid-sheet");

    // The navigation controller stays and its root is replaced: same sheet, other summary. The
    // selection moves along to row 1.
    tapRecord(1);
    EXPECT_EQ(sheet(), open) << "the same sheet, not a new one";
    EXPECT_NE(open->viewControllers().front(), first);
    EXPECT_EQ(m_grid->selectedIndexPath().row, 1);
    EXPECT_THAT(texts(), Contains("No hot water"));

    // Adding while the sheet is open closes it first.
    // The grid's own bar stays usable beside the sheet.
    ASSERT_TRUE(m_grid->navigationItem().rightBarButtonItem()->tap());
    // Two things happen in this time, one after the other: the sheet goes away and the form is
    // presented. A controller can present one screen at a time, so the form has to wait for the
    // sheet.
    driver->advance(2);
    auto form = std::dynamic_pointer_cast<UIKit::UINavigationController>(m_grid->presentedViewController());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->modalPresentationStyle(), UIKit::UIModalPresentationStyle::fullScreen);
    EXPECT_EQ(form->viewControllers().front()->className(), "FormViewController");
    EXPECT_FALSE(m_grid->gridView().tableView().indexPathForSelectedRow()) << "closing the sheet deselects";
}

// The stored columns are the form's: the header's accessory offers no eye
// (show or hide columns) that would do nothing, before a record is open,
// beside its sheet, and after the reload a deletion makes.
TEST_F(OfflineGridTest, TheHeaderOffersNoColumnChooser) {
    storeWorkOrder("Ana", "Leaking tap");
    storeWorkOrder("Ben", "No hot water");
    openGrid();
    // The reference is taken once and used again after the reload, so the checks count on the
    // header keeping the same accessory view.
    auto& accessory = m_grid->gridView().columnHeader().accessoryView();
    // Checks both what the user sees and the state behind it. The trace adds the moment to a
    // failure, since the same two lines run three times.
    const auto expectNoEye = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(driver->isVisible(accessory.eyeButton()));
        EXPECT_EQ(accessory.state(), UIGridAccessoryView::State::empty);
    };
    expectNoEye("the grid alone");
    tapRecord(0);
    ASSERT_NE(sheet(), nullptr);
    expectNoEye("beside a record's sheet");
    // One of two records goes, so the grid reloads with a row left instead of turning to its empty
    // message.
    ASSERT_TRUE(driver->tapButton("Delete"));
    driver->advance(2);
    // The text must be gone from the grid and the sheet alike. Without this the last check could
    // pass on a grid that had not reloaded.
    ASSERT_FALSE(shows("Leaking tap"));
    expectNoEye("after a deletion reloads the grid");
}

// The failed state sends a tap straight to the form. A null sheet alone would also fit a tap that
// did nothing, so the test goes on to look for the form.
TEST_F(OfflineGridTest, FailedEntriesOpenInTheFormWithoutASheet) {
    storeWorkOrder("Ana");
    openGrid(OfflineScreenState::failed);
    tapRecord(0);
    EXPECT_EQ(sheet(), nullptr);
    auto form = std::dynamic_pointer_cast<UIKit::UINavigationController>(m_grid->presentedViewController());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->modalPresentationStyle(), UIKit::UIModalPresentationStyle::fullScreen);
}

// With no record to step to, the sheet closes by itself, and the grid is left with its message, no
// rows and no selection.
TEST_F(OfflineGridTest, DeletingTheLastRecordClosesTheSheet) {
    storeWorkOrder("Ana");
    openGrid();
    tapRecord(0);
    ASSERT_NE(sheet(), nullptr);
    ASSERT_TRUE(driver->tapButton("Delete"));
    driver->advance(2);
    EXPECT_EQ(m_grid->presentedViewController(), nullptr);
    EXPECT_TRUE(shows(OfflineRecordGridController::noRecordsMessage));
    EXPECT_EQ(m_grid->numberOfRows(m_grid->gridView(), 0), 0);
    EXPECT_FALSE(m_grid->gridView().tableView().indexPathForSelectedRow());
}

// A record deleted from the sheet: the sheet goes on to the record that
// takes its place, and the grid marks that record's row as the one shown.
TEST_F(OfflineGridTest, AfterADeleteInTheSheetTheGridMarksTheRecordItNowShows) {
    // Rows start as Ana 0, Ben 1, Cleo 2. Deleting row 1 leaves Ana and Cleo, with Cleo now at row
    // 1. Deleting row 1 again leaves Ana alone, so the mark steps back to row 0.
    storeWorkOrder("Ana", "Leaking tap");
    storeWorkOrder("Ben", "No hot water");
    storeWorkOrder("Cleo", "Broken boiler");
    struct Case {
        long tapped;
        const char* nowShown;
        long markedRow;
    };
    // The middle record, then the last one (the sheet steps back to the new last).
    for (const Case c : {Case{1, "Broken boiler", 1}, Case{1, "Leaking tap", 0}}) {
        SCOPED_TRACE(c.nowShown);
        // The grid is opened in the first round and kept, as the second case starts from the rows
        // the first one left. The order of the cases therefore matters.
        if (!m_grid) openGrid();
        tapRecord(c.tapped);
        ASSERT_NE(sheet(), nullptr);
        ASSERT_TRUE(driver->tapButton("Delete"));
        driver->advance(2);
        ASSERT_NE(sheet(), nullptr) << "records are left: the sheet stays";
        EXPECT_THAT(texts(), Contains(c.nowShown));
        const auto marked = m_grid->gridView().tableView().indexPathForSelectedRow();
        ASSERT_TRUE(marked) << "no row marked as the one shown";
        EXPECT_EQ(marked->row, c.markedRow);
        // The row number alone could be right while the rows are stale, so the technician in the
        // marked row is compared with the record whose problem the sheet shows.
        EXPECT_EQ(cellText(marked->row, 0), std::string(c.nowShown) == "Leaking tap" ? "Ana" : "Cleo");
    }
}

TEST_F(OfflineGridTest, TheSheetsCloseButtonClosesItAndDeselectsTheRow) {
    storeWorkOrder("Ana");
    storeWorkOrder("Ben");
    openGrid();
    tapRecord(1);
    ASSERT_NE(sheet(), nullptr);
    // The row must be selected now, or finding no selection after the close would prove nothing.
    ASSERT_TRUE(m_grid->gridView().tableView().indexPathForSelectedRow());
    EXPECT_TRUE(driver->isVisible(sheet()->navigationBar())) << "the sheet's bar holds its close button";
    auto closed = driver->tapBarButton("ic_close");
    ASSERT_TRUE(closed) << closed.message();
    driver->advance(2);
    EXPECT_EQ(m_grid->presentedViewController(), nullptr);
    EXPECT_EQ(top(), m_grid) << "only the sheet goes; the grid stays";
    EXPECT_FALSE(m_grid->gridView().tableView().indexPathForSelectedRow());
}

// Calls the grid as the panel's delegate would, with a frame for each orientation. In landscape
// the panel's width, 320, becomes the right inset of both sideways scroll views; otherwise its
// height, such as 300, becomes the table's bottom inset.
TEST_F(OfflineGridTest, ASidePanelInsetsTheGridOnItsSide) {
    storeWorkOrder("Ana");
    openGrid();
    UIDragableController panel(UIKit::UIViewController::make());
    auto& grid = m_grid->gridView();
    const struct {
        UIKit::UIDeviceOrientation orientation;
        UIKit::CGRect frame;
        UIKit::UIEdgeInsets horizontal, table;
    } cases[] = {
        {UIKit::UIDeviceOrientation::landscapeLeft, {{0, 0}, {320, 700}}, {0, 0, 0, 320}, {}},
        {UIKit::UIDeviceOrientation::portrait, {{0, 0}, {700, 300}}, {}, {0, 0, 300, 0}},
        {UIKit::UIDeviceOrientation::faceUp, {{0, 0}, {700, 250}}, {}, {0, 0, 250, 0}},
    };
    // The insets are not reset between cases, so each later case also shows that the earlier ones
    // are replaced: the 320 on the right must be gone once the device is in portrait.
    for (const auto& c : cases) {
        UIKit::UIDevice::current().setOrientation(c.orientation);
        m_grid->dragableController(panel, c.frame);
        EXPECT_EQ(grid.tableScrollView().contentInset(), c.horizontal);
        // The header scrolls apart from the table, and both need the same inset for the titles to
        // stay above their columns at the far right.
        EXPECT_EQ(grid.columnHeaderScrollView().contentInset(), c.horizontal);
        EXPECT_EQ(grid.tableView().contentInset(), c.table);
    }
    // Selects a row so that the deselection done by didClose can be seen.
    tapRecord(0);
    m_grid->didClose(panel);
    EXPECT_EQ(grid.tableView().contentInset(), UIKit::UIEdgeInsets{});
    EXPECT_EQ(grid.tableScrollView().contentInset(), UIKit::UIEdgeInsets{});
    EXPECT_FALSE(grid.tableView().indexPathForSelectedRow());
    // The device is shared, so it is put back to portrait rather than left face up by the last
    // case.
    UIKit::UIDevice::current().setOrientation(UIKit::UIDeviceOrientation::portrait);
}

TEST_F(OfflineGridTest, DismissedGridFreesItselfAndItsSheet) {
    storeWorkOrder("Ana");
    openGrid();
    tapRecord(0);
    // Weak pointers watch both screens without keeping them alive. If one is still held after the
    // teardown below, for example by a cycle between grid and sheet, its pointer does not expire.
    std::weak_ptr<UIKit::UIViewController> weakGrid = m_grid, weakSheet = sheet();
    // The fixture's own reference has to go first, or it would keep the grid alive whatever the
    // screens do. The driver and the root follow, and settle lets pending work drop what it holds.
    m_grid.reset();
    root->dismiss(false);
    driver->advance(1);
    driver.reset();
    root.reset();
    settle();
    EXPECT_TRUE(weakGrid.expired());
    EXPECT_TRUE(weakSheet.expired());
}

// On a tablet the record's sheet is over the grid: a delete that fails or
// gets no answer says so over the sheet and keeps the record; one answered
// after the time-out is asked of the store, which no longer holds it, and
// the grid shows it gone without a failure.
TEST_F(OfflineGridTest, ADeleteFromTheSheetThatFailsStallsOrAnswersLateIsToldAsWhatHappened) {
    // Stands in front of the store for the whole test. The fixture's storeWorkOrder and
    // storedReport ask the backend directly, so they tell what is really stored, whatever fault is
    // set.
    faults::FaultyCore core;
    storeWorkOrder("Ana", "Leaking tap");
    storeWorkOrder("Ben", "No hot water");
    openGrid();
    for (const auto fault : {faults::Fault::fail, faults::Fault::stall}) {
        SCOPED_TRACE(fault == faults::Fault::fail ? "fail" : "stall");
        // A refusal the store gives; a stall is no answer, and may yet be made.
        core.set("deleteOfflinRecord", fault,
                 Base::makeError<Base::GenericError>(std::string("The store refused the delete.")));
        // In the second round the sheet is still open on this record, because the failed delete
        // before it left both in place.
        tapRecord(0);
        ASSERT_NE(sheet(), nullptr);
        ASSERT_TRUE(driver->tapButton("Delete"));
        // A refusal is told at once, while a missing answer is told after the time-out, which an
        // advance of 61 passes.
        driver->advance(fault == faults::Fault::stall ? 61 : 2);
        auto alert = driver->alert();
        ASSERT_TRUE(alert) << "no message: " << ::testing::PrintToString(driver->visibleTexts());
        EXPECT_THAT(alert->message, ::testing::HasSubstr(fault == faults::Fault::stall
                                                             ? KQLocalizedString("commonerror.timedout.edit")
                                                             : "The entry could not be deleted."));
        ASSERT_TRUE(driver->tapAlertAction("OK"));
        driver->advance(1);
        // Store, grid and sheet must agree that nothing was deleted: two entries, two rows, and
        // Ana's problem still shown.
        EXPECT_EQ(storedReport().records.size(), 2u);
        EXPECT_EQ(m_grid->numberOfRows(m_grid->gridView(), 0), 2);
        EXPECT_THAT(texts(), Contains("Leaking tap")) << "the sheet left the record that was kept";
    }
    // The sheet is still open on Ana after the loop, so Delete can be tapped without choosing a
    // row again.
    core.set("deleteOfflinRecord", faults::Fault::late);
    ASSERT_TRUE(driver->tapButton("Delete"));
    driver->advance(61);
    EXPECT_FALSE(driver->alert()) << "a delete the store made is said to have failed";
    // The count is down from 2 to 1 while the answer is still held back, so the store did make the
    // delete and just its reply is late.
    EXPECT_EQ(storedReport().records.size(), 1u);
    EXPECT_EQ(m_grid->numberOfRows(m_grid->gridView(), 0), 1);
    EXPECT_THAT(texts(), Not(Contains("Leaking tap")));
    // The held answer arrives now, after the screens have moved on to Ben. It must neither raise
    // an alert nor take a second record.
    core.releaseLate();
    driver->advance(2);
    EXPECT_FALSE(driver->alert());
    EXPECT_EQ(storedReport().records.size(), 1u);
}

}  // namespace offlinetests
