#pragma once
// Multi-line text fields.

#include "Form/LiveForm/ViewModel/TextValueViewModel.h"

namespace RIRavaRodidirov {
class MultiLineField;
}

namespace plexora {

class MultiLineViewModel final : public ClonableViewModel<MultiLineViewModel, TextValueViewModel> {
public:
    explicit MultiLineViewModel(const RIRavaRodidirov::MultiLineField& field);
};

}  // namespace plexora
