// The legacy offline archives that the first start after an upgrade migrates (keyed archives
// in XML or binary property lists): what is decoded encodes, and reads back the same.
#include "support/FuzzTarget.h"

#include "OfflineMigration/LegacyKeyedArchive.h"

#include "Foundation/Data.h"

PLX_FUZZ_TARGET(legacy_archive) {
    using plexora::LegacyKeyedArchive;
    const auto value = LegacyKeyedArchive::decode(Foundation::Data(input.data(), input.size()), "root");
    if (!value) return;
    const auto encoded = LegacyKeyedArchive::encode(*value, "root");
    if (!encoded) return;
    const auto again = LegacyKeyedArchive::decode(*encoded, "root");
    plxfuzz::check(again.hasValue(), "an encoded legacy archive does not decode");
    const auto reencoded = LegacyKeyedArchive::encode(*again, "root");
    plxfuzz::check(reencoded && *reencoded == *encoded, "a legacy archive changes on a round trip");
}
