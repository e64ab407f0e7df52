#pragma once
// Names and addresses brought in from a picked contact.

#include "Form/LiveForm/ViewModel/NameElements.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include <optional>

namespace Contacts {
struct CNContact;
}

namespace plexora {

NameElements nameElements(const Contacts::CNContact& contact);
// From the contact's first postal address; none when it has none.
std::optional<RIRavaRodidirov::AddressElements> addressElements(const Contacts::CNContact& contact);

}  // namespace plexora
