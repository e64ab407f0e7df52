#pragma once
// Date, date-time and time fields share this core: the value as text with its
// baseline, the estimate of the time-stamp cells and the row text.

#include <vector>

#include "Form/LiveForm/ViewModel/AllowedTime.h"
#include "Form/LiveForm/ViewModel/Day.h"
#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/OnUserInputChangeProtocol.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class TimeStampViewModel : public FieldViewModelProtocol, public OnUserInputChangeProtocol {
public:
    FormatDetails formatDetails;

    const std::string& fieldValue() const override { return m_fieldValue; }
    void setFieldValue(std::string value) override { m_fieldValue = std::move(value); }
    const std::string& initialValue() const override { return m_initialValue; }
    void setInitialValue(std::string value) override { m_initialValue = std::move(value); }

    double estimatedHeight(FormViewMode) const override { return simpleCellEstimatedHeight(fieldBase); }
    std::optional<std::string> displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                           const std::string& entryId,
                                           const std::string& subFormLinkName) const override;

protected:
    TimeStampViewModel(const RIRavaRodidirov::FieldProtocol& field, std::string value, FormatDetails details);

    std::string m_fieldValue;
    std::string m_initialValue;
};

// A copy of the form's details whose seconds flag follows a time format:
// on when the format, lower-cased, contains "s".
FormatDetails detailsForTimeFormat(FormatDetails details, const std::string& timeFormat);

class DateViewModel final : public ClonableViewModel<DateViewModel, TimeStampViewModel> {
public:
    DateViewModel(const RIRavaRodidirov::DateField& field, const FormatDetails& formDetails);

    std::vector<Day> allowedDays;
};

}  // namespace plexora
