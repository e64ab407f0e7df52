#pragma once
// A yes/no switch.

#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class DecisionBoxViewModel final : public ClonableViewModel<DecisionBoxViewModel> {
public:
    explicit DecisionBoxViewModel(const RIRavaRodidirov::DecisionBox& field);

    bool fieldValue = false;

    double estimatedHeight(FormViewMode) const override { return 30; }
    // "true" or "false" from the row's decision value; none without one.
    std::optional<std::string> displayText(const RIRavaRodidirov::FieldValueDictionary& values,
                                           const std::string& entryId,
                                           const std::string& subFormLinkName) const override;
};

}  // namespace plexora
