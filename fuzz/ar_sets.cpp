// An application's ar/sets.json through the AR download service a page's AR element uses: the
// sets asked for, their markers, and each model's archive (unpacked by no cacher here: the
// archives have their own harness).
#include "support/FuzzTarget.h"
#include "support/SampleBackend.h"

#include "RIRavaRodidirov/ARCacherDelegate.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/JSONReading.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

#include "Foundation/Data.h"

#include <nlohmann/json.hpp>

#include <map>

PLX_FUZZ_TARGET(ar_sets) {
    using namespace RIRavaRodidirov;
    plxfuzz::SampleDocumentInPlace document("apps/plexora_demo/field_service/ar/sets.json", input);
    const auto backend = plxfuzz::freshSampleBackend();
    const Reports::PageInfo page{"plexora_demo", "field_service", "Equipment", std::nullopt, std::nullopt};
    // Two fixed ids are asked for whatever the input holds. String ids found in it are appended,
    // so sets with ids "7" and "9" give "101,102,7,9".
    std::string ids = "101,102";
    // Input that does not parse, is no object or has no "sets" array adds no ids, but the requests
    // below still run.
    if (auto parsed = jsonreading::parse(input, "sets.json"); parsed && parsed->is_object())
        if (const auto* sets = jsonreading::find(*parsed, "sets"); sets && sets->is_array())
            for (const auto& set : *sets)
                if (const auto* id = jsonreading::find(set, "id"); id && id->is_string())
                    ids += "," + jsonreading::textValue(*id, "id");
    // Each pass makes one request: the whole list, a single id, then an empty string.
    for (const auto& asked : {ids, std::string("101"), std::string()}) {
        const auto sets = plxfuzz::answerOf<std::vector<ARSet>>(
            [&](auto done) { backend->fetchARSetDetails(asked, page, std::move(done)); });
        // The outer value tells whether an answer came at all, the inner one whether it holds
        // sets. Only a missing answer fails the check; an answer without sets moves on to the next
        // request.
        plxfuzz::check(sets.has_value(), "the AR sets do not answer");
        if (!*sets) continue;
        (void)plxfuzz::answerOf<std::map<std::string, Foundation::Data>>([&](auto done) {
            backend->downloadARMarkerDetails(asked, **sets, page, nullptr, std::move(done));
        });
        for (const auto& set : **sets)
            for (const auto& model : set.models)
                (void)plxfuzz::answerOf<Foundation::Data>([&](auto done) {
                    backend->downloadARModelAssets(model.fileURL, "", page, nullptr, std::move(done));
                });
    }
}
