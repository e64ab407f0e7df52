#pragma once
// A record of the calendar's list: a list record row that, in a phone's
// month view, puts a time column in front of the record (its start and end
// on the viewed day, or that it starts, ends or lasts all day there) and can
// show a plain event row instead of the record layout. The layout's title
// takes the event's colours; the records' own formatting is not shown.

#include "Calendar/Shared/CalendarReportProperty.h"
#include "Report/ViewElements/Cells/ListReportTableViewCell.h"

#include <memory>

namespace plexora {

class CalendarEventIndicator;
class CalendarMonthDefaultLayoutView;
struct CalendarIndicatorViewInfo;

class CalendarReportTableViewCell final : public ListReportTableViewCell {
public:
    CalendarReportTableViewCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~CalendarReportTableViewCell() override;

    // Written by the calendar before each set-up and configuration.
    const CalendarReportCellPropery& cellProperty() const { return m_cellProperty; }
    void setCellProperty(CalendarReportCellPropery property) { m_cellProperty = std::move(property); }

    const std::shared_ptr<CalendarEventIndicator>& indicatorView() const { return m_indicatorView; }
    const std::shared_ptr<CalendarMonthDefaultLayoutView>& defaultLayoutView() const {
        return m_defaultLayoutView;
    }

    bool reflectFormatting() const override { return false; }
    void configureContentView(const std::shared_ptr<ReportLayoutView>& layoutView) override;
    void configureCell(const QuickViewRecordConfiguration& configuration) override;
    std::string className() const override;

    // The indicator's texts for an event from start to end, on the viewed day.
    CalendarIndicatorViewInfo eventIndicatorInfo(Foundation::Date start, Foundation::Date end) const;

protected:
    // The row's structure follows the cell property, so it is built again
    // on every set-up even for the same record layout.
    bool keepsLayoutForSamePanel() const override { return false; }

private:
    bool indicatorConditionsHold() const;
    void refreshTimeIndicatorView();
    void refreshDefaultLayoutView();
    void applyConditionalFormatting(ReportLayoutView& reportLayoutView);

    std::shared_ptr<CalendarEventIndicator> m_indicatorView;
    std::shared_ptr<CalendarMonthDefaultLayoutView> m_defaultLayoutView;
    CalendarReportCellPropery m_cellProperty;
};

}  // namespace plexora
