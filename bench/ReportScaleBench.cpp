// A report's first page at scale: 100,000 and 1,000,000 records of a
// five-column report (a text key of its own per record, a label of 36
// texts, a status of three, a number and a date) in a store on disk, the
// first page of 50 sorted by the label, grouped by it (each group counted
// whole), grouped by the status, and counted (its total with it); and a
// search's count over all records. Goal: a sorted, grouped or counted first
// page <= 10 ms at 100,000 records and <= 50 ms at 1,000,000. The store
// keeps a column's sort keys from the first page sorted by it on, and its
// folded texts from the first search of it on: the figures of later pages
// run that first call untimed, and say so; the first calls are timed on
// their own (one run, a fresh store: BM_ReportFirstPageFirstCall). The core
// library alone.

#include <benchmark/benchmark.h>
#include "BuildPaths.h"
#include "ReportDocument.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/Report/ReportRecordStore.h"
#include "RIRavaRodidirov/SearchableColumn.h"

#include "Foundation/Bundle.h"
#include "Foundation/Thread.h"

namespace {

namespace fs = std::filesystem;
namespace RR = RIRavaRodidirov;
using RR::Reports::ReportRecordStore;

using plx::bench::kPage;

// A sample report seeds at most 100,000 records: a million are the seeds of
// ten reports over the one form, each with a seed of its own.
constexpr int kSeedMost = 100000;

std::string scaleReport(int records, int part = 0) {
    std::ostringstream out;
    out << R"({"linkName": "Scale)" << (part ? std::to_string(part) : std::string())
        << R"(", "displayName": "Scale", "form": "Scale_Form", "columns": [)"
        << R"({"linkName": "Key", "displayName": "Key", "type": 0},)"
        << R"({"linkName": "Label", "displayName": "Label", "type": 0},)"
        << R"({"linkName": "Status", "displayName": "Status", "type": 2},)"
        << R"({"linkName": "Amount", "displayName": "Amount", "type": 6},)"
        << R"({"linkName": "Due", "displayName": "Due", "type": 16}],)"
        << R"( "seed": {"count": )" << records << R"(, "seed": )" << 11 + part << R"(, "values": {)"
        << R"("Label": ["apple", "Apple", "APPLE", "Äpfel", "äpfel", "Zebra", "zebra", "Émile", "emile",)"
        << R"( "Eve", "Ölkanne", "oil", "جمل", "عسل", "ب", "مرحبا", "123", "45", "9", "10 items",)"
        << R"( "9 items", "Ångström", "Ñandú", "nandu", "a-b", "a b", "ab", "ß", "ss", "_under",)"
        << R"( "~tilde", "Łódź", "lodz", "İstanbul", "istanbul", ""],)"
        << R"("Status": ["Open", "In Progress", "Closed"],)"
        << R"("Due": ["02-Mar-2026", "31-Dec-1999", "29-Feb-2028", "01-Jan-2025", "15-Jul-2030", ""]}}})";
    return out.str();
}

RR::ReportAPIConfiguration ordered(const std::string& column, RR::ColumnType type, bool grouped) {
    RR::Reports::ReportQueryItems items;
    std::vector<RR::Reports::SortableColumn> columns{
        RR::Reports::SortableColumn(column, column, type, {}, {}, RR::Reports::SortOrderType::ascending)};
    if (grouped)
        items.groupedColumns = columns;
    else
        items.sortedColumns = columns;
    RR::ReportAPIConfiguration configuration;
    configuration.queryItems = items;
    return configuration;
}

// "contains" on a text column.
RR::ReportAPIConfiguration searched(const std::string& column = "Label", const std::string& text = "pp") {
    RR::Reports::ReportQueryItems items;
    const auto type = *RR::columnTypeFromRaw(0);
    items.searchedColumns = std::vector<RR::SearchableColumn>{RR::SearchableColumn(
        column, column, {}, type, {},
        RR::SearchCondition(*RR::searchOperatorFromRaw(26), {RR::ConditionValue(text, text)},
                            RR::SearchCondition::ValueType::applied),
        std::nullopt, RR::ColumnAccessType::standard)};
    RR::ReportAPIConfiguration configuration;
    configuration.queryItems = items;
    return configuration;
}

struct ScaleStore {
    // A fresh store has a file of its own beside the one shared by a size.
    explicit ScaleStore(int records, bool fresh = false) {
        Foundation::setMainThread();
        file = fs::temp_directory_path() / ("plx-report-scale-bench-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(records) + (fresh ? "-fresh" : "") + ".sqlite");
        fs::remove(file);
        store.emplace(file);
        for (int part = 0, left = records; left > 0; ++part, left -= kSeedMost) {
            auto decoded =
                RR::Reports::ReportDefinition::decode(scaleReport(std::min(left, kSeedMost), part));
            if (!decoded || !store->seedIfNeeded(scope, *decoded)) return;
            if (part == 0) definition = *decoded;
        }
        ready = true;
    }
    ~ScaleStore() {
        store.reset();
        fs::remove(file);
        fs::remove(file.string() + "-wal");
        fs::remove(file.string() + "-shm");
    }
    ScaleStore(const ScaleStore&) = delete;
    ScaleStore& operator=(const ScaleStore&) = delete;

    fs::path file;
    std::optional<ReportRecordStore> store;
    ReportRecordStore::Scope scope{"bench", "scale"};
    RR::Reports::ReportDefinition definition;
    bool ready = false;
};

// One store a size for the whole run: seeding a million records takes a while.
ScaleStore& scaleStore(int records) {
    static std::map<int, std::unique_ptr<ScaleStore>> made;
    auto& slot = made[records];
    if (!slot) slot = std::make_unique<ScaleStore>(records);
    return *slot;
}

enum Variant : int { sortedByLabel, groupedByLabel, groupedByStatus, counted, searchedPage };

void BM_ReportFirstPageAtScale(benchmark::State& state) {
    const int records = int(state.range(0));
    const auto variant = static_cast<Variant>(state.range(1));
    auto& fixture = scaleStore(records);
    if (!fixture.ready) {
        state.SkipWithError("the report's records could not be stored");
        return;
    }
    const auto text = *RR::columnTypeFromRaw(0);
    const auto choice = *RR::columnTypeFromRaw(2);
    const auto configuration = variant == sortedByLabel     ? ordered("Label", text, false)
                               : variant == groupedByLabel  ? ordered("Label", text, true)
                               : variant == groupedByStatus ? ordered("Status", choice, true)
                               : variant == searchedPage    ? searched()
                                                            : RR::ReportAPIConfiguration{};
    const bool withTotal = variant == counted || variant == searchedPage;
    // The first page ordered by a column is another figure (below).
    if (!fixture.store->fetch(fixture.scope, fixture.definition, configuration, 1, kPage, withTotal)) {
        state.SkipWithError("the store's fetch failed");
        return;
    }
    for (auto _ : state) {
        auto page =
            fixture.store->fetch(fixture.scope, fixture.definition, configuration, 1, kPage, withTotal);
        if (!page) {
            state.SkipWithError("the store's fetch failed");
            break;
        }
        benchmark::DoNotOptimize(page->records.size());
    }
    state.SetLabel(variant == sortedByLabel     ? "sorted by a text"
                   : variant == groupedByLabel  ? "grouped by a text, 36 groups"
                   : variant == groupedByStatus ? "grouped by a choice, 3 groups"
                   : variant == counted         ? "with its total"
                                                : "searched, with its total");
}
BENCHMARK(BM_ReportFirstPageAtScale)
    ->ArgsProduct({{100000, 1000000},
                   {sortedByLabel, groupedByLabel, groupedByStatus, counted, searchedPage}})
    ->Unit(benchmark::kMillisecond);

// A search's count over every record: "pp" in the label (36 texts, three of
// them holding it: shorter than a trigram) and "4242" in the key (a text of
// its own per record, 0.05 % of them holding it). The store keeps a column's
// folded texts from its first search on; that search is timed on its own
// (below).
void BM_ReportSearchCountAtScale(benchmark::State& state) {
    auto& fixture = scaleStore(int(state.range(0)));
    if (!fixture.ready) {
        state.SkipWithError("the report's records could not be stored");
        return;
    }
    const bool byKey = state.range(1) == 1;
    const auto configuration = byKey ? searched("Key", "4242") : searched();
    if (!fixture.store->count(fixture.scope, fixture.definition, configuration)) {
        state.SkipWithError("the store's count failed");
        return;
    }
    for (auto _ : state) {
        auto counted = fixture.store->count(fixture.scope, fixture.definition, configuration);
        if (!counted) {
            state.SkipWithError("the store's count failed");
            break;
        }
        benchmark::DoNotOptimize(*counted);
    }
    state.SetLabel(byKey ? "a text of four characters in a column of distinct texts"
                         : "a text of two characters in a column of 36 texts");
}
BENCHMARK(BM_ReportSearchCountAtScale)
    ->ArgsProduct({{100000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A first read of a column on a fresh store of `records`, timed alone:
// `read` answers whether the store answered.
template <class Read>
void timeFirstRead(benchmark::State& state, int records, const char* failure, Read&& read) {
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<ScaleStore>(records, true);
        state.ResumeTiming();
        if (!fixture->ready) {
            state.SkipWithError("the report's records could not be stored");
            break;
        }
        if (!read(*fixture)) {
            state.SkipWithError(failure);
            break;
        }
        state.PauseTiming();
        fixture.reset();
        state.ResumeTiming();
    }
}

// The first search of a column: its folded texts are made then for every
// record, once; the label's 36 texts, or the key's text of its own per
// record, each also written into the trigram index.
void BM_ReportFirstSearchOfAColumn(benchmark::State& state) {
    const bool byKey = state.range(1) == 1;
    timeFirstRead(state, int(state.range(0)), "the store's count failed", [&](ScaleStore& fixture) {
        auto counted = fixture.store->count(fixture.scope, fixture.definition,
                                            byKey ? searched("Key", "4242") : searched());
        if (counted) benchmark::DoNotOptimize(*counted);
        return bool(counted);
    });
    state.SetLabel(byKey ? "a column of distinct texts" : "a column of 36 texts");
}
BENCHMARK(BM_ReportFirstSearchOfAColumn)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The first page sorted by a column the store has kept no keys of: the
// keys of every record are made then, once.
void BM_ReportFirstSortOfAColumn(benchmark::State& state) {
    timeFirstRead(state, int(state.range(0)), "the store's fetch failed", [](ScaleStore& fixture) {
        auto page =
            fixture.store->fetch(fixture.scope, fixture.definition,
                                 ordered("Amount", *RR::columnTypeFromRaw(6), false), 1, kPage, false);
        if (page) benchmark::DoNotOptimize(page->records.size());
        return bool(page);
    });
}
BENCHMARK(BM_ReportFirstSortOfAColumn)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The first page a person asks of a report just seeded, first call
// included: a fresh store each run (its seed, done before the person asks,
// untimed), then one fetch or count, timed. Sorted by a number and by a
// text, grouped by a choice, searched with its total, and a search's count.
// Goal: <= 10 ms at 100,000 records and <= 50 ms at 1,000,000.
enum FirstCall : int { sortedByNumber, sortedByText, groupedByChoice, searchedWithTotal, searchCounted };

void BM_ReportFirstPageFirstCall(benchmark::State& state) {
    const auto variant = static_cast<FirstCall>(state.range(1));
    const auto text = *RR::columnTypeFromRaw(0);
    const auto choice = *RR::columnTypeFromRaw(2);
    const auto number = *RR::columnTypeFromRaw(6);
    const auto configuration = variant == sortedByNumber    ? ordered("Amount", number, false)
                               : variant == sortedByText    ? ordered("Label", text, false)
                               : variant == groupedByChoice ? ordered("Status", choice, true)
                                                            : searched();
    timeFirstRead(state, int(state.range(0)), "the store's first answer failed", [&](ScaleStore& fixture) {
        if (variant == searchCounted) {
            auto counted = fixture.store->count(fixture.scope, fixture.definition, configuration);
            if (counted) benchmark::DoNotOptimize(*counted);
            return bool(counted);
        }
        auto page = fixture.store->fetch(fixture.scope, fixture.definition, configuration, 1, kPage,
                                         variant == searchedWithTotal);
        if (page) benchmark::DoNotOptimize(page->records.size());
        return bool(page);
    });
    state.SetLabel(variant == sortedByNumber      ? "sorted by a number"
                   : variant == sortedByText      ? "sorted by a text"
                   : variant == groupedByChoice   ? "grouped by a choice"
                   : variant == searchedWithTotal ? "searched with its total"
                                                  : "counted");
}
BENCHMARK(BM_ReportFirstPageFirstCall)
    ->ArgsProduct({{10000, 100000, 1000000},
                   {sortedByNumber, sortedByText, groupedByChoice, searchedWithTotal, searchCounted}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
