#pragma once
// The data of one month page: the week-days row's share (its first date
// and alignment), the layout's share and the view model, with the month's
// events by day (read once, kept) and the day lookups the cells make.

#include "Calendar/MonthView/MonthViewModel.h"

#include "UIKit/NSAttributedString.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

struct WeekDaysRowDataSource {
    MonthViewModel viewModel;
    // Right on a tablet without a group, else centred.
    UIKit::NSTextAlignment dayAlignment() const;
    // The first grid date, or now when there is none.
    Foundation::Date weekStartDate() const;
};

struct MonthFlowLayoutHelper {
    MonthViewModel viewModel;
};

class MonthDataSource {
public:
    explicit MonthDataSource(const MonthViewModel& viewModel)
        : headerDataSource{viewModel}, flowLayoutHelper{viewModel}, viewModel(viewModel) {}

    WeekDaysRowDataSource headerDataSource;
    MonthFlowLayoutHelper flowLayoutHelper;
    MonthViewModel viewModel;

    const MonthViewModel::EventsByDay& eventsDictionary() const;
    // Whether some day of the map is the date's day.
    bool containsEvent(Foundation::Date date) const;
    // The events stored under exactly that date, in the calendar's order.
    std::optional<std::vector<RIRavaRodidirov::Reports::Event>> events(Foundation::Date date) const;

private:
    mutable std::shared_ptr<const MonthViewModel::EventsByDay> m_eventsDictionary;
};

}  // namespace plexora
