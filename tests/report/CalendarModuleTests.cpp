// The calendar report module over the sample application's "Visit
// Calendar": asked for through the registry it is wired, fetches its
// component's month and frees itself when dismissed; the month shows one dot
// per day with visits; a tapped day lists its records under the month (or
// says there are none); paging asks for the new month; a failed fetch shows
// its error and keeps the month; adding from a pressed day opens the add
// form with the day filled in; a tapped event runs the row-tap action.

#include "report/CalendarReportFixture.h"
#include "report/OpenUrlRecording.h"

#include "Calendar/CalendarBottomBar.h"
#include "Calendar/CalendarDatePicker.h"
#include "Calendar/CalendarHeaderBar.h"
#include "Calendar/CalendarReportViewController.h"
#include "Extensions/CustomBarButtonItem.h"
#include "Extensions/UIViewController+BarButtons.h"
#include "Parent/ParentNavigationController.h"
#include "PluginController/Views/ContentButtonViewController.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "Report/DetailView/DetailViewController.h"
#include "Report/DetailView/DetailViewDataSource.h"
#include "Report/Search/ConditionController/ViewElements/ConditionValueTextField.h"
#include "Report/Search/SearchController/SearchViewController.h"
#include "ToolBar/UIBadge.h"
#include "Utilities/Translator.h"

#include "Base/Error.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIDatePicker.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIPageViewController.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UISegmentedControl.h"

#include <gtest/gtest.h>
#include "PluginController/InstanceCarrierProtocol.h"

namespace calendar_module_tests {

using namespace calendar_report_tests;
using CalendarModuleTest = CalendarReportTest;

TEST_F(CalendarModuleTest, TheRegistryAnswersAWiredModuleThatFetchesItsMonthAndIsFreedWhenDismissed) {
    open();
    EXPECT_TRUE(ModuleRegistry::isRegistered(ScreenModule::calendar));
    EXPECT_EQ(screen->title(), "Visit Calendar");
    // The component's calendar date chooses the month: January 2026.
    ASSERT_EQ(recorder->asked.size(), 1u);
    EXPECT_EQ(recorder->asked[0].month, 0);
    EXPECT_EQ(recorder->asked[0].year, 2026);
    ASSERT_TRUE(screen->dataSource());
    EXPECT_EQ(screen->headerBar().titleView()->title(UIKit::UIControlState::normal), "January, 2026");
    EXPECT_EQ(presenter().router()->viewController(), screen.get());
    // The month opens on its first day, whose records the presenter offers.
    EXPECT_EQ(presenter().records().size(), 1u);

    std::weak_ptr<UIKit::UIViewController> weakScreen = screen;
    std::weak_ptr<CalendarPresenterProtocol> weakPresenter = screen->presenter();
    std::weak_ptr<CalendarInteractor> weakInteractor = presenter().interactor();
    std::weak_ptr<CalendarRouter> weakRouter = presenter().router();
    auto content = screen->calendarContentView();
    ASSERT_TRUE(content);
    std::weak_ptr<CalendarChildViewProtocol> weakContent = content;
    std::weak_ptr<CalendarChildViewPresenterProtocol> weakContentPresenter = content->presenter();
    std::weak_ptr<UIKit::UIView> weakPage = monthPage()->sharedView();
    content.reset();
    presenter().nextTapped();  // a fetch in flight
    screen.reset();
    ASSERT_TRUE(driver->tapBack());
    driver->advance(2);
    driver.reset();
    navigation.reset();
    RuntimeFixture::pump();
    for (bool gone :
         {weakScreen.expired(), weakPresenter.expired(), weakInteractor.expired(), weakRouter.expired(),
          weakContent.expired(), weakContentPresenter.expired(), weakPage.expired()})
        EXPECT_TRUE(gone);
}

// In the sliding-pane shell the calendar shows the shell's reserved left
// item: the way back to the list.
TEST_F(CalendarModuleTest, TheShellsReservedLeftItemLeadsBackFromTheCalendar) {
    UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::phone);
    auto root = UIKit::UIViewController::make();
    navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
    driver = std::make_unique<UIKit::TestDriver>(navigation);
    ReportModuleArguments arguments;
    arguments.component = visitCalendar(calendarDay("01-Jan-2026"));
    screen = std::dynamic_pointer_cast<CalendarViewController>(
        ModuleRegistry::build(ScreenModule::calendar, arguments));
    ASSERT_TRUE(screen);
    auto menu = UIKit::UIBarButtonItem::withTitle("Menu", UIKit::UIBarButtonItemStyle::plain,
                                                  [](UIKit::UIBarButtonItem&) {});
    holder(*screen).setReservedLeftBarButtonItem(menu);
    navigation->pushViewController(screen, false);
    driver->pump();
    EXPECT_EQ(screen->navigationItem().leftBarButtonItem(), menu);
}

TEST_F(CalendarModuleTest, TheMonthShowsOneDotPerDayWithVisitsIncludingDaysOfVisitsThatSpanDays) {
    open();
    // 30 Dec to 2 Jan spans the year's end (1 and 2 January show it); 5 and
    // 9 January hold two visits each, one without an end; 26 to 28 January
    // spans three days; 31 January runs into February.
    EXPECT_EQ(dottedDays(),
              (std::vector<std::string>{"1", "2", "5", "9", "14", "20", "26", "27", "28", "31"}));
    // The grid starts on the Sunday before the first: 28 December.
    auto cells = dayCells();
    ASSERT_EQ(cells.size(), 42u);
    EXPECT_EQ(cells.front()->dateLabel().text(), "28");
    EXPECT_TRUE(cells.front()->isDisabled);
    EXPECT_FALSE(cells[4]->isDisabled);  // 1 January
}

TEST_F(CalendarModuleTest, AMonthTheLauncherFetchedIsShownWithoutFetchingItAgain) {
    openFromLauncher();
    ASSERT_TRUE(screen) << "the calendar took the launcher's place";
    EXPECT_EQ(recorder->viewsFetched, 1);
    EXPECT_TRUE(recorder->asked.empty()) << "the launcher's month, not a second fetch";
    // The sample's calendar date is midnight UTC of 1 January 2026: west of
    // UTC the device shows it as 31 December, and the calendar opens there.
    const int month = RR::Reports::CalendarDates::monthInt(Foundation::Date{1767225600});
    const bool january = month == 1;
    EXPECT_EQ(screen->headerBar().titleView()->title(UIKit::UIControlState::normal),
              january ? "January, 2026" : "December, 2025");
    if (january) {
        EXPECT_EQ(dottedDays(),
                  (std::vector<std::string>{"1", "2", "5", "9", "14", "20", "26", "27", "28", "31"}));
        tapDay("5");
        EXPECT_TRUE(shows("Fire panel inspection"));
    } else {
        EXPECT_EQ(dottedDays(), (std::vector<std::string>{"18", "30", "31"}));
    }

    // The next month is fetched as usual.
    presenter().nextTapped();
    driver->pump();
    ASSERT_EQ(recorder->asked.size(), 1u);
    EXPECT_EQ(recorder->asked.back().month, month % 12);
}

TEST_F(CalendarModuleTest, ACalendarOpensAtTheMonthItFetchedNotToday) {
    // Today is 1 January; the component opens in February.
    open(UIKit::UIUserInterfaceIdiom::phone, calendarDay("10-Feb-2026"));
    ASSERT_EQ(recorder->asked.size(), 1u);
    EXPECT_EQ(recorder->asked.back().month, 1);
    EXPECT_EQ(screen->headerBar().titleView()->title(UIKit::UIControlState::normal), "February, 2026");
    EXPECT_FALSE(dottedDays().empty()) << "February's visits, not an empty January";
}

TEST_F(CalendarModuleTest, ATappedDayListsItsRecordsUnderTheMonthAndADayWithoutVisitsSaysSo) {
    open();
    tapDay("5");
    auto* month = monthScreen();
    ASSERT_TRUE(month);
    ASSERT_TRUE(month->recordList());
    EXPECT_FALSE(month->recordList()->view()->isHidden());
    EXPECT_EQ(month->recordList()->dataSource()->records().size(), 2u);
    EXPECT_TRUE(shows("Fire panel inspection"));
    EXPECT_TRUE(shows("Roof survey"));
    EXPECT_TRUE(shows("05-Jan-2026"));
    // The presenter offers the day's records for paging and actions.
    EXPECT_EQ(presenter().records().size(), 2u);

    tapDay("6");
    EXPECT_TRUE(month->recordList()->view()->isHidden());
    EXPECT_TRUE(shows("No records"));
    EXPECT_TRUE(presenter().records().empty());

    // A visit over several days lists on each of them.
    tapDay("27");
    EXPECT_FALSE(month->recordList()->view()->isHidden());
    EXPECT_TRUE(shows("Chiller overhaul"));
}

TEST_F(CalendarModuleTest, PagingToAnotherMonthFetchesItAndMovesTheTitle) {
    open();
    struct Case {
        const char* name;
        void (CalendarPresenter::*move)();
        int month;
        int year;
        const char* title;
    };
    const Case cases[] = {
        {"next", &CalendarPresenter::nextTapped, 1, 2026, "February, 2026"},
        {"back again", &CalendarPresenter::previousTapped, 0, 2026, "January, 2026"},
        {"over the year's end", &CalendarPresenter::previousTapped, 11, 2025, "December, 2025"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = recorder->asked.size();
        (presenter().*c.move)();
        driver->pump();
        ASSERT_EQ(recorder->asked.size(), before + 1);
        EXPECT_EQ(recorder->asked.back().month, c.month);
        EXPECT_EQ(recorder->asked.back().year, c.year);
        EXPECT_EQ(screen->headerBar().titleView()->title(UIKit::UIControlState::normal), c.title);
    }
    // December shows the year-end visit and the one on the 18th.
    EXPECT_EQ(dottedDays(), (std::vector<std::string>{"18", "30", "31"}));
}

TEST_F(CalendarModuleTest, TodayRefetchesTheMonthOfTodayAndSwipingSettlesBeforeFetching) {
    open();
    // The manual clock stands at 1 January 2026.
    presenter().todayTapped();
    driver->pump();
    ASSERT_EQ(recorder->asked.size(), 2u);
    EXPECT_EQ(recorder->asked.back().month, 0);

    // A swipe to the next month reports its page at once and fetches once
    // the pager has settled.
    auto* month = monthScreen();
    ASSERT_TRUE(month && month->pager());
    ASSERT_TRUE(month->pager()->simulatePageForward());
    driver->advance(0.35);
    EXPECT_EQ(screen->headerBar().titleView()->title(UIKit::UIControlState::normal), "February, 2026");
    EXPECT_EQ(recorder->asked.size(), 2u);
    driver->advance(InfiniteDatePageController::settleDelay);
    ASSERT_EQ(recorder->asked.size(), 3u);
    EXPECT_EQ(recorder->asked.back().month, 1);
    EXPECT_EQ(dottedDays(), (std::vector<std::string>{"1", "3"}));
}

TEST_F(CalendarModuleTest, AFailedFetchShowsItsErrorAndKeepsTheMonthShown) {
    open();
    recorder->failure = Base::makeError<Base::GenericError>(std::string("The calendar could not be loaded."));
    presenter().nextTapped();
    driver->pump();
    EXPECT_TRUE(firstChildOf<ContentButtonViewController>(*screen));
    // The loaded month's data stays: January's ten days with visits and the
    // four of its grid's December and February cells.
    EXPECT_EQ(RR::Reports::calendarConfiguration(screen->dataSource()->report())->events.dictionary().size(),
              14u);
}

TEST_F(CalendarModuleTest, AddingFromAPressedDayOpensTheAddFormWithTheDayFilledIn) {
    ModuleRegistry::ScopedBuilder keep(ScreenModule::form);
    std::vector<FormModuleArguments> opened;
    ModuleRegistry::registerModule(
        ScreenModule::form, ModuleRegistry::Builder<FormModuleArguments>([&](const FormModuleArguments& a) {
            opened.push_back(a);
            return UIKit::UIViewController::make();
        }));
    open();
    // The report allows adding: the navigation bar offers it.
    ASSERT_TRUE(driver->tapBarButton("Add"));
    driver->pump();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].component->linkName(), "Add_Visit");
    EXPECT_FALSE(opened[0].component->openUrlInfo() && opened[0].component->openUrlInfo()->queryString);
    driver->presentedController()->dismiss(false);
    driver->pump();

    // A long press at any time of a day fills in its start as both ends.
    presenter().monthDidLongPress(calendarDay("14-Jan-2026 17:45"), std::nullopt);
    driver->pump();
    ASSERT_EQ(opened.size(), 2u);
    ASSERT_TRUE(opened[1].component->openUrlInfo());
    EXPECT_EQ(opened[1].component->openUrlInfo()->queryString,
              "Starts=14-Jan-2026 00:00:00&Ends=14-Jan-2026 00:00:00");
    EXPECT_EQ(opened[1].component->openUrlInfo()->encodedQueryString,
              opened[1].component->openUrlInfo()->queryString);

    // A submitted form refetches the shown month.
    const auto before = recorder->asked.size();
    presenter().formSubmissionCompleted(false);
    driver->pump();
    EXPECT_EQ(recorder->asked.size(), before + 1);
}

TEST_F(CalendarModuleTest, ATappedEventOpensItsRecordAndSeveralOpenTheirList) {
    open();
    const auto& events = RR::Reports::calendarConfiguration(screen->dataSource()->report())->events;
    const auto fifth = events.events(calendarDay("05-Jan-2026"));
    ASSERT_EQ(fifth.size(), 2u);

    // An identifier the month does not hold does nothing.
    presenter().eventTapped("no such record", std::nullopt, nullptr);
    driver->pump();
    EXPECT_EQ(driver->navigationStack().size(), 2u);

    // One event: the row-tap action of the report (view the record).
    presenter().eventTapped(fifth[0].record.recordID, std::nullopt, screen->view());
    driver->pump();
    EXPECT_EQ(presenter().records().size(), 1u);
    ASSERT_EQ(driver->navigationStack().size(), 3u);
    EXPECT_TRUE(dynamic_cast<DetailViewController*>(driver->navigationStack().back().get()));
    navigation->popViewController(false);
    driver->pump();

    // Several: their list, pushed on a phone.
    presenter().eventsTapped({fifth[0].record.recordID, fifth[1].record.recordID}, calendarDay("05-Jan-2026"),
                             std::nullopt, screen->view());
    driver->pump();
    ASSERT_EQ(driver->navigationStack().size(), 3u);
    auto* list = dynamic_cast<CalendarReportViewController*>(driver->navigationStack().back().get());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->dataSource()->records().size(), 2u);
    EXPECT_EQ(screen->calendarListView().get(), list);
}

TEST_F(CalendarModuleTest, OnATabletTheHeaderPagesWithArrowsAndListsOpenAsPopovers) {
    open(UIKit::UIUserInterfaceIdiom::pad);
    ASSERT_TRUE(screen->headerBar().forwardNavigationBtn());
    ASSERT_TRUE(driver->tap(*screen->headerBar().forwardNavigationBtn()));
    driver->pump();
    ASSERT_EQ(recorder->asked.size(), 2u);
    EXPECT_EQ(recorder->asked.back().month, 1);
    EXPECT_EQ(screen->headerBar().titleView()->title(UIKit::UIControlState::normal), "February, 2026");

    const auto& events = RR::Reports::calendarConfiguration(screen->dataSource()->report())->events;
    const auto third = events.events(calendarDay("03-Feb-2026"));
    ASSERT_EQ(third.size(), 1u);
    presenter().eventsTapped({third[0].record.recordID}, calendarDay("03-Feb-2026"), std::nullopt,
                             screen->view());
    driver->advance(1);
    auto presented = std::dynamic_pointer_cast<UIKit::UINavigationController>(driver->presentedController());
    ASSERT_TRUE(presented);
    EXPECT_EQ(presented->modalPresentationStyle(), UIKit::UIModalPresentationStyle::popover);
    EXPECT_EQ(presented->preferredContentSize().width, 400);
    // The grid month's orientation change closes it.
    Foundation::NotificationCenter::defaultCenter().post(
        Foundation::Notification::Name{CalendarNotifications::gridMonthOrientationDidChange});
    driver->advance(1);
    EXPECT_FALSE(screen->presentedViewController());
}

TEST_F(CalendarModuleTest, TheBottomBarOffersTheReportsViewsAndTheFilterWithItsBadge) {
    open();
    auto& bar = screen->bottomBar();
    ASSERT_EQ(bar.segmentView()->numberOfSegments(), 3);
    EXPECT_EQ(bar.segmentView()->selectedSegmentIndex(), 0);
    // The report has a filter: its button shows without a badge at first.
    ASSERT_TRUE(bar.filterButton());
    bar.refresh(3);
    bar.refresh(2);
    int filterButtons = 0;
    for (const auto& view : bar.subviews()) filterButtons += view == bar.filterButton() ? 1 : 0;
    EXPECT_EQ(filterButtons, 1);
    EXPECT_EQ(bar.badgeCount, 2);
    // Switching the view type moves the date to the start of its day and
    // fetches nothing.
    const auto before = recorder->asked.size();
    presenter().bottomBarSegmentTapped(CalendarViewType::Month);
    EXPECT_EQ(screen->currentDate(), Dates::startOfDate(screen->currentDate()));
    EXPECT_EQ(recorder->asked.size(), before);
    EXPECT_TRUE(screen->calendarContentView());
}

// A timeline offers no views to switch between: its bar shows no empty
// segments, on a phone or a tablet, while the month calendar's shows its own.
TEST_F(CalendarModuleTest, TheBottomBarShowsSegmentsOnlyWhereTheReportOffersViews) {
    struct Case {
        const char* linkName;
        RR::ComponentType type;
        UIKit::UIUserInterfaceIdiom idiom;
        std::vector<std::string> segments;
    };
    using UIKit::UIUserInterfaceIdiom;
    const std::vector<std::string> monthWeekDay{"Month", "Week", "Day"};
    const std::vector<Case> cases{
        {"Visit_Calendar", RR::ComponentType::calendar, UIUserInterfaceIdiom::phone, monthWeekDay},
        {"Visit_Calendar", RR::ComponentType::calendar, UIUserInterfaceIdiom::pad, monthWeekDay},
        {"Technician_Timeline", RR::ComponentType::timeline, UIUserInterfaceIdiom::phone, {}},
        {"Technician_Timeline", RR::ComponentType::timeline, UIUserInterfaceIdiom::pad, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.linkName) + (c.idiom == UIUserInterfaceIdiom::pad ? " on a tablet" : ""));
        open(c.idiom, calendarDay("05-Jan-2026"), [&](ReportModuleArguments& arguments) {
            arguments.component =
                RR::Component(RR::Application::minimal("plexora_demo", "field_service"), c.linkName,
                              c.linkName, c.type, false, {}, std::nullopt, std::nullopt, std::nullopt);
            arguments.component->setCalendarInfo(RR::CalendarComponentInfo{calendarDay("05-Jan-2026")});
        });
        ASSERT_TRUE(screen);
        driver->pump();
        auto& bar = screen->bottomBar();
        ASSERT_TRUE(driver->isVisible(bar));
        EXPECT_EQ(driver->isVisible(*bar.segmentView()), !c.segments.empty());
        std::vector<std::string> shown;
        for (int i = 0; i < bar.segmentView()->numberOfSegments(); ++i)
            shown.push_back(bar.segmentView()->titleForSegment(i).value_or(""));
        EXPECT_EQ(shown, c.segments);
        // The today button still shows on the bar.
        EXPECT_TRUE(driver->isVisible(*bar.todayButton()));
    }
}

TEST_F(CalendarModuleTest, TheSearchButtonSearchesTheMonthCountsItsConditionsAndOffersToClearThem) {
    open();
    // The search button is the bar's custom view, to the left of add.
    auto searchButton = [&]() -> std::shared_ptr<UIKit::UIView> {
        for (const auto& item : screen->navigationItem().rightBarButtonItems())
            if (item->accessibilityIdentifier() == "Calendar Search") return item->customView();
        return nullptr;
    };
    auto badge = [&]() -> std::optional<std::string> {
        auto button = searchButton();
        if (!button) return std::nullopt;
        for (const auto& view : button->subviews())
            if (auto* shown = dynamic_cast<UIBadge*>(view.get())) return shown->badgeValue;
        return std::nullopt;
    };
    ASSERT_TRUE(searchButton()) << "the navigation bar's search";
    EXPECT_TRUE(driver->isVisible(*searchButton())) << "drawn in the bar";
    EXPECT_EQ(screen->navigationItem().rightBarButtonItems().back()->accessibilityIdentifier(),
              "Calendar Search");
    EXPECT_FALSE(badge()) << "nothing searched: no badge";
    ASSERT_TRUE(driver->tapBarButton("Calendar Search"));
    driver->advance(1);
    ASSERT_FALSE(driver->alert()) << "nothing searched yet: the search opens at once";
    ASSERT_TRUE(std::dynamic_pointer_cast<SearchViewController>(driver->topViewController()));
    ASSERT_TRUE(driver->tapText("Technician"));
    driver->advance(1);
    auto* value = dynamic_cast<ConditionValueTextField*>(driver->findViewByAccessibilityId("condition_value"));
    ASSERT_TRUE(value);
    ASSERT_TRUE(driver->typeInto(*value, "Chen Wei"));
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.done")));
    driver->advance(1);
    const auto before = recorder->asked.size();
    ASSERT_TRUE(driver->tapBarButton(KQLocalizedString("ui.label.apply")));
    driver->advance(2);
    ASSERT_GT(recorder->asked.size(), before) << "the month is fetched again";
    const auto& asked = recorder->asked.back().moreInfo.queryItems;
    ASSERT_TRUE(asked && asked->searchedColumns);
    ASSERT_EQ(asked->searchedColumns->size(), 1u);
    EXPECT_EQ(asked->searchedColumns->front().linkName, "Technician");
    EXPECT_EQ(badge(), "1") << "the button counts the conditions";
    for (const auto& view : searchButton()->subviews())
        if (auto* shown = dynamic_cast<UIBadge*>(view.get())) {
            EXPECT_TRUE(driver->isVisible(*shown));
        }

    ASSERT_TRUE(driver->tapBarButton("Calendar Search"));
    driver->advance(1);
    auto menu = driver->alert();
    ASSERT_TRUE(menu) << "a search stands: modify, clear or cancel";
    EXPECT_EQ(menu->actions, (std::vector<std::string>{KQLocalizedString("reportlisting.customsearch.modify"),
                                                       KQLocalizedString("reportlisting.customsearch.clear"),
                                                       KQLocalizedString("ui.label.cancel")}));
    ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("reportlisting.customsearch.clear")));
    driver->advance(1);
    ASSERT_TRUE(driver->tapAlertAction(KQLocalizedString("reportlisting.customsearch.clear")));
    driver->advance(2);
    const auto& cleared = recorder->asked.back().moreInfo.queryItems;
    EXPECT_FALSE(cleared && cleared->searchedColumns) << "the search is gone from the next fetch";
    EXPECT_FALSE(badge());
}

TEST_F(CalendarModuleTest, TheTitleOpensADatePickerWhoseDoneJumpsToTheDateAndWhoseBackdropDoesNot) {
    open();
    auto pickers = [&] {
        std::vector<CalendarDatePicker*> shown;
        for (const auto& view : screen->view()->subviews())
            if (auto* picker = dynamic_cast<CalendarDatePicker*>(view.get())) shown.push_back(picker);
        return shown;
    };
    // Asked twice, the first picker slides away: one stays.
    ASSERT_TRUE(driver->tap(*screen->headerBar().titleView()));
    presenter().headerTapped(screen->headerBar().titleView());
    driver->advance(1);
    ASSERT_EQ(pickers().size(), 1u);
    EXPECT_EQ(pickers()[0]->pickerHolder().frame().height(), CalendarConstants::datePickerHeight);
    EXPECT_EQ(pickers()[0]->datePicker().date(), screen->currentDate());

    // The dimmed backdrop closes it and reports nothing.
    const auto before = recorder->asked.size();
    ASSERT_TRUE(driver->tap(pickers()[0]->shadowView()));
    driver->advance(1);
    EXPECT_TRUE(pickers().empty());
    EXPECT_EQ(recorder->asked.size(), before);

    // Done jumps to the wheel's date: its month is fetched.
    ASSERT_TRUE(driver->tap(*screen->headerBar().titleView()));
    driver->advance(1);
    ASSERT_EQ(pickers().size(), 1u);
    pickers()[0]->datePicker().setDate(calendarDay("10-Mar-2026"));
    ASSERT_TRUE(driver->tap(*pickers()[0]->doneButton()));
    driver->advance(1);
    EXPECT_TRUE(pickers().empty());
    ASSERT_EQ(recorder->asked.size(), before + 1);
    EXPECT_EQ(recorder->asked.back().month, 2);
    EXPECT_EQ(screen->headerBar().titleView()->title(UIKit::UIControlState::normal), "March, 2026");
}

TEST_F(CalendarModuleTest, SnapshotsOfTheMonthOnPhoneAndTablet) {
    for (auto idiom : {UIKit::UIUserInterfaceIdiom::phone, UIKit::UIUserInterfaceIdiom::pad}) {
        open(idiom);
        // The tablet's month lists each day's visits in its cell.
        if (idiom == UIKit::UIUserInterfaceIdiom::phone) tapDay("9");
        auto image = driver->snapshot();
        ASSERT_TRUE(image);
        if (const char* folder = std::getenv("PLX_CALENDAR_SNAPSHOTS")) {
            driver->saveSnapshot(std::string(folder) + (idiom == UIKit::UIUserInterfaceIdiom::pad
                                                            ? "/calendar-tablet.png"
                                                            : "/calendar-phone.png"));
        }
    }
}

TEST_F(CalendarModuleTest, TheTodayButtonReadsOnItsBarInLightAndDarkAppearance) {
    for (auto idiom : {UIKit::UIUserInterfaceIdiom::phone, UIKit::UIUserInterfaceIdiom::pad}) {
        for (auto style : {UIKit::UIUserInterfaceStyle::light, UIKit::UIUserInterfaceStyle::dark}) {
            SCOPED_TRACE(std::string(idiom == UIKit::UIUserInterfaceIdiom::pad ? "tablet " : "phone ") +
                         (style == UIKit::UIUserInterfaceStyle::light ? "light" : "dark"));
            open(idiom);
            driver->setTraits({.interfaceStyle = style});
            driver->pump();
            EXPECT_GE(textContrast(*driver, "Today"), 4.5);
        }
    }
}

// The day's visits under the month are drawn by the record layout, whose
// texts take the appearance's label colour when the layout names none (the
// row's time bar runs along their leading edge).
TEST_F(CalendarModuleTest, TheDaysVisitsReadInLightAndDarkAppearance) {
    for (auto style : {UIKit::UIUserInterfaceStyle::light, UIKit::UIUserInterfaceStyle::dark}) {
        SCOPED_TRACE(style == UIKit::UIUserInterfaceStyle::light ? "light" : "dark");
        UIKit::PlatformSettings::setInterfaceStyle(style);
        open(UIKit::UIUserInterfaceIdiom::phone);
        tapDay("9");
        for (const char* text : {"Lift maintenance", "Dana Ruiz \u00b7 Old Town School"})
            EXPECT_GE(textContrast(*driver, text, 2), 4.5) << text;
    }
}

TEST_F(CalendarModuleTest, AnEventsRecordShowsAloneUnpagedAndOnATabletInAPopoverBesideTheEvent) {
    for (const auto idiom : {UIKit::UIUserInterfaceIdiom::phone, UIKit::UIUserInterfaceIdiom::pad}) {
        SCOPED_TRACE(idiom == UIKit::UIUserInterfaceIdiom::pad ? "tablet" : "phone");
        open(idiom, calendarDay("01-Jan-2026"));
        const auto& events = RR::Reports::calendarConfiguration(screen->dataSource()->report())->events;
        const auto fifth = events.events(calendarDay("05-Jan-2026"));
        ASSERT_EQ(fifth.size(), 2u);
        auto event = UIKit::UIView::make(UIKit::CGRect{{10, 20}, {120, 30}});
        screen->view()->addSubview(event);
        presenter().eventTapped(fifth[1].record.recordID, std::nullopt, event);
        driver->pump();

        std::shared_ptr<DetailViewController> detail;
        if (idiom == UIKit::UIUserInterfaceIdiom::pad) {
            auto sheet =
                std::dynamic_pointer_cast<UIKit::UINavigationController>(screen->presentedViewController());
            ASSERT_TRUE(sheet) << "a popover, not a push";
            EXPECT_EQ(navigation->viewControllers().size(), 2u) << "nothing pushed under the popover";
            EXPECT_EQ(sheet->modalPresentationStyle(), UIKit::UIModalPresentationStyle::popover);
            EXPECT_EQ(sheet->preferredContentSize(), (UIKit::CGSize{400, 350}));
            auto popover = sheet->popoverPresentationController();
            ASSERT_TRUE(popover);
            EXPECT_EQ(popover->sourceView(), event);
            EXPECT_EQ(popover->sourceRect(), event->bounds());
            detail = std::dynamic_pointer_cast<DetailViewController>(sheet->topViewController());
        } else {
            ASSERT_EQ(driver->navigationStack().size(), 3u);
            detail = std::dynamic_pointer_cast<DetailViewController>(driver->navigationStack().back());
        }
        ASSERT_TRUE(detail);
        // The tapped event's record alone: nothing to page to, no "1 of 2".
        ASSERT_EQ(detail->dataSource()->records().size(), 1u);
        EXPECT_EQ(detail->dataSource()->records()[0].recordID, fifth[1].record.recordID);
        EXPECT_FALSE(detail->viewConfiguration().allowsPaging);
        EXPECT_FALSE(detail->viewConfiguration().showPageNumber);
        EXPECT_FALSE(detail->pageViewController()->simulatePageForward());
        EXPECT_FALSE(detail->pageViewController()->simulatePageBack());
    }
}

// On a tablet a visit's record opens in a popover whose Cancel closes
// through the calendar: only the popover goes, and the calendar stays in its
// window until its own Close. The window's close may aim at the calendar or
// at the window around it.
TEST_F(CalendarModuleTest, OnATabletCancelInARecordsPopoverLeavesTheCalendarOpenUntilItsOwnClose) {
    for (const bool closeAimsAtWindow : {false, true}) {
        SCOPED_TRACE(closeAimsAtWindow ? "close aimed at the window" : "close aimed at the calendar");
        UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
        screen.reset();
        auto root = UIKit::UIViewController::make();
        driver = std::make_unique<UIKit::TestDriver>(root);
        driver->resizeWindow({1024, 768});
        ReportModuleArguments arguments;
        arguments.component = visitCalendar(calendarDay("01-Jan-2026"));
        screen = std::dynamic_pointer_cast<CalendarViewController>(
            ModuleRegistry::build(ScreenModule::calendar, arguments));
        ASSERT_TRUE(screen);
        auto window = UIKit::UIViewController::make<ParentNavigationController>(screen);
        window->setModalPresentationStyle(UIKit::UIModalPresentationStyle::fullScreen);
        std::shared_ptr<UIKit::UIViewController> target = screen;
        if (closeAimsAtWindow) target = window;
        auto close = std::make_shared<CustomBarButtonItem>(
            CustomBarButtonType::makeTitle("Close"), UIKit::UIBarButtonItemStyle::plain,
            std::weak_ptr<void>(target),
            [](void* aimed) { closeController(*static_cast<UIKit::UIViewController*>(aimed)); });
        holder(*screen).setReservedCustomBarButtonItem(close);
        holder(*screen).setReservedLeftBarButtonItem(close->getBarButtonItem());
        root->present(window, false);
        driver->advance(1);
        ASSERT_TRUE(shows("Fire panel inspection"));

        ASSERT_TRUE(driver->tapText("Fire panel inspection"));
        driver->advance(1);
        auto popover =
            std::dynamic_pointer_cast<UIKit::UINavigationController>(screen->presentedViewController());
        ASSERT_TRUE(popover);
        EXPECT_EQ(popover->modalPresentationStyle(), UIKit::UIModalPresentationStyle::popover);
        ASSERT_TRUE(std::dynamic_pointer_cast<DetailViewController>(popover->topViewController()));
        ASSERT_TRUE(driver->tapBarButton("Cancel"));
        driver->advance(1);
        EXPECT_FALSE(screen->presentedViewController()) << "the popover is gone";
        EXPECT_EQ(root->presentedViewController(), window) << "the calendar's window stays";
        EXPECT_TRUE(shows("January, 2026"));
        EXPECT_TRUE(shows("Fire panel inspection"));

        ASSERT_TRUE(driver->tapBarButton("Close"));
        driver->advance(1);
        EXPECT_FALSE(root->presentedViewController()) << "a second close closes the calendar";
    }
    // On a phone the visit's record is pushed, and the close closes the window.
    UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::phone);
    screen.reset();
    auto root = UIKit::UIViewController::make();
    driver = std::make_unique<UIKit::TestDriver>(root);
    ReportModuleArguments arguments;
    arguments.component = visitCalendar(calendarDay("01-Jan-2026"));
    screen = std::dynamic_pointer_cast<CalendarViewController>(
        ModuleRegistry::build(ScreenModule::calendar, arguments));
    ASSERT_TRUE(screen);
    auto window = UIKit::UIViewController::make<ParentNavigationController>(screen);
    window->setModalPresentationStyle(UIKit::UIModalPresentationStyle::fullScreen);
    root->present(window, false);
    driver->advance(1);
    closeController(*window);
    driver->advance(1);
    EXPECT_FALSE(root->presentedViewController());
}

// A calendar in a page: a visit whose tap runs a custom action answered with
// an open-URL task runs that task with the page's router as its parent.
TEST_F(CalendarModuleTest, AnEmbeddedCalendarsRecordActionRunsItsTasksWithThePageAsTheirParent) {
    auto service = std::make_shared<report_fixture::TapRunsCustomActionService>(recorder);
    RR::KQReportService::setShared(service);
    report_fixture::ScopedRecordingHandling recording;
    auto page = std::make_shared<report_fixture::PageRouter>();
    open(UIKit::UIUserInterfaceIdiom::phone, calendarDay("01-Jan-2026"),
         [&](ReportModuleArguments& arguments) { arguments.parentRouter = page; });
    tapDay("5");
    ASSERT_TRUE(monthScreen() && monthScreen()->recordList());
    auto tapped = driver->tapRow("Fire panel inspection");
    ASSERT_TRUE(tapped) << tapped.message();
    driver->advance(2);
    ASSERT_FALSE(service->performed.empty());
    EXPECT_EQ(service->performed[0], "Confirm_Visit");
    ASSERT_EQ(recording.handling->runs.size(), 1u);
    EXPECT_EQ(recording.handling->runs[0].from, screen.get());
    EXPECT_EQ(recording.handling->runs[0].parent, page) << "the page's own router";
    EXPECT_EQ(recording.handling->runs[0].urls, std::vector<std::string>{"#Report:All_Sites"});
}

}  // namespace calendar_module_tests
