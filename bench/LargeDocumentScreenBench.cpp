// An application opened from an application document near its 16 MiB
// limit, as a person starting the app waits for it: the entry screen made,
// the section list fetched from the sample folder and decoded, the shell
// built and laid out in a phone's window. Beside it, the process's peak
// memory over what it held before the open. 1,000 components, 64,000
// (~16 MB, under the limit) and 101,510 shorter ones (~15 MB).
// Goal: within 2 s and 10x the document. Nothing is made untimed but the
// copied sample and the document's bytes on disk.
//
// Each size in a fresh process gives its own peak (scripts/bench.sh).

#include <benchmark/benchmark.h>
#include "BuildPaths.h"
#include "LargeDocuments.h"

#include "UISDK/SectionListView/SectionListViewController.h"
#include "UISDK/UISDKWrapper.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/Bundle.h"
#include "Foundation/Clock.h"
#include "Foundation/FileManager.h"
#include "Foundation/RunLoop.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIWindow.h"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace RR = RIRavaRodidirov;

void settleLaunch() {
    while (Foundation::RunLoop::main().runUntilIdle() + Dispatch::DispatchQueue::drainAllStepped() > 0) {
    }
}

// The timed open, a function of its own for a profiler
// (callgrind --toggle-collect=*launchApplication*).
[[gnu::noinline]] std::size_t launchApplication(std::shared_ptr<UIKit::UIWindow>& window) {
    auto navigation =
        plexora::KQUIService::getViewController(RR::Application::minimal("plexora_demo", "field_service"));
    window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect(0, 0, 390, 844));
    window->makeKeyAndVisible();
    window->setRootViewController(navigation);
    settleLaunch();
    window->layoutNow();
    settleLaunch();
    const auto stack = navigation->viewControllers();
    auto entry = stack.empty() ? nullptr
                               : std::dynamic_pointer_cast<plexora::SectionListViewController>(stack.front());
    return entry ? entry->children().size() : 0;
}

void BM_ApplicationLaunchAtSize(benchmark::State& state) {
    // Past 64,000 the components are terse, so the document stays under its limit.
    const int components = int(state.range(0));
    const std::string document = plx::bench::applicationDocument(components, components > 64000);
    const plx::bench::SampleCopy sample(
        fs::path("apps") / "plexora_demo" / "field_service" / "application.json", document);
    Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
    auto clock = std::make_shared<Foundation::ManualClock>();
    Foundation::setCurrentClock(clock);
    long grown = 0;
    std::size_t shells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(sample.root / "data");
        fs::create_directories(sample.root / "data");
        RR::ServiceLocator::setDefaultBackendFolders(sample.root / "sample", sample.root / "data");
        Foundation::FileManager::setSandboxRoot((sample.root / "data" / "sandbox").string());
        std::shared_ptr<UIKit::UIWindow> window;
        const long before = plx::bench::residentKilobytes();
        state.ResumeTiming();
        shells = launchApplication(window);
        state.PauseTiming();
        grown = std::max(grown, plx::bench::peakKilobytes() - before);
        window->setRootViewController(nullptr);
        window.reset();
        settleLaunch();
        RR::ServiceLocator::reset();
        state.ResumeTiming();
    }
    Foundation::setCurrentClock(nullptr);
    state.counters["shell shown"] = double(shells);
    state.counters["document MB"] = double(document.size()) / 1e6;
    state.counters["peak over before MB"] = double(grown) / 1e3;
}
BENCHMARK(BM_ApplicationLaunchAtSize)
    ->Arg(1000)
    ->Arg(64000)
    ->Arg(101510)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
