// The day timeline's values and geometry: events fitted into the day shown
// (open ends, days crossing midnight, zero lengths), grouped into blocks
// that start and end within half an hour, ordered by start and title, and
// laid out side by side without overlap, 60 points an hour below an empty
// first band; and each block's rows with the overflow row that counts the
// events that do not fit.

#include "report/CalendarReportFixture.h"

#include "Calendar/DayView/DayEventModel.h"
#include "Calendar/DayView/DayFlowLayout.h"
#include "Calendar/DayView/DayViewCell.h"

#include "Constants/ColorConstants.h"

#include "RIRavaRodidirov/Report/CalendarEvent.h"

#include "Foundation/TimeZone.h"
#include "UIKit/UIColor.h"

#include <gtest/gtest.h>

namespace calendar_day_layout_tests {

using namespace calendar_report_tests;
using RR::Reports::Event;
using CalendarDayLayoutTest = CalendarReportTest;

// Builds a report event as the calendar receives it. Leaving out the end also marks the event as
// start-only, so the two always agree.
Event dayEvent(const std::string& id, const std::string& start, std::optional<std::string> end,
               std::optional<std::string> title = std::nullopt) {
    Event event;
    event.startDate = calendarDay(start);
    if (end) event.endDate = calendarDay(*end);
    event.isStartOnly = !end;
    event.title = std::move(title);
    event.record.recordID = id;
    return event;
}

// Builds a timeline event directly, skipping the conversion from a report event, for tests of
// grouping, sorting and rows. The colours are the defaults: white on purple.
EventModel model(const std::string& id, const std::string& start, const std::string& end,
                 std::optional<std::string> title = std::nullopt) {
    return EventModel{calendarDay(start),      calendarDay(end),        std::move(title), id,
                      UIKit::UIColor::white(), fixedHexColor("#6660AE")};
}

// Includes the seconds, so that a day's last second, 23:59:59, can be told from midnight.
std::string timeText(Foundation::Date date) {
    return Dates::toString(date, "dd-MMM-yyyy HH:mm:ss");
}

TEST_F(CalendarDayLayoutTest, FormattingColoursCountOnlyAsSevenCharacterHexTexts) {
    // Text colour comes first here, while FormattingOptions is filled with the background first;
    // the loop below swaps them.
    struct Case {
        std::optional<std::string> text;
        std::optional<std::string> background;
        UIKit::UIColor textColor;
        UIKit::UIColor bgColor;
    };
    const auto purple = fixedHexColor("#6660AE");
    const auto white = UIKit::UIColor::white();
    // A colour that is refused falls back on its own: white for the text, purple for the
    // background. "FF0000" has six characters and "#FFF" four, so both are refused for length;
    // "#GG0000" has seven but is not hex.
    const Case cases[] = {
        {"#FF0000", std::nullopt, UIKit::UIColor(1, 0, 0), purple},
        {std::nullopt, "#00FF00", white, UIKit::UIColor(0, 1, 0)},
        {"FF0000", "#FFF", white, purple},
        {"#GG0000", "", white, purple},
        {"#0000FF", "#336699", UIKit::UIColor(0, 0, 1),
         UIKit::UIColor(0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("-") + " on " + c.background.value_or("-"));
        auto event = dayEvent("a", "05-Jan-2026 10:00", "05-Jan-2026 11:00");
        event.formattingOptions = RR::Reports::FormattingOptions{c.background, c.text};
        auto models = EventModel::dayEventModels(std::vector<Event>{event});
        // Stops before front() is read if the conversion gave no list or an empty one.
        ASSERT_TRUE(models);
        ASSERT_EQ(models->size(), 1u);
        EXPECT_EQ(models->front().textColor, c.textColor);
        EXPECT_EQ(models->front().bgColor, c.bgColor);
    }
    // No list is no models; an empty list is an empty list.
    EXPECT_FALSE(EventModel::dayEventModels(std::nullopt));
    EXPECT_TRUE(EventModel::dayEventModels(std::vector<Event>{})->empty());
}

TEST_F(CalendarDayLayoutTest, EventsAreFittedIntoTheDayShown) {
    // The start and end as entered, and as expected once fitted into 5 January.
    struct Case {
        const char* start;
        std::optional<std::string> end;
        const char* fittedStart;
        const char* fittedEnd;
    };
    // An end that reaches midnight or beyond becomes 23:59:59, which still lies on the day shown,
    // whereas 00:00 would already belong to the next date. A start before the day becomes its
    // 00:00.
    const Case cases[] = {
        // No end: half an hour.
        {"05-Jan-2026 10:00", std::nullopt, "05-Jan-2026 10:00:00", "05-Jan-2026 10:30:00"},
        // From the day before, and on into the next day.
        {"04-Jan-2026 22:00", "05-Jan-2026 02:00", "05-Jan-2026 00:00:00", "05-Jan-2026 02:00:00"},
        {"05-Jan-2026 23:00", "06-Jan-2026 01:00", "05-Jan-2026 23:00:00", "05-Jan-2026 23:59:59"},
        // All day long, and across the whole day.
        {"05-Jan-2026 00:00", "06-Jan-2026 00:00", "05-Jan-2026 00:00:00", "05-Jan-2026 23:59:59"},
        {"03-Jan-2026 09:00", "07-Jan-2026 17:00", "05-Jan-2026 00:00:00", "05-Jan-2026 23:59:59"},
        // Zero length and backwards: half an hour from the start.
        {"05-Jan-2026 10:00", "05-Jan-2026 10:00", "05-Jan-2026 10:00:00", "05-Jan-2026 10:30:00"},
        {"05-Jan-2026 14:00", "05-Jan-2026 13:00", "05-Jan-2026 14:00:00", "05-Jan-2026 14:30:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " - " + c.end.value_or("open"));
        // Built without an end, which is then set only where the case has one, so the open case
        // reaches the fitting with no end at all.
        EventModel event{calendarDay(c.start), std::nullopt, "t", "id", {}, {}};
        if (c.end) event.end = calendarDay(*c.end);
        auto fitted = DayEventViewModel::updatedEventDates({event}, calendarDay("05-Jan-2026"));
        ASSERT_EQ(fitted.size(), 1u);
        EXPECT_EQ(timeText(fitted[0].start), c.fittedStart);
        // Fitting must leave every event with an end, even one that came without; the next line
        // reads it.
        ASSERT_TRUE(fitted[0].end);
        EXPECT_EQ(timeText(*fitted[0].end), c.fittedEnd);
    }
}

// Two events share a block only if both their starts and their ends lie close together. The first
// pair is 20 minutes apart at the start and 10 at the end.
TEST_F(CalendarDayLayoutTest, EventsWithinTwentyNineMinutesShareABlockAndBlocksGoByStartThenTitle) {
    // 10:20–11:10 joins 10:00–11:00; 10:30–11:00 starts 30 minutes later and does not.
    auto blocks = DayEventViewModel::groupedViewModelEvents({
        model("a", "05-Jan-2026 10:00", "05-Jan-2026 11:00", "Audit"),
        model("b", "05-Jan-2026 10:20", "05-Jan-2026 11:10", "Boiler"),
    });
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].events.size(), 2u);
    // The block keeps the end of 11:00 although Boiler runs to 11:10, so joining a block does not
    // stretch it.
    EXPECT_EQ(timeText(blocks[0].endTime), "05-Jan-2026 11:00:00");
    EXPECT_EQ(blocks[0].displayTitle(), "2 Events");
    // The ends are equal here, so the starts alone keep the two events apart.
    EXPECT_EQ(
        DayEventViewModel::groupedViewModelEvents({
                                                      model("a", "05-Jan-2026 10:00", "05-Jan-2026 11:00"),
                                                      model("b", "05-Jan-2026 10:30", "05-Jan-2026 11:00"),
                                                  })
            .size(),
        2u);

    // The three 09:00 events end at 09:30, 10:15 and 11:00, at least 45 minutes apart, so they
    // stay separate blocks and can be sorted. "Early title" starts last, which shows that the
    // start counts before the title, and an untitled block goes ahead of titled ones.
    auto sorted = DayEventViewModel::sortedViewModelEvents(DayEventViewModel::groupedViewModelEvents({
        model("late", "05-Jan-2026 11:00", "05-Jan-2026 12:00", "Early title"),
        model("beta", "05-Jan-2026 09:00", "05-Jan-2026 09:30", "Beta"),
        model("alpha", "05-Jan-2026 09:00", "05-Jan-2026 10:15", "Alpha"),
        model("untitled", "05-Jan-2026 09:00", "05-Jan-2026 11:00"),
    }));
    std::vector<std::string> order;
    // Each block holds a single event here, so its first record id identifies it.
    for (const auto& block : sorted) order.push_back(block.events.front().recordID);
    EXPECT_EQ(order, (std::vector<std::string>{"untitled", "alpha", "beta", "late"}));

    // The placeholder day has no events and counts as 0.
    DayViewDataSource day{DayViewModel::placeholder()};
    EXPECT_EQ(day.previewEventsCount(), 0);
    // The blocks' own dates are left at their defaults because the count does not depend on them.
    day.viewModel.eventsViewModel = std::vector<DayEventViewModel>{
        {{},
         {},
         {model("a", "05-Jan-2026 10:00", "05-Jan-2026 11:00"),
          model("b", "05-Jan-2026 10:00", "05-Jan-2026 11:00")}},
        {{}, {}, {model("c", "05-Jan-2026 12:00", "05-Jan-2026 13:00")}},
    };
    // Counts events and not blocks: two in the first and one in the second make 3.
    EXPECT_EQ(day.previewEventsCount(), 3);
}

TEST_F(CalendarDayLayoutTest, OverlappingBlocksSitSideBySideAndTheRestTakeTheWholeWidth) {
    struct Block {
        const char* start;
        const char* end;
    };
    struct Case {
        const char* name;
        std::vector<Block> blocks;
        // Frames in display order.
        std::vector<UIKit::CGRect> frames;
        // The width the blocks need together. It equals the 300 points given unless the minimum
        // block width pushes it past that.
        UIKit::CGFloat totalWidth;
    };
    // The top is 60 plus the minutes since midnight, and the height is the length in minutes:
    // 10:45 to 11:30 gives 60 + 645 = 705 and 45. Overlapping blocks split the 300 points, three
    // of them taking 100 each. Five would get 60, below the minimum of 70, so they take 70 and
    // need 350. Blocks that merely touch at 11:00 do not overlap, and in the nested case the two
    // short blocks share the second column because they do not meet.
    const Case cases[] = {
        {"none", {}, {}, 300},
        {"one", {{"10:00", "11:00"}}, {{0, 660, 300, 60}}, 300},
        {"two side by side",
         {{"10:00", "11:00"}, {"10:30", "12:00"}},
         {{0, 660, 150, 60}, {150, 690, 150, 90}},
         300},
        {"three side by side",
         {{"10:45", "11:30"}, {"10:00", "11:00"}, {"10:15", "11:00"}},
         {{0, 660, 100, 60}, {100, 675, 100, 45}, {200, 705, 100, 45}},
         300},
        {"touching ends",
         {{"10:00", "11:00"}, {"11:00", "12:00"}},
         {{0, 660, 300, 60}, {0, 720, 300, 60}},
         300},
        {"nested",
         {{"09:00", "12:00"}, {"09:30", "10:00"}, {"11:00", "11:30"}},
         {{0, 600, 150, 180}, {150, 630, 150, 30}, {150, 720, 150, 30}},
         300},
        {"five at once, never narrower than 70",
         {{"10:00", "11:00"}, {"10:05", "11:00"}, {"10:10", "11:00"}, {"10:15", "11:00"}, {"10:20", "11:00"}},
         {{0, 660, 70, 60}, {70, 665, 70, 55}, {140, 670, 70, 50}, {210, 675, 70, 45}, {280, 680, 70, 40}},
         350},
        // Each counts the other as overlapping, so the one cell keeps half the width.
        {"equal blocks share a frame", {{"10:00", "11:00"}, {"10:00", "11:00"}}, {{0, 660, 150, 60}}, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DayEventViewModel> blocks;
        for (const auto& block : c.blocks) {
            const auto start = calendarDay(std::string("05-Jan-2026 ") + block.start);
            const auto end = calendarDay(std::string("05-Jan-2026 ") + block.end);
            // The record id is the start text, so the two blocks of the last case match in id as
            // well as in times.
            blocks.push_back({start, end, {EventModel{start, end, std::nullopt, block.start, {}, {}}}});
        }
        // The height of 500 does not limit the frames: a block at 11:00 already starts at 720.
        DayFlowLayoutDataSource layout(blocks, calendarDay("05-Jan-2026"), {0, 0, 300, 500});
        EXPECT_EQ(layout.sortedFrames(), c.frames);
        // Events and frames correspond one to one, so blocks that share a frame also leave a
        // single entry here.
        EXPECT_EQ(layout.sortedEvents().size(), c.frames.size());
        EXPECT_EQ(layout.eventsTotalWidth(), c.totalWidth);
    }
}

TEST_F(CalendarDayLayoutTest, BlocksPastMidnightZeroLengthAndAllDayAreSizedWithinTheDay) {
    struct Case {
        const char* name;
        const char* start;
        std::optional<std::string> end;
        UIKit::CGRect frame;
    };
    // The last second of the day counts as minute 1439, its seconds dropped. From 23:00, minute
    // 1380, that leaves a height of 59, and an all-day block is 1439 high instead of 1440.
    const Case cases[] = {
        // Clipped at the day's end (its last second).
        {"into the next day", "05-Jan-2026 23:00", "06-Jan-2026 01:00", {0, 1440, 300, 59}},
        {"from the day before", "04-Jan-2026 22:00", "05-Jan-2026 02:00", {0, 60, 300, 120}},
        {"all day", "05-Jan-2026 00:00", "06-Jan-2026 00:00", {0, 60, 300, 1439}},
        {"zero length", "05-Jan-2026 10:00", "05-Jan-2026 10:00", {0, 660, 300, 30}},
        {"open", "05-Jan-2026 15:00", std::nullopt, {0, 960, 300, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Goes the whole way from report events to blocks, with the fitting included, where the
        // test above hands blocks to the layout ready made.
        auto blocks = DayEventViewModel::blocks(std::vector<Event>{dayEvent("a", c.start, c.end)},
                                                calendarDay("05-Jan-2026"));
        ASSERT_TRUE(blocks);
        DayFlowLayoutDataSource layout(*blocks, calendarDay("05-Jan-2026"), {0, 0, 300, 500});
        ASSERT_EQ(layout.sortedFrames().size(), 1u);
        EXPECT_EQ(layout.sortedFrames()[0], c.frame);
    }
    // A block left unfitted: one on another date fills the day, one ending before it starts is an hour high.
    const auto day = calendarDay("05-Jan-2026");
    using Blocks = std::vector<DayEventViewModel>;
    // Handed straight to the layout without fitting, so the layout itself has to cope with the
    // date. The frame is the same as that of an all-day block.
    DayFlowLayoutDataSource other(
        Blocks{{calendarDay("04-Jan-2026 10:00"), calendarDay("04-Jan-2026 11:00"), {}}}, day,
        {0, 0, 300, 500});
    EXPECT_EQ(other.sortedFrames(), (std::vector<UIKit::CGRect>{{0, 60, 300, 1439}}));
    // The top still follows the start: 11:00 is minute 660, which gives 720. The end is ignored in
    // favour of the fixed hour.
    DayFlowLayoutDataSource backwards(
        Blocks{{calendarDay("05-Jan-2026 11:00"), calendarDay("05-Jan-2026 10:00"), {}}}, day,
        {0, 0, 300, 500});
    EXPECT_EQ(backwards.sortedFrames(), (std::vector<UIKit::CGRect>{{0, 720, 300, 60}}));
}

// A block is as tall as its clock times are apart: on the days a zone's clocks change, one
// across the change still ends at its end time's band, 60 points an hour of the clock. Berlin
// and St John's change at 02:00 local time, Chatham at 02:45 and 03:45, Sao Paulo at midnight
// (its forward day starts at 01:00); Kolkata never changes.
TEST_F(CalendarDayLayoutTest, BlocksAcrossADaylightSavingChangeEndAtTheirEndTimesBand) {
    // The times stay as text because they can only be turned into dates once the case's zone is in
    // force.
    struct Case {
        const char* zone;
        const char* name;
        const char* day;
        const char* start;
        const char* end;
        UIKit::CGRect frame;
    };
    // Heights follow the clock and not the time that passes. In Berlin 01:00 to 04:00 is 180
    // points on both change days, though two hours pass on one and four on the other. In Sao Paulo
    // the forward day begins at 01:00, so a block from the evening before starts at 60 + 60 = 120
    // and ends at 02:00, 60 points on. On its back day, 22:00 to the day's last second is 119
    // points, though the hour from 23:00 runs twice.
    const Case cases[] = {
        // Two hours long, three bands of the clock.
        {"Europe/Berlin",
         "forward",
         "29-Mar-2026",
         "29-Mar-2026 01:00",
         "29-Mar-2026 04:00",
         {0, 120, 300, 180}},
        {"Europe/Berlin",
         "forward, after the change",
         "29-Mar-2026",
         "29-Mar-2026 09:00",
         "29-Mar-2026 10:00",
         {0, 600, 300, 60}},
        // Four hours long, three bands of the clock.
        {"Europe/Berlin",
         "back",
         "25-Oct-2026",
         "25-Oct-2026 01:00",
         "25-Oct-2026 04:00",
         {0, 120, 300, 180}},
        {"Europe/Berlin",
         "back, into the next day",
         "25-Oct-2026",
         "25-Oct-2026 23:00",
         "26-Oct-2026 01:00",
         {0, 1440, 300, 59}},
        {"Europe/Berlin",
         "a month's end",
         "31-Jan-2026",
         "31-Jan-2026 22:00",
         "01-Feb-2026 02:00",
         {0, 1380, 300, 119}},
        {"Europe/Berlin",
         "a year's end",
         "01-Jan-2027",
         "31-Dec-2026 22:00",
         "01-Jan-2027 02:00",
         {0, 60, 300, 120}},
        {"America/St_Johns",
         "forward",
         "08-Mar-2026",
         "08-Mar-2026 01:00",
         "08-Mar-2026 04:00",
         {0, 120, 300, 180}},
        {"America/St_Johns",
         "back",
         "01-Nov-2026",
         "01-Nov-2026 00:30",
         "01-Nov-2026 03:00",
         {0, 90, 300, 150}},
        {"Pacific/Chatham",
         "forward",
         "27-Sep-2026",
         "27-Sep-2026 02:00",
         "27-Sep-2026 05:00",
         {0, 180, 300, 180}},
        {"Pacific/Chatham",
         "back",
         "05-Apr-2026",
         "05-Apr-2026 02:00",
         "05-Apr-2026 05:00",
         {0, 180, 300, 180}},
        {"America/Sao_Paulo",
         "forward",
         "04-Nov-2018",
         "04-Nov-2018 01:00",
         "04-Nov-2018 03:00",
         {0, 120, 300, 120}},
        {"America/Sao_Paulo",
         "forward, from the day before",
         "04-Nov-2018",
         "03-Nov-2018 23:00",
         "04-Nov-2018 02:00",
         {0, 120, 300, 60}},
        {"America/Sao_Paulo",
         "back, into the next day",
         "16-Feb-2019",
         "16-Feb-2019 22:00",
         "17-Feb-2019 01:00",
         {0, 1380, 300, 119}},
        {"Asia/Kolkata",
         "a year's end",
         "01-Jan-2027",
         "31-Dec-2026 22:00",
         "01-Jan-2027 02:00",
         {0, 60, 300, 120}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + ", " + c.name);
        // Must come before calendarDay is called, since both the event's times and the day shown
        // are read in the current zone.
        Foundation::TimeZone::setCurrent(Foundation::TimeZone::make(c.zone));
        auto blocks =
            DayEventViewModel::blocks(std::vector<Event>{dayEvent("a", c.start, c.end)}, calendarDay(c.day));
        ASSERT_TRUE(blocks);
        // The layout gets the same day the blocks were fitted to; a block on another date would
        // fill the whole day.
        DayFlowLayoutDataSource layout(*blocks, calendarDay(c.day), {0, 0, 300, 500});
        ASSERT_EQ(layout.sortedFrames().size(), 1u);
        EXPECT_EQ(layout.sortedFrames()[0], c.frame);
    }
}

// Covers what a cell lists for a given number of events and height.
TEST_F(CalendarDayLayoutTest, ABlocksRowsEndInAnOverflowRowThatCountsTheRest) {
    struct Case {
        std::size_t events;
        UIKit::CGFloat cellHeight;
        // The texts of the rows in order, with the overflow row last where there is one.
        std::vector<std::string> titles;
        UIKit::CGFloat rowsHeight;
    };
    // A row is 19 points high, so 60 points hold three rows and 30 hold one. Three events fit
    // exactly. With five, the last row gives way to the overflow, which counts the 5 - 2 = 3
    // events not listed. When a single row has to stand for four events, it gives their total and
    // not a "+ more".
    const Case cases[] = {
        {1, 60, {"Visit 0"}, 19},
        {3, 60, {"Visit 0", "Visit 1", "Visit 2"}, 57},
        {5, 60, {"Visit 0", "Visit 1", "+ 3 more"}, 57},
        {4, 30, {"4 events"}, 19},
        {0, 60, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.events) + " events in " + std::to_string(int(c.cellHeight)));
        std::vector<EventModel> events;
        for (std::size_t i = 0; i < c.events; ++i) {
            auto event = model("v" + std::to_string(i), "05-Jan-2026 10:00", "05-Jan-2026 11:00",
                               "Visit " + std::to_string(i));
            // A green unlike the calendar's purple, so the checks below can tell whether a colour
            // came from the event or from the calendar.
            event.bgColor = UIKit::UIColor(0, 0.5, 0);
            events.push_back(event);
        }
        auto cell = UIKit::UIView::make<DayViewCell>();
        // The height is set before the events because it decides how many rows fit.
        cell->setFrame({0, 0, 120, c.cellHeight});
        cell->setEvents(events);
        std::vector<std::string> titles;
        const auto& rows = cell->dataSource();
        // The rows include the overflow row, so this is the number shown and not the number of
        // events passed in. A missing list counts as no rows.
        const long count = rows.events ? long(rows.events->size()) : 0;
        // A row without a title shows up as "?" in the comparison instead of ending the test with
        // an exception.
        for (long row = 0; row < count; ++row) titles.push_back(rows.eventsTitle(row).value_or("?"));
        EXPECT_EQ(titles, c.titles);
        // The height of the rows alone: three rows make 57 in a cell of 60, and no events make 0.
        EXPECT_EQ(cell->rowsHeight(), c.rowsHeight);
        // One event lends the cell its colour; none or several keep the calendar's.
        EXPECT_EQ(cell->backgroundColor(),
                  c.events == 1 ? UIKit::UIColor(0, 0.5, 0) : fixedHexColor("#6660AE"));
        // In this case row 2 is the overflow row. It stands for several events, so it takes the
        // calendar's white on purple and not the green of the events it counts.
        if (c.events == 5) {
            EXPECT_EQ(rows.textColor(2), UIKit::UIColor::white());
            EXPECT_EQ(rows.backgroundColor(2), fixedHexColor("#6660AE"));
        }
    }
}

}  // namespace calendar_day_layout_tests
