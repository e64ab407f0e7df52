// The calendar's week: seven days from the configured first weekday across
// year ends, paging a week at a time whatever weekday the weeks start on,
// each day's events as chips in the calendar's order, chips packed into
// rows with an overflow chip that counts the rest, the table's row heights
// and today's row, and the week content of the sample's visits.

#include "report/CalendarReportFixture.h"

#include "Calendar/CalendarBottomBar.h"
#include "Calendar/CalendarHeaderBar.h"
#include "Calendar/CalendarProtocols.h"
#include "Calendar/WeekView/WeekEventsView.h"
#include "Calendar/WeekView/WeekRouter.h"
#include "Calendar/WeekView/WeekViewController.h"
#include "Constants/ColorConstants.h"
#include "Report/DetailView/DetailViewController.h"

#include "UIKit/TextMeasurement.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UISegmentedControl.h"

#include <gtest/gtest.h>

namespace calendar_week_tests {

using namespace calendar_report_tests;
using RR::Reports::CalendarEventsDictionary;
using RR::Reports::Event;
using CalendarWeekTest = CalendarReportTest;

// The weekday is written out with the date, so an expectation fails when either the day or its
// weekday is off, as in "Mon 13-May-2024".
std::string dayText(Foundation::Date date) {
    return Dates::toString(date, "EEE dd-MMM-yyyy");
}

// Fills in what the week tests look at and leaves the rest of the event at its defaults. A title
// of nullopt stays apart from an empty one, which the ordering test relies on. The start has to
// parse with calendarDay, or it turns into a default date without a failure.
Event weekVisit(const std::string& id, const std::string& start, std::optional<std::string> title) {
    Event event;
    event.startDate = calendarDay(start);
    event.title = std::move(title);
    event.record.recordID = id;
    return event;
}

// Five points a character: a name of n characters makes a chip 5n + 15 wide.
class WeekChipMeasurer final : public UIKit::TextMeasurer {
public:
    // Gives each cluster the same advance whatever the font or letters, so the chip frames
    // expected below are whole numbers that do not depend on the fonts installed.
    void measureClusters(std::string_view, const std::vector<std::size_t>& clusterStarts,
                         const UIKit::UIFont&, std::vector<UIKit::CGFloat>& advances) const override {
        advances.assign(clusterStarts.size(), 5);
    }
    UIKit::CGFloat lineHeight(const UIKit::UIFont&) const override { return 16; }
    UIKit::CGFloat ascent(const UIKit::UIFont&) const override { return 12; }
    std::string name() const override { return "week-chips"; }
};

// A chip of that width, its name made of a letter.
WeekEvent chip(UIKit::CGFloat width, const std::string& id, char letter = 'x') {
    // Turns the width rule round: a width of 100 gives (100 - 15) / 5 = 17 letters, which measure
    // 85 + 15 = 100 again. The width should be 15 plus a multiple of 5, since the cast drops any
    // fraction, and 15 itself gives an empty name.
    return WeekEvent{calendarDay("05-Jan-2026"), std::string(std::size_t((width - 15) / 5), letter), id,
                     UIKit::UIColor::white(), fixedHexColor("#6660AE")};
}

// Each case builds the week around one date, then the weeks around the dates the pager steps to,
// and compares their first and last days as text.
TEST_F(CalendarWeekTest, AWeekHoldsSevenDaysFromTheFirstWeekdayAndPagesAWeekAtATime) {
    struct Case {
        CalWeekDay firstWeekDay;
        const char* viewDate;
        const char* first;
        const char* last;
        const char* nextFirst;
        const char* previousFirst;
    };
    // The same Sunday, 19 May 2024, closes the week of the 13th when weeks start on Monday and
    // opens its own when they start on Sunday. For a Saturday start, 1 January 2026 is a Thursday,
    // five days after Saturday, so its week goes back to 27 December.
    const Case cases[] = {
        {CalWeekDay::Mon, "13-May-2024", "Mon 13-May-2024", "Sun 19-May-2024", "Mon 20-May-2024",
         "Mon 06-May-2024"},
        {CalWeekDay::Mon, "19-May-2024", "Mon 13-May-2024", "Sun 19-May-2024", "Mon 20-May-2024",
         "Mon 06-May-2024"},
        {CalWeekDay::Sun, "19-May-2024", "Sun 19-May-2024", "Sat 25-May-2024", "Sun 26-May-2024",
         "Sun 12-May-2024"},
        // Across the year's end, from a Monday, a Sunday and a Saturday.
        {CalWeekDay::Mon, "31-Dec-2025", "Mon 29-Dec-2025", "Sun 04-Jan-2026", "Mon 05-Jan-2026",
         "Mon 22-Dec-2025"},
        {CalWeekDay::Sun, "02-Jan-2026", "Sun 28-Dec-2025", "Sat 03-Jan-2026", "Sun 04-Jan-2026",
         "Sun 21-Dec-2025"},
        {CalWeekDay::Sat, "01-Jan-2026", "Sat 27-Dec-2025", "Fri 02-Jan-2026", "Sat 03-Jan-2026",
         "Sat 20-Dec-2025"},
        {CalWeekDay::Wed, "06-Jan-2026", "Wed 31-Dec-2025", "Tue 06-Jan-2026", "Wed 07-Jan-2026",
         "Wed 24-Dec-2025"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.viewDate) + " from weekday " + std::to_string(rawValue(c.firstWeekDay)));
        // No group and no events are passed, so the days can come from the date and the first
        // weekday alone.
        auto week = [&](Foundation::Date date) {
            return WeekViewModel(std::nullopt, date, std::nullopt, c.firstWeekDay,
                                 {.isGrouped = false, .fitToView = true});
        };
        const auto date = calendarDay(c.viewDate);
        const auto shown = week(date);
        // Stops the case here if the count is wrong, because front() and back() on an empty list
        // and the indexes below would be undefined.
        ASSERT_EQ(shown.viewDates.size(), 7u);
        EXPECT_EQ(dayText(shown.viewDates.front()), c.first);
        EXPECT_EQ(dayText(shown.viewDates.back()), c.last);
        // Compares whole dates rather than their text, so a day with a different time of day fails
        // too.
        for (std::size_t i = 1; i < 7; ++i)
            EXPECT_EQ(shown.viewDates[i], Dates::nextDate(shown.viewDates[i - 1]));
        // The pager's page before and after is the week before and after.
        const auto next = InfiniteDatePageController::steppedDate(date, CalendarViewType::Week, true);
        // The stepping gets the shown date, the kind of view and the direction, but not the first
        // weekday. The week model has to bring the stepped date back to the start of its week,
        // which is why the first days are compared and not the stepped dates.
        const auto previous = InfiniteDatePageController::steppedDate(date, CalendarViewType::Week, false);
        EXPECT_EQ(dayText(week(next).viewDates.front()), c.nextFirst);
        EXPECT_EQ(dayText(week(previous).viewDates.front()), c.previousFirst);
    }
}

// Follows events from the calendar's map through the day models to the lookup by date that the
// week uses.
TEST_F(CalendarWeekTest, DayListsHoldTheirEventsInTheCalendarsOrderWithTheirColours) {
    // Without a map there is no list of days at all, which is not the same as an empty list.
    EXPECT_FALSE(WeekEventsViewModel::weekEventsViewModels(std::nullopt));
    auto coloured = weekVisit("coloured", "05-Jan-2026 12:00", "Coloured");
    coloured.formattingOptions = RR::Reports::FormattingOptions{"#336699", "#FFFF00"};
    auto wrong = weekVisit("wrong", "05-Jan-2026 13:00", "Wrong");
    // Both colours are malformed, one without its hash sign and one with three digits. The event
    // is expected to fall back to the default chip colours instead of being dropped.
    wrong.formattingOptions = RR::Reports::FormattingOptions{"336699", "#FFF"};
    // The first day's list is out of order on purpose: the 12:00 visit stands before three at
    // 09:00, and "b" before "a". An order merely carried over from the map would fail below.
    const CalendarEventsDictionary::Dictionary map{
        {calendarDay("05-Jan-2026"),
         {coloured, weekVisit("b", "05-Jan-2026 09:00", "B"),
          weekVisit("untitled", "05-Jan-2026 09:00", std::nullopt), weekVisit("a", "05-Jan-2026 09:00", "A"),
          wrong}},
        {calendarDay("06-Jan-2026"), {}},
    };
    auto days = WeekEventsViewModel::weekEventsViewModels(map);
    ASSERT_TRUE(days);
    // The day with an empty list still gets a model of its own, so two keys give two days.
    ASSERT_EQ(days->size(), 2u);
    WeekDataSource week{WeekViewModel(std::nullopt, calendarDay("05-Jan-2026"), days, CalWeekDay::Sun,
                                      {.isGrouped = false, .fitToView = true})};
    // The map's key is midnight and the lookup asks for 18:30, so the match has to go by day and
    // not by exact time.
    auto fifth = week.events(calendarDay("05-Jan-2026 18:30"));
    ASSERT_TRUE(fifth && fifth->events);
    std::vector<std::string> ids;
    for (const auto& event : *fifth->events) ids.push_back(event.recordID);
    // Earlier starts come first and equal starts go by title, with a missing title before "A".
    // That puts the three 09:00 visits in the order untitled, a, b, ahead of 12:00 and 13:00.
    EXPECT_EQ(ids, (std::vector<std::string>{"untitled", "a", "b", "coloured", "wrong"}));
    // The missing title reaches the chip as an empty string, so the view has no optional to
    // unwrap.
    EXPECT_EQ(fifth->events->front().eventName, "");
    // The first formatting colour is the background and the second the text. Each pair of hex
    // digits is a channel out of 255, so 33 is 51 / 255 = 0.2.
    EXPECT_EQ((*fifth->events)[3].bgColor, UIKit::UIColor(0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0));
    EXPECT_EQ((*fifth->events)[3].textColor, UIKit::UIColor(1, 1, 0));
    EXPECT_EQ((*fifth->events)[4].bgColor, fixedHexColor("#6660AE"));
    EXPECT_EQ((*fifth->events)[4].textColor, UIKit::UIColor::white());
    // A day with an empty list has an empty list; a day not in the map has none.
    auto sixth = week.events(calendarDay("06-Jan-2026"));
    // Two levels are checked: the day was found, and it has a list. The last expectation of this
    // test is about the first level failing.
    ASSERT_TRUE(sixth && sixth->events);
    EXPECT_TRUE(sixth->events->empty());
    EXPECT_FALSE(week.events(calendarDay("07-Jan-2026")));
}

// Lays out one day's chips at a fixed size for each case and reads back the items kept, their
// frames and how many events each stands for.
TEST_F(CalendarWeekTest, ChipsFlowIntoRowsAndTheLastPlaceCountsTheRest) {
    // Has to be in place before any layout is made, because the expected frames follow from its
    // five points a character.
    UIKit::ScopedTextMeasurer measurer(std::make_shared<WeekChipMeasurer>());
    struct Case {
        const char* name;
        UIKit::CGFloat width;
        std::vector<UIKit::CGFloat> chips;
        // Frames of the items shown, and the number of events each stands for.
        std::vector<UIKit::CGRect> frames;
        // The counts of a case add up to the number of chips put in, so no event is lost: 1 + 1 +
        // 5 = 7 in the first case and 1 + 5 = 6 in the second.
        std::vector<std::size_t> counts;
    };
    // Chips are 24 high and keep 4 points from the edges and each other, so rows start at 4, 32
    // and 60 and three of them fill the height of 88. In a row of 200, chips of 50 sit at 4 and
    // 58; one of 100 would then run from 112 to 212, so it starts the next row. A chip that fills
    // a row of 150 is 150 - 8 = 142 wide.
    const Case cases[] = {
        {"seven wide chips: the third place counts five",
         200,
         {100, 100, 100, 100, 100, 100, 100},
         {{4, 4, 100, 24}, {4, 32, 100, 24}, {4, 60, 80, 24}},
         {1, 1, 5}},
        {"a narrow next chip frees the places before it",
         150,
         {100, 100, 50, 50, 50, 100},
         {{4, 4, 100, 24}, {4, 32, 80, 24}},
         {1, 5}},
        {"two short chips share a row",
         200,
         {50, 50, 100},
         {{4, 4, 50, 24}, {58, 4, 50, 24}, {4, 32, 100, 24}},
         {1, 1, 1}},
        {"the last chip never overflows",
         200,
         {100, 100, 100},
         {{4, 4, 100, 24}, {4, 32, 100, 24}, {4, 60, 100, 24}},
         {1, 1, 1}},
        {"an empty name is 65 wide", 200, {15}, {{4, 4, 65, 24}}, {1}},
        {"a name wider than the row fills it", 150, {215, 50}, {{4, 4, 142, 24}, {4, 32, 50, 24}}, {1, 1}},
        {"no events", 200, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is present but empty, since pushing into a missing optional would be undefined.
        // The case without events therefore tests an empty list, while the check after the loop
        // tests a missing one.
        WeekEventsViewModel day{calendarDay("05-Jan-2026"), std::vector<WeekEvent>{}};
        for (std::size_t i = 0; i < c.chips.size(); ++i)
            day.events->push_back(chip(c.chips[i], "r" + std::to_string(i), char('a' + i)));
        WeekEventsViewHelper layout(day, {c.width, 88});
        EXPECT_EQ(layout.itemHeight(), 24);
        // These are the items after layout, not the day's own events: where chips overflow, the
        // list is shorter and its last item holds several events.
        const auto& items = layout.dataSource().events;
        ASSERT_TRUE(items);
        std::vector<UIKit::CGRect> frames;
        std::vector<std::size_t> counts;
        for (std::size_t i = 0; i < items->size(); ++i) {
            counts.push_back((*items)[i].size());
            // An item without attributes is recorded as an empty rectangle, so it shows up as a
            // frame that differs instead of reading past the end of the map.
            auto found = layout.cellAttributes().find(Foundation::IndexPath(long(i), 0));
            frames.push_back(found == layout.cellAttributes().end() ? UIKit::CGRect{} : found->second.frame);
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(counts, c.counts);
        // Catches attributes left behind for items no longer shown, which the loop above cannot
        // see because it looks up the kept items alone.
        EXPECT_EQ(layout.cellAttributes().size(), c.frames.size());
        // The emptiness test has to come first, as back() on the case without events would be
        // undefined. A last count above one marks the overflow chip, with a title such as "+ 5
        // more".
        if (!counts.empty() && counts.back() > 1) {
            EXPECT_EQ(layout.dataSource().eventsTitle(long(counts.size() - 1)),
                      "+ " + std::to_string(counts.back()) + " more");
            EXPECT_EQ(layout.dataSource().backgroundColor(long(counts.size() - 1)), fixedHexColor("#6660AE"));
        }
    }
    // No day, or a day without a list: no chips at all.
    EXPECT_FALSE(WeekEventsViewHelper(std::nullopt, {200, 88}).dataSource().events);
    // A tablet row of 100 points or more takes five rows, a shorter one three.
    UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
    // The number of rows follows from the device and the height, so no day is needed. The switch
    // to a tablet comes after the cases, whose layouts were made for the phone. Heights of 99 and
    // 100 stand on either side of the limit.
    EXPECT_EQ(WeekEventsViewHelper(std::nullopt, {200, 99}).maxRows(), 3);
    EXPECT_EQ(WeekEventsViewHelper(std::nullopt, {200, 100}).maxRows(), 5);
}

// What a week reports, in order.
class WeekReports final : public GridMonthViewDelegate {
public:
    // The group's name is added without a space, so a tap on v0 in North Depot reads "tapped
    // v0North Depot".
    void eventTapped(const std::string& recordID, const std::optional<std::string>& group,
                     const std::shared_ptr<UIKit::UIView>&) override {
        said.push_back("tapped " + recordID + group.value_or(""));
    }
    void eventsTapped(const std::vector<std::string>& recordIDs, Foundation::Date date,
                      const std::optional<std::string>& group,
                      const std::shared_ptr<UIKit::UIView>&) override {
        // Keeps the record IDs in the order they arrive, so the text also proves the order of the
        // hidden events.
        std::string line = "tapped";
        for (const auto& id : recordIDs) line += " " + id;
        said.push_back(line + " on " + Dates::toString(date, "dd-MMM") + group.value_or(""));
    }
    void addNewEvent(Foundation::Date date) override {
        // Writes the time as well, so a test can see that the new event is asked for at the start
        // of the day.
        said.push_back("add on " + Dates::toString(date, "dd-MMM HH:mm"));
    }
    std::vector<std::string> said;
};

// Drives a whole week module by taps and presses and reads the outcome from the recorded lines, so
// the way from chip to delegate is covered, with the group's name carried along.
TEST_F(CalendarWeekTest, ChipsReportTheirRecordsAndALongPressAsksForAnEventOnItsDay) {
    UIKit::ScopedTextMeasurer measurer(std::make_shared<WeekChipMeasurer>());
    auto reports = std::make_shared<WeekReports>();
    std::vector<WeekEvent> fifth;
    // Twelve chips of 100 points are more than a row of the table can hold, which makes sure that
    // Monday ends in an overflow chip.
    for (int i = 0; i < 12; ++i) fifth.push_back(chip(100, "v" + std::to_string(i)));
    std::vector<WeekEventsViewModel> days{
        {calendarDay("05-Jan-2026"), fifth},
        {calendarDay("06-Jan-2026"), std::vector<WeekEvent>{chip(60, "alone")}}};
    WeekViewModel model(CalendarViewGroupModel{"North Depot"}, calendarDay("05-Jan-2026"), days,
                        CalWeekDay::Mon, {.isGrouped = true, .fitToView = true});
    auto root = UIKit::UIViewController::make();
    UIKit::TestDriver driver(root);
    auto week = WeekRouter::createModule(model, reports);
    // The frame is set before the view is added and the driver pumped, because the row height is
    // worked out from it.
    week->setFrame({0, 0, 375, 600});
    root->view()->addSubview(week);
    driver.pump();

    auto& table = week->weekTableView();
    EXPECT_EQ(table.numberOfRows(0), 7);
    // The group's header takes 40 points and the seven days share the rest: 560 / 7 = 80.
    EXPECT_DOUBLE_EQ(week->cellHeight(), (600.0 - 40) / 7);
    EXPECT_TRUE(driver.visibleTexts().end() !=
                std::find(driver.visibleTexts().begin(), driver.visibleTexts().end(), "North Depot"));
    // Gives null when the row has no cell or one of another type, so a caller should check the
    // result before using it.
    auto row = [&](long index) {
        return std::dynamic_pointer_cast<WeekViewTableCell>(
            table.cellForRow(Foundation::IndexPath(index, 0)));
    };
    // Monday 5 January is the first row; its last chip counts the hidden visits.
    auto monday = row(0);
    ASSERT_TRUE(monday);
    EXPECT_EQ(monday->dateLabel().text(), "5");
    EXPECT_EQ(monday->dayLabel().text(), "Mon");
    auto& chips = monday->weekEventsView();
    const auto& items = chips.viewDataSource().events;
    ASSERT_TRUE(items);
    // The place of the overflow chip is read from the layout instead of being fixed here, so the
    // test does not depend on how many chips fit beside the day labels.
    const long last = long(items->size()) - 1;
    // The first and the last chip have to differ, or the loop below would tap the same one twice
    // and never reach a single event.
    ASSERT_GT(last, 0);
    for (long item : {0L, last}) {
        auto cell = chips.collectionView().cellForItem(Foundation::IndexPath(item, 0));
        ASSERT_TRUE(cell) << item;
        ASSERT_TRUE(driver.tap(*cell)) << item;
        driver.pump();
    }
    std::string hidden = "tapped";
    // Each chip before the last stands for one event, so the last one starts with the event of its
    // own index. If it were at index 2, it would hold v2 to v11.
    for (auto i = std::size_t(last); i < 12; ++i) hidden += " v" + std::to_string(i);
    // Comparing the whole list shows that each tap made exactly one report, and that the single
    // event and the group of events went to different methods.
    EXPECT_EQ(reports->said,
              (std::vector<std::string>{"tapped v0North Depot", hidden + " on 05-JanNorth Depot"}));

    // A long press shows the new-event overlay while it lasts and asks for the day.
    auto& tuesday = row(1)->weekEventsView();
    ASSERT_TRUE(driver.longPress(tuesday, {20, 10}));
    // The press lies on the row of 6 January, and the day is reported at midnight wherever in the
    // row it was made.
    EXPECT_EQ(reports->said.back(), "add on 06-Jan 00:00");
    EXPECT_FALSE(tuesday.newEventView());
    // The driver's long press runs through to its end, so the recognizer is taken in hand here to
    // stop halfway and look at the overlay.
    auto* press =
        dynamic_cast<UIKit::UILongPressGestureRecognizer*>(tuesday.gestureRecognizers().front().get());
    ASSERT_TRUE(press);
    press->simulateBegan({20, 10});
    driver.pump();
    ASSERT_TRUE(tuesday.newEventView());
    EXPECT_EQ(tuesday.newEventView()->title(UIKit::UIControlState::normal), "New event");
    // Counted after the press has begun, so the comparison below shows that cancelling removes the
    // overlay without asking for an event.
    const auto said = reports->said.size();
    press->simulateCancelled();
    driver.pump();
    EXPECT_FALSE(tuesday.newEventView());
    EXPECT_EQ(reports->said.size(), said);
}

// The same week is built with different fitting and grouping, and the heights and label colours
// are read from the table.
TEST_F(CalendarWeekTest, RowsShareTheViewOrTheScreenAndTodaysRowTakesTheTint) {
    auto reports = std::make_shared<WeekReports>();
    struct Case {
        bool fitToView;
        bool grouped;
        UIKit::CGFloat height;
        UIKit::CGFloat expected;
    };
    // The case that does not fit the view takes its height from the screen less 70 points and the
    // calendar's two bars, so the view's own 700 has no part in it.
    const auto screen = UIKit::UIScreen::main().bounds().height();
    const Case cases[] = {
        {true, false, 700, 100},
        {true, true, 700, (700.0 - 40) / 7},
        {false, false, 700,
         (screen - 70 - CalendarConstants::headerBarHeight() - CalendarConstants::bottomBarHeight()) / 7},
    };
    auto root = UIKit::UIViewController::make();
    UIKit::TestDriver driver(root);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fitToView) + std::to_string(c.grouped));
        std::optional<CalendarViewGroupModel> group;
        if (c.grouped) group = CalendarViewGroupModel{"North Depot"};
        // The grouping flag keeps its default in each case, so the header can depend on nothing
        // here but whether a group was passed.
        auto week = WeekRouter::createModule(WeekViewModel(group, calendarDay("01-Jan-2026"), std::nullopt,
                                                           CalWeekDay::Sun, {.fitToView = c.fitToView}),
                                             reports);
        week->setFrame({0, 0, 375, c.height});
        root->view()->addSubview(week);
        driver.pump();
        EXPECT_DOUBLE_EQ(week->cellHeight(), c.expected);
        EXPECT_EQ(week->heightForHeader(week->weekTableView(), 0), c.grouped ? 40 : 0);
        // The clock stands on Thursday 1 January: the fifth row is today's.
        for (long index = 0; index < 7; ++index) {
            auto cell = std::dynamic_pointer_cast<WeekViewTableCell>(
                week->weekTableView().cellForRow(Foundation::IndexPath(index, 0)));
            // A table has cells for the rows on show alone, so rows outside the view are passed
            // over and not counted as failures.
            if (!cell) continue;
            // Weeks start on Sunday here, so the rows run from 28 December and index 4 is 1
            // January.
            const bool today = index == 4;
            // Compares the match with the flag, so it fails both when today's row lacks the tint
            // and when another row has it.
            EXPECT_EQ(cell->dateLabel().textColor() == cell->tintColor(), today) << index;
            EXPECT_EQ(cell->dayLabel().textColor() == cell->tintColor(), today) << index;
        }
        // Takes the week out of the shared root view before the next case adds its own.
        week->removeFromSuperview();
    }
}

// --- The calendar's week content -------------------------------------------------------------------

class CalendarWeekContentTest : public CalendarReportTest {
protected:
    void openWeek(UIKit::UIUserInterfaceIdiom idiom = UIKit::UIUserInterfaceIdiom::phone) {
        open(idiom);
        // Switches by position in the bottom bar. A failed assertion leaves this helper but not
        // the test that called it, so the tests check the week page again themselves.
        ASSERT_TRUE(screen->bottomBar().segmentView()->tapSegment(1));
        driver->pump();
    }
    // Null when there is no content or when it is another kind, such as the month. The pointer
    // does not own the controller, so it should not be kept across a change of content.
    WeekViewController* weekScreen() {
        auto content = screen->calendarContentView();
        return content ? dynamic_cast<WeekViewController*>(&content->contentController()) : nullptr;
    }
    WeekView* weekPage() {
        auto* week = weekScreen();
        // Checked from the outside in, because each step uses the one before. Ask for the page
        // again after paging, as another page is then on show.
        if (!week || !week->pager() || !week->pager()->shownPage()) return nullptr;
        return dynamic_cast<WeekView*>(week->pager()->shownPage()->contentView().get());
    }
    WeekViewTableCell* dayRow(long index) {
        auto* page = weekPage();
        if (!page) return nullptr;
        // Lets pending layout run first, so that the table has its cells before one is asked for.
        // Null is still possible for a row that is not on show.
        driver->pump();
        return dynamic_cast<WeekViewTableCell*>(
            page->weekTableView().cellForRow(Foundation::IndexPath(index, 0)).get());
    }
};

TEST_F(CalendarWeekContentTest, TheWeekSwitchShowsTheWeeksVisitsOpensThemAndPagesOn) {
    ModuleRegistry::ScopedBuilder keep(ScreenModule::form);
    std::vector<FormModuleArguments> opened;
    ModuleRegistry::registerModule(
        ScreenModule::form, ModuleRegistry::Builder<FormModuleArguments>([&](const FormModuleArguments& a) {
            opened.push_back(a);
            return UIKit::UIViewController::make();
        }));
    openWeek();
    ASSERT_TRUE(weekScreen());
    // The title gives one year, that of the week's last day, even though 28 December still belongs
    // to 2025.
    EXPECT_EQ(screen->headerBar().titleView()->title(UIKit::UIControlState::normal),
              "28 December - 03 January, 2026");
    ASSERT_TRUE(weekPage());
    EXPECT_EQ(weekPage()->weekTableView().numberOfRows(0), 7);
    // The year-end visit shows on Thursday 1 and Friday 2 January.
    EXPECT_TRUE(shows("Year-end boiler service"));
    auto* thursday = dayRow(4);
    ASSERT_TRUE(thursday);
    EXPECT_EQ(thursday->dateLabel().text(), "1");
    auto chip = thursday->weekEventsView().collectionView().cellForItem(Foundation::IndexPath(0, 0));
    ASSERT_TRUE(chip);
    ASSERT_TRUE(driver->tap(*chip));
    driver->pump();
    // The detail view is pushed on the navigation stack as its third controller, while the add
    // form further down is presented over the screen.
    ASSERT_EQ(driver->navigationStack().size(), 3u);
    EXPECT_TRUE(dynamic_cast<DetailViewController*>(driver->navigationStack().back().get()));
    // Goes back without animation so that the week is on show again before the swipe.
    navigation->popViewController(false);
    driver->pump();

    // A swipe to the next week: 4 to 10 January, with the visits of the 5th and the 9th.
    ASSERT_TRUE(weekScreen()->pager()->simulatePageForward());
    // The title has to follow the swipe before the settle delay has passed. The new page's own
    // days are read after that delay.
    driver->advance(0.35);
    EXPECT_EQ(screen->headerBar().titleView()->title(UIKit::UIControlState::normal),
              "04 January - 10 January, 2026");
    driver->advance(InfiniteDatePageController::settleDelay);
    EXPECT_EQ(dayText(weekPage()->dataSource().viewModel.viewDates.front()), "Sun 04-Jan-2026");
    EXPECT_TRUE(shows("Fire panel inspection"));
    EXPECT_TRUE(shows("Lift maintenance"));

    // A long press on Monday 5 January opens the add form at its start.
    ASSERT_TRUE(driver->longPress(dayRow(1)->weekEventsView(), {20, 10}));
    driver->pump();
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_TRUE(opened[0].component->openUrlInfo());
    // The start and the end are the same midnight, since a press on a week row names a day but no
    // hour.
    EXPECT_EQ(opened[0].component->openUrlInfo()->queryString,
              "Starts=05-Jan-2026 00:00:00&Ends=05-Jan-2026 00:00:00");
    // Closing the form comes back to the week.
    auto form = driver->presentedController();
    ASSERT_TRUE(form);
    form->dismiss(false);
    driver->pump();
    EXPECT_TRUE(weekPage());
    EXPECT_TRUE(shows("Fire panel inspection"));
}

// Finds the segment by its title, so unlike openWeek it does not depend on the order of the
// segments.
TEST_F(CalendarWeekContentTest, OnATabletTheBarsWeekSegmentShowsTheWeek) {
    open(UIKit::UIUserInterfaceIdiom::pad);
    ASSERT_TRUE(driver->tapText("Week"));
    driver->pump();
    ASSERT_TRUE(weekScreen());
    ASSERT_TRUE(weekPage());
    EXPECT_EQ(weekPage()->weekTableView().numberOfRows(0), 7);
    EXPECT_TRUE(shows("Year-end boiler service"));
    EXPECT_EQ(screen->headerBar().titleView()->title(UIKit::UIControlState::normal),
              "28 December - 03 January, 2026");
}

// Watches the objects through weak pointers, lets go of all the test holds and expects each to be
// gone. A cycle of owning pointers between views, presenters and controllers would keep one of
// them alive.
TEST_F(CalendarWeekContentTest, DismissingTheCalendarFreesTheWeekContentAndItsPages) {
    openWeek();
    auto content = screen->calendarContentView();
    ASSERT_TRUE(content && weekPage());
    std::weak_ptr<CalendarChildViewProtocol> weakContent = content;
    std::weak_ptr<CalendarChildViewPresenterProtocol> weakContentPresenter = content->presenter();
    std::weak_ptr<UIKit::UIView> weakPage = weekPage()->sharedView();
    std::weak_ptr<WeekPresenterProtocol> weakWeekPresenter = weekPage()->presenter();
    std::weak_ptr<UIKit::UIViewController> weakScreen = screen;
    // The local pointer and the fixture's own have to go before the screen is closed, or they
    // would keep the objects alive themselves.
    content.reset();
    screen.reset();
    ASSERT_TRUE(driver->tapBack());
    // Leaves time for the closing animation and for delayed work that may still hold the screen.
    driver->advance(2);
    driver.reset();
    navigation.reset();
    // The driver is gone by now, so the remaining work is run through the fixture's static pump
    // before the weak pointers are read.
    RuntimeFixture::pump();
    for (bool gone : {weakScreen.expired(), weakContent.expired(), weakContentPresenter.expired(),
                      weakPage.expired(), weakWeekPresenter.expired()})
        EXPECT_TRUE(gone);
}

TEST_F(CalendarWeekContentTest, SnapshotsOfTheWeekOnPhoneAndTablet) {
    for (auto idiom : {UIKit::UIUserInterfaceIdiom::phone, UIKit::UIUserInterfaceIdiom::pad}) {
        openWeek(idiom);
        // Moves from the opening week to that of 4 to 10 January, so that the picture holds the
        // visits of the 5th and the 9th.
        presenter().refresh(calendarDay("07-Jan-2026"));
        driver->pump();
        ASSERT_TRUE(weekPage());
        // A snapshot has to succeed on each run. Files are written just when the environment
        // variable names a folder, so an ordinary run leaves nothing on disk.
        ASSERT_TRUE(driver->snapshot());
        if (const char* folder = std::getenv("PLX_CALENDAR_SNAPSHOTS")) {
            driver->saveSnapshot(std::string(folder) + (idiom == UIKit::UIUserInterfaceIdiom::pad
                                                            ? "/week-tablet.png"
                                                            : "/week-phone.png"));
        }
    }
}

}  // namespace calendar_week_tests
