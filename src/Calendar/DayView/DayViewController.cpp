#include "Calendar/DayView/DayViewController.h"

#include "Calendar/CalendarDataSource.h"
#include "Calendar/DayView/DayRouter.h"
#include "Extensions/UIDevice+Idiom.h"

#include "RIRavaRodidirov/Report/CalendarReport.h"

#include "UIKit/UIView.h"

namespace plexora {

using namespace UIKit;
namespace CalendarCore = RIRavaRodidirov::Reports;

namespace {

// The events of a date, or none when the dictionary has no entry for it.
std::optional<std::vector<CalendarCore::Event>> dayEventsOf(
    const CalendarCore::CalendarEventsDictionary& events, Foundation::Date date) {
    const auto& byDay = events.dictionary();
    auto found = byDay.find(CalendarCore::CalendarDates::startOfDate(date));
    if (found == byDay.end()) return std::nullopt;
    return found->second;
}

}  // namespace

DayViewController::DayViewController(std::shared_ptr<CalendarDataSource> dataSource,
                                     Foundation::Date viewDate)
    : CalendarContentViewController(std::move(dataSource), viewDate, CalendarViewType::Day) {}

DayViewController::~DayViewController() = default;

// --- The presenter -------------------------------------------------------------------------------

DayControllerPresenter::DayControllerPresenter() : CalendarContentPresenter(CalendarViewType::Day) {}
DayControllerPresenter::~DayControllerPresenter() = default;

std::shared_ptr<UIView> DayControllerPresenter::view(Foundation::Date date) {
    auto screen = userInterface();
    if (!screen || !screen->dataSource()) return UIView::make();
    const DayViewModel model{
        .viewDate = date,
        .eventsViewModel =
            DayEventViewModel::blocks(dayEventsOf(screen->dataSource()->kqEventsDictionary(), date), date),
    };
    return DayRouter::createModule(model, std::weak_ptr<DayViewDelegate>(delegate()));
}

bool DayControllerPresenter::isCollapsibleGrid() const {
    auto screen = userInterface();
    if (!screen || !screen->dataSource()) return false;
    const auto& source = *screen->dataSource();
    return source.isGrouped() && !isPadIdiom() && source.numberOfGroups() > 0;
}

DayViewModel DayControllerPresenter::dayModel(int groupIndex) const {
    auto screen = userInterface();
    if (!screen || !screen->dataSource()) return DayViewModel::placeholder();
    const auto& source = *screen->dataSource();
    DayViewModel model;
    model.viewDate = screen->currentViewDate();
    model.isPreview = isCollapsibleGrid();
    model.isGrouped = source.isGrouped();
    if (const auto* shown = source.group(groupIndex)) {
        model.groupModel = CalendarViewGroupModel{shown->name};
        model.eventsViewModel =
            DayEventViewModel::blocks(dayEventsOf(shown->events, model.viewDate), model.viewDate);
    }
    return model;
}

CalendarViewModel DayControllerPresenter::expandedViewModel(int groupIndex) const {
    if (!userInterface()) return DayViewModel::placeholder();
    auto model = dayModel(groupIndex);
    model.isPreview = false;
    model.isGrouped = false;
    return model;
}

bool DayControllerPresenter::containsExpandedView() const {
    return isCollapsibleGrid();
}

CGFloat DayControllerPresenter::contentViewHeight() const {
    auto screen = userInterface();
    if (!screen || !screen->dataSource()) return 0;
    if (isCollapsibleGrid()) return 150;
    return screen->dataSource()->numberOfGroups() > 0 ? 1600 : 1560;
}

}  // namespace plexora
