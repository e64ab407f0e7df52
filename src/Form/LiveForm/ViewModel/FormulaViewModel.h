/*
 * Holds a formula field's value as text, taken at construction, and looks up row text in values
 * passed in.
 */
#pragma once
// A value the server computes.

#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class FormulaViewModel final : public ClonableViewModel<FormulaViewModel> {
public:
    explicit FormulaViewModel(const RIRavaRodidirov::FormulaField& field);

    std::string fieldValue;

    // The mode is ignored: the estimate is 30 in each one.
    double estimatedHeight(FormViewMode) const override { return 30; }
    std::optional<std::string> displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                           const std::string& entryId,
                                           const std::string& subFormLinkName) const override;
};

}  // namespace plexora
