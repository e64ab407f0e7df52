// The heap a form decode holds at its peak and keeps afterwards, against the
// document's bytes, at 100, 1,000 and 10,000 fields of the common mix; beside
// it the peak of a simdjson DOM parse of the same bytes (its tape and string
// buffer), the floor a decoder reading through that DOM cannot go under, and
// of an On-Demand walk over every value (its padded copy and structural
// index), the floor of a decoder reading straight into the fields.
// Goal: the decode's peak within three times the document.
//
// A program of its own: HeapPeak counts every allocation of the process.

#include <benchmark/benchmark.h>
#include "GeneratedForm.h"
#include "HeapPeak.h"
#include "OnDemandWalk.h"

#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/FormDocument.h"

#include <simdjson.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

using RIRavaRodidirov::FormDocument;

const std::string& commonForm(int fields) {
    return plx::bench::generatedFormDocument(fields, plx::bench::FieldMix::common);
}

// 0: the decode (peak, and what the decoded form keeps); 1: a simdjson DOM
// parse with a parser made for the document, as the decoder makes one; 2: an
// On-Demand walk, the bytes copied into a padded buffer first.
void BM_DecodePeakHeap(benchmark::State& state) {
    const std::string& document = commonForm(int(state.range(0)));
    const long variant = state.range(1);
    // What a process sets up once on first use is left out.
    benchmark::DoNotOptimize(FormDocument::parse(document).hasValue());
    std::size_t peak = 0;
    std::size_t kept = 0;
    for (auto _ : state) {
        heappeak::Measurement heap;
        if (variant == 0) {
            auto form = FormDocument::parse(document);
            benchmark::DoNotOptimize(form.hasValue());
            kept = std::max(kept, heap.heldBytes());
        } else if (variant == 1) {
            simdjson::dom::parser parser;
            simdjson::dom::element root;
            benchmark::DoNotOptimize(parser.parse(document).get(root));
        } else {
            simdjson::padded_string padded(document);
            simdjson::ondemand::parser parser;
            auto doc = parser.iterate(padded);
            simdjson::ondemand::value root;
            if (doc.get_value().get(root)) {
                state.SkipWithError("the document does not parse On-Demand");
                return;
            }
            benchmark::DoNotOptimize(plx::bench::walkOnDemand(root));
        }
        peak = std::max(peak, heap.peakBytes());
    }
    const double bytes = double(document.size());
    state.SetLabel(variant == 0 ? "decode" : variant == 1 ? "simdjson DOM parse" : "simdjson On-Demand walk");
    state.counters["documentKB"] = bytes / 1024.0;
    state.counters["peakKB"] = double(peak) / 1024.0;
    state.counters["peakOverDocument"] = double(peak) / bytes;
    if (variant == 0) {
        state.counters["keptKB"] = double(kept) / 1024.0;
        state.counters["transientOverDocument"] = double(peak - std::min(peak, kept)) / bytes;
    }
}
BENCHMARK(BM_DecodePeakHeap)->ArgsProduct({{100, 1000, 10000}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

}  // namespace
