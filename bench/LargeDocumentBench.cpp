// Documents of the sample folder near their size limits, each read as the
// person's action reads it, with the process's peak memory beside it.
//
// The notifications list's first page on a fresh database, as a person
// opening the list waits for it: the sample's notifications.json read and
// every entry seeded, half of them naming a record of a sample report by
// its place among the report's records, then the page read and answered on
// the main queue: timed until the list has its first rows ("shown", checked
// to be a whole first page), not until the call returns. 10,000 entries
// and 150,000 (~34 MB, under the document's limit). Goal: within 2 s, with
// the process's peak memory within 10x the document beyond what it held
// before. Nothing is made untimed but the copied sample and the document's
// bytes on disk.
//
// An application's section list from an application document of 64,000
// components (~16 MB, under its 16 MiB limit), as the app's start reads it.
//
// A report's definition as its first open reads it (the report's 300 sample
// records seeded on the fresh database, as every first open does), with the
// sample's All Work Orders and with its Status filter grown to 3,000,000
// values (~48 MB): the size of the second beside the first's is the
// document's own cost.
//
// Each size in a fresh process gives its own peak (scripts/bench.sh). The
// core library alone.

#include <benchmark/benchmark.h>
#include "BuildPaths.h"
#include "LargeDocuments.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/NotificationServices.h"
#include "RIRavaRodidirov/Plexora.h"

#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/SectionList.h"

#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"

namespace {

namespace fs = std::filesystem;
namespace RR = RIRavaRodidirov;
using plx::bench::applicationDocument;
using plx::bench::notificationsDocument;
using plx::bench::peakKilobytes;
using plx::bench::residentKilobytes;
using plx::bench::SampleCopy;

void BM_NotificationListFirstOpen(benchmark::State& state) {
    const int entries = int(state.range(0));
    const std::string document = notificationsDocument(entries);
    const SampleCopy sample("notifications.json", document);
    const std::size_t firstRows = std::size_t(std::min(entries, RR::LocalBackend::notificationsPageSize));
    std::size_t shown = 0;
    long grown = 0;
    double returnedMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long before = residentKilobytes();
        std::optional<RR::Result<RR::KQNotificationList>> page;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        auto backend = sample.freshBackend();
        backend->fetchNewNotifications(
            std::nullopt, false, std::nullopt,
            [&](RR::Result<RR::KQNotificationList> answer) { page = std::move(answer); });
        const auto returned = std::chrono::steady_clock::now();
        // The list shows its rows when the page reaches the main queue.
        Foundation::RunLoop::main().runUntil([&] { return page.has_value(); }, 120);
        state.PauseTiming();
        returnedMs = std::chrono::duration<double, std::milli>(returned - start).count();
        grown = std::max(grown, peakKilobytes() - before);
        if (!page || !*page) {
            state.SkipWithError(page ? "the notifications could not be listed"
                                     : "the list had no answer in 120 s");
            break;
        }
        shown = (**page).notifications.size();
        page.reset();
        backend.reset();
        state.ResumeTiming();
        if (shown != firstRows) {
            state.SkipWithError(
                ("the list showed " + std::to_string(shown) + " rows, not " + std::to_string(firstRows))
                    .c_str());
            break;
        }
    }
    state.counters["shown"] = double(shown);
    // The call's own return, before the page was read: what this bench timed before.
    state.counters["call returned ms"] = returnedMs;
    state.counters["document MB"] = double(document.size()) / 1e6;
    // The process's high-water mark over what it held before the first open: a
    // fresh process gives the open's own.
    state.counters["peak over before MB"] = double(grown) / 1e3;
}
BENCHMARK(BM_NotificationListFirstOpen)
    ->Arg(10000)
    ->Arg(150000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_ApplicationSectionListAtSize(benchmark::State& state) {
    const std::string document = applicationDocument(int(state.range(0)));
    const SampleCopy sample(fs::path("apps") / "plexora_demo" / "field_service" / "application.json",
                            document);
    long grown = 0;
    std::size_t sections = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto backend = sample.freshBackend();
        // Freed untimed, after the peak is read.
        std::optional<RR::Result<RR::SectionList>> list;
        const long before = residentKilobytes();
        state.ResumeTiming();
        list.emplace(backend->loadSectionList("plexora_demo", "field_service", std::nullopt));
        state.PauseTiming();
        grown = std::max(grown, peakKilobytes() - before);
        if (!*list) {
            state.SkipWithError("the section list could not be read");
            break;
        }
        sections = (*list)->sections().size();
        list.reset();
        backend.reset();
        state.ResumeTiming();
    }
    state.counters["sections"] = double(sections);
    state.counters["document MB"] = double(document.size()) / 1e6;
    state.counters["peak over before MB"] = double(grown) / 1e3;
}
BENCHMARK(BM_ApplicationSectionListAtSize)
    ->Arg(1000)
    ->Arg(64000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The sample's All Work Orders with its Status filter given `values` values
// (each ~14 bytes as written); 0 leaves the document as the sample has it.
std::string reportDocument(int values) {
    std::ifstream in(fs::path(plx::build::resourcesDir()) / "sample-app" / "apps" / "plexora_demo" /
                     "field_service" / "reports" / "All_Work_Orders.json");
    auto report = nlohmann::json::parse(in);
    if (values == 0) return report.dump();
    std::string listed;
    for (int i = 0; i < values; ++i) listed += (i ? ",\"Status " : "\"Status ") + std::to_string(i) + "\"";
    std::string written = report.dump();
    const std::string status = R"("linkName":"Status")";
    const auto at = written.find(R"("values":[)", written.find(status, written.find(R"("filters")")));
    const auto end = written.find(']', at);
    return written.substr(0, at) + R"("values":[)" + listed + written.substr(end);
}

void BM_ReportDefinitionAtSize(benchmark::State& state) {
    const std::string document = reportDocument(int(state.range(0)));
    const SampleCopy sample(
        fs::path("apps") / "plexora_demo" / "field_service" / "reports" / "All_Work_Orders.json", document);
    long grown = 0;
    std::size_t values = 0;
    bool failed = false;
    for (auto _ : state) {
        state.PauseTiming();
        auto backend = sample.freshBackend();
        std::optional<RR::Result<RR::Reports::ReportDefinition>> definition;
        const long before = residentKilobytes();
        state.ResumeTiming();
        definition.emplace(backend->reportDefinition("plexora_demo", "field_service", "All_Work_Orders"));
        state.PauseTiming();
        grown = std::max(grown, peakKilobytes() - before);
        failed = !*definition;
        if (!failed)
            for (const auto& filter : (*definition)->filters) values += filter.values.size();
        definition.reset();
        backend.reset();
        state.ResumeTiming();
        if (failed) {
            state.SkipWithError("the report's definition could not be read");
            break;
        }
    }
    state.counters["filter values"] = double(values);
    state.counters["document MB"] = double(document.size()) / 1e6;
    state.counters["peak over before MB"] = double(grown) / 1e3;
}
BENCHMARK(BM_ReportDefinitionAtSize)->Arg(0)->Arg(3000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
