#include "Calendar/WeekView/CalendarWeekViewCell.h"

#include "Calendar/CalendarProtocols.h"
#include "Calendar/WeekView/WeekRouter.h"
#include "Calendar/WeekView/WeekView.h"

namespace plexora {

CalendarWeekViewCell::CalendarWeekViewCell(std::string reuseIdentifier) : CalendarGridCell(std::move(reuseIdentifier)) {}

CalendarWeekViewCell::~CalendarWeekViewCell() = default;

WeekViewModel CalendarWeekViewCell::weekViewModel() const {
    return calendarGridModel<WeekViewModel>(viewModel(), &WeekViewModel::placeholder);
}

WeekView& CalendarWeekViewCell::weekView() {
    hostOnce();
    return *m_weekView;
}

std::shared_ptr<UIKit::UIView> CalendarWeekViewCell::makeHostedView(
    const std::shared_ptr<CalendarChildViewDelegate>& delegate) {
    m_weekView = WeekRouter::createModule(WeekViewModel::placeholder(), std::weak_ptr<WeekViewDelegate>(delegate));
    return m_weekView;
}

void CalendarWeekViewCell::showViewModel() {
    weekView().refreshUI(WeekDataSource{weekViewModel()});
}

}  // namespace plexora
