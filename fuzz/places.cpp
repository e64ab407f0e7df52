// The sample's places.json through the location search of a map report.
#include "support/FuzzTarget.h"
#include "support/SampleBackend.h"

#include "RIRavaRodidirov/Report/ChildReport.h"

// Runs three searches in turn on one backend, so a later search meets whatever state the earlier
// ones left.
PLX_FUZZ_TARGET(places) {
    using namespace RIRavaRodidirov;
    plxfuzz::SampleDocumentInPlace document("places.json", input);
    const auto backend = plxfuzz::freshSampleBackend();
    for (const char* search : {"a", "e", "Park"}) {
        const auto found = plxfuzz::answerOf<std::vector<Reports::LocationInfo>>(
            [&](auto done) { backend->fetchLocations(search, 10, std::move(done)); });
        // An empty list or an error passes here; only a search without an answer fails.
        plxfuzz::check(found.has_value(), "the location search does not answer");
    }
}
