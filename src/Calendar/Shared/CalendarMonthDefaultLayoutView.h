#pragma once
// The plain event row of a month view: the event's title in the event's own
// colours, or in the screen's colours when it has none.

#include "Calendar/Shared/CalendarReportProperty.h"

#include "UIKit/UIButton.h"

#include <optional>

namespace plexora {

class CalendarMonthDefaultLayoutView : public UIKit::UIButton {
public:
    CalendarMonthDefaultLayoutView();
    ~CalendarMonthDefaultLayoutView() override;

    const std::optional<CalendarReportCellPropery>& cellProperty() const { return m_cellProperty; }
    void setCellProperty(std::optional<CalendarReportCellPropery> property);
    std::string className() const override;

private:
    std::optional<CalendarReportCellPropery> m_cellProperty;
};

}  // namespace plexora
