// JSON documents as the system reads them (JSONSerialization, over nlohmann's parser): reading
// what it wrote gives back the same text.
#include "support/FuzzTarget.h"

#include "Foundation/JSONSerialization.h"

PLX_FUZZ_TARGET(json) {
    using Foundation::JSONSerialization;
    const auto value = JSONSerialization::jsonObject(input, {.fragmentsAllowed = true});
    if (!value) return;
    const auto written = JSONSerialization::string(*value, {.sortedKeys = false, .fragmentsAllowed = true});
    if (!written) return;
    const auto again = JSONSerialization::jsonObject(*written, {.fragmentsAllowed = true});
    plxfuzz::check(again.hasValue(), "written JSON does not read back");
    const auto rewritten = JSONSerialization::string(*again, {.sortedKeys = false, .fragmentsAllowed = true});
    plxfuzz::check(rewritten && *rewritten == *written, "JSON changes on a second round trip");
}
