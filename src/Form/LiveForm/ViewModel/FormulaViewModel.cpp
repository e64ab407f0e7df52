/*
 * Builds the view model of a formula field and finds its text for a sub-form row.
 */
#include "Form/LiveForm/ViewModel/FormulaViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

FormulaViewModel::FormulaViewModel(const RIRavaRodidirov::FormulaField& field)
    : ClonableViewModel(FieldBaseViewModel(field)), fieldValue(field.value.value) {}

std::optional<std::string> FormulaViewModel::displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                                         const std::string& entryId,
                                                         const std::string& subFormLinkName) const {
    // The text comes from the given values at the row's path, not from the stored fieldValue.
    return rowTextValue(values, rowPath(subFormLinkName, entryId, fieldBase.linkName));
}

}  // namespace plexora
