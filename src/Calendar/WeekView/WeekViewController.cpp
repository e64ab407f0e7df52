#include "Calendar/WeekView/WeekViewController.h"

#include "Calendar/CalendarDataSource.h"
#include "Calendar/InfiniteDatePageController.h"
#include "Calendar/WeekView/WeekRouter.h"
#include "Constants/ColorConstants.h"
#include "Extensions/UIDevice+Idiom.h"

#include "UIKit/UIView.h"

namespace plexora {

using namespace UIKit;

WeekViewController::WeekViewController(std::shared_ptr<CalendarDataSource> dataSource,
                                       Foundation::Date viewDate)
    : m_dataSource(std::move(dataSource)), m_currentViewDate(viewDate) {}

WeekViewController::~WeekViewController() = default;

std::shared_ptr<InfiniteDatePageProtocol> WeekViewController::pageView() const {
    return m_pageView;
}

void WeekViewController::viewDidLoad() {
    ParentViewController::viewDidLoad();
    view()->setBackgroundColor(ColorConstants::background());
    if (m_presenter) m_presenter->viewHasLoaded();
}

void WeekViewController::addCalendarView() {
    if (!m_dataSource) return;
    m_pageView = InfiniteDatePageController::attach(
        *this, m_currentViewDate, CalendarViewType::Week,
        m_dataSource->monthViewType() == MonthViewType::phoneScrollable, m_presenter);
}

// --- The presenter -------------------------------------------------------------------------------

WeekControllerPresenter::WeekControllerPresenter() = default;
WeekControllerPresenter::~WeekControllerPresenter() = default;

std::shared_ptr<UIView> WeekControllerPresenter::view(Foundation::Date date) {
    auto screen = userInterface();
    if (!screen || !screen->dataSource()) return UIView::make();
    const auto& source = *screen->dataSource();
    WeekViewModel model(std::nullopt, date,
                        WeekEventsViewModel::weekEventsViewModels(source.eventsDictionary()),
                        source.weekStartsOn(), false, !source.isEmbededCalendar);
    return WeekRouter::createModule(model, std::weak_ptr<WeekViewDelegate>(delegate()));
}

void WeekControllerPresenter::transitionCompleted(TransitionDirection, Foundation::Date date,
                                                  const std::shared_ptr<UIView>&) {
    if (auto screen = userInterface()) screen->setCurrentViewDate(date);
    if (auto listener = delegate()) listener->viewTransitionCompled(CalendarViewType::Week, date);
}

CalendarViewModel WeekControllerPresenter::viewModel(int groupIndex) const {
    auto screen = userInterface();
    if (!screen || !screen->dataSource()) return WeekViewModel::placeholder();
    const auto& source = *screen->dataSource();
    std::optional<CalendarViewGroupModel> group;
    std::optional<std::vector<WeekEventsViewModel>> events;
    if (const auto* shown = source.group(groupIndex)) {
        group = CalendarViewGroupModel{shown->name};
        events = WeekEventsViewModel::weekEventsViewModels(shown->events.dictionary());
    }
    return WeekViewModel(group, screen->currentViewDate(), std::move(events), source.weekStartsOn(),
                         source.isGrouped(), true);
}

bool WeekControllerPresenter::isEmptyGrid() const {
    auto screen = userInterface();
    return !screen || !screen->dataSource() || screen->dataSource()->isEmptyGrid();
}

CGFloat WeekControllerPresenter::contentViewHeight() const {
    auto screen = userInterface();
    if (!screen || !screen->dataSource()) return 0;
    if (!isPadIdiom() && !screen->dataSource()->isEmbededCalendar) {
        auto view = screen->contentController().view();
        view->layoutIfNeeded();
        return view->bounds().height();
    }
    return WeekViewConstants::groupWeekHeight + CalendarConstants::groupHeaderHeight;
}

}  // namespace plexora
