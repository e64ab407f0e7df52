// Parsers that read outside text: the cost grows with the input, never with
// what its references or patterns could expand to.

#include "OfflineMigration/LegacyKeyedArchive.h"
#include "Utilities/HTMLUtil.h"

#include "Foundation/Data.h"
#include "Foundation/JSONSerialization.h"
#include "Foundation/PropertyListSerialization.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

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

// The binary list the writer makes of an array of n arrays of n references
// to one 1,000-byte text, encoded here: the tree itself would be n * n KB (a
// gigabyte at 1,000) before the writer shares the text. Objects in the
// writer's order: the outer array, the first row, the text, the other rows.
Foundation::Data sharedReferenceList(std::size_t n) {
    auto width = [](std::uint64_t value) -> std::uint8_t {
        return value <= 0xFF ? 1 : value <= 0xFFFF ? 2 : value <= 0xFFFFFFFF ? 4 : 8;
    };
    auto append = [](std::vector<std::uint8_t>& out, std::uint64_t value, std::uint8_t size) {
        for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    // A marker with its count: below 15 in the marker, else an integer after it.
    auto counted = [&](std::vector<std::uint8_t>& out, std::uint8_t marker, std::uint64_t count) {
        if (count < 15) {
            out.push_back(static_cast<std::uint8_t>(marker | count));
            return;
        }
        out.push_back(static_cast<std::uint8_t>(marker | 0x0F));
        const std::uint8_t size = width(count);
        out.push_back(static_cast<std::uint8_t>(0x10 | (size == 1 ? 0 : size == 2 ? 1 : size == 4 ? 2 : 3)));
        append(out, count, size);
    };
    const std::uint64_t text = 2, objects = n + 2;
    auto rowObject = [](std::uint64_t row) { return row == 0 ? 1 : row + 2; };
    const std::uint8_t refSize = width(objects - 1);
    std::vector<std::uint8_t> out = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    std::vector<std::uint64_t> offsets;
    offsets.push_back(out.size());
    counted(out, 0xA0, n);
    for (std::uint64_t row = 0; row < n; ++row) append(out, rowObject(row), refSize);
    for (std::size_t row = 0; row < n; ++row) {
        offsets.push_back(out.size());
        counted(out, 0xA0, n);
        for (std::size_t item = 0; item < n; ++item) append(out, text, refSize);
        if (row == 0) {
            offsets.push_back(out.size());
            counted(out, 0x50, 1000);
            out.insert(out.end(), 1000, 'x');
        }
    }
    const std::uint64_t tableOffset = out.size();
    const std::uint8_t offsetSize = width(offsets.back());
    for (const auto offset : offsets) append(out, offset, offsetSize);
    out.insert(out.end(), 6, 0);
    out.push_back(offsetSize);
    out.push_back(refSize);
    append(out, objects, 8);
    append(out, 0, 8);
    append(out, tableOffset, 8);
    return Foundation::Data(std::move(out));
}

// An array of n references to an array of n references to one 1,000-byte
// text: n * n KB once decoded. Past the budget the reader stops before
// decoding; below it the cost is the decoded size.
void BinaryPropertyListSharedReferences(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto bytes = sharedReferenceList(n);
    // Where the tree is small, the writer's own list of it keeps the encoding here true.
    if (n <= 100) {
        PropertyListValue::Array row(n, PropertyListValue(std::string(1000, 'x')));
        PropertyListValue::Array table(n, PropertyListValue(row));
        auto written = PropertyListSerialization::data(PropertyListValue(table),
                                                       PropertyListSerialization::Format::binary);
        if (!written || !(*written == bytes)) {
            state.SkipWithError("the list made here differs from the writer's");
            return;
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(PropertyListSerialization::propertyList(bytes));
    state.counters["input bytes"] = static_cast<double>(bytes.count());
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
