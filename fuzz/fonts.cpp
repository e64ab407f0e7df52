// The sample's fonts.json through the font download's question: the files of a font's weights,
// for the sample's fonts and for each font the input names.
#include "support/FuzzTarget.h"
#include "support/SampleBackend.h"

#include "RIRavaRodidirov/JSONReading.h"

#include <nlohmann/json.hpp>

PLX_FUZZ_TARGET(fonts) {
    using namespace RIRavaRodidirov;
    plxfuzz::SampleDocumentInPlace document("fonts.json", input);
    const auto backend = plxfuzz::freshSampleBackend();
    std::vector<std::string> names{"Roboto", "Lato", ""};
    if (auto parsed = jsonreading::parse(input, "fonts.json"); parsed && parsed->is_object())
        for (const auto& [name, weights] : parsed->items()) names.push_back(name);
    for (const auto& name : names) {
        const auto urls = plxfuzz::answerOf<std::optional<FontURLDictionary>>(
            [&](auto done) { backend->fetchFontDetails(name, std::move(done)); });
        plxfuzz::check(urls.has_value(), "the font details do not answer");
    }
}
