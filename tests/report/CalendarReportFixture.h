#pragma once
// The calendar report over the sample application's "Visit Calendar" (the
// local backend's seeded site visits around the turn of 2026): a fixture
// that asks the registry for the module, shows it on a navigation stack
// and records every month asked for, with what a person reads off the
// screen and the month page on show.

#include "Calendar/CalendarDataSource.h"
#include "Calendar/CalendarInteractor.h"
#include "Calendar/CalendarPresenter.h"
#include "Calendar/CalendarRouter.h"
#include "Calendar/CalendarViewController.h"
#include "Calendar/InfiniteDatePageController.h"
#include "Calendar/MonthView/MonthView.h"
#include "Calendar/MonthView/MonthViewCell.h"
#include "Calendar/MonthView/MonthViewController.h"

#include "LocalBackendReportFixture.h"
#include "support/TextContrast.h"

#include "RIRavaRodidirov/ComponentData.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/CalendarReport.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "UIKit/CGContext.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UICollectionView.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace calendar_report_tests {

using namespace plexora;
namespace RR = RIRavaRodidirov;
namespace fs = std::filesystem;
namespace Dates = RR::Reports::CalendarDates;
using plexora::test::textContrast;

// A day of the sample's calendar, at a time.
inline Foundation::Date calendarDay(const std::string& text) {
    auto date = Dates::fromString(text, "dd-MMM-yyyy HH:mm");
    if (!date) date = Dates::fromString(text, "dd-MMM-yyyy");
    return date.value_or(Foundation::Date{});
}

// Keeps every month asked for and answers from the local backend, or with
// the failure a test sets.
class CalendarRequestRecorder final : public RR::KQReportService {
public:
    explicit CalendarRequestRecorder(std::shared_ptr<RR::LocalBackend> backend)
        : m_backend(std::move(backend)) {}
    void fetchCalendarReport(const RR::Reports::ReportInfo& report,
                             const RR::Reports::CalendarReportAPIConfiguration& configuration,
                             RR::CompletionHandler<RR::Reports::ChildReport> completion) override {
        asked.push_back(configuration);
        if (failure) {
            completion(Base::makeUnexpected(*failure));
            return;
        }
        m_backend->fetchCalendarReport(report, configuration, std::move(completion));
    }
    // What a report launcher fetches before it opens the calendar.
    void fetchView(const RR::Reports::ReportInfo& report,
                   RR::CompletionHandler<RR::ComponentData> completion) override {
        ++viewsFetched;
        m_backend->fetchView(report, std::move(completion));
    }
    std::vector<RR::Reports::CalendarReportAPIConfiguration> asked;
    std::optional<Base::Error> failure;
    int viewsFetched = 0;

private:
    std::shared_ptr<RR::LocalBackend> m_backend;
};

class CalendarReportTest
    : public report_fixture::LocalBackendReportTest<CalendarRequestRecorder, CalendarViewController> {
protected:
    CalendarReportTest() : LocalBackendReportTest("calendar") {}
    // The tests' today is 1 January 2026 on the device's clock, in whichever zone it is.
    void setUpDevice() override { clock().setNow(calendarDay("01-Jan-2026").timeIntervalSince1970); }

    // The sample's calendar component, opening on the given date.
    static RR::Component visitCalendar(std::optional<Foundation::Date> at = calendarDay("01-Jan-2026")) {
        RR::Component component(RR::Application::minimal("plexora_demo", "field_service"), "Visit_Calendar",
                                "Visit Calendar", RR::ComponentType::calendar, false, {}, std::nullopt,
                                std::nullopt, std::nullopt);
        if (at) component.setCalendarInfo(RR::CalendarComponentInfo{*at});
        return component;
    }
    // Asks the registry for the module and shows it on a navigation stack.
    void open(UIKit::UIUserInterfaceIdiom idiom = UIKit::UIUserInterfaceIdiom::phone,
              std::optional<Foundation::Date> at = calendarDay("01-Jan-2026"),
              const std::function<void(ReportModuleArguments&)>& configure = nullptr) {
        showStack(idiom);
        ReportModuleArguments arguments;
        arguments.component = visitCalendar(at);
        if (configure) configure(arguments);
        push(ScreenModule::calendar, arguments);
    }
    // Opens the sample's report launcher, which fetches the calendar and
    // then puts the calendar in its place.
    void openFromLauncher() {
        showStack(UIKit::UIUserInterfaceIdiom::phone);
        ReportModuleArguments arguments;
        arguments.component = RR::Component(
            RR::Application::minimal("plexora_demo", "field_service"), "Work_Order_Launcher", "Visits",
            RR::ComponentType::reportLauncher, false, {}, std::nullopt, std::nullopt, std::nullopt);
        navigation->pushViewController(ModuleRegistry::build(ScreenModule::reportLaunch, arguments), false);
        driver->pump();
        driver->advance(1);
        screen = std::dynamic_pointer_cast<CalendarViewController>(navigation->topViewController());
    }
    CalendarPresenter& presenter() { return dynamic_cast<CalendarPresenter&>(*screen->presenter()); }
    MonthViewController* monthScreen() {
        auto content = screen->calendarContentView();
        return content ? dynamic_cast<MonthViewController*>(&content->contentController()) : nullptr;
    }
    // The month page on show.
    MonthView* monthPage() {
        auto* month = monthScreen();
        if (!month || !month->pager() || !month->pager()->shownPage()) return nullptr;
        return dynamic_cast<MonthView*>(month->pager()->shownPage()->contentView().get());
    }
    // The month page's day cells, in grid order.
    std::vector<std::shared_ptr<MonthViewCell>> dayCells() {
        std::vector<std::shared_ptr<MonthViewCell>> cells;
        auto* page = monthPage();
        if (!page) return cells;
        driver->pump();
        for (long item = 0; item < 42; ++item) {
            if (auto cell = std::dynamic_pointer_cast<MonthViewCell>(
                    page->collectionView().cellForItem(Foundation::IndexPath(item, 0))))
                cells.push_back(cell);
        }
        return cells;
    }
    // The day numbers of the shown month's days that carry a dot.
    std::vector<std::string> dottedDays() {
        std::vector<std::string> days;
        for (const auto& cell : dayCells()) {
            if (cell->showDot && !cell->isDisabled && !cell->dottedLabel().isHidden())
                days.push_back(cell->dateLabel().text());
        }
        return days;
    }
    // Taps the shown month's day of that number.
    void tapDay(const std::string& number) {
        for (const auto& cell : dayCells()) {
            if (!cell->isDisabled && cell->dateLabel().text() == number) {
                ASSERT_TRUE(driver->tap(*cell)) << number;
                driver->pump();
                return;
            }
        }
        FAIL() << "no day " << number;
    }
};

}  // namespace calendar_report_tests
