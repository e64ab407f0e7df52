#include "Calendar/DayView/CalendarDayViewCell.h"

#include "Calendar/CalendarProtocols.h"
#include "Calendar/DayView/DayRouter.h"
#include "Calendar/DayView/DayView.h"

namespace plexora {

CalendarDayViewCell::CalendarDayViewCell(std::string reuseIdentifier) : CalendarGridCell(std::move(reuseIdentifier)) {}

CalendarDayViewCell::~CalendarDayViewCell() = default;

DayViewModel CalendarDayViewCell::dayViewModel() const {
    return calendarGridModel<DayViewModel>(viewModel(), &DayViewModel::placeholder);
}

DayView& CalendarDayViewCell::dayView() {
    hostOnce();
    return *m_dayView;
}

// A new cell's day starts as a nameless group summary until its model
// arrives.
std::shared_ptr<UIKit::UIView> CalendarDayViewCell::makeHostedView(
    const std::shared_ptr<CalendarChildViewDelegate>& delegate) {
    DayViewModel start;
    start.groupModel = CalendarViewGroupModel{""};
    start.isPreview = true;
    m_dayView = DayRouter::createModule(start, std::weak_ptr<DayViewDelegate>(delegate));
    return m_dayView;
}

void CalendarDayViewCell::showViewModel() {
    dayView().refreshUI(DayViewDataSource{dayViewModel()});
}

}  // namespace plexora
