// The day timeline as a person sees and drives it: hour labels and lines
// every 60 points, the scroll to the first event, the hour column and the
// timeline scrolling together, today's current-time marker as the clock
// moves, taps on blocks, pressing and dragging out a new event's
// quarter-hour range (upwards, at the edges, cancelled), and the calendar's
// day content paging through the sample's visits.

#include "report/CalendarReportFixture.h"

#include "Calendar/CalendarBottomBar.h"
#include "Calendar/CalendarHeaderBar.h"
#include "Calendar/CalendarProtocols.h"
#include "Calendar/DayView/DayPreviewView.h"
#include "Calendar/DayView/DayRouter.h"
#include "Calendar/DayView/DayViewCell.h"
#include "Calendar/DayView/DayViewController.h"
#include "Constants/ColorConstants.h"
#include "Report/DetailView/DetailViewController.h"

#include "RIRavaRodidirov/Report/CalendarEvent.h"

#include "Foundation/TimeZone.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UISegmentedControl.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace calendar_day_view_tests {

using namespace calendar_report_tests;
using RR::Reports::Event;
using CalendarDayViewTest = CalendarReportTest;

// What the day reports, in order.
class DayReports final : public DayViewDelegate {
public:
    void eventTapped(const std::string& recordID, const std::optional<std::string>& group,
                     const std::shared_ptr<UIKit::UIView>&) override {
        said.push_back("tapped " + recordID + group.value_or(""));
    }
    void eventsTapped(const std::vector<std::string>& recordIDs, Foundation::Date date,
                      const std::optional<std::string>& group,
                      const std::shared_ptr<UIKit::UIView>&) override {
        std::string line = "tapped";
        for (const auto& id : recordIDs) line += " " + id;
        said.push_back(line + " on " + Dates::toString(date, "dd-MMM") + group.value_or(""));
    }
    void dayViewCollapseTapped() override { said.push_back("collapse"); }
    void addNewEvent(Foundation::Date start, Foundation::Date end,
                     const std::optional<std::string>& group) override {
        said.push_back(Dates::toString(start, "dd-MMM HH:mm") + " - " + Dates::toString(end, "dd-MMM HH:mm") +
                       group.value_or(""));
    }
    std::vector<std::string> said;
};

Event visitAt(const std::string& id, const std::string& start, const std::string& end,
              const std::string& title) {
    Event event;
    event.startDate = calendarDay(start);
    event.endDate = calendarDay(end);
    event.title = title;
    event.record.recordID = id;
    return event;
}

class DayHost {
public:
    DayHost(const DayViewModel& model, const std::shared_ptr<DayReports>& reports) {
        root = UIKit::UIViewController::make();
        driver = std::make_unique<UIKit::TestDriver>(root);
        day = DayRouter::createModule(model, reports);
        day->setFrame({0, 0, 375, 600});
        root->view()->addSubview(day);
        driver->pump();
    }
    UIKit::UIScrollView& content() { return day->contentScrollView(); }
    UIKit::UILongPressGestureRecognizer& press() { return *day->longPressGesture(); }
    void refresh() {
        day->refreshUI(day->dataSource());
        driver->pump();
    }

    std::shared_ptr<UIKit::UIViewController> root;
    std::unique_ptr<UIKit::TestDriver> driver;
    std::shared_ptr<DayView> day;
};

DayViewModel dayOf(const std::string& date, std::vector<Event> events = {}) {
    DayViewModel model;
    model.viewDate = calendarDay(date);
    model.eventsViewModel = DayEventViewModel::blocks(events, model.viewDate);
    return model;
}

TEST_F(CalendarDayViewTest, HoursSitEverySixtyPointsAndTheTimelineOpensAtItsFirstEvent) {
    auto reports = std::make_shared<DayReports>();
    DayHost empty(dayOf("05-Jan-2026"), reports);
    auto& day = *empty.day;
    ASSERT_EQ(day.hourLabels().size(), 27u);
    ASSERT_EQ(day.hourLines().size(), 27u);
    int named = 0;
    for (std::size_t row = 0; row < 27; ++row) {
        SCOPED_TRACE(row);
        const auto& label = *day.hourLabels()[row];
        named += label.text().empty() ? 0 : 1;
        EXPECT_DOUBLE_EQ(label.frame().midY(), row == 0 ? 30 : 60.0 * double(row));
        EXPECT_DOUBLE_EQ(day.hourLines()[row]->frame().minY(), 60.0 * double(row));
    }
    EXPECT_EQ(named, 25);
    EXPECT_EQ(day.contentScrollView().contentSize().height, DayView::contentHeight);
    EXPECT_EQ(day.eventsCollectionView().numberOfItems(0), 0);
    // Nothing to show: the timeline stays at the top.
    EXPECT_EQ(day.contentScrollView().contentOffset().y, 0);

    // The first event's start shows one hour band below the top, even when
    // that leaves room below the content.
    DayHost late(
        dayOf("05-Jan-2026", {visitAt("late", "05-Jan-2026 23:30", "06-Jan-2026 00:30", "Night shift")}),
        reports);
    EXPECT_EQ(late.content().contentOffset().y, 1410);
    ASSERT_EQ(late.day->eventsCollectionView().numberOfItems(0), 1);

    // The hour column and the timeline scroll together; sideways past the leading edge snaps back.
    ASSERT_TRUE(empty.driver->scroll(day.hoursView(), {0, 300}));
    EXPECT_EQ(day.contentScrollView().contentOffset().y, 300);
    day.contentScrollView().setContentOffset({-20, 420});
    EXPECT_EQ(day.contentScrollView().contentOffset().x, 0);
    EXPECT_EQ(day.hoursView().contentOffset().y, 420);
}

// The hour column stands on the leading side and the timeline beside it: on
// the right in a right-to-left language, with the block on the timeline.
TEST_F(CalendarDayViewTest, TheHoursStandOnTheLeadingSideInEitherDirection) {
    auto reports = std::make_shared<DayReports>();
    for (const auto direction : {UIKit::UIUserInterfaceLayoutDirection::leftToRight,
                                 UIKit::UIUserInterfaceLayoutDirection::rightToLeft}) {
        const bool rtl = direction == UIKit::UIUserInterfaceLayoutDirection::rightToLeft;
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        UIKit::PlatformSettings::setLayoutDirection(direction);
        DayHost host(dayOf("05-Jan-2026", {visitAt("v", "05-Jan-2026 09:00", "05-Jan-2026 10:00", "Boiler")}),
                     reports);
        auto& day = *host.day;
        const auto hours = day.hoursView().convert(day.hoursView().bounds(), nullptr);
        const auto timeline = day.contentScrollView().convert(day.contentScrollView().bounds(), nullptr);
        EXPECT_NEAR(rtl ? hours.maxX() : hours.minX(), rtl ? 375 : 0, 0.5);
        EXPECT_NEAR(rtl ? timeline.maxX() : timeline.minX(), rtl ? hours.minX() : hours.maxX(), 0.5);
        for (const auto& label : day.hourLabels()) {
            const auto frame = label->convert(label->bounds(), nullptr);
            EXPECT_GE(frame.minX(), hours.minX() - 0.5);
            EXPECT_LE(frame.maxX(), hours.maxX() + 0.5);
        }
        const auto shown = host.driver->visibleTextItems();
        const auto title =
            std::find_if(shown.begin(), shown.end(), [](const auto& s) { return s.text == "Boiler"; });
        ASSERT_NE(title, shown.end());
        EXPECT_GE(title->frame.minX(), timeline.minX() - 0.5);
        EXPECT_LE(title->frame.maxX(), timeline.maxX() + 0.5);
    }
    UIKit::PlatformSettings::setLayoutDirection(UIKit::UIUserInterfaceLayoutDirection::leftToRight);
}

// A block's title shows at its top, where the timeline opens, however tall
// the block is: a whole day's visit is not titled out of sight at its middle.
TEST_F(CalendarDayViewTest, EveryBlockShowsItsTitleAtItsTop) {
    const struct {
        const char* name;
        const char* start;
        const char* end;
    } cases[] = {
        {"a whole day", "05-Jan-2026 00:00", "06-Jan-2026 00:00"},
        {"an afternoon", "05-Jan-2026 13:00", "05-Jan-2026 18:00"},
        {"half an hour", "05-Jan-2026 09:00", "05-Jan-2026 09:30"},
    };
    auto reports = std::make_shared<DayReports>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DayHost host(dayOf("05-Jan-2026", {visitAt("visit", c.start, c.end, "Boiler service")}), reports);
        const auto shown = host.driver->visibleTexts();
        EXPECT_NE(std::find(shown.begin(), shown.end(), "Boiler service"), shown.end())
            << ::testing::PrintToString(shown);
    }
}

// "10:00 AM" (a narrow no-break space before the day half) in the 56-point
// hour column: each hour keeps its whole text on one line.
TEST_F(CalendarDayViewTest, EachHourLabelKeepsItsTimeOnOneLine) {
    DayHost host(dayOf("05-Jan-2026"), std::make_shared<DayReports>());
    std::size_t longest = 0;
    for (const auto& label : host.day->hourLabels()) {
        if (label->text().empty()) continue;
        SCOPED_TRACE(label->text());
        longest = std::max(longest, label->text().size());
        EXPECT_EQ(label->numberOfLines(), 1);
        EXPECT_LT(label->frame().height(), label->font().lineHeight() * 1.5) << "one line tall";
        EXPECT_LE(label->frame().width(), DayViewConstants::hourViewWidth);
    }
    EXPECT_GE(longest, 5u) << "the hours read as times";
}

TEST_F(CalendarDayViewTest, TodaysMarkerStandsAtTheTimeOfTheLastRefresh) {
    struct Case {
        const char* time;
        UIKit::CGFloat lineTop;
        UIKit::CGFloat labelHeight;
        UIKit::CGFloat labelTop;
    };
    const Case cases[] = {
        {"10:30", 690, 10, 684}, {"10:05", 665, 40, 645}, {"10:55", 715, 40, 695},   {"10:14", 674, 10, 668},
        {"10:48", 708, 10, 702}, {"00:00", 60, 40, 40},   {"23:59", 1499, 40, 1479},
    };
    auto reports = std::make_shared<DayReports>();
    clock().setNow(calendarDay("05-Jan-2026 08:00").timeIntervalSince1970);
    DayHost today(dayOf("05-Jan-2026"), reports);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        clock().setNow(calendarDay(std::string("05-Jan-2026 ") + c.time).timeIntervalSince1970);
        today.refresh();
        auto& line = today.day->currentTimeLine();
        auto& label = today.day->currentTimeLabel();
        ASSERT_TRUE(line.superview());
        EXPECT_EQ(line.frame().minY(), c.lineTop);
        EXPECT_EQ(label.frame().height(), c.labelHeight);
        EXPECT_EQ(label.frame().minY(), c.labelTop);
        EXPECT_EQ(label.text(),
                  RR::Reports::time(Foundation::Date::now(), RR::Reports::TimeStyle::hourMinute));
        const bool nearHour = c.labelHeight == 40;
        EXPECT_EQ(label.backgroundColor(), nearHour ? ColorConstants::white() : UIKit::UIColor::clear());
        if (nearHour) {
            // It hides the neighbouring hour's label from edge to edge.
            EXPECT_EQ(label.frame().minX(), 0);
            EXPECT_EQ(label.frame().width(), today.day->hoursView().bounds().width());
        }
    }
    // The clock alone does not move it.
    clock().setNow(calendarDay("05-Jan-2026 15:30").timeIntervalSince1970);
    today.driver->advance(60);
    EXPECT_EQ(today.day->currentTimeLine().frame().minY(), 1499);

    // Another day, or a grouped one, has no marker; a refresh onto today adds it.
    DayHost other(dayOf("06-Jan-2026"), reports);
    EXPECT_FALSE(other.day->currentTimeLine().superview());
    auto grouped = dayOf("05-Jan-2026");
    grouped.isGrouped = true;
    DayHost group(grouped, reports);
    EXPECT_FALSE(group.day->currentTimeLine().superview());
    other.day->refreshUI(DayViewDataSource{dayOf("05-Jan-2026")});
    other.driver->pump();
    ASSERT_TRUE(other.day->currentTimeLine().superview());
    EXPECT_EQ(other.day->currentTimeLine().frame().minY(), 991);  // 15:31
}

TEST_F(CalendarDayViewTest, TappingABlockReportsItsRecordOrItsRecordsWithTheDay) {
    auto reports = std::make_shared<DayReports>();
    DayHost host(
        dayOf("05-Jan-2026", {visitAt("alone", "05-Jan-2026 08:00", "05-Jan-2026 09:00", "Audit"),
                              visitAt("pair-1", "05-Jan-2026 13:00", "05-Jan-2026 14:00", "Boiler"),
                              visitAt("pair-2", "05-Jan-2026 13:10", "05-Jan-2026 14:20", "Chiller")}),
        reports);
    auto& events = host.day->eventsCollectionView();
    ASSERT_EQ(events.numberOfItems(0), 2);
    for (long item = 0; item < 2; ++item) {
        auto cell =
            std::dynamic_pointer_cast<DayViewCell>(events.cellForItem(Foundation::IndexPath(item, 0)));
        ASSERT_TRUE(cell) << item;
        host.content().setContentOffset({0, cell->frame().minY() - 60});
        host.driver->pump();
        ASSERT_TRUE(host.driver->tap(*cell)) << item;
        host.driver->pump();
    }
    EXPECT_EQ(reports->said, (std::vector<std::string>{"tapped alone", "tapped pair-1 pair-2 on 05-Jan"}));
}

TEST_F(CalendarDayViewTest, PressingAndDraggingPicksAQuarterHourRange) {
    struct Case {
        const char* name;
        UIKit::CGFloat from;
        std::vector<UIKit::CGFloat> moves;
        std::optional<std::string> added;
    };
    const Case cases[] = {
        {"a press alone is half an hour", 600, {}, "05-Jan 08:30 - 05-Jan 09:00"},
        {"dragging down", 600, {650, 700}, "05-Jan 08:30 - 05-Jan 10:30"},
        {"dragging up", 600, {550}, "05-Jan 08:00 - 05-Jan 09:00"},
        {"up by less than half an hour keeps the block", 600, {580}, "05-Jan 08:30 - 05-Jan 09:00"},
        {"the earliest start is midnight", 70, {}, "05-Jan 00:00 - 05-Jan 00:30"},
        {"the latest end is the next midnight", 1490, {1500}, "05-Jan 23:15 - 06-Jan 00:00"},
        {"above midnight nothing happens", 50, {}, std::nullopt},
        {"below the last midnight nothing happens", 1520, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto reports = std::make_shared<DayReports>();
        DayHost host(dayOf("05-Jan-2026"), reports);
        // The page's date may carry a time of day; the range is the day's own.
        host.day->panAnimationView().viewDate = calendarDay("05-Jan-2026 17:20");
        // The press is where a person can see it.
        const auto lowest = host.content().contentSize().height - host.content().bounds().height();
        host.content().setContentOffset({0, std::clamp<UIKit::CGFloat>(c.from - 300, 0, lowest)});
        host.driver->pump();
        std::vector<UIKit::CGPoint> moves;
        for (auto y : c.moves) moves.push_back({40, y});
        ASSERT_TRUE(host.driver->longPress(host.content(), {40, c.from}, moves));
        EXPECT_EQ(reports->said, c.added ? std::vector<std::string>{*c.added} : std::vector<std::string>{});
        EXPECT_FALSE(host.day->panAnimationView().superview());
    }
}

// The bands are the clock's hours. In a zone that changes its clocks, a press or a drag on the
// day the clocks go forward (29 March in Berlin: 02:00 is 03:00) or back (25 October: 03:00 is
// 02:00 again) reads the clock time of the band it is in, as it does across a month's and a
// year's end. The zones change at other hours (St John's at 02:00 local time, Chatham at 02:45
// and 03:45, Sao Paulo at midnight, so its forward day has no midnight) or never (Kolkata).
TEST_F(CalendarDayViewTest, APressOnADaylightSavingDayOrAtAMonthOrYearEndReadsTheBandsClockTime) {
    struct Case {
        const char* zone;
        const char* name;
        const char* day;
        UIKit::CGFloat from;
        std::vector<UIKit::CGFloat> moves;
        const char* added;
    };
    const Case cases[] = {
        {"Europe/Berlin", "forward: a morning press", "29-Mar-2026", 600, {}, "29-Mar 08:30 - 29-Mar 09:00"},
        {"Europe/Berlin",
         "forward: across the change",
         "29-Mar-2026",
         70,
         {300},
         "29-Mar 00:00 - 29-Mar 04:00"},
        {"Europe/Berlin",
         "forward: the latest end",
         "29-Mar-2026",
         1490,
         {1500},
         "29-Mar 23:15 - 30-Mar 00:00"},
        {"Europe/Berlin", "back: a morning press", "25-Oct-2026", 600, {}, "25-Oct 08:30 - 25-Oct 09:00"},
        {"Europe/Berlin", "back: across the change", "25-Oct-2026", 70, {300}, "25-Oct 00:00 - 25-Oct 04:00"},
        {"Europe/Berlin", "a month's end", "31-Jan-2026", 1490, {1500}, "31-Jan 23:15 - 01-Feb 00:00"},
        {"Europe/Berlin", "a year's end", "31-Dec-2026", 1490, {1500}, "31-Dec 23:15 - 01-Jan 00:00"},
        {"America/St_Johns",
         "forward: across the change",
         "08-Mar-2026",
         70,
         {300},
         "08-Mar 00:00 - 08-Mar 04:00"},
        {"America/St_Johns",
         "back: across the change",
         "01-Nov-2026",
         70,
         {300},
         "01-Nov 00:00 - 01-Nov 04:00"},
        {"America/St_Johns",
         "back: the latest end",
         "01-Nov-2026",
         1490,
         {1500},
         "01-Nov 23:15 - 02-Nov 00:00"},
        {"Pacific/Chatham",
         "forward: across the change",
         "27-Sep-2026",
         70,
         {300},
         "27-Sep 00:00 - 27-Sep 04:00"},
        {"Pacific/Chatham",
         "forward: a press in the skipped clock times",
         "27-Sep-2026",
         300,
         {},
         "27-Sep 03:45 - 27-Sep 04:00"},
        {"Pacific/Chatham",
         "back: across the change",
         "05-Apr-2026",
         70,
         {300},
         "05-Apr 00:00 - 05-Apr 04:00"},
        {"Pacific/Chatham", "a year's end", "31-Dec-2026", 1490, {1500}, "31-Dec 23:15 - 01-Jan 00:00"},
        {"America/Sao_Paulo",
         "forward: the day starts at 01:00",
         "04-Nov-2018",
         130,
         {300},
         "04-Nov 01:00 - 04-Nov 04:00"},
        {"America/Sao_Paulo",
         "forward: a morning press",
         "04-Nov-2018",
         600,
         {},
         "04-Nov 08:30 - 04-Nov 09:00"},
        {"America/Sao_Paulo",
         "back: the latest end",
         "16-Feb-2019",
         1490,
         {1500},
         "16-Feb 23:15 - 17-Feb 00:00"},
        {"America/Sao_Paulo", "a month's end", "28-Feb-2019", 1490, {1500}, "28-Feb 23:15 - 01-Mar 00:00"},
        {"Asia/Kolkata", "a month's end", "30-Apr-2026", 1490, {1500}, "30-Apr 23:15 - 01-May 00:00"},
        {"Asia/Kolkata", "a year's end", "31-Dec-2026", 70, {1500}, "31-Dec 00:00 - 01-Jan 00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + ", " + c.name);
        Foundation::TimeZone::setCurrent(Foundation::TimeZone::make(c.zone));
        auto reports = std::make_shared<DayReports>();
        DayHost host(dayOf(c.day), reports);
        const auto lowest = host.content().contentSize().height - host.content().bounds().height();
        host.content().setContentOffset({0, std::clamp<UIKit::CGFloat>(c.from - 300, 0, lowest)});
        host.driver->pump();
        std::vector<UIKit::CGPoint> moves;
        for (auto y : c.moves) moves.push_back({40, y});
        ASSERT_TRUE(host.driver->longPress(host.content(), {40, c.from}, moves));
        EXPECT_EQ(reports->said, std::vector<std::string>{c.added});
    }
}

TEST_F(CalendarDayViewTest, HoldingAtAnEdgeScrollsAPointATickAndACancelledDragAddsNothing) {
    auto reports = std::make_shared<DayReports>();
    DayHost host(dayOf("05-Jan-2026"), reports);
    auto& content = host.content();
    const auto visible = content.bounds().height();
    ASSERT_GT(visible, 100);

    // Near the bottom edge: down a point every 2.5 ms, the block growing
    // with the finger, until the end of the content.
    auto& press = host.press();
    press.simulateBegan({40, 300});
    press.simulateChanged({40, visible - 10});
    host.driver->advance(DayView::autoScrollInterval * 10);
    EXPECT_NEAR(content.contentOffset().y, 10, 1);
    EXPECT_TRUE(host.day->isAutoScrolling());
    EXPECT_NEAR(host.day->panAnimationView().frame().maxY(), content.contentOffset().y + visible - 10, 1);
    host.driver->advance(5);
    EXPECT_FALSE(host.day->isAutoScrolling());
    EXPECT_GT(content.contentOffset().y, content.contentSize().height - visible);
    press.simulateEnded({40, content.contentOffset().y + visible - 10});
    host.driver->pump();
    EXPECT_EQ(reports->said, (std::vector<std::string>{"05-Jan 03:30 - 06-Jan 00:00"}));

    // Near the top edge: up until the top.
    content.setContentOffset({0, 500});
    press.simulateBegan({40, 800});
    press.simulateChanged({40, 515});
    host.driver->advance(DayView::autoScrollInterval * 10);
    EXPECT_NEAR(content.contentOffset().y, 490, 1);
    host.driver->advance(5);
    EXPECT_EQ(content.contentOffset().y, 0);
    EXPECT_FALSE(host.day->isAutoScrolling());
    press.simulateEnded({40, 15});
    host.driver->pump();
    EXPECT_EQ(reports->said.back(), "05-Jan 00:00 - 05-Jan 12:15");

    // A cancelled drag removes its block, stops scrolling and adds nothing.
    const auto said = reports->said.size();
    content.setContentOffset({0, 300});
    press.simulateBegan({40, 500});
    press.simulateChanged({40, 300 + visible - 5});
    host.driver->advance(DayView::autoScrollInterval * 4);
    ASSERT_TRUE(host.day->isAutoScrolling());
    press.simulateCancelled();
    host.driver->pump();
    EXPECT_FALSE(host.day->isAutoScrolling());
    EXPECT_FALSE(host.day->panAnimationView().superview());
    EXPECT_EQ(reports->said.size(), said);
    // A later release without a press reports nothing either.
    press.simulateEnded({40, 700});
    host.driver->pump();
    EXPECT_EQ(reports->said.size(), said);
}

TEST_F(CalendarDayViewTest, AGroupedDayShowsItsNameAndCollapsesToASummary) {
    auto reports = std::make_shared<DayReports>();
    auto model = dayOf("05-Jan-2026", {visitAt("a", "05-Jan-2026 08:00", "05-Jan-2026 09:00", "Audit"),
                                       visitAt("b", "05-Jan-2026 08:00", "05-Jan-2026 09:10", "Boiler"),
                                       visitAt("c", "05-Jan-2026 12:00", "05-Jan-2026 13:00", "Chiller")});
    model.groupModel = CalendarViewGroupModel{"North Depot"};
    model.isGrouped = true;
    model.isPreview = true;
    DayHost host(model, reports);
    EXPECT_EQ(host.day->header().title(UIKit::UIControlState::normal), "North Depot");
    EXPECT_EQ(host.day->header().frame().height(), CalendarConstants::groupHeaderHeight);
    ASSERT_TRUE(host.day->quickPreviewView().superview());
    EXPECT_FALSE(host.day->hoursView().superview());
    EXPECT_EQ(host.day->quickPreviewView().eventsDisplayLabel().text(), "3 records");
    EXPECT_EQ(host.day->quickPreviewView().showMoreLabel().text(), "3 more");

    // Expanded: one set of hours, the show-less button on a phone, no marker.
    model.isPreview = false;
    host.day->refreshUI(DayViewDataSource{model});
    host.driver->pump();
    host.day->refreshUI(DayViewDataSource{model});
    host.driver->pump();
    EXPECT_FALSE(host.day->quickPreviewView().superview());
    EXPECT_EQ(host.day->hoursView().subviews().size(), 27u);
    EXPECT_EQ(host.day->hourLabels().size(), 27u);
    ASSERT_TRUE(host.day->showLessButton().superview());
    EXPECT_FALSE(host.day->currentTimeLine().superview());
    host.day->showLessButton().sendActions(UIKit::UIControlEvents::touchUpInside);
    // A drag in a grouped day carries the group's name.
    ASSERT_TRUE(host.driver->longPress(host.content(), {40, 600}));
    EXPECT_EQ(reports->said.back(), "05-Jan 08:30 - 05-Jan 09:00North Depot");
    EXPECT_NE(std::find(reports->said.begin(), reports->said.end(), "collapse"), reports->said.end());

    // The summary's counts, and its show-more line carrying the same number in each language and
    // in its digits;
    // a day without records offers nothing more, nor does a day of one, whose pill says it all.
    struct SummaryCase {
        const char* locale;
        int count;
        std::string pill;
        std::string more;
    };
    for (const auto& c : std::vector<SummaryCase>{{"en_US", 0, "No records", ""},
                                                  {"en_US", 1, "1 record", ""},
                                                  {"en_US", 3, "3 records", "3 more"},
                                                  {"ar", 2, "٢ سجلات", "٢ أخرى"},
                                                  {"ar", 12, "١٢ سجلات", "١٢ أخرى"}}) {
        SCOPED_TRACE(c.pill);
        UIKit::PlatformSettings::setLocaleIdentifier(c.locale);
        auto preview = UIKit::UIView::make<DayPreviewView>();
        std::vector<Event> events;
        for (int i = 0; i < c.count; ++i)
            events.push_back(visitAt(std::to_string(i), "05-Jan-2026 08:00", "05-Jan-2026 09:00", "A"));
        preview->refresh(DayViewDataSource{dayOf("05-Jan-2026", events)});
        EXPECT_EQ(preview->eventsDisplayLabel().text(), c.pill);
        EXPECT_EQ(preview->showMoreLabel().text(), c.more);
        EXPECT_EQ(preview->showMoreLabel().isHidden(), c.more.empty());
    }
    UIKit::PlatformSettings::setLocaleIdentifier("en_US");

    // On a tablet an expanded group has no show-less button.
    UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
    DayHost tablet(model, reports);
    EXPECT_FALSE(tablet.day->showLessButton().superview());
}

// --- The calendar's day content -------------------------------------------------------------------

class CalendarDayContentTest : public CalendarReportTest {
protected:
    void openDay(UIKit::UIUserInterfaceIdiom idiom = UIKit::UIUserInterfaceIdiom::phone) {
        open(idiom);
        ASSERT_TRUE(screen->bottomBar().segmentView()->tapSegment(2));
        driver->pump();
    }
    DayViewController* dayScreen() {
        auto content = screen->calendarContentView();
        return content ? dynamic_cast<DayViewController*>(&content->contentController()) : nullptr;
    }
    DayView* dayPage() {
        auto* day = dayScreen();
        if (!day || !day->pager() || !day->pager()->shownPage()) return nullptr;
        return dynamic_cast<DayView*>(day->pager()->shownPage()->contentView().get());
    }
};

TEST_F(CalendarDayContentTest, TheDaySwitchShowsTheDaysVisitsAndOpensThemAndAddsFromADrag) {
    ModuleRegistry::ScopedBuilder keep(ScreenModule::form);
    std::vector<FormModuleArguments> opened;
    ModuleRegistry::registerModule(
        ScreenModule::form, ModuleRegistry::Builder<FormModuleArguments>([&](const FormModuleArguments& a) {
            opened.push_back(a);
            return UIKit::UIViewController::make();
        }));
    openDay();
    ASSERT_TRUE(dayScreen());
    EXPECT_EQ(screen->headerBar().titleView()->title(UIKit::UIControlState::normal), "Thu 01, January, 2026");
    auto* page = dayPage();
    ASSERT_TRUE(page);
    // The year-end visit covers the whole of 1 January.
    ASSERT_EQ(page->flowLayoutDataSource().sortedFrames().size(), 1u);
    EXPECT_EQ(page->flowLayoutDataSource().sortedFrames()[0].minY(), 60);
    EXPECT_EQ(page->flowLayoutDataSource().sortedFrames()[0].height(), 1439);

    // A swipe to the next day reports its page; the two visits of 5 January show.
    presenter().refresh(calendarDay("05-Jan-2026"));
    driver->pump();
    page = dayPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(Dates::toString(page->dataSource().viewModel.viewDate, "dd-MMM-yyyy"), "05-Jan-2026");
    EXPECT_EQ(page->flowLayoutDataSource().sortedFrames().size(), 2u);
    EXPECT_TRUE(shows("Fire panel inspection"));
    EXPECT_EQ(page->contentScrollView().contentOffset().y, 510);

    // Its block opens the record.
    auto cell = std::dynamic_pointer_cast<DayViewCell>(
        page->eventsCollectionView().cellForItem(Foundation::IndexPath(0, 0)));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver->tap(*cell));
    driver->pump();
    ASSERT_EQ(driver->navigationStack().size(), 3u);
    EXPECT_TRUE(dynamic_cast<DetailViewController*>(driver->navigationStack().back().get()));
    navigation->popViewController(false);
    driver->pump();

    // Dragging 14:00 to 15:00 opens the add form with both filled in.
    page = dayPage();
    ASSERT_TRUE(driver->longPress(page->contentScrollView(), {40, 930}, {{40, 960}}));
    driver->pump();
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_TRUE(opened[0].component->openUrlInfo());
    EXPECT_EQ(opened[0].component->openUrlInfo()->queryString,
              "Starts=05-Jan-2026 14:00:00&Ends=05-Jan-2026 15:00:00");
    // Closing the form comes back to the day.
    auto form = driver->presentedController();
    ASSERT_TRUE(form);
    form->dismiss(false);
    driver->pump();
    EXPECT_TRUE(dayPage());
    EXPECT_TRUE(shows("Fire panel inspection"));
}

TEST_F(CalendarDayContentTest, DismissingTheCalendarFreesTheDayContentAndItsPages) {
    openDay();
    auto content = screen->calendarContentView();
    ASSERT_TRUE(content && dayPage());
    std::weak_ptr<CalendarChildViewProtocol> weakContent = content;
    std::weak_ptr<CalendarChildViewPresenterProtocol> weakContentPresenter = content->presenter();
    std::weak_ptr<UIKit::UIView> weakPage = dayPage()->sharedView();
    std::weak_ptr<DayPresenterProtocol> weakDayPresenter = dayPage()->presenter();
    std::weak_ptr<UIKit::UIViewController> weakScreen = screen;
    content.reset();
    screen.reset();
    ASSERT_TRUE(driver->tapBack());
    driver->advance(2);
    driver.reset();
    navigation.reset();
    RuntimeFixture::pump();
    for (bool gone : {weakScreen.expired(), weakContent.expired(), weakContentPresenter.expired(),
                      weakPage.expired(), weakDayPresenter.expired()})
        EXPECT_TRUE(gone);
}

TEST_F(CalendarDayContentTest, SnapshotsOfTheDayOnPhoneAndTablet) {
    for (auto idiom : {UIKit::UIUserInterfaceIdiom::phone, UIKit::UIUserInterfaceIdiom::pad}) {
        openDay(idiom);
        presenter().refresh(calendarDay("05-Jan-2026"));
        driver->pump();
        ASSERT_TRUE(dayPage());
        ASSERT_TRUE(driver->snapshot());
        if (const char* folder = std::getenv("PLX_CALENDAR_SNAPSHOTS")) {
            driver->saveSnapshot(std::string(folder) + (idiom == UIKit::UIUserInterfaceIdiom::pad
                                                            ? "/day-tablet.png"
                                                            : "/day-phone.png"));
        }
    }
}

}  // namespace calendar_day_view_tests
