// Property lists, XML and binary (the bundle's Info.plist, stored user defaults, the legacy
// archives' container): what is written reads back, and writing that again gives the same
// bytes, in both formats.
#include "support/FuzzTarget.h"

#include "Foundation/Data.h"
#include "Foundation/PropertyListSerialization.h"

PLX_FUZZ_TARGET(property_list) {
    using Foundation::PropertyListSerialization;
    using Format = PropertyListSerialization::Format;
    const auto value = PropertyListSerialization::propertyList(Foundation::Data(input.data(), input.size()));
    if (!value) return;
    for (const auto format : {Format::xml, Format::binary}) {
        const auto written = PropertyListSerialization::data(*value, format);
        if (!written) continue;
        const auto again = PropertyListSerialization::propertyList(*written);
        plxfuzz::check(again.hasValue(), "a written property list does not read back");
        const auto rewritten = PropertyListSerialization::data(*again, format);
        plxfuzz::check(rewritten && *rewritten == *written, "a property list changes on a round trip");
    }
}
