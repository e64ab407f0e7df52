#include "Calendar/CalendarProtocols.h"

#include "Calendar/CalendarDataSource.h"

#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace plexora {

MonthViewDelegate::~MonthViewDelegate() = default;
GridMonthViewDelegate::~GridMonthViewDelegate() = default;
DayViewDelegate::~DayViewDelegate() = default;
CalendarChildViewDelegate::~CalendarChildViewDelegate() = default;
CalendarDatePickerDelegate::~CalendarDatePickerDelegate() = default;
CalendarPresenterProtocol::~CalendarPresenterProtocol() = default;
CalendarInteractorOutputProtocol::~CalendarInteractorOutputProtocol() = default;
InfinitePageInputProtocol::~InfinitePageInputProtocol() = default;
InfinitePageOutputProtocol::~InfinitePageOutputProtocol() = default;
InfiniteDatePageProtocol::~InfiniteDatePageProtocol() = default;
CalendarChildViewProtocol::~CalendarChildViewProtocol() = default;
CalendarChildViewPresenterProtocol::~CalendarChildViewPresenterProtocol() = default;
CalendarViewProtocol::~CalendarViewProtocol() = default;

void CalendarChildViewProtocol::configureUI() {
    addCalendarView();
}

void CalendarChildViewProtocol::reloadUI(const std::shared_ptr<CalendarDataSource>& dataSource,
                                         Foundation::Date viewDate) {
    setDataSource(dataSource);
    setCurrentViewDate(viewDate);
    if (auto pager = pageView()) pager->refresh(viewDate);
}

void CalendarChildViewProtocol::clear() {
    auto& controller = contentController();
    if (!controller.parent()) return;
    controller.willMove(nullptr);
    if (auto view = controller.viewIfLoaded()) view->removeFromSuperview();
    controller.removeFromParent();
}

void CalendarChildViewPresenterProtocol::viewHasLoaded() {
    if (auto screen = userInterface()) screen->configureUI();
}

CalendarViewType CalendarChildViewPresenterProtocol::calendarViewType() const {
    auto screen = userInterface();
    return screen ? screen->viewType() : CalendarViewType::Month;
}

void CalendarChildViewPresenterProtocol::transitionAnimationCompleted(TransitionDirection,
                                                                      Foundation::Date date) {
    auto screen = userInterface();
    auto listener = delegate();
    if (screen && listener) listener->viewDidChange(screen->viewType(), date);
}

}  // namespace plexora
