/*
 * Holds the switch's current value and turns the decision stored for a row into text.
 */
#include "Form/LiveForm/ViewModel/DecisionBoxViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

DecisionBoxViewModel::DecisionBoxViewModel(const RIRavaRodidirov::DecisionBox& field)
    : ClonableViewModel(FieldBaseViewModel(field)), fieldValue(field.value.value) {}

// Reads the row's entry in `values` and not fieldValue, so a stored "no" gives "false" while a row
// without a decision gives no text at all.
std::optional<std::string> DecisionBoxViewModel::displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                                             const std::string& entryId,
                                                             const std::string& subFormLinkName) const {
    const auto* decision = valueInRow<RIRavaRodidirov::DecisionFieldValue>(values, entryId, subFormLinkName);
    if (!decision) return std::nullopt;
    return decision->value ? "true" : "false";
}

}  // namespace plexora
