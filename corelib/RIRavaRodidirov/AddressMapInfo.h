#pragma once
// A place for an address field: its display text, position and the six
// address parts (street, city, …).

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include <string>

namespace RIRavaRodidirov {

struct AddressMapInfo {
    std::string displayName;
    double latitude = 0;
    double longitude = 0;
    AddressElements addressElements;

    bool operator==(const AddressMapInfo&) const = default;
};

}  // namespace RIRavaRodidirov
