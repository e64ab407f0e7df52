#pragma once
// Single-select fields: drop-down, radio, users single-select and integration.

#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class RadioDropDownViewModel final : public ClonableViewModel<RadioDropDownViewModel, ChoiceViewModelProtocol> {
public:
    // Users and integration fields are lookups without an "other" entry;
    // other single-select fields take their own lookup and inline settings.
    explicit RadioDropDownViewModel(const RIRavaRodidirov::SingleSelectChoiceFieldBase& field);
};

}  // namespace plexora
