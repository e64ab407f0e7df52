#pragma once
// A group grid cell hosting one group's week.

#include "Calendar/CalendarGridCell.h"

namespace plexora {

class WeekView;

class CalendarWeekViewCell final : public CalendarGridCell {
public:
    explicit CalendarWeekViewCell(std::string reuseIdentifier = "calendar_weekview");
    ~CalendarWeekViewCell() override;

    WeekViewModel weekViewModel() const;
    // The hosted week, built on first use.
    WeekView& weekView();

private:
    std::shared_ptr<UIKit::UIView> makeHostedView(const std::shared_ptr<CalendarChildViewDelegate>& delegate) override;
    void showViewModel() override;

    std::shared_ptr<WeekView> m_weekView;
};

}  // namespace plexora
