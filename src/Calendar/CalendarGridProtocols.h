#pragma once
// The group grid of a grouped calendar: one cell per calendar group, each
// hosting a whole month, week or day module of that group. What the grid
// asks the content presenter, what the contents reach of the grid, and
// what every grid cell takes.

#include "Calendar/DayView/DayEventModel.h"
#include "Calendar/MonthView/MonthViewModel.h"
#include "Calendar/WeekView/WeekViewModel.h"

#include "UIKit/Geometry.h"

#include <memory>
#include <optional>
#include <variant>

namespace plexora {

class CalendarChildViewDelegate;

// One period of one group, as the content of its view type shows it.
using CalendarViewModel = std::variant<MonthViewModel, WeekViewModel, DayViewModel>;

class CalendarGridViewInputProtocols {
public:
    virtual ~CalendarGridViewInputProtocols();
    virtual bool isEmptyGrid() const = 0;
    virtual int numberOfItems() const = 0;
    virtual int maxNumberOfItemsPerRow() const = 0;
    virtual UIKit::CGFloat expandedViewHeight() const = 0;
    virtual UIKit::CGFloat contentViewHeight() const = 0;
    virtual bool containsExpandedView() const = 0;
    virtual CalendarViewType calendarViewType() const = 0;
    virtual CalendarViewModel expandedViewModel(int index) const = 0;
    virtual CalendarViewModel viewModel(int index) const = 0;
};

class CalendarGridViewProtocol {
public:
    virtual ~CalendarGridViewProtocol();
    // Shows every group again from the input's models.
    virtual void refresh() = 0;
    // Returns the expanded group to its summary.
    virtual void collapseCell() = 0;
};

// A grid cell: the grid sets its delegate, then its view model. The cell
// builds its module on first use, with the delegate it has then.
class CalendarGridCellProtocol {
public:
    virtual ~CalendarGridCellProtocol();
    virtual const std::optional<CalendarViewModel>& viewModel() const = 0;
    virtual void setViewModel(std::optional<CalendarViewModel> viewModel) = 0;
    virtual std::shared_ptr<CalendarChildViewDelegate> delegate() const = 0;
    virtual void setDelegate(std::weak_ptr<CalendarChildViewDelegate> delegate) = 0;
};

}  // namespace plexora
