#pragma once
// Names and addresses brought in from a picked contact, and the part of one
// that each text box of a name or address field takes.

#include "Form/LiveForm/ViewModel/NameElements.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include <optional>

namespace Contacts {
struct CNContact;
}

namespace plexora {

enum class SubFieldViewType : unsigned char;

NameElements nameElements(const Contacts::CNContact& contact);
// From the contact's first postal address; none when it has none.
std::optional<RIRavaRodidirov::AddressElements> addressElements(const Contacts::CNContact& contact);

// The text a box of the kind takes from a whole address or name (lines,
// city, state and postal code; first and last name and suffix); none for
// the choice boxes (country, prefix) and the kinds of other fields.
const std::string* elementText(SubFieldViewType box, const RIRavaRodidirov::AddressElements& address);
const std::string* elementText(SubFieldViewType box, const NameElements& name);

}  // namespace plexora
