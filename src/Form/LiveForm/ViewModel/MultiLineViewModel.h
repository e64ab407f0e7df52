/*
 * Declares the multi-line text view model, which adds only a constructor to what its
 * TextValueViewModel base provides.
 */
#pragma once
// Multi-line text fields.

#include "Form/LiveForm/ViewModel/TextValueViewModel.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class MultiLineViewModel final : public ClonableViewModel<MultiLineViewModel, TextValueViewModel> {
public:
    explicit MultiLineViewModel(const RIRavaRodidirov::MultiLineField& field);
};

}  // namespace plexora
