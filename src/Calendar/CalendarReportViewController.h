#pragma once
// The records of one date of the calendar: the report listing's list with a
// calendar event row per record (its time column on the phone month, or the
// plain event row for a report without a record layout). Shown under the
// phone month, pushed on phones or presented on tablets; an empty list says
// that there are no records.

#include "Calendar/Shared/CalendarReportProperty.h"

#include "PluginController/Views/ContentLabelProtocol.h"
#include "Report/QuickView/Layout/ListReportViewController.h"

#include <memory>

namespace plexora {

class CalendarReportViewController final : public ListReportViewController,
                                           public ContentLabel<CalendarReportViewController> {
public:
    static constexpr const char* firstCellIdentifier = "first_cell";
    static constexpr const char* cellIdentifier = "CalendarReportTableViewCell";

    CalendarReportViewController(UIKit::UITableViewStyle style,
                                 std::shared_ptr<QuickViewDataSource> dataSource);
    ~CalendarReportViewController() override;

    // The records of a date as the list shows them: every action allowed.
    static std::shared_ptr<QuickViewDataSource> makeDataSource(
        const RIRavaRodidirov::Reports::ChildReport& report,
        std::vector<RIRavaRodidirov::Reports::Record> records);

    const CalendarReportProperty& calendarReportProperty() const { return m_calendarReportProperty; }
    void setCalendarReportProperty(CalendarReportProperty property) {
        m_calendarReportProperty = std::move(property);
    }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void reloadReport() override;
    void configureNavBar();
    void dismissView();
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    std::string className() const override { return "CalendarReportViewController"; }

private:
    void checkEmptyList();

    CalendarReportProperty m_calendarReportProperty;
};

}  // namespace plexora
