/*
 * Connects the calendar's shared content screen to the week module. The controller merely fixes
 * the view type to week, while the presenter reads the screen's data source on each call and turns
 * it into week models, either for a full page or for one group's week. Since nothing is cached
 * here, a later call sees the data source as it then is.
 */
#include "Calendar/WeekView/WeekViewController.h"

#include "Calendar/CalendarDataSource.h"
#include "Calendar/WeekView/WeekRouter.h"
#include "Extensions/UIDevice+Idiom.h"

#include "UIKit/UIView.h"

namespace plexora {

using namespace UIKit;

WeekViewController::WeekViewController(std::shared_ptr<CalendarDataSource> dataSource,
                                       Foundation::Date viewDate)
    : CalendarContentViewController(std::move(dataSource), viewDate, CalendarViewType::Week) {}

WeekViewController::~WeekViewController() = default;

// --- The presenter -------------------------------------------------------------------------------

WeekControllerPresenter::WeekControllerPresenter() : CalendarContentPresenter(CalendarViewType::Week) {}
WeekControllerPresenter::~WeekControllerPresenter() = default;

std::shared_ptr<UIView> WeekControllerPresenter::view(Foundation::Date date) {
    auto screen = userInterface();
    // A screen that is gone or has no data yet gets a blank page, so the caller always has a view
    // to place.
    if (!screen || !screen->dataSource()) return UIView::make();
    const auto& source = *screen->dataSource();
    // The page carries no group. Its rows share the view's height unless the calendar is embedded,
    // where WeekView::cellHeight measures by the screen instead.
    WeekViewModel model(std::nullopt, date,
                        WeekEventsViewModel::weekEventsViewModels(source.eventsDictionary()),
                        source.weekStartsOn(), {.isGrouped = false, .fitToView = !source.isEmbededCalendar});
    return WeekRouter::createModule(model, std::weak_ptr<WeekViewDelegate>(delegate()));
}

CalendarViewModel WeekControllerPresenter::viewModel(int groupIndex) const {
    auto screen = userInterface();
    if (!screen || !screen->dataSource()) return WeekViewModel::placeholder();
    const auto& source = *screen->dataSource();
    std::optional<CalendarViewGroupModel> group;
    std::optional<std::vector<WeekEventsViewModel>> events;
    // An index without a group leaves both values empty; the model then still has its seven dates,
    // but no header and no chips.
    if (const auto* shown = source.group(groupIndex)) {
        group = CalendarViewGroupModel{shown->name};
        events = WeekEventsViewModel::weekEventsViewModels(shown->events.dictionary());
    }
    return WeekViewModel(group, screen->currentViewDate(), std::move(events), source.weekStartsOn(),
                         {.isGrouped = source.isGrouped(), .fitToView = true});
}

CGFloat WeekControllerPresenter::contentViewHeight() const {
    auto screen = userInterface();
    if (!screen || !screen->dataSource()) return 0;
    if (!isPadIdiom() && !screen->dataSource()->isEmbededCalendar) {
        // Layout is forced first, since the bounds could otherwise be those from before a pending
        // layout pass.
        auto view = screen->contentController().view();
        view->layoutIfNeeded();
        return view->bounds().height();
    }
    return WeekViewConstants::groupWeekHeight + CalendarConstants::groupHeaderHeight;
}

}  // namespace plexora
