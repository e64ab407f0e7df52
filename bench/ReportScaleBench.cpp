// A report's first page at scale: 100,000 and 1,000,000 records of a
// five-column report (a text key of its own per record, a label of 36
// texts, a status of three, a number and a date) in a store on disk, the
// first page of 50 sorted by the label, grouped by it (each group counted
// whole), grouped by the status, and counted (its total with it); and a
// search's count over all records. Goal: a sorted, grouped or counted first
// page <= 10 ms at 100,000 records and <= 50 ms at 1,000,000. The store
// keeps a column's sort keys from the first page sorted by it on, and its
// folded texts from the first search of it on (a seed makes both for its
// columns once its records are written): the figures of later pages run
// that first call untimed, and say so; the first calls are timed on their own (one run, a
// fresh store: BM_ReportFirstPageFirstCall). Each size is seeded once a
// process (BM_ReportSeedAtScale times it), and fresh stores are copies of
// that file. Writes of one record: BM_ReportWriteOneRecord. The core library
// alone.

#include <benchmark/benchmark.h>
#include "BuildPaths.h"
#include "ReportDocument.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/Report/ReportRecordStore.h"
#include "RIRavaRodidirov/SearchableColumn.h"

#include <sqlite3.h>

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

// A store file of `records` records seeded once a process (a million take
// a while), which fresh stores start as a copy of: what a person meets when
// the seed is done, each first call on a file of its own. With
// PLX_BENCH_SEEDS naming a folder, the seeded files are kept there from
// process to process (the caller removes them), so that runs of several
// programs alternate without seeding again. `seedMs` is the seed's time in
// this process (0: found seeded), `bytes` the file's size once closed.
void removeStoreFile(const fs::path& file) {
    fs::remove(file);
    fs::remove(file.string() + "-wal");
    fs::remove(file.string() + "-shm");
    fs::remove(file.string() + "-turns");
}

struct SeededFile {
    fs::path file;
    double seedMs = 0;
    double recordsMs = 0;
    // The process's peak resident size once the seed was done (its sizes
    // before it in the process included).
    double peakBytes = 0;
    std::uintmax_t bytes = 0;
    bool ready = false;
    bool kept = false;
    ~SeededFile() {
        if (kept) return;
        removeStoreFile(file);
    }
};

// Seeds a store of `records` at `file`: its first report's definition, none
// when a seed failed. `recordsMs` adds up the time each report's seed took
// until its records were there (its pages answer from then on).
std::optional<RR::Reports::ReportDefinition> seedStore(const fs::path& file, int records, double& recordsMs) {
    ReportRecordStore store(file);
    std::optional<RR::Reports::ReportDefinition> first;
    recordsMs = 0;
    for (int part = 0, left = records; left > 0; ++part, left -= kSeedMost) {
        auto decoded = RR::Reports::ReportDefinition::decode(scaleReport(std::min(left, kSeedMost), part));
        const auto start = std::chrono::steady_clock::now();
        auto written = [&] {
            recordsMs +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        };
        if (!decoded || !store.seedIfNeeded({"bench", "scale"}, *decoded, written)) return std::nullopt;
        if (part == 0) first = *decoded;
    }
    return first;
}

SeededFile& seededFile(int records) {
    static std::map<int, std::unique_ptr<SeededFile>> made;
    auto& slot = made[records];
    if (slot) return *slot;
    slot = std::make_unique<SeededFile>();
    const char* folder = std::getenv("PLX_BENCH_SEEDS");
    slot->kept = folder && *folder;
    slot->file = slot->kept
                     ? fs::path(folder) / ("scale-" + std::to_string(records) + ".sqlite")
                     : fs::temp_directory_path() / ("plx-report-scale-seeded-" + std::to_string(::getpid()) +
                                                    "-" + std::to_string(records) + ".sqlite");
    if (slot->kept && fs::exists(slot->file)) {
        slot->ready = true;
    } else {
        removeStoreFile(slot->file);
        const auto start = std::chrono::steady_clock::now();
        slot->ready = bool(seedStore(slot->file, records, slot->recordsMs));
        slot->seedMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        rusage usage{};
        if (::getrusage(RUSAGE_SELF, &usage) == 0) slot->peakBytes = double(usage.ru_maxrss) * 1024;
    }
    if (slot->ready) slot->bytes = fs::file_size(slot->file);
    return *slot;
}

struct ScaleStore {
    // A fresh store is a copy of the seeded file of its size: one of its
    // own, in the state the seed left it; else the one store of the size.
    explicit ScaleStore(int records, bool fresh = false) {
        Foundation::setMainThread();
        file = fs::temp_directory_path() / ("plx-report-scale-bench-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(records) + (fresh ? "-fresh" : "") + ".sqlite");
        removeStoreFile(file);
        const auto& seeded = seededFile(records);
        if (!seeded.ready) return;
        fs::copy_file(seeded.file, file);
        auto decoded = RR::Reports::ReportDefinition::decode(scaleReport(std::min(records, kSeedMost), 0));
        if (!decoded) return;
        definition = *decoded;
        store.emplace(file);
        ready = true;
    }
    ~ScaleStore() {
        store.reset();
        removeStoreFile(file);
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

// The first page sorted by the number, whose keys the seed made, and by
// the key, a text of its own per record, whose keys the seed leaves to its
// first page: the keys of every record are made then, once.
void BM_ReportFirstSortOfAColumn(benchmark::State& state) {
    const bool byKey = state.range(1) == 1;
    timeFirstRead(state, int(state.range(0)), "the store's fetch failed", [&](ScaleStore& fixture) {
        auto page = fixture.store->fetch(fixture.scope, fixture.definition,
                                         byKey ? ordered("Key", *RR::columnTypeFromRaw(0), false)
                                               : ordered("Amount", *RR::columnTypeFromRaw(6), false),
                                         1, kPage, false);
        if (page) benchmark::DoNotOptimize(page->records.size());
        return bool(page);
    });
    state.SetLabel(byKey ? "a text of its own per record, keys made on the tap"
                         : "a number, keys made by the seed");
}
BENCHMARK(BM_ReportFirstSortOfAColumn)
    ->ArgsProduct({{100000}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The first page a person asks of a report just seeded, first call
// included: a fresh store each run (its seed, done before the person asks,
// untimed), then one fetch or count, timed. Sorted by a number and by a
// text, grouped by a choice, searched with its total, and a search's count.
// Goal: <= 10 ms at 100,000 records and <= 50 ms at 1,000,000.
enum FirstCall : int {
    sortedByNumber,
    sortedByText,
    groupedByChoice,
    searchedWithTotal,
    searchCounted,
    sortedByOwnText
};

void BM_ReportFirstPageFirstCall(benchmark::State& state) {
    const auto variant = static_cast<FirstCall>(state.range(1));
    const auto text = *RR::columnTypeFromRaw(0);
    const auto choice = *RR::columnTypeFromRaw(2);
    const auto number = *RR::columnTypeFromRaw(6);
    const auto configuration = variant == sortedByNumber    ? ordered("Amount", number, false)
                               : variant == sortedByText    ? ordered("Label", text, false)
                               : variant == sortedByOwnText ? ordered("Key", text, false)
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
                   : variant == sortedByOwnText   ? "sorted by a text of its own per record"
                   : variant == groupedByChoice   ? "grouped by a choice"
                   : variant == searchedWithTotal ? "searched with its total"
                                                  : "counted");
}
BENCHMARK(BM_ReportFirstPageFirstCall)
    ->ArgsProduct({{10000, 100000, 1000000},
                   {sortedByNumber, sortedByText, groupedByChoice, searchedWithTotal, searchCounted,
                    sortedByOwnText}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A store file whose report's records a form wrote one at a time (each its
// own transaction, as submissions are, the report's columns told to the
// store before the first as the local backend tells them), made once a
// process: the seed's
// records copied record by record from the seeded file of that size (or
// kept in PLX_BENCH_SEEDS). Written where a flush costs nothing when the
// system has such a folder, then moved beside the others.
const fs::path& writtenFile(int records) {
    static std::map<int, fs::path> made;
    auto& file = made[records];
    if (!file.empty()) return file;
    const char* folder = std::getenv("PLX_BENCH_SEEDS");
    const bool kept = folder && *folder;
    file = kept ? fs::path(folder) / ("written-keyed-" + std::to_string(records) + ".sqlite")
                : fs::temp_directory_path() / ("plx-report-scale-written-" + std::to_string(::getpid()) +
                                               "-" + std::to_string(records) + ".sqlite");
    if (kept && fs::exists(file)) return file;
    static struct Removed {
        std::vector<fs::path> files;
        ~Removed() {
            for (const auto& f : files) removeStoreFile(f);
        }
    } removed;
    if (!kept) removed.files.push_back(file);
    const auto& seeded = seededFile(records);
    if (!seeded.ready) return file = fs::path();
    const fs::path quick = fs::exists("/dev/shm") ? fs::path("/dev/shm") / file.filename() : file;
    removeStoreFile(quick);
    {
        std::vector<ReportRecordStore::StoredRecord> all;
        {
            ReportRecordStore from(seeded.file);
            auto read = from.formRecords({"bench", "scale"}, "Scale_Form");
            if (!read) return file = fs::path();
            all = std::move(*read);
        }
        ReportRecordStore to(quick);
        // As the local backend does before a form's first record.
        auto report = RR::Reports::ReportDefinition::decode(scaleReport(std::min(records, kSeedMost), 0));
        if (!report) return file = fs::path();
        to.keepKeysOf({"bench", "scale"}, *report);
        for (const auto& record : all)
            if (!to.insert({"bench", "scale"}, "Scale_Form", record.values)) return file = fs::path();
    }
    if (quick != file) {
        removeStoreFile(file);
        fs::copy_file(quick, file);
        removeStoreFile(quick);
    }
    return file;
}

// The timed first page of a store opened on a copy at `file`, then the
// store closed and the copy removed untimed; false (the run skipped) when
// the page failed.
bool sortedFirstPage(benchmark::State& state, std::unique_ptr<ReportRecordStore>& store, const fs::path& file,
                     const RR::Reports::ReportDefinition& report,
                     const RR::ReportAPIConfiguration& configuration) {
    auto page = store->fetch({"bench", "scale"}, report, configuration, 1, kPage, false);
    if (!page) {
        state.SkipWithError("the store's fetch failed");
        return false;
    }
    benchmark::DoNotOptimize(page->records.size());
    state.PauseTiming();
    store.reset();
    removeStoreFile(file);
    state.ResumeTiming();
    return true;
}

// The first page sorted by a text of a report whose records (10,000 or
// 100,000) a form wrote one by one, on a copy of that file (made untimed
// before; the report's columns told the store before the first record, so
// each record was written with its keys): the tap as the report's first
// page, and the tap after the report's first page opened, untimed.
void BM_ReportWrittenOneByOneFirstCall(benchmark::State& state) {
    const int records = int(state.range(0));
    const bool prepared = state.range(1) == 1;
    const auto& written = writtenFile(records);
    auto decoded = RR::Reports::ReportDefinition::decode(scaleReport(std::min(records, kSeedMost), 0));
    if (written.empty() || !decoded) {
        state.SkipWithError("the report's records could not be written");
        return;
    }
    const fs::path file = fs::temp_directory_path() /
                          ("plx-report-scale-written-copy-" + std::to_string(::getpid()) + ".sqlite");
    for (auto _ : state) {
        state.PauseTiming();
        removeStoreFile(file);
        fs::copy_file(written, file);
        auto store = std::make_unique<ReportRecordStore>(file);
        if (prepared) {
            if (!store->fetch({"bench", "scale"}, *decoded, RR::ReportAPIConfiguration{}, 1, kPage, true)) {
                state.SkipWithError("the store's first page failed");
                break;
            }
            store->waitForKeys();
        }
        state.ResumeTiming();
        if (!sortedFirstPage(state, store, file, *decoded,
                             ordered("Label", *RR::columnTypeFromRaw(0), false)))
            break;
    }
    state.SetLabel(prepared
                       ? "sorted by a text after the report's first page; the writes and that page "
                         "untimed"
                       : "sorted by a text as the report's first page, its columns told the store before "
                         "the writes; the writes untimed");
}
BENCHMARK(BM_ReportWrittenOneByOneFirstCall)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The first page sorted by a number of a store file from before (its keys
// kept as an older store kept them: one table under five indexes, a key
// for each record of four columns), the store's open included: the file
// made untimed from a copy of the seeded one. The tap at once after the
// open (the keys made meanwhile, the page ordered in the query), and after
// the file was brought up to date, untimed.
void BM_ReportOlderStoreFirstCall(benchmark::State& state) {
    const int records = int(state.range(0));
    const bool upgraded = state.range(1) == 1;
    const auto& seeded = seededFile(records);
    auto decoded = RR::Reports::ReportDefinition::decode(scaleReport(std::min(records, kSeedMost), 0));
    if (!seeded.ready || !decoded) {
        state.SkipWithError("the report's records could not be stored");
        return;
    }
    const fs::path file =
        fs::temp_directory_path() / ("plx-report-scale-older-" + std::to_string(::getpid()) + ".sqlite");
    for (auto _ : state) {
        state.PauseTiming();
        removeStoreFile(file);
        fs::copy_file(seeded.file, file);
        sqlite3* db = nullptr;
        const bool older = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                           sqlite3_exec(db, R"sql(
                PRAGMA journal_mode = DELETE;
                DROP TRIGGER key_counted; DROP TRIGGER key_uncounted; DROP TRIGGER key_recounted;
                DROP TABLE column_keys; DROP TABLE group_counts; DROP TABLE IF EXISTS key_walk;
                CREATE TABLE value_keys (seq INTEGER NOT NULL, keyed INTEGER NOT NULL, sort_key BLOB NOT NULL,
                    group_key BLOB NOT NULL, group_id BLOB NOT NULL, PRIMARY KEY (seq, keyed)) WITHOUT ROWID;
                INSERT INTO value_keys SELECT seq, k, randomblob(12), randomblob(16), randomblob(8)
                    FROM records, (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4);
                CREATE INDEX value_keys_up ON value_keys (keyed, sort_key, seq);
                CREATE INDEX value_keys_down ON value_keys (keyed, sort_key DESC, seq DESC);
                CREATE INDEX value_keys_grouped ON value_keys (keyed, group_key, seq);
                CREATE INDEX value_keys_groups ON value_keys (keyed, group_id);
                CREATE INDEX value_keys_of ON value_keys (seq, keyed, group_id);
                PRAGMA journal_mode = WAL;)sql",
                                        nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        if (!older) {
            state.SkipWithError("the older file could not be made");
            break;
        }
        state.ResumeTiming();
        const auto opening = std::chrono::steady_clock::now();
        auto store = std::make_unique<ReportRecordStore>(file);
        state.counters["open_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opening).count();
        if (upgraded) {
            state.PauseTiming();
            store->waitForKeys();
            state.ResumeTiming();
        }
        if (!sortedFirstPage(state, store, file, *decoded,
                             ordered("Amount", *RR::columnTypeFromRaw(6), false)))
            break;
    }
    state.SetLabel(upgraded ? "a store from before, sorted by a number, its open included; the file made "
                              "and brought up to date untimed"
                            : "a store from before, sorted by a number at once, its open included; the file "
                              "made untimed");
}
BENCHMARK(BM_ReportOlderStoreFirstCall)
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The seed of 10,000, 100,000 and 1,000,000 records (ten reports of
// 100,000 over the one form), timed once: it runs in the background before
// the report's first page; "file_bytes" the store file's size once closed.
// The fresh stores of the first calls are copies of it. The time is the
// seed's wall time, its keys included; "records_ms" the part of it until the
// records were there, which is what the report's first page waits for (its
// keys are made after, in short parts). The CPU column is the seed's only
// where no benchmark run before this one seeded the size; "peak_rss_bytes"
// the process's peak once the seed was done (0: found seeded).
void BM_ReportSeedAtScale(benchmark::State& state) {
    const int records = int(state.range(0));
    for (auto _ : state) {
        auto& seeded = seededFile(records);
        if (!seeded.ready) {
            state.SkipWithError("the report's records could not be stored");
            break;
        }
        state.SetIterationTime(seeded.seedMs / 1000);
        state.counters["file_bytes"] = double(seeded.bytes);
        state.counters["bytes_per_record"] = double(seeded.bytes) / records;
        state.counters["found_seeded"] = seeded.seedMs == 0 ? 1 : 0;
        state.counters["records_ms"] = seeded.recordsMs;
        state.counters["peak_rss_bytes"] = seeded.peakBytes;
    }
}
BENCHMARK(BM_ReportSeedAtScale)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One record written as a person writes it (a form's submission, an edit of
// two of its values, one sorted by and one searched), each its own
// transaction, on a copy of the 100,000- or the 1,000,000-record store
// after a page sorted by the number, one sorted by the label and a search of
// the label: the columns a person's session keeps keys of in any version of
// the store.
// /2 the edit under a key of its own, as a person's edit is sent, with the
// store keeping as many keys as it keeps at most (a device in use for a
// while): what keeping a key and forgetting the oldest costs a write.
// "file_bytes" the file after the writes.
enum Write : int { insertOne, editOne, editOneKeyed };

// The store's keys table filled up to the count it keeps, each key kept now,
// through a connection of its own.
bool keysKeptToTheirCount(const fs::path& file) {
    sqlite3* db = nullptr;
    bool filled =
        sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_exec(db,
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                     "INSERT INTO write_keys (write_key, kind, answer, kept_at) "
                     "SELECT 'kept-' || i, 'record edit', '', unixepoch('now') FROM n",
                     nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return filled;
}

// The store's session before a write: a page sorted by the number (its
// first `records`, whose IDs are the answer), one by the label and a search
// of the label; none when a page failed.
std::optional<std::vector<std::string>> writtenSession(ScaleStore& fixture, benchmark::State& state,
                                                       int records) {
    if (!fixture.ready) {
        state.SkipWithError("the report's records could not be stored");
        return std::nullopt;
    }
    auto& store = *fixture.store;
    const auto text = *RR::columnTypeFromRaw(0);
    const auto number = *RR::columnTypeFromRaw(6);
    auto page =
        store.fetch(fixture.scope, fixture.definition, ordered("Amount", number, false), 1, records, false);
    bool answered =
        page &&
        store.fetch(fixture.scope, fixture.definition, ordered("Label", text, false), 1, kPage, false) &&
        store.count(fixture.scope, fixture.definition, searched());
    if (!answered || page->records.size() < std::size_t(records)) {
        state.SkipWithError("the store's first pages failed");
        return std::nullopt;
    }
    std::vector<std::string> ids;
    for (const auto& record : page->records) ids.push_back(record.recordID);
    return ids;
}

void writeOneRecord(benchmark::State& state, int records) {
    const auto write = static_cast<Write>(state.range(0));
    ScaleStore fixture(records, true);
    const auto session = writtenSession(fixture, state, kPage);
    if (!session) return;
    auto& store = *fixture.store;
    const auto& ids = *session;
    const std::string form = fixture.definition.formLinkName;
    if (write == editOneKeyed && !keysKeptToTheirCount(fixture.file)) {
        state.SkipWithError("the store's keys could not be kept");
        return;
    }
    long long n = 0;
    for (auto _ : state) {
        ++n;
        const std::string amount = std::to_string(10 + n % 4990) + ".00";
        const std::string label = n % 2 ? "Zebra" : "apple";
        bool done = false;
        if (write == insertOne) {
            done = bool(store.insert(fixture.scope, form,
                                     {{"Key", "Written " + std::to_string(n)},
                                      {"Label", label},
                                      {"Status", "Open"},
                                      {"Amount", amount},
                                      {"Due", "02-Mar-2026"}}));
        } else {
            std::optional<ReportRecordStore::KeyedWrite> keyed;
            if (write == editOneKeyed)
                keyed = ReportRecordStore::KeyedWrite{"edit-" + std::to_string(n), "record edit"};
            done = bool(store.update(fixture.scope, form, {ids[std::size_t(n) % ids.size()]},
                                     {{"Label", label}, {"Amount", amount}}, keyed));
        }
        if (!done) {
            state.SkipWithError("the write failed");
            break;
        }
    }
    state.SetLabel(write == insertOne ? "insert"
                   : write == editOne ? "edit of a sorted and a searched value"
                                      : "the same edit under its key, 10,000 keys kept");
    state.counters["file_bytes"] = double(fs::file_size(fixture.file));
}
void BM_ReportWriteOneRecord(benchmark::State& state) {
    writeOneRecord(state, 100000);
}
BENCHMARK(BM_ReportWriteOneRecord)
    ->Arg(insertOne)
    ->Arg(editOne)
    ->Arg(editOneKeyed)
    ->Unit(benchmark::kMicrosecond);

void BM_ReportWriteOneRecordOfAMillion(benchmark::State& state) {
    writeOneRecord(state, 1000000);
}
BENCHMARK(BM_ReportWriteOneRecordOfAMillion)
    ->Arg(insertOne)
    ->Arg(editOne)
    ->Arg(editOneKeyed)
    ->Unit(benchmark::kMicrosecond);

// A bulk edit of 100 records as a person makes one (two chosen fields, a
// sorted and a searched one, under its attempt's key), one transaction, on a
// copy of the 100,000- or the 1,000,000-record store prepared as for the
// writes of one record (a page sorted by the number, one by the label, a
// search of the label). Goal <= 10x one record's edit at the same size
// (BM_ReportWriteOneRecord/1). /0 the edit sent as the older store took it
// (the values alone); /1 with what the store takes now (each field replaced
// whole, in its turn).
void bulkEdit(benchmark::State& state, int records) {
    const bool whole = state.range(0) == 1;
    ScaleStore fixture(records, true);
    const auto session = writtenSession(fixture, state, 100);
    if (!session) return;
    auto& store = *fixture.store;
    const auto& ids = *session;
    const std::string form = fixture.definition.formLinkName;
    long long n = 0;
    for (auto _ : state) {
        ++n;
        const ReportRecordStore::Values values{{"Label", n % 2 ? "Zebra" : "apple"},
                                               {"Status", n % 2 ? "Closed" : "Open"}};
        const ReportRecordStore::KeyedWrite keyed{"bulk-" + std::to_string(n), "bulk edit"};
        ReportRecordStore::EditOptions options;
        if (whole) options = {{"Label", "Status"}, n};
        if (!store.update(fixture.scope, form, ids, values, keyed, options)) {
            state.SkipWithError("the write failed");
            break;
        }
    }
    state.SetLabel(whole ? "100 records, fields replaced in turn" : "100 records, values alone");
}
void BM_ReportBulkEdit(benchmark::State& state) {
    bulkEdit(state, 100000);
}
BENCHMARK(BM_ReportBulkEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ReportBulkEditOfAMillion(benchmark::State& state) {
    bulkEdit(state, 1000000);
}
BENCHMARK(BM_ReportBulkEditOfAMillion)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
