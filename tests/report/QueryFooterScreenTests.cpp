// The listing's footer as a person uses it on the sample application's
// "All Work Orders": sort and group from the footer, filter by a column's
// values (the local backend's distinct values), the modify-or-clear menu
// once criteria stand, the column list and the query summary; and the
// footer screens on their own (Apply following the edits, paging of a
// filter's values, freed modules).

#include "Report/AutoFilter/AutoFilterRouter.h"
#include "Report/QuickView/Layout/ListReportViewController.h"
#include "Report/QuickView/QuickViewController.h"
#include "Report/QuickView/QuickViewInteractor.h"
#include "Report/QuickView/QuickViewPresenter.h"
#include "Report/QuickView/QuickViewRouter.h"
#include "Report/ReportFooter/AggregateTableViewCell.h"
#include "Report/ReportFooter/AggregateViewController.h"
#include "Report/ReportFooter/GroupSortRouter.h"
#include "Report/ReportFooter/QuerySummaryRouter.h"
#include "Report/ReportFooter/ReportFooterOperation.h"
#include "Report/Search/ConditionController/ViewElements/ConditionValueCell.h"
#include "Report/ViewElements/ReportFooterView.h"
#include "TableModel/CheckedTableViewCell.h"

#include "BuildPaths.h"
#include "Placeholder/ModuleArguments.h"
#include "ReportTestSupport.h"
#include "Utilities/Translator.h"
#include "support/FaultyCore.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/AutofilterAPIService.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Extensions/TintButton.h"
#include "UIKit/CALayer.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextView.h"
#include "report/HeldPageService.h"
#include "report/RowsInView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include <unistd.h>

namespace queryfooterscreens {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace fs = std::filesystem;
using Foundation::IndexPath;

// Drives the whole listing through the application's own modules. Each test gets a local backend
// over the sample application, installed in the service locator, and open() then builds the report
// screen. The helpers act as a person does, by visible text or accessibility identifier, and
// results are read back in three ways: from the texts on screen, from the criteria the interactor
// holds, and from the same backend asked directly for the expected figure. A test must call open()
// before any helper that touches driver or screen, as both are null until then.
class QueryFooterScreenTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        RR::setNetworkAvailable(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id together keep tests, and several runs at once, from
        // sharing records. The directory is emptied before use as well as after, since a run that
        // died would have left its records behind and a process id can come round again.
        m_data = fs::temp_directory_path() /
                 ("plx-footer-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(m_data);
        // The fixture keeps its own pointer to the backend the locator hands out, so a test can
        // ask the store for an expected count and compare it with what the screen shows.
        backend =
            std::make_shared<RR::LocalBackend>(fs::path(plx::build::resourcesDir()) / "sample-app", m_data);
        RR::ServiceLocator::setBackend(backend);
    }
    // The screens go first, while the locator and the backend they may still call are in place.
    // The locator is reset next, then the fixture's last reference to the backend is dropped, and
    // only then is the directory removed, so the store is not deleted under an owner kept here.
    void TearDown() override {
        driver.reset();
        screen.reset();
        RR::ServiceLocator::reset();
        // The flag is global to the process and AutoFilterScreenTest switches it off for its own
        // tests. These tests run with it on, so it is left on whatever a test did.
        RR::ReportVersionManager::setSupportAutoFilterSeperation(true);
        backend.reset();
        fs::remove_all(m_data);
        RuntimeFixture::TearDown();
    }

    // Puts the report on a navigation stack above an empty root, laid out by the closing pump. It
    // may be called again within one test: driver and screen are replaced by fresh ones without
    // criteria, while the backend and its records stay. The assertion on the cast ends open()
    // itself, not the test that called it.
    void open() {
        auto root = UIKit::UIViewController::make();
        auto navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        ReportModuleArguments arguments;
        arguments.component = RR::Component(RR::Application::minimal("plexora_demo", "field_service"),
                                            "All_Work_Orders", "All Work Orders", RR::ComponentType::report,
                                            false, {}, std::nullopt, std::nullopt, std::nullopt);
        // The router answers with a general controller type. The cast gives null if the report
        // came up as some other kind of screen, which the assertion reports before anything is
        // pushed.
        screen =
            std::dynamic_pointer_cast<QuickViewController>(QuickViewRouter::createReportModule(arguments));
        ASSERT_TRUE(screen);
        navigation->pushViewController(screen, false);
        driver->pump();
    }
    // A tap, then the time its screen's animations take.
    ::testing::AssertionResult tapAndSettle(const std::string& text) {
        // The driver's own reason for a failed tap is passed on in the result, so the caller's
        // ASSERT_TRUE prints it and stops the test at the line that tapped. An assertion in here
        // would stop the helper alone.
        auto tapped = driver->tapText(text);
        if (!tapped) return ::testing::AssertionFailure() << tapped.message();
        driver->advance(3);
        return ::testing::AssertionSuccess();
    }
    // An alert's button; its handler runs once the alert has gone.
    ::testing::AssertionResult tapAlert(const std::string& title) {
        // Kept apart from tapAndSettle() because an alert's button often has the same title as a
        // row or menu entry, and this one looks among the alert's actions only.
        auto tapped = driver->tapAlertAction(title);
        if (!tapped) return ::testing::AssertionFailure() << tapped.message();
        driver->advance(1);
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult tapFooter(const std::string& identifier) {
        // Footer buttons are found by identifier, as the operations show icons and the total's
        // title changes with the query. An identifier that is not on the screen gives a named
        // failure instead of a null dereference.
        auto* button = driver->findViewByAccessibilityId(identifier);
        if (!button) return ::testing::AssertionFailure() << "no footer button " << identifier;
        auto tapped = driver->tap(*button);
        if (!tapped) return ::testing::AssertionFailure() << tapped.message();
        driver->advance(1);
        return ::testing::AssertionSuccess();
    }
    // Looks the table up afresh on each call, so it follows a screen replaced by open(). The cast
    // is to a reference: a child report of another layout throws std::bad_cast and fails the test
    // there.
    UIKit::UITableView& rowsTable() {
        return *dynamic_cast<ListReportViewController&>(*screen->childReport()).tableView();
    }
    // The texts a person reads in one row of the listing.
    std::vector<std::string> rowTexts(long row) {
        // Takes the texts visible on the whole screen and keeps those whose view lies inside the
        // row's cell. The row is counted in section 0, so in a grouped listing row 0 is the first
        // row of the first group. No cell for the row gives an empty list, so comparisons against
        // it fail plainly.
        auto cell = rowsTable().cellForRow(IndexPath(row, 0));
        std::vector<std::string> texts;
        if (!cell) return texts;
        for (const auto& item : driver->visibleTextItems())
            if (item.view->isDescendant(cell.get())) texts.push_back(item.text);
        return texts;
    }
    // Compares whole texts, so "Closed" does not match a longer text that contains it. A test that
    // wants a part of a text searches rowTexts() itself, as the filter test does.
    bool rowShows(long row, const std::string& text) {
        const auto texts = rowTexts(row);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // A missing button or title reads as an empty string, so a comparison with "Total: 300" fails
    // with both values printed.
    std::string total() {
        auto* button = screen->footerView()->totalButton().get();
        return button ? button->currentTitle().value_or("") : std::string();
    }
    // True for an exact match with one visible text. Headers must therefore be given in full, down
    // to a trailing space, and text that is scrolled away or covered does not count as seen.
    bool seen(const std::string& text) {
        const auto texts = driver->visibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Asks the backend directly for the number of records with one value in one column, bypassing
    // the screen, which gives the tests an independent figure for the footer's total. The value
    // serves both as the filter's key and as its shown text.
    int countWhere(const std::string& column, const std::string& value) {
        RR::Reports::ReportQueryItems items;
        items.selectedFilters = std::vector<RR::Reports::Filter>{{column, column, {{value, value}}}};
        RR::ReportAPIConfiguration configuration;
        configuration.queryItems = items;
        std::optional<int> answer;
        // The handler writes to a local variable, so the answer has to arrive during the pump
        // below. If none has come, the result is -1, which no real count can equal, and the
        // caller's comparison fails.
        backend->fetchTotalRecordsCount(RR::Reports::reportInfo(presenter().component()), configuration,
                                        [&](RR::Result<int> result) { answer = *result; });
        driver->pump();
        return answer.value_or(-1);
    }
    // The criteria in force; none before the first.
    const RR::Reports::ReportQueryItems& query() {
        // A static empty object lets the function return a reference in both cases. Callers ask
        // again after each Apply or clear and do not keep the reference, since it points into the
        // interactor's current report.
        static const RR::Reports::ReportQueryItems none;
        const auto& report = presenter().interactor()->report();
        return report && report->queryItems ? *report->queryItems : none;
    }
    // The way from the screen to the interactor's criteria and to the groups in the listing's
    // state. A presenter of another type throws rather than yielding null.
    QuickViewPresenter& presenter() { return dynamic_cast<QuickViewPresenter&>(*screen->presenter()); }
    std::shared_ptr<UIKit::UIViewController> presented() { return driver->presentedController(); }

    std::shared_ptr<RR::LocalBackend> backend;
    std::shared_ptr<QuickViewController> screen;
    std::unique_ptr<UIKit::TestDriver> driver;

private:
    fs::path m_data;
};

TEST_F(QueryFooterScreenTest, SortingFromTheFooterOrdersTheRowsAndTheMenuThenOffersToClearIt) {
    open();
    // The first row before any criteria, kept to show at the end that clearing the sort brings
    // back the original order and not merely some unsorted one.
    const auto firstRow = rowTexts(0);
    ASSERT_FALSE(firstRow.empty());
    ASSERT_TRUE(tapFooter("Report Footer Sort"));
    ASSERT_TRUE(seen(KQLocalizedString("recordlisting.label.sort"))) << "the sort screen is up";
    // The tap's result is left unchecked on purpose: the button is disabled, so what matters is
    // the next line, that the sheet is still up.
    driver->tapBarButton(KQLocalizedString("ui.label.apply"));
    EXPECT_TRUE(presented()) << "Apply is off until something changes";

    // A choice takes two taps: the column opens its list of directions, and the direction then
    // closes it. Each tap waits for the animation, as the second text must be on screen before it
    // can be tapped.
    ASSERT_TRUE(tapAndSettle("Technician"));
    ASSERT_TRUE(tapAndSettle(KQLocalizedString("recordlisting.label.descending")));
    driver->pump();
    EXPECT_TRUE(seen(KQLocalizedString("recordlisting.label.descending")))
        << "the chosen column shows its direction";
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
    driver->advance(3);
    // The criteria are checked as well as the rows: the first shows that Apply reached the
    // interactor, the second that the records were fetched again in that order.
    ASSERT_TRUE(query().sortedColumns);
    EXPECT_EQ(query().sortedColumns->front().linkName, "Technician");
    EXPECT_TRUE(rowShows(0, "Luis Ortega")) << "the last technician by name comes first";
    // Sorting reorders the sample's 300 records without dropping one, so the total must not move.
    EXPECT_EQ(total(), "Total: 300");

    // Criteria in force: the button offers modify, clear and cancel.
    ASSERT_TRUE(tapFooter("Report Footer Sort"));
    // While no sort stands the button opens the sort screen directly, as at the start of this
    // test. Now it puts up a menu, and the whole list of actions is compared, so an extra entry or
    // another order fails too.
    auto menu = driver->alert();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions, (std::vector<std::string>{KQLocalizedString("reportlisting.sort.modify"),
                                                       KQLocalizedString("reportlisting.sort.clear"),
                                                       KQLocalizedString("ui.label.cancel")}));
    ASSERT_TRUE(tapAlert(KQLocalizedString("ui.label.cancel")));
    EXPECT_TRUE(query().sortedColumns) << "cancel changes nothing";

    ASSERT_TRUE(tapFooter("Report Footer Sort"));
    ASSERT_TRUE(tapAlert(KQLocalizedString("reportlisting.sort.clear")));
    // Clearing asks twice. The menu's entry and the confirmation's button share one title, so the
    // same tapAlert() call made twice presses two different alerts.
    auto confirmation = driver->alert();
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->message, KQLocalizedString("customsave.clearallsort.message"))
        << "one sorted column";
    ASSERT_TRUE(tapAlert(KQLocalizedString("reportlisting.sort.clear")));
    driver->advance(3);
    EXPECT_FALSE(query().sortedColumns);
    // The entire row is compared with the one kept at the start, not just the technician column.
    EXPECT_EQ(rowTexts(0), firstRow) << "the rows are back in the order they were added";
}

TEST_F(QueryFooterScreenTest, FilteringByAColumnValueListsOnlyItsRecords) {
    open();
    ASSERT_TRUE(tapFooter("Report Footer Filter"));
    EXPECT_TRUE(seen("Priority"));
    EXPECT_TRUE(seen("Status"));
    // The values of an option must not show until its header is tapped; otherwise the checks after
    // the tap would pass without the tap having opened anything.
    EXPECT_FALSE(seen("Closed")) << "options open closed";
    ASSERT_TRUE(tapAndSettle("Status"));
    // The values are the records' own, in collation order.
    EXPECT_TRUE(seen("Closed"));
    EXPECT_TRUE(seen("In Progress"));
    EXPECT_TRUE(seen("Open"));
    ASSERT_TRUE(tapAndSettle("Closed"));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
    driver->advance(3);

    ASSERT_TRUE(query().selectedFilters);
    // The expected number comes from the backend instead of being written here, so it follows the
    // sample data. The two bounds that follow matter: a filter that matched nothing, or all 300
    // records, would make the equal totals prove little.
    const int closed = countWhere("Status", "Closed");
    EXPECT_GT(closed, 0);
    EXPECT_LT(closed, 300);
    EXPECT_EQ(total(), "Total: " + std::to_string(closed));
    // Looks at no more than the first five rows, or fewer if the filter leaves fewer. The status
    // may stand inside a longer text of the row, hence the search for a part.
    for (long row = 0; row < std::min<long>(5, rowsTable().numberOfRows(0)); ++row) {
        bool closedRow = false;
        for (const auto& text : rowTexts(row))
            closedRow = closedRow || text.find("Closed") != std::string::npos;
        EXPECT_TRUE(closedRow) << "row " << row;
    }

    // Opening the filter again starts from the values applied.
    ASSERT_TRUE(tapFooter("Report Footer Filter"));
    ASSERT_TRUE(tapAlert(KQLocalizedString("reportlisting.filter.modify")));
    ASSERT_TRUE(tapAndSettle("Status"));
    // The sheet is presented inside a navigation controller, so the filter screen is the top of
    // that stack and not the presented controller itself.
    auto filter = std::dynamic_pointer_cast<AutoFilterViewController>(
        std::dynamic_pointer_cast<UIKit::UINavigationController>(presented())->topViewController());
    ASSERT_TRUE(filter);
    // Index 1 is the Status option, which follows Priority in the sheet. The model is read rather
    // than the screen because it tells whether a value is chosen as well as its place in the list.
    const auto& values = filter->dataSource()->dataSourceModel[1].sectionModel.cellModels;
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values[0].title, "Closed");
    EXPECT_TRUE(values[0].selected) << "the applied value first, chosen";
    // Leaving a reopened filter by Cancel must keep the applied criteria, so the total still shows
    // the filtered count and not 300.
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.cancel")));
    EXPECT_EQ(total(), "Total: " + std::to_string(closed)) << "cancel changes nothing";
}

TEST_F(QueryFooterScreenTest, GroupingFromTheFooterGroupsTheRows) {
    open();
    ASSERT_TRUE(tapFooter("Report Footer Group"));
    ASSERT_TRUE(seen(KQLocalizedString("recordlisting.label.group")));
    ASSERT_TRUE(tapAndSettle("Priority"));
    // Grouping goes through the same two taps as sorting, column and then direction, since both
    // use the group-and-sort screen with another module type.
    ASSERT_TRUE(tapAndSettle(KQLocalizedString("recordlisting.label.ascending")));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
    driver->advance(3);
    ASSERT_TRUE(query().groupedColumns);
    // The shared screen hands back one list of columns for either use, so the listing has to file
    // it under the right criterion. Both fields are checked, to catch a grouping that lands in the
    // sort or in both.
    EXPECT_FALSE(query().sortedColumns) << "a grouping is never applied as a sort";
    EXPECT_FALSE(presenter().state().groups.empty());
    const auto texts = driver->visibleTexts();
    // Searching backwards from position 0 can match at the very start only, so this is a test for
    // a prefix. The count after the bracket is left open here; a later test compares it with the
    // store.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.rfind("High (", 0) == 0;
    })) << "the first group's title and count";
}

// Sorting and grouping by the due date orders the dates as days, not as
// their texts ("02-Apr-2026" after "30-Mar-2026"), both ways; each group's
// header counts the date's records in the store.
TEST_F(QueryFooterScreenTest, SortingOrGroupingByTheDueDateOrdersTheDays) {
    // The sample's dates: 02-Mar-2026 the earliest, 09-Apr-2026 the latest.
    open();
    // Counts the stored records for each date, read from the form the report lists, for comparison
    // with the number in a group's header.
    std::map<std::string, int> byDay;
    auto stored = backend->formRecords("plexora_demo", "field_service", "Add_Work_Order");
    ASSERT_TRUE(stored);
    for (const auto& [id, values] : *stored)
        for (const auto& [name, text] : values)
            if (name == "Due_Date") ++byDay[text];
    // Both dates must exist before the loop reads byDay with square brackets: for a missing key
    // that operator would insert a count of 0 and the header would be compared with a made-up
    // figure.
    ASSERT_TRUE(byDay.contains("02-Mar-2026"));
    ASSERT_TRUE(byDay.contains("09-Apr-2026"));
    // One run: the footer button to press, the localisation key of the direction, and the date
    // expected in the first row.
    struct Case {
        const char* footer;
        const char* direction;
        const char* first;
    };
    // The dates are chosen so that a comparison of texts would not do: as text "30-Mar-2026" beats
    // "09-Apr-2026", since '3' is greater than '0', though it is the earlier day. Sorting and
    // grouping are each tried both ways.
    for (const auto& [footer, direction, first] :
         {Case{"Report Footer Sort", "recordlisting.label.ascending", "02-Mar-2026"},
          Case{"Report Footer Sort", "recordlisting.label.descending", "09-Apr-2026"},
          Case{"Report Footer Group", "recordlisting.label.ascending", "02-Mar-2026"},
          Case{"Report Footer Group", "recordlisting.label.descending", "09-Apr-2026"}}) {
        SCOPED_TRACE(std::string(footer) + " " + direction);
        // A fresh screen for each case. With the previous criteria in force the footer button
        // would offer the modify-or-clear menu instead of opening the screen that the next taps
        // expect.
        open();
        ASSERT_TRUE(tapFooter(footer));
        ASSERT_TRUE(tapAndSettle("Due date"));
        ASSERT_TRUE(tapAndSettle(KQLocalizedString(direction)));
        ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
        driver->advance(3);
        // Serves both uses: row 0 of section 0 is the top row of a sorted list and the first row
        // of the first group.
        EXPECT_TRUE(rowShows(0, first)) << "the first row's date";
        if (std::string(footer) == "Report Footer Group") {
            // The header is built in full, because seen() compares whole texts. With four records
            // on the earliest day it would be "02-Mar-2026 (4) ", trailing space included.
            const auto header = std::string(first) + " (" + std::to_string(byDay[first]) + ") ";
            EXPECT_TRUE(seen(header)) << "the first group reads " << header;
        }
    }
}

// A group larger than a page counts all its records from the start, and the
// count stays as more pages load.
TEST_F(QueryFooterScreenTest, AGroupsHeaderCountsItsRecordsInTheStoreNotThoseLoaded) {
    open();
    int high = 0;
    auto stored = backend->formRecords("plexora_demo", "field_service", "Add_Work_Order");
    ASSERT_TRUE(stored);
    // Each matching field adds 1 and any other adds 0, as the comparison's truth value is added as
    // a number.
    for (const auto& [id, values] : *stored)
        for (const auto& [name, text] : values) high += name == "Priority" && text == "High";
    // The test depends on this. With 50 orders or fewer the first page would hold the whole group,
    // and the count of loaded rows could not be told from the count in the store.
    ASSERT_GT(high, 50) << "more High orders than a page holds";
    ASSERT_TRUE(tapFooter("Report Footer Group"));
    ASSERT_TRUE(tapAndSettle("Priority"));
    ASSERT_TRUE(tapAndSettle(KQLocalizedString("recordlisting.label.ascending")));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
    driver->advance(3);
    const std::string header = "High (" + std::to_string(high) + ") ";
    EXPECT_TRUE(seen(header)) << "the first page holds 50 of them";
    // Each scroll to the end brings in one more page. The list then goes back to the top, because
    // the header has to be on screen for seen() to find it.
    ASSERT_TRUE(driver->scrollToBottom(rowsTable()));
    driver->advance(1);
    ASSERT_TRUE(driver->scrollToBottom(rowsTable()));
    driver->advance(1);
    ASSERT_TRUE(driver->scrollToTop(rowsTable()));
    driver->pump();
    EXPECT_TRUE(seen(header)) << "after two more pages";
    ASSERT_FALSE(presenter().state().groups.empty());
    // The count held in the state is checked beside the text, so a header left over from the first
    // page cannot hide a count that changed as rows were added.
    EXPECT_EQ(presenter().state().groups.front().count(), high);
}

TEST_F(QueryFooterScreenTest, TheQuerySummaryListsTheCriteriaAndClearsThemAll) {
    open();
    ASSERT_TRUE(tapFooter("Report Footer Sort"));
    ASSERT_TRUE(tapAndSettle("Site"));
    ASSERT_TRUE(tapAndSettle(KQLocalizedString("recordlisting.label.ascending")));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
    driver->advance(3);
    // The summary lists each standing criterion under the heading of its kind, followed by a row
    // that clears. With the one sort applied above it must show the sort heading and the column.
    ASSERT_TRUE(tapFooter("Report Footer Query Summary"));
    EXPECT_TRUE(seen(KQLocalizedString("reportlisting.savesummary.sort")));
    EXPECT_TRUE(seen("Site"));
    EXPECT_TRUE(seen(KQLocalizedString("ui.label.clear"))) << "one criterion: the singular clear row";
    ASSERT_TRUE(tapAndSettle("Site"));
    EXPECT_FALSE(driver->alert()) << "a criterion row does nothing";
    // The confirmation's button has the same title as this row. The row is pressed by its text and
    // the button, further down, through tapAlert(), so the two cannot be mixed up.
    ASSERT_TRUE(tapAndSettle(KQLocalizedString("ui.label.clear")));
    auto confirmation = driver->alert();
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->message, KQLocalizedString("customsave.clearall.message"));
    ASSERT_TRUE(tapAlert(KQLocalizedString("ui.label.clear")));
    driver->advance(3);
    EXPECT_FALSE(query().sortedColumns);
}

TEST_F(QueryFooterScreenTest, TheTotalOpensTheFiguresOfTheNumberColumnsOverTheQuery) {
    open();
    ASSERT_TRUE(tapFooter("Report Footer Total Label"));
    driver->advance(1);
    EXPECT_TRUE(seen(KQLocalizedString("ui.label.summary")));
    EXPECT_TRUE(seen("Estimated cost")) << "the one number column";
    for (const char* key : {"report.aggregate.summary.min", "report.aggregate.summary.max",
                            "report.aggregate.summary.avg", "report.label.total"})
        EXPECT_TRUE(seen(KQLocalizedString(key))) << key;
    auto summary = std::dynamic_pointer_cast<AggregateViewController>(
        std::dynamic_pointer_cast<UIKit::UINavigationController>(presented())->topViewController());
    ASSERT_TRUE(summary);
    ASSERT_EQ(summary->dataSource().sectionModels.size(), 1u);
    // A copy, not a reference: the summary is closed and a second one takes its place before the
    // total in all[3] is compared at the end.
    const auto all = summary->dataSource().sectionModels[0].cellModels;
    ASSERT_EQ(all.size(), 4u);
    // Each figure reads as the column's values do, with their two decimals.
    for (const auto& shown : all)
        EXPECT_THAT(shown.value, ::testing::MatchesRegex("-?[0-9]+\\.[0-9][0-9]")) << shown.title;
    // Each figure is a row of its own: the name on the left two fifths, set
    // against the value beside it.
    auto figure =
        std::dynamic_pointer_cast<AggregateTableViewCell>(summary->tableView()->cellForRow(IndexPath(0, 0)));
    // The first row is expected to be the minimum, as the title check below confirms. The checks
    // from here on are about layout, so they need the cell itself and not just the model.
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->titleView().text(), KQLocalizedString("report.aggregate.summary.min"));
    EXPECT_EQ(figure->valueView().text(), all[0].value);
    // With the name set to the right edge of its part, it ends where the value begins, and the two
    // read as a pair.
    EXPECT_EQ(figure->titleView().effectiveTextAlignment(), UIKit::NSTextAlignment::right);
    const auto name = figure->titleView().frame();
    const auto value = figure->valueView().frame();
    // On a content width of 400 points the name takes 160. One point of tolerance here, and half a
    // point for the positions below, leaves room for rounding to whole pixels.
    EXPECT_NEAR(name.size.width, 0.4 * figure->contentView().bounds().size.width, 1);
    EXPECT_NEAR(value.origin.x, name.origin.x + name.size.width, 0.5) << "the value follows the name";
    EXPECT_NEAR(value.origin.y, name.origin.y, 0.5) << "on one line";
    EXPECT_EQ(figure->titleView().font().pointSize(), 15) << "12 points and the large category's 3";
    EXPECT_EQ(figure->valueView().font().pointSize(), 17);
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
    driver->advance(1);

    // Filtered, the figures are those of the matching records.
    ASSERT_TRUE(tapFooter("Report Footer Filter"));
    ASSERT_TRUE(tapAndSettle("Status"));
    ASSERT_TRUE(tapAndSettle("Closed"));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
    driver->advance(3);
    ASSERT_TRUE(tapFooter("Report Footer Total Label"));
    driver->advance(1);
    // The earlier pointer belongs to the summary that was closed. Opening the total again presents
    // a new controller, so it has to be fetched from the presented stack once more.
    summary = std::dynamic_pointer_cast<AggregateViewController>(
        std::dynamic_pointer_cast<UIKit::UINavigationController>(presented())->topViewController());
    ASSERT_TRUE(summary);
    ASSERT_EQ(summary->dataSource().sectionModels.size(), 1u);
    // Index 3 is the total. It only has to differ from the unfiltered one: the point is that the
    // figures are computed over the filtered records and not over the whole listing.
    EXPECT_NE(summary->dataSource().sectionModels[0].cellModels[3].value, all[3].value) << "another total";
}

// How bright a colour looks: relative luminance, 0 for black to 1 for white.
double footerLuminance(const UIKit::UIColor& colour) {
    double rgb[4] = {};
    colour.getRed(&rgb[0], &rgb[1], &rgb[2], &rgb[3]);
    auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2]);
}

// The strongest contrast a pixel inside `rect` (window points) makes with a
// background of luminance `background`: 1 when nothing is drawn there.
double strongestContrast(const UIKit::UIImage& shot, const UIKit::CGRect& rect, double background) {
    const double s = shot.scale();
    double best = 1;
    for (int y = int(rect.minY() * s); y < int(rect.maxY() * s); ++y)
        for (int x = int(rect.minX() * s); x < int(rect.maxX() * s); ++x) {
            const double l = footerLuminance(shot.bitmap().pixel(x, y));
            best = std::max(best, (std::max(l, background) + 0.05) / (std::min(l, background) + 0.05));
        }
    return best;
}

TEST_F(QueryFooterScreenTest, TheFooterIsALightBarOnWhichItsIconsAndTotalStandOut) {
    open();
    // One picture serves all the measurements, so the ground colour and the icons are taken from
    // the same moment.
    auto shot = driver->snapshot();
    ASSERT_TRUE(shot);
    const auto bar = driver->visibleRect(*screen->footerView());
    const auto total = driver->visibleRect(*screen->footerView()->totalButton());
    auto* sort = driver->findViewByAccessibilityId("Report Footer Sort");
    ASSERT_TRUE(sort);
    // Hidden or clipped views have an empty visible rectangle. Catching that here tells a missing
    // bar or total apart from one that is drawn too faintly.
    ASSERT_FALSE(bar.isEmpty());
    ASSERT_FALSE(total.isEmpty());
    // The bar itself, between the last operation button and the total.
    const double gapX = (driver->visibleRect(*sort).maxX() + total.minX()) / 2;
    const auto ground = shot->bitmap().pixel(int(gapX * shot->scale()), int(bar.midY() * shot->scale()));
    const double background = footerLuminance(ground);
    EXPECT_GT(background, 0.8) << "a light bar, not " << ground.hexString();
    // A ratio of 3 is the least accepted. On a ground of luminance 0.8 some pixel must then be no
    // brighter than about 0.23, because (0.8 + 0.05) / 3 - 0.05 is 0.233.
    EXPECT_GE(strongestContrast(*shot, total, background), 3.0) << "the total reads against the bar";
    for (const char* operation :
         {"Report Footer Search", "Report Footer Filter", "Report Footer Group", "Report Footer Sort"}) {
        auto* button = driver->findViewByAccessibilityId(operation);
        ASSERT_TRUE(button) << operation;
        EXPECT_GE(strongestContrast(*shot, driver->visibleRect(*button), background), 3.0)
            << operation << " shows its icon";
    }
    // A row's menu button, on the white of the rows.
    auto* more = driver->findViewByAccessibilityId("QuickView Listing Overflow Button");
    ASSERT_TRUE(more);
    // Here the ground is given as 1.0, white, rather than sampled, since the button lies on a row
    // and not on the footer. The ratio of 3 then needs a pixel of luminance 0.30 or less.
    EXPECT_GE(strongestContrast(*shot, driver->visibleRect(*more), 1.0), 3.0) << "the row's menu shows its dots";
}

// --- The group-and-sort screen on its own --------------------------------------------------------

class GroupSortScreenTest : public RuntimeFixture {
protected:
    // Stands in for the listing that opened the screen. It keeps what was applied together with
    // the module type, so a test can check both how often Apply reported and what it reported.
    struct Delegate final : GroupSortModuleDelegate {
        void didApply(const SortModel& model, GroupSortModuleType module) override {
            applied.push_back({model, module});
        }
        std::vector<std::pair<SortModel, GroupSortModuleType>> applied;
    };
    // Presents the screen over columns A, B and C; nullopt for the chosen ones means that nothing
    // stands yet. The fixture keeps a weak pointer only, and the local strong one ends with this
    // function, so the presented stack is what keeps the screen alive and a test can see whether
    // closing it frees the module.
    void open(std::optional<std::vector<RR::Reports::SortableColumn>> chosen, GroupSortModuleType module) {
        using reporttest::column;
        SortModel model({column("A"), column("B"), column("C")}, std::move(chosen));
        auto root = UIKit::UIViewController::make();
        driver = std::make_unique<UIKit::TestDriver>(root);
        auto sheet = GroupSortRouter::viewController(module, model, delegate);
        weakScreen = sheet;
        root->present(UIKit::UIViewController::make<UIKit::UINavigationController>(sheet), false);
        driver->pump();
    }
    bool seen(const std::string& text) {
        const auto texts = driver->visibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    ::testing::AssertionResult tapAndSettle(const std::string& text) {
        auto tapped = driver->tapText(text);
        if (!tapped) return ::testing::AssertionFailure() << tapped.message();
        driver->advance(3);
        return ::testing::AssertionSuccess();
    }
    // Also false once the screen has gone. The lock lasts for this call alone, so asking does not
    // keep the module alive.
    bool applyEnabled() {
        auto screen = std::dynamic_pointer_cast<GroupSortViewController>(weakScreen.lock());
        return screen && screen->applyButton()->isEnabled();
    }
    // Owned by the fixture, so it outlives the screen and can be read after the sheet has closed.
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
    std::weak_ptr<UIKit::UIViewController> weakScreen;
    std::unique_ptr<UIKit::TestDriver> driver;
};

TEST_F(GroupSortScreenTest, ApplyFollowsWhetherTheChoiceDiffersFromTheOpeningOne) {
    open(std::nullopt, GroupSortModuleType::group);
    EXPECT_FALSE(applyEnabled());
    auto* table = driver->firstTableView();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->numberOfSections(), 1) << "nothing chosen: one section";

    // Choosing A moves it to a section of its own. From then on section 0 holds the chosen columns
    // and section 1 the rest, which is why the swipes below aim at row 0 of section 0.
    ASSERT_TRUE(tapAndSettle("A"));
    ASSERT_TRUE(tapAndSettle(KQLocalizedString("recordlisting.label.ascending")));
    EXPECT_TRUE(applyEnabled());
    table = driver->firstTableView();
    ASSERT_EQ(table->numberOfSections(), 2);
    // A column taken out returns to the front of the unchosen ones. For A that restores the
    // opening order A, B, C, so there is nothing to apply.
    ASSERT_TRUE(
        driver->swipeCell(*table, 0, 0, UIKit::SwipeEdge::trailing, KQLocalizedString("ui.label.remove")));
    EXPECT_FALSE(applyEnabled()) << "the first unchosen column taken out again: as opened";

    // The same round trip with C leaves C, A, B. Nothing is chosen, yet the order differs from the
    // opening one, and Apply compares the order as well.
    ASSERT_TRUE(tapAndSettle("C"));
    ASSERT_TRUE(tapAndSettle(KQLocalizedString("recordlisting.label.descending")));
    table = driver->firstTableView();
    ASSERT_TRUE(
        driver->swipeCell(*table, 0, 0, UIKit::SwipeEdge::trailing, KQLocalizedString("ui.label.remove")));
    EXPECT_TRUE(applyEnabled()) << "a later column comes back first: not as opened";

    // B is the only column chosen now, as A and C were both taken out again. The model handed over
    // must hold B alone, without traces of the earlier choices.
    ASSERT_TRUE(tapAndSettle("B"));
    ASSERT_TRUE(tapAndSettle(KQLocalizedString("recordlisting.label.descending")));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
    driver->advance(3);
    ASSERT_EQ(delegate->applied.size(), 1u);
    EXPECT_EQ(delegate->applied[0].second, GroupSortModuleType::group);
    // The chosen columns travel in sortedColumns for a grouping too. The module type passed beside
    // the model is what tells the delegate which of the two it received.
    ASSERT_EQ(delegate->applied[0].first.sortedColumns.size(), 1u);
    EXPECT_EQ(delegate->applied[0].first.sortedColumns[0].linkName, "B");
    // The weak pointer expires only if nothing, such as a handler that captured the screen, still
    // holds it after the sheet has gone.
    EXPECT_TRUE(weakScreen.expired()) << "the closed screen frees its module";
}

TEST_F(GroupSortScreenTest, PickingADirectionChangesOrRemovesAChosenColumn) {
    using RR::Reports::SortOrderType;
    // Builds a chosen column from the test column of the same name, with the same type and
    // property, and adds a direction, so it stands for one of the columns A, B and C that open()
    // supplies.
    auto chosen = [](const std::string& name, SortOrderType order) {
        const auto c = reporttest::column(name);
        return RR::Reports::SortableColumn(name, name, c.type, {}, c.property, order);
    };
    open(std::vector<RR::Reports::SortableColumn>{chosen("A", SortOrderType::ascending),
                                                  chosen("B", SortOrderType::ascending)},
         GroupSortModuleType::sort);
    EXPECT_TRUE(seen(KQLocalizedString("recordlisting.label.sort")));
    ASSERT_TRUE(tapAndSettle("A"));
    // A already ascends, so picking that direction again must not count as an edit: Apply looks at
    // the difference from the opening state, not at whether something was tapped.
    ASSERT_TRUE(tapAndSettle(KQLocalizedString("recordlisting.label.ascending")));
    EXPECT_FALSE(applyEnabled()) << "the direction it had: no change";
    ASSERT_TRUE(tapAndSettle("A"));
    ASSERT_TRUE(tapAndSettle(KQLocalizedString("recordlisting.label.descending")));
    EXPECT_TRUE(applyEnabled());
    ASSERT_TRUE(tapAndSettle("B"));
    // Picking none for B removes it from the chosen ones. With A turned to descending, the model
    // to be applied is A alone, which the checks below trace.
    ASSERT_TRUE(tapAndSettle(KQLocalizedString("ui.label.none")));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
    driver->advance(3);
    ASSERT_EQ(delegate->applied.size(), 1u);
    const auto& sorted = delegate->applied[0].first.sortedColumns;
    ASSERT_EQ(sorted.size(), 1u) << "none takes a chosen column out";
    EXPECT_EQ(sorted[0].sortType, SortOrderType::descending) << "kept its place, changed its direction";
}

TEST_F(GroupSortScreenTest, ChosenRowsCarryTheCheckMarkAndTheOthersKeepItsSpace) {
    using RR::Reports::SortOrderType;
    const auto a = reporttest::column("A");
    // The screen is opened twice in this test, first with nothing chosen and then with A chosen.
    // The second open() replaces the driver, so the table has to be fetched again.
    open(std::nullopt, GroupSortModuleType::sort);
    auto* table = driver->firstTableView();
    ASSERT_TRUE(table);
    // A null cast is the expected result here: the row is an ordinary cell and not the kind that
    // reserves room for a mark.
    EXPECT_FALSE(dynamic_cast<CheckedTableViewCell*>(table->cellForRow(IndexPath(0, 0)).get()))
        << "nothing chosen: plain rows without a mark's space";

    open(std::vector<RR::Reports::SortableColumn>{RR::Reports::SortableColumn(
             "A", "A", a.type, {}, a.property, SortOrderType::ascending)},
         GroupSortModuleType::sort);
    table = driver->firstTableView();
    ASSERT_TRUE(table);
    ASSERT_EQ(table->numberOfSections(), 2);
    auto chosen = std::dynamic_pointer_cast<CheckedTableViewCell>(table->cellForRow(IndexPath(0, 0)));
    // An index path takes the row first and the section second, so this is the first unchosen
    // column, while the line above takes the first chosen one.
    auto free = std::dynamic_pointer_cast<CheckedTableViewCell>(table->cellForRow(IndexPath(0, 1)));
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(free) << "beside chosen rows the others keep the mark's space";
    EXPECT_TRUE(chosen->showsCheckMark());
    EXPECT_FALSE(free->showsCheckMark());
    // The reserved space exists for this: a row without a mark must start its title at the same
    // distance from the edge as a row with one.
    EXPECT_EQ(chosen->textLabel()->frame().origin.x, free->textLabel()->frame().origin.x) << "titles line up";
    EXPECT_EQ(chosen->detailTextLabel()->text(), KQLocalizedString("recordlisting.label.ascending"));
}

// The query summary on its own: each criterion reads as it does elsewhere.
TEST_F(GroupSortScreenTest, TheQuerySummaryReadsASearchWithItsOperatorAndClearsFromARedRow) {
    // Counts the calls and ignores the model, as this test asks only whether clearing reported
    // once.
    struct Cleared final : QuerySummaryModuleDelegate {
        void didClear(const QuerySummaryModel&) override { ++count; }
        int count = 0;
    };
    auto cleared = std::make_shared<Cleared>();
    const auto c = reporttest::column("City");
    std::vector<RR::ConditionValue> values{{"Paris", "Paris"}};
    // The column carries a search already in force, "contains" with the value Paris. The summary
    // has to turn that into words, with the operator's localised name before the value.
    RR::SearchableColumn city("City", "City", {}, c.type, c.property,
                              RR::SearchCondition(RR::searchOperator(RR::Operators::contains), values,
                                                  RR::SearchCondition::ValueType::applied),
                              std::nullopt, RR::ColumnAccessType::report);
    QuerySummaryModel model;
    model.searchedColumns = std::vector<RR::SearchableColumn>{city};
    auto root = UIKit::UIViewController::make();
    driver = std::make_unique<UIKit::TestDriver>(root);
    auto summary = QuerySummaryRouter::createModule(model, cleared);
    weakScreen = summary;
    root->present(UIKit::UIViewController::make<UIKit::UINavigationController>(summary), false);
    // Without this the local pointer would keep the module alive to the end of the test, and the
    // final check that the closed summary is freed could never pass.
    summary.reset();
    driver->pump();

    EXPECT_TRUE(seen(KQLocalizedString("recordlisting.customsearch.label.contains") + " Paris"))
        << "the operator before the value";
    auto* table = driver->firstTableView();
    ASSERT_TRUE(table);
    // One section for the search criterion and one for the clear row, which is why the clear row
    // is looked up at row 0 of section 1.
    ASSERT_EQ(table->numberOfSections(), 2);
    auto clear = std::dynamic_pointer_cast<RemoveCell>(table->cellForRow(IndexPath(0, 1)));
    ASSERT_TRUE(clear) << "the clear row is the remove row";
    EXPECT_EQ(clear->textLabel()->text(), KQLocalizedString("ui.label.clear"));
    EXPECT_EQ(clear->textLabel()->textColor(), UIKit::UIColor::red());
    ASSERT_TRUE(tapAndSettle(KQLocalizedString("ui.label.clear")));
    // The row just tapped and the confirmation's button are both titled with the clear label, so
    // the second press is addressed to the alert.
    ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("ui.label.clear")));
    driver->advance(3);
    EXPECT_EQ(cleared->count, 1);
    EXPECT_TRUE(weakScreen.expired()) << "the cleared summary frees its module";
}

// --- The auto filter on its own, against a service that pages ----------------------------------------

class PagingFilterService final : public RR::KQReportService {
public:
    // The arguments of one request, kept as they came. The optional ones stay optional, so a test
    // can tell a digest that was not sent from one that was empty.
    struct Ask {
        std::optional<std::string> field;
        std::optional<int> from;
        std::optional<std::string> digest;
        bool all = false;
    };
    // Serves 120 values in pages of 50, counted from 1, whatever field is asked for. A request
    // from 1 yields V1001 to V1050 with the digest "after-50", one from 51 the next 50, and one
    // from 101 the last 20. Every request is logged first, so failed and held ones count too, and
    // a set failure wins over holding.
    void fetchFilterOptions(const RR::Reports::ReportInfo&, const std::optional<std::string>& field,
                            std::optional<int> from, const std::optional<std::string>& digest, bool all,
                            RR::CompletionHandler<std::vector<RR::Reports::Filter>> completion) override {
        asks.push_back({field, from, digest, all});
        if (fail) return completion(Base::makeUnexpected(reporttest::testError()));
        RR::Reports::Filter page{"Code", "Code", {}};
        const int start = from.value_or(1);
        for (int i = start; i < start + 50 && i <= 120; ++i) {
            // Starting from 1000 gives each value four digits, so the order of the texts is the
            // order of the numbers through all 120.
            const auto text = "V" + std::to_string(1000 + i);
            page.values.push_back({text, text});
        }
        // Says whether this page reaches the end: from 1 the next page would start at 51 and from
        // 51 at 101, both within 120, but from 101 it would start at 151, so that page is the
        // last.
        page.isSaturated = start + 50 > 120;
        page.isLookup = true;
        page.optionDigest = "after-" + std::to_string(start + 49);
        if (!hold) return completion(std::vector<RR::Reports::Filter>{page});
        // A std::function accepts only callables that can be copied. Behind a shared pointer the
        // completion handler need not be copyable itself, and the stored answer can still call it
        // later.
        auto answer = std::make_shared<decltype(completion)>(std::move(completion));
        held.push_back([answer, page] { (*answer)(std::vector<RR::Reports::Filter>{page}); });
    }
    // Answers kept back until released: what the screen shows while a page is on its way.
    void release() {
        // The waiting answers are moved out before the first one runs. An answer may lead the
        // screen to ask for the next page at once, and with hold still set that would add to the
        // vector being walked.
        auto answers = std::move(held);
        held.clear();
        for (auto& answer : answers) answer();
    }
    std::vector<Ask> asks;
    bool fail = false;
    bool hold = false;
    std::vector<std::function<void()>> held;
};

class AutoFilterScreenTest : public RuntimeFixture {
protected:
    // With the separation off, the sheet opens on the options handed to it, and the service is
    // asked only for the values of a lookup column. The service has to be installed before a test
    // opens a screen, since a lone lookup option asks straight away.
    void SetUp() override {
        RuntimeFixture::SetUp();
        RR::ReportVersionManager::setSupportAutoFilterSeperation(false);
        RR::KQReportService::setShared(service);
    }
    void TearDown() override {
        // The screens go before the shared service is taken away, so nothing on screen is left to
        // call it. The flag then returns to the value the other tests in this file run with.
        driver.reset();
        RR::KQReportService::setShared(nullptr);
        RR::ReportVersionManager::setSupportAutoFilterSeperation(true);
        RuntimeFixture::TearDown();
    }
    struct Delegate final : SelectionModuleDelegate {
        void didApply(const SelectionModel& model, const std::any&) override {
            // The delegate receives the general selection model. Only filter selections are
            // recorded, and as copies, so they can be examined after the screen and its own model
            // are gone.
            if (auto* filters = dynamic_cast<const FilterSelectionModel*>(&model))
                applied.push_back(*filters);
        }
        std::vector<FilterSelectionModel> applied;
    };
    // Gives the options twice, as the report's own filters and as the selection model's, with
    // nothing chosen. As in the group-and-sort fixture, only a weak pointer is kept, so each test
    // can check that the closed screen is freed.
    void open(std::vector<RR::Reports::Filter> options) {
        RR::ListReport report;
        report.component = std::make_shared<RR::Component>(reporttest::reportComponent());
        report.baseReport = RR::Reports::BaseReport{};
        report.baseReport->filters = options;
        auto shared = queryReport(report);
        auto root = UIKit::UIViewController::make();
        driver = std::make_unique<UIKit::TestDriver>(root);
        auto sheet = AutoFilterRouter::createModule(
            "Filter", FilterSelectionModel(options, std::nullopt, shared), delegate);
        weakScreen = sheet;
        // Two ways in, because Cancel leaves differently: a sheet that is the root of its stack is
        // dismissed, while a pushed one goes back one step. A test sets the flag before calling
        // open().
        if (pushed) {
            auto stack =
                UIKit::UIViewController::make<UIKit::UINavigationController>(UIKit::UIViewController::make());
            root->present(stack, false);
            driver->pump();
            stack->pushViewController(sheet, false);
        } else {
            root->present(UIKit::UIViewController::make<UIKit::UINavigationController>(sheet), false);
        }
        driver->pump();
    }
    bool pushed = false;
    ::testing::AssertionResult tapAndSettle(const std::string& text) {
        auto tapped = driver->tapText(text);
        if (!tapped) return ::testing::AssertionFailure() << tapped.message();
        driver->advance(3);
        return ::testing::AssertionSuccess();
    }
    // Null once the screen has closed. A test should not keep the result in a variable, as a
    // strong pointer would stop the module from being freed.
    std::shared_ptr<AutoFilterViewController> screen() {
        return std::dynamic_pointer_cast<AutoFilterViewController>(weakScreen.lock());
    }
    bool seen(const std::string& text) {
        const auto texts = driver->visibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The card of one option as shown on the screen.
    std::shared_ptr<AutoFilterTableViewContainerCell> card(long section) {
        // Each option is a section with a single row, its card, and the card carries a table of
        // its own for the values. The section number is therefore the option's place in the list.
        return std::dynamic_pointer_cast<AutoFilterTableViewContainerCell>(
            screen()->tableView()->cellForRow(Foundation::IndexPath(0, section)));
    }
    std::shared_ptr<PagingFilterService> service = std::make_shared<PagingFilterService>();
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
    std::weak_ptr<UIKit::UIViewController> weakScreen;
    std::unique_ptr<UIKit::TestDriver> driver;
};

TEST_F(AutoFilterScreenTest, ALookupColumnFetchesItsValuesPageByPage) {
    RR::Reports::Filter code{"Code", "Code", {}};
    // A lookup column that arrives without values and is not yet saturated has to fetch them. Kind
    // beside it brings its value along and needs no request.
    code.isLookup = true;
    code.isSaturated = false;
    RR::Reports::Filter kind{"Kind", "Kind", {{"k1", "K one"}}};
    open({code, kind});
    EXPECT_TRUE(service->asks.empty()) << "nothing asked while every option is closed";

    ASSERT_TRUE(tapAndSettle("Code"));
    ASSERT_EQ(service->asks.size(), 1u);
    EXPECT_EQ(service->asks[0].field, "Code");
    EXPECT_EQ(service->asks[0].from, 1);
    EXPECT_FALSE(service->asks[0].digest);
    EXPECT_EQ(screen()->dataSource()->dataSourceModel[0].sectionModel.cellModels.size(), 50u);

    // The card shows five values at a time; its own list scrolls to the last one loaded.
    ASSERT_TRUE(card(0));
    // Kept as a plain pointer to be compared after the pages have loaded: if the card were rebuilt
    // for a new page, the person's scroll position in it would be lost.
    auto* table = card(0)->tableView().get();
    EXPECT_EQ(table->frame().height(), 250);
    EXPECT_TRUE(table->tableFooterView() && table->tableFooterView()->frame().height() == 0)
        << "no loader until the end of the list is reached";
    ASSERT_TRUE(driver->scrollToBottom(*table));
    driver->pump();
    ASSERT_GE(service->asks.size(), 2u);
    EXPECT_EQ(service->asks[1].from, 51) << "values counted from 1: the next page starts after those held";
    // The digest that came with the first page is sent back with the request for the second, so
    // the service can continue where it stopped.
    EXPECT_EQ(service->asks[1].digest, "after-50");
    EXPECT_EQ(screen()->dataSource()->dataSourceModel[0].sectionModel.cellModels.size(), 100u);

    ASSERT_TRUE(driver->scrollToBottom(*table));
    driver->pump();
    // 50, 50 and 20: the short third page brings the list to all 120 values and marks the option
    // as saturated.
    EXPECT_EQ(screen()->dataSource()->dataSourceModel[0].sectionModel.cellModels.size(), 120u);
    EXPECT_TRUE(screen()->dataSource()->dataSourceModel[0].issaturated);
    EXPECT_EQ(card(0)->tableView().get(), table) << "a page is shown in the card that asked for it";
    EXPECT_EQ(table->tableFooterView()->frame().height(), 0) << "the last page in, the loader goes";
    // The number of requests so far, to show that another scroll to the end adds none once the
    // option is saturated.
    const auto asked = service->asks.size();
    ASSERT_TRUE(driver->scrollToBottom(*table));
    driver->pump();
    EXPECT_EQ(service->asks.size(), asked) << "the last page asks for no more";

    // Apply follows the choice and hands over the whole selection once the screen has gone.
    EXPECT_FALSE(screen()->applyButton()->isEnabled());
    ASSERT_TRUE(tapAndSettle("Kind"));
    ASSERT_TRUE(tapAndSettle("K one"));
    EXPECT_TRUE(screen()->applyButton()->isEnabled());
    // Choosing and then unchoosing the same value leads back to the opening state, so Apply goes
    // off again. The third tap leaves the value chosen for the hand-over.
    ASSERT_TRUE(tapAndSettle("K one"));
    EXPECT_FALSE(screen()->applyButton()->isEnabled());
    ASSERT_TRUE(tapAndSettle("K one"));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
    driver->advance(3);
    ASSERT_EQ(delegate->applied.size(), 1u);
    // Only options with a chosen value are handed over. Code stands first in the sheet and has 120
    // values loaded, yet the first filter here is Kind.
    const auto chosen = delegate->applied[0].selectedFilters();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->front().linkName, "Kind");
    EXPECT_TRUE(weakScreen.expired()) << "the closed screen frees its module";
}

// The whole sheet's options asked at once: a failure or a stall ends in the
// message over the sheet, the loader gone, and Cancel still leaves.
TEST_F(AutoFilterScreenTest, OptionsThatFailOrStallSayWhatFailedAndCancelLeaves) {
    // Turned on again for this test alone: in this mode the sheet asks for its options as it
    // opens, and that one request is what the faults below act on.
    RR::ReportVersionManager::setSupportAutoFilterSeperation(true);
    RR::ServiceLocator::setRequestTimeout(60);
    // The first fault answers with an error. The other two leave the request unanswered past its
    // limit of 60, and the late one still has an answer to give after the sheet is closed.
    for (const auto fault : {faults::Fault::fail, faults::Fault::stall, faults::Fault::late}) {
        SCOPED_TRACE(static_cast<int>(fault));
        faults::FaultyCore core;
        core.set("filterOptions", fault,
                 Base::makeError<Base::GenericError>(std::string("The filter options could not be loaded.")));
        open({RR::Reports::Filter{"Kind", "Kind", {{"k1", "K one"}}}});
        // One more than the request limit, so the timeout has passed for the requests that hang.
        driver->advance(61);
        // An error from the service is shown in its own words, while a request without an answer
        // is described by the general timeout message.
        const auto words = fault == faults::Fault::fail
                               ? std::string("The filter options could not be loaded.")
                               : KQLocalizedString("commonerror.requesttimedout");
        const auto texts = driver->visibleTexts();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
            return text.find(words) != std::string::npos;
        })) << ::testing::PrintToString(texts);
        EXPECT_FALSE(seen("K one")) << "no option is offered as if it had loaded";
        ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.cancel")));
        driver->advance(3);
        EXPECT_TRUE(weakScreen.expired()) << "Cancel closes the sheet";
        // The late answer arrives after the sheet has been freed. Letting it run here shows that
        // it finds its receiver gone and does no harm, which is why it comes after the check on
        // the weak pointer.
        core.releaseLate();
        driver->advance(1);
        // The driver is dropped while this pass's core still exists, as the core is destroyed at
        // the end of the loop body. The next pass then starts with a new pair.
        driver.reset();
    }
}

TEST_F(AutoFilterScreenTest, AFailedFirstPageClosesTheOptionAndDisablesIt) {
    service->fail = true;
    RR::Reports::Filter code{"Code", "Code", {}};
    code.isLookup = true;
    open({code, RR::Reports::Filter{"Kind", "Kind", {}}});
    ASSERT_TRUE(tapAndSettle("Code"));
    // The tap opened the option to fetch its values. With the fetch failed there is nothing to
    // show, so it is closed again and its index is put on the disabled list.
    EXPECT_TRUE(screen()->dataSource()->dataSourceModel[0].isInCollapsedState);
    EXPECT_EQ(screen()->indexOfdisabledSections(), (std::vector<std::size_t>{0}));
    driver->pump();
    ASSERT_TRUE(card(0));
    EXPECT_FLOAT_EQ(card(0)->header()->layer().opacity(), 0.4f) << "the failed option is dimmed";
    EXPECT_FLOAT_EQ(card(1)->header()->layer().opacity(), 1.f);
    ASSERT_TRUE(tapAndSettle("Code"));
    // The count is still the one from the first tap, so the second neither opened the option nor
    // tried the request again.
    EXPECT_EQ(service->asks.size(), 1u) << "a disabled option's header does nothing";
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.cancel")));
    EXPECT_TRUE(delegate->applied.empty()) << "cancel tells nobody";
}

TEST_F(AutoFilterScreenTest, AnOptionsCardOpensClosesAndCountsItsChosenValues) {
    RR::Reports::Filter kind{"Kind", "Kind", {{"k1", "K one"}, {"k2", "K two"}, {"k3", "K three"}}};
    RR::Reports::Filter shade{"Shade", "Shade", {}};
    // Eight values are more than the five rows a card shows, so this option covers the scrolling
    // case and Kind, with three, the fitting one.
    for (int i = 1; i <= 8; ++i)
        shade.values.push_back({"s" + std::to_string(i), "Shade " + std::to_string(i)});
    open({kind, shade});
    for (long section : {0L, 1L}) {
        ASSERT_TRUE(card(section));
        EXPECT_EQ(card(section)->iconView()->image()->name(), "ic_arrow_down") << "closed at first";
        // A closed card keeps its inner table and gives it no height, so the same test of height
        // works open and closed.
        EXPECT_EQ(card(section)->tableView()->frame().height(), 0);
        EXPECT_TRUE(card(section)->selectCountLable()->isHidden());
    }
    EXPECT_FALSE(seen("K one"));
    EXPECT_FALSE(driver->findViewByClass("UIActivityIndicatorView")) << "two options: no loader under a card";

    ASSERT_TRUE(tapAndSettle("Kind"));
    EXPECT_EQ(card(0)->iconView()->image()->name(), "ic_arrow_up");
    // Up to five values the card grows with them, 3 times 50 here, and has no need to scroll.
    // Shade's eight would take 400 points and are held at 250 instead.
    EXPECT_EQ(card(0)->tableView()->frame().height(), 150) << "three rows of 50 points";
    EXPECT_FALSE(card(0)->tableView()->isScrollEnabled());
    ASSERT_TRUE(tapAndSettle("K one"));
    ASSERT_TRUE(tapAndSettle("K three"));
    EXPECT_FALSE(card(0)->selectCountLable()->isHidden());
    EXPECT_EQ(card(0)->selectCountLable()->text(), "2");
    EXPECT_TRUE(screen()->applyButton()->isEnabled());
    ASSERT_TRUE(tapAndSettle("K one"));
    // The label follows each tap both ways, from 2 to 1, and is hidden at none instead of showing
    // a zero.
    EXPECT_EQ(card(0)->selectCountLable()->text(), "1");
    ASSERT_TRUE(tapAndSettle("K three"));
    EXPECT_TRUE(card(0)->selectCountLable()->isHidden());
    EXPECT_FALSE(screen()->applyButton()->isEnabled());

    ASSERT_TRUE(tapAndSettle("Shade"));
    EXPECT_EQ(card(1)->tableView()->frame().height(), 250) << "five rows show, the rest scroll";
    EXPECT_TRUE(card(1)->tableView()->isScrollEnabled());
    // Options open and close independently: Kind is closed here while Shade, opened after it,
    // keeps its rows on screen.
    ASSERT_TRUE(tapAndSettle("Kind"));
    EXPECT_FALSE(seen("K one")) << "a second tap closes the option";
    EXPECT_EQ(card(0)->tableView()->frame().height(), 0);
    EXPECT_TRUE(seen("Shade 1")) << "the other option stays open";
    // A choice survives closing and opening again, and counts on the closed card.
    ASSERT_TRUE(tapAndSettle("Shade 2"));
    ASSERT_TRUE(tapAndSettle("Shade"));
    EXPECT_EQ(card(1)->selectCountLable()->text(), "1");
    EXPECT_FALSE(card(1)->selectCountLable()->isHidden());
    EXPECT_TRUE(service->asks.empty()) << "values at hand ask the server nothing";
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
    driver->advance(3);
    ASSERT_EQ(delegate->applied.size(), 1u);
    const auto chosen = delegate->applied[0].selectedFilters();
    ASSERT_TRUE(chosen);
    // Kind had values chosen and unchosen again, so it must not turn up as a filter with no
    // values. Shade is the only one left.
    ASSERT_EQ(chosen->size(), 1u);
    EXPECT_EQ(chosen->front().linkName, "Shade");
    ASSERT_EQ(chosen->front().values.size(), 1u);
    // The filter carries the value's key, "s2", and not the text "Shade 2" that was tapped.
    EXPECT_EQ(chosen->front().values.front().key, "s2");
    EXPECT_TRUE(weakScreen.expired());
}

TEST_F(AutoFilterScreenTest, ALoneLookupOptionOpensByItselfUnderALoaderUntilItsValuesCome) {
    // Set before open(), because a lone option asks for its first page as the screen appears, and
    // that answer is the one to be kept back.
    service->hold = true;
    RR::Reports::Filter code{"Code", "Code", {}};
    code.isLookup = true;
    code.isSaturated = false;
    open({code});
    ASSERT_EQ(service->asks.size(), 1u) << "the only option opens at once";
    EXPECT_EQ(service->asks[0].from, 1);
    auto* loader = driver->findViewByClass("UIActivityIndicatorView");
    ASSERT_TRUE(loader) << "a loader under the card while the first page is on its way";
    EXPECT_EQ(loader->frame().height(), 50);
    EXPECT_TRUE(driver->isVisible(*loader));

    // Until here the screen showed the waiting state. The held page now arrives, and the values
    // take the loader's place.
    service->release();
    driver->advance(1);
    EXPECT_TRUE(seen("V1001"));
    EXPECT_FALSE(driver->findViewByClass("UIActivityIndicatorView")) << "the loader goes with the values";
    // The lone card fills the screen's table rather than stopping at five rows.
    const auto tableEnd = long(screen()->tableView()->bounds().maxY());
    // With several options a card stops at 250 points; a lone one takes the table's height less
    // 58. The end is cut to whole points first, so a table ending at 700.5 gives a card of 642.
    EXPECT_EQ(card(0)->tableView()->frame().height(), tableEnd - 58);
    EXPECT_TRUE(card(0)->tableView()->isScrollEnabled());
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.cancel")));
    driver->advance(1);
    EXPECT_TRUE(weakScreen.expired());
}

TEST_F(AutoFilterScreenTest, ALoneShortOptionFitsItsValuesAndCancelGoesBackWhenPushed) {
    // Has to be set before open(), which reads it to decide whether the filter is pushed or
    // becomes the root of the sheet.
    pushed = true;
    open({RR::Reports::Filter{
        "Kind", "Kind", {{"k1", "K one"}, {"k2", "K two"}, {"k3", "K three"}, {"k4", "K four"}}}});
    EXPECT_TRUE(seen("K four")) << "the only option opens by itself";
    // 208 points. A lone option has 8 points beyond its rows, where a card among several is
    // exactly 50 points a row. All four values fit, so the list does not take the remaining height
    // or scroll.
    EXPECT_EQ(card(0)->tableView()->frame().height(), 4 * 50 + 8);
    EXPECT_FALSE(card(0)->tableView()->isScrollEnabled());
    ASSERT_TRUE(tapAndSettle("K two"));
    // The empty root and the filter above it. After Cancel only the root is left, and the sheet
    // that holds the stack is still presented.
    EXPECT_EQ(driver->navigationStack().size(), 2u);
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.cancel")));
    driver->advance(1);
    EXPECT_EQ(driver->navigationStack().size(), 1u) << "a pushed filter goes back";
    EXPECT_TRUE(driver->presentedController()) << "the stack it was pushed on stays";
    EXPECT_TRUE(delegate->applied.empty());
    EXPECT_TRUE(weakScreen.expired());
}

// A delete far down the list grouped from the footer: the rows in view
// afterwards are those in view before, in their places, less the deleted
// one, under their group's header; and so they stay as the next page comes.
TEST_F(QueryFooterScreenTest, ADeleteFarDownAGroupedListKeepsTheRowsThatWereInView) {
    using namespace report_fixture;
    open();
    ASSERT_TRUE(tapFooter("Report Footer Group"));
    ASSERT_TRUE(tapAndSettle("Priority"));
    ASSERT_TRUE(tapAndSettle(KQLocalizedString("recordlisting.label.ascending")));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
    driver->advance(3);
    ASSERT_FALSE(presenter().state().groups.empty());
    auto& table = rowsTable();
    ASSERT_TRUE(driver->scrollToBottom(table));
    driver->advance(1);
    // Makes sure that the list really moved. At the top, a list that jumped back to its start
    // after the delete could not be told from one that kept its place.
    ASSERT_GT(table.contentOffset().y, 1000) << "far down the list";
    // Each entry starts with the record's id, which is how rows are recognised afterwards: the
    // delete shifts their positions, so an index would point at another record.
    const auto before = rowsInView(*driver, table, presenter());
    ASSERT_GE(before.size(), 4u);
    // The second row in view, so that one row above it and at least two below it are there to show
    // whether anything moved.
    const std::string deleted = before[1].first;
    std::optional<IndexPath> at;
    // In a grouped list a row is addressed by section and row, so the id is turned back into an
    // index path by looking through the visible ones.
    for (const auto& path : table.indexPathsForVisibleRows())
        if (recordIDAt(presenter(), path) == deleted) at = path;
    ASSERT_TRUE(at);
    auto cell = table.cellForRow(*at);
    ASSERT_TRUE(cell);
    // The rows' menu buttons all share one identifier, so the search also asks that the button lie
    // inside the cell of the row to be deleted.
    auto* menu = driver->findView([&](const UIKit::UIView& view) {
        return view.accessibilityIdentifier() == "QuickView Listing Overflow Button" &&
               view.isDescendant(cell.get());
    });
    ASSERT_TRUE(menu) << "the row's overflow button";
    ASSERT_TRUE(driver->tap(*menu));
    driver->advance(1);
    ASSERT_TRUE(tapAlert("Delete"));
    // The menu entry and the confirmation's button are both titled "Delete"; this is the second
    // press, on the second alert.
    ASSERT_TRUE(driver->tapAlertAction("Delete")) << "the confirmation";
    for (int second = 0; second < 10; ++second) driver->advance(1);
    {
        SCOPED_TRACE("after the delete");
        expectTheRowsInViewLess(before, rowsInView(*driver, table, presenter()), {deleted});
    }

    // Adds up the rows of all sections, as a new page may lengthen a group already shown, start a
    // new one, or both.
    auto loaded = [&] {
        long rows = 0;
        for (long section = 0; section < table.numberOfSections(); ++section)
            rows += table.numberOfRows(section);
        return rows;
    };
    const long loadedBefore = loaded();
    // Put in place only now, around the same backend, so that opening, grouping and deleting went
    // through undisturbed and the request held is the one for the next page.
    auto service = std::make_shared<HeldPageService>(backend);
    RR::KQReportService::setShared(service);
    ASSERT_TRUE(driver->scrollToBottom(table));
    driver->advance(1);
    ASSERT_EQ(service->held.size(), 1u) << "the next page is out";
    // Taken at the end of the list while the page is still out, so the comparison below shows the
    // effect of the arriving page and not of the scroll.
    const auto atTheEnd = rowsInView(*driver, table, presenter());
    service->answer(HeldPageService::Answer::asAsked);
    driver->advance(1);
    // The plain backend is the shared service again before anything else is asked for.
    RR::KQReportService::setShared(backend);
    EXPECT_GT(loaded(), loadedBefore) << "a page more";
    {
        SCOPED_TRACE("a page more");
        // The list of removed records is empty this time: every row that was in view must still be
        // there after the page has come in.
        expectTheRowsInViewLess(atTheEnd, rowsInView(*driver, table, presenter()), {});
    }
    std::set<std::string> seen;
    long listed = 0;
    for (long section = 0; section < table.numberOfSections(); ++section)
        for (long row = 0; row < table.numberOfRows(section); ++row, ++listed)
            seen.insert(recordIDAt(presenter(), IndexPath::forRow(row, section)));
    // A set keeps each id once. Were one record listed twice among 100 rows, the set would hold 99
    // ids and the sizes would differ; a page requested from a position not adjusted for the delete
    // could show up here.
    EXPECT_EQ(long(seen.size()), listed) << "a record twice";
    EXPECT_FALSE(seen.count(deleted));
}

}  // namespace queryfooterscreens
