// The tablet report listing as a person uses it on "All Work Orders": the
// records as a grid with the count in the floating footer, paging at its
// end; "Select" in the bar starts selection mode, where the header offers
// only the bulk actions, disabled until a row is picked, and the footer
// counts the picked rows; a list report selects at most 1,000 rows with the
// toast and swaps select all for deselect all; the bar follows the network;
// a dismissed screen frees its module.

#include "Comments/CommentViewController.h"
#include "Report/Actions/IpadBulkEditActionViewController.h"
#include "Report/DetailView/DetailViewController.h"
#include "Report/DetailView/DetailViewPresenter.h"
#include "Report/DetailView/SummaryLayouts/DatablockSummaryViewController.h"
#include "Report/QuickView/IPadQuickViewController.h"
#include "Report/QuickView/Layout/GridReportViewController.h"
#include "Report/QuickView/Layout/ListReportViewController.h"
#include "Report/QuickView/QuickViewInteractor.h"
#include "Report/QuickView/QuickViewPresenter.h"
#include "Report/QuickView/QuickViewRouter.h"
#include "Report/ViewElements/Grid/UIGridAccessoryView.h"
#include "Report/ViewElements/Grid/UIGridViewCell.h"
#include "Report/ViewElements/Grid/UIGridViewHeader.h"
#include "Utilities/Translator.h"

#include "BuildPaths.h"
#include "Placeholder/ModuleArguments.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Report/RecordComments.h"

#include "Promise/Promise.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/CGContext.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UISearchBar.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextField.h"

#include "report/HeldPageService.h"
#include "report/RowsInView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include <unistd.h>

namespace tabletlisting {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace fs = std::filesystem;

// Gives every test its own data folder, a backend over the sample app and, through open(), the
// listing on a tablet window. Tests that go through several cases call open() once a round and
// reset driver and then screen at the end of it, so that no round starts with the views of the one
// before. The store is not rebuilt between rounds: what one round deletes stays deleted in the
// next.
class IPadQuickViewScreenTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        RR::setNetworkAvailable(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process ID are both in the folder's name, so tests run side by
        // side in separate processes do not share a store. Removing the folder first clears what
        // an earlier process with the same ID may have left.
        m_data = fs::temp_directory_path() /
                 ("plx-tablet-listing-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(m_data);
        // One backend answers the reports and the forms (the bulk edit's).
        RR::ServiceLocator::setDefaultBackendFolders(fs::path(plx::build::resourcesDir()) / "sample-app",
                                                     m_data);
        backend = RR::ServiceLocator::defaultBackend();
        RR::ServiceLocator::setBackend(backend);
    }
    // The driver and the screen go first, while the services they were built on are still
    // registered. The locator's folders are emptied after its reset, the network is switched on
    // again for the test that turns it off, and the data folder is deleted after the fixture has
    // let go of the backend.
    void TearDown() override {
        driver.reset();
        screen.reset();
        RR::ServiceLocator::reset();
        RR::ServiceLocator::setDefaultBackendFolders({}, {});
        RR::setNetworkAvailable(true);
        backend.reset();
        fs::remove_all(m_data);
        RuntimeFixture::TearDown();
    }

    // The link names match the sample's folders: the report is
    // apps/plexora_demo/field_service/reports/All_Work_Orders.json, which the comments test edits
    // in a copy. A renamed sample app or report has to be renamed here as well.
    static RR::Component workOrders() {
        return RR::Component(RR::Application::minimal("plexora_demo", "field_service"), "All_Work_Orders",
                             "All Work Orders", RR::ComponentType::report, false, {}, std::nullopt,
                             std::nullopt, std::nullopt);
    }
    // Opens the tablet listing pushed onto a navigation stack on a tablet
    // window and lets it load.
    void open(std::shared_ptr<const RR::ListReport> preloaded = nullptr, bool animated = false) {
        // The listing is pushed over an empty root controller, so there is something to go back
        // to; the test of the module's release leaves by tapping Back.
        auto root = UIKit::UIViewController::make();
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        // The regular width class turns the process into a tablet, and the window is sized, before
        // the module is created, so the screen is built and first laid out as on a tablet of 1024
        // by 768 points.
        driver->setTraits({.horizontalSizeClass = UIKit::UIUserInterfaceSizeClass::regular});
        ASSERT_TRUE(driver->resizeWindow({1024, 768}));
        ReportModuleArguments arguments;
        arguments.component = workOrders();
        // Left null by most callers, which then get the records from the backend. The list test
        // hands over a report of its own making, with a layout and a size that the sample does not
        // have.
        arguments.preloadedReport = std::move(preloaded);
        screen = std::dynamic_pointer_cast<IPadQuickViewController>(
            QuickViewRouter::createiPadReportModule(arguments));
        ASSERT_TRUE(screen);
        // With animated set, the records can arrive while the screen is still sliding in; without
        // it the screen is in place before they do. The test of the opening column goes through
        // both.
        navigation->pushViewController(screen, animated);
        driver->pump();
    }
    // The cast is to a reference, so it throws std::bad_cast when the child is of another kind,
    // such as the list that a list-only data block brings. The grid belongs to the current screen:
    // fetch it again after each open() and keep no reference past screen.reset().
    GridReportViewController& grid() {
        return dynamic_cast<GridReportViewController&>(*screen->childReport());
    }
    std::string footerText() { return screen->floatingFooterView()->displayLabel().text(); }
    // A bar item without a title, such as one that shows an icon, is reported by its accessibility
    // label, so it still counts when a test expects the bar to be empty.
    std::vector<std::string> rightBarTitles() {
        std::vector<std::string> titles;
        for (const auto& item : screen->navigationItem().rightBarButtonItems())
            titles.push_back(item->title().empty() ? item->accessibilityLabel() : item->title());
        return titles;
    }
    // Gives one entry for each button, in the buttons' order, with an empty string for a button
    // without a title. Tests rely on this: the position of "Delete" or "Edit" in this list is used
    // as the index into buttons().
    std::vector<std::string> headerButtonTitles() {
        std::vector<std::string> titles;
        for (const auto& button : screen->reportHeaderView()->buttons())
            titles.push_back(button->currentTitle().value_or(""));
        return titles;
    }
    // Opens the record of a row in the side sheet and deletes it from there,
    // confirmed, and lets the delete finish.
    void deleteInTheSideSheet(UIKit::UITableView& body, long row) {
        auto tapped = driver->tapCell(body, 0, row);
        ASSERT_TRUE(tapped) << tapped.message();
        driver->advance(2);
        ASSERT_TRUE(screen->presentedViewController()) << "no side sheet";
        tapped = driver->tapBarButton("More");
        ASSERT_TRUE(tapped) << tapped.message();
        driver->advance(1);
        ASSERT_TRUE(driver->tapAlertAction("Delete"));
        driver->advance(1);
        ASSERT_TRUE(driver->tapAlertAction("Delete")) << "the confirmation";
        for (int second = 0; second < 10; ++second) driver->advance(1);
    }
    // An empty header counts as not enabled: std::all_of is true for an empty range, so without
    // the first condition a header that lost its buttons would pass as enabled. The buttons are
    // kept in a local so that both iterators come from one container.
    bool headerButtonsEnabled() {
        const auto buttons = screen->reportHeaderView()->buttons();
        return !buttons.empty() &&
               std::all_of(buttons.begin(), buttons.end(), [](const auto& b) { return b->isEnabled(); });
    }

    // Tablet traits change the process's idiom; this puts it back.
    UIKit::ScopedPlatformSettings settings;
    // Held by its concrete type so that tests can reach the store beside the screen, to read a
    // form's records or to add comments before a record is opened.
    std::shared_ptr<RR::LocalBackend> backend;
    std::shared_ptr<IPadQuickViewController> screen;
    std::unique_ptr<UIKit::TestDriver> driver;
    fs::path m_data;
};

TEST_F(IPadQuickViewScreenTest, RecordsShowAsAGridCountedInTheFloatingFooterAndPageAtTheEnd) {
    open();
    auto& gridView = grid().gridView();
    auto& body = gridView.tableView();
    // The sample holds 300 work orders and the first page brings 50 of them; the other tests build
    // on these two numbers.
    EXPECT_EQ(body.numberOfRows(0), 50);
    EXPECT_EQ(footerText(), "50 of 300");
    EXPECT_TRUE(screen->titleSeperator()->isHidden()) << "the grid draws its own title row";
    const auto& titles = gridView.columnHeader().titleViews();
    ASSERT_GE(titles.size(), 2u);
    // Every column starts at the same width of 220 points, whatever its title or values.
    for (const auto width : gridView.widthArray()) EXPECT_DOUBLE_EQ(width, 220);
    auto* first = dynamic_cast<UIGridViewCell*>(body.cellForRow(Foundation::IndexPath::forRow(0, 0)).get());
    ASSERT_TRUE(first);
    ASSERT_EQ(first->fieldViews().size(), titles.size());
    driver->advance(1);
    // Pictures are left in the temporary folder to be looked at. The assertion covers the writing
    // of the file, not what it shows.
    ASSERT_TRUE(driver->saveSnapshot((fs::temp_directory_path() / "plx-report-tablet-screen.png").string()));
    const auto texts = driver->visibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Open orders"), texts.end())
        << "the report header offers the custom filters";

    // Reaching the end of the loaded rows asks for the next page: 50 rows and 50 more make the 100
    // that the table and the footer must agree on.
    ASSERT_TRUE(driver->scrollToBottom(body));
    driver->advance(1);
    EXPECT_EQ(body.numberOfRows(0), 100);
    EXPECT_EQ(footerText(), "100 of 300");

    auto tapped = driver->tapCell(body, 0, 3);
    ASSERT_TRUE(tapped) << tapped.message();
    driver->pump();
    EXPECT_EQ(driver->topViewController()->className(), "DetailViewController");
}

// A record opened on a tablet shows in a side sheet over the listing, in the
// tablet's data-block stack; the next one replaces it in the same sheet.
TEST_F(IPadQuickViewScreenTest, ATappedRecordOpensInASideSheetThatTheNextRecordReplaces) {
    open();
    auto& body = grid().gridView().tableView();
    // The presenter maps index paths to records, so a test can say which record a row stands for.
    // Mind the order of arguments: tapCell takes the section and then the row, IndexPath::forRow
    // the row and then the section, so tapCell(body, 0, 3) and forRow(3, 0) mean the same row.
    auto& listing = dynamic_cast<QuickViewPresenter&>(*screen->presenter());
    // Reads the record from the sheet's own presenter rather than from texts on screen. When there
    // is no detail screen or no record it answers with a word instead of failing, so the
    // comparison that follows prints what was found.
    auto recordShown = [&](const std::shared_ptr<UIKit::UINavigationController>& sheet) {
        auto detail = std::dynamic_pointer_cast<DetailViewController>(sheet->topViewController());
        if (!detail) return std::string("no detail");
        auto current = dynamic_cast<DetailViewPresenter&>(*detail->presenter()).currentRecord();
        return current ? current->recordID : std::string("none");
    };
    auto tapped = driver->tapCell(body, 0, 3);
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(1);
    auto sheet = std::dynamic_pointer_cast<UIKit::UINavigationController>(screen->presentedViewController());
    ASSERT_TRUE(sheet) << "presented over the listing, not pushed in its place";
    EXPECT_EQ(sheet->className(), "DetailViewNavigationController");
    EXPECT_EQ(sheet->modalPresentationStyle(), UIKit::UIModalPresentationStyle::custom);
    EXPECT_EQ(driver->topViewController()->className(), "DetailViewController");
    auto detail = std::dynamic_pointer_cast<DetailViewController>(sheet->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->viewConfiguration().newUI) << "the tablet's data-block stack";
    EXPECT_FALSE(detail->viewConfiguration().allowsPaging);
    EXPECT_TRUE(detail->viewConfiguration().showCloseButton);
    EXPECT_EQ(recordShown(sheet), listing.record(Foundation::IndexPath::forRow(3, 0))->recordID);
    ASSERT_TRUE(driver->saveSnapshot((fs::temp_directory_path() / "plx-report-tablet-sheet.png").string()));
    EXPECT_TRUE(screen->view()->window()) << "the listing stays on screen beside the sheet";

    // Another record, from the same listing: the sheet's content is replaced.
    tapped = driver->tapCell(body, 0, 5);
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(1);
    // The same controller object with a single screen on its stack: the second record neither
    // opened a new sheet nor was pushed on top of the first.
    EXPECT_EQ(screen->presentedViewController(), sheet) << "no second sheet";
    EXPECT_EQ(sheet->viewControllers().size(), 1u);
    EXPECT_EQ(recordShown(sheet), listing.record(Foundation::IndexPath::forRow(5, 0))->recordID);
}

// The grid beside the side sheet still takes touches: its controls open
// their menus and screens over the sheet, which stays (a screen already
// presenting one presents nothing more).
TEST_F(IPadQuickViewScreenTest, BesideTheSideSheetTheGridsControlsOpenTheirMenusAndScreens) {
    open();
    auto& body = grid().gridView().tableView();
    auto tapped = driver->tapCell(body, 0, 3);
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(1);
    const auto sheet = screen->presentedViewController();
    ASSERT_TRUE(sheet);
    struct Case {
        const char* what;
        std::function<UIKit::DriverResult()> touch;
        const char* opens;  // the class of what comes over the sheet
    };
    // The menu is opened from row 0 while the sheet shows row 3, so the touched row is not the one
    // already open.
    auto* row = dynamic_cast<UIGridViewCell*>(body.cellForRow(Foundation::IndexPath::forRow(0, 0)).get());
    ASSERT_TRUE(row);
    const Case cases[] = {
        {"a row's \"…\"", [&] { return driver->tap(row->leftAccessoryView().overflowButton()); },
         "UIAlertController"},
        {"the bar's Filter", [&] { return driver->tapBarButton("Filter"); }, "ParentNavigationController"},
        {"the bar's Search", [&] { return driver->tapBarButton("Search"); }, "ParentNavigationController"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tapped = c.touch();
        ASSERT_TRUE(tapped) << tapped.message();
        driver->advance(1);
        EXPECT_EQ(screen->presentedViewController(), sheet) << "the record stays in its sheet";
        // What opens has to be presented by the sheet. The listing is already presenting the
        // sheet, and its own presented controller must remain that sheet.
        const auto over = sheet->presentedViewController();
        ASSERT_TRUE(over) << "nothing came";
        EXPECT_EQ(over->className(), c.opens);
        // Closed without animation and given a second to go, so that the next case starts with
        // nothing over the sheet and cannot mistake this screen for its own.
        over->dismiss(false);
        driver->advance(1);
    }
}

// The side sheet's blocks are as tall as their rows once the rows have
// measured their wrapped values: every row, the last too, shows whole.
TEST_F(IPadQuickViewScreenTest, TheSideSheetsBlocksShowEveryRowWhole) {
    open();
    auto& body = grid().gridView().tableView();
    // The second tap comes while the sheet is still open, so row 5 is measured in a sheet whose
    // content has been replaced, and row 1 in a fresh one.
    for (const long row : {1L, 5L}) {
        SCOPED_TRACE("row " + std::to_string(row));
        auto tapped = driver->tapCell(body, 0, row);
        ASSERT_TRUE(tapped) << tapped.message();
        driver->advance(1);
        auto sheet =
            std::dynamic_pointer_cast<UIKit::UINavigationController>(screen->presentedViewController());
        ASSERT_TRUE(sheet);
        auto detail = std::dynamic_pointer_cast<DetailViewController>(sheet->topViewController());
        ASSERT_TRUE(detail);
        // Keeps the test from passing on short values alone. A row above 50 points counts as
        // wrapped, and the record of row 1 has a problem text long enough to need that; the record
        // of row 5 is not held to it.
        bool wrapped = false;
        for (const auto& child : detail->datablockViewControllers()) {
            auto* block = dynamic_cast<DatablockSummaryViewController*>(child.get());
            if (!block) continue;
            auto& table = *block->tableView();
            // The table must be exactly as tall as its content. If it were shorter, the last row
            // would be cut and the block would scroll inside the sheet; if taller, a gap would
            // follow the rows.
            EXPECT_EQ(table.bounds().height(), table.contentSize().height) << block->title();
            for (const auto& cell : table.visibleCells()) {
                wrapped = wrapped || cell->bounds().height() > 50;
                // A cell's bounds start at its own origin, so they are converted to the table's
                // coordinates before the two bottom edges are compared.
                const auto inside = cell->convert(cell->bounds(), &table);
                EXPECT_LE(inside.maxY(), table.bounds().maxY()) << "a row cut by its block";
            }
        }
        if (row == 1) {
            EXPECT_TRUE(wrapped) << "the problem wraps";
        }
    }

    // Scrolled: a block's rows keep their places in it as it passes under
    // the top of the sheet.
    auto sheet = std::dynamic_pointer_cast<UIKit::UINavigationController>(screen->presentedViewController());
    ASSERT_TRUE(sheet);
    auto detail = std::dynamic_pointer_cast<DetailViewController>(sheet->topViewController());
    ASSERT_TRUE(detail);
    auto& content = *detail->contentScrollView();
    // The distances are counted from the content's resting position, which minimumContentOffset
    // gives, so an inset at the top does not shift them. Small steps and a larger one put the
    // sheet's top edge at different heights within the blocks.
    for (const UIKit::CGFloat by : {10.0, 19.0, 40.0, 120.0}) {
        SCOPED_TRACE("scrolled by " + std::to_string(by));
        ASSERT_TRUE(driver->scroll(content, {0, content.minimumContentOffset().y + by}));
        driver->advance(1);
        for (const auto& child : detail->datablockViewControllers()) {
            auto* block = dynamic_cast<DatablockSummaryViewController*>(child.get());
            if (!block) continue;
            auto& table = *block->tableView();
            // The sheet's content scrolls and the blocks travel with it; a block's own table must
            // stay at offset zero, or its rows would slide within the block.
            EXPECT_EQ(table.contentOffset().y, 0) << block->title();
            EXPECT_EQ(table.bounds().height(), table.contentSize().height) << block->title();
            for (const auto& cell : table.visibleCells()) {
                const auto inside = cell->convert(cell->bounds(), &table);
                EXPECT_LE(inside.maxY(), table.bounds().maxY()) << "a row cut by its block";
            }
        }
    }
    ASSERT_TRUE(
        driver->saveSnapshot((fs::temp_directory_path() / "plx-report-tablet-sheet-scrolled.png").string()));
}

// A delete or a duplicate run from the side sheet reloads the grid; the row
// of the record the sheet then shows is marked again as the one shown.
TEST_F(IPadQuickViewScreenTest, AfterADeleteOrADuplicateInTheSideSheetTheGridMarksTheRecordItShows) {
    for (const std::string action : {"Delete", "Duplicate"}) {
        SCOPED_TRACE(action);
        open();
        auto& body = grid().gridView().tableView();
        auto& listing = dynamic_cast<QuickViewPresenter&>(*screen->presenter());
        // The ID is copied before anything happens, because after the delete row 3 stands for
        // another record. In the second round the store already lacks the record deleted in the
        // first, so this is read afresh.
        const auto acted = listing.record(Foundation::IndexPath::forRow(3, 0))->recordID;
        auto tapped = driver->tapCell(body, 0, 3);
        ASSERT_TRUE(tapped) << tapped.message();
        driver->advance(1);
        auto sheet =
            std::dynamic_pointer_cast<UIKit::UINavigationController>(screen->presentedViewController());
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(body.indexPathForSelectedRow()) << "the tapped row is marked";
        // The sheet's "…" lists the record's actions; the chosen one asks first.
        tapped = driver->tapBarButton("More");
        ASSERT_TRUE(tapped) << tapped.message();
        driver->advance(1);
        // The first tap picks the action from the menu, the second answers the question it asks;
        // both buttons carry the action's name.
        ASSERT_TRUE(driver->tapAlertAction(action));
        driver->advance(1);
        ASSERT_TRUE(driver->tapAlertAction(action));
        driver->advance(1.1);
        driver->advance(3);

        ASSERT_EQ(screen->presentedViewController(), sheet) << "the sheet stays";
        auto detail = std::dynamic_pointer_cast<DetailViewController>(sheet->topViewController());
        ASSERT_TRUE(detail);
        const auto shown = dynamic_cast<DetailViewPresenter&>(*detail->presenter()).currentRecord();
        ASSERT_TRUE(shown);
        // After a delete the sheet has to move on to another record. For a duplicate no particular
        // record is demanded here, just that the grid's mark agrees with whatever the sheet shows.
        if (action == "Delete") {
            EXPECT_NE(shown->recordID, acted) << "the next record takes the deleted one's place";
        }
        // The marked row is looked up rather than assumed to be row 3, since the reload may have
        // moved the records. Its record is compared with the sheet's by ID, and exactly one row
        // may carry the mark.
        const auto marked = body.indexPathForSelectedRow();
        ASSERT_TRUE(marked) << "no grid row is marked as the one shown";
        EXPECT_EQ(listing.record(*marked)->recordID, shown->recordID);
        EXPECT_EQ(body.indexPathsForSelectedRows().size(), 1u);
        ASSERT_TRUE(driver->saveSnapshot(
            (fs::temp_directory_path() / ("plx-report-tablet-after-" + action + ".png")).string()));
        driver.reset();
        screen.reset();
    }
}

// A delete far down the tablet's grid, from the record's side sheet: the
// grid keeps its place and the rows in view afterwards are those in view
// before, in their places, less the deleted one (not row 1, nor rows some
// places further on).
TEST_F(IPadQuickViewScreenTest, ADeleteFarDownTheGridShowsTheRowsThatWereInViewLessTheDeletedOne) {
    open();
    auto& body = grid().gridView().tableView();
    auto& listing = dynamic_cast<QuickViewPresenter&>(*screen->presenter());
    // The table may stop short of 3000 points if its content is not that long, so the offset
    // actually reached is checked below before the test relies on being far down.
    ASSERT_TRUE(driver->scroll(body, {0, 3000}));
    driver->advance(1);
    auto idAt = [&](long row) {
        const auto record = listing.record(Foundation::IndexPath::forRow(row, 0));
        return record ? record->recordID : std::string();
    };
    // Collects the rows that lie wholly in view, each with its distance from the top of the
    // visible area. The ID tells whether the same records are shown, and the distance whether they
    // stand where they stood. Rows cut by either edge are left out, because a small shift could
    // add or drop them.
    auto inView = [&] {
        std::vector<std::pair<std::string, double>> shown;
        for (const auto& path : body.indexPathsForVisibleRows()) {
            auto cell = body.cellForRow(path);
            if (!cell) continue;
            const double top = cell->frame().origin.y - body.contentOffset().y;
            const double bottom = top + cell->frame().size.height;
            if (top >= 0 && bottom <= body.bounds().size.height) shown.emplace_back(idAt(path.row), top);
        }
        return shown;
    };
    const auto before = inView();
    ASSERT_GE(before.size(), 4u);
    ASSERT_GT(body.contentOffset().y, 1000) << "far down the grid";
    // The second row is deleted, not the first, so that the top row survives and its place on
    // screen can be compared at the end.
    const std::string deleted = before[1].first;
    long at = -1;
    for (const auto& path : body.indexPathsForVisibleRows())
        if (idAt(path.row) == deleted) at = path.row;
    ASSERT_GE(at, 0);
    deleteInTheSideSheet(body, at);
    if (HasFatalFailure()) return;

    const auto after = inView();
    std::vector<std::string> expected, shown;
    // The rows expected afterwards, in their old order. If A, B, C and D were in view and B is
    // deleted, this gives A, C, D.
    for (const auto& [id, top] : before)
        if (id != deleted) expected.push_back(id);
    for (const auto& [id, top] : after) shown.push_back(id);
    EXPECT_EQ(std::find(shown.begin(), shown.end(), deleted), shown.end())
        << "the deleted record still shown";
    ASSERT_GE(shown.size(), expected.size()) << ::testing::PrintToString(shown);
    // Only the leading rows are compared, because the gap left by the deleted row lets others move
    // up from below: with A, C, D expected, A, C, D, E is right as well.
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + static_cast<long>(expected.size())),
              expected)
        << "the rows in view moved";
    ASSERT_FALSE(after.empty());
    // The same records could still have jumped by part of a row, so the top one must also be
    // within a point of its old distance from the edge.
    EXPECT_NEAR(after.front().second, before.front().second, 1.0) << "the top row moved on screen";
}

// A delete of several rows picked far down the grid, from the selection's
// header: the grid keeps its place and shows the rows that were in view,
// less the deleted ones, once selection mode ends.
TEST_F(IPadQuickViewScreenTest, ASelectionDeletedFarDownTheGridKeepsTheRowsThatWereInView) {
    using namespace report_fixture;
    open();
    driver->advance(1);  // the bar's buttons come a turn after the report
    auto& body = grid().gridView().tableView();
    auto& listing = dynamic_cast<QuickViewPresenter&>(*screen->presenter());
    ASSERT_TRUE(driver->scroll(body, {0, 3000}));
    driver->advance(1);
    ASSERT_GT(body.contentOffset().y, 1000) << "far down the grid";
    auto tapped = driver->tapBarButton("Select");
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(1);
    // Taken with selection mode already on, so that the comparison after the taps shows the effect
    // of picking rows and nothing else.
    const auto before = rowsInView(*driver, body, listing);
    ASSERT_GE(before.size(), 6u);
    // The second and fourth rows in view, and the top one.
    const std::set<std::string> deleted{before[0].first, before[1].first, before[3].first};
    // A set goes through its IDs in sorted order, not in the order on screen, so each ID's row is
    // looked up before the tap.
    for (const auto& id : deleted) {
        const long at = rowInView(body, listing, id);
        ASSERT_GE(at, 0);
        tapped = driver->tapCell(body, 0, at);
        ASSERT_TRUE(tapped) << tapped.message();
    }
    driver->pump();
    ASSERT_EQ(screen->selectedIndexPaths().size(), deleted.size());
    EXPECT_EQ(rowsInView(*driver, body, listing), before) << "picking rows moves none";
    const auto offered = headerButtonTitles();
    const auto deleteAt = std::find(offered.begin(), offered.end(), "Delete");
    ASSERT_NE(deleteAt, offered.end());
    ASSERT_TRUE(driver->tap(*screen->reportHeaderView()->buttons()[std::size_t(deleteAt - offered.begin())]));
    driver->advance(1);
    tapped = driver->tapAlertAction("Delete");
    ASSERT_TRUE(tapped) << "the confirmation: " << tapped.message();
    for (int second = 0; second < 10; ++second) driver->advance(1);

    EXPECT_FALSE(screen->isEditing());
    // Three of the 300 records are gone, which leaves 297. Just the total is looked for, since the
    // number of rows loaded after the reload is not what this test is about.
    EXPECT_NE(footerText().find("of 297"), std::string::npos) << footerText();
    expectTheRowsInViewLess(before, rowsInView(*driver, body, listing), deleted);
}

// A tablet bulk edit chooses its fields in a popover over the grid, Proceed
// disabled until one is chosen, and the form's Submit brings the grid back
// with its column titles whole: their arrows, hidden while rows were
// picked, show again beside titles as wide as before.
TEST_F(IPadQuickViewScreenTest, BulkEditChoosesItsFieldsInAPopoverOverTheGrid) {
    open();
    driver->advance(1);
    // Checks every column title and returns the widths of their labels. It runs before rows are
    // picked and again after the form closes, so the same conditions hold at both times and the
    // two lists can be compared.
    auto titleWidths = [&] {
        std::vector<double> widths;
        for (const auto& title : grid().gridView().columnHeader().titleViews()) {
            const auto& label = title->titleLabel();
            SCOPED_TRACE(label.text());
            EXPECT_FALSE(label.isTruncated());
            // Half a point is allowed for rounding. The label has to be as wide as its text needs,
            // and a title that can be tapped must show its arrow starting no earlier than the
            // label's end.
            EXPECT_GE(label.bounds().width() + 0.5, label.intrinsicContentSize().width);
            if (title->supportTapAction()) {
                EXPECT_FALSE(title->arrowImage().isHidden());
                EXPECT_GE(title->arrowImage().frame().minX() + 0.5, label.frame().maxX());
            }
            widths.push_back(label.bounds().width());
        }
        return widths;
    };
    const auto before = titleWidths();
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(driver->tapBarButton("Select"));
    driver->advance(1);
    auto& body = grid().gridView().tableView();
    ASSERT_TRUE(driver->tapCell(body, 0, 0));
    ASSERT_TRUE(driver->tapCell(body, 0, 1));
    driver->pump();
    ASSERT_EQ(screen->selectedIndexPaths().size(), 2u);
    const auto offered = headerButtonTitles();
    const auto editAt = std::find(offered.begin(), offered.end(), "Edit");
    ASSERT_NE(editAt, offered.end()) << "bulk edit is offered";
    ASSERT_TRUE(driver->tap(*screen->reportHeaderView()->buttons()[std::size_t(editAt - offered.begin())]));
    driver->advance(1);

    auto popover =
        std::dynamic_pointer_cast<UIKit::UINavigationController>(screen->presentedViewController());
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->modalPresentationStyle(), UIKit::UIModalPresentationStyle::popover);
    auto chooser = std::dynamic_pointer_cast<IpadBulkEditActionViewController>(popover->topViewController());
    ASSERT_TRUE(chooser) << "the tablet's own field chooser, not the phone's list";
    EXPECT_EQ(chooser->title(), "Select fields");
    ASSERT_TRUE(chooser->proceedButton());
    EXPECT_EQ(chooser->proceedButton()->title(), "Proceed");
    EXPECT_FALSE(chooser->proceedButton()->isEnabled());
    auto* search = dynamic_cast<UIKit::UISearchBar*>(driver->findViewByClass("UISearchBar"));
    ASSERT_TRUE(search);
    EXPECT_EQ(search->placeholder(), std::optional<std::string>("Search"))
        << "the field search says what it is";
    ASSERT_TRUE(
        driver->saveSnapshot((fs::temp_directory_path() / "plx-report-tablet-bulkedit.png").string()));

    // The picked rows are tinted across the grid, not in their check cell only.
    const auto shot = driver->snapshot();
    ASSERT_TRUE(shot);
    // Reads one pixel near the right end of the row's visible part, 20 points in and 4 up, and
    // returns its blue less its red. White or grey gives about 0 and a blue tint a positive
    // number. Points are multiplied by the picture's scale to get pixels: at a scale of 2, a right
    // edge at 1000 points is read at pixel 1960.
    auto paper = [&](long row) {
        const auto cell = body.cellForRow(Foundation::IndexPath::forRow(row, 0));
        const auto frame = driver->visibleRect(*cell);
        const auto pixel = shot->bitmap().pixel(int((frame.maxX() - 20) * shot->scale()),
                                                int((frame.maxY() - 4) * shot->scale()));
        return pixel.blueComponent() - pixel.redComponent();
    };
    EXPECT_GT(paper(0), 0.1) << "a picked row's far end is tinted";
    EXPECT_GT(paper(1), 0.1);
    // Row 2 was not picked and serves as the control: without it a grid tinted all over would
    // pass.
    EXPECT_LT(paper(2), 0.05) << "a row not picked is not";

    // The form edits the two records: an edit's title, its one Submit, and
    // nothing of a new entry (no Reset, no draft).
    auto chosen = driver->tapText("Hours");
    ASSERT_TRUE(chosen) << chosen.message();
    driver->advance(1);
    ASSERT_TRUE(chooser->proceedButton()->isEnabled());
    ASSERT_TRUE(driver->tapBarButton("Proceed"));
    driver->advance(2);
    const auto texts = driver->visibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Edit Work Order"), texts.end()) << "an edit's title";
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Add Work Order"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Hours"), texts.end()) << "the chosen field";
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Submit"), texts.end());
    // "Technician" is a field of the same form that was not chosen, so its absence shows that the
    // form is cut down to the chosen fields.
    for (const char* absent : {"Reset", "Save as Draft", "Technician"})
        EXPECT_EQ(std::find(texts.begin(), texts.end(), absent), texts.end()) << absent;
    // The tap is expected to fail, which is how the test shows that the button is not there.
    EXPECT_FALSE(driver->tapBarButton("show_drafts")) << "no drafts of a new entry";
    ASSERT_TRUE(
        driver->saveSnapshot((fs::temp_directory_path() / "plx-report-tablet-bulkedit-form.png").string()));

    auto typed = driver->typeInto("Hours", "3");
    ASSERT_TRUE(typed) << typed.message();
    auto submitted = driver->tapText("Submit");
    ASSERT_TRUE(submitted) << submitted.message();
    driver->advance(3);
    ASSERT_EQ(driver->topViewController().get(), screen.get()) << "the form closes on the grid";
    EXPECT_FALSE(grid().gridView().columnHeader().isEditing());
    // The widths must be equal to the last digit, with no tolerance: the titles return to the
    // layout they had before selection.
    EXPECT_EQ(titleWidths(), before) << "the titles as wide as before the rows were picked";
}

// A bulk edit whose chosen field is required and left empty is refused as
// every other road refuses it: the form says so beside the field and stays,
// and no record loses its value.
TEST_F(IPadQuickViewScreenTest, ABulkEditLeavingARequiredFieldEmptyIsRefusedAndChangesNoRecord) {
    // The sample's work orders with their technician required.
    const auto copy = fs::temp_directory_path() / ("plx-tablet-required-" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(fs::path(plx::build::resourcesDir()) / "sample-app", copy, fs::copy_options::recursive);
    const auto formFile = copy / "apps/plexora_demo/field_service/forms/Add_Work_Order.json";
    // Reading inside a function closes the input stream before the same file is opened for
    // writing.
    auto form = [&] {
        std::ifstream in(formFile);
        return nlohmann::json::parse(in);
    }();
    for (auto& field : form["fields"])
        if (field["linkName"] == "Technician") field["required"] = true;
    std::ofstream(formFile) << form.dump();
    // SetUp has already built a backend over the unchanged sample. The locator is reset and
    // pointed at the copy, and the new backend is registered before open(), so the listing and the
    // form both work with the required field. The data folder stays the fixture's, which TearDown
    // removes.
    RR::ServiceLocator::reset();
    RR::ServiceLocator::setDefaultBackendFolders(copy, m_data);
    backend = RR::ServiceLocator::defaultBackend();
    RR::ServiceLocator::setBackend(backend);
    // Reads the technicians from the stored form records and not from the grid, so a value lost in
    // the store would be noticed even if the screen still showed it. A record without that field
    // gets no entry, and losing one would make the maps differ.
    auto technicians = [&] {
        std::map<std::string, std::string> byRecord;
        auto stored = backend->formRecords("plexora_demo", "field_service", "Add_Work_Order");
        EXPECT_TRUE(stored);
        if (stored)
            for (const auto& [id, values] : *stored)
                for (const auto& [name, text] : values)
                    if (name == "Technician") byRecord[id] = text;
        return byRecord;
    };

    open();
    driver->advance(1);
    const auto before = technicians();
    // Two empty maps would be equal, so the comparison at the end means something only if there
    // were technicians to begin with.
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(driver->tapBarButton("Select"));
    driver->advance(1);
    auto& body = grid().gridView().tableView();
    ASSERT_TRUE(driver->tapCell(body, 0, 0));
    ASSERT_TRUE(driver->tapCell(body, 0, 1));
    driver->pump();
    const auto offered = headerButtonTitles();
    const auto editAt = std::find(offered.begin(), offered.end(), "Edit");
    ASSERT_NE(editAt, offered.end());
    ASSERT_TRUE(driver->tap(*screen->reportHeaderView()->buttons()[std::size_t(editAt - offered.begin())]));
    driver->advance(1);
    auto chosen = driver->tapText("Technician");
    ASSERT_TRUE(chosen) << chosen.message();
    driver->advance(1);
    // Nothing is typed into the field before Submit, so the form sends the required field empty
    // for both records.
    ASSERT_TRUE(driver->tapBarButton("Proceed"));
    driver->advance(2);
    auto submitted = driver->tapText("Submit");
    ASSERT_TRUE(submitted) << submitted.message();
    driver->advance(3);
    const auto texts = driver->visibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Please enter a value for Technician"), texts.end())
        << driver->dump();
    EXPECT_NE(driver->topViewController().get(), screen.get()) << "the form stays to be mended";
    EXPECT_EQ(technicians(), before) << "no record lost its technician";
    // The screens built on the copied sample are released before its folder is deleted.
    driver.reset();
    screen.reset();
    fs::remove_all(copy);
}

// Goes through one selection from start to end: enter from the bar, select all, start a delete and
// decline it, then cancel. The footer, the header's buttons and the list of picked rows are
// checked together at each stage, because all three have to follow the same selection.
TEST_F(IPadQuickViewScreenTest, SelectInTheBarPicksRowsForTheBulkActionsOnly) {
    open();
    driver->advance(1);  // the bar's buttons come a turn after the report
    ASSERT_FALSE(screen->isEditing());
    auto tapped = driver->tapBarButton("Select");
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(1);
    ASSERT_TRUE(screen->isEditing());
    EXPECT_TRUE(rightBarTitles().empty()) << "a grid selects all from its own header";
    ASSERT_TRUE(screen->navigationItem().leftBarButtonItem());
    EXPECT_EQ(screen->navigationItem().leftBarButtonItem()->title(), "Cancel");
    EXPECT_EQ(footerText(), "0 of 300 selected");

    // Only bulk kinds, never add, edit, view or the report's own actions.
    const auto offered = headerButtonTitles();
    ASSERT_FALSE(offered.empty());
    // The header's titles alone do not tell what kind of action stands behind them, so the kinds
    // are read from the actions themselves. An action without a menu item ends the test before the
    // item is used.
    for (const auto& action : screen->multiRecordActions()) {
        ASSERT_TRUE(action.item);
        using K = RR::Reports::MenuItem::Kind;
        EXPECT_TRUE(action.item->kind == K::export_ || action.item->kind == K::customAction ||
                    action.item->kind == K::delete_ || action.item->kind == K::duplicate ||
                    action.item->kind == K::print || action.item->kind == K::bulkEdit)
            << action.title();
    }
    EXPECT_FALSE(headerButtonsEnabled()) << "nothing picked yet";

    auto& accessory = grid().gridView().columnHeader().accessoryView();
    ASSERT_TRUE(driver->tap(accessory.selectAllButton()));
    // Select all takes the rows that are loaded, 50, and not the 300 the report holds; the footer
    // has to say so.
    EXPECT_EQ(screen->selectedIndexPaths().size(), 50u);
    EXPECT_EQ(footerText(), "50 of 300 selected");
    EXPECT_TRUE(headerButtonsEnabled());

    // A bulk action runs on the picked records: delete asks first.
    const auto deleteAt = std::find(offered.begin(), offered.end(), "Delete");
    ASSERT_NE(deleteAt, offered.end());
    ASSERT_TRUE(driver->tap(*screen->reportHeaderView()->buttons()[std::size_t(deleteAt - offered.begin())]));
    driver->advance(1);
    EXPECT_TRUE(driver->alert()) << "the deletion is confirmed first";
    ASSERT_TRUE(driver->tapOutsidePopover()) << "declined by a tap beside its popover";
    driver->advance(1);

    ASSERT_TRUE(screen->isEditing()) << "a declined action keeps the picked rows";
    EXPECT_FALSE(driver->alert());
    tapped = driver->tapBarButton("Cancel");
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(1);
    EXPECT_FALSE(screen->isEditing());
    // The screen keeps its own list of picked rows beside the table's selection. Both have to be
    // empty after Cancel, or the next selection would start with rows still picked in one of them.
    EXPECT_TRUE(screen->selectedIndexPaths().empty());
    EXPECT_TRUE(grid().gridView().tableView().indexPathsForSelectedRows().empty());
    EXPECT_EQ(footerText(), "50 of 300");
}

TEST_F(IPadQuickViewScreenTest, AListSelectsAtMostOneThousandAndSwapsToDeselectAll) {
    // 1,500 records as a list (the data block lists no grid fields).
    RR::ListReport report;
    report.meta.displayName = "Big";
    report.baseReport = RR::Reports::BaseReport{};
    RR::Reports::DataBlock block;
    block.panel = OMLKit::PagePanel{};
    // A panel marked list-only makes the module build the list child instead of the grid, which
    // the cast after open() confirms. The delete entry in the overflow menu gives the selection an
    // action to offer.
    block.listOnly = true;
    block.menuActions[RR::Reports::MenuPosition::overflowMenu] = {
        RR::Reports::MenuItem{RR::Reports::MenuItem::Kind::delete_}};
    report.baseReport->dataBlocks = {block};
    std::vector<RR::Reports::Record> records(1500);
    // IDs run from "0" to "1499", so the 1,500 records are distinct. The total is set to the same
    // number, so every record counts as loaded.
    for (std::size_t i = 0; i < records.size(); ++i) records[i].recordID = std::to_string(i);
    report.records.appendChunk(std::move(records));
    report.totalRecords = 1500;
    open(std::make_shared<const RR::ListReport>(report));
    ASSERT_TRUE(dynamic_cast<ListReportViewController*>(screen->childReport().get()));
    EXPECT_FALSE(screen->titleSeperator()->isHidden());

    // Selection mode is switched on directly instead of through the bar, as the way into it is
    // covered by the grid's test.
    screen->setEditing(true, false);
    driver->advance(1);
    EXPECT_EQ(rightBarTitles(), std::vector<std::string>{"Select all"});
    ASSERT_TRUE(driver->tapBarButton("Select all"));
    driver->advance(1);
    // The cap takes the first thousand rows, so the last picked one has the zero-based index 999
    // and the remaining 500 stay unpicked. The toast shows at the same time and canSelectMore()
    // turns false.
    EXPECT_EQ(screen->selectedIndexPaths().size(), 1000u);
    EXPECT_EQ(screen->selectedIndexPaths().back(), Foundation::IndexPath::forRow(999, 0));
    EXPECT_FALSE(screen->canSelectMore());
    EXPECT_FALSE(screen->selectAllToastLabel()->isHidden());
    EXPECT_EQ(rightBarTitles(), std::vector<std::string>{"Deselect all"}) << "at the cap, more are loaded";

    ASSERT_TRUE(driver->tapBarButton("Deselect all"));
    driver->advance(1);
    // Deselecting undoes all the signs of the cap together: the picked rows, the toast and the
    // button's title, which offers select all again.
    EXPECT_TRUE(screen->selectedIndexPaths().empty());
    EXPECT_TRUE(screen->selectAllToastLabel()->isHidden());
    EXPECT_EQ(rightBarTitles(), std::vector<std::string>{"Select all"});
}

TEST_F(IPadQuickViewScreenTest, WithoutNetworkAnOnlineReportLosesItsButtonsButKeepsItsTitle) {
    open();
    driver->advance(1);
    // Makes sure there are buttons to lose; without this the later check would also pass on a bar
    // that never had any.
    EXPECT_FALSE(rightBarTitles().empty());
    RR::setNetworkAvailable(false);
    // The report is shown again with the data it already has, and the bar is judged after that.
    // The title is checked too, since an update that cleared the whole navigation item would take
    // it along.
    screen->showReport(screen->dataSource(), false);
    driver->advance(1);
    EXPECT_TRUE(rightBarTitles().empty());
    EXPECT_EQ(screen->navigationItem().title(), "All Work Orders");
}

TEST_F(IPadQuickViewScreenTest, DismissedTabletListingFreesItsWholeModule) {
    open();
    // Weak pointers watch the parts without keeping them alive. The presenter is taken as a plain
    // reference for the same reason; it must not be used once the screen is released.
    std::weak_ptr<UIKit::UIViewController> weakScreen = screen;
    std::weak_ptr<QuickViewPresenterProtocol> weakPresenter = screen->presenter();
    std::weak_ptr<ChildReportViewControllerProtocol> weakChild = screen->childReport();
    auto& presenter = dynamic_cast<QuickViewPresenter&>(*screen->presenter());
    std::weak_ptr<QuickViewInteractorProtocol> weakInteractor = presenter.interactor();
    std::weak_ptr<QuickViewRouterProtocol> weakRouter = presenter.router();
    // A request still under way when the screen goes is the hard case: if its completion held a
    // strong reference back to the module, the parts would outlive the screen.
    ASSERT_TRUE(driver->scrollToBottom(grid().gridView().tableView()));  // a page in flight
    // The fixture's own pointer has to go before the way back, so that the navigation stack is
    // what holds the screen. Otherwise it could not expire, however well the module cleaned up.
    screen.reset();
    ASSERT_TRUE(driver->tapBack());
    driver->advance(2);
    // The driver goes before the check because it owns the window and the navigation. One more
    // turn of the loop then lets work already queued finish and drop what it holds.
    driver.reset();
    RuntimeFixture::pump();
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakPresenter.expired());
    EXPECT_TRUE(weakInteractor.expired());
    EXPECT_TRUE(weakRouter.expired());
    EXPECT_TRUE(weakChild.expired());
}

}  // namespace tabletlisting

namespace tabletlisting {

// In the side sheet a record's blocks grow with their rows as they are
// measured, and nothing breaks on the way (the test fails on a broken
// constraint): the summary block is as tall as its rows, every comment
// shows, none is cut under the block's edge.
TEST_F(IPadQuickViewScreenTest, TheSideSheetShowsEveryCommentOfTheRecord) {
    const auto sample = fs::temp_directory_path() / ("plx-tablet-comments-" + std::to_string(::getpid()));
    fs::remove_all(sample);
    fs::copy(fs::path(plx::build::resourcesDir()) / "sample-app", sample, fs::copy_options::recursive);
    const auto reportFile = sample / "apps/plexora_demo/field_service/reports/All_Work_Orders.json";
    std::string text;
    {
        std::ifstream in(reportFile);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The next step inserts text at index 1, which is right just when the brace is the very first
    // character. For example {"a": 1} becomes {"comments": true,"a": 1}; the comma also relies on
    // the object having further members.
    ASSERT_EQ(text.front(), '{');
    text.insert(1, "\"comments\": true,");
    std::ofstream(reportFile, std::ios::trunc) << text;
    // The data folder lies inside the copy, so deleting the copy at the end removes the stored
    // comments with it.
    RR::ServiceLocator::setDefaultBackendFolders(sample, sample / "data");
    backend = RR::ServiceLocator::defaultBackend();
    RR::ServiceLocator::setBackend(backend);

    open();
    auto& listing = dynamic_cast<QuickViewPresenter&>(*screen->presenter());
    const auto record = listing.record(Foundation::IndexPath::forRow(1, 0));
    ASSERT_TRUE(record);
    // The scope and the record's ID together say where a comment belongs; these names are those of
    // the report opened above.
    const RR::CommentScope scope{"plexora_demo", "field_service", "All_Work_Orders"};
    const std::vector<std::string> notes{"Gate code is 4417", "Ring the bell twice", "Dog on site",
                                         "Keys at reception", "Ladder needed"};
    // The comments are stored, each waited for, before the record is opened, so the sheet finds
    // all five when it loads.
    for (const auto& note : notes)
        ASSERT_TRUE(backend->addComment(scope, record->recordID, note, std::nullopt).wait());

    auto tapped = driver->tapCell(grid().gridView().tableView(), 0, 1);
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(2);
    auto sheet = std::dynamic_pointer_cast<UIKit::UINavigationController>(screen->presentedViewController());
    ASSERT_TRUE(sheet);
    auto detail = std::dynamic_pointer_cast<DetailViewController>(sheet->topViewController());
    ASSERT_TRUE(detail);
    CommentViewController* comments = nullptr;
    // The blocks are of several kinds; the comments are picked out by their class and not by
    // position, so reordering the blocks does not matter here.
    for (const auto& child : detail->datablockViewControllers())
        if (auto* found = dynamic_cast<CommentViewController*>(child.get())) comments = found;
    ASSERT_TRUE(comments) << "the sheet holds the record's comments";
    // Each summary block as tall as its rows, the first taller than the
    // 200 points it starts at.
    UIKit::CGFloat tallest = 0;
    for (const auto& child : detail->datablockViewControllers()) {
        auto* block = dynamic_cast<DatablockSummaryViewController*>(child.get());
        if (!block) continue;
        const auto& rows = *block->tableView();
        tallest = std::max(tallest, rows.contentSize().height);
        EXPECT_DOUBLE_EQ(block->view()->bounds().height(), rows.contentSize().height)
            << "the block as tall as its rows";
    }
    // Shows that at least one summary block really grew. If all of them fitted into the starting
    // height, the equality above would say little about growing.
    EXPECT_GT(tallest, 200);
    auto& table = *comments->tableView();
    ASSERT_EQ(table.numberOfRows(0), 5);
    EXPECT_GE(table.bounds().height(), table.contentSize().height) << "the block is as tall as its rows";
    // A table normally keeps cells just for the rows in sight, so five visible cells mean that no
    // comment is left waiting outside the block.
    EXPECT_EQ(table.visibleCells().size(), 5u);
    for (const auto& cell : table.visibleCells()) {
        // Measured against the block's outer view and not the table, since a table taller than its
        // block would still hide its last rows.
        const auto inside = cell->convert(cell->bounds(), comments->view().get());
        EXPECT_LE(inside.maxY(), comments->view()->bounds().maxY()) << "a comment cut by its block";
    }
    // Scrolled to its end, the sheet shows the last comment too.
    auto& content = *detail->contentScrollView();
    // The end is the content's height less the visible height, and never below 0: content of 900
    // in a view of 700 scrolls to 200, while content of 500 stays at 0.
    ASSERT_TRUE(driver->scroll(
        content, {0, std::max<UIKit::CGFloat>(0, content.contentSize().height - content.bounds().height())}));
    driver->advance(1);
    const auto shown = driver->visibleTexts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), notes.back()), shown.end()) << driver->dump();
    fs::remove_all(sample);
}

}  // namespace tabletlisting

namespace tabletlisting {

// Touches beside the side sheet reach the grid: a row's "…" lists that
// record's actions over the sheet, the grid's filter opens its screen there,
// and the sheet stays.
TEST_F(IPadQuickViewScreenTest, TheGridsMenusBesideTheSideSheetOpenOverTheSheet) {
    open();
    auto& body = grid().gridView().tableView();
    ASSERT_TRUE(driver->tapCell(body, 0, 3));
    driver->advance(1);
    const auto sheet = screen->presentedViewController();
    ASSERT_TRUE(sheet);
    // Row 1 is not the record in the sheet, which is row 3, so the menu has to come from the
    // touched row while the sheet keeps its own record.
    auto* row = dynamic_cast<UIGridViewCell*>(body.cellForRow(Foundation::IndexPath::forRow(1, 0)).get());
    ASSERT_TRUE(row);
    auto tapped = driver->tap(row->leftAccessoryView().overflowButton());
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(1);
    const auto menu = driver->alert();
    ASSERT_TRUE(menu) << "the record's actions are offered";
    // A popover is closed by a tap beside it, as is done below, so it needs no Cancel entry. The
    // title is looked up through the translator, so the check holds in the language the test runs
    // in.
    EXPECT_THAT(menu->actions, ::testing::Not(::testing::Contains(KQLocalizedString("ui.label.cancel"))))
        << "its popover has no Cancel row";
    EXPECT_GT(menu->actions.size(), 1u);
    EXPECT_EQ(screen->presentedViewController(), sheet) << "the sheet stays under the menu";
    ASSERT_TRUE(driver->tapOutsidePopover());
    driver->advance(1);

    // The grid's own bar: its filter opens over the sheet too.
    auto filter = driver->tapBarButton("Filter");
    ASSERT_TRUE(filter) << filter.message();
    driver->advance(1);
    // The filter is looked for on the sheet: that is the controller free to present it while the
    // listing holds the sheet.
    auto shown = std::dynamic_pointer_cast<UIKit::UINavigationController>(sheet->presentedViewController());
    ASSERT_TRUE(shown) << "the filter screen shows";
    EXPECT_EQ(shown->topViewController()->className(), "AutoFilterViewController");
}

}  // namespace tabletlisting

namespace tabletlisting {

// Scrolled to its end, the grid's last row stands clear of the floating
// count in the corner.
TEST_F(IPadQuickViewScreenTest, TheLastRowScrollsClearOfTheFloatingCount) {
    open();
    auto& body = grid().gridView().tableView();
    // Five more pages of 50 take the grid from 50 rows to 300. The limit of ten rounds ends the
    // loop if paging stalls, and the count is then reported by the check after it.
    for (int page = 0; page < 10 && body.numberOfRows(0) < 300; ++page) {
        ASSERT_TRUE(driver->scrollToBottom(body));
        driver->advance(1);
    }
    ASSERT_EQ(body.numberOfRows(0), 300);
    // The last page made the content longer, so the grid is scrolled once more to reach its real
    // end. Row 299 is the last one, counting from zero.
    ASSERT_TRUE(driver->scrollToBottom(body));
    driver->advance(1);
    const auto last = body.cellForRow(Foundation::IndexPath::forRow(299, 0));
    ASSERT_TRUE(last);
    const auto footer = screen->floatingFooterView();
    ASSERT_TRUE(footer->window());
    EXPECT_EQ(footerText(), "300 of 300");
    // Both rectangles come from visibleRect, so they are in the same coordinates and can be
    // intersected although the two views have different parents.
    const auto row = driver->visibleRect(*last);
    const auto count = driver->visibleRect(*footer);
    EXPECT_TRUE(row.intersection(count).isEmpty())
        << "row at " << row.minY() << "-" << row.maxY() << ", count from " << count.minY();
}

// The count floats in a band of its own under the grid: at the top, far
// down and at the end, no row in view stands under it, on either reading
// side.
TEST_F(IPadQuickViewScreenTest, NoRowInViewStandsUnderTheFloatingCount) {
    for (auto direction : {UIKit::UIUserInterfaceLayoutDirection::leftToRight,
                           UIKit::UIUserInterfaceLayoutDirection::rightToLeft}) {
        SCOPED_TRACE(direction == UIKit::UIUserInterfaceLayoutDirection::rightToLeft ? "right to left"
                                                                                     : "left to right");
        // Lives for one round, so the layout direction is put back before the next round sets its
        // own.
        UIKit::ScopedPlatformSettings settings;
        UIKit::PlatformSettings::setLayoutDirection(direction);
        open();
        driver->advance(1);
        auto& body = grid().gridView().tableView();
        const auto footer = screen->floatingFooterView();
        ASSERT_TRUE(footer->window());
        // Compares the count with every row in view. The footer's rectangle is fetched on every
        // call, and it must not be empty: an empty rectangle meets nothing, so a hidden count
        // would pass.
        const auto clear = [&](const char* where) {
            SCOPED_TRACE(where);
            const auto count = driver->visibleRect(*footer);
            ASSERT_FALSE(count.isEmpty()) << "the count is in sight";
            const auto rows = body.indexPathsForVisibleRows();
            ASSERT_FALSE(rows.empty());
            for (const auto& path : rows) {
                const auto cell = body.cellForRow(path);
                ASSERT_TRUE(cell);
                const auto row = driver->visibleRect(*cell);
                EXPECT_TRUE(row.intersection(count).isEmpty())
                    << "row " << path.row << " at " << row.minY() << "-" << row.maxY() << ", count from "
                    << count.minY();
            }
        };
        clear("at the top");
        ASSERT_TRUE(driver->scroll(body, {0, 1000}));
        driver->advance(1);
        clear("far down");
        // Loads all 300 records first, so that the end checked below is the end of the report and
        // not of a page.
        for (int page = 0; page < 10 && body.numberOfRows(0) < 300; ++page) {
            ASSERT_TRUE(driver->scrollToBottom(body));
            driver->advance(1);
        }
        ASSERT_TRUE(driver->scrollToBottom(body));
        driver->advance(1);
        clear("at the end");
        driver.reset();
        screen.reset();
    }
}

// The column chooser opened from the grid header's eye, at the grid's
// leading edge in both directions, marks each row by whether its column is
// shown: a column hidden from its title is the one row left unmarked. The
// marks stand at the rows' leading edge and the names after them.
TEST_F(IPadQuickViewScreenTest, TheColumnChoosersRowsMarkWhichColumnsAreShown) {
    for (auto direction : {UIKit::UIUserInterfaceLayoutDirection::leftToRight,
                           UIKit::UIUserInterfaceLayoutDirection::rightToLeft}) {
        const bool rtl = direction == UIKit::UIUserInterfaceLayoutDirection::rightToLeft;
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        UIKit::ScopedPlatformSettings settings;
        UIKit::PlatformSettings::setLayoutDirection(direction);
        open();
        driver->advance(1);
        auto& gridView = grid().gridView();
        ASSERT_GE(gridView.columnHeader().titleViews().size(), 2u);
        // Copied as text, because the title view itself is gone once its column is hidden, and the
        // name is needed later to find the column's row in the chooser.
        const std::string hidden = gridView.columnHeader().titleViews()[1]->titleLabel().text();
        auto tapped = driver->tapText(hidden);
        ASSERT_TRUE(tapped) << tapped.message();
        driver->advance(1);
        tapped = driver->tapAlertAction("Hide Column");
        ASSERT_TRUE(tapped) << tapped.message();
        for (int second = 0; second < 3; ++second) driver->advance(1);

        // The button is found by its accessibility label and must be visible, as it shows no text
        // to tap. Its frame is then taken in the grid's coordinates, where the leading edge is 0
        // left to right and the grid's full width right to left.
        auto* eye = driver->findView([&](const UIKit::UIView& view) {
            return dynamic_cast<const UIKit::UIButton*>(&view) &&
                   view.accessibilityLabel() == "Show or hide columns" && driver->isVisible(view);
        });
        ASSERT_TRUE(eye) << "no visible button named \"Show or hide columns\"";
        // The eye stands at the grid's leading edge, over the titles' strip.
        const auto eyeFrame = eye->convert(eye->bounds(), &gridView);
        if (rtl)
            EXPECT_EQ(eyeFrame.maxX(), gridView.bounds().width());
        else
            EXPECT_EQ(eyeFrame.minX(), 0);
        tapped = driver->tap(*eye);
        ASSERT_TRUE(tapped) << tapped.message();
        driver->advance(1);
        auto chooser = driver->presentedController();
        ASSERT_TRUE(chooser);
        // The grid's table is still around behind the chooser, so the search is limited to tables
        // inside the presented controller's view.
        auto* list = dynamic_cast<UIKit::UITableView*>(driver->findView([&](const UIKit::UIView& view) {
            return dynamic_cast<const UIKit::UITableView*>(&view) && view.isDescendant(chooser->view().get());
        }));
        ASSERT_TRUE(list);
        std::size_t marked = 0, unmarked = 0;
        for (const auto& path : list->indexPathsForVisibleRows()) {
            const auto cell = list->cellForRow(path);
            ASSERT_TRUE(cell && cell->textLabel());
            const std::string name = cell->textLabel()->text();
            SCOPED_TRACE(name);
            // Ties every visible row to its column's state. With columns A, B and C and B hidden,
            // A and C are selected and B is not, which gives two marked and one unmarked.
            EXPECT_EQ(cell->isSelected(), name != hidden) << "marked exactly when its column is shown";
            (cell->isSelected() ? marked : unmarked) += 1;
            // The mark's room at the leading edge; the name after it.
            const auto content = cell->contentView().frame();
            // The mark takes 38 points at the leading edge and the content gets the rest. In a row
            // 300 points wide the content runs from 38 to 300 left to right, and from 0 to 262
            // right to left.
            if (rtl) {
                EXPECT_EQ(content.minX(), 0);
                EXPECT_EQ(content.maxX(), cell->bounds().width() - 38);
            } else {
                EXPECT_EQ(content.minX(), 38);
                EXPECT_EQ(content.maxX(), cell->bounds().width());
            }
            const auto label = cell->textLabel()->convert(cell->textLabel()->bounds(), cell.get());
            EXPECT_GE(label.minX(), content.minX());
            EXPECT_LE(label.maxX(), content.maxX());
        }
        EXPECT_EQ(unmarked, 1u) << "the hidden column alone";
        EXPECT_GE(marked, 1u);
        driver.reset();
        screen.reset();
    }
}

// A delete from the record's side sheet while the grid's next page is still
// out: the rows in view stay in their places, less the deleted one, before
// and after the late page answers (as asked, or as the store is now), and
// the grid then holds every record once.
TEST_F(IPadQuickViewScreenTest, ASideSheetDeleteWhileTheNextPageIsOutKeepsTheRowsThatWereInView) {
    using namespace report_fixture;
    using Answer = HeldPageService::Answer;
    // The two answers put different demands on the grid. With 50 records loaded and one deleted,
    // the old 51st becomes the store's 50th. A page as stored now that starts at position 51 then
    // begins with the old 52nd, so plain appending would lose a record; a page as asked still
    // begins with the old 51st.
    for (const auto answer : {Answer::asAsked, Answer::asStoredNow}) {
        SCOPED_TRACE(answer == Answer::asAsked ? "the page as it was asked" : "the page as the store is now");
        open();
        driver->advance(1);
        // Put in place after open(), so the listing loads its first page straight from the
        // backend. From here on a page after the first is kept back until the test answers it,
        // while refreshes, counts and deletes go through.
        auto service = std::make_shared<HeldPageService>(backend);
        RR::KQReportService::setShared(service);
        auto& body = grid().gridView().tableView();
        auto& listing = dynamic_cast<QuickViewPresenter&>(*screen->presenter());
        ASSERT_TRUE(driver->scrollToBottom(body));
        driver->advance(1);
        ASSERT_EQ(service->held.size(), 1u) << "the second page is out";
        ASSERT_GT(body.contentOffset().y, 1000) << "far down the grid";
        const auto before = rowsInView(*driver, body, listing);
        ASSERT_GE(before.size(), 4u);
        const std::string deleted = before[1].first;
        const long at = rowInView(body, listing, deleted);
        ASSERT_GE(at, 0);

        deleteInTheSideSheet(body, at);
        if (HasFatalFailure()) return;
        {
            SCOPED_TRACE("after the delete");
            expectTheRowsInViewLess(before, rowsInView(*driver, body, listing), {deleted});
        }
        // Runs until nothing is held, since an answer can make the listing ask again, and such a
        // request is held in its turn.
        while (!service->held.empty()) {
            service->answer(answer);
            driver->advance(1);
        }
        for (int second = 0; second < 3; ++second) driver->advance(1);
        {
            SCOPED_TRACE("after the page answered");
            expectTheRowsInViewLess(before, rowsInView(*driver, body, listing), {deleted});
        }
        std::vector<std::string> shown;
        for (long row = 0; row < body.numberOfRows(0); ++row) shown.push_back(recordIDAt(listing, row));
        // storedIDs() repeats the last listed report, so there must have been one; with none it
        // would read an empty optional.
        ASSERT_TRUE(service->listed);
        // The store is asked for as many records as the grid has rows. Comparing the two lists in
        // order catches a repeated record, a skipped one and a wrong order at once.
        EXPECT_EQ(shown, service->storedIDs(int(shown.size()))) << "a record twice or left out";
        EXPECT_EQ(std::find(shown.begin(), shown.end(), deleted), shown.end());
        // The plain backend is the shared service again before the next round opens its listing,
        // so that round starts without a page held by this one.
        RR::KQReportService::setShared(backend);
        driver.reset();
        screen.reset();
    }
}

// The grid opens with its first column at the reading side: on the left
// left to right, on the right right to left, its titles over their values;
// alike whether the records come before the screen slides in or while it
// slides in (then the grid comes while the screen is coming on screen).
TEST_F(IPadQuickViewScreenTest, TheGridOpensAtItsFirstColumnOnTheReadingSide) {
    for (const auto direction : {UIKit::UIUserInterfaceLayoutDirection::leftToRight,
                                 UIKit::UIUserInterfaceLayoutDirection::rightToLeft}) {
        for (const bool slides : {false, true}) {
            const bool rtl = direction == UIKit::UIUserInterfaceLayoutDirection::rightToLeft;
            SCOPED_TRACE(std::string(rtl ? "right to left" : "left to right") +
                         (slides ? ", sliding in" : ""));
            // No scoped object is needed in the loop: every round sets the direction itself, and
            // the fixture's settings member restores it when the test is over.
            UIKit::PlatformSettings::setLayoutDirection(direction);
            open(nullptr, slides);
            driver->advance(1);
            auto& gridView = grid().gridView();
            const auto& titles = gridView.columnHeader().titleViews();
            ASSERT_GE(titles.size(), 2u);
            const auto window = driver->window()->bounds();
            const auto first = titles[0]->convert(titles[0]->bounds(), driver->window().get());
            const auto second = titles[1]->convert(titles[1]->bounds(), driver->window().get());
            // If all columns fitted the window, the first one would be on screen wherever the grid
            // opened, and the checks below would prove nothing.
            ASSERT_GT(gridView.tableScrollView().contentSize().width, window.size.width)
                << "the columns overflow the screen";
            EXPECT_GE(first.origin.x, 0);
            EXPECT_LE(first.origin.x + first.size.width, window.size.width)
                << "the first column is on screen";
            // One comparison covers both directions: left to right the first title lies left of
            // the second, so both sides are false; right to left both are true.
            EXPECT_EQ(first.origin.x > second.origin.x, rtl) << "the first column on the reading side";
            // Titles and values sit in separate scroll views, so opening at the right column has
            // to move both by the same amount.
            EXPECT_EQ(gridView.columnHeaderScrollView().contentOffset().x,
                      gridView.tableScrollView().contentOffset().x)
                << "the titles over their values";
            driver.reset();
            screen.reset();
        }
    }
}

}  // namespace tabletlisting

namespace tabletlisting {

// A column hidden from its title's menu: the grid's rows lose that column's
// cell and lay out their fields end to end, the last inside the row, with no
// required constraint broken on the way (the suite fails on one).
TEST_F(IPadQuickViewScreenTest, AColumnHiddenFromItsTitleLeavesRowsThatFitTheirFields) {
    open();
    driver->advance(1);
    auto& gridView = grid().gridView();
    // Taken as a number before the column is hidden, since the list of titles is one shorter
    // afterwards.
    const auto before = gridView.columnHeader().titleViews().size();
    ASSERT_GE(before, 2u);
    const std::string hidden = gridView.columnHeader().titleViews()[1]->titleLabel().text();
    auto tapped = driver->tapText(hidden);
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(1);
    tapped = driver->tapAlertAction("Hide Column");
    ASSERT_TRUE(tapped) << tapped.message();
    for (int second = 0; second < 3; ++second) driver->advance(1);

    const auto& titles = gridView.columnHeader().titleViews();
    ASSERT_EQ(titles.size(), before - 1);
    for (const auto& title : titles) EXPECT_NE(title->titleLabel().text(), hidden);
    auto& body = gridView.tableView();
    for (const auto& path : body.indexPathsForVisibleRows()) {
        SCOPED_TRACE("row " + std::to_string(path.row));
        auto* cell = dynamic_cast<UIGridViewCell*>(body.cellForRow(path).get());
        ASSERT_TRUE(cell);
        // Titles and fields are matched by position, so a row that kept the hidden column's cell
        // would have one field too many.
        ASSERT_EQ(cell->fieldViews().size(), titles.size());
        const auto& last = cell->fieldViews().back();
        // Half a point is allowed for rounding where the last field meets the row's edge.
        EXPECT_LE(last->frame().maxX(), cell->contentView().bounds().maxX() + 0.5)
            << "the last field inside the row";
        // Starts at 1 because every field is compared with the one before it. The comparison is
        // strict, so neighbouring fields may neither overlap nor touch.
        for (std::size_t i = 1; i < cell->fieldViews().size(); ++i)
            EXPECT_GT(cell->fieldViews()[i]->frame().minX(), cell->fieldViews()[i - 1]->frame().maxX())
                << "field " << i << " after the one before";
    }
}

}  // namespace tabletlisting
