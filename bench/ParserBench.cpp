// Parsers that read outside text: the cost grows with the input, never with
// what its references or patterns could expand to.

#include "OfflineMigration/LegacyKeyedArchive.h"
#include "Utilities/HTMLUtil.h"

#include "Foundation/JSONSerialization.h"
#include "Foundation/PropertyListSerialization.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using Foundation::PropertyListSerialization;
using Foundation::PropertyListValue;

void CheckForHTMLOpenTagsWithoutEnd(benchmark::State& state) {
    std::string text;
    for (std::int64_t i = 0; i < state.range(0) / 2; ++i) text += "<a";
    for (auto _ : state) benchmark::DoNotOptimize(plexora::HTMLUtil::checkForHTML(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(CheckForHTMLOpenTagsWithoutEnd)->RangeMultiplier(4)->Range(4 << 10, 1 << 20);

// An array of n references to an array of n references to one 1,000-byte
// text: n * n KB once decoded. Past the budget the reader stops before
// decoding; below it the cost is the decoded size.
void BinaryPropertyListSharedReferences(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    PropertyListValue::Array row(n, PropertyListValue(std::string(1000, 'x')));
    PropertyListValue::Array table(n, PropertyListValue(row));
    auto bytes =
        PropertyListSerialization::data(PropertyListValue(table), PropertyListSerialization::Format::binary);
    for (auto _ : state) benchmark::DoNotOptimize(PropertyListSerialization::propertyList(*bytes));
    state.counters["input bytes"] = static_cast<double>(bytes->count());
}
BENCHMARK(BinaryPropertyListSharedReferences)->Arg(10)->Arg(100)->Arg(1000);

// A keyed archive of `depth` arrays, each listing the next one twice.
void KeyedArchiveDoublingArrays(benchmark::State& state) {
    using Dictionary = PropertyListValue::Dictionary;
    using Array = PropertyListValue::Array;
    const auto depth = static_cast<int>(state.range(0));
    auto uid = [](int index) { return PropertyListValue(Dictionary{{"CF$UID", index}}); };
    Array objects{"$null"};
    const int classIndex = depth + 2;
    for (int i = 1; i <= depth; ++i)
        objects.emplace_back(
            Dictionary{{"$class", uid(classIndex)}, {"NS.objects", Array{uid(i + 1), uid(i + 1)}}});
    objects.emplace_back("leaf");
    objects.emplace_back(Dictionary{{"$classname", "NSArray"}, {"$classes", Array{"NSArray", "NSObject"}}});
    const PropertyListValue archive = Dictionary{{"$archiver", "NSKeyedArchiver"},
                                                 {"$version", 100000},
                                                 {"$top", Dictionary{{"root", uid(1)}}},
                                                 {"$objects", objects}};
    auto bytes = PropertyListSerialization::data(archive);
    for (auto _ : state) benchmark::DoNotOptimize(plexora::LegacyKeyedArchive::decode(*bytes, "root"));
}
BENCHMARK(KeyedArchiveDoublingArrays)->Arg(10)->Arg(16)->Arg(40);

// A flat dictionary of n keys, as a property list and as JSON: linear in n,
// each key found through the dictionary's index.
void FlatDictionaryPropertyList(benchmark::State& state) {
    std::string text = "<plist version=\"1.0\"><dict>";
    for (std::int64_t i = 0; i < state.range(0); ++i) text += "<key>k" + std::to_string(i) + "</key><true/>";
    text += "</dict></plist>";
    const auto data = Foundation::Data::fromString(text);
    for (auto _ : state) benchmark::DoNotOptimize(PropertyListSerialization::propertyList(data));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(FlatDictionaryPropertyList)->RangeMultiplier(4)->Range(1 << 10, 20000)->Complexity();

void FlatDictionaryJSON(benchmark::State& state) {
    std::string text = "{";
    for (std::int64_t i = 0; i < state.range(0); ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":true";
    text += "}";
    for (auto _ : state)
        benchmark::DoNotOptimize(Foundation::JSONSerialization::jsonObject(std::string_view(text)));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(FlatDictionaryJSON)->RangeMultiplier(4)->Range(1 << 10, 20000)->Complexity();

}  // namespace
