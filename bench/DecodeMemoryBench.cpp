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

using plx::bench::commonForm;

// Each of plx::bench::readDocument's three ways; for the decode also what the
// decoded form keeps.
void BM_DecodePeakHeap(benchmark::State& state) {
    const std::string& document = commonForm(int(state.range(0)));
    const long variant = state.range(1);
    // What a process sets up once on first use is left out.
    benchmark::DoNotOptimize(FormDocument::parse(document).hasValue());
    std::size_t peak = 0;
    std::size_t kept = 0;
    for (auto _ : state) {
        heappeak::Measurement heap;
        if (!plx::bench::readDocument(document, variant, [&] { kept = std::max(kept, heap.heldBytes()); })) {
            state.SkipWithError("the document does not parse On-Demand");
            return;
        }
        peak = std::max(peak, heap.peakBytes());
    }
    const double bytes = double(document.size());
    state.SetLabel(plx::bench::decodeVariantLabel(variant));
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
