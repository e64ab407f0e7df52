#include "Calendar/MonthView/CalendarMonthViewCell.h"

#include "Calendar/CalendarProtocols.h"
#include "Calendar/MonthView/MonthDataSource.h"
#include "Calendar/MonthView/MonthView.h"

namespace plexora {

CalendarMonthViewCell::CalendarMonthViewCell(std::string reuseIdentifier) : CalendarGridCell(std::move(reuseIdentifier)) {}

CalendarMonthViewCell::~CalendarMonthViewCell() = default;

MonthViewModel CalendarMonthViewCell::monthViewModel() const {
    return calendarGridModel<MonthViewModel>(viewModel(), &MonthViewModel::placeholder);
}

MonthView& CalendarMonthViewCell::monthView() {
    hostOnce();
    return *m_monthView;
}

std::shared_ptr<UIKit::UIView> CalendarMonthViewCell::makeHostedView(
    const std::shared_ptr<CalendarChildViewDelegate>& delegate) {
    m_monthView = MonthRouter::createModule(MonthViewModel::placeholder(), std::weak_ptr<MonthViewDelegate>(delegate));
    return m_monthView;
}

void CalendarMonthViewCell::showViewModel() {
    monthView().refreshUI(MonthDataSource(monthViewModel()));
}

}  // namespace plexora
