#include "Form/LiveForm/ViewModel/ContactElements.h"

#include "Contacts/CNContact.h"

namespace plexora {

NameElements nameElements(const Contacts::CNContact& contact) {
    return NameElements{contact.namePrefix, contact.givenName, contact.familyName, contact.nameSuffix};
}

std::optional<RIRavaRodidirov::AddressElements> addressElements(const Contacts::CNContact& contact) {
    if (contact.postalAddresses.empty()) return std::nullopt;
    const Contacts::CNPostalAddress& address = contact.postalAddresses.front().value;
    RIRavaRodidirov::AddressElements elements;
    elements.addressLine1 = address.street;
    elements.addressLine2 = address.subLocality;
    elements.city = address.city;
    elements.state = address.state;
    elements.postalCode = address.postalCode;
    elements.country = address.country;
    return elements;
}

}  // namespace plexora
