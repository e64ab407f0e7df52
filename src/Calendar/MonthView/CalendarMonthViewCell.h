#pragma once
// A group grid cell hosting one group's month.

#include "Calendar/CalendarGridCell.h"

namespace plexora {

class MonthView;

class CalendarMonthViewCell final : public CalendarGridCell {
public:
    explicit CalendarMonthViewCell(std::string reuseIdentifier = "calendar_monthview");
    ~CalendarMonthViewCell() override;

    MonthViewModel monthViewModel() const;
    // The hosted month, built on first use.
    MonthView& monthView();

private:
    std::shared_ptr<UIKit::UIView> makeHostedView(const std::shared_ptr<CalendarChildViewDelegate>& delegate) override;
    void showViewModel() override;

    std::shared_ptr<MonthView> m_monthView;
};

}  // namespace plexora
