#include "Form/Pickers/ChoiceSelectionDelegate.h"

#include "RIRavaRodidirov/Form/Services/FormServices.h"

namespace plexora {

ChoiceSelectionDelegate::~ChoiceSelectionDelegate() = default;
PhoneCodeSelectionDelegate::~PhoneCodeSelectionDelegate() = default;
PrefixSelectionDelegate::~PrefixSelectionDelegate() = default;
CountrySelectionDelegate::~CountrySelectionDelegate() = default;

void ChoiceSelectionDelegate::fetchChoices(int, const FieldViewModel&) {}
void ChoiceSelectionDelegate::fetchSearchChoices(int, const FieldViewModel&, const std::string&) {}
void ChoiceSelectionDelegate::fetchSearchChoices(
    int, const FieldViewModel&, const std::vector<RIRavaRodidirov::IntegrationSearchCriteria>&) {}
std::optional<RIRavaRodidirov::LookUpAPIConfiguration> ChoiceSelectionDelegate::lookupAssistant(
    const FieldViewModel&) const {
    return std::nullopt;
}
void ChoiceSelectionDelegate::submittedLookupChoice(const RIRavaRodidirov::Choice&,
                                                    const RIRavaRodidirov::FieldAccessPath&) {}
void ChoiceSelectionDelegate::dismissedLookupChoice(const RIRavaRodidirov::Choice&,
                                                    const RIRavaRodidirov::FieldAccessPath&) {}
void ChoiceSelectionDelegate::fetchAdvancedLookupDisplayFields(const FieldViewModel&) {}
bool ChoiceSelectionDelegate::shouldLocallySearch(const RIRavaRodidirov::FieldAccessPath&) const {
    return false;
}

}  // namespace plexora
