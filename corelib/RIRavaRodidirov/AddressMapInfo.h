#pragma once
// A recently picked address: its display text, position and the address
// parts (street, city, …) by name.

#include <map>
#include <string>

namespace RIRavaRodidirov {

struct AddressElements;

struct AddressMapInfo {
    std::string displayName;
    double latitude = 0;
    double longitude = 0;
    std::map<std::string, std::string> addressElements;

    // The parts by their names as an address field takes them; a part the
    // place lacks is empty.
    AddressElements elements() const;

    bool operator==(const AddressMapInfo&) const = default;
};

}  // namespace RIRavaRodidirov
