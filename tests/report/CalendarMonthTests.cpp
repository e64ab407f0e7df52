// The calendar's month arithmetic and its month page: six-week grids that
// start on the configured weekday across year ends and leap years, events
// filed under every day they cover (one without an end on its start day
// alone), the calendar's event order and record lookups, the header titles,
// the day cells' dots and marks, the grid's layout, and the local backend's
// month answer.

#include "report/CalendarReportFixture.h"

#include "Calendar/CalendarEventLookup.h"
#include "Calendar/MonthView/MonthFlowLayout.h"
#include "Calendar/Shared/CalendarConstants.h"

#include "UIKit/PlatformSettings.h"
#include "UIKit/UIColor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace calendar_month_tests {

using namespace calendar_report_tests;
using RR::Reports::CalendarEventsDictionary;
using RR::Reports::Event;
using CalendarMonthTest = CalendarReportTest;

Event visit(const std::string& id, const std::string& start, std::optional<std::string> end = std::nullopt,
            std::optional<std::string> title = std::nullopt) {
    Event event;
    event.startDate = calendarDay(start);
    if (end) event.endDate = calendarDay(*end);
    event.isStartOnly = !end;
    event.title = std::move(title);
    event.record.recordID = id;
    return event;
}

std::string dayText(Foundation::Date date) {
    return Dates::toString(date, "dd-MMM-yyyy");
}

TEST_F(CalendarMonthTest, MonthGridsStartOnTheFirstWeekdayAndHoldSixWeeks) {
    struct Case {
        const char* month;
        CalWeekDay firstWeekDay;
        const char* firstGridDay;
        const char* lastGridDay;
        const char* middleDay;
    };
    const Case cases[] = {
        // 1 January 2026 is a Thursday: the grid reaches back into 2025.
        {"15-Jan-2026", CalWeekDay::Sun, "28-Dec-2025", "07-Feb-2026", "17-Jan-2026"},
        {"15-Jan-2026", CalWeekDay::Mon, "29-Dec-2025", "08-Feb-2026", "18-Jan-2026"},
        // 1 February 2026 is a Sunday: a Sunday grid starts on it, a Monday
        // grid six days earlier.
        {"01-Feb-2026", CalWeekDay::Sun, "01-Feb-2026", "14-Mar-2026", "21-Feb-2026"},
        {"01-Feb-2026", CalWeekDay::Mon, "26-Jan-2026", "08-Mar-2026", "15-Feb-2026"},
        // December runs into the next year.
        {"31-Dec-2025", CalWeekDay::Sat, "29-Nov-2025", "09-Jan-2026", "19-Dec-2025"},
        // A leap February holds its 29th.
        {"10-Feb-2028", CalWeekDay::Sun, "30-Jan-2028", "11-Mar-2028", "19-Feb-2028"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.month) + " from weekday " + std::to_string(rawValue(c.firstWeekDay)));
        MonthViewModel model(std::nullopt, calendarDay(c.month), c.firstWeekDay, std::nullopt,
                             {.containsWeekHeader = false});
        ASSERT_EQ(model.viewDates.size(), 42u);
        EXPECT_EQ(dayText(model.viewDates.front()), c.firstGridDay);
        EXPECT_EQ(dayText(model.viewDates.back()), c.lastGridDay);
        EXPECT_EQ(dayText(model.viewDates[(model.viewDates.size() - 1) / 2]), c.middleDay);
        // Every date is the start of its day, one day after the one before.
        for (std::size_t i = 1; i < model.viewDates.size(); ++i)
            EXPECT_EQ(model.viewDates[i], Dates::nextDate(model.viewDates[i - 1]));
    }
    MonthViewModel leap(std::nullopt, calendarDay("10-Feb-2028"), CalWeekDay::Sun, std::nullopt,
                        {.containsWeekHeader = false});
    EXPECT_NE(std::find(leap.viewDates.begin(), leap.viewDates.end(), calendarDay("29-Feb-2028")),
              leap.viewDates.end());
}

TEST_F(CalendarMonthTest, EventsAreFiledUnderEveryDayTheyCoverWithinTheMonth) {
    const auto from = calendarDay("01-Jan-2026");
    const auto to = calendarDay("01-Feb-2026");
    auto events = CalendarEventsDictionary::ofEvents(
        {
            visit("year-end", "30-Dec-2025 09:00", "02-Jan-2026 17:00"),
            visit("open", "05-Jan-2026 13:00"),
            visit("to-midnight", "09-Jan-2026 20:00", "10-Jan-2026 00:00"),
            visit("into-february", "31-Jan-2026 16:00", "01-Feb-2026 11:00"),
            visit("february", "03-Feb-2026 09:00", "03-Feb-2026 12:00"),
            visit("backwards", "14-Jan-2026 10:00", "13-Jan-2026 10:00"),
        },
        from, to);
    std::map<std::string, std::vector<std::string>> filed;
    for (const auto& [day, dayEvents] : events.dictionary()) {
        for (const auto& event : dayEvents) filed[dayText(day)].push_back(event.record.recordID);
    }
    const std::map<std::string, std::vector<std::string>> expected{
        {"01-Jan-2026", {"year-end"}},    {"02-Jan-2026", {"year-end"}},  {"05-Jan-2026", {"open"}},
        {"09-Jan-2026", {"to-midnight"}}, {"14-Jan-2026", {"backwards"}}, {"31-Jan-2026", {"into-february"}},
    };
    EXPECT_EQ(filed, expected);
    // Every event once, however many days it covers.
    EXPECT_EQ(events.allEvents().size(), 5u);
    EXPECT_TRUE(events.events(calendarDay("06-Jan-2026")).empty());
}

TEST_F(CalendarMonthTest, LookupsFollowTheCalendarsEventOrder) {
    const auto day = calendarDay("05-Jan-2026");
    auto events = CalendarEventsDictionary(CalendarEventsDictionary::Dictionary{
        {day,
         {visit("b", "05-Jan-2026 09:00", std::nullopt, "Boiler"), visit("late", "05-Jan-2026 15:00"),
          visit("untitled", "05-Jan-2026 09:00"), visit("a", "05-Jan-2026 09:00", std::nullopt, "Audit")}},
        {calendarDay("06-Jan-2026"), {visit("b", "05-Jan-2026 09:00", std::nullopt, "Boiler")}},
    });
    auto ids = [](const std::vector<RR::Reports::Record>& records) {
        std::vector<std::string> out;
        for (const auto& record : records) out.push_back(record.recordID);
        return out;
    };
    // Equal starts go by title, no title first; later starts after.
    EXPECT_EQ(ids(CalendarEventLookup::records(events, day)),
              (std::vector<std::string>{"untitled", "a", "b", "late"}));
    EXPECT_TRUE(CalendarEventLookup::records(events, std::vector<std::string>{}).empty());
    // A record shown on two days is listed once.
    EXPECT_EQ(ids(CalendarEventLookup::records(events, std::vector<std::string>{"late", "b"})),
              (std::vector<std::string>{"b", "late"}));
    EXPECT_EQ(CalendarEventLookup::record(events, "late")->recordID, "late");
    EXPECT_FALSE(CalendarEventLookup::record(events, "none"));
    EXPECT_EQ(CalendarEventLookup::event(events, "a")->title, "Audit");
}

TEST_F(CalendarMonthTest, HeaderTitlesNameTheMonthTheWeekOrTheDay) {
    struct Case {
        CalendarViewType type;
        CalWeekDay weekStart;
        const char* date;
        const char* title;
    };
    const Case cases[] = {
        {CalendarViewType::Month, CalWeekDay::Sun, "10-Jan-2024", "January, 2024"},
        {CalendarViewType::Week, CalWeekDay::Sun, "10-Jan-2024", "07 January - 13 January, 2024"},
        {CalendarViewType::Week, CalWeekDay::Mon, "10-Jan-2024", "08 January - 14 January, 2024"},
        // A week over the year's end shows the given date's year.
        {CalendarViewType::Week, CalWeekDay::Sun, "01-Jan-2026", "28 December - 03 January, 2026"},
        {CalendarViewType::Day, CalWeekDay::Sun, "10-Jan-2024", "Wed 10, January, 2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(CalendarHelper::headerTitle(c.type, c.weekStart, calendarDay(c.date)), c.title);
    }
    EXPECT_FALSE(calWeekDay(0));
    EXPECT_FALSE(calWeekDay(8));
    EXPECT_EQ(calWeekDay(7), CalWeekDay::Sat);
    EXPECT_EQ(calWeekDayOfConfiguration(1), CalWeekDay::Mon);
    EXPECT_EQ(calendarViewType(5), CalendarViewType::Month);
}

TEST_F(CalendarMonthTest, DayCellsShowOneDotPerDayWithEventsAndMarkTheSelectedDayUnlessGrouped) {
    UIKit::TestDriver host(UIKit::UIViewController::make());
    MonthViewModel::EventsByDay events{
        // Stored under a time of the day, not its start: the dot shows all
        // the same, but the exact lookup does not find it.
        {calendarDay("05-Jan-2026 13:00"),
         {visit("a", "05-Jan-2026 13:00"), visit("b", "05-Jan-2026 15:00")}},
        {calendarDay("31-Dec-2025"), {visit("c", "31-Dec-2025 09:00")}},
    };
    for (bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "grouped" : "not grouped");
        MonthViewModel model(std::nullopt, calendarDay("15-Jan-2026"), CalWeekDay::Sun, events,
                             {.containsWeekHeader = false, .isGrouped = grouped});
        auto view = MonthRouter::createModule(model, {});
        view->setFrame({0, 0, 350, 276});
        host.window()->addSubview(view);
        host.pump();
        auto cell = [&](long item) {
            return std::dynamic_pointer_cast<MonthViewCell>(view->collectionView().cellForItem({item, 0}));
        };
        // 31 December is the grid's fourth date: outside the month, dotted.
        ASSERT_TRUE(cell(3));
        EXPECT_TRUE(cell(3)->isDisabled);
        EXPECT_TRUE(cell(3)->showDot);
        EXPECT_EQ(cell(3)->dateLabel().textColor(), MonthViewConstants::otherMonthDateTextColor());
        // 5 January (item 8) holds two events and one dot.
        EXPECT_TRUE(cell(8)->showDot);
        EXPECT_FALSE(cell(8)->dottedLabel().isHidden());
        EXPECT_FALSE(cell(9)->showDot);
        EXPECT_FALSE(view->dataSource().events(calendarDay("05-Jan-2026")));
        EXPECT_EQ(view->dataSource().events(calendarDay("05-Jan-2026 13:00"))->size(), 2u);

        ASSERT_TRUE(host.tap(*cell(9)));
        host.pump();
        EXPECT_EQ(view->viewDate(), calendarDay("06-Jan-2026"));
        EXPECT_EQ(cell(9)->isSelectedCell && cell(9)->allowSelection, !grouped);
        EXPECT_EQ(cell(9)->dateLabel().textColor() == UIKit::UIColor::white(), !grouped);
        // The day drawn with the disc is the list's chosen item, through a
        // reload (every load of records) and a move to another day.
        EXPECT_EQ(cell(9)->isSelected(), !grouped);
        view->refreshUI(view->dataSource());
        host.pump();
        EXPECT_EQ(cell(9)->isSelected(), !grouped);
        ASSERT_TRUE(host.tap(*cell(10)));
        host.pump();
        EXPECT_FALSE(cell(9)->isSelected());
        EXPECT_EQ(cell(10)->isSelected(), !grouped);
        EXPECT_EQ(view->collectionView().indexPathsForSelectedItems().size(), grouped ? 0u : 1u);
        view->removeFromSuperview();
    }
}

TEST_F(CalendarMonthTest, TheGridLaysOutSixRowsUnderItsHeader) {
    struct Case {
        const char* name;
        std::optional<CalendarViewGroupModel> group;
        bool weekHeader;
        UIKit::CGFloat header;
    };
    const Case cases[] = {
        {"bare", std::nullopt, false, 0},
        {"week header", std::nullopt, true, MonthViewConstants::weekDaysRowHeight()},
        {"group and week header", CalendarViewGroupModel{"North"}, true,
         CalendarConstants::groupHeaderHeight + MonthViewConstants::weekDaysRowHeight()},
    };
    UIKit::TestDriver host(UIKit::UIViewController::make());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MonthViewModel model(c.group, calendarDay("15-Jan-2026"), CalWeekDay::Sun, std::nullopt,
                             {.containsWeekHeader = c.weekHeader});
        auto view = MonthRouter::createModule(model, {});
        view->setFrame({0, 0, 350, 400});
        host.window()->addSubview(view);
        host.pump();
        auto& layout = view->flowLayout();
        EXPECT_EQ(layout.headerHeight(), c.header);
        const auto first = layout.layoutAttributesForItem({0, 0});
        const auto last = layout.layoutAttributesForItem({41, 0});
        ASSERT_TRUE(first && last);
        EXPECT_EQ(first->frame.origin.y, c.header);
        EXPECT_DOUBLE_EQ(first->frame.size.height, (400 - c.header) / 6);
        EXPECT_DOUBLE_EQ(last->frame.maxY(), 400);
        EXPECT_FALSE(layout.layoutAttributesForItem({42, 0}));
        EXPECT_EQ(bool(layout.layoutAttributesForSupplementaryView(
                      UIKit::UICollectionElementKindSectionHeader, {0, 0})),
                  c.header > 0);
        view->removeFromSuperview();
    }
}

// Right to left the grid mirrors with its weekday header: every day stays
// in the column of its weekday (1 January 2026 under "Thu"), whether the
// device reads right to left or only the application's language does.
TEST_F(CalendarMonthTest, EachDaySitsUnderItsWeekdayInEitherDirection) {
    using Direction = UIKit::UIUserInterfaceLayoutDirection;
    struct Look {
        const char* name;
        Direction device;
        bool applicationRightToLeft;
    };
    const Look looks[] = {
        {"left to right", Direction::leftToRight, false},
        {"right to left", Direction::rightToLeft, false},
        {"application right to left on a left-to-right device", Direction::leftToRight, true}};
    for (const auto& look : looks) {
        const bool rtl = look.device == Direction::rightToLeft || look.applicationRightToLeft;
        SCOPED_TRACE(look.name);
        UIKit::PlatformSettings::setLayoutDirection(look.device);
        // The application's language lays its screens out as a person reads them.
        UIKit::UIView::appearance().setSemanticContentAttribute(
            look.applicationRightToLeft ? UIKit::UISemanticContentAttribute::forceRightToLeft
                                        : UIKit::UISemanticContentAttribute::unspecified);
        UIKit::TestDriver host(UIKit::UIViewController::make());
        MonthViewModel model(std::nullopt, calendarDay("15-Jan-2026"), CalWeekDay::Sun, std::nullopt,
                             {.containsWeekHeader = true});
        auto view = MonthRouter::createModule(model, {});
        view->setFrame({0, 0, 350, 400});
        host.window()->addSubview(view);
        host.pump();
        std::map<std::string, UIKit::CGFloat> weekdayColumns;
        std::vector<std::pair<std::string, UIKit::CGFloat>> days;
        for (const auto& shown : host.visibleTextItems()) {
            if (shown.text.size() == 3 && std::isalpha(static_cast<unsigned char>(shown.text[0])))
                weekdayColumns[shown.text] = shown.frame.midX();
            else
                days.emplace_back(shown.text, shown.frame.midX());
        }
        ASSERT_EQ(weekdayColumns.size(), 7u);
        EXPECT_EQ(weekdayColumns["Sun"] > weekdayColumns["Sat"], rtl);
        // The grid's first "1" is 1 January, a Thursday; "28" is 28 December, a Sunday.
        const auto columnOf = [&](const std::string& day) {
            const auto found =
                std::find_if(days.begin(), days.end(), [&](const auto& d) { return d.first == day; });
            return found == days.end() ? -1.0 : found->second;
        };
        EXPECT_NEAR(columnOf("1"), weekdayColumns["Thu"], 10);
        EXPECT_NEAR(columnOf("28"), weekdayColumns["Sun"], 10);
        view->removeFromSuperview();
    }
    UIKit::UIView::appearance().setSemanticContentAttribute(UIKit::UISemanticContentAttribute::unspecified);
    UIKit::PlatformSettings::setLayoutDirection(Direction::leftToRight);
}

// On a device set to Arabic the weekdays, the days and the month's title are
// written as Arabic writes them, and 1 January 2026 still sits under Thursday.
TEST_F(CalendarMonthTest, AnArabicMonthNamesItsDaysInArabic) {
    UIKit::PlatformSettings::setLocaleIdentifier("ar");
    UIKit::PlatformSettings::setLayoutDirection(UIKit::UIUserInterfaceLayoutDirection::rightToLeft);
    UIKit::TestDriver host(UIKit::UIViewController::make());
    MonthViewModel model(std::nullopt, calendarDay("15-Jan-2026"), CalWeekDay::Sun, std::nullopt,
                         {.containsWeekHeader = true});
    auto view = MonthRouter::createModule(model, {});
    view->setFrame({0, 0, 350, 400});
    host.window()->addSubview(view);
    host.pump();
    std::map<std::string, UIKit::CGFloat> shown;
    for (const auto& text : host.visibleTextItems()) {
        EXPECT_EQ(text.text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
                  std::string::npos)
            << "\"" << text.text << "\" is not written in Arabic";
        shown.emplace(text.text, text.frame.midX());
    }
    ASSERT_TRUE(shown.count("\u0627\u0644\u062e\u0645\u064a\u0633")) << "Thursday";
    ASSERT_TRUE(shown.count("\u0661")) << "the 1st in Arabic digits";
    EXPECT_NEAR(shown["\u0661"], shown["\u0627\u0644\u062e\u0645\u064a\u0633"], 10);
    EXPECT_EQ(
        CalendarHelper::headerTitle(CalendarViewType::Month, CalWeekDay::Sun, calendarDay("15-Jan-2026")),
        "\u064a\u0646\u0627\u064a\u0631, \u0662\u0660\u0662\u0666");
    view->removeFromSuperview();
    UIKit::PlatformSettings::setLayoutDirection(UIKit::UIUserInterfaceLayoutDirection::leftToRight);
    UIKit::PlatformSettings::setLocaleIdentifier("en_US");
}

TEST_F(CalendarMonthTest, TheBackendAnswersTheAskedMonthAndRefusesAMonthThatIsNone) {
    const auto info = RR::Reports::reportInfo(visitCalendar());
    std::optional<RR::Reports::ChildReport> answer;
    backend->fetchCalendarReport(info, RR::Reports::CalendarReportAPIConfiguration(0, 2026, {}),
                                 [&](const auto& result) {
                                     if (result.hasValue()) answer = result.value();
                                 });
    RuntimeFixture::pump();
    ASSERT_TRUE(answer);
    const auto* calendar = RR::Reports::calendarConfiguration(*answer);
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->startField, "Starts");
    EXPECT_EQ(calendar->endField, "Ends");
    EXPECT_EQ(calendar->type, RR::Reports::CalendarConfiguration::Type::dateRange);
    // Nine visits meet January: the year-end one and the one running into
    // February among them, the February and December ones not.
    EXPECT_EQ(answer->records.size(), 9u);
    EXPECT_EQ(answer->totalRecords, 9);

    std::optional<std::string> refused;
    backend->fetchCalendarReport(info, RR::Reports::CalendarReportAPIConfiguration(12, 2026, {}),
                                 [&](const auto& result) {
                                     if (!result.hasValue()) refused = result.error()->localizedDescription();
                                 });
    RuntimeFixture::pump();
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("12"), std::string::npos);
}

// The grid and a week across a month or year end show the days around the
// month: a visit from 30 Dec to 2 Jan is on both sides of the year end
// whichever month was asked, and the answer's records stay the month's own.
TEST_F(CalendarMonthTest, EventsAcrossAMonthOrYearEndAreOnTheDaysAroundTheAskedMonth) {
    const auto info = RR::Reports::reportInfo(visitCalendar());
    auto month = [&](int zeroBasedMonth, int year) {
        std::optional<RR::Reports::ChildReport> answer;
        backend->fetchCalendarReport(info,
                                     RR::Reports::CalendarReportAPIConfiguration(zeroBasedMonth, year, {}),
                                     [&](const auto& result) {
                                         if (result.hasValue()) answer = result.value();
                                     });
        RuntimeFixture::pump();
        return answer;
    };
    auto titles = [](const RR::Reports::ChildReport& answer, const char* day) {
        std::vector<std::string> out;
        const auto* calendar = RR::Reports::calendarConfiguration(answer);
        if (!calendar) return out;
        for (const auto& event :
             calendar->events.events(*RR::Reports::CalendarDates::fromString(day, "dd-MMM-yyyy")))
            out.push_back(event.title.value_or(""));
        return out;
    };
    const std::vector<std::string> yearEnd{"Year-end boiler service"};
    const auto january = month(0, 2026);
    ASSERT_TRUE(january);
    EXPECT_EQ(titles(*january, "30-Dec-2025"), yearEnd) << "the grid's December cells";
    EXPECT_EQ(titles(*january, "31-Dec-2025"), yearEnd);
    EXPECT_EQ(titles(*january, "02-Jan-2026"), yearEnd);
    EXPECT_EQ(titles(*january, "01-Feb-2026"), std::vector<std::string>{"Door access repair"});
    EXPECT_EQ(titles(*january, "03-Feb-2026"), std::vector<std::string>{"Quarterly walk-round"});
    EXPECT_EQ(january->records.size(), 9u) << "February's own visit is no record of January";

    const auto december = month(11, 2025);
    ASSERT_TRUE(december);
    EXPECT_EQ(titles(*december, "30-Dec-2025"), yearEnd);
    EXPECT_EQ(titles(*december, "01-Jan-2026"), yearEnd) << "the grid's January cells";
    EXPECT_EQ(titles(*december, "02-Jan-2026"), yearEnd);
    EXPECT_EQ(titles(*december, "05-Jan-2026").size(), 2u);
}

}  // namespace calendar_month_tests
