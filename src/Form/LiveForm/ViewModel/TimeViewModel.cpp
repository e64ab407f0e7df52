#include "Form/LiveForm/ViewModel/TimeViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

TimeViewModel::TimeViewModel(const RIRavaRodidirov::TimeField& field, const FormatDetails& formDetails)
    : ClonableViewModel(field, field.value.value, detailsForTimeFormat(formDetails, field.timeFormat)),
      minuteInterval(field.minuteInterval),
      allowedTime(field.allowedHours, formatDetails) {}

}  // namespace plexora
