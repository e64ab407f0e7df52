// The sample's addresses.json through the address field's lookups: by its parts, by a point and
// by a search text.
#include "support/FuzzTarget.h"
#include "support/SampleBackend.h"

#include "RIRavaRodidirov/AddressMapInfo.h"

PLX_FUZZ_TARGET(addresses) {
    using namespace RIRavaRodidirov;
    plxfuzz::SampleDocumentInPlace document("addresses.json", input);
    const auto backend = plxfuzz::freshSampleBackend();
    const auto found = backend->sampleAddresses("a", 10);
    AddressElements city;
    city.city = "Springfield";
    (void)backend->sampleAddress(city);
    // An unreadable document is an error, with no addresses to look up.
    if (found) {
        for (const auto& address : *found) {
            (void)backend->sampleAddress(address.addressElements);
            (void)backend->sampleAddress(address.latitude, address.longitude);
        }
    }
    (void)backend->sampleAddress(0.0, 0.0);
}
