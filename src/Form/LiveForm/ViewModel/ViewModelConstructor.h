#pragma once
// Turns a core field into the view model of its kind. Six kinds have none
// (auto number, external link, section, pick list, new radio, unknown); the
// sub-form kind's view model belongs to the sub-form library.

#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "Form/LiveForm/ViewModel/FormatDetails.h"

namespace plexora {

struct ViewModelConstructor {
    static FieldViewModel viewModel(const RIRavaRodidirov::FieldProtocol& field, const FormatDetails& formatDetails);
};

}  // namespace plexora
