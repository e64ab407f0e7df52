// The notifications list's first page on a fresh database, as a person
// opening the list waits for it: the sample's notifications.json read and
// every entry seeded, half of them naming a record of a sample report by
// its place among the report's records, then the page read. 10,000 entries
// and 150,000 (~34 MB, under the document's limit). Goal: within 2 s, with
// the process's peak memory within 10x the document beyond what it held
// before. Nothing is made untimed but the copied sample and the document's
// bytes on disk. The core library alone.

#include <benchmark/benchmark.h>
#include "BuildPaths.h"

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/NotificationServices.h"
#include "RIRavaRodidirov/Plexora.h"

#include "Foundation/Thread.h"

namespace {

namespace fs = std::filesystem;
namespace RR = RIRavaRodidirov;

// Each entry as long as the limit's example's (~230 bytes).
std::string notificationsDocument(int entries) {
    std::string out = R"({"apps": [], "notifications": [)";
    for (int i = 0; i < entries; ++i) {
        if (i) out += ",\n";
        out += R"({"category": 2, "app": "plexora_demo/field_service", "title": "Work order assigned", )"
               R"("message": "*Asha Rao* assigned you work order )" +
               std::to_string(i) + R"( at *Riverside Clinic*, please have a look", "minutesAgo": )" +
               std::to_string(i % 100000) + R"(, "userID": "ouid-asha")";
        if (i % 2 == 0) out += R"(, "report": "All_Work_Orders", "record": )" + std::to_string(i % 7);
        out += "}";
    }
    return out + "]}";
}

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

void BM_NotificationListFirstOpen(benchmark::State& state) {
    Foundation::setMainThread();
    RR::setNetworkAvailable(true);
    const int entries = int(state.range(0));
    const fs::path root =
        fs::temp_directory_path() / ("plx-notification-bench-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(fs::path(plx::build::resourcesDir()) / "sample-app", root / "sample",
             fs::copy_options::recursive);
    const std::string document = notificationsDocument(entries);
    std::ofstream(root / "sample" / "notifications.json", std::ios::binary | std::ios::trunc) << document;
    std::size_t shown = 0;
    bool failed = false;
    long grown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(root / "data");
        fs::create_directories(root / "data");
        const long before = residentKilobytes();
        state.ResumeTiming();
        auto backend = std::make_shared<RR::LocalBackend>(root / "sample", root / "data");
        backend->fetchNewNotifications(std::nullopt, false, std::nullopt,
                                       [&](RR::Result<RR::KQNotificationList> page) {
                                           failed = !page;
                                           if (page) shown = page->notifications.size();
                                       });
        state.PauseTiming();
        grown = std::max(grown, peakKilobytes() - before);
        backend.reset();
        state.ResumeTiming();
        if (failed) {
            state.SkipWithError("the notifications could not be listed");
            break;
        }
    }
    fs::remove_all(root);
    state.counters["shown"] = double(shown);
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

}  // namespace
