#pragma once
// A recently picked address: its display text, position and the address
// parts (street, city, …) by name.

#include <map>
#include <string>

namespace RIRavaRodidirov {

struct AddressMapInfo {
    std::string displayName;
    double latitude = 0;
    double longitude = 0;
    std::map<std::string, std::string> addressElements;

    bool operator==(const AddressMapInfo&) const = default;
};

}  // namespace RIRavaRodidirov
