#pragma once
// The calendar report module's router: builds and wires the module for a
// calendar component (shown at once when the caller already has the
// report), opens the add form with a pressed day's values, the records of a
// date (pushed on a phone, a popover on a tablet) and the shared report
// actions' screens, each from the calendar screen while it lives.

#include "Calendar/CalendarProtocols.h"

#include "Report/Actions/ReportActionRouter.h"
#include "Report/ReportFooter/ReportFooterRouter.h"
#include "Report/ReportLoading/ReportPresenterProtocol.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

class BaseReportViewControllerProtocol;
class CalendarDataSource;
struct ReportModuleArguments;

class CalendarRouter final : public ReportRouterProtocol,
                             public ReportActionRouter,
                             public ReportFooterRouter {
public:
    CalendarRouter();
    ~CalendarRouter() override;

    // The calendar screen of a calendar component; a placeholder without one.
    static std::shared_ptr<UIKit::UIViewController> createCalendarModule(
        const ReportModuleArguments& arguments);

    UIKit::UIViewController* viewController() const override { return m_viewController.lock().get(); }
    void attach(std::weak_ptr<UIKit::UIViewController> screen) { m_viewController = std::move(screen); }
    bool presentsFromPresentedController() const override { return true; }
    UIKit::UIViewController* actionPresentingController() const override { return presentingController(); }
    UIKit::UIViewController* detailPresentingController() const override { return viewController(); }
    bool isCalendarOrMapScreen() const override { return true; }
    bool detailShowsTheRecordAlone() const override { return true; }

    using ReportActionRouter::presentAddEntriesForm;
    // The records of a date of the calendar.
    void showRecordList(const RIRavaRodidirov::Reports::ChildReport& report,
                        const RIRavaRodidirov::ComponentProtocol& component,
                        const std::shared_ptr<CalendarDataSource>& calendarDataSource,
                        Foundation::Date viewDate, std::vector<RIRavaRodidirov::Reports::Record> records,
                        const std::shared_ptr<BaseReportViewControllerProtocol>& baseReportProtocol,
                        const std::shared_ptr<UIKit::UIView>& sourceView);

protected:
    UIKit::UIViewController* footerPresentingController() const override { return presentingController(); }

private:
    std::weak_ptr<UIKit::UIViewController> m_viewController;
};

// Registers the calendar report module in the module registry.
void registerCalendarModule();

}  // namespace plexora
