/*
 * Builds the view model of a multi-line field by handing the field and its stored value to the
 * ClonableViewModel base.
 */
#include "Form/LiveForm/ViewModel/MultiLineViewModel.h"

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

MultiLineViewModel::MultiLineViewModel(const RIRavaRodidirov::MultiLineField& field)
    : ClonableViewModel(field, field.value.value) {}

}  // namespace plexora
