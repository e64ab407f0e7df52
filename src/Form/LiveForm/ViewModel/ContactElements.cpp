/*
 * Copies a contact's name and front postal address into the core's element structs, and hands out
 * one string of such a struct for a given kind of box. The element type picks the elementText
 * overload, so an address box asked of a name falls through to null, and the other way round.
 */
#include "Form/LiveForm/ViewModel/ContactElements.h"

#include "Form/LiveForm/ViewModel/SubFieldViewModel.h"

#include "Contacts/CNContact.h"

namespace plexora {

NameElements nameElements(const Contacts::CNContact& contact) {
    // Filled by position, so the order here has to follow the order in which NameElements takes
    // its parts.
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

// The pointer refers into the caller's address and is good only while that object lives. A part
// that is empty still gives a pointer, to an empty string, unlike the null for a box that takes
// nothing.
const std::string* elementText(SubFieldViewType box, const RIRavaRodidirov::AddressElements& address) {
    switch (box) {
        case SubFieldViewType::addressLine1:
            return &address.addressLine1;
        case SubFieldViewType::addressLine2:
            return &address.addressLine2;
        case SubFieldViewType::districtCity:
            return &address.city;
        case SubFieldViewType::state:
            return &address.state;
        case SubFieldViewType::postal_code:
            return &address.postalCode;
        default:
            return nullptr;
    }
}

const std::string* elementText(SubFieldViewType box, const NameElements& name) {
    switch (box) {
        case SubFieldViewType::firstName:
            return &name.firstName;
        case SubFieldViewType::lastName:
            return &name.lastName;
        case SubFieldViewType::suffix:
            return &name.suffix;
        default:
            return nullptr;
    }
}

}  // namespace plexora
