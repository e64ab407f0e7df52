/*
 * Looks up six address parts by name, from the first address line to the country, and gives an
 * empty string for each part not found.
 */
#include "RIRavaRodidirov/AddressMapInfo.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"

namespace RIRavaRodidirov {

AddressElements AddressMapInfo::elements() const {
    const auto part = [&](const char* name) {
        const auto found = addressElements.find(name);
        return found == addressElements.end() ? std::string() : found->second;
    };
    return {part("addressLine1"), part("addressLine2"), part("city"),
            part("state"),        part("postalCode"),   part("country")};
}

}  // namespace RIRavaRodidirov
