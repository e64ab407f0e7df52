// Foundation's JSON writer on a flat dictionary of n keys, written in the order it holds them:
// linear in n (each key was once looked for among the members already written).

#include "Foundation/JSONSerialization.h"
#include "Foundation/PropertyListValue.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void FlatDictionaryJSONWrite(benchmark::State& state) {
    Foundation::PropertyListValue::Dictionary dictionary;
    for (std::int64_t i = 0; i < state.range(0); ++i) dictionary.set("k" + std::to_string(i), true);
    const Foundation::PropertyListValue value(std::move(dictionary));
    for (auto _ : state) benchmark::DoNotOptimize(Foundation::JSONSerialization::string(value));
    state.SetComplexityN(state.range(0));
}
// The sizes of the report that found the quadratic writer (10,000 / 20,000 / 40,000 keys).
BENCHMARK(FlatDictionaryJSONWrite)->Arg(10000)->Arg(20000)->Arg(40000)->Complexity();

// The same dictionary read, written, read and written again, as the app's database does it in a
// round.
void FlatDictionaryJSONRoundTrip(benchmark::State& state) {
    Foundation::PropertyListValue::Dictionary dictionary;
    for (std::int64_t i = 0; i < state.range(0); ++i) dictionary.set("k" + std::to_string(i), true);
    const auto text =
        Foundation::JSONSerialization::string(Foundation::PropertyListValue(std::move(dictionary)));
    for (auto _ : state) {
        auto read = Foundation::JSONSerialization::jsonObject(std::string_view(*text));
        auto written = Foundation::JSONSerialization::string(*read);
        auto again = Foundation::JSONSerialization::jsonObject(std::string_view(*written));
        benchmark::DoNotOptimize(Foundation::JSONSerialization::string(*again));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(FlatDictionaryJSONRoundTrip)->Arg(10000)->Arg(20000)->Arg(40000)->Complexity();

}  // namespace
