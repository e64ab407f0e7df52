#pragma once
// A group grid cell hosting one group's day: a summary until the grid
// expands it.

#include "Calendar/CalendarGridCell.h"

namespace plexora {

class DayView;

class CalendarDayViewCell final : public CalendarGridCell {
public:
    explicit CalendarDayViewCell(std::string reuseIdentifier = "calendar_dayview");
    ~CalendarDayViewCell() override;

    DayViewModel dayViewModel() const;
    // The hosted day, built on first use.
    DayView& dayView();

private:
    std::shared_ptr<UIKit::UIView> makeHostedView(const std::shared_ptr<CalendarChildViewDelegate>& delegate) override;
    void showViewModel() override;

    std::shared_ptr<DayView> m_dayView;
};

}  // namespace plexora
