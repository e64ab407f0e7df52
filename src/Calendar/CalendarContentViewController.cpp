/*
 * Holds the state the calendar contents share and hands over to the presenter once the view has
 * loaded; the pager is only made when addCalendarView is called.
 */
#include "Calendar/CalendarContentViewController.h"

#include "Calendar/CalendarDataSource.h"
#include "Calendar/InfiniteDatePageController.h"
#include "Constants/ColorConstants.h"

#include "UIKit/UIView.h"

namespace plexora {

CalendarContentViewController::CalendarContentViewController(std::shared_ptr<CalendarDataSource> dataSource,
                                                             Foundation::Date viewDate,
                                                             CalendarViewType viewType)
    : m_dataSource(std::move(dataSource)), m_currentViewDate(viewDate), m_viewType(viewType) {}

CalendarContentViewController::~CalendarContentViewController() = default;

std::shared_ptr<InfiniteDatePageProtocol> CalendarContentViewController::pageView() const {
    return m_pageView;
}

void CalendarContentViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    view()->setBackgroundColor(ColorConstants::background());
    // The presenter must be set before the view loads, since this is its only notice from here.
    if (m_presenter) m_presenter->viewHasLoaded();
}

void CalendarContentViewController::addCalendarView() {
    // The month arrangement is read from the data source, so without one no pager is made.
    if (!m_dataSource) return;
    m_pageView = InfiniteDatePageController::attach(
        *this, m_currentViewDate, m_viewType, m_dataSource->monthViewType() == MonthViewType::phoneScrollable,
        m_presenter);
}

}  // namespace plexora
