/*
 * Holds the time-stamp core, which starts value and baseline equal and reads row text by path, and
 * the date field built on it with the form's details unchanged.
 */
#include "Form/LiveForm/ViewModel/DateViewModel.h"

#include <algorithm>
#include <cctype>

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

// The value is copied first and moved second. Members are initialized in the order of their
// declaration, so m_fieldValue has to stay declared before m_initialValue, or it would copy from a
// moved-from string.
TimeStampViewModel::TimeStampViewModel(const RIRavaRodidirov::FieldProtocol& field, std::string value,
                                       FormatDetails details)
    : FieldViewModelProtocol(FieldBaseViewModel(field)),
      formatDetails(std::move(details)),
      m_fieldValue(value),
      m_initialValue(std::move(value)) {}

std::optional<std::string> TimeStampViewModel::displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                                           const std::string& entryId,
                                                           const std::string& subFormLinkName) const {
    return rowTextValue(values, rowPath(subFormLinkName, entryId, fieldBase.linkName));
}

FormatDetails detailsForTimeFormat(FormatDetails details, const std::string& timeFormat) {
    // "HH:mm:ss" turns seconds on, "HH:mm" turns them off, whatever the form's details said
    // before.
    details.showSeconds = std::any_of(timeFormat.begin(), timeFormat.end(),
                                      [](unsigned char c) { return std::tolower(c) == 's'; });
    return details;
}

DateViewModel::DateViewModel(const RIRavaRodidirov::DateField& field, const FormatDetails& formDetails)
    : ClonableViewModel(field, field.value.value, formDetails), allowedDays(toDays(field.allowedDays)) {}

}  // namespace plexora
