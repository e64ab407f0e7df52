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
BENCHMARK(FlatDictionaryJSONWrite)->RangeMultiplier(2)->Range(10000, 40000)->Complexity();

// The same dictionary read back, for the read, write, read, write of a database round.
void FlatDictionaryJSONRoundTrip(benchmark::State& state) {
    Foundation::PropertyListValue::Dictionary dictionary;
    for (std::int64_t i = 0; i < state.range(0); ++i) dictionary.set("k" + std::to_string(i), true);
    const auto text =
        Foundation::JSONSerialization::string(Foundation::PropertyListValue(std::move(dictionary)));
    for (auto _ : state) {
        auto read = Foundation::JSONSerialization::jsonObject(std::string_view(*text));
        benchmark::DoNotOptimize(Foundation::JSONSerialization::string(*read));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(FlatDictionaryJSONRoundTrip)->RangeMultiplier(2)->Range(10000, 40000)->Complexity();

}  // namespace
