// A grouped calendar: the sample's visits grouped by technician show as a
// grid with one cell per group, each hosting that group's month, week or
// day; reused cells keep their module and only take new models; on phones
// a grouped day is a summary until tapped, and its show-less button folds
// it back.

#include "Calendar/CalendarBottomBar.h"
#include "Calendar/DayView/DayPreviewView.h"
#include "UIKit/CALayer.h"
#include "report/CalendarReportFixture.h"

#include "Calendar/CalendarGridViewController.h"
#include "Calendar/DayView/CalendarDayViewCell.h"
#include "Calendar/DayView/DayView.h"
#include "Calendar/MonthView/CalendarMonthViewCell.h"
#include "Calendar/WeekView/CalendarWeekViewCell.h"
#include "Calendar/WeekView/WeekView.h"

#include "UIKit/UISegmentedControl.h"

#include <gtest/gtest.h>

namespace calendar_group_grid_tests {

using namespace calendar_report_tests;

// Answers the local backend's month grouped by technician, as a server
// answers a grouped calendar.
class GroupingCalendarService final : public RR::KQReportService {
public:
    explicit GroupingCalendarService(std::shared_ptr<RR::LocalBackend> backend) : m_backend(std::move(backend)) {}
    void fetchCalendarReport(const RR::Reports::ReportInfo& report,
                             const RR::Reports::CalendarReportAPIConfiguration& configuration,
                             RR::CompletionHandler<RR::Reports::ChildReport> completion) override {
        m_backend->fetchCalendarReport(
            report, configuration,
            [completion = std::move(completion)](RR::Result<RR::Reports::ChildReport> answer) mutable {
                if (answer) grouped(*answer);
                completion(std::move(answer));
            });
    }

private:
    static void grouped(RR::Reports::ChildReport& report) {
        if (!report.calendar || !report.baseReport) return;
        auto calendar = std::make_shared<RR::Reports::CalendarConfiguration>(*report.calendar);
        for (const char* technician : {"Dana Ruiz", "Sam Okafor", "Lee Chen"}) {
            RR::Reports::CalendarEventsDictionary::Dictionary days;
            for (const auto& [day, events] : calendar->events.dictionary()) {
                for (const auto& event : events) {
                    const auto* value = event.record.recordValue("Technician");
                    const auto* text = value ? value->value.get<RR::Reports::TextValue>() : nullptr;
                    if (text && text->text == technician) days[day].push_back(event);
                }
            }
            calendar->groups.push_back({technician, {"Technician"}, RR::Reports::CalendarEventsDictionary(days)});
        }
        report.calendar = calendar;
        report.baseReport->isGrouped = true;
    }
    std::shared_ptr<RR::LocalBackend> m_backend;
};

// What the grid's modules report, in order.
class GridReports final : public CalendarChildViewDelegate {
public:
    explicit GridReports(std::string name) : m_name(std::move(name)) {}
    void monthDidSelect(Foundation::Date, const std::optional<std::string>&,
                        const std::shared_ptr<UIKit::UIView>&) override {}
    void monthDidLongPress(Foundation::Date date, const std::optional<std::string>& group) override {
        said.push_back(m_name + " pressed " + Dates::toString(date, "dd-MMM") + " " + group.value_or("-"));
    }
    void eventTapped(const std::string&, const std::optional<std::string>&,
                     const std::shared_ptr<UIKit::UIView>&) override {}
    void eventsTapped(const std::vector<std::string>&, Foundation::Date, const std::optional<std::string>&,
                      const std::shared_ptr<UIKit::UIView>&) override {}
    void addNewEvent(Foundation::Date) override {}
    void dayViewCollapseTapped() override {}
    void addNewEvent(Foundation::Date, Foundation::Date, const std::optional<std::string>&) override {}
    void viewDidChange(CalendarViewType, Foundation::Date) override {}
    void viewTransitionCompled(CalendarViewType, Foundation::Date) override {}
    std::vector<std::string> said;

private:
    std::string m_name;
};

class CalendarGroupGridTest : public CalendarReportTest {
protected:
    void SetUp() override {
        CalendarReportTest::SetUp();
        RR::KQReportService::setShared(std::make_shared<GroupingCalendarService>(backend));
    }
    CalendarGridViewController* grid() {
        auto content = screen->calendarContentView();
        return content ? dynamic_cast<CalendarGridViewController*>(content->gridView().get()) : nullptr;
    }
    // The group's cell, scrolled into view.
    std::shared_ptr<UIKit::UICollectionViewCell> cell(long item) {
        driver->pump();
        grid()->collectionView()->scrollToItem(Foundation::IndexPath(item, 0),
                                               UIKit::UICollectionViewScrollPosition::top, false);
        driver->pump();
        return grid()->collectionView()->cellForItem(Foundation::IndexPath(item, 0));
    }
    static std::string groupOf(const UIKit::UICollectionViewCell& shown) {
        const auto& model = dynamic_cast<const CalendarGridCellProtocol&>(shown).viewModel();
        if (!model) return "none";
        return std::visit([](const auto& period) { return period.groupModel ? period.groupModel->groupName : "-"; },
                          *model);
    }
    void switchTo(int segment) {
        ASSERT_TRUE(screen->bottomBar().segmentView()->tapSegment(segment));
        driver->pump();
    }
};

TEST_F(CalendarGroupGridTest, EveryTechnicianHasACellHostingTheirPeriodInTheViewType) {
    struct Case {
        int segment;
        const char* identifier;
        // The hosted module's view in a cell.
        UIKit::UIView* (*hosted)(UIKit::UICollectionViewCell&);
        UIKit::CGFloat height;
    };
    open();
    const Case cases[] = {
        {0, "calendar_monthview",
         [](UIKit::UICollectionViewCell& c) -> UIKit::UIView* {
             return &dynamic_cast<CalendarMonthViewCell&>(c).monthView();
         },
         7 * MonthViewConstants::iPhoneMonthGridHeight() + CalendarConstants::groupHeaderHeight},
        {1, "calendar_weekview",
         [](UIKit::UICollectionViewCell& c) -> UIKit::UIView* {
             return &dynamic_cast<CalendarWeekViewCell&>(c).weekView();
         },
         -1},
        {2, "calendar_dayview",
         [](UIKit::UICollectionViewCell& c) -> UIKit::UIView* {
             return &dynamic_cast<CalendarDayViewCell&>(c).dayView();
         },
         150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        if (c.segment) switchTo(c.segment);
        ASSERT_TRUE(grid()) << "a grouped calendar shows the group grid";
        EXPECT_FALSE(screen->calendarContentView()->pageView()) << "and no pager";
        ASSERT_EQ(grid()->collectionView()->numberOfItems(0), 3);
        std::vector<std::string> groups;
        for (long item = 0; item < 3; ++item) {
            auto shown = cell(item);
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->reuseIdentifier(), c.identifier);
            EXPECT_DOUBLE_EQ(shown->layer().borderWidth(), 0.5);
            if (c.height > 0) {
                EXPECT_DOUBLE_EQ(shown->frame().height(), c.height);
            }
            EXPECT_EQ(shown->frame().width(), grid()->collectionView()->bounds().width()) << "one to a row";
            auto* module = c.hosted(*shown);
            EXPECT_EQ(module->superview(), shown.get()) << "the module sits in its cell";
            EXPECT_GT(module->frame().height(), 0);
            groups.push_back(groupOf(*shown));
        }
        EXPECT_EQ(groups, (std::vector<std::string>{"Dana Ruiz", "Sam Okafor", "Lee Chen"}));
    }
    // The week of a group fills the content on a phone.
    switchTo(1);
    EXPECT_DOUBLE_EQ(cell(0)->frame().height(), grid()->view()->bounds().height());

    std::weak_ptr<CalendarViewController> gone = screen;
    std::weak_ptr<UIKit::UIViewController> gridGone =
        dynamic_cast<UIKit::UIViewController&>(*grid()).sharedController();
    screen.reset();
    navigation->popViewController(false);
    navigation.reset();
    driver.reset();
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(gridGone.expired()) << "closing the calendar frees its grid";
}

TEST_F(CalendarGroupGridTest, AGroupsNameReadsOnItsMonthHeaderInLightAndDarkAppearance) {
    for (auto style : {UIKit::UIUserInterfaceStyle::light, UIKit::UIUserInterfaceStyle::dark}) {
        SCOPED_TRACE(style == UIKit::UIUserInterfaceStyle::light ? "light" : "dark");
        open();
        driver->setTraits({.interfaceStyle = style});
        driver->pump();
        ASSERT_TRUE(cell(0));
        EXPECT_GE(textContrast(*driver, "Dana Ruiz"), 4.5);
    }
}

TEST_F(CalendarGroupGridTest, APhonesGroupedDayIsASummaryUntilTappedAndFoldsBackFromItsShowLessButton) {
    open();
    switchTo(2);
    ASSERT_TRUE(grid());
    auto summary = std::dynamic_pointer_cast<CalendarDayViewCell>(cell(1));
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->dayViewModel().isPreview);
    // The collapsed days say how many records each holds, in the pill and in the show-more line;
    // a day without records offers nothing more, nor a day of one visit, whose pill says it all.
    const auto texts = driver->visibleTexts();
    for (const char* shown : {"1 record", "No records"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << shown;
    }
    for (const char* notShown : {"%d more", "0 more", "1 more"})
        EXPECT_EQ(std::find(texts.begin(), texts.end(), notShown), texts.end()) << notShown;
    // The summary fills its cell under the group's name: the pill from the time column to
    // the edge, the show-more line along the bottom.
    const auto& preview = summary->dayView().quickPreviewView();
    const auto width = summary->bounds().width();
    EXPECT_EQ(preview.frame(),
              (UIKit::CGRect{0, CalendarConstants::groupHeaderHeight, width,
                             summary->bounds().height() - CalendarConstants::groupHeaderHeight}));
    const auto height = preview.bounds().height();
    EXPECT_EQ(preview.showMoreLabel().frame(), (UIKit::CGRect{0, height - 40, width, 40}));
    EXPECT_EQ(preview.eventsDisplayLabel().frame(), (UIKit::CGRect{70, 10, width - 72, height - 50}));
    ASSERT_TRUE(driver->tap(*summary));
    driver->pump();
    EXPECT_EQ(grid()->expandedItem(), 1);
    auto expanded = std::dynamic_pointer_cast<CalendarDayViewCell>(cell(1));
    EXPECT_FALSE(expanded->dayViewModel().isPreview);
    EXPECT_DOUBLE_EQ(expanded->frame().height(), 1600);
    EXPECT_EQ(groupOf(*expanded), "Sam Okafor");
    EXPECT_TRUE(std::dynamic_pointer_cast<CalendarDayViewCell>(cell(0))->dayViewModel().isPreview)
        << "one group at a time";
    ASSERT_TRUE(expanded->dayView().showLessButton().superview());
    ASSERT_TRUE(driver->scrollToBottom(*grid()->collectionView()));
    ASSERT_TRUE(driver->scrollToBottom(expanded->dayView().contentScrollView()));
    ASSERT_TRUE(driver->tap(expanded->dayView().showLessButton()));
    driver->pump();
    EXPECT_FALSE(grid()->expandedItem());
    EXPECT_TRUE(std::dynamic_pointer_cast<CalendarDayViewCell>(cell(1))->dayViewModel().isPreview);

    // A second selection of the open group folds it back too; rows keep 20 points apart.
    auto& items = *grid()->collectionView();
    grid()->didSelectItem(items, Foundation::IndexPath::forItem(0, 0));
    driver->pump();
    EXPECT_EQ(grid()->expandedItem(), 0);
    grid()->didSelectItem(items, Foundation::IndexPath::forItem(0, 0));
    driver->pump();
    EXPECT_FALSE(grid()->expandedItem()) << "the second selection closes it";
    EXPECT_DOUBLE_EQ(cell(1)->frame().minY(), cell(0)->frame().maxY() + 20);
}

TEST_F(CalendarGroupGridTest, TabletsShowTwoGroupsToARowAndReloadIntoTheGrid) {
    open(UIKit::UIUserInterfaceIdiom::pad);
    ASSERT_TRUE(grid());
    auto first = cell(0);
    auto second = cell(1);
    const auto width = grid()->collectionView()->bounds().width();
    // Two to a row with 20-point gaps around and between them.
    EXPECT_DOUBLE_EQ(first->frame().width(), (width - 60) / 2);
    EXPECT_DOUBLE_EQ(first->frame().minX(), 20);
    EXPECT_DOUBLE_EQ(second->frame().minX(), first->frame().maxX() + 20);
    EXPECT_EQ(second->frame().origin.y, first->frame().origin.y) << "side by side";
    EXPECT_DOUBLE_EQ(cell(2)->frame().minY(), first->frame().maxY() + 20);
    // A refresh of the month builds the grid again with the new load.
    presenter().refresh(calendarDay("10-Feb-2026"));
    driver->pump();
    ASSERT_TRUE(grid());
    EXPECT_EQ(Dates::toString(std::dynamic_pointer_cast<CalendarMonthViewCell>(cell(0))->monthViewModel().viewDate,
                              "MMM-yyyy"),
              "Feb-2026");
}

// A grouped day never scrolls to its first visit: the grid opens at its top,
// so each group's header, titled with the group's name, is in sight above its
// hours, and the top hour is not cut; on a tablet and a phone, read either way.
TEST_F(CalendarGroupGridTest, AGroupedDayOpensAtItsTopUnderEachGroupsName) {
    using Direction = UIKit::UIUserInterfaceLayoutDirection;
    using Idiom = UIKit::UIUserInterfaceIdiom;
    for (const auto idiom : {Idiom::pad, Idiom::phone}) {
        for (const auto direction : {Direction::leftToRight, Direction::rightToLeft}) {
            SCOPED_TRACE(std::string(idiom == Idiom::pad ? "tablet" : "phone") +
                         (direction == Direction::rightToLeft ? ", right to left" : ", left to right"));
            UIKit::PlatformSettings::setLayoutDirection(direction);
            open(idiom, calendarDay("05-Jan-2026"));
            switchTo(2);
            driver->advance(1);
            ASSERT_TRUE(grid());
            auto& collection = *grid()->collectionView();
            EXPECT_EQ(collection.contentOffset().y, collection.minimumContentOffset().y)
                << "opens at its top";
            const auto first = std::dynamic_pointer_cast<CalendarDayViewCell>(
                collection.cellForItem(Foundation::IndexPath(0, 0)));
            ASSERT_TRUE(first);
            auto& header = first->dayView().header();
            EXPECT_EQ(header.title(UIKit::UIControlState::normal).value_or(""), groupOf(*first));
            EXPECT_TRUE(driver->isVisible(header)) << driver->dump();
            const auto texts = driver->visibleTexts();
            EXPECT_NE(std::find(texts.begin(), texts.end(), groupOf(*first)), texts.end())
                << "the group's name in sight";
        }
    }
    UIKit::PlatformSettings::setLayoutDirection(Direction::leftToRight);
}

// A group's name only heads its day: a finger on it lands on the group's
// row, which on a phone opens the summary and on a tablet, where every
// group's day is already whole, offers nothing to select at all.
TEST_F(CalendarGroupGridTest, AGroupsNameAndItsDayAnswerATouchOnlyWhereTheDayOpens) {
    using Idiom = UIKit::UIUserInterfaceIdiom;
    struct Case {
        Idiom idiom;
        const char* name;
        bool opens;
    };
    for (const Case c : {Case{Idiom::phone, "phone", true}, Case{Idiom::pad, "tablet", false}}) {
        SCOPED_TRACE(c.name);
        open(c.idiom, calendarDay("05-Jan-2026"));
        switchTo(2);
        driver->advance(1);
        ASSERT_TRUE(grid());
        auto& collection = *grid()->collectionView();
        EXPECT_EQ(collection.allowsSelection(), c.opens);
        auto first = std::dynamic_pointer_cast<CalendarDayViewCell>(cell(0));
        ASSERT_TRUE(first);
        auto& header = first->dayView().header();
        // What a finger at the name's middle lands on.
        const auto middle = header.convert(UIKit::CGPoint{header.bounds().midX(), header.bounds().midY()},
                                           driver->window().get());
        const auto* landed = driver->window()->hitTest(middle, nullptr);
        ASSERT_TRUE(landed);
        EXPECT_FALSE(dynamic_cast<const UIKit::UIControl*>(landed))
            << "the name is no button: it lands on " << landed->className();
        EXPECT_TRUE(landed->isDescendant(first.get())) << "but in its group's row";
        // The row the name heads, touched.
        const auto tapped = driver->tap(*first);
        driver->pump();
        if (c.opens) {
            EXPECT_TRUE(tapped) << tapped.message();
            EXPECT_EQ(grid()->expandedItem(), 0) << "the name's touch opens its group's day";
            EXPECT_FALSE(std::dynamic_pointer_cast<CalendarDayViewCell>(cell(0))->dayViewModel().isPreview);
        } else {
            EXPECT_FALSE(grid()->expandedItem()) << tapped.message();
            // A refresh keeps the grid from offering a selection it has no answer to.
            grid()->refresh();
            driver->pump();
            EXPECT_FALSE(collection.allowsSelection());
        }
    }
}

TEST_F(CalendarGroupGridTest, ACellKeepsItsModuleAndItsFirstDelegateAndAWrongModelShowsThePlaceholder) {
    auto root = UIKit::UIViewController::make();
    UIKit::TestDriver host(root);
    auto first = std::make_shared<GridReports>("first");
    auto later = std::make_shared<GridReports>("later");
    auto month = std::make_shared<CalendarMonthViewCell>();
    month->setFrame({0, 0, 350, 320});
    root->view()->addSubview(month);
    month->setDelegate(first);
    month->setViewModel(MonthViewModel(CalendarViewGroupModel{"North"}, calendarDay("12-Jan-2026"),
                                       CalWeekDay::Mon, std::nullopt, {.isGrouped = true}));
    auto* built = &month->monthView();
    month->setDelegate(later);
    month->setViewModel(MonthViewModel(CalendarViewGroupModel{"South"}, calendarDay("12-Feb-2026"),
                                       CalWeekDay::Mon, std::nullopt, {.isGrouped = true}));
    host.pump();
    EXPECT_EQ(&month->monthView(), built) << "one month module for the cell's whole life";
    ASSERT_TRUE(month->monthView().dataSource().viewModel.groupModel);
    EXPECT_EQ(month->monthView().dataSource().viewModel.groupModel->groupName, "South");
    // The grid of 12 Feb 2026 from Monday starts on 26 Jan: item 10 is 5 Feb.
    auto day = month->monthView().collectionView().cellForItem(Foundation::IndexPath(10, 0));
    ASSERT_TRUE(day);
    ASSERT_TRUE(host.longPress(*day, {10, 10}));
    host.pump();
    EXPECT_EQ(first->said, (std::vector<std::string>{"first pressed 05-Feb South"}));
    EXPECT_TRUE(later->said.empty()) << "a later delegate does not reach the built module";

    // A month model in a week cell: the current week, no events.
    CalendarWeekViewCell week;
    week.setViewModel(MonthViewModel::placeholder());
    EXPECT_FALSE(week.weekView().dataSource().viewModel.events);
    EXPECT_FALSE(week.weekView().dataSource().viewModel.groupModel);
    EXPECT_EQ(Dates::startOfDate(week.weekView().dataSource().viewModel.viewDate),
              Dates::startOfDate(Foundation::Date::now()));
}

}  // namespace calendar_group_grid_tests
