// The tablet's month: each day lists its events as 18-point rows with an
// overflow row that counts the rest, coloured by the events' formatting
// (darker when selected); a tapped row reports its records with the day, a
// long press asks to add on the day; and the sample's January on a tablet.

#include "report/CalendarReportFixture.h"

#include "Calendar/CalendarProtocols.h"
#include "Calendar/MonthView/GridMonthView.h"
#include "Constants/ColorConstants.h"

#include "UIKit/UIGestureRecognizer.h"

#include <gtest/gtest.h>

namespace calendar_grid_month_tests {

using namespace calendar_report_tests;
using RR::Reports::Event;
using CalendarGridMonthTest = CalendarReportTest;

// All visits share one start time, so only the index tells them apart: visit 3 has the title
// "Visit 3" and the id "g3". The tests below count on this order.
std::vector<Event> gridVisits(std::size_t count) {
    std::vector<Event> events;
    for (std::size_t i = 0; i < count; ++i) {
        Event event;
        event.startDate = calendarDay("05-Jan-2026 09:00");
        event.title = "Visit " + std::to_string(i);
        event.record.recordID = "g" + std::to_string(i);
        events.push_back(event);
    }
    return events;
}

// The number of rows is the height divided by 18, rounded down: 95 gives 5. Five events fill them
// exactly; with seven, the last row gives way to the overflow, so 4 are listed and "+ 3 more"
// counts the rest. A height of 18 leaves one row, which is the overflow itself for three events.
// At 10 no row fits, and both events are listed without an overflow.
TEST_F(CalendarGridMonthTest, ADaysRowsEndInAnOverflowRowThatCountsTheRest) {
    struct Case {
        UIKit::CGFloat height;
        std::size_t events;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {95, 5, {"Visit 0", "Visit 1", "Visit 2", "Visit 3", "Visit 4"}},
        {95, 7, {"Visit 0", "Visit 1", "Visit 2", "Visit 3", "+ 3 more"}},
        {18, 3, {"+ 3 more"}},
        {18, 1, {"Visit 0"}},
        {10, 2, {"Visit 0", "Visit 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.events) + " in " + std::to_string(int(c.height)));
        GridMonthEventsHelper helper{
            gridVisits(c.events), {0, 0, 120, c.height}, calendarDay("05-Jan-2026"), {}};
        // Fills `dataSource` from the events and the frame, so it has to run before the rows are
        // read.
        helper.configure();
        std::vector<std::string> titles;
        for (long row = 0; row < long(helper.dataSource.events.size()); ++row)
            titles.push_back(helper.dataSource.eventsTitle(row).value_or("?"));
        EXPECT_EQ(titles, c.titles);
    }
    // Absent events, as opposed to an empty list, must also give no rows.
    GridMonthEventsHelper none{std::nullopt, {0, 0, 120, 95}, calendarDay("05-Jan-2026"), {}};
    none.configure();
    EXPECT_TRUE(none.dataSource.events.empty());
}

TEST_F(CalendarGridMonthTest, RowsTakeTheirFormattingAndDarkenWhenSelected) {
    auto events = gridVisits(3);
    events[0].formattingOptions = RR::Reports::FormattingOptions{"#FF0000", "#FFFFFF"};
    events[1].title = std::nullopt;
    // Each inner list is one row. A list with one event is an ordinary row; the last, with two, is
    // an overflow row.
    GridMonthEventsDataSource rows{{{events[0]}, {events[1]}, {events[2]}, {events[0], events[1]}}};
    const auto red = rows.viewModel(0);
    EXPECT_TRUE(rows.isFormatted(0));
    EXPECT_EQ(red.bgColor, UIKit::UIColor(1, 0, 0));
    // Selection scales the colour by 0.75: red goes from 1 to 0.75 and the zero channels stay at
    // 0.
    EXPECT_EQ(red.selectedBGColor, UIKit::UIColor(0.75, 0, 0));
    EXPECT_EQ(red.selectedTextColor, UIKit::UIColor(1, 1, 1));
    // An untitled event is grey; a plain one turns purple with white text when selected.
    EXPECT_EQ(rows.viewModel(1).bgColor, UIKit::UIColor::lightGray().withAlphaComponent(0.3));
    const auto plain = rows.viewModel(2);
    EXPECT_FALSE(rows.isFormatted(2));
    EXPECT_EQ(plain.selectedBGColor, fixedHexColor("#6660AE"));
    EXPECT_EQ(plain.title, "Visit 2");
    EXPECT_EQ(rows.viewModel(3).title, "+ 2 more");
    // The overflow row stays white although its first event is formatted red, so it does not
    // borrow an event's colour.
    EXPECT_EQ(rows.backgroundColor(3), ColorConstants::white());
    // Index 4 is one past the last row and gives no title instead of reading beyond the list.
    EXPECT_FALSE(rows.eventsTitle(4));
}

// Writes each callback down as a line of text in the order received, so one comparison checks
// which callback ran, with which records and on which day.
class GridReports final : public GridMonthViewDelegate {
public:
    void eventTapped(const std::string& recordID, const std::optional<std::string>&,
                     const std::shared_ptr<UIKit::UIView>&) override {
        said.push_back("tapped " + recordID);
    }
    void eventsTapped(const std::vector<std::string>& recordIDs, Foundation::Date date,
                      const std::optional<std::string>&, const std::shared_ptr<UIKit::UIView>&) override {
        // Ids keep the order they arrive in and the day comes last, which sets this line apart
        // from the single tap's, where no day is passed.
        std::string line = "tapped";
        for (const auto& id : recordIDs) line += " " + id;
        said.push_back(line + " on " + Dates::toString(date, "dd-MMM"));
    }
    void addNewEvent(Foundation::Date date) override {
        said.push_back("add on " + Dates::toString(date, "dd-MMM"));
    }
    std::vector<std::string> said;
};

TEST_F(CalendarGridMonthTest, TheTabletMonthListsTheVisitsOfEachDayAndReportsTapsAndPresses) {
    open(UIKit::UIUserInterfaceIdiom::pad);
    auto* month = monthScreen();
    ASSERT_TRUE(month && month->pager() && month->pager()->shownPage());
    auto* grid = dynamic_cast<GridMonthView*>(month->pager()->shownPage()->contentView().get());
    ASSERT_TRUE(grid);
    EXPECT_TRUE(shows("Fire panel inspection"));
    EXPECT_TRUE(shows("Lift maintenance follow-up"));

    // A second grid is built from known events, so the taps below do not depend on the sample's
    // data.
    auto reports = std::make_shared<GridReports>();
    auto root = UIKit::UIViewController::make();
    UIKit::TestDriver host(root);
    host.resizeWindow({1024, 768});
    // Weeks start on Sunday and 1 January 2026 is a Thursday, so four December days lead the grid:
    // item 4 is the 1st and item 8 the 5th.
    MonthViewModel model(std::nullopt, calendarDay("05-Jan-2026"), CalWeekDay::Sun,
                         MonthViewModel::EventsByDay{{calendarDay("05-Jan-2026"), gridVisits(8)}},
                         {.containsWeekHeader = false});
    auto view = GridMonthRouter::createModule(model, reports);
    view->setFrame({0, 0, 1024, 700});
    root->view()->addSubview(view);
    // Lets layout run so that the collection view has cells to return.
    host.pump();
    // 5 January is the second day of the second row.
    auto cell = std::dynamic_pointer_cast<GridMonthViewCell>(
        view->collectionView().cellForItem(Foundation::IndexPath(8, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->dateLabel().text(), "5");
    const long rows = long(cell->dataSource().events.size());
    // The row count follows from the cell's height, so it is bounded, not fixed: more than one row
    // and fewer than eight guarantee both an ordinary row and an overflow row to tap.
    ASSERT_GT(rows, 1);
    ASSERT_LT(rows, 8);
    auto& table = cell->eventsTableView();
    for (long row : {0L, rows - 1}) {
        auto shown = table.cellForRow(Foundation::IndexPath(row, 0));
        ASSERT_TRUE(shown) << row;
        ASSERT_TRUE(host.tap(*shown)) << row;
        host.pump();
    }
    std::string hidden = "tapped";
    // The overflow row has index `rows - 1` and stands for every visit from there on. With 5 rows
    // it is row 4 and reports g4 to g7.
    for (long i = rows - 1; i < 8; ++i) hidden += " g" + std::to_string(i);
    EXPECT_EQ(reports->said, (std::vector<std::string>{"tapped g0", hidden + " on 05-Jan"}));
    ASSERT_TRUE(host.longPress(*cell, {10, 10}));
    EXPECT_EQ(reports->said.back(), "add on 05-Jan");
    // A tap on a day beside its rows chooses nothing and tells nothing.
    auto empty = std::dynamic_pointer_cast<GridMonthViewCell>(
        view->collectionView().cellForItem(Foundation::IndexPath(9, 0)));
    ASSERT_TRUE(empty);
    // A copy, so that a line added by the tap would show up in the comparison.
    const auto saidBefore = reports->said;
    (void)host.tap(*empty);
    host.pump();
    EXPECT_EQ(reports->said, saidBefore);
    EXPECT_FALSE(empty->isSelected());
    EXPECT_TRUE(view->collectionView().indexPathsForSelectedItems().empty());
    // Days of the neighbouring months are faded.
    auto first = std::dynamic_pointer_cast<GridMonthViewCell>(
        view->collectionView().cellForItem(Foundation::IndexPath(0, 0)));
    ASSERT_TRUE(first);
    // Item 0 is 28 December, outside the month shown.
    EXPECT_TRUE(first->isDisabled);
    EXPECT_EQ(first->dateLabel().textColor(), MonthViewConstants::otherMonthDateTextColor());
}

}  // namespace calendar_grid_month_tests
