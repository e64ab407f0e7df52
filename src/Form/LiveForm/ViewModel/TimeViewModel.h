#pragma once
// Time fields: a time of day with an allowed window and a minute step.

#include "Form/LiveForm/ViewModel/DateViewModel.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class TimeViewModel final : public ClonableViewModel<TimeViewModel, TimeStampViewModel> {
public:
    TimeViewModel(const RIRavaRodidirov::TimeField& field, const FormatDetails& formDetails);

    int minuteInterval = 1;
    AllowedTimeWindow allowedTime;
};

}  // namespace plexora
