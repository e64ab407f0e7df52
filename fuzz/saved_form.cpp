// A saved form (drafts, offline entries, the form store): what is encoded decodes the same.
#include "support/FuzzTarget.h"

#include "RIRavaRodidirov/Form/Services/FormCoding.h"

PLX_FUZZ_TARGET(saved_form) {
    using RIRavaRodidirov::FormEncoderItem;
    const auto item = FormEncoderItem::decode(input);
    if (!item) return;
    const auto encoded = item->encoded();
    const auto again = FormEncoderItem::decode(encoded);
    plxfuzz::check(again.hasValue(), "an encoded saved form does not decode");
    plxfuzz::check(again->encoded() == encoded, "a saved form changes on a round trip");
}
