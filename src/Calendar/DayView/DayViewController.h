#pragma once
// The calendar's day content: an endless pager of day timelines, one day
// module per page built from the calendar report's events of that date;
// the content presenter also answers the group grid's questions about a
// grouped calendar's days.

#include "Calendar/CalendarContentPresenter.h"
#include "Calendar/CalendarContentViewController.h"
#include "Calendar/DayView/DayEventModel.h"

#include <memory>

namespace plexora {

class DayViewController final : public CalendarContentViewController {
public:
    DayViewController(std::shared_ptr<CalendarDataSource> dataSource, Foundation::Date viewDate);
    ~DayViewController() override;

    std::string className() const override { return "DayViewController"; }
};

class DayControllerPresenter final : public CalendarContentPresenter {
public:
    DayControllerPresenter();
    ~DayControllerPresenter() override;

    // The page of a date: the whole report's events of that day.
    std::shared_ptr<UIKit::UIView> view(Foundation::Date date) override;

    // --- The group grid's questions ---------------------------------------------------------
    // A group's day at the screen's date: collapsed on phones, or expanded.
    CalendarViewModel viewModel(int groupIndex) const override { return dayModel(groupIndex); }
    CalendarViewModel expandedViewModel(int groupIndex) const override;
    bool containsExpandedView() const override;
    UIKit::CGFloat contentViewHeight() const override;
    UIKit::CGFloat expandedViewHeight() const override { return 1600; }

private:
    bool isCollapsibleGrid() const;
    DayViewModel dayModel(int groupIndex) const;
};

}  // namespace plexora
