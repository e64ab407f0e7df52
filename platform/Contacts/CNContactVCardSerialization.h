#pragma once
// Contacts read from vCard data (versions 2.1, 3.0 and 4.0 as phones write
// them): folded lines, backslash escapes, grouped properties and several
// cards in one file. Only the parts a contact carries here are read: N,
// ORG, TEL, EMAIL and ADR.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Contacts/CNContact.h"

namespace Contacts {

class CNContactVCardSerialization {
public:
    // The cards in order; none when the data holds no complete card.
    static std::optional<std::vector<CNContact>> contactsWithData(const std::vector<std::uint8_t>& data);
};

}  // namespace Contacts
