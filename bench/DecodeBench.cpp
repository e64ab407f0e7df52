// The form decoder held against the parsers it could stand on, on generated
// forms of the common mix: nlohmann's tree and event reader and simdjson's
// tape at 1,000 fields, and the decode beside a simdjson DOM parse and an
// On-Demand walk of the same bytes at 100, 1,000 and 10,000 fields (goal:
// the decode within three times the DOM parse). The core library alone.

#include <benchmark/benchmark.h>
#include "GeneratedForm.h"
#include "OnDemandWalk.h"

#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Form/FormDocumentKernels.h"

#include <simdjson.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using RIRavaRodidirov::FormDocument;

using plx::bench::commonForm;

// The floors a decoder can reach: nlohmann's tree, nlohmann's event reader
// with events ignored (what any decoder on it pays before building a field),
// and simdjson's tape.
void BM_ParseFloor(benchmark::State& state) {
    const std::string& document = commonForm(1000);
    for (auto _ : state) {
        switch (state.range(0)) {
            case 0:
                benchmark::DoNotOptimize(nlohmann::json::parse(document).size());
                break;
            case 1: {
                nlohmann::detail::json_sax_acceptor<nlohmann::json> ignore;
                benchmark::DoNotOptimize(nlohmann::json::sax_parse(document, &ignore));
                break;
            }
            default: {
                simdjson::dom::parser parser;
                simdjson::dom::element root;
                benchmark::DoNotOptimize(parser.parse(document).get(root));
                break;
            }
        }
    }
    state.SetLabel(state.range(0) == 0   ? "nlohmann tree"
                   : state.range(0) == 1 ? "nlohmann events"
                                         : "simdjson tape");
}
BENCHMARK(BM_ParseFloor)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The decoder against simdjson at 100, 1,000 and 10,000 fields of the common
// mix, each of plx::bench::readDocument's three ways.
void BM_DecodeAgainstDom(benchmark::State& state) {
    const std::string& document = commonForm(int(state.range(0)));
    const long variant = state.range(1);
    for (auto _ : state)
        if (!plx::bench::readDocument(document, variant)) {
            state.SkipWithError("the document does not parse On-Demand");
            return;
        }
    // The kernel each reader ran on: simdjson's own choice for the DOM parse and the walk.
    state.SetLabel(std::string(plx::bench::decodeVariantLabel(variant)) + " on " +
                   std::string(variant == plx::bench::formDecode
                                   ? RIRavaRodidirov::formkernels::activeKernel()
                                   : std::string_view(simdjson::get_active_implementation()->name())));
    state.counters["KB"] = double(document.size()) / 1024.0;
}
BENCHMARK(BM_DecodeAgainstDom)->ArgsProduct({{100, 1000, 10000}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

}  // namespace

// The shapes whose lists never repeat (all-different choices, choices that
// differ only in their last, name and address fields with their values)
// against a simdjson DOM parse of the same bytes at 1,000, 10,000 and 20,000
// fields: each field's list read once, the decode stays a multiple of the
// parse however many lists begin alike.
void BM_DecodeShapes(benchmark::State& state) {
    using plx::bench::FieldMix;
    static constexpr FieldMix kShapes[] = {FieldMix::distinctChoices, FieldMix::lateChoices,
                                           FieldMix::filledComposites};
    const std::string& document =
        plx::bench::generatedFormDocument(int(state.range(0)), kShapes[state.range(1)]);
    const long variant = state.range(2);
    for (auto _ : state)
        if (!plx::bench::readDocument(document, variant)) {
            state.SkipWithError("the document does not parse On-Demand");
            return;
        }
    static constexpr const char* kLabels[] = {"all-different choices", "choices differing in the 10th",
                                              "names and addresses with values"};
    state.SetLabel(std::string(kLabels[state.range(1)]) + ", " + plx::bench::decodeVariantLabel(variant));
    state.counters["KB"] = double(document.size()) / 1024.0;
}
BENCHMARK(BM_DecodeShapes)
    ->ArgsProduct({{1000, 10000, 20000}, {0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
