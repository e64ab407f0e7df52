// The application document with its section list (the section-list answer and its cache):
// decoding what was encoded gives the same document.
#include "support/FuzzTarget.h"

#include "RIRavaRodidirov/SectionList.h"
#include "RIRavaRodidirov/SectionListCoding.h"

PLX_FUZZ_TARGET(section_list) {
    (void)RIRavaRodidirov::decodeOfflineFlag(input, "field_service");
    const auto list = RIRavaRodidirov::decodeSectionList(input);
    if (!list) return;
    const auto encoded = RIRavaRodidirov::encodeSectionList(*list);
    const auto again = RIRavaRodidirov::decodeSectionList(encoded);
    plxfuzz::check(again.hasValue(), "an encoded section list does not decode");
    plxfuzz::check(RIRavaRodidirov::encodeSectionList(*again) == encoded, "a section list changes on a round trip");
}
