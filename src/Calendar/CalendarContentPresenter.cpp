/*
 * Passes a settled date on to the screen and the delegate, skipping whichever is gone.
 */
#include "Calendar/CalendarContentPresenter.h"

#include "Calendar/CalendarDataSource.h"

namespace plexora {

CalendarContentPresenter::~CalendarContentPresenter() = default;

void CalendarContentPresenter::transitionCompleted(TransitionDirection, Foundation::Date date,
                                                   const std::shared_ptr<UIKit::UIView>&) {
    // The screen goes first, so a delegate that reads its date back sees the new one.
    if (auto screen = userInterface()) screen->setCurrentViewDate(date);
    if (auto listener = delegate()) listener->viewTransitionCompled(m_viewType, date);
}

bool CalendarContentPresenter::isEmptyGrid() const {
    auto screen = userInterface();
    // A missing screen or data source counts as empty.
    return !screen || !screen->dataSource() || screen->dataSource()->isEmptyGrid();
}

}  // namespace plexora
