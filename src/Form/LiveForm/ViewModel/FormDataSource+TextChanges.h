#pragma once
// The form data source's conversion of a typed text into a field's view
// model. It is a pure function so that the data source and the sub-form row
// library share it.

#include <string>

#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"

namespace plexora {

// A copy of the view model holding the text, or an empty handle when the
// text changes nothing or the kind takes no text. A phone number always
// comes back, and with `shouldMakeErrorChanges` its number is validated
// against the selected calling code; no other kind is validated here.
FieldViewModel textChanges(const FieldViewModel& viewModel, const std::string& fieldValue,
                           bool shouldMakeErrorChanges);

}  // namespace plexora
