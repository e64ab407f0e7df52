#pragma once
// One edit as a cell reports it: the field it goes to (a field, a sub-field of
// a name or address, a sub-form row's field) and the value. The presenter
// hands the same value to the data source, which updates the field's view
// model, and to the interactor, which writes the form's field, so the screen
// and the form read one value.

#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/FieldValues.h"

#include <optional>
#include <string>

namespace plexora {

struct FormEditValue {
    RIRavaRodidirov::FieldAccessPath path;
    RIRavaRodidirov::InputValues value;

    bool operator==(const FormEditValue&) const = default;
};

// How the data source takes an edit, named where it is made
// (`{.makeErrorChanges = false}`): whether the value is checked as it comes in
// (a phone number against its calling code), whether a sub-field's edit may
// show or hide other parts of its field (an image field's URL), and whether
// the answer says if the on-user-input workflow runs now.
struct FormEditOptions {
    bool makeErrorChanges = true;
    bool makeVisibilityChanges = true;
    bool makeOnUserInputChanges = true;
};

// What an edit of a phone number changes, read once for the view model and
// the form: the typed number, the picked calling code, or both.
struct PhoneEdit {
    std::optional<std::string> number;
    bool changesCallingCode = false;
    // With changesCallingCode: the new code; none for a code that is not known.
    std::optional<RIRavaRodidirov::Choice> callingCode;
};

// None for a value a phone number does not take, and for a choice with
// nothing picked: such an edit changes nothing.
std::optional<PhoneEdit> phoneEdit(const RIRavaRodidirov::InputValues& value);

}  // namespace plexora
