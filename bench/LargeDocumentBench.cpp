// Documents of the sample folder near their size limits, each read as the
// person's action reads it, with the process's peak memory beside it.
//
// The notifications list's first page on a fresh database, as a person
// opening the list waits for it: the sample's notifications.json read and
// every entry seeded, half of them naming a record of a sample report by
// its place among the report's records, then the page read. 10,000 entries
// and 150,000 (~34 MB, under the document's limit). Goal: within 2 s, with
// the process's peak memory within 10x the document beyond what it held
// before. Nothing is made untimed but the copied sample and the document's
// bytes on disk.
//
// An application's section list from an application document of 64,000
// components (~16 MB, under its 16 MiB limit), as the app's start reads it.
//
// Each size in a fresh process gives its own peak (scripts/bench.sh). The
// core library alone.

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

#include "RIRavaRodidirov/SectionList.h"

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

// The sample copied to a folder of the process's own, with one document replaced.
struct SampleCopy {
    SampleCopy(const fs::path& inside, const std::string& bytes)
        : root(fs::temp_directory_path() / ("plx-document-bench-" + std::to_string(::getpid()))) {
        Foundation::setMainThread();
        RR::setNetworkAvailable(true);
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(fs::path(plx::build::resourcesDir()) / "sample-app", root / "sample",
                 fs::copy_options::recursive);
        std::ofstream(root / "sample" / inside, std::ios::binary | std::ios::trunc) << bytes;
    }
    ~SampleCopy() { fs::remove_all(root); }
    SampleCopy(const SampleCopy&) = delete;
    SampleCopy& operator=(const SampleCopy&) = delete;
    // A fresh data folder: nothing kept from a run before.
    std::shared_ptr<RR::LocalBackend> freshBackend() const {
        fs::remove_all(root / "data");
        fs::create_directories(root / "data");
        return std::make_shared<RR::LocalBackend>(root / "sample", root / "data");
    }
    fs::path root;
};

void BM_NotificationListFirstOpen(benchmark::State& state) {
    const int entries = int(state.range(0));
    const std::string document = notificationsDocument(entries);
    const SampleCopy sample("notifications.json", document);
    std::size_t shown = 0;
    bool failed = false;
    long grown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long before = residentKilobytes();
        state.ResumeTiming();
        auto backend = sample.freshBackend();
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

// Sections of 100 components each, every component as long as the sample's
// first (~250 bytes), each named apart.
std::string applicationDocument(int components) {
    std::string out =
        R"({"appOwnerName": "plexora_demo", "appLinkName": "field_service", "appName": "Field Service", )"
        R"("layout": 2, "appType": 0, "environments": ["production", "development"], "sections": [)";
    for (int i = 0; i < components; ++i) {
        const std::string n = std::to_string(i);
        if (i % 100 == 0) {
            if (i) out += "]},\n";
            out += R"({"displayName": "Section )" + n + R"(", "linkName": "Section_)" + n +
                   R"(", "icon": {"name": "ui-1-database"}, "components": [)";
        } else {
            out += ",";
        }
        out += R"({"linkName": "Add_Work_Order_)" + n + R"(", "displayName": "Add Work Order )" + n +
               R"(", "type": 0, "view": {"text": "Add Order", "hidden": false, "icon": )"
               R"({"name": "ui-1-edit"}}, "offline": true, "addRecordTitle": "New Work Order", )"
               R"("editRecordTitle": "Edit Order"})";
    }
    return out + (components ? "]}" : "") + "]}";
}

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

}  // namespace
