/*
 * Builds the date-time view model on the shared time-stamp core.
 */
#include "Form/LiveForm/ViewModel/DateTimeViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

// The allowed window is built from the base's formatDetails, already adjusted to the field's time
// format, and not from formDetails; bases are initialized before members.
DateTimeViewModel::DateTimeViewModel(const RIRavaRodidirov::DateTimeField& field,
                                     const FormatDetails& formDetails)
    : ClonableViewModel(field, field.value.value, detailsForTimeFormat(formDetails, field.timeFormat)),
      allowedDays(toDays(field.allowedDays)),
      allowedTime(field.allowedHours, formatDetails),
      minuteInterval(field.minuteInterval) {}

}  // namespace plexora
