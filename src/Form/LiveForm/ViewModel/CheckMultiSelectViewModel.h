#pragma once
// Multi-select fields: multi-select, check box and users multi-select.

#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class CheckMultiSelectViewModel final
    : public ClonableViewModel<CheckMultiSelectViewModel, ChoiceViewModelProtocol> {
public:
    explicit CheckMultiSelectViewModel(const RIRavaRodidirov::MultiSelectChoiceFieldBase& field);
};

}  // namespace plexora
