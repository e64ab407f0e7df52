// The phone report listing as a person uses it: opened on the sample
// application's "All Work Orders" (the local backend's seeded records), it
// shows the first 50 rows and the total, loads 50 more at the end, keeps what
// it shows when a page fails, refetches after a query edit, selects at most
// 1,000 rows, and frees its whole module when dismissed.

#include "Report/QuickView/Layout/GridReportViewController.h"
#include "Report/QuickView/Layout/ListReportViewController.h"
#include "Report/QuickView/QuickViewController.h"
#include "Report/QuickView/QuickViewInteractor.h"
#include "Report/QuickView/QuickViewPresenter.h"
#include "Report/QuickView/QuickViewRouter.h"
#include "Report/ViewElements/Cells/ListReportTableViewCell.h"
#include "Report/ViewElements/Grid/UIGridAccessoryView.h"
#include "Report/ViewElements/Grid/UIGridViewCell.h"
#include "Report/ViewElements/Grid/UIGridViewHeader.h"
#include "Shell/NavigationTitleView/DropDownController.h"
#include "Shell/NavigationTitleView/DropDownTitleView.h"

#include "BuildPaths.h"
#include "Dispatcher/ModuleProtocols.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/PlaceholderViewController.h"
#include "support/RuntimeFixture.h"
#include "support/TextContrast.h"
#include "Utilities/PlexoraIcon.h"

#include "RIRavaRodidirov/ComponentData.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/DeleteResponse.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Extensions/TintButton.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/TestDriverPreviewing.h"
#include "UIKit/TextMeasurement.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationBar.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIRefreshControl.h"
#include "UIKit/UITableView.h"

#include "Report/QuickView/QuickViewInteractor.h"
#include "Report/ReportLoading/ReportPresenterProtocol.h"
#include "report/HeldPageService.h"
#include "report/OpenUrlRecording.h"
#include "report/RowsInView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include <unistd.h>

namespace {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace fs = std::filesystem;

// Runs the real module against a local backend seeded from the sample application, with a driver
// that taps, scrolls and moves time on. A test calls open() first, then reads the screen through
// the accessors below. Each test has its own store, so deletes and duplicates in one do not change
// the counts in another.
class QuickViewScreenTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        RR::setNetworkAvailable(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id make the folder unique, so test processes running
        // side by side do not write into each other's store.
        m_data = fs::temp_directory_path() /
                 ("plx-listing-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id would bring its changed records
        // along, so it is removed before the backend is made.
        fs::remove_all(m_data);
        backend =
            std::make_shared<RR::LocalBackend>(fs::path(plx::build::resourcesDir()) / "sample-app", m_data);
        // Installed before any screen exists, because the listing starts loading as soon as it is
        // opened.
        RR::ServiceLocator::setBackend(backend);
    }
    void TearDown() override {
        // The driver, and with it the window, goes first, while the services its screens use are
        // still in place. The data folder is removed only after the backend has been let go.
        driver.reset();
        RR::ServiceLocator::reset();
        RR::setNetworkAvailable(true);
        backend.reset();
        fs::remove_all(m_data);
        RuntimeFixture::TearDown();
    }

    // Application and link name pick the seeded report. The tests below rely on it having 300
    // records and on its menus.
    static RR::Component workOrders() {
        return RR::Component(RR::Application::minimal("plexora_demo", "field_service"), "All_Work_Orders",
                             "All Work Orders", RR::ComponentType::report, false, {}, std::nullopt,
                             std::nullopt, std::nullopt);
    }
    // Opens the listing pushed onto a navigation stack and lets it load.
    void open(bool tablet = false, const std::function<void(ReportModuleArguments&)>& configure = nullptr) {
        // An empty root lies under the listing, so the listing is pushed and tapBack has somewhere
        // to return to.
        auto root = UIKit::UIViewController::make();
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        // The tablet traits are set before the module is made and shown, so the listing loads with
        // its grid and not with the phone's list.
        if (tablet) onTablet();
        ReportModuleArguments arguments;
        arguments.component = workOrders();
        // Runs after the component is set, so the callback can change that component as well as
        // add routers and delegates.
        if (configure) configure(arguments);
        screen =
            std::dynamic_pointer_cast<QuickViewController>(QuickViewRouter::createReportModule(arguments));
        // A fatal assertion leaves only this helper, not the test that called it, so after a
        // failure here the test goes on with a null screen.
        ASSERT_TRUE(screen);
        navigation->pushViewController(screen, false);
        // This pump is enough for the first page: callers read 50 rows straight after open()
        // without moving time on.
        driver->pump();
    }
    // Regular width selects the grid; the window is then given a landscape size of 1024 by 768
    // points.
    void onTablet() {
        driver->setTraits({.horizontalSizeClass = UIKit::UIUserInterfaceSizeClass::regular});
        ASSERT_TRUE(driver->resizeWindow({1024, 768}));
    }
    // Valid only for a listing opened as a tablet with its report loaded. On the phone's list the
    // reference cast throws std::bad_cast.
    GridReportViewController& grid() {
        return dynamic_cast<GridReportViewController&>(*screen->childReport());
    }
    // The phone's counterpart of grid(): it needs a loaded report and throws on a tablet listing.
    // It looks the table up afresh each time, so it follows a replaced child controller.
    UIKit::UITableView& table() {
        return *dynamic_cast<ListReportViewController&>(*screen->childReport()).tableView();
    }
    // Counts the rows loaded so far, not the report's total: 50 after opening, while total()
    // already says 300.
    long rows() { return table().numberOfRows(0); }
    std::string total() {
        // Answers an empty string when the footer shows no total button, as it may in selection
        // mode, so comparisons fail plainly and do not dereference null.
        auto* button = screen->footerView()->totalButton().get();
        return button ? button->currentTitle().value_or("") : std::string();
    }
    QuickViewPresenter& presenter() { return dynamic_cast<QuickViewPresenter&>(*screen->presenter()); }

    // Texts measured in the faces the pictures are drawn in, as the
    // application measures them: the metric stand-in's narrower letters let a
    // drawn title run past its label under the arrow beside it.
    UIKit::ScopedTextMeasurer fonts{std::make_shared<UIKit::FreeTypeTextMeasurer>()};
    // Tablet traits change the process's idiom; this puts it back.
    UIKit::ScopedPlatformSettings settings;
    std::shared_ptr<RR::LocalBackend> backend;
    // A strong reference to the screen. Tests of its release must reset it first, or the screen
    // would outlive its dismissal through the fixture.
    std::shared_ptr<QuickViewController> screen;
    // Declared after the screen and the backend, so it is also destroyed before them if a test
    // leaves it set.
    std::unique_ptr<UIKit::TestDriver> driver;

private:
    fs::path m_data;
};

TEST_F(QuickViewScreenTest, FirstFiftyRowsWithTheTotalThenFiftyMoreAtTheEnd) {
    open();
    EXPECT_EQ(screen->title(), "All Work Orders");
    EXPECT_EQ(rows(), 50);
    EXPECT_EQ(total(), "Total: 300");
    ASSERT_TRUE(table().tableFooterView());
    // The loading footer under the rows is there while more pages can come: 50 of 300 are loaded
    // at this point.
    EXPECT_EQ(table().tableFooterView()->className(), "LoadingFooterView");

    ASSERT_TRUE(driver->scrollToBottom(table()));
    driver->advance(1);
    EXPECT_EQ(rows(), 100);
    // The 50 new rows have moved the end further down, so reaching it again is a new arrival and
    // asks for the third page.
    ASSERT_TRUE(driver->scrollToBottom(table()));
    driver->advance(1);
    EXPECT_EQ(rows(), 150) << "one page per arrival at the end";
    // Must be false again once a page is in; a flag left set would mean that a page is still
    // awaited.
    EXPECT_FALSE(presenter().state().loadMoreStarted);
}

TEST_F(QuickViewScreenTest, TheFooterTotalShowsHashesWhileTheCountIsUnknown) {
    open();
    // Sets the count on the screen directly, without a fetch, so the test covers only how the
    // footer writes it.
    screen->updateCount(std::nullopt);
    EXPECT_EQ(total(), "Total: ####");
    screen->updateCount(12);
    EXPECT_EQ(total(), "Total: 12");
}

TEST_F(QuickViewScreenTest, FailedPageKeepsTheRowsAndPagingGoesOnAfterwards) {
    open();
    // Cut only after the first page is in, so it is the second page that fails, over rows already
    // shown.
    RR::setNetworkAvailable(false);
    ASSERT_TRUE(driver->scrollToBottom(table()));
    driver->advance(1);
    EXPECT_EQ(rows(), 50) << "nothing shown is lost";
    EXPECT_FALSE(presenter().state().loadMoreStarted) << "a failed page does not stop paging for good";
    ASSERT_TRUE(driver->findViewByClass("ActionLoadingView")) << "the failure is told";

    RR::setNetworkAvailable(true);
    // The table already rests at its end; going to the top first makes the next scroll a new
    // arrival there, which asks for the page again.
    ASSERT_TRUE(driver->scrollToTop(table()));
    ASSERT_TRUE(driver->scrollToBottom(table()));
    driver->advance(1);
    EXPECT_EQ(rows(), 100);
}

TEST_F(QuickViewScreenTest, AFirstLoadThatFailsShowsTheErrorScreen) {
    // Cut before opening, unlike in the test above, so there are no rows to keep and the failure
    // takes the whole screen.
    RR::setNetworkAvailable(false);
    open();
    EXPECT_FALSE(screen->childReport()) << "no report: no rows";
    // Accepts any of three signs of an error screen, since the test is about something being shown
    // in place of the rows, not about which view shows it.
    EXPECT_TRUE(driver->findViewByClass("NetworkFailureView") ||
                driver->findViewByClass("ContentButtonView") || !screen->children().empty());
}

TEST_F(QuickViewScreenTest, RowsShowTheRecordLayoutAndTheirSwipeActions) {
    open();
    auto cell =
        std::dynamic_pointer_cast<ListReportTableViewCell>(table().cellForRow(Foundation::IndexPath(0, 0)));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->layoutView());
    EXPECT_TRUE(cell->hasTapAction());
    ASSERT_TRUE(cell->rightActions());
    // Asserted because the next line takes the first of the two actions with at().
    ASSERT_EQ(cell->rightActions()->size(), 2u);
    EXPECT_EQ(cell->rightActions()->at(0)->title, "Edit");
    ASSERT_TRUE(cell->leftActions());
    EXPECT_EQ(cell->leftActions()->size(), 1u);
    EXPECT_TRUE(cell->hasOverFlowActions());

    // A tap views the record: its detail screen is pushed.
    ASSERT_TRUE(driver->tapCell(table(), 0, 0));
    driver->pump();
    EXPECT_EQ(driver->topViewController()->className(), "DetailViewController");
}

// Counts how often the screen asks its page to redraw the bar's buttons.
class BarRedraws final : public ComponentUIDelegate {
public:
    void refresh() override { ++count; }
    int count = 0;
};

// Hands the module a preloaded report of 1,500 rows, so the cap can be reached without thirty
// pages of 50 being scrolled in.
TEST_F(QuickViewScreenTest, SelectAllStopsAtOneThousandAndTellsSo) {
    // 1,500 records loaded in one page.
    RR::ListReport report;
    report.meta.displayName = "Big";
    report.baseReport = RR::Reports::BaseReport{};
    RR::Reports::DataBlock block;
    block.panel = OMLKit::PagePanel{};
    // The delete is put into the block's overflow menu, the same kind of action the test later
    // enters selection mode with.
    block.menuActions[RR::Reports::MenuPosition::overflowMenu] = {
        RR::Reports::MenuItem{RR::Reports::MenuItem::Kind::delete_}};
    report.baseReport->dataBlocks = {block};
    std::vector<RR::Reports::Record> records(1500);
    // IDs "0" to "1499" equal the row numbers, so each record can be told from the next.
    for (std::size_t i = 0; i < records.size(); ++i) records[i].recordID = std::to_string(i);
    report.records.appendChunk(std::move(records));
    report.totalRecords = 1500;
    ReportModuleArguments arguments;
    arguments.component = workOrders();
    // The module gets its own copy, taken after the records were moved into the report; filling
    // the local report later would not reach the screen.
    arguments.preloadedReport = std::make_shared<const RR::ListReport>(report);
    auto redraws = std::make_shared<BarRedraws>();
    arguments.componentUIDelegate = redraws;
    screen = std::dynamic_pointer_cast<QuickViewController>(QuickViewRouter::createReportModule(arguments));
    driver = std::make_unique<UIKit::TestDriver>(
        UIKit::UIViewController::make<UIKit::UINavigationController>(screen));
    driver->pump();
    ASSERT_EQ(rows(), 1500);

    screen->prepareForSelectionMode(
        ReportAction::menuItem(RR::Reports::MenuItem{RR::Reports::MenuItem::Kind::delete_}));
    EXPECT_FALSE(screen->actionBarButton()->isEnabled()) << "nothing selected yet";
    // Only serves as the sender that the footer's handler takes; it is not in the window.
    UIKit::UIButton pressed;
    // Read after selection mode has begun, so redraws caused by entering it are not counted
    // against select all.
    const int redrawsBefore = redraws->count;
    screen->footerViewActionTapped(FooterViewActionType::selectAll, pressed);
    driver->pump();
    EXPECT_EQ(screen->selectedIndexPaths().size(), 1000u);
    EXPECT_EQ(redraws->count - redrawsBefore, 1) << "the 1,000 rows are taken in one go: one redraw";
    // Rows count from zero, so a last entry of 999 together with a size of 1,000 means the first
    // thousand rows were taken, from the top.
    EXPECT_EQ(screen->selectedIndexPaths().back(), Foundation::IndexPath::forRow(999, 0));
    // The screen keeps its own list of selected rows beside the table's selection. Both are
    // checked because a row marked in one only would be shown or deleted wrongly.
    EXPECT_EQ(table().indexPathsForSelectedRows().size(), 1000u);
    EXPECT_FALSE(screen->selectAllToastLabel()->isHidden());
    EXPECT_EQ(screen->selectAllToastLabel()->text(), "You can select up to 1000 records at a time.");
    // At exactly 1,000 no further row may be added: the cap is included in what may be selected.
    EXPECT_FALSE(screen->canSelectMore());
    EXPECT_TRUE(screen->actionBarButton()->isEnabled());
    EXPECT_TRUE(driver->findViewByAccessibilityId("Report Footer Deselect All"))
        << "1,000 or more: deselect all";

    screen->footerViewActionTapped(FooterViewActionType::deselectAll, pressed);
    driver->pump();
    EXPECT_TRUE(screen->selectedIndexPaths().empty());
    EXPECT_TRUE(screen->selectAllToastLabel()->isHidden());
    // Deselecting must clear both lists again, the screen's above and the table's here.
    EXPECT_TRUE(table().indexPathsForSelectedRows().empty());
    EXPECT_TRUE(driver->findViewByAccessibilityId("Report Footer Select All"));
}

TEST_F(QuickViewScreenTest, ABulkDeleteShowsItsButtonFadedUntilRowsAreChosenAndTheFooterCounts) {
    open();
    // Enters selection mode as a person does: the bar's More opens the menu, and its Delete starts
    // the choosing of rows without deleting anything yet.
    ASSERT_TRUE(driver->tapBarButton("More"));
    driver->advance(1);
    ASSERT_TRUE(driver->tapAlertAction("Delete"));
    driver->advance(1);

    // The bulk action's button sits at the bar's trailing end, the cancel button at its start.
    const auto& bar = driver->visibleNavigationController()->navigationBar();
    const auto barFrame = driver->visibleRect(bar);
    // A box 40 points wide ending 4 points before the bar's trailing edge, with 4 points left free
    // above and below. On a bar from 0 to 390 it spans 346 to 386.
    const UIKit::CGRect actionArea(barFrame.maxX() - 44, barFrame.minY() + 4, 40, barFrame.height() - 8);
    ASSERT_EQ(screen->navigationItem().rightBarButtonItems().size(), 1u);
    EXPECT_FALSE(screen->actionBarButton()->isEnabled());
    EXPECT_EQ(screen->navigationItem().leftBarButtonItem()->title(), "Cancel");
    const double faded = test::inkContrast(*driver, actionArea);
    // The two bounds exclude different failures: a contrast near 1 would be an empty button, and 2
    // or more would look enabled. The full icon must reach 3 further down.
    EXPECT_GT(faded, 1.05) << "the disabled delete button still shows its icon";
    EXPECT_LT(faded, 2.0) << "faded while no row is chosen";
    auto* choose = driver->findViewByAccessibilityId("Report Footer Select All");
    ASSERT_TRUE(choose);
    EXPECT_GE(test::textContrast(*driver, dynamic_cast<UIKit::UIButton*>(choose)->titleLabel()), 3.0)
        << "the footer's select-all reads against the bar";
    EXPECT_NEAR(driver->visibleRect(*dynamic_cast<UIKit::UIButton*>(choose)->titleLabel()).minX(),
                driver->visibleRect(*screen->footerView()).minX() + 15, 1)
        << "at the bar's leading end";

    // Taps in selection mode choose rows; outside it the same tap would open the record's page.
    ASSERT_TRUE(driver->tapCell(table(), 0, 1));
    ASSERT_TRUE(driver->tapCell(table(), 0, 2));
    driver->advance(1);
    EXPECT_TRUE(screen->actionBarButton()->isEnabled());
    EXPECT_GE(test::inkContrast(*driver, actionArea), 3.0) << "two rows chosen: the delete icon in full";
    const auto texts = driver->visibleTexts();
    // The count is set against the report's total of 300, not against the 50 rows loaded.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "2 of 300 selected"), texts.end());

    ASSERT_TRUE(driver->tapBarButton("Delete"));
    driver->advance(1);
    auto asked = driver->alert();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->message, "Delete the 2 selected records?");
    // Declining the confirmation deletes nothing and leaves the listing in selection mode, so the
    // bar's own Cancel is still there to be tapped next.
    ASSERT_TRUE(driver->tapAlertAction("Cancel"));
    driver->advance(1);

    ASSERT_TRUE(driver->tapBarButton("Cancel"));
    driver->advance(1);
    EXPECT_FALSE(screen->currentAction());
    // Selection mode had one button on this side; two show that the normal header has been put
    // back.
    EXPECT_EQ(screen->navigationItem().rightBarButtonItems().size(), 2u) << "the header actions are back";
    EXPECT_TRUE(driver->findViewByAccessibilityId("Report Footer Total Label"));
}

TEST_F(QuickViewScreenTest, TheTitleListsTheCustomFiltersAndAChosenOneNarrowsTheRecords) {
    open();
    // The dropdown opens from the bar's title, which is found by its accessibility id because its
    // text changes with the chosen filter.
    auto* title = driver->findViewByAccessibilityId("Navbar Title");
    ASSERT_TRUE(title);
    ASSERT_TRUE(driver->tap(*title));
    driver->advance(1);
    for (const char* shown : {"All Work Orders", "Open orders", "Urgent orders"})
        EXPECT_TRUE(driver->findView(shown)) << shown << " is offered";
    ASSERT_TRUE(driver->tapText("Open orders"));
    driver->advance(2);
    // The hashes are excluded as well, since "Total: ####" also differs from 300 but only means
    // that the count is not known yet.
    const std::string narrowed = total();
    EXPECT_NE(narrowed, "Total: 300") << "only the open orders are counted";
    EXPECT_NE(narrowed, "Total: ####");
    ASSERT_GT(rows(), 0);
    // The title is looked up again, so the test does not rely on the view found before the listing
    // was refetched.
    ASSERT_TRUE(driver->tap(*driver->findViewByAccessibilityId("Navbar Title")));
    driver->advance(1);
    ASSERT_TRUE(driver->tapText("All Work Orders"));
    driver->advance(2);
    EXPECT_EQ(total(), "Total: 300") << "the report without a custom filter again";
}

// The report's title as a person sees it in the bar: where its letters are
// drawn (read from the picture with the arrow hidden) and where the arrow is.
struct DrawnTitle {
    UIKit::CGRect text;   // the ink of the title's letters
    UIKit::CGRect arrow;  // the arrow's square
    UIKit::CGRect bar;    // the title view's room in the bar
    bool cut = false;     // ends in a truncation mark
};

// Measures the title from a picture of the screen, because a label's frame can be wider than its
// drawn letters. Any early return leaves the text, and often the arrow too, with zero width, and
// the caller asserts on those widths.
DrawnTitle drawnTitle(UIKit::TestDriver& driver, QuickViewController& screen) {
    DrawnTitle drawn;
    auto title = screen.dropDownController()->titleView();
    if (!title) return drawn;
    driver.pump();
    const auto& label = *title->titleLabel();
    const auto& arrow = *title->arrowImageView();
    if (arrow.isHidden()) return drawn;
    // Converting to a null view gives window coordinates, the space the picture is read in, so
    // arrow, bar and letters can be compared.
    drawn.arrow = arrow.convert(arrow.bounds(), nullptr);
    drawn.bar = title->convert(title->bounds(), nullptr);
    drawn.cut = label.isTruncated();
    const auto box = label.convert(label.bounds(), nullptr);
    // The arrow is made transparent, not hidden, so it leaves the picture without giving the
    // layout a reason to move the letters. It is put back before the snapshot is checked, so the
    // early return below leaves it visible too.
    title->arrowImageView()->setAlpha(0);
    const auto shot = driver.snapshot();
    title->arrowImageView()->setAlpha(1);
    if (!shot) return drawn;
    const double scale = shot->scale();
    const auto& bitmap = shot->bitmap();
    auto at = [&](int x, int y) { return bitmap.pixel(x, y); };
    // The bar's own colour, well above the letters.
    const int top = int(std::floor(box.minY() * scale)), bottom = int(std::ceil(box.maxY() * scale));
    // Two pixels above the label's box, and not above the picture itself.
    const int rowY = std::max(0, top - 2);
    // The scan covers the title view's whole room and not just the label, so letters drawn past
    // the label's edge are found; both ends are held inside the bitmap.
    const int left = std::max(0, int(std::floor(drawn.bar.minX() * scale)));
    const int right = std::min(bitmap.width - 1, int(std::ceil(drawn.bar.maxX() * scale)));
    const auto background = at((left + right) / 2, rowY);
    // Both stay -1 when no column differs from the background, and the text rectangle is then left
    // empty.
    int first = -1, last = -1;
    // Walks the columns from left to right; a column counts as inked at its first pixel that is
    // not the bar's colour. The first such column and the last one seen bound the letters.
    for (int x = left; x <= right; ++x)
        for (int y = top; y < bottom; ++y)
            if (!(at(x, y) == background)) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    // Turns pixels back into points, with both end columns included. At scale 2, columns 40 to 139
    // give x 20 and a width of (139 + 1 - 40) / 2 = 50. The height is the label's box, not the
    // ink.
    if (first >= 0)
        drawn.text = UIKit::CGRect(first / scale, box.minY(), (last + 1 - first) / scale, box.height());
    return drawn;
}

// The title with the arrow that opens the report's views: the arrow stands
// beside the drawn letters, never over them, whatever the title's length,
// the writing direction, the text size or the device; a title too long for
// the bar is cut short with a mark.
TEST_F(QuickViewScreenTest, TheTitlesArrowStandsBesideItsLetters) {
    using Category = UIKit::UIContentSizeCategory;
    using Direction = UIKit::UIUserInterfaceLayoutDirection;
    // The defaults describe a phone read left to right at the normal text size, so each case names
    // only what it changes.
    struct Case {
        const char* name;
        std::optional<std::string> title;  // none: the report's own
        Direction direction = Direction::leftToRight;
        Category size = Category::large;
        bool tablet = false;
    };
    const std::string longTitle =
        "Every Open Work Order Of The Northern Service Region Awaiting Parts From The Central Warehouse";
    const std::vector<Case> cases{
        Case{"the report's own title", std::nullopt},
        Case{"a short title", "Jobs"},
        Case{"a long title", longTitle},
        Case{"right to left", std::nullopt, Direction::rightToLeft},
        Case{"right to left, long", longTitle, Direction::rightToLeft},
        Case{"the largest text size", std::nullopt, Direction::leftToRight,
             Category::accessibilityExtraExtraExtraLarge},
        Case{"the largest text size, long", longTitle, Direction::leftToRight,
             Category::accessibilityExtraExtraExtraLarge},
        Case{"tablet", std::nullopt, Direction::leftToRight, Category::large, true},
        Case{"tablet, long", longTitle, Direction::leftToRight, Category::large, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Direction and text size are process settings and are set before open(), so the screen is
        // built with them.
        UIKit::PlatformSettings::setLayoutDirection(c.direction);
        UIKit::PlatformSettings::setContentSizeCategory(c.size);
        open(c.tablet);
        // Without a title of its own a case keeps the one the report gave the screen, which the
        // check on uncut names below needs.
        if (c.title) screen->setNavigationTitle(*c.title, std::nullopt, screen->dropDownController(), false);
        driver->advance(1);
        const auto seen = drawnTitle(*driver, *screen);
        // Put back as soon as the measurements are taken, because the assertions below can leave
        // the test early.
        UIKit::PlatformSettings::setLayoutDirection(Direction::leftToRight);
        UIKit::PlatformSettings::setContentSizeCategory(Category::large);
        ASSERT_GT(seen.arrow.width(), 0) << "the arrow shows";
        ASSERT_GT(seen.text.width(), 0) << "the title's letters show";
        // Pictures are written only when the environment names a folder. The case's place in the
        // vector numbers the file, so nine cases give 0 to 8.
        if (const char* folder = std::getenv("PLX_REPORT_SNAPSHOTS"))
            driver->saveSnapshot(std::string(folder) + "/title-arrow-" + std::to_string(&c - cases.data()) +
                                 ".png");
        const bool rtl = c.direction == Direction::rightToLeft;
        // The arrow follows the text in the reading direction, clear of it.
        if (rtl) {
            // Right to left, the arrow ends at least 2 points before the letters begin: with
            // letters from 120, its right edge may be at 118 at most.
            EXPECT_LE(seen.arrow.maxX(), seen.text.minX() - 2)
                << "arrow " << seen.arrow.minX() << "-" << seen.arrow.maxX() << ", letters "
                << seen.text.minX() << "-" << seen.text.maxX();
        } else {
            // The mirror of the case above: with letters ending at 200, the arrow starts at 202 or
            // later.
            EXPECT_GE(seen.arrow.minX(), seen.text.maxX() + 2)
                << "arrow " << seen.arrow.minX() << "-" << seen.arrow.maxX() << ", letters "
                << seen.text.minX() << "-" << seen.text.maxX();
        }
        // Keeping clear of the letters is not enough, since an arrow pushed out of the bar would
        // pass that check too.
        EXPECT_TRUE(seen.bar.contains(seen.arrow)) << "the arrow inside the title's room";
        // An optional without a value never equals the string, so cases with the report's own
        // title do not enter here.
        if (c.title == longTitle) {
            EXPECT_TRUE(seen.cut) << "a title too long for the bar ends in a mark";
        }
        if (!c.title) {
            EXPECT_FALSE(seen.cut) << "the report's name fits the bar";
        }
        // Takes the old window down before the next round builds its own; open() then replaces the
        // screen.
        driver.reset();
    }
}

// The local backend behind a service that answers late or fails: list
// answers wait until the test lets them go, or fail while failLists is set;
// counts answer at once.
class LateListService final : public RR::KQReportService {
public:
    // The service that really answers, here the local backend; this wrapper decides only when or
    // whether its list answers get through.
    explicit LateListService(std::shared_ptr<RR::KQReportService> inner) : m_inner(std::move(inner)) {}
    void fetchListReport(const RR::Reports::ReportInfo& report,
                         const RR::ListReportAPIConfiguration& configuration,
                         RR::CompletionHandler<RR::ListReport> completion, bool cache) override {
        // Checked before the hold, so with both flags set the fetch fails. The failure is
        // delivered inside the call and the inner service is never asked.
        if (failLists) {
            completion(
                Base::makeUnexpected(Base::makeError<Base::GenericError>(std::string("Search failed"))));
            return;
        }
        if (!holdLists) {
            m_inner->fetchListReport(report, configuration, std::move(completion), cache);
            return;
        }
        // The completion moves into a shared pointer because the closures kept in held are
        // std::functions, which must be copyable.
        auto shared = std::make_shared<RR::CompletionHandler<RR::ListReport>>(std::move(completion));
        // The inner service is asked at once and only its answer is kept back, so a held page
        // shows the store as it was when asked. The closure uses this service, which must
        // therefore live until the answer arrives.
        m_inner->fetchListReport(
            report, configuration,
            [this, shared](RR::Result<RR::ListReport> answer) {
                auto kept = std::make_shared<RR::Result<RR::ListReport>>(std::move(answer));
                // Appended in the order the answers arrive. Each entry moves its result out when
                // run, so it may be run once only.
                held.push_back([shared, kept] { (*shared)(std::move(*kept)); });
            },
            cache);
    }
    void fetchTotalRecordsCount(const RR::Reports::ReportInfo& report,
                                const RR::ReportAPIConfiguration& configuration,
                                RR::CompletionHandler<int> completion) override {
        m_inner->fetchTotalRecordsCount(report, configuration, std::move(completion));
    }
    void fetchView(const RR::Reports::ReportInfo& report,
                   RR::CompletionHandler<RR::ComponentData> completion) override {
        m_inner->fetchView(report, std::move(completion));
    }
    bool failLists = false;
    bool holdLists = false;
    // The test lets an answer go by calling its entry, in any order it likes; the entries stay in
    // the list until the test clears them.
    std::vector<std::function<void()>> held;

private:
    std::shared_ptr<RR::KQReportService> m_inner;
};

TEST_F(QuickViewScreenTest, ALatePageAfterAPullToRefreshDoesNotBringTheOldRowsBack) {
    open();
    auto late = std::make_shared<LateListService>(backend);
    // Swapped in after open(), so the first page has come through unhindered and only later
    // fetches are held.
    RR::KQReportService::setShared(late);
    late->holdLists = true;
    ASSERT_TRUE(driver->scrollToBottom(table()));
    driver->advance(1);
    // This first entry is the old second page; the refresh becomes the second entry. The test
    // depends on these places when it lets them go.
    ASSERT_EQ(late->held.size(), 1u) << "the second page is out";
    ASSERT_TRUE(driver->scrollToTop(table()));
    // An offset of -100 at the top is a pull beyond the first row, which starts a refresh.
    ASSERT_TRUE(driver->scroll(table(), {0, -100})) << "pulled down while the page is out";
    driver->advance(2);
    ASSERT_EQ(late->held.size(), 2u) << "the refresh is out too";
    ASSERT_TRUE(driver->scrollToBottom(table()));
    driver->advance(1);
    // Still two: while a refresh is out, reaching the end asks for nothing, since its page would
    // belong to rows about to be replaced.
    EXPECT_EQ(late->held.size(), 2u) << "no page while the refresh is out";

    late->held.at(1)();  // the refresh answers
    driver->advance(1);
    late->held.at(0)();  // then the old page
    driver->advance(1);
    // Let in, the old page would have put its 50 rows after the refreshed ones and made 100.
    EXPECT_EQ(rows(), 50) << "the late page of the old rows is dropped";
    // Both entries have been run and must not run again, so they go before the service passes
    // answers straight through.
    late->held.clear();
    late->holdLists = false;
    ASSERT_TRUE(driver->scrollToBottom(table()));
    driver->advance(1);
    EXPECT_EQ(rows(), 100) << "paging goes on from the refreshed rows";
    // Puts the plain backend back as the shared service before the wrapper goes out of scope.
    RR::KQReportService::setShared(backend);
}

TEST_F(QuickViewScreenTest, AFailedFilterListShowsTheErrorNotTheOldRowsUnderItsTotal) {
    open();
    auto late = std::make_shared<LateListService>(backend);
    RR::KQReportService::setShared(late);
    // Set only after the first page is shown, so there are old rows and an old total that could
    // wrongly stay under the new filter.
    late->failLists = true;
    ASSERT_TRUE(driver->tap(*driver->findViewByAccessibilityId("Navbar Title")));
    driver->advance(1);
    ASSERT_TRUE(driver->tapText("Open orders"));
    driver->advance(2);
    // Either the child report is gone or it has no rows; both count as not showing the unfiltered
    // records.
    EXPECT_EQ(screen->childReport() ? rows() : 0, 0) << "no unfiltered rows under the filter";
    EXPECT_NE(total(), "Total: 300");
    // Searches the whole window as well, because total() answers an empty string when the footer
    // has no button.
    EXPECT_FALSE(driver->findView("Total: 300"));
    EXPECT_TRUE(driver->findView("An error occurred. Please try again.")) << "the failure is told";
    RR::KQReportService::setShared(backend);
}

TEST_F(QuickViewScreenTest, PullingTheListDownRefetchesIt) {
    open();
    auto control = table().refreshControl();
    ASSERT_TRUE(control) << "an online listing can be pulled to refresh";
    // A second page is loaded first, so that falling back to 50 rows proves the refresh began
    // again at the first page. With 50 rows before, nothing would be seen to change.
    ASSERT_TRUE(driver->scrollToBottom(table()));
    driver->advance(1);
    ASSERT_EQ(rows(), 100);
    ASSERT_TRUE(driver->scrollToTop(table()));
    ASSERT_TRUE(driver->scroll(table(), {0, -100})) << "pulled down past the top";
    driver->advance(2);
    EXPECT_EQ(rows(), 50) << "a refresh reloads from the first page";
    EXPECT_FALSE(control->isRefreshing()) << "the spinner stops when the answer is in";
}

TEST_F(QuickViewScreenTest, AFirmPressPreviewsTheRecordAndPressingOnOpensIt) {
    // Switched on before the screen is built, so the listing finds the feature when it sets itself
    // up. The fixture's scoped settings undo it afterwards.
    UIKit::PlatformSettings::setForceTouchAvailable(true);
    open();
    auto& row = *table().cellForRow(Foundation::IndexPath::forRow(2, 0));
    std::shared_ptr<UIKit::UIViewController> preview;
    // With false the press stops at the preview, which is handed out through the last argument;
    // with true, further down, it goes on to open the record.
    auto peeked = UIKit::pressFirmly(*driver, row, {100, 20}, false, &preview);
    ASSERT_TRUE(peeked) << peeked.message();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->className(), "DetailViewController");
    // The same screen is still on top, so the preview was made but not pushed.
    EXPECT_EQ(driver->topViewController(), screen) << "a peek opens nothing yet";
    // Drops the test's own hold on the previewed controller before the press that opens the
    // record.
    preview.reset();

    ASSERT_TRUE(UIKit::pressFirmly(*driver, row, {100, 20}, true));
    driver->advance(1);
    EXPECT_EQ(driver->topViewController()->className(), "DetailViewController") << "pressing on opens it";
    // Returns to the list, since the second half needs the listing itself on top.
    ASSERT_TRUE(driver->tapBack());
    driver->advance(1);

    // While rows are being chosen a firm press previews nothing.
    screen->prepareForSelectionMode(
        ReportAction::menuItem(RR::Reports::MenuItem{RR::Reports::MenuItem::Kind::delete_}));
    driver->advance(1);
    // The cell is fetched again, because entering selection mode may have given the row another
    // one. The press must report failure even though it is the kind that would open the record.
    EXPECT_FALSE(UIKit::pressFirmly(*driver, *table().cellForRow(Foundation::IndexPath::forRow(2, 0)),
                                    {100, 20}, true));
    EXPECT_EQ(driver->topViewController(), screen);
}

TEST_F(QuickViewScreenTest, APresentedListingClosesFromItsCloseButtonAndFreesItself) {
    auto root = UIKit::UIViewController::make();
    driver = std::make_unique<UIKit::TestDriver>(root);
    ReportModuleArguments arguments;
    arguments.component = workOrders();
    screen = std::dynamic_pointer_cast<QuickViewController>(QuickViewRouter::createReportModule(arguments));
    ASSERT_TRUE(screen);
    // Presented inside a navigation controller of its own, with the listing as its root. There is
    // nothing to go back to, so the bar offers Close.
    root->present(UIKit::UIViewController::make<UIKit::UINavigationController>(screen), false);
    driver->advance(1);
    ASSERT_TRUE(screen->navigationItem().leftBarButtonItem());
    EXPECT_EQ(screen->navigationItem().leftBarButtonItem()->title(), "Close");
    std::weak_ptr<UIKit::UIViewController> weakScreen = screen;
    // The test gives up its own reference before closing, so from here only the presentation keeps
    // the screen alive.
    screen.reset();
    ASSERT_TRUE(driver->tapBarButton("Close"));
    driver->advance(2);
    EXPECT_EQ(driver->topViewController(), root) << "the listing is gone";
    // The driver owns the window and could still hold the screen through it. The pump after it
    // runs closures left on the queue, which may hold the screen too.
    driver.reset();
    RuntimeFixture::pump();
    EXPECT_TRUE(weakScreen.expired());
}

// Every icon the report screens put on a bar, a row or a button draws
// something: an asset that draws nothing leaves a blank, dead-looking control.
TEST(ReportIconTest, EveryReportIconDrawsItsPicture) {
    for (const char* name :
         {"ic_add", "ic_edit", "ic_delete", "ic_duplicate", "ic_print", "ic_custom_action", "ic_export",
          "ic_copy_link", "ic_more_vertical", "ic_more_horizontal", "ic_footer_search", "ic_footer_filter",
          "ic_footer_group", "ic_footer_sort", "ic_footer_show_hide", "ic_footer_query_summary",
          "ic_ipad_show_hide", "ic_offline", "ic_map_get_direction", "ic_transition_complete",
          "ic_transition_info", "ic_report_ipad_add", "ic_report_ipad_edit", "ic_report_ipad_delete",
          "ic_report_ipad_duplicate", "ic_report_ipad_print", "ic_report_ipad_more"}) {
        // The name is looked up in the framework's bundle, where the report's assets lie, so an
        // absent file fails the assertion with its name.
        auto image = UIKit::UIImage::named(name, frameworkBundle());
        ASSERT_TRUE(image) << name;
        const auto& bitmap = image->bitmap();
        bool ink = false;
        // Both loops stop at the first inked pixel, so only a blank icon is read to its end.
        for (int y = 0; y < bitmap.height && !ink; ++y) {
            for (int x = 0; x < bitmap.width && !ink; ++x) {
                double r = 0, g = 0, b = 0, a = 0;
                bitmap.pixel(x, y).getRed(&r, &g, &b, &a);
                // Only opacity counts, whatever the colour: a pixel more than half opaque is ink,
                // so a picture of faint traces alone still fails.
                ink = a > 0.5;
            }
        }
        EXPECT_TRUE(ink) << name << " draws nothing";
    }
}

TEST_F(QuickViewScreenTest, OnATabletTheRecordsShowAsAGridThatPagesAtItsEnd) {
    open(true);
    auto& gridView = grid().gridView();
    auto& body = gridView.tableView();
    // The tablet loads in the same pages of 50 as the phone, though a grid shows them.
    EXPECT_EQ(body.numberOfRows(0), 50);
    EXPECT_EQ(total(), "Total: 300");
    const auto& titles = gridView.columnHeader().titleViews();
    ASSERT_GE(titles.size(), 2u);
    std::vector<std::string> shown;
    for (const auto& title : titles) shown.push_back(title->titleLabel().text());
    EXPECT_FALSE(shown.front().empty()) << "every column has its title";
    // Every column has the same fixed width of 220 points, whatever its title or type.
    for (const auto width : gridView.widthArray()) EXPECT_DOUBLE_EQ(width, 220);

    auto* first = dynamic_cast<UIGridViewCell*>(body.cellForRow(Foundation::IndexPath::forRow(0, 0)).get());
    ASSERT_TRUE(first);
    // One field view per column title; a different number would set values under the wrong
    // headings.
    ASSERT_EQ(first->fieldViews().size(), titles.size());
    auto* value = dynamic_cast<UIKit::UILabel*>(first->fieldViews().front().get());
    ASSERT_TRUE(value);
    EXPECT_FALSE(value->text().empty()) << "the first record's first value shows";
    // Overwritten by each run, since the name is fixed, and kept after the test because it lies
    // outside the fixture's own data folder.
    ASSERT_TRUE(driver->saveSnapshot((fs::temp_directory_path() / "plx-report-tablet-grid.png").string()));
    const auto texts = driver->visibleTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), shown.front()), texts.end())
        << "the title row shows the column names";

    // Paging hangs on the grid's inner table, so that is the view scrolled to its end.
    ASSERT_TRUE(driver->scrollToBottom(body));
    driver->advance(1);
    EXPECT_EQ(body.numberOfRows(0), 100);

    auto tapped = driver->tapCell(body, 0, 3);
    ASSERT_TRUE(tapped) << tapped.message();
    driver->pump();
    EXPECT_EQ(driver->topViewController()->className(), "DetailViewController")
        << "a tapped grid row opens its record";
}

TEST_F(QuickViewScreenTest, OnATabletTheGridHeaderSelectsAllUpToTheCap) {
    open(true);
    screen->prepareForSelectionMode(
        ReportAction::menuItem(RR::Reports::MenuItem{RR::Reports::MenuItem::Kind::delete_}));
    driver->advance(1);
    auto& accessory = grid().gridView().columnHeader().accessoryView();
    // The header starts by offering select all, because entering selection mode has chosen no row.
    ASSERT_EQ(accessory.state(), UIGridAccessoryView::State::selectAll);
    ASSERT_TRUE(driver->tap(accessory.selectAllButton()));
    // Takes the 50 loaded rows, not the 300 of the report. That is far below the cap of 1,000, so
    // none is left out.
    EXPECT_EQ(screen->selectedIndexPaths().size(), 50u);
    // As on the phone, the table's own selection must agree with the screen's list.
    EXPECT_EQ(grid().gridView().tableView().indexPathsForSelectedRows().size(), 50u);
    EXPECT_EQ(accessory.state(), UIGridAccessoryView::State::deselctAll) << "every loaded row is selected";
    ASSERT_TRUE(driver->tap(accessory.deSelectAllButton()));
    EXPECT_TRUE(screen->selectedIndexPaths().empty());
    EXPECT_EQ(accessory.state(), UIGridAccessoryView::State::selectAll);
}

// The header's eye is an icon alone: it is named for those who cannot see
// it, and a person who taps it gets the column chooser.
TEST_F(QuickViewScreenTest, OnATabletTheGridHeadersEyeIsNamedAndOpensTheColumnChooser) {
    open(true);
    // A depth-first search that returns the first visible button with this accessibility label. It
    // is a std::function because a plain lambda cannot call itself by name; it captures itself by
    // reference, so it may be used only inside this test.
    std::function<UIKit::UIButton*(UIKit::UIView&)> named = [&](UIKit::UIView& view) -> UIKit::UIButton* {
        if (auto* button = dynamic_cast<UIKit::UIButton*>(&view);
            button && button->accessibilityLabel() == "Show or hide columns" && driver->isVisible(*button))
            return button;
        for (const auto& sub : view.subviews())
            if (auto* found = named(*sub)) return found;
        return nullptr;
    };
    // Begins at the window, so the button is found wherever the header has placed it.
    auto* eye = named(*driver->window());
    ASSERT_NE(eye, nullptr) << "no visible button named \"Show or hide columns\"";
    ASSERT_TRUE(driver->tap(*eye));
    driver->advance(1);
    auto chooser = driver->presentedController();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(driver->isVisible(*chooser->view()));
    EXPECT_NE(driver->topViewController()->className(), "PlaceholderViewController");
    bool listed = false;
    for (const auto& item : driver->visibleTextItems())
        listed = listed || (item.text == "Technician" && item.view->isDescendant(chooser->view().get()));
    EXPECT_TRUE(listed) << "the chooser lists the report's columns";
    auto navigation = std::dynamic_pointer_cast<UIKit::UINavigationController>(chooser);
    ASSERT_TRUE(navigation);
    EXPECT_EQ(navigation->navigationBar().displayedTitle(), "Show or hide columns");
    // The bar cuts a long title, so equal text alone would not show that a person can read it
    // whole.
    EXPECT_FALSE(navigation->navigationBar().isTitleCut()) << "the chooser's title reads whole";
}

TEST_F(QuickViewScreenTest, ADismissedTabletListingFreesItsGrid) {
    open(true);
    std::weak_ptr<UIKit::UIViewController> weakScreen = screen;
    // Read before the screen is let go, since the child is reached through it.
    std::weak_ptr<ChildReportViewControllerProtocol> weakChild = screen->childReport();
    ASSERT_TRUE(driver->scrollToBottom(grid().gridView().tableView()));  // a page in flight
    // From here on grid() must not be called, because it goes through the reference given up here.
    screen.reset();
    ASSERT_TRUE(driver->tapBack());
    driver->advance(2);
    driver.reset();
    RuntimeFixture::pump();
    // Both are checked, since the child could outlive the screen, held by a page that was still on
    // its way when the listing closed.
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakChild.expired());
}

TEST_F(QuickViewScreenTest, DismissedListingFreesItsWholeModule) {
    open();
    // Weak pointers to each part of the module are taken while the screen is still there, because
    // presenter() and the parts behind it are reached through it. Checked one by one, they tell
    // which part is held.
    std::weak_ptr<UIKit::UIViewController> weakScreen = screen;
    std::weak_ptr<QuickViewPresenterProtocol> weakPresenter = screen->presenter();
    std::weak_ptr<QuickViewInteractorProtocol> weakInteractor = presenter().interactor();
    std::weak_ptr<QuickViewRouterProtocol> weakRouter = presenter().router();
    std::weak_ptr<ChildReportViewControllerProtocol> weakChild = screen->childReport();
    ASSERT_TRUE(driver->scrollToBottom(table()));  // a page in flight
    screen.reset();
    ASSERT_TRUE(driver->tapBack());
    // Gives the page in flight time to arrive at a listing that has been closed, which is when a
    // closure holding the presenter would show.
    driver->advance(2);
    driver.reset();
    RuntimeFixture::pump();
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakPresenter.expired());
    EXPECT_TRUE(weakInteractor.expired());
    EXPECT_TRUE(weakRouter.expired());
    EXPECT_TRUE(weakChild.expired());
}

// The server's answers to a custom action and a delete carry an open-URL
// task; lists and counts come from the local backend.
class TaskAnsweringService final : public RR::KQReportService {
public:
    explicit TaskAnsweringService(std::shared_ptr<RR::LocalBackend> backend)
        : m_backend(std::move(backend)) {}
    void fetchListReport(const RR::Reports::ReportInfo& report,
                         const RR::ListReportAPIConfiguration& configuration,
                         RR::CompletionHandler<RR::ListReport> completion, bool cache) override {
        // Noted before the fetch is passed on, one entry per list request, with an empty string
        // where the request carried no query.
        queryStrings.push_back(configuration.moreInfo.queryString.value_or(""));
        m_backend->fetchListReport(report, configuration, std::move(completion), cache);
    }
    void fetchTotalRecordsCount(const RR::Reports::ReportInfo& report,
                                const RR::ReportAPIConfiguration& configuration,
                                RR::CompletionHandler<int> completion) override {
        m_backend->fetchTotalRecordsCount(report, configuration, std::move(completion));
    }
    void performCustomAction(const std::string&, const std::vector<std::string>&,
                             const RR::Reports::ReportInfo&,
                             RR::CompletionHandler<RR::Reports::CustomActionResponse> completion,
                             const std::optional<std::string>& = std::nullopt) override {
        // Answers at once without asking the backend, so the custom action changes no record; only
        // its open-URL task matters to the test.
        RR::Reports::CustomActionResponse response;
        response.tasks = {
            RR::Reports::CustomActionResponse::OpenUrl{"#Report:Open_Orders", "same window", std::nullopt}};
        completion(RR::Result<RR::Reports::CustomActionResponse>(std::move(response)));
    }
    void deleteRecords(const std::vector<std::string>& recordIDs, const RR::Reports::ReportInfo&,
                       RR::CompletionHandler<RR::Reports::DeleteResponse> completion,
                       const std::optional<std::string>&) override {
        RR::Reports::DeleteResponse response;
        // One result for each ID asked for, in the same order, each with a task that opens a form.
        // The backend is not asked, so the records stay in the store.
        for (const auto& id : recordIDs) {
            RR::OpenUrlTask task;
            task.urlString = "#Form:Add_Work_Order";
            response.results.push_back(
                {id, std::nullopt, {{RR::Reports::DeleteTask::Kind::openUrl, "", {task}}}});
        }
        completion(RR::Result<RR::Reports::DeleteResponse>(std::move(response)));
    }
    std::vector<std::string> queryStrings;

private:
    std::shared_ptr<RR::LocalBackend> m_backend;
};

using report_fixture::PageRouter;
using report_fixture::ScopedRecordingHandling;

// The host element around an embedded listing: it asks its query string to
// go out again on every refresh.
class HostElement final : public ReportModuleUpdateDelegate, public ReportInteractorDataSource {
public:
    bool executeOpenURLTaskInParent(const std::vector<RR::OpenUrlTask>&) override { return true; }
    void reportUpdated(const ReportServiceOperations&, const std::optional<RR::Component>&) override {}
    // Answering true makes the refetches carry the query string again; the check at the end of the
    // test below depends on it.
    bool retainQueryOnRefresh() const override { return true; }
};

TEST_F(QuickViewScreenTest, AnEmbeddedListingsTasksRunWithThePageAroundItAsTheirParent) {
    auto service = std::make_shared<TaskAnsweringService>(backend);
    // Installed before open(), so the first load is in the recorded query strings as well.
    RR::KQReportService::setShared(service);
    // Records the runs of open-URL tasks for as long as this object lives, so the test can read
    // who ran them and under which parent.
    ScopedRecordingHandling recording;
    const auto& handling = recording.handling;
    auto page = std::make_shared<PageRouter>();
    auto host = std::make_shared<HostElement>();
    open(false, [&](ReportModuleArguments& arguments) {
        // Sets the query string the listing is embedded with. It can be set here because open()
        // has already filled in the component.
        arguments.component->setOpenUrlInfo(
            RR::ComponentOpenUrlInfo{"Status=Open", std::nullopt, std::nullopt, std::nullopt, false});
        arguments.parentRouter = page;
        arguments.delegate = host;
    });
    ASSERT_GT(rows(), 2);

    // The row's overflow menu runs the custom action; its answer opens a report.
    auto cell =
        std::dynamic_pointer_cast<ListReportTableViewCell>(table().cellForRow(Foundation::IndexPath(0, 0)));
    ASSERT_TRUE(cell && cell->overFlowButton());
    ASSERT_TRUE(driver->tap(*cell->overFlowButton()));
    driver->advance(1);
    ASSERT_TRUE(driver->tapAlertAction("Close order"));
    driver->advance(2);
    ASSERT_EQ(handling->runs.size(), 1u);
    EXPECT_EQ(handling->runs[0].from, screen.get());
    // The same object as the page handed in through the arguments, compared by pointer.
    EXPECT_EQ(handling->runs[0].parent, page) << "the page's own router, not a stand-in for its screen";
    EXPECT_EQ(handling->runs[0].urls, std::vector<std::string>{"#Report:Open_Orders"});

    // A delete whose answer opens a form.
    ASSERT_TRUE(driver->tapBarButton("More"));
    driver->advance(1);
    ASSERT_TRUE(driver->tapAlertAction("Delete"));
    driver->advance(1);
    ASSERT_TRUE(driver->tapCell(table(), 0, 1));
    driver->advance(1);
    ASSERT_TRUE(driver->tapBarButton("Delete"));
    driver->advance(1);
    // The second Delete answers the confirmation; the one on the bar only asked for it.
    ASSERT_TRUE(driver->tapAlertAction("Delete"));
    driver->advance(3);
    // The runs add up, so the delete's run is the second entry and the custom action's stays the
    // first.
    ASSERT_EQ(handling->runs.size(), 2u);
    EXPECT_EQ(handling->runs[1].parent, page);
    EXPECT_EQ(handling->runs[1].urls, std::vector<std::string>{"#Form:Add_Work_Order"});

    // The host asked for its query string on refreshes: every refetch after
    // the actions carried it.
    ASSERT_GE(service->queryStrings.size(), 3u);
    // Starts at 1 because entry 0 is the first load, not a refetch. At least three entries are
    // required: that load and one refetch after each of the two actions.
    for (std::size_t i = 1; i < service->queryStrings.size(); ++i)
        EXPECT_EQ(service->queryStrings[i], "Status=Open") << "fetch " << i;
}

// A record deleted far down a list of two pages: the list keeps both pages
// and its place, so the rows that were around the deleted one are still in
// view (not the first rows of the report).
TEST_F(QuickViewScreenTest, ARecordDeletedFarDownTheListLeavesTheRowsAroundItInView) {
    open();
    ASSERT_TRUE(driver->scrollToBottom(table()));
    driver->advance(1);
    ASSERT_EQ(rows(), 100);
    // Lies in the second page, which holds rows 50 to 99, so keeping the place takes more than
    // loading the first page again.
    const long at = 80;
    // Goes through the presenter to the record's ID and gives an empty string for a row without a
    // record.
    auto idAt = [&](long row) {
        const auto record = presenter().record(Foundation::IndexPath::forRow(row, 0));
        return record ? record->recordID : std::string();
    };
    // Kept as IDs because the rows are renumbered: after the delete the record of row 81 stands at
    // row 80.
    const std::string before = idAt(at - 1), deleted = idAt(at), after = idAt(at + 1);

    ASSERT_TRUE(driver->tapBarButton("More"));
    driver->advance(1);
    ASSERT_TRUE(driver->tapAlertAction("Delete"));
    driver->advance(1);
    ASSERT_TRUE(driver->tapCell(table(), 0, at));
    driver->advance(1);
    ASSERT_TRUE(driver->tapBarButton("Delete"));
    driver->advance(1);
    ASSERT_TRUE(driver->tapAlertAction("Delete"));
    // Read at rest: the list may still move a moment after the rows come.
    for (int second = 0; second < 10; ++second) driver->advance(1);

    // The total falls by one while the loaded rows stay at 100, so the place freed by the deleted
    // record is filled by the one that came after row 99.
    EXPECT_EQ(total(), "Total: 299");
    EXPECT_EQ(rows(), 100) << "as many rows as were loaded come again";
    std::vector<std::string> inView;
    for (const auto& path : table().indexPathsForVisibleRows()) {
        auto cell = table().cellForRow(path);
        // The table may count a row as visible while a bar covers it, so the driver is asked too
        // whether the cell can be seen.
        if (cell && driver->isVisible(*cell)) inView.push_back(idAt(path.row));
    }
    EXPECT_NE(std::find(inView.begin(), inView.end(), before), inView.end()) << "the row above it";
    EXPECT_NE(std::find(inView.begin(), inView.end(), after), inView.end()) << "the row below it";
    EXPECT_EQ(std::find(inView.begin(), inView.end(), deleted), inView.end());
    EXPECT_EQ(std::find(inView.begin(), inView.end(), idAt(0)), inView.end()) << "not back at the top";
}

}  // namespace

namespace {

// The overflow button of the row's own cell.
UIKit::UIView* overflowButtonOf(UIKit::TestDriver& driver, UIKit::UITableView& table, long row) {
    // The table has cells only for rows near the screen, so a row scrolled far away gives null
    // here, and callers must have it in view.
    auto cell = table.cellForRow(Foundation::IndexPath::forRow(row, 0));
    if (!cell) return nullptr;
    // Each row's button carries the same identifier; only being inside this row's cell picks the
    // right one.
    return driver.findView([&](const UIKit::UIView& view) {
        return view.accessibilityIdentifier() == "QuickView Listing Overflow Button" &&
               view.isDescendant(cell.get());
    });
}

}  // namespace

// A failed delete: lists and counts come from the local backend, and the
// server refuses every delete.
class RefusingDeleteService final : public RR::KQReportService {
public:
    explicit RefusingDeleteService(std::shared_ptr<RR::LocalBackend> backend)
        : m_backend(std::move(backend)) {}
    void fetchListReport(const RR::Reports::ReportInfo& report,
                         const RR::ListReportAPIConfiguration& configuration,
                         RR::CompletionHandler<RR::ListReport> completion, bool cache) override {
        m_backend->fetchListReport(report, configuration, std::move(completion), cache);
    }
    void fetchTotalRecordsCount(const RR::Reports::ReportInfo& report,
                                const RR::ReportAPIConfiguration& configuration,
                                RR::CompletionHandler<int> completion) override {
        m_backend->fetchTotalRecordsCount(report, configuration, std::move(completion));
    }
    void deleteRecords(const std::vector<std::string>&, const RR::Reports::ReportInfo&,
                       RR::CompletionHandler<RR::Reports::DeleteResponse> completion,
                       const std::optional<std::string>&) override {
        // Answers inside the call and never reaches the backend, so the refused record is still in
        // the store when the list is fetched again.
        completion(Base::makeUnexpected(Base::makeError<Base::GenericError>(std::string("Delete refused"))));
    }

private:
    std::shared_ptr<RR::LocalBackend> m_backend;
};

// Every road by which the top row on screen is changed far down a loaded
// list keeps the list where the person was: a delete from the row's
// overflow menu or from a picked row in selection mode, a duplicate, and a
// delete the server refuses.
TEST_F(QuickViewScreenTest, EveryRowActionFarDownTheListKeepsThePlace) {
    const char* roads[] = {"overflow menu delete", "selection mode delete", "overflow menu duplicate",
                           "refused delete"};
    // Copied into a std::string so that the comparisons below compare text and not pointers. The
    // rounds share one store, so later rounds start from a total already changed by earlier ones.
    for (const std::string road : roads) {
        SCOPED_TRACE(road);
        // The refusing service is not taken out again inside the loop, so this road has to stay
        // the last one; a round after it would be refused as well.
        if (road == "refused delete")
            RR::KQReportService::setShared(std::make_shared<RefusingDeleteService>(backend));
        open();
        ASSERT_TRUE(driver->scrollToBottom(table()));
        driver->advance(1);
        ASSERT_EQ(rows(), 100);
        const auto visible = table().indexPathsForVisibleRows();
        ASSERT_GE(visible.size(), 3u);
        // The top row wholly on screen, as a person scrolling down reaches it.
        long at = -1;
        for (const auto& path : visible) {
            auto cell = table().cellForRow(path);
            // Skips a row whose top is cut off. With the list scrolled to 5000 and rows starting
            // at 4960 and 5040, the second is taken.
            if (cell && cell->frame().origin.y >= table().contentOffset().y) {
                at = path.row;
                break;
            }
        }
        ASSERT_GE(at, 0);
        const std::string totalBefore = total();
        auto idAt = [&](long row) {
            const auto record = presenter().record(Foundation::IndexPath::forRow(row, 0));
            return record ? record->recordID : std::string();
        };
        // The row above the one acted on stays whatever the road, so it serves afterwards as the
        // mark for the place.
        const std::string before = idAt(at - 1), acted = idAt(at);
        const double offset = table().contentOffset().y;
        ASSERT_GT(offset, 1000) << "far down the list";

        // The menu's entry and the confirmation carry the same word, so one string serves both
        // taps.
        const std::string action = road == "overflow menu duplicate" ? "Duplicate" : "Delete";
        if (road == "selection mode delete") {
            ASSERT_TRUE(driver->tapBarButton("More"));
            driver->advance(1);
            ASSERT_TRUE(driver->tapAlertAction("Delete"));
            driver->advance(1);
            ASSERT_TRUE(driver->tapCell(table(), 0, at));
            driver->advance(1);
            ASSERT_TRUE(driver->tapBarButton("Delete"));
            driver->advance(1);
        } else {
            // The button is looked up only now, in the list at rest, because a cell may be reused
            // for another row once the table scrolls.
            auto* button = overflowButtonOf(*driver, table(), at);
            ASSERT_TRUE(button);
            ASSERT_TRUE(driver->tap(*button));
            driver->advance(1);
            ASSERT_TRUE(driver->tapAlertAction(action));
            driver->advance(1);
        }
        ASSERT_TRUE(driver->tapAlertAction(action)) << "the confirmation";
        // The toast goes and the rows come again; the list may still move a
        // moment later, so its place is read at rest.
        for (int second = 0; second < 10; ++second) driver->advance(1);

        if (road == "refused delete") {
            EXPECT_EQ(total(), totalBefore);
        } else {
            // Only a difference is asked for, since a delete lowers the total and a duplicate
            // raises it.
            EXPECT_NE(total(), totalBefore) << "one record fewer or more";
        }
        // Allows 200 points of movement upwards, enough for a row to go or a small settling, but
        // not a jump to the top from beyond 1000.
        EXPECT_GT(table().contentOffset().y, offset - 200) << "thrown back from " << offset;
        std::vector<std::string> inView;
        for (const auto& path : table().indexPathsForVisibleRows()) {
            auto cell = table().cellForRow(path);
            if (cell && driver->isVisible(*cell)) inView.push_back(idAt(path.row));
        }
        EXPECT_NE(std::find(inView.begin(), inView.end(), before), inView.end()) << "the row above it";
        // The record must be gone after a delete only; after a duplicate or a refusal it still
        // exists and may be in view.
        if (road == "overflow menu delete" || road == "selection mode delete") {
            EXPECT_EQ(std::find(inView.begin(), inView.end(), acted), inView.end());
        }
        // The driver first, then the screen, so the round's module is let go before the next
        // open() builds another.
        driver.reset();
        screen.reset();
    }
}

// A delete far down the phone's list, read as a person reads it: the rows in
// view afterwards are the rows in view before, in the same order and in the
// same places, less the deleted one (the rows under it move up by one), not
// rows some places further on.
TEST_F(QuickViewScreenTest, ADeleteFarDownThePhoneListShowsTheRowsThatWereInViewLessTheDeletedOne) {
    for (const std::string road : {"overflow menu delete", "selection mode delete"}) {
        SCOPED_TRACE(road);
        open();
        ASSERT_TRUE(driver->scrollToBottom(table()));
        driver->advance(1);
        ASSERT_EQ(rows(), 100);
        auto idAt = [&](long row) {
            const auto record = presenter().record(Foundation::IndexPath::forRow(row, 0));
            return record ? record->recordID : std::string();
        };
        // The records wholly in view, top to bottom, with the top of each on screen.
        auto inView = [&] {
            std::vector<std::pair<std::string, double>> shown;
            for (const auto& path : table().indexPathsForVisibleRows()) {
                auto cell = table().cellForRow(path);
                if (!cell || !driver->isVisible(*cell)) continue;
                // The row's place on screen is its place in the table less the scroll offset: a
                // row at 5040 in a list scrolled to 5000 has its top at 40.
                const double top = cell->frame().origin.y - table().contentOffset().y;
                const double bottom = top + cell->frame().size.height;
                // Rows cut by either edge are left out, so a shift of a few points cannot add a
                // half-hidden row to the comparison.
                if (top >= 0 && bottom <= table().bounds().size.height)
                    shown.emplace_back(idAt(path.row), top);
            }
            return shown;
        };
        const auto before = inView();
        // Four rows give one above the deleted row and at least two below it, enough to see the
        // order of those that move up.
        ASSERT_GE(before.size(), 4u);
        const std::string totalBefore = total();
        // The second row in view: one above it and rows under it.
        const std::string deleted = before[1].first;
        long at = -1;
        // Turns the ID back into a row number for the taps. It came from these same visible rows,
        // so it is found.
        for (const auto& path : table().indexPathsForVisibleRows())
            if (idAt(path.row) == deleted) at = path.row;
        ASSERT_GT(table().contentOffset().y, 1000) << "far down the list";
        if (road == "selection mode delete") {
            ASSERT_TRUE(driver->tapBarButton("More"));
            driver->advance(1);
            ASSERT_TRUE(driver->tapAlertAction("Delete"));
            driver->advance(1);
            ASSERT_TRUE(driver->tapCell(table(), 0, at));
            driver->advance(1);
            ASSERT_TRUE(driver->tapBarButton("Delete"));
            driver->advance(1);
        } else {
            auto* button = overflowButtonOf(*driver, table(), at);
            ASSERT_TRUE(button);
            ASSERT_TRUE(driver->tap(*button));
            driver->advance(1);
            ASSERT_TRUE(driver->tapAlertAction("Delete"));
            driver->advance(1);
        }
        ASSERT_TRUE(driver->tapAlertAction("Delete")) << "the confirmation";
        for (int second = 0; second < 10; ++second) driver->advance(1);
        EXPECT_NE(total(), totalBefore) << "one record fewer";

        const auto after = inView();
        std::vector<std::string> expected, shown;
        // What should remain in view: with A, B, C, D before and B deleted, A, C, D are expected.
        for (const auto& [id, top] : before)
            if (id != deleted) expected.push_back(id);
        for (const auto& [id, top] : after) shown.push_back(id);
        // The last row before may have room under it for one more after.
        ASSERT_GE(shown.size(), expected.size()) << ::testing::PrintToString(shown);
        // Only the front is compared: A, C, D, E afterwards agrees with the expected A, C, D, and
        // the extra row at the bottom is allowed.
        EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + static_cast<long>(expected.size())),
                  expected)
            << "the rows in view moved";
        ASSERT_FALSE(after.empty());
        // The order alone would also hold if the whole list had slid by part of a row, so the top
        // row's height on screen is compared, to within a point.
        EXPECT_NEAR(after.front().second, before.front().second, 1.0) << "the top row moved on screen";
        driver.reset();
        screen.reset();
    }
}

// A delete far down the phone's list from the record's own page: back on the
// list the rows in view are those in view before, in their places, less the
// deleted one.
TEST_F(QuickViewScreenTest, ADeleteFromTheRecordPageFarDownKeepsTheRowsThatWereInView) {
    using namespace report_fixture;
    open();
    ASSERT_TRUE(driver->scrollToBottom(table()));
    driver->advance(1);
    ASSERT_EQ(rows(), 100);
    ASSERT_GT(table().contentOffset().y, 1000) << "far down the list";
    const auto before = rowsInView(*driver, table(), presenter());
    ASSERT_GE(before.size(), 4u);
    const std::string totalBefore = total();
    const std::string deleted = before[1].first;
    // Turns the record back into its present row, and a negative answer means it was not found,
    // hence the check before it is tapped.
    const long at = rowInView(table(), presenter(), deleted);
    ASSERT_GE(at, 0);

    auto tapped = driver->tapCell(table(), 0, at);
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(1);
    ASSERT_EQ(driver->topViewController()->className(), "DetailViewController");
    // This is the button on the record's own page; the list lies underneath and must learn of the
    // delete from there.
    tapped = driver->tapButton("Delete");
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(1);
    tapped = driver->tapAlertAction("Delete");
    ASSERT_TRUE(tapped) << "the confirmation: " << tapped.message();
    for (int second = 0; second < 10; ++second) driver->advance(1);
    EXPECT_NE(total(), totalBefore) << "one record fewer";
    // The page may have closed itself after the delete. Going back is done only while it is still
    // on top, or it would leave the listing as well.
    if (driver->topViewController()->className() == "DetailViewController") {
        tapped = driver->tapBack();
        ASSERT_TRUE(tapped) << tapped.message();
    }
    for (int second = 0; second < 3; ++second) driver->advance(1);
    ASSERT_EQ(driver->topViewController().get(), screen.get()) << "back on the list";
    // Allows exactly one difference, the deleted record: the rows are compared by record and by
    // place with those read before the page was opened.
    expectTheRowsInViewLess(before, rowsInView(*driver, table(), presenter()), {deleted});
}

// A delete from the record's page while the list's next page is still out:
// back on the list the rows in view are those in view before, in their
// places, less the deleted one; and so they stay when the page answers, late
// or twice or not at all, with no record twice or left out under them.
TEST_F(QuickViewScreenTest, ADeleteFromTheRecordPageWhileTheNextPageIsOutKeepsTheRowsThatWereInView) {
    using namespace report_fixture;
    using Answer = report_fixture::HeldPageService::Answer;
    // When the held page answers: back on the list, or while the record's
    // page is still open, before or after the delete.
    enum class When { back, beforeTheDelete, afterTheDelete };
    // Each case pairs what the held page contains with the moment it arrives, as the two together
    // decide which rows the answer can disturb.
    struct Case {
        const char* name;
        Answer answer;
        When when;
    };
    const Case cases[] = {
        {"the page as it was asked", Answer::asAsked, When::back},
        {"the page as the store is now", Answer::asStoredNow, When::back},
        {"the page twice", Answer::twice, When::back},
        {"the page fails", Answer::failure, When::back},
        {"the page before the delete", Answer::asAsked, When::beforeTheDelete},
        {"the page after the delete, on the record's page", Answer::asStoredNow, When::afterTheDelete},
    };
    for (const auto& [road, answer, when] : cases) {
        SCOPED_TRACE(road);
        open();
        // Made anew for each round and installed after open(), so the first page is not held and
        // held starts empty.
        auto service = std::make_shared<report_fixture::HeldPageService>(backend);
        RR::KQReportService::setShared(service);
        // Lets go of answers until none is held, because taking one in can make the listing ask
        // for another. The capture copies the case's answer into the closure under its own name.
        auto answerHeld = [&, answer = answer] {
            while (!service->held.empty()) {
                service->answer(answer);
                driver->advance(1);
            }
        };
        ASSERT_TRUE(driver->scrollToBottom(table()));
        driver->advance(1);
        // The second page is let through as asked, so the round starts with 100 rows and only the
        // third page is left out.
        service->answer(Answer::asAsked);
        driver->advance(1);
        ASSERT_EQ(rows(), 100);
        ASSERT_TRUE(driver->scrollToBottom(table()));
        driver->advance(1);
        ASSERT_EQ(service->held.size(), 1u) << "the third page is out";
        ASSERT_GT(table().contentOffset().y, 1000) << "far down the list";
        // Read while the third page is out; both comparisons after the delete go back to these
        // rows.
        const auto before = rowsInView(*driver, table(), presenter());
        ASSERT_GE(before.size(), 4u);
        // The sample's store is shared by the rounds: each deletes one.
        const std::string oneFewer = "Total: " + std::to_string(std::stoi(total().substr(7)) - 1);
        const std::string deleted = before[1].first;
        const long at = rowInView(table(), presenter(), deleted);
        ASSERT_GE(at, 0);

        auto tapped = driver->tapCell(table(), 0, at);
        ASSERT_TRUE(tapped) << tapped.message();
        driver->advance(1);
        ASSERT_EQ(driver->topViewController()->className(), "DetailViewController");
        // The answer arrives on a listing hidden under the record's page, before anything has been
        // deleted.
        if (when == When::beforeTheDelete) answerHeld();
        tapped = driver->tapButton("Delete");
        ASSERT_TRUE(tapped) << tapped.message();
        driver->advance(1);
        tapped = driver->tapAlertAction("Delete");
        ASSERT_TRUE(tapped) << "the confirmation: " << tapped.message();
        for (int second = 0; second < 10; ++second) driver->advance(1);
        // The number after the seven characters of "Total: " less one: "Total: 300" gives "Total:
        // 299" in the first round, and each later round starts one lower.
        EXPECT_EQ(total(), oneFewer) << "one record fewer";
        // The page now arrives after the delete but before the return, so the list has to take in
        // both changes while it is covered.
        if (when == When::afterTheDelete) answerHeld();
        if (driver->topViewController()->className() == "DetailViewController") {
            tapped = driver->tapBack();
            ASSERT_TRUE(tapped) << tapped.message();
        }
        for (int second = 0; second < 3; ++second) driver->advance(1);
        ASSERT_EQ(driver->topViewController().get(), screen.get()) << "back on the list";
        {
            SCOPED_TRACE("back on the list");
            // Checked before the held answer of the first four cases is let go, so a row that
            // moves later can be blamed on the page and not on the delete.
            expectTheRowsInViewLess(before, rowsInView(*driver, table(), presenter()), {deleted});
        }

        // For the cases that answer on return this is the awaited page. For the others it lets go
        // whatever has been asked for since, and does nothing if that is nothing.
        answerHeld();
        for (int second = 0; second < 3; ++second) driver->advance(1);
        {
            SCOPED_TRACE("after the page answered");
            expectTheRowsInViewLess(before, rowsInView(*driver, table(), presenter()), {deleted});
        }
        EXPECT_EQ(total(), oneFewer) << "one record fewer";
        // Every record loaded once, in the store's order, the deleted one not.
        std::vector<std::string> listed;
        for (long row = 0; row < rows(); ++row) listed.push_back(recordIDAt(presenter(), row));
        ASSERT_TRUE(service->listed);
        // Asks the store for as many IDs as are loaded. Equal lists rule out both errors at once:
        // with 1, 2, 3 stored, a record twice would read 1, 2, 2 and one left out 1, 3, 4.
        const auto stored = service->storedIDs(int(listed.size()));
        EXPECT_EQ(listed, stored) << "a record twice or left out";
        EXPECT_EQ(std::find(listed.begin(), listed.end(), deleted), listed.end());

        // Paging goes on from there, the rows in view staying as the page comes.
        const long loaded = rows();
        ASSERT_TRUE(driver->scrollToBottom(table()));
        driver->advance(1);
        // Taken after the scroll and before the page is answered, so the only change left to see
        // is the page's arrival.
        const auto atTheEnd = rowsInView(*driver, table(), presenter());
        while (!service->held.empty()) {
            service->answer(Answer::asAsked);
            driver->advance(1);
        }
        // Just more rows are asked for, as the number already loaded differs with the way the held
        // page was answered.
        EXPECT_GT(rows(), loaded) << "a page more";
        {
            SCOPED_TRACE("a page more");
            // The empty list means nothing was deleted here, so every row in view must keep its
            // place.
            expectTheRowsInViewLess(atTheEnd, rowsInView(*driver, table(), presenter()), {});
        }
        // The next round's open() must load its first page freely, so the holding service is taken
        // out first.
        RR::KQReportService::setShared(backend);
        driver.reset();
        screen.reset();
    }
}

// A row's own Delete far down the phone's list, from its swipe actions or
// from the menu a long press opens: the rows in view afterwards are those in
// view before, in their places, less the deleted one; a swipe opened and
// closed again moves no row.
TEST_F(QuickViewScreenTest, ARowsOwnDeleteFarDownThePhoneListKeepsTheRowsThatWereInView) {
    using namespace report_fixture;
    for (const std::string road : {"swipe", "long press"}) {
        SCOPED_TRACE(road);
        open();
        ASSERT_TRUE(driver->scrollToBottom(table()));
        driver->advance(1);
        ASSERT_EQ(rows(), 100);
        ASSERT_GT(table().contentOffset().y, 1000) << "far down the list";
        const auto before = rowsInView(*driver, table(), presenter());
        ASSERT_GE(before.size(), 4u);
        // The sample's store is shared by the rounds: each deletes one.
        const std::string oneFewer = "Total: " + std::to_string(std::stoi(total().substr(7)) - 1);
        const std::string deleted = before[1].first;
        const long at = rowInView(table(), presenter(), deleted);
        ASSERT_GE(at, 0);
        // The cell is kept by shared pointer through the whole swipe, since its state and buttons
        // are read between the gestures.
        auto cell = std::dynamic_pointer_cast<ListReportTableViewCell>(
            table().cellForRow(Foundation::IndexPath::forRow(at, 0)));
        ASSERT_TRUE(cell);

        if (road == "swipe") {
            // A finger drawn across half the row's width and released:
            // leftwards the row's right actions show beside it, rightwards
            // it closes again.
            auto swipe = [&](double direction, SwipeState settled) {
                // The recogniser is driven directly through its states, and must be enabled, as a
                // simulated drag says nothing about one that is switched off.
                auto& pan = *cell->panGestureRecognizer();
                ASSERT_TRUE(pan.isEnabled());
                // Half the width, signed by the direction: on a row 390 wide a swipe of -1 goes
                // from 195 to 0, and +1 from 195 to 390.
                const double dx = direction * cell->bounds().size.width / 2;
                const double x = cell->bounds().size.width / 2, y = cell->bounds().size.height / 2;
                pan.simulate(UIKit::UIGestureRecognizerState::began, {x, y}, {direction, 0});
                pan.simulate(UIKit::UIGestureRecognizerState::changed, {x + dx, y}, {dx, 0});
                pan.simulate(UIKit::UIGestureRecognizerState::ended, {x + dx, y}, {dx, 0});
                driver->advance(1);
                // Read a second after the release, when the row has settled open or closed. Being
                // a fatal check inside a lambda, it leaves only the lambda.
                ASSERT_EQ(cell->swipeState(), settled);
            };
            auto swipeButton = [&](const std::string& title) -> UIKit::UIButton* {
                // The buttons can exist while the row is closed, so the title is not enough and
                // the button must also be visible.
                for (const auto& button : cell->rightButtons())
                    if (button->currentTitle().value_or("") == title && driver->isVisible(*button))
                        return button.get();
                return nullptr;
            };
            swipe(-1, SwipeState::rightButtonShown);
            EXPECT_TRUE(swipeButton("Edit"));
            swipe(+1, SwipeState::homePosition);
            // Compared whole, records and places, as opening and closing a swipe changes nothing
            // in the list.
            EXPECT_EQ(rowsInView(*driver, table(), presenter()), before) << "a swipe moves no row";
            // Opened again because the delete is tapped on the button a swipe uncovers, and the
            // check before has closed the row.
            swipe(-1, SwipeState::rightButtonShown);
            auto* remove = swipeButton("Delete");
            ASSERT_TRUE(remove) << "the row's Delete shows";
            auto tapped = driver->tap(*remove);
            ASSERT_TRUE(tapped) << tapped.message();
        } else {
            // The press lands on the row's content, which holds the recogniser.
            auto& content = *cell->swipeContentView();
            // A third across and half way down, a point on the row's content.
            auto pressed = driver->longPress(
                content, {content.bounds().size.width / 3, content.bounds().size.height / 2});
            ASSERT_TRUE(pressed) << pressed.message();
            driver->advance(1);
            // Makes sure the press has opened the menu, so the Delete tapped next is the menu's
            // entry and not some other alert's.
            ASSERT_TRUE(driver->alert()) << "the row's menu";
            auto tapped = driver->tapAlertAction("Delete");
            ASSERT_TRUE(tapped) << tapped.message();
        }
        driver->advance(1);
        // Both roads meet at the same confirmation, so this is the second Delete tapped in either.
        auto tapped = driver->tapAlertAction("Delete");
        ASSERT_TRUE(tapped) << "the confirmation: " << tapped.message();
        for (int second = 0; second < 10; ++second) driver->advance(1);
        // 299 after the swipe round and 298 after the long press, since the second round finds the
        // store already one record short.
        EXPECT_EQ(total(), oneFewer);
        expectTheRowsInViewLess(before, rowsInView(*driver, table(), presenter()), {deleted});
        driver.reset();
        screen.reset();
    }
}
