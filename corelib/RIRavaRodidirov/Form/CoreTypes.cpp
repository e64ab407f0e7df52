#include "RIRavaRodidirov/Form/CoreTypes.h"

namespace RIRavaRodidirov {

std::string AddressElements::stringValue() const {
    std::string out;
    for (const std::string* part : {&addressLine1, &addressLine2, &city, &state, &country, &postalCode}) {
        if (part->empty()) continue;
        if (!out.empty()) out += ", ";
        out += *part;
    }
    return out;
}

}  // namespace RIRavaRodidirov
