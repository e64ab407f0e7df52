#pragma once
// The calendar's week content: an endless pager of weeks, one week
// module per page built from the calendar report's events containing the date;
// the content presenter also answers the group grid's questions about a
// grouped calendar's weeks.

#include "Calendar/CalendarContentPresenter.h"
#include "Calendar/CalendarContentViewController.h"
#include "Calendar/WeekView/WeekViewModel.h"

#include <memory>

namespace plexora {

class WeekViewController final : public CalendarContentViewController {
public:
    WeekViewController(std::shared_ptr<CalendarDataSource> dataSource, Foundation::Date viewDate);
    ~WeekViewController() override;

    std::string className() const override { return "WeekViewController"; }
};

class WeekControllerPresenter final : public CalendarContentPresenter {
public:
    WeekControllerPresenter();
    ~WeekControllerPresenter() override;

    // The page of the week holding a date, with the whole report's events.
    std::shared_ptr<UIKit::UIView> view(Foundation::Date date) override;

    // --- The group grid's questions ---------------------------------------------------------
    // A group's week at the screen's date.
    CalendarViewModel viewModel(int groupIndex) const override;
    UIKit::CGFloat contentViewHeight() const override;
};

}  // namespace plexora
