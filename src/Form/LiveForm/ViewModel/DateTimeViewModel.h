#pragma once
// Date-time fields: a date and a time of day, with allowed days, an allowed
// time window and the minute step of the picker.

#include "Form/LiveForm/ViewModel/DateViewModel.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class DateTimeViewModel final : public ClonableViewModel<DateTimeViewModel, TimeStampViewModel> {
public:
    DateTimeViewModel(const RIRavaRodidirov::DateTimeField& field, const FormatDetails& formDetails);

    std::vector<Day> allowedDays;
    AllowedTimeWindow allowedTime;
    int minuteInterval = 1;
};

}  // namespace plexora
