// A page of 50 of a 10,000-record, 20-column report read by the record
// store, against bare SQL for the same page (the floor: rows stepped and
// their columns read, nothing built): one statement building each record's
// values into an object, prepared for every page and prepared once, and the
// two the store runs (the page's records, then one row per value of theirs),
// prepared once (goal: the store within 1.3 times the last of these). Pages follow
// one another, so all continue after the last record of the page before (the
// store's keyset continuation). The core library alone.

#include <benchmark/benchmark.h>
#include "BuildPaths.h"
#include "ReportDocument.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/Report/ReportRecordStore.h"

#include "Foundation/Bundle.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"

#include <sqlite3.h>

namespace {

namespace fs = std::filesystem;
namespace RR = RIRavaRodidirov;
using plx::bench::columnName;
using plx::bench::kColumns;
using plx::bench::reportDocument;

using plx::bench::kPage;

// The store's statement for a page of the report after a given record, with
// the visible columns as the store binds them.
constexpr const char* kPageStatement =
    "SELECT r.seq, r.record_id, (SELECT json_group_object(column_name, value) FROM record_values WHERE "
    "seq = r.seq AND column_name IN (SELECT value FROM json_each(?))) FROM records r WHERE r.owner = ? AND "
    "r.app = ? AND r.form = ? AND r.seq > ? ORDER BY r.seq LIMIT ? OFFSET ?";
// The same page as the store reads it: its records, then their values.
constexpr const char* kRecordsStatement =
    "SELECT r.seq, r.record_id FROM records r WHERE r.owner = ? AND r.app = ? AND r.form = ? AND r.seq > ? "
    "ORDER BY r.seq LIMIT ? OFFSET ?";
constexpr const char* kValuesStatement =
    "SELECT seq, column_name, value FROM record_values WHERE seq IN (SELECT value FROM json_each(?))";

struct FetchFixture {
    FetchFixture() {
        Foundation::setMainThread();
        Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
        file =
            fs::temp_directory_path() / ("plx-report-fetch-bench-" + std::to_string(::getpid()) + ".sqlite");
        fs::remove(file);
        store.emplace(file);
        auto decoded = RR::Reports::ReportDefinition::decode(reportDocument("Large", 10000));
        if (!decoded) return;
        definition = *decoded;
        if (!store->seedIfNeeded(scope, definition)) return;
        std::string names = "[";
        for (int c = 0; c < kColumns; ++c) names += (c ? ",\"" : "\"") + columnName(c) + "\"";
        columns = names + "]";
        // One thread reads it, as the store's own lock keeps its connection.
        ready = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) ==
                SQLITE_OK;
    }
    ~FetchFixture() {
        sqlite3_close(db);
        store.reset();
        fs::remove(file);
        fs::remove(file.string() + "-turns");
    }
    // The bare statement's page after `lastSeq`: the last seq read, or -1.
    long long barePage(sqlite3_stmt* stmt, long long lastSeq) const {
        sqlite3_bind_text(stmt, 1, columns.c_str(), int(columns.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, scope.owner.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, scope.app.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 4, definition.formLinkName.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int64(stmt, 5, lastSeq);
        sqlite3_bind_int64(stmt, 6, kPage + 1);
        sqlite3_bind_int64(stmt, 7, 0);
        long long last = -1, bytes = 0;
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            if (++rows > kPage) break;
            last = sqlite3_column_int64(stmt, 0);
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 1));
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 2));
            bytes += sqlite3_column_bytes(stmt, 2);
        }
        benchmark::DoNotOptimize(bytes);
        sqlite3_reset(stmt);
        return rows > kPage ? last : -1;
    }
    // The two statements' page after `lastSeq`, as barePage.
    long long twoStatementPage(sqlite3_stmt* records, sqlite3_stmt* values, long long lastSeq) const {
        sqlite3_bind_text(records, 1, scope.owner.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(records, 2, scope.app.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(records, 3, definition.formLinkName.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int64(records, 4, lastSeq);
        sqlite3_bind_int64(records, 5, kPage + 1);
        sqlite3_bind_int64(records, 6, 0);
        long long last = -1, bytes = 0;
        int rows = 0;
        std::string seqs = "[";
        while (sqlite3_step(records) == SQLITE_ROW) {
            if (++rows > kPage) break;
            last = sqlite3_column_int64(records, 0);
            benchmark::DoNotOptimize(sqlite3_column_text(records, 1));
            if (rows > 1) seqs += ',';
            seqs += std::to_string(last);
        }
        seqs += ']';
        sqlite3_reset(records);
        sqlite3_bind_text(values, 1, seqs.c_str(), int(seqs.size()), SQLITE_STATIC);
        while (sqlite3_step(values) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int64(values, 0));
            benchmark::DoNotOptimize(sqlite3_column_text(values, 1));
            benchmark::DoNotOptimize(sqlite3_column_text(values, 2));
            bytes += sqlite3_column_bytes(values, 2);
        }
        benchmark::DoNotOptimize(bytes);
        sqlite3_reset(values);
        return rows > kPage ? last : -1;
    }

    fs::path file;
    std::optional<RR::Reports::ReportRecordStore> store;
    RR::Reports::ReportRecordStore::Scope scope{"bench", "listing"};
    RR::Reports::ReportDefinition definition;
    std::string columns;
    sqlite3* db = nullptr;
    bool ready = false;
};

FetchFixture& fetchFixture() {
    static FetchFixture made;
    return made;
}

// 0: the store's fetch; 1: the one bare statement prepared for every page;
// 2: prepared once; 3: the store's two statements, prepared once.
void BM_ReportPageFetch(benchmark::State& state) {
    auto& fixture = fetchFixture();
    if (!fixture.ready) {
        state.SkipWithError("the report's records could not be stored");
        return;
    }
    const long variant = state.range(0);
    sqlite3_stmt* once = nullptr;
    sqlite3_stmt* valuesOnce = nullptr;
    if (variant == 2) sqlite3_prepare_v2(fixture.db, kPageStatement, -1, &once, nullptr);
    if (variant == 3) {
        sqlite3_prepare_v2(fixture.db, kRecordsStatement, -1, &once, nullptr);
        sqlite3_prepare_v2(fixture.db, kValuesStatement, -1, &valuesOnce, nullptr);
    }
    int start = 1;
    long long lastSeq = 0;
    for (auto _ : state) {
        if (variant == 0) {
            auto page = fixture.store->fetch(fixture.scope, fixture.definition, RR::ReportAPIConfiguration{},
                                             start, kPage, false);
            if (!page) {
                state.SkipWithError("the store's fetch failed");
                break;
            }
            start = page->shouldLoadMore ? start + kPage : 1;
            benchmark::DoNotOptimize(page->records.size());
            continue;
        }
        if (variant == 3) {
            lastSeq = fixture.twoStatementPage(once, valuesOnce, lastSeq);
            if (lastSeq < 0) lastSeq = 0;
            continue;
        }
        sqlite3_stmt* stmt = once;
        if (variant == 1) sqlite3_prepare_v2(fixture.db, kPageStatement, -1, &stmt, nullptr);
        lastSeq = fixture.barePage(stmt, lastSeq);
        if (lastSeq < 0) lastSeq = 0;
        if (variant == 1) sqlite3_finalize(stmt);
    }
    sqlite3_finalize(once);
    sqlite3_finalize(valuesOnce);
    state.SetLabel(variant == 0   ? "store fetch"
                   : variant == 1 ? "bare SQL, prepared per page"
                   : variant == 2 ? "bare SQL, prepared once"
                                  : "bare SQL, the store's two statements prepared once");
}
BENCHMARK(BM_ReportPageFetch)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A report's generated records seeded into a fresh store: 10,000 and
// 100,000 records of 20 columns.
void BM_SeedReport(benchmark::State& state) {
    const int records = int(state.range(0));
    auto decoded = RR::Reports::ReportDefinition::decode(reportDocument("Seeded", records));
    if (!decoded) {
        state.SkipWithError("the report does not decode");
        return;
    }
    const fs::path file =
        fs::temp_directory_path() / ("plx-report-seed-bench-" + std::to_string(::getpid()) + ".sqlite");
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(file);
        std::optional<RR::Reports::ReportRecordStore> store(std::in_place, file);
        state.ResumeTiming();
        if (!store->seedIfNeeded({"bench", "seed"}, *decoded)) {
            state.SkipWithError("the records could not be stored");
            break;
        }
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    fs::remove(file);
    fs::remove(file.string() + "-turns");
    state.counters["records"] = records;
}
BENCHMARK(BM_SeedReport)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same report's first open through the local backend, 1,000 records
// (a small seed) to 100,000: the time is how long the caller's thread is
// held by the first page's call; "answered_ms"
// until its answer arrives (on the main queue once the seed is done), and
// "other_report_ms" a page of another report asked while it seeds.
void BM_SeedReportFirstOpen(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int records = int(state.range(0));
    Foundation::setMainThread();
    const fs::path root = fs::temp_directory_path() / ("plx-report-open-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "sample/apps/bench/seed/reports");
    std::ofstream(root / "sample/apps/bench/seed/reports/Seeded.json") << reportDocument("Seeded", records);
    std::ofstream(root / "sample/apps/bench/seed/reports/Other.json") << reportDocument("Other", 20);
    auto info = [](const char* report) {
        RR::Reports::ReportInfo made;
        made.appOwner = "bench";
        made.appLinkName = "seed";
        made.linkName = report;
        return made;
    };
    RR::ListReportAPIConfiguration firstPage;
    firstPage.fetchMode = {1, kPage};
    double answered = 0, other = 0;
    for (auto _ : state) {
        fs::remove_all(root / "data");
        std::optional<RR::LocalBackend> backend(std::in_place, root / "sample", root / "data");
        bool otherShown = false;
        backend->fetchListReport(
            info("Other"), firstPage, [&](auto page) { otherShown = bool(page); }, false);
        // The other report is seeded before the measured one is asked.
        Foundation::RunLoop::main().runUntil([&] { return otherShown; }, 10);
        std::optional<bool> shown;
        const auto start = Clock::now();
        backend->fetchListReport(
            info("Seeded"), firstPage, [&](auto page) { shown = bool(page); }, false);
        const auto returned = Clock::now();
        otherShown = false;
        backend->fetchListReport(
            info("Other"), firstPage, [&](auto page) { otherShown = bool(page); }, false);
        const auto otherDone = Clock::now();
        while (!shown) Foundation::RunLoop::main().runUntilIdle();
        const auto end = Clock::now();
        if (!*shown || !otherShown) {
            state.SkipWithError("a page could not be read");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(returned - start).count());
        answered += std::chrono::duration<double, std::milli>(end - start).count();
        other += std::chrono::duration<double, std::milli>(otherDone - returned).count();
        backend.reset();
    }
    fs::remove_all(root);
    state.counters["answered_ms"] = benchmark::Counter(answered, benchmark::Counter::kAvgIterations);
    state.counters["other_report_ms"] = benchmark::Counter(other, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SeedReportFirstOpen)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Form submissions on the caller's thread, one after another, while the same
// report's first open waits for its seed: the time is the longest one
// submission held the caller's thread; "writes" how many landed before the
// page arrived, "failed" how many failed (none should).
void BM_SeedReportWritesMeanwhile(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int records = int(state.range(0));
    Foundation::setMainThread();
    const fs::path root =
        fs::temp_directory_path() / ("plx-report-write-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "sample/apps/bench/seed/reports");
    std::ofstream(root / "sample/apps/bench/seed/reports/Seeded.json") << reportDocument("Seeded", records);
    RR::Reports::ReportInfo info;
    info.appOwner = "bench";
    info.appLinkName = "seed";
    info.linkName = "Seeded";
    const RR::Component form(RR::Application::minimal("bench", "seed"), "Note", "Note",
                             RR::ComponentType::form, false, {}, std::nullopt, std::nullopt, std::nullopt);
    RR::ListReportAPIConfiguration firstPage;
    firstPage.fetchMode = {1, kPage};
    double writes = 0, failed = 0;
    for (auto _ : state) {
        fs::remove_all(root / "data");
        std::optional<RR::LocalBackend> backend(std::in_place, root / "sample", root / "data");
        std::optional<bool> shown;
        std::string why;
        backend->fetchListReport(
            info, firstPage,
            [&](auto page) {
                shown = bool(page);
                if (!page) why = page.error()->localizedDescription();
            },
            false);
        Clock::duration longest{};
        while (!Foundation::RunLoop::main().runUntil([&] { return shown.has_value(); }, 0)) {
            const auto start = Clock::now();
            if (auto made = backend->insertRecord(form, {{"Title", "written while seeding"}}); !made) {
                if (!failed) why = "a write failed: " + made.error()->localizedDescription();
                ++failed;
            }
            longest = std::max(longest, Clock::now() - start);
            ++writes;
        }
        if (!*shown || failed) {
            state.SkipWithError(("the page could not be read, or a write failed: " + why).c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(longest).count());
        backend.reset();
    }
    fs::remove_all(root);
    state.counters["writes"] = benchmark::Counter(writes, benchmark::Counter::kAvgIterations);
    state.counters["failed"] = benchmark::Counter(failed, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SeedReportWritesMeanwhile)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
