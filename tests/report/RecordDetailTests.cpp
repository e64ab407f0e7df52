// The record detail screen and report actions, driven as a person would
// over the local backend's records: a tapped row opens its record, pages to
// its neighbours and loads more at the end; edit opens the form with the
// record's values; delete and duplicate ask first and show the change after
// the refresh one second later; bulk edit chooses fields and opens them for
// the picked records; a dismissed screen frees its module.

#include "Comments/CommentViewController.h"
#include "Report/Actions/BulkEditFieldSelectionViewController.h"
#include "Report/Actions/ReportLinks.h"
#include "Report/Actions/ReportMetaTexts.h"
#include "Report/DetailView/DetailViewController.h"
#include "Report/DetailView/DetailViewDataSource.h"
#include "Report/DetailView/DetailViewPresenter.h"
#include "Report/DetailView/DetailViewSummaryController.h"
#include "Report/QuickView/BaseQuickViewController.h"
#include "Report/QuickView/Layout/GridReportViewController.h"
#include "Report/QuickView/Layout/ListReportViewController.h"
#include "Report/QuickView/QuickViewController.h"
#include "Report/QuickView/QuickViewPresenter.h"
#include "Report/QuickView/QuickViewRouter.h"
#include "Report/ReportActionFactory.h"
#include "Report/ValueViews/AsyncFileView.h"

#include "BuildPaths.h"
#include "Parent/ParentNavigationController.h"
#include "Placeholder/ModuleArguments.h"
#include "ReportTestSupport.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/Cacher.h"
#include "RIRavaRodidirov/Report/RecordComments.h"
#include "RIRavaRodidirov/ReportService.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Foundation/FileManager.h"
#include "Promise/Promise.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIImage.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIPageViewController.h"
#include "UIKit/UIPasteboard.h"
#include "UIKit/UITableView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace recorddetailtest {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace fs = std::filesystem;

// Three notes, each with edit, duplicate and delete in its footer.
const char* notesReport = R"({
  "linkName": "Notes", "displayName": "Notes", "form": "Note",
  "columns": [{"linkName": "Title", "displayName": "Title", "type": 0}],
  "menu": [{"kind": "delete"}],
  "dataBlock": {"menus": {"tap": [{"kind": "viewRecord"}],
                          "footer": [{"kind": "edit"}, {"kind": "duplicate"}, {"kind": "delete"}]}}
})";

// Each test gets a private folder with a copy of the sample app and an empty data folder, so
// records it inserts or deletes stay its own. The helpers work on `driver` and `listing`, which
// openListing fills: table(), openRow(), listedRows() and listingPresenter() all need it to have
// run first, while addNote() needs only the backend.
class RecordDetailTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The network switch is a free function's state, not the fixture's, so it is put on here
        // and again in TearDown; several tests turn it off midway.
        RR::setNetworkAvailable(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name plus process id keeps two tests, or two runs at the same time, out of each
        // other's folder. A process id can come round again, so whatever already lies under that
        // name is cleared before the copy.
        m_folder = fs::temp_directory_path() /
                   ("plx-detail-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        fs::copy(fs::path(plx::build::resourcesDir()) / "sample-app", m_folder / "sample",
                 fs::copy_options::recursive);
        // Written into the copy, so the sample in the resources folder is not touched. The stream
        // is a temporary: it is flushed and closed at the end of this statement, before the
        // backend is given the folder.
        std::ofstream(m_folder / "sample/apps/plexora_demo/field_service/reports/Notes.json") << notesReport;
        // The folders have to be set before defaultBackend() is asked for. The same object is then
        // kept in `backend` and registered with the locator, so what a test inserts directly is
        // what the screens read.
        RR::ServiceLocator::setDefaultBackendFolders(m_folder / "sample", m_folder / "data");
        backend = RR::ServiceLocator::defaultBackend();
        RR::ServiceLocator::setBackend(backend);
    }
    void TearDown() override {
        // Screens go first, while the locator and the backend they may still call are there. The
        // backend is let go before its folder is deleted, and the base fixture is torn down last,
        // mirroring SetUp.
        driver.reset();
        listing.reset();
        RR::ServiceLocator::reset();
        RR::setNetworkAvailable(true);
        backend.reset();
        fs::remove_all(m_folder);
        RuntimeFixture::TearDown();
    }

    // The result is a plain value, so a test can hand the same component to openListing and to the
    // backend's offline calls and be sure both speak of one report.
    static RR::Component report(const std::string& linkName, const std::string& name) {
        return RR::Component(RR::Application::minimal("plexora_demo", "field_service"), linkName, name,
                             RR::ComponentType::report, false, {}, std::nullopt, std::nullopt, std::nullopt);
    }
    // Inserts straight into the backend through the Note form, which is the form the Notes report
    // names, without any screen. The tests call it before openListing, so the note is among the
    // records of the first page. The ASSERT leaves only this helper when it fails; the test itself
    // goes on.
    void addNote(const std::string& title) {
        const RR::Component form(RR::Application::minimal("plexora_demo", "field_service"), "Note", "Note",
                                 RR::ComponentType::form, false, {}, std::nullopt, std::nullopt,
                                 std::nullopt);
        ASSERT_TRUE(backend->insertRecord(form, {{"Title", title}}));
    }
    // Builds a window with an empty root, puts the report's module on top and lets the first page
    // load, so records can be read from the presenter as soon as this returns. It may be called
    // twice in a test: the second call replaces driver and listing, which is how a test checks
    // what a newly opened listing reads back.
    void openListing(const RR::Component& component) {
        auto root = UIKit::UIViewController::make();
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        ReportModuleArguments arguments;
        // The component is the one argument set; everything else in the module arguments keeps its
        // default.
        arguments.component = component;
        listing =
            std::dynamic_pointer_cast<QuickViewController>(QuickViewRouter::createReportModule(arguments));
        // The router hands back a general controller, so a module of another kind turns into null
        // in the cast and stops here.
        ASSERT_TRUE(listing);
        // Pushed without animation, so no transition time has to pass; one pump is enough before
        // the tests look at the rows.
        navigation->pushViewController(listing, false);
        driver->pump();
    }
    // Valid only for the phone's list layout. The cast is to a reference, so another child report
    // throws std::bad_cast rather than giving a null table.
    UIKit::UITableView& table() {
        return *dynamic_cast<ListReportViewController&>(*listing->childReport()).tableView();
    }
    // Taps a row of the listing; the detail screen it pushes.
    std::shared_ptr<DetailViewController> openRow(long row) {
        // Rows are counted from 0 within section 0. The second that follows lets the push finish,
        // so the top controller is the new screen.
        auto tapped = driver->tapCell(table(), 0, row);
        EXPECT_TRUE(tapped) << tapped.message();
        driver->advance(1);
        // Null when the tap led to some other screen, which is why callers assert the result
        // before they use it.
        return std::dynamic_pointer_cast<DetailViewController>(driver->topViewController());
    }
    // Compares whole texts, not parts of them: a screen that shows "Edit Work Order" does not
    // satisfy shows("Edit"). The negative checks in the tests depend on that.
    bool shows(const std::string& text) {
        auto texts = driver->visibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    std::string pageNumber(DetailViewController& detail) {
        auto page = detail.currentPage();
        return page && page->pageLabel() ? *page->pageLabel() : std::string("<none>");
    }
    std::string shownTitle(DetailViewController& detail) {
        auto page = detail.currentPage();
        if (!page) return "<no page>";
        const auto* value = page->record().recordValue("Title");
        return value ? value->value.string(value->column, RR::ReportViewType::listing, std::nullopt)
                     : "<none>";
    }
    // Formats the value the way a listing does, so the result can be compared with visible texts
    // and with the name in the delete question.
    std::string technicianOf(const RR::Reports::Record& record) {
        const auto* value = record.recordValue("Technician");
        return value ? value->value.string(value->column, RR::ReportViewType::listing, std::nullopt)
                     : "<none>";
    }
    // Counts what the table has, as opposed to what the presenter's state holds; checking both
    // shows that the refresh reached the rows too.
    long listedRows() { return table().numberOfRows(0); }
    // On a phone an action is confirmed in an action sheet whose first button
    // has `style` (destructive only for a delete), then cancel.
    void expectConfirmationSheet(UIKit::UIAlertActionStyle style) {
        // An ASSERT in a helper returns from the helper alone. The size check has to come before
        // the two index accesses below, which would otherwise read past the end.
        auto sheet = std::dynamic_pointer_cast<UIKit::UIAlertController>(driver->presentedController());
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->preferredStyle(), UIKit::UIAlertControllerStyle::actionSheet);
        ASSERT_EQ(sheet->actions().size(), 2u);
        EXPECT_EQ(sheet->actions()[0]->style(), style);
        EXPECT_EQ(sheet->actions()[1]->style(), UIKit::UIAlertActionStyle::cancel);
    }
    // Gives access to the loaded records and the total, and lets a test run a report action
    // without finding its button. The reference cast throws if the listing has another presenter.
    QuickViewPresenter& listingPresenter() {
        return dynamic_cast<QuickViewPresenter&>(*listing->presenter());
    }

    // These three are released by hand in TearDown, in an order that member destruction alone
    // would not give: the folder and the locator are cleared there, before the fixture's own
    // destructor runs.
    std::shared_ptr<RR::LocalBackend> backend;
    std::shared_ptr<QuickViewController> listing;
    std::unique_ptr<UIKit::TestDriver> driver;

    // The test's whole folder, holding both "sample" and "data". Callers append "sample/apps/..."
    // themselves to reach the report definitions.
    const fs::path& sampleFolder() const { return m_folder; }

private:
    fs::path m_folder;
};

TEST_F(RecordDetailTest, ATappedRowShowsItsRecordWithItsPositionAndPagesToTheNext) {
    openListing(report("All_Work_Orders", "All Work Orders"));
    // Taken as copies before the detail opens, so later changes to the listing's state cannot
    // alter what the pages are compared with.
    const auto first = listingPresenter().state().records[0];
    const auto second = listingPresenter().state().records[1];
    auto detail = openRow(0);
    ASSERT_TRUE(detail) << "the record opens in its detail screen";
    EXPECT_EQ(detail->title(), "All Work Orders");
    // The label counts from 1 and names the report's total, not the number loaded: index 0 of a
    // first page of 50 reads "1 of 300".
    EXPECT_EQ(pageNumber(*detail), "1 of 300");
    EXPECT_TRUE(shows(technicianOf(first)));

    EXPECT_FALSE(detail->pageViewController()->simulatePageBack()) << "nothing before the first record";
    // Paging is asserted, since the checks below would otherwise describe the first record. After
    // it the index is 1, counted from 0, while the label says 2.
    ASSERT_TRUE(detail->pageViewController()->simulatePageForward());
    driver->advance(1);
    EXPECT_EQ(detail->currentRecordIndex(), 1);
    EXPECT_EQ(pageNumber(*detail), "2 of 300");
    EXPECT_EQ(detail->currentPage()->record().recordID, second.recordID);
    // Saved beside the test's folder rather than in it, so the picture is still there after
    // TearDown has removed the folder. The name is fixed, so a later run writes over it.
    ASSERT_TRUE(driver->saveSnapshot((fs::temp_directory_path() / "plx-record-detail.png").string()));

    // The header offers the report's first action and folds the rest under "More".
    auto more = driver->tapBarButton("More");
    ASSERT_TRUE(more) << more.message();
    driver->advance(1);
    auto sheet = driver->alert();
    ASSERT_TRUE(sheet);
    EXPECT_NE(std::find(sheet->actions.begin(), sheet->actions.end(), "Delete"), sheet->actions.end());
    EXPECT_NE(std::find(sheet->actions.begin(), sheet->actions.end(), "Cancel"), sheet->actions.end());
}

// A page holds 50 records, so row 49 is the last one loaded and nothing but a loading page can
// follow it. Once the next 50 have come, that page becomes the record at index 50, labelled "51 of
// 300".
TEST_F(RecordDetailTest, PagingPastTheLastLoadedRecordLoadsTheNextPage) {
    openListing(report("All_Work_Orders", "All Work Orders"));
    auto detail = openRow(49);
    ASSERT_TRUE(detail);
    EXPECT_EQ(pageNumber(*detail), "50 of 300");
    ASSERT_TRUE(detail->pageViewController()->simulatePageForward()) << "the loading page follows";
    // Time passes in two steps, covering the turn to the loading page and the arrival of the
    // records, before any state is read.
    driver->advance(1);
    driver->advance(1);
    // 50 + 50: the page was asked for from the detail screen, yet it is the listing's presenter
    // that holds it, so both screens work on one list.
    EXPECT_EQ(listingPresenter().state().records.size(), 100u) << "the listing shares the new page";
    ASSERT_TRUE(detail->currentPage());
    EXPECT_EQ(pageNumber(*detail), "51 of 300");
    EXPECT_EQ(detail->currentPage()->record().recordID, listingPresenter().state().records[50].recordID);
}

TEST_F(RecordDetailTest, EditOpensTheFormWithTheRecordsValues) {
    openListing(report("All_Work_Orders", "All Work Orders"));
    // Row and record share the index 2, so this copy is what the form's fields are compared with.
    const auto record = listingPresenter().state().records[2];
    auto detail = openRow(2);
    ASSERT_TRUE(detail);
    ASSERT_TRUE(driver->tapButton("Edit"));
    driver->advance(1);
    // topViewController() looks inside what is presented and finds the form, while
    // presentedController() is the navigation controller around it. The presentation style is
    // therefore checked on the latter.
    EXPECT_EQ(driver->topViewController()->className(), "FormViewController");
    EXPECT_TRUE(std::dynamic_pointer_cast<ParentNavigationController>(driver->presentedController()))
        << "the form comes in the base navigation controller, which follows the application";
    EXPECT_EQ(driver->presentedController()->modalPresentationStyle(),
              UIKit::UIModalPresentationStyle::fullScreen)
        << "a sheet could be swiped away with the edits";
    EXPECT_TRUE(shows(technicianOf(record))) << "the form holds the record's values, not an empty form";
    EXPECT_TRUE(shows("Edit Work Order")) << "titled as an edit of the record, not by its link name";
    EXPECT_FALSE(shows("Add_Work_Order"));
}

// The same form screen as for an edit, but reached from the listing's bar and without a record, so
// the title is the form's own name.
TEST_F(RecordDetailTest, TheListingsAddOpensTheReportsFormInTheBaseNavigationController) {
    openListing(report("All_Work_Orders", "All Work Orders"));
    auto tapped = driver->tapBarButton("Add Work Order");
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(1);
    EXPECT_EQ(driver->topViewController()->className(), "FormViewController");
    EXPECT_TRUE(std::dynamic_pointer_cast<ParentNavigationController>(driver->presentedController()));
    EXPECT_EQ(driver->presentedController()->modalPresentationStyle(),
              UIKit::UIModalPresentationStyle::fullScreen);
    EXPECT_TRUE(shows("Add Work Order"));
}

TEST_F(RecordDetailTest, DeleteAsksThenRemovesTheRowAfterTheRefresh) {
    openListing(report("All_Work_Orders", "All Work Orders"));
    // Both records are copied now, because after the delete the second one stands where the first
    // one was.
    const auto first = listingPresenter().state().records[0];
    const auto second = listingPresenter().state().records[1];
    auto detail = openRow(0);
    ASSERT_TRUE(detail);
    ASSERT_TRUE(driver->tapButton("Delete"));
    driver->advance(1);
    auto asked = driver->alert();
    ASSERT_TRUE(asked);
    // Named by what its row shows first, as the page the person sees may not be the one they think.
    EXPECT_EQ(asked->message, "Delete “" + technicianOf(first) + "”?");
    expectConfirmationSheet(UIKit::UIAlertActionStyle::destructive);
    ASSERT_TRUE(driver->tapAlertAction("Cancel"));
    // Two seconds reach beyond the one-second wait before a refresh, so a delete carried out in
    // spite of "Cancel" would show up in the count.
    driver->advance(2);
    EXPECT_EQ(listingPresenter().state().records.size(), 50u) << "a declined delete changes nothing";

    ASSERT_TRUE(driver->tapButton("Delete"));
    driver->advance(1);
    ASSERT_TRUE(driver->tapAlertAction("Delete"));
    // Half a second stays short of the refresh, so the total still reads 300. The next 0.6 bring
    // the sum to 1.1 and cross the mark, and three more leave time for the reload and the page
    // change.
    driver->advance(0.5);
    EXPECT_EQ(listingPresenter().state().totalRecordsCount, 300) << "nothing is refreshed before a second";
    driver->advance(0.6);
    driver->advance(3);
    EXPECT_EQ(listingPresenter().state().totalRecordsCount, 299);
    // The page is rebuilt by the refresh, so its presence is asserted before its record is read.
    // The index stays 0: with the first record gone, the former second one is at that place.
    ASSERT_TRUE(detail->currentPage());
    EXPECT_EQ(detail->currentPage()->record().recordID, second.recordID) << "the next record takes its place";
    // Still a full page, not 49: the refresh reads the first page again, and 299 remaining records
    // fill its 50 rows.
    EXPECT_EQ(listedRows(), 50);
    EXPECT_EQ(listingPresenter().state().records[0].recordID, second.recordID);
}

// Back from the record a row opened, the row is no longer highlighted.
TEST_F(RecordDetailTest, TheOpenedRowIsNotHighlightedOnceBackOnTheListing) {
    openListing(report("All_Work_Orders", "All Work Orders"));
    auto detail = openRow(1);
    ASSERT_TRUE(detail);
    auto back = driver->tapBack();
    ASSERT_TRUE(back) << back.message();
    driver->advance(1);
    EXPECT_EQ(driver->topViewController(), listing);
    // The table's selection and the cell's own selected state are looked at separately, since
    // either could keep the row highlighted.
    EXPECT_TRUE(table().indexPathsForSelectedRows().empty());
    // IndexPath takes the row first and then the section, the reverse of tapCell's order; this is
    // row 1 of section 0, the row opened above.
    auto cell = table().cellForRow(Foundation::IndexPath(1, 0));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->isSelected());
}

// The case where the index cannot stay. Of First, Second and Third the one at index 2 is deleted;
// two records remain, index 2 is past the end, and the screen falls back to index 1, labelled "2
// of 2".
TEST_F(RecordDetailTest, DeletingTheLastOfThreeShowsTheSecond) {
    addNote("First");
    addNote("Second");
    addNote("Third");
    openListing(report("Notes", "Notes"));
    auto detail = openRow(2);
    ASSERT_TRUE(detail);
    EXPECT_EQ(shownTitle(*detail), "Third");
    ASSERT_TRUE(driver->tapButton("Delete"));
    driver->advance(1);
    ASSERT_TRUE(driver->tapAlertAction("Delete"));
    // 1.1 seconds pass the one-second wait before the refresh; the further three let the reload
    // and the new page settle.
    driver->advance(1.1);
    driver->advance(3);
    EXPECT_EQ(shownTitle(*detail), "Second");
    EXPECT_EQ(detail->currentRecordIndex(), 1);
    EXPECT_EQ(pageNumber(*detail), "2 of 2");
}

TEST_F(RecordDetailTest, DuplicateAddsACopy) {
    addNote("Only");
    openListing(report("Notes", "Notes"));
    auto detail = openRow(0);
    ASSERT_TRUE(detail);
    ASSERT_TRUE(driver->tapButton("Duplicate"));
    driver->advance(1);
    // A duplicate asks like a delete does, but its button has the default style, as nothing is
    // lost by it.
    expectConfirmationSheet(UIKit::UIAlertActionStyle::default_);
    ASSERT_TRUE(driver->tapAlertAction("Duplicate"));
    driver->advance(1.1);
    driver->advance(3);
    // One record and its copy. The open page keeps its index, so only the total in its label
    // changes, from "1 of 1" to "1 of 2".
    EXPECT_EQ(listingPresenter().state().records.size(), 2u);
    EXPECT_EQ(listingPresenter().state().totalRecordsCount, 2);
    EXPECT_EQ(pageNumber(*detail), "1 of 2");
}

// The action comes from the record's summary, not from the footer or a menu. It asks nothing, so
// the one alert expected is the message afterwards, which appears only once the delayed refresh is
// through.
TEST_F(RecordDetailTest, CloseOrderOnTheSummaryRunsOnTheRecordAndSaysWhatRan) {
    openListing(report("All_Work_Orders", "All Work Orders"));
    auto detail = openRow(0);
    ASSERT_TRUE(detail);
    auto tapped = driver->tapButton("Close order");
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(0.5);
    // At half a second neither a question nor the result may be there; the following 0.6 seconds
    // carry the clock past the refresh.
    EXPECT_FALSE(driver->alert()) << "an action without a confirmation text runs at once";
    driver->advance(0.6);
    driver->advance(3);
    auto told = driver->alert();
    ASSERT_TRUE(told) << "the server's message is shown once the record is refreshed";
    EXPECT_EQ(told->message, "Close order: 1 record.");
    auto done = driver->tapAlertAction("Done");
    ASSERT_TRUE(done) << done.message();
    driver->advance(1);
    EXPECT_FALSE(driver->alert()) << "Done closes what the action said";
    // The alert must be gone as a presented controller too, or it would stand in the way of the
    // next screen. The dump prints the view tree if it is not.
    EXPECT_EQ(driver->presentedController(), nullptr) << driver->dump();
}

TEST_F(RecordDetailTest, AFailingDeleteKeepsEveryRowAndSaysSo) {
    addNote("Keep");
    openListing(report("Notes", "Notes"));
    auto detail = openRow(0);
    ASSERT_TRUE(detail);
    // Switched off only after the record is open, so loading works and the delete is the one step
    // that fails.
    RR::setNetworkAvailable(false);
    ASSERT_TRUE(driver->tapButton("Delete"));
    driver->advance(1);
    ASSERT_TRUE(driver->tapAlertAction("Delete"));
    driver->advance(1.1);
    driver->advance(3);
    // Back on before the checks, which read state already in memory. The note must still be there,
    // in the listing and on the open page.
    RR::setNetworkAvailable(true);
    EXPECT_EQ(listingPresenter().state().records.size(), 1u);
    EXPECT_TRUE(driver->findViewByClass("ActionLoadingView")) << "the failure is told";
    EXPECT_EQ(shownTitle(*detail), "Keep");
}

TEST_F(RecordDetailTest, BulkEditChoosesFieldsAndOpensThemForThePickedRecords) {
    openListing(report("All_Work_Orders", "All Work Orders"));
    // The action is handed over first and kept by the listing: in selection mode a tap picks a row
    // instead of opening its record, and the action runs later on what was picked.
    listing->prepareForSelectionMode(
        ReportAction::menuItem(RR::Reports::MenuItem{RR::Reports::MenuItem::Kind::bulkEdit}));
    driver->advance(1);
    auto picked = driver->tapCell(table(), 0, 0);
    ASSERT_TRUE(picked) << picked.message();
    driver->pump();
    picked = driver->tapCell(table(), 0, 1);
    ASSERT_TRUE(picked) << picked.message();
    driver->pump();
    // Both picks must be held at once; the second tap adds to the first and does not replace it.
    ASSERT_EQ(listing->selectedIndexPaths().size(), 2u);
    // The listing is given its own action button as the sender, as a tap on it would do.
    listing->didPerformActionInSelectionMode(listing->actionBarButton());
    driver->advance(1);
    auto selection =
        std::dynamic_pointer_cast<BulkEditFieldSelectionViewController>(driver->topViewController());
    ASSERT_TRUE(selection) << "the fields to change are chosen first";
    // With no field chosen there is nothing to edit, so the way on is closed until the first
    // choice.
    EXPECT_FALSE(selection->doneButton()->isEnabled());
    ASSERT_TRUE(driver->tapRow("Priority"));
    driver->pump();
    EXPECT_TRUE(selection->doneButton()->isEnabled());
    ASSERT_TRUE(driver->tapBarButton("Next"));
    driver->advance(1);
    EXPECT_EQ(driver->topViewController()->className(), "FormViewController");
    EXPECT_TRUE(shows("Priority"));
    // Technician is a field of the same form, so its absence shows that the form was cut down to
    // the choice and not merely scrolled to Priority.
    EXPECT_FALSE(shows("Technician")) << "only the chosen field is edited";
}

// The report's own client actions, run from the listing as its header or
// More menu would run them.
TEST_F(RecordDetailTest, CopyLinkPutsTheReportsLinkOnThePasteboardAndSaysSoATenthLater) {
    // configure() sets state for the whole process, so the delegate made here is taken away again
    // on the last line of the test.
    auto host = std::make_shared<RR::RIRavaRodidirovDelegate>();
    RR::Plexora::configure(host);
    openListing(report("All_Work_Orders", "All Work Orders"));
    // Emptied first, so a link left by something earlier cannot pass for the one copied now.
    UIKit::UIPasteboard::general().clear();
    listingPresenter().performReportAction(ReportAction::ofKind(ReportAction::Kind::copyLink),
                                           RR::Reports::MenuPosition::header, {});
    ASSERT_TRUE(UIKit::UIPasteboard::general().url());
    EXPECT_NE(UIKit::UIPasteboard::general().url()->absoluteString().find("All_Work_Orders"),
              std::string::npos);
    // The link is on the pasteboard at once, the notice is not: it waits a tenth of a second, so
    // this check has to come before time moves.
    EXPECT_FALSE(shows("Copied to clipboard"));
    driver->advance(0.1);
    EXPECT_TRUE(shows("Copied to clipboard"));
    RR::Plexora::configure(nullptr);
}

TEST_F(RecordDetailTest, NotificationsSwitchOffAndStaySoAndAFailedSwitchSaysWhy) {
    openListing(report("All_Work_Orders", "All Work Orders"));
    // The starting point is asserted because the switch is only seen if notifications were on
    // before.
    ASSERT_TRUE(listingPresenter().state().report->baseReport->notificationEnabled);
    // The same action is used for the switch that works and for the one that fails offline.
    const auto toggle = ReportAction::ofKind(ReportAction::Kind::disableNotifications);
    listingPresenter().performReportAction(toggle, RR::Reports::MenuPosition::header, {});
    driver->advance(0.5);
    EXPECT_TRUE(shows("Notifications turned off."));
    EXPECT_FALSE(listingPresenter().state().report->baseReport->notificationEnabled);
    // The switch is kept: a fresh listing reads it back.
    driver->advance(3);
    openListing(report("All_Work_Orders", "All Work Orders"));
    EXPECT_FALSE(listingPresenter().state().report->baseReport->notificationEnabled);

    RR::setNetworkAvailable(false);
    listingPresenter().performReportAction(toggle, RR::Reports::MenuPosition::header, {});
    driver->advance(0.5);
    EXPECT_TRUE(shows("The Internet connection appears to be offline.")) << "the loader ends with why";
    // The flag was already off, so this says that a failed call leaves the stored state alone and
    // does not turn notifications on again.
    EXPECT_FALSE(listingPresenter().state().report->baseReport->notificationEnabled);
}

TEST_F(RecordDetailTest, RemovingTheOfflineCopyAsksFirstAndSaysSoOnlyOnceRemoved) {
    const auto orders = report("All_Work_Orders", "All Work Orders");
    // Saved through the backend rather than by the menu, so the test starts with a copy in place
    // and covers the removal alone.
    ASSERT_TRUE(backend->saveReportOffline(orders));
    openListing(orders);
    ASSERT_TRUE(RR::OfflineReports::isReportSavedInOffline(orders));
    listingPresenter().performReportAction(ReportAction::ofKind(ReportAction::Kind::removeOffline),
                                           RR::Reports::MenuPosition::header, {});
    driver->advance(1);
    auto question = driver->alert();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->message, "Remove this report from offline?");
    ASSERT_TRUE(driver->tapAlertAction("Remove from Offline"));
    driver->advance(1);
    EXPECT_FALSE(RR::OfflineReports::isReportSavedInOffline(orders));
    // A second alert, told from the question by its text. The copy is checked just before, so the
    // message is seen to come with the removal done.
    auto told = driver->alert();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->message, "Removed from offline.");
}

TEST_F(RecordDetailTest, SavingForOfflineAsksWithTheCountAndKeepsTheCopyOnceEveryPageArrived) {
    const auto orders = report("All_Work_Orders", "All Work Orders");
    openListing(orders);
    ASSERT_FALSE(RR::OfflineReports::isReportSavedInOffline(orders));
    // The total is optional, since a listing may not know it yet; it is asserted before it is
    // dereferenced for the question's text.
    const auto total = listingPresenter().state().totalRecordsCount;
    ASSERT_TRUE(total);
    listingPresenter().performReportAction(ReportAction::ofKind(ReportAction::Kind::saveOffline),
                                           RR::Reports::MenuPosition::header, {});
    driver->advance(1);
    auto question = driver->alert();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->message, "Downloading " + std::to_string(*total) + " reports");
    ASSERT_TRUE(driver->tapAlertAction("Download"));
    // Two steps of a second each, for the pages to be fetched one after another and the copy to be
    // kept.
    driver->advance(1);
    driver->advance(1);
    EXPECT_TRUE(RR::OfflineReports::isReportSavedInOffline(orders));
    // The downloader outlives the finished download here, and the pause below is asked of the
    // presenter that holds it.
    ASSERT_TRUE(listingPresenter().offlineDownloader());

    // Asked to stop a download, the user can go on or stop.
    listingPresenter().didPauseReportDownload();
    driver->advance(1);
    auto stop = driver->alert();
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->message, "Stop the download and remove this report from offline?");
    // Cancel answers the question about stopping, so it means going on: the alert closes and
    // nothing is removed.
    ASSERT_TRUE(driver->tapAlertAction("Cancel"));
    driver->advance(1);
    EXPECT_FALSE(driver->alert());
    // Passing false takes the offline copy back. The offline list is reached through static calls,
    // so the test clears its own entry.
    ASSERT_TRUE(backend->saveReportOffline(orders, false));
}

TEST_F(RecordDetailTest, SavingForOfflineFromARecordGoesOnPastTheCountUnderItsOwnCard) {
    const auto orders = report("All_Work_Orders", "All Work Orders");
    openListing(orders);
    auto detail = openRow(0);
    ASSERT_TRUE(detail);
    // The detail screen has a presenter of its own. Running the action there, not on the
    // listing's, is the point of the test.
    auto& presenter = dynamic_cast<DetailViewPresenter&>(*detail->presenter());
    presenter.performReportAction(ReportAction::ofKind(ReportAction::Kind::saveOffline),
                                  RR::Reports::MenuPosition::header, {});
    driver->advance(1);
    auto question = driver->alert();
    // From a record the total is counted first, under a loader. The loader has to make way for the
    // question, and at the end no loading view may be left on screen.
    ASSERT_TRUE(question) << "the count is followed by the question";
    EXPECT_EQ(question->message, "Downloading 300 reports");
    ASSERT_TRUE(driver->tapAlertAction("Download"));
    driver->advance(1);
    driver->advance(1);
    EXPECT_TRUE(RR::OfflineReports::isReportSavedInOffline(orders));
    EXPECT_FALSE(driver->findViewByClass("ActionLoadingView")) << "the counting loader went";
    ASSERT_TRUE(backend->saveReportOffline(orders, false));
}

TEST_F(RecordDetailTest, ADismissedDetailScreenFreesItsModule) {
    openListing(report("All_Work_Orders", "All Work Orders"));
    std::weak_ptr<DetailViewController> screen;
    std::weak_ptr<ReportPresenterProtocol> presenter;
    {
        auto detail = openRow(0);
        ASSERT_TRUE(detail);
        screen = detail;
        presenter = std::dynamic_pointer_cast<ReportPresenterProtocol>(detail->presenter());
        // A page turn makes the screen build further pages, so the check also covers references
        // that those pages hold to the screen or its presenter.
        ASSERT_TRUE(detail->pageViewController()->simulatePageForward());
        driver->advance(1);
    }
    ASSERT_TRUE(driver->tapBack());
    driver->advance(1);
    // Screen and presenter are checked apart: a cycle between them would keep both alive, a
    // callback held elsewhere might keep just one.
    EXPECT_TRUE(screen.expired());
    EXPECT_TRUE(presenter.expired());
    EXPECT_EQ(listedRows(), 50) << "the listing lives on";
}

TEST(ReportActionTexts, DisplayableActionsFoldTheRestUnderMore) {
    using K = RR::Reports::MenuItem::Kind;
    // A menu item with nothing but its kind, as the report's definition gives it when it has no
    // name.
    auto item = [](K kind) { return ReportAction::menuItem(RR::Reports::MenuItem{kind}); };
    const auto a = item(K::edit), b = item(K::delete_), c = item(K::duplicate);
    const auto x = ReportAction::ofKind(ReportAction::Kind::copyLink);
    struct Case {
        const char* name;
        std::vector<ReportAction> actions;
        // The number of places, with "More" taking one of them. Three actions in two places
        // therefore leave one button and "More", while two actions in three places need no "More"
        // at all.
        std::size_t limit;
        // Whether the app's own actions, such as copying the link, may have a button. When false,
        // the first such action ends the row of buttons even though there is room.
        bool clientActions;
        std::vector<ReportAction> shown;
    };
    // The number in more(n) is how many actions stand before it. {a, b, c} in two places gives a
    // and more(1); {a, b} in one place gives more(0), as "More" needs that place itself; a single
    // action in one place keeps its button.
    const Case cases[] = {
        {"three in two slots", {a, b, c}, 2, true, {a, ReportAction::more(1)}},
        {"client action first without client actions", {x, a}, 2, false, {ReportAction::more(0)}},
        {"limit one with more", {a, b}, 1, true, {ReportAction::more(0)}},
        {"limit one with one", {a}, 1, true, {a}},
        {"all fit", {a, b}, 3, true, {a, b}},
        {"nothing", {}, 2, true, {}},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        EXPECT_EQ(ReportActionUtility::displayableActions(
                      one.actions, one.limit, {.customActions = true, .clientActions = one.clientActions}),
                  one.shown);
    }
}

// The report header's own buttons: a custom or client action met before the
// limit is offered under "more", never as a button of its own.
TEST(ReportActionTexts, TheHeaderFoldsCustomAndClientActionsUnderMore) {
    using K = RR::Reports::MenuItem::Kind;
    auto item = [](K kind) { return ReportAction::menuItem(RR::Reports::MenuItem{kind}); };
    const auto a = item(K::edit), b = item(K::delete_), c = item(K::duplicate);
    const auto x = item(K::customAction);
    const auto k = ReportAction::ofKind(ReportAction::Kind::copyLink);
    class Presenter final : public ReportHeaderActionPresenter {
    public:
        std::vector<ReportAction> headerActions(const std::optional<RR::Reports::Record>&) override {
            return actions;
        }
        bool isReadingOfflineCopy() const override { return false; }
        void didPerformHeaderAction(const ReportAction&,
                                    const std::shared_ptr<UIKit::UIBarButtonItem>&) override {}
        std::vector<ReportAction> actions;
    };
    struct Case {
        const char* name;
        std::vector<ReportAction> actions;
        std::vector<ReportAction> shown;
    };
    // The header has two places. {a, b} fills them with two buttons, {a, b, c} gives a and
    // more(1). {a, k} has only two actions as well, but the second is a client action, so it goes
    // under more(1); with a custom action in front not even a gets a button.
    const Case cases[] = {
        {"a custom action first", {x, a}, {ReportAction::more(0)}},
        {"a client action second", {a, k}, {a, ReportAction::more(1)}},
        {"a custom action second", {a, x, b}, {a, ReportAction::more(1)}},
        {"more than fit", {a, b, c}, {a, ReportAction::more(1)}},
        {"two that fit", {a, b}, {a, b}},
    };
    auto presenter = std::make_shared<Presenter>();
    // One header serves all cases, so a refresh must replace the former result entirely; anything
    // carried over would show in the next comparison.
    ReportActionFactory::Header header(presenter);
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        // The list is set before the refresh, which is when the header reads it.
        presenter->actions = one.actions;
        header.refreshActions();
        EXPECT_EQ(header.actions(), one.shown);
    }
}

TEST(ReportActionTexts, ConfirmationPlaceholdersAreFilledWholeAndUnknownOnesStay) {
    auto record = reporttest::record("9", {reporttest::text("Site", "Zürich Nord")});
    // A name the record does not have keeps its placeholder as written, braces included, so the
    // text still shows what was asked for.
    EXPECT_EQ(fillRecordPlaceholders("Close ${Site} — ${Missing}?", record),
              "Close Zürich Nord — ${Missing}?");
    // Each occurrence is filled, and the two-byte ü in the value comes through whole even where
    // two values touch.
    EXPECT_EQ(fillRecordPlaceholders("${Site}${Site}", record), "Zürich NordZürich Nord");
    // Without a closing brace it is no placeholder, although the record does have a Site; the text
    // stays as it is.
    EXPECT_EQ(fillRecordPlaceholders("Broken ${Site", record), "Broken ${Site");
    EXPECT_EQ(fillRecordCount("${kq-recordcount} of ${kq-recordcount} — ünïcode", 5), "5 of 5 — ünïcode");
    RR::Reports::ReportMeta meta;
    // With no text of its own in the report's meta, the message falls back to the built-in
    // wording, with the count filled in.
    EXPECT_EQ(displayString(meta, ReportMessage::deleteManyConfirmation, 3),
              "Delete the 3 selected records?");
    // Texts in the meta win over the built-in ones. The form for many gets the count at {0}, so 4
    // gives "Remove 4 orders?"; the form for one drops the {0}, giving "Remove this order?"
    // without a number.
    meta.texts["kq.viewlive.deleteselrecsconf"] = "Remove {0} orders?";
    meta.texts["kq.viewlive.deleteselrecconf"] = "Remove this order{0}?";
    EXPECT_EQ(displayString(meta, ReportMessage::deleteManyConfirmation, 4), "Remove 4 orders?");
    EXPECT_EQ(displayString(meta, ReportMessage::deleteOneConfirmation, 1), "Remove this order?");
}

// What each kind of menu item reads, shows and asks when the server gives it
// no name, on a phone and on a tablet.
TEST(ReportActionTexts, UnnamedMenuItemsByKind) {
    using K = RR::Reports::MenuItem::Kind;
    // One row per kind. An empty icon name stands for no icon at all, and `confirms` says whether
    // the kind asks before it runs; its wording is not compared.
    struct Case {
        K kind;
        std::string title, phoneIcon, tabletIcon, progress;
        bool confirms;
    };
    // Export, delete and duplicate are the three kinds that ask. A custom action has no built-in
    // title, so without a name it reads empty.
    const Case cases[] = {
        {K::export_, "Export", "ic_export", "ic_export", "Downloading…", true},
        {K::pdf, "PDF", "ic_export", "ic_export", "Loading…", false},
        {K::customAction, "", "ic_custom_action", "ic_custom_action", "Loading…", false},
        {K::add, "Add", "ic_add", "ic_report_ipad_add", "Loading…", false},
        {K::edit, "Edit", "ic_edit", "ic_report_ipad_edit", "Loading…", false},
        {K::delete_, "Delete", "ic_delete", "ic_report_ipad_delete", "Deleting…", true},
        {K::duplicate, "Duplicate", "ic_duplicate", "ic_report_ipad_duplicate", "Duplicating…", true},
        {K::print, "Print", "ic_print", "ic_report_ipad_print", "Loading…", false},
        {K::viewRecord, "View Record", "", "", "Loading…", false},
        {K::bulkEdit, "Edit", "ic_edit", "ic_report_ipad_edit", "Loading…", false},
        {K::import, "Import", "", "", "Loading…", false},
    };
    // Turns a missing image into an empty string, so kinds without an icon fit into the same
    // table.
    auto iconName = [](const ReportAction& action) {
        auto image = action.icon();
        return image ? image->name() : std::string();
    };
    // The idiom is set through static calls below; this object puts the former settings back when
    // the test ends, however it ends.
    UIKit::ScopedPlatformSettings settings;
    RR::ListReport report;
    for (const auto& c : cases) {
        const auto action = ReportAction::menuItem(RR::Reports::MenuItem{c.kind});
        EXPECT_EQ(action.title(), c.title) << int(c.kind);
        EXPECT_EQ(action.buttonTitle(), c.title) << int(c.kind);
        EXPECT_EQ(action.operationString(), c.progress) << int(c.kind);
        // A count of 2 and an empty report are enough here, as only the presence of a question is
        // checked.
        EXPECT_EQ(confirmationMessage(*action.item, 2, report).has_value(), c.confirms) << int(c.kind);
        // The icon is looked up under the idiom in force when icon() is called, so one and the
        // same action answers with the phone's name here and the tablet's name after the next
        // switch.
        UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::phone);
        EXPECT_EQ(iconName(action), c.phoneIcon) << int(c.kind);
        UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
        EXPECT_EQ(iconName(action), c.tabletIcon) << int(c.kind);
    }
    // A name from the server wins; the kind still picks icon and question.
    const auto named =
        ReportAction::menuItem(RR::Reports::MenuItem{K::delete_, "Scrap", std::nullopt, std::nullopt});
    EXPECT_EQ(named.title(), "Scrap");
    // The loop ended with the tablet idiom in force, so the tablet icons are expected here until
    // the phone is set below. Moving these checks before the loop would change their result.
    EXPECT_EQ(iconName(named), "ic_report_ipad_delete");
    EXPECT_EQ(ReportAction::more(1).icon()->name(), "ic_report_ipad_more");
    UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::phone);
    EXPECT_EQ(ReportAction::more(1).icon()->name(), "ic_more_vertical");
    const auto offline = ReportAction::ofKind(ReportAction::Kind::saveOffline);
    EXPECT_NE(offline.buttonTitle(), offline.title()) << "the one client action whose button reads apart";
    EXPECT_EQ(offline.buttonTitle(), "Download");
    EXPECT_EQ(ReportAction::ofKind(ReportAction::Kind::openUrlExport).icon(), nullptr);
}

TEST(BulkEditFields, MediaHiddenAndSectionFieldsCannotBeBulkEdited) {
    // Six fields: an image, a signature and a hidden one that must go, and three that stay. Two of
    // those share the display name "Name", so only link names can tell them apart.
    auto form = RR::FormDocument::parse(R"({"linkName": "F", "displayName": "F", "fields": [
        {"type": "singleLine", "linkName": "Name", "displayName": "Name"},
        {"type": "image", "linkName": "Photo", "displayName": "Photo"},
        {"type": "singleLine", "linkName": "Secret", "displayName": "Secret", "hidden": true},
        {"type": "signature", "linkName": "Sign", "displayName": "Sign"},
        {"type": "notes", "linkName": "Note", "displayName": "Note"},
        {"type": "singleLine", "linkName": "Name2", "displayName": "Name"}]})");
    // Parsing gives a result that may hold an error; the error is read for the message only when
    // the assertion fails.
    ASSERT_TRUE(form) << form.error()->localizedDescription();
    const auto reduced = BulkEditFieldSelectionViewController::filteredForm(*form);
    std::vector<std::string> kept;
    for (const auto& field : reduced.fields()) kept.push_back(field->linkName());
    // The survivors keep the order they have in the form, and fields with equal display names are
    // both kept.
    EXPECT_EQ(kept, (std::vector<std::string>{"Name", "Note", "Name2"}));
    EXPECT_EQ(reduced.linkName, "F") << "the rest of the form stays";
}

}  // namespace recorddetailtest

namespace recorddetailtest {

// Answers every duplicate with the given flag and every delete with one
// refused record.
class RecordEditsService final : public RR::KQReportService {
public:
    explicit RecordEditsService(bool duplicated) : m_duplicated(duplicated) {}
    // Answers before it returns, with no waiting of its own. The IDs are noted first, so they are
    // there by the time the completion runs.
    void duplicateRecords(const std::vector<std::string>& ids, const RR::Reports::ReportInfo&,
                          RR::CompletionHandler<bool> completion,
                          const std::optional<std::string>&) override {
        sent = ids;
        completion(m_duplicated);
    }
    // The IDs of the latest duplicate call; each call overwrites them.
    std::vector<std::string> sent;

private:
    bool m_duplicated;
};

class ReportActionInteractorTest : public RuntimeFixture {
protected:
    void TearDown() override {
        // The shared service is global, so the test's own one is taken out before the base fixture
        // goes down, and the next test does not meet it.
        RR::KQReportService::setShared(nullptr);
        RuntimeFixture::TearDown();
    }
};

TEST_F(ReportActionInteractorTest, ADuplicateTheServiceSaysItDidNotMakeIsRejected) {
    auto interactor = std::make_shared<QuickViewInteractor>();
    const std::vector records{reporttest::record("1", {}), reporttest::record("2", {})};
    // Held by a shared pointer because the handler runs later, when the queue is pumped; the
    // handler's copy keeps the value alive for as long as the promise may call it.
    auto noReport = std::make_shared<std::optional<std::string>>();
    interactor->duplicateRecords(records).catch_(
        [noReport](const Base::Error& error) { *noReport = error->localizedDescription(); });
    // The promise settles only when the queue runs, so nothing can be read before this. Without a
    // report the interactor rejects on its own, before a service is set.
    pump();
    EXPECT_EQ(*noReport, "No report exists");

    // Both the report and its component are needed: the component names what the records belong
    // to. With it set, the outcome depends on the service's answer alone.
    RR::ListReport report;
    report.component = std::make_shared<RR::Component>(reporttest::reportComponent());
    interactor->setReport(report);
    // The service reports no error in either round; it merely answers true or false. The
    // interactor has to turn the false into a rejection, or the screen would announce a copy that
    // does not exist.
    for (bool made : {true, false}) {
        SCOPED_TRACE(made);
        // A new service for each round, so `sent` starts empty and the IDs checked below come from
        // this round.
        auto service = std::make_shared<RecordEditsService>(made);
        RR::KQReportService::setShared(service);
        auto seen = std::make_shared<std::string>();
        interactor->duplicateRecords(records)
            .then([seen](const Base::Unit&) { *seen = "fulfilled"; })
            .catch_([seen](const Base::Error&) { *seen = "rejected"; });
        pump();
        EXPECT_EQ(*seen, made ? "fulfilled" : "rejected");
        EXPECT_EQ(service->sent, (std::vector<std::string>{"1", "2"})) << "the IDs in order";
    }
}

}  // namespace recorddetailtest

namespace recorddetailtest {

TEST(ReportLinksTest, CopiedLinksPerEnvironmentWithEverySegmentEncoded) {
    const RR::Component orders(RR::Application::minimal("jane", "field_service"), "All_Orders", "All Orders",
                               RR::ComponentType::report, false, {}, std::nullopt, std::nullopt,
                               std::nullopt);
    // No slash at the end: the link builder puts one between the base and the first segment.
    const std::string base = "https://apps.example.com";
    struct Case {
        std::optional<RR::Environment> environment;
        const char* report;
        const char* record;
    };
    // No environment and production give the same links. Stage and development add two segments,
    // "environment" and its name, between the owner and the application, in the report link and in
    // the record link alike.
    const Case cases[] = {
        {std::nullopt, "https://apps.example.com/jane/field_service/#Report:All_Orders",
         "https://apps.example.com/jane/field_service/record-summary/All_Orders/4400/"},
        {RR::Environment::production, "https://apps.example.com/jane/field_service/#Report:All_Orders",
         "https://apps.example.com/jane/field_service/record-summary/All_Orders/4400/"},
        {RR::Environment::stage,
         "https://apps.example.com/jane/environment/stage/field_service/#Report:All_Orders",
         "https://apps.example.com/jane/environment/stage/field_service/record-summary/All_Orders/4400/"},
        {RR::Environment::development,
         "https://apps.example.com/jane/environment/development/field_service/#Report:All_Orders",
         "https://apps.example.com/jane/environment/development/field_service/record-summary/All_Orders/"
         "4400/"},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.report);
        EXPECT_EQ(ReportLinks::reportLink(base, orders, one.environment), one.report);
        EXPECT_EQ(ReportLinks::recordLink(base, orders, "4400", one.environment), one.record);
    }
    // Everything that could end or split the segment is encoded: slash as %2F, question mark as
    // %3F, equals sign as %3D, hash as %23, the blank as %20, and ü as its two UTF-8 bytes,
    // %C3%BC. The dots stay, but between encoded slashes they no longer form a parent folder step.
    EXPECT_EQ(ReportLinks::recordLink(base, orders, "44/../9?x=1#f Zürich", std::nullopt),
              "https://apps.example.com/jane/field_service/record-summary/All_Orders/"
              "44%2F..%2F9%3Fx%3D1%23f%20Z%C3%BCrich/")
        << "an ID stays one segment";
    EXPECT_FALSE(ReportLinks::reportLink("", orders, std::nullopt)) << "no base URL, no link";
}

// --- Comments ------------------------------------------------------------------------------

TEST(DetailCommentsButtonTest, TextFollowsTheReportsCommentSettingsAndTheCount) {
    struct Case {
        bool enabled;
        bool readOnly;
        long count;
        std::optional<std::string> text;
    };
    // Comments switched off hide the button whatever the count. Read-only needs something to read,
    // so 0 and -3 give no button and 2 gives "2 Comments". Where writing is allowed, 0 invites the
    // first comment, 1 takes the singular, and 1200 is written without a thousands separator.
    const std::vector<Case> cases = {
        {false, false, 3, std::nullopt},      {true, true, 0, std::nullopt},   {true, true, -3, std::nullopt},
        {true, true, 2, "2 Comments"},        {true, false, 0, "Add Comment"}, {true, false, 1, "1 Comment"},
        {true, false, 1200, "1200 Comments"},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(std::to_string(one.enabled) + std::to_string(one.readOnly) + std::to_string(one.count));
        DetailViewDataSource::Loaded loaded;
        loaded.report.meta.commentsEnabled = one.enabled;
        loaded.report.meta.readOnlyComments = one.readOnly;
        const DetailViewDataSource source(loaded, {});
        EXPECT_EQ(source.commentsButtonText(one.count), one.text);
    }
    EXPECT_EQ(DetailViewDataSource().commentsButtonText(3), std::nullopt) << "nothing loaded, no button";
}

TEST_F(RecordDetailTest, OnlineTheFooterShowsTheCommentsButtonWithTheCountTheCommentsScreenReported) {
    // The Notes definition is reused under another name with comments switched on. The text
    // searched for must match the start of notesReport to the letter: if it is not found,
    // replace() throws std::out_of_range. The form stays Note, so addNote() supplies this report's
    // records too.
    std::string discussed = notesReport;
    discussed.replace(discussed.find("\"linkName\": \"Notes\", \"displayName\": \"Notes\""),
                      std::string("\"linkName\": \"Notes\", \"displayName\": \"Notes\"").size(),
                      "\"linkName\": \"Discussed\", \"displayName\": \"Discussed\", \"comments\": true");
    std::ofstream(sampleFolder() / "sample/apps/plexora_demo/field_service/reports/Discussed.json")
        << discussed;
    // Two records, so that there is a neighbour to page to and to come back from.
    addNote("Budget");
    addNote("Roadmap");
    openListing(report("Discussed", "Discussed"));
    auto detail = openRow(0);
    ASSERT_TRUE(detail);
    EXPECT_TRUE(shows("Add Comment"));
    // The footer defines Edit, Duplicate and Delete, but while online the comments button takes
    // their place.
    EXPECT_FALSE(shows("Edit")) << "the comments button stands alone";

    // Left before it knows a count, the comments screen reports none: the
    // record keeps its own.
    ASSERT_TRUE(driver->tapButton("Add Comment"));
    driver->advance(1);
    EXPECT_EQ(driver->topViewController()->title(), "Comments");
    ASSERT_TRUE(driver->tapBack());
    driver->advance(1);
    EXPECT_TRUE(shows("Add Comment"));

    // The comments screen opens on the stack; leaving it reports the 5
    // comments the record has meanwhile.
    const RR::CommentScope discussedScope{"plexora_demo", "field_service", "Discussed"};
    const auto recordID = detail->currentPage()->record().recordID;
    // Added behind the screen's back through the backend, with wait() blocking until each is
    // stored. The open page has not heard of them, so its button still says "Add Comment" when it
    // is tapped next.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(
            backend->addComment(discussedScope, recordID, "Note " + std::to_string(i), std::nullopt).wait());
    ASSERT_TRUE(driver->tapButton("Add Comment"));
    driver->advance(1);
    auto comments = std::dynamic_pointer_cast<CommentViewController>(driver->topViewController());
    ASSERT_TRUE(comments);
    EXPECT_FALSE(comments->isReadOnly());
    EXPECT_EQ(comments->tableView()->numberOfRows(0), 5);
    ASSERT_TRUE(driver->tapBack());
    driver->advance(1);
    // Paging away and back shows the record's page anew, and its button must carry the count that
    // the comments screen reported on leaving.
    ASSERT_TRUE(detail->pageViewController()->simulatePageForward());
    driver->advance(1);
    ASSERT_TRUE(detail->pageViewController()->simulatePageBack());
    driver->advance(1);
    EXPECT_TRUE(shows("5 Comments"));
    ASSERT_TRUE(driver->saveSnapshot((fs::temp_directory_path() / "plx-record-comments.png").string()));

    // A refresh keeps the reported count.
    detail->presenter()->refreshData();
    // Two seconds, so the reload is over and the page shows the refreshed record; the count must
    // not fall back to what was known before.
    driver->advance(2);
    EXPECT_TRUE(shows("5 Comments"));

    // Offline the page offers the record's actions instead.
    RR::setNetworkAvailable(false);
    // The page turned to now is shown with the network off, so it chooses its footer afresh:
    // actions in place of the comments button.
    ASSERT_TRUE(detail->pageViewController()->simulatePageForward());
    driver->advance(1);
    EXPECT_FALSE(shows("Add Comment"));
    EXPECT_TRUE(shows("Edit"));
}

// The count the record's page brings shows before anyone opens the thread.
TEST_F(RecordDetailTest, TheCommentsButtonShowsTheCountTheRecordCarriesBeforeTheThreadIsOpened) {
    // The definition is changed as in the test above. The difference lies in where the count comes
    // from: here the comments screen is never opened, so the number can only arrive with the
    // record.
    std::string discussed = notesReport;
    discussed.replace(discussed.find("\"linkName\": \"Notes\", \"displayName\": \"Notes\""),
                      std::string("\"linkName\": \"Notes\", \"displayName\": \"Notes\"").size(),
                      "\"linkName\": \"Discussed\", \"displayName\": \"Discussed\", \"comments\": true");
    std::ofstream(sampleFolder() / "sample/apps/plexora_demo/field_service/reports/Discussed.json")
        << discussed;
    addNote("Budget");
    addNote("Roadmap");
    openListing(report("Discussed", "Discussed"));
    const RR::CommentScope discussedScope{"plexora_demo", "field_service", "Discussed"};
    auto detail = openRow(0);
    ASSERT_TRUE(detail);
    // Kept to recognise the record after the listing has been opened a second time.
    const auto recordID = detail->currentPage()->record().recordID;
    EXPECT_TRUE(shows("Add Comment"));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(
            backend->addComment(discussedScope, recordID, "Note " + std::to_string(i), std::nullopt).wait());
    // The listing opened again: its page counts the comments.
    openListing(report("Discussed", "Discussed"));
    detail = openRow(0);
    ASSERT_TRUE(detail);
    // Without this, a change in the listing's order could put the other note on row 0 and make the
    // count check meaningless.
    ASSERT_EQ(detail->currentPage()->record().recordID, recordID);
    EXPECT_TRUE(shows("5 Comments"));
    // The neighbour still offers "Add Comment", so the count belongs to its record and not to the
    // report or the screen.
    ASSERT_TRUE(detail->pageViewController()->simulatePageForward());
    driver->advance(1);
    EXPECT_TRUE(shows("Add Comment")) << "the other record has none";
}

// --- What a record's values open ------------------------------------------------------------

// A site with a telephone number, an e-mail address, a web page, a CRM
// account and a site plan.
const char* sitesReport = R"({
  "linkName": "Sites", "displayName": "Sites", "form": "Site",
  "columns": [{"linkName": "Name", "displayName": "Name", "type": 0},
              {"linkName": "Phone", "displayName": "Phone", "type": 13},
              {"linkName": "Email", "displayName": "Email", "type": 4},
              {"linkName": "Night", "displayName": "Night desk", "type": 4},
              {"linkName": "Page", "displayName": "Page", "type": 17},
              {"linkName": "Account", "displayName": "Account", "type": 21},
              {"linkName": "Plan", "displayName": "Plan", "type": 11}],
  "dataBlock": {"menus": {"tap": [{"kind": "viewRecord"}]}}
})";

TEST_F(RecordDetailTest, SummaryValuesOpenWhatTheyLinkTo) {
    // Put in place before the listing opens, next to the sample's own reports; the records come
    // through the Site form, which the report names.
    std::ofstream(sampleFolder() / "sample/apps/plexora_demo/field_service/reports/Sites.json")
        << sitesReport;
    const RR::Component site(RR::Application::minimal("plexora_demo", "field_service"), "Site", "Site",
                             RR::ComponentType::form, false, {}, std::nullopt, std::nullopt, std::nullopt);
    const std::string crm = "https://crm.example.com/?module=Accounts&id=4711";
    const std::string plan = "https://files.example.com/north-depot-plan.pdf";
    // The values are picked for their edges: a number with blanks, brackets and a hyphen, one
    // address with a blank inside and one proper one, and a page address with a query that must
    // come through unchanged.
    ASSERT_TRUE(backend->insertRecord(site, {{"Name", "North Depot"},
                                             {"Phone", "+1 (206) 555-0141"},
                                             {"Email", "facilities@north depot.example"},
                                             {"Night", "night.desk@northdepot.example"},
                                             {"Page", "https://sites.example.com/north-depot?a=1&b=2"},
                                             {"Account", crm},
                                             {"Plan", plan}}));
    // The plan is placed in the cache under its address beforehand, so the preview further down
    // has a copy to open and needs no download.
    RR::Cacher::shared().store(plan, Foundation::Data::fromString("%PDF"), "/cache/north-depot-plan.pdf");
    openListing(report("Sites", "Sites"));
    auto detail = openRow(0);
    ASSERT_TRUE(detail);
    ASSERT_TRUE(driver->saveSnapshot((fs::temp_directory_path() / "plx-record-links.png").string()));

    // An e-mail address with a blank is no address: it stays text.
    EXPECT_TRUE(shows("facilities@north depot.example"));
    EXPECT_FALSE(driver->tapLink("facilities@north depot.example"));
    struct Case {
        const char* link;
        const char* opened;
    };
    // The telephone link keeps the plus sign and the digits and drops the rest: "+1 (206)
    // 555-0141" becomes "tel:+12065550141". Mail gets its scheme in front, the web page is opened
    // as it is.
    const std::vector<Case> cases = {
        {"+1 (206) 555-0141", "tel:+12065550141"},
        {"night.desk@northdepot.example", "mailto:night.desk@northdepot.example"},
        {"https://sites.example.com/north-depot?a=1&b=2", "https://sites.example.com/north-depot?a=1&b=2"},
    };
    auto& application = UIKit::UIApplication::shared();
    for (const auto& one : cases) {
        SCOPED_TRACE(one.link);
        // Emptied for each case, so the single opened address counted below belongs to this tap.
        application.clearOpenedURLs();
        auto tapped = driver->tapLink(one.link);
        ASSERT_TRUE(tapped) << tapped.message();
        // Telephone and mail leave only once the person agrees.
        if (!std::string(one.opened).starts_with("https:")) {
            driver->advance(1);
            // Until the question is answered nothing may have left the app; a web page skips this
            // step and opens with the tap.
            EXPECT_TRUE(application.openedURLs().empty());
            ASSERT_TRUE(driver->tapAlertAction("Open"));
            driver->advance(1);
        }
        ASSERT_EQ(application.openedURLs().size(), 1u);
        EXPECT_EQ(application.openedURLs()[0].url.absoluteString(), one.opened);
        EXPECT_EQ(driver->presentedController(), nullptr);
    }

    // A CRM value opens the CRM record's summary over the screen.
    application.clearOpenedURLs();
    // The second argument makes it a long press.
    ASSERT_TRUE(driver->tapLink(crm, true)) << "a long press acts on a CRM link too";
    driver->advance(1);
    // The record opens inside the app, so no address may have been handed to the system.
    EXPECT_TRUE(application.openedURLs().empty());
    auto presented = driver->presentedController();
    ASSERT_TRUE(presented);
    EXPECT_EQ(driver->topViewController()->className(), "CRMSummaryViewController");
    // Closed again without animation, since the file view to be tapped next lies underneath.
    presented->dismiss(false);
    driver->advance(1);

    // The plan previews its cached copy under the column's name.
    auto* file =
        driver->findView([](const UIKit::UIView& v) { return dynamic_cast<const AsyncFileView*>(&v); });
    // Found by its type, as the file view has no text that could be looked for.
    ASSERT_TRUE(file);
    ASSERT_TRUE(driver->tap(*file));
    driver->advance(1);
    ASSERT_TRUE(driver->presentedController()) << "the preview opens";
    EXPECT_TRUE(shows("Plan"));
}

// A record's own menu (the phone detail's bar "More", the tablet side
// sheet's "More"): Edit opens that record's edit form with the edit face,
// and Export exports that record alone.
TEST_F(RecordDetailTest, ARecordsOwnMenuEditsAndExportsThatRecord) {
    struct Case {
        bool tablet;
        const char* entry;
    };
    const Case cases[] = {{false, "Edit"}, {false, "Export"}, {true, "Edit"}, {true, "Export"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tablet ? "tablet " : "phone ") + c.entry);
        // Made anew in every round, so the settings go back at its end and a tablet round starts
        // from the same ones as a phone round.
        UIKit::ScopedPlatformSettings settings;
        // The window is built here instead of by openListing(), which only knows the phone's
        // module. `driver` is still the fixture's, so shows() works, but `listing` stays empty and
        // the helpers that use it cannot be called.
        auto root = UIKit::UIViewController::make();
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        // Width class and window size are set before the module is created and pushed, so it is
        // laid out as a tablet's from the start.
        if (c.tablet) {
            driver->setTraits({.horizontalSizeClass = UIKit::UIUserInterfaceSizeClass::regular});
            ASSERT_TRUE(driver->resizeWindow({1024, 768}));
        }
        ReportModuleArguments arguments;
        arguments.component = report("All_Work_Orders", "All Work Orders");
        auto module = c.tablet ? QuickViewRouter::createiPadReportModule(arguments)
                               : QuickViewRouter::createReportModule(arguments);
        // Both modules share the base controller, and through it the presenter type, so the
        // records can be read the same way in either layout.
        auto* presenter = dynamic_cast<QuickViewPresenter*>(
            dynamic_cast<BaseQuickViewController&>(*module).presenter().get());
        ASSERT_TRUE(presenter);
        navigation->pushViewController(module, false);
        driver->pump();
        const auto record = presenter->state().records[2];
        auto& listed = dynamic_cast<BaseQuickViewController&>(*module);
        // The rows lie in different places: on a tablet in the table inside the grid, on a phone
        // in the list's own table. The same row 2 is tapped in both.
        UIKit::UITableView* rows =
            c.tablet ? &dynamic_cast<GridReportViewController&>(*listed.childReport()).gridView().tableView()
                     : dynamic_cast<ListReportViewController&>(*listed.childReport()).tableView().get();
        ASSERT_TRUE(rows);
        ASSERT_TRUE(driver->tapCell(*rows, 0, 2));
        driver->advance(1);
        auto tapped = driver->tapBarButton("More");
        ASSERT_TRUE(tapped) << tapped.message();
        driver->advance(1);
        auto menu = driver->alert();
        ASSERT_TRUE(menu);
        // Import concerns the report as a whole, so a single record's menu must not offer it.
        for (const auto& offered : menu->actions) EXPECT_NE(offered, "Import") << "nothing a record can do";
        ASSERT_TRUE(driver->tapAlertAction(c.entry));
        driver->advance(2);

        const std::string entry = c.entry;
        if (entry == "Edit") {
            ASSERT_TRUE(driver->topViewController());
            EXPECT_EQ(driver->topViewController()->className(), "FormViewController");
            EXPECT_TRUE(shows(technicianOf(record))) << "the record's values";
            EXPECT_TRUE(shows("Edit Work Order")) << "the edit's title";
            // The form is the one used for adding, so the checks from here on rule out what
            // belongs to a new entry: its title, the reset and the drafts.
            EXPECT_FALSE(shows("Add Work Order"));
            EXPECT_FALSE(shows("Reset"));
            EXPECT_FALSE(shows("Save as Draft"));
            EXPECT_FALSE(driver->tapBarButton("show_drafts")) << "no drafts of a record that exists";
        } else {
            auto top = driver->topViewController();
            ASSERT_TRUE(top);
            EXPECT_EQ(top->className(), "ExportSettingViewController") << "the export settings";
            // The export is carried through to the file: the type is chosen from its list, then
            // the export is started and given two seconds to write.
            ASSERT_TRUE(driver->tapText("File type"));
            driver->advance(1);
            ASSERT_TRUE(driver->tapRow("CSV"));
            driver->advance(1);
            ASSERT_TRUE(driver->tapBarButton("Export"));
            driver->advance(2);
            // The file takes the report's display name, so both export rounds write to this one
            // path.
            const auto file = fs::path(Foundation::FileManager::defaultManager().cachesDirectory()) /
                              "Exports" / "All Work Orders.csv";
            ASSERT_TRUE(fs::exists(file));
            std::ifstream in(file);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Each line ends in a newline, so two of them mean the header and one record. An
            // export of the whole report would have many more, and the technician's name below
            // shows it is the tapped record.
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << "a header and that record:\n" << text;
            EXPECT_NE(text.find(technicianOf(record)), std::string::npos);
            // Removed so that the next export round finds no file here and has to write its own.
            fs::remove(file);
        }
        // The screens' driver goes at the end of the round, while this round's platform settings
        // still hold and before the next round builds another window.
        driver.reset();
    }
}

}  // namespace recorddetailtest
