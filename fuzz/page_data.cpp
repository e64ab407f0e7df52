// A markup page's data document (pages/<linkName>.json) through the page's elements: the
// external data they ask for by id and the functions its buttons run.
#include "support/FuzzTarget.h"
#include "support/SampleBackend.h"

#include "RIRavaRodidirov/JSONReading.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

#include <nlohmann/json.hpp>

#include <map>

PLX_FUZZ_TARGET(page_data) {
    using namespace RIRavaRodidirov;
    plxfuzz::SampleDocumentInPlace document("apps/plexora_demo/field_service/pages/Dashboard.json", input);
    const auto backend = plxfuzz::freshSampleBackend();
    const Reports::PageInfo dashboard{"plexora_demo", "field_service", "Dashboard", std::nullopt, std::nullopt};
    // The ids and names the input holds, beside a few it may not.
    std::vector<std::string> ids{"visits", "a", ""}, functions{"a", "refresh", ""};
    if (auto parsed = jsonreading::parse(input, "Dashboard.json"); parsed && parsed->is_object()) {
        if (const auto* data = jsonreading::find(*parsed, "externalData"); data && data->is_object())
            for (const auto& [id, value] : data->items()) ids.push_back(id);
        if (const auto* named = jsonreading::find(*parsed, "functions"); named && named->is_object())
            for (const auto& [name, value] : named->items()) functions.push_back(name);
    }
    const auto data = plxfuzz::answerOf<std::map<std::string, std::string>>(
        [&](auto done) { backend->fetchExternalData(ids, dashboard, std::move(done)); });
    plxfuzz::check(data.has_value(), "the external data does not answer");
    for (const auto& name : functions) {
        const auto result = plxfuzz::answerOf<ExecuteFuctionResult>(
            [&](auto done) { backend->executeFunction(name, dashboard, std::move(done)); });
        plxfuzz::check(result.has_value(), "a page function does not answer");
    }
}
