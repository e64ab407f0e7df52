// Cost of opening a generated 1,000-field form to its first laid-out screen
// on a phone: the document decoded, the module built, the view-model
// libraries made and the visible cells configured and measured. Beside it,
// one plain JSON parse of the same document, the floor the open is held
// against (goal: the open within three times the parse).
//
// The form repeats the sample catalogue's fields (every kind it has) with
// fresh link names, a section every 25 fields and the catalogue's sub-form
// with its rows once.

#include <benchmark/benchmark.h>
#include "BuildPaths.h"
#include "GeneratedForm.h"

#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Router/FormRouter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "UISDK/UISDKWrapper.h"

#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/Bundle.h"
#include "Foundation/Clock.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"
#include "UIKit/UIWindow.h"

#include <sys/resource.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace {

constexpr int kScreenFields = 1000;
// Longer than any timer a screen leaves behind.
constexpr double kAfterClose = 10;

const std::string& formDocument(int fields = kScreenFields) {
    return plx::bench::generatedFormDocument(fields, plx::bench::FieldMix::catalogue);
}

struct OpenBench {
    OpenBench() {
        Foundation::setMainThread();
        Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
        clock = std::make_shared<Foundation::ManualClock>();
        Foundation::setCurrentClock(clock);
    }
    ~OpenBench() { Foundation::setCurrentClock(nullptr); }
    static void settle() {
        while (Foundation::RunLoop::main().runUntilIdle() + Dispatch::DispatchQueue::drainAllStepped() > 0) {
        }
    }
    std::shared_ptr<Foundation::ManualClock> clock;
};

// The timed open and the untimed close are functions of their own, so a
// profiler can count one open alone (callgrind --toggle-collect=*openFormScreen*).
struct OpenedFormScreen {
    std::shared_ptr<UIKit::UIWindow> window;
    std::shared_ptr<UIKit::UINavigationController> navigation;
    std::shared_ptr<plexora::FormViewController> screen;
};

// When the last open's window was laid out, before what it left queued ran.
std::chrono::steady_clock::time_point g_laidOut;

[[gnu::noinline]] bool openFormScreen(const std::string& document, OpenedFormScreen& opened) {
    auto form = RIRavaRodidirov::FormDocument::parse(document);
    if (!form) return false;
    opened.screen = std::dynamic_pointer_cast<plexora::FormViewController>(
        plexora::FormRouter::createFormModule(*form, plexora::FormRouter::ModuleOptions{}));
    opened.navigation = UIKit::UIViewController::make<UIKit::UINavigationController>();
    opened.navigation->setViewControllers({opened.screen}, false);
    opened.window = std::make_shared<UIKit::UIWindow>(UIKit::CGRect(0, 0, 390, 844));
    opened.window->makeKeyAndVisible();
    opened.window->setRootViewController(opened.navigation);
    OpenBench::settle();
    opened.window->layoutNow();
    g_laidOut = std::chrono::steady_clock::now();
    OpenBench::settle();
    return true;
}

[[gnu::noinline]] void closeFormScreen(OpenedFormScreen& opened) {
    opened.window->setRootViewController(nullptr);
    opened.navigation.reset();
    opened.screen.reset();
    opened.window.reset();
    OpenBench::settle();
    // Time passes after a close as it would on a device: the timers a closed
    // screen left (its hidden loader's slow-network switch, 8 s, holds the
    // loader; animation completions) fire and free what they hold, instead
    // of every open's leftovers piling up for the rest of the process.
    Foundation::RunLoop::main().advance(kAfterClose);
    OpenBench::settle();
}

// Pages touched for the first time cost an open more than its extra
// instructions do: each open's count is reported beside its time.
long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void openScreens(benchmark::State& state, int fields) {
    OpenBench bench;
    const std::string& document = formDocument(fields);
    long rowsShown = 0, faults = 0;
    double drawnMs = 0;
    for (auto _ : state) {
        OpenedFormScreen opened;
        const long before = minorFaults();
        const auto called = std::chrono::steady_clock::now();
        if (!openFormScreen(document, opened)) {
            state.SkipWithError("the generated form does not decode");
            return;
        }
        drawnMs += std::chrono::duration<double, std::milli>(g_laidOut - called).count();
        faults += minorFaults() - before;
        rowsShown = long(opened.screen->tableView()->visibleCells().size());
        benchmark::DoNotOptimize(rowsShown);

        state.PauseTiming();
        closeFormScreen(opened);
        state.ResumeTiming();
    }
    state.counters["rows shown"] = double(rowsShown);
    state.counters["bytes"] = double(document.size());
    state.counters["page faults"] = benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
    // The call to the first frame laid out and drawn, before what it left queued ran.
    state.counters["open to drawn ms"] = benchmark::Counter(drawnMs, benchmark::Counter::kAvgIterations);
}
void BM_FormScreenOpen(benchmark::State& state) {
    openScreens(state, kScreenFields);
}
BENCHMARK(BM_FormScreenOpen)->Unit(benchmark::kMillisecond);

// The same screen of a longer form: the rows shown are the same, so what
// the rows off screen cost shows beside the open above. 50,000 fields
// (~8.7 MB) is held against a frame (16.7 ms).
void BM_FormScreenOpenOfLength(benchmark::State& state) {
    openScreens(state, int(state.range(0)));
}
BENCHMARK(BM_FormScreenOpenOfLength)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The close of the same screens, the open untimed: what a closed form's
// clean-up walks (every field asked for a local search table) and frees.
void BM_FormScreenCloseOfLength(benchmark::State& state) {
    OpenBench bench;
    const std::string& document = formDocument(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        OpenedFormScreen opened;
        if (!openFormScreen(document, opened)) {
            state.SkipWithError("the generated form does not decode");
            return;
        }
        state.ResumeTiming();
        closeFormScreen(opened);
    }
}
BENCHMARK(BM_FormScreenCloseOfLength)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same open with every row's solver solving from nothing, as it did
// before rows followed the solves of the rows shown before them: what the
// open above gains by them.
void BM_FormScreenOpenSolvingEveryRow(benchmark::State& state) {
    UIKit::setLayoutReplaysSolvers(false);
    BM_FormScreenOpen(state);
    UIKit::setLayoutReplaysSolvers(true);
}
BENCHMARK(BM_FormScreenOpenSolvingEveryRow)->Unit(benchmark::kMillisecond);

// The first open of a process: with the library started, a second for the
// start's own work and what it left queued run before the open, untimed
// (Started: the open of a host that opens its first form a while after the
// start); with the open right after
// the start call, nothing run between them (StartedNotWaiting: what a host
// that opens a form as it starts waits for, the start's queue included, and
// the start call to the screen beside it); and without the start (Cold).
// Each is meaningful only as the first open of its process: scripts/bench.sh
// runs them in fresh processes and holds them against BM_FormScreenOpen's
// later opens. Each also says how long the person waited to see the form:
// from the open call (or the tap) to its first frame laid out and drawn,
// before what the open left queued ran ("open to drawn ms", "tap to drawn
// ms"; BM_FormScreenOpen's "open to drawn ms" for a later open).
double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

enum class Start { none, drained, notWaiting };

// A person's tap at a moment after the start: the host's main loop runs
// until then (what the start posts there runs as it comes), and the tap
// arrives as an event on the main queue, behind any block under way, and
// opens the form. Answers how long the tap waited and the open took.
struct TapAnswer {
    bool opened = false;
    double heldBackMs = 0;
    double tapToScreenMs = 0;
    // Until the form's first frame was laid out and drawn: what the person
    // waits to see, before what the open left queued runs.
    double tapToDrawnMs = 0;
};
TapAnswer tapToOpen(std::chrono::steady_clock::time_point tapAt, const std::string& document,
                    OpenedFormScreen& opened) {
    TapAnswer answer;
    std::atomic<bool> done{false};
    std::thread tapper([&] {
        std::this_thread::sleep_until(tapAt);
        Foundation::RunLoop::main().perform([&] {
            answer.heldBackMs = msSince(tapAt);
            answer.opened = openFormScreen(document, opened);
            answer.tapToScreenMs = msSince(tapAt);
            answer.tapToDrawnMs = std::chrono::duration<double, std::milli>(g_laidOut - tapAt).count();
            done = true;
        });
        Foundation::RunLoop::main().wakeUp();
    });
    Foundation::RunLoop::main().runUntil([&] { return done.load(); }, 60);
    tapper.join();
    return answer;
}

void firstFormScreenOpen(benchmark::State& state, Start how, double tapAfterMs = 0) {
    OpenBench bench;
    // Made first: what making it leaves in the allocator is the program's
    // own, not the library's.
    const std::string& document = formDocument();
    const auto start = std::chrono::steady_clock::now();
    if (how != Start::none) {
        // The start call as the host waits for it, and what it leaves queued
        // (the background tables, then the main queue's off-screen form).
        plexora::Plexora::configure(nullptr);
        state.counters["start ms"] = msSince(start);
    }
    if (how == Start::drained) {
        // A while after the start: the main thread idle long enough for
        // what the start makes ahead of need at the idle priority, then what
        // it left queued on the main queue run.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const auto queued = std::chrono::steady_clock::now();
        OpenBench::settle();
        state.counters["queued ms"] = msSince(queued);
    }
    long faults = 0;
    for (auto _ : state) {
        OpenedFormScreen opened;
        const long before = minorFaults();
        const auto called = std::chrono::steady_clock::now();
        if (tapAfterMs > 0) {
            // Timed from the tap, not from when the main loop got to it.
            const auto answer =
                tapToOpen(start + std::chrono::microseconds(long(tapAfterMs * 1000)), document, opened);
            if (!answer.opened) {
                state.SkipWithError("the generated form does not decode");
                return;
            }
            state.SetIterationTime(answer.tapToScreenMs / 1000);
            state.counters["tap held back ms"] = answer.heldBackMs;
            state.counters["tap to drawn ms"] = answer.tapToDrawnMs;
        } else if (!openFormScreen(document, opened)) {
            state.SkipWithError("the generated form does not decode");
            return;
        } else {
            state.counters["open to drawn ms"] =
                std::chrono::duration<double, std::milli>(g_laidOut - called).count();
        }
        faults = minorFaults() - before;
        if (how == Start::notWaiting) {
            state.counters["start to screen ms"] = msSince(start);
            // The window laid out, before the queues the open settles (the
            // start's background tables among them) are run to their end.
            state.counters["start to laid out ms"] =
                std::chrono::duration<double, std::milli>(g_laidOut - start).count();
        }
        state.PauseTiming();
        closeFormScreen(opened);
        state.ResumeTiming();
    }
    state.counters["page faults"] = double(faults);
}
void BM_FormScreenFirstOpenStarted(benchmark::State& state) {
    firstFormScreenOpen(state, Start::drained);
}
BENCHMARK(BM_FormScreenFirstOpenStarted)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_FormScreenFirstOpenStartedNotWaiting(benchmark::State& state) {
    firstFormScreenOpen(state, Start::notWaiting);
}
BENCHMARK(BM_FormScreenFirstOpenStartedNotWaiting)->Unit(benchmark::kMillisecond)->Iterations(1);
// A person's tap N ms after the start (the host's main loop running until
// then), timed from the tap to the first screen: what a block of the start's
// under way on the main queue holds the tap back by is in it.
void BM_FormScreenFirstOpenStartedNotWaitingAfter(benchmark::State& state) {
    firstFormScreenOpen(state, Start::notWaiting, double(state.range(0)));
}
BENCHMARK(BM_FormScreenFirstOpenStartedNotWaitingAfter)
    ->Arg(1)
    ->Arg(5)
    ->Arg(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
void BM_FormScreenFirstOpenCold(benchmark::State& state) {
    firstFormScreenOpen(state, Start::none);
}
BENCHMARK(BM_FormScreenFirstOpenCold)->Unit(benchmark::kMillisecond)->Iterations(1);

// The open's parts: the decode alone, and the decode with the module built
// (libraries made) but nothing laid out.
void BM_FormDocumentDecode(benchmark::State& state) {
    const std::string& document = formDocument();
    for (auto _ : state) {
        auto form = RIRavaRodidirov::FormDocument::parse(document);
        benchmark::DoNotOptimize(form.hasValue());
    }
}
BENCHMARK(BM_FormDocumentDecode)->Unit(benchmark::kMillisecond);

void BM_FormModuleBuild(benchmark::State& state) {
    OpenBench bench;
    const std::string& document = formDocument();
    for (auto _ : state) {
        auto form = RIRavaRodidirov::FormDocument::parse(document);
        auto screen = plexora::FormRouter::createFormModule(*form, plexora::FormRouter::ModuleOptions{});
        screen->view();
        OpenBench::settle();
        benchmark::DoNotOptimize(screen.get());
        state.PauseTiming();
        screen.reset();
        OpenBench::settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FormModuleBuild)->Unit(benchmark::kMillisecond);

// A workflow's answer of 10 value changes spread over an open, laid-out
// screen of 1,000 and 10,000 fields of the common mix, through the screen's
// presenter, with what it leaves on the main queue (range 1: 0) and with the
// layout pass that follows (1). Goal: 50 us at either size, the rows
// reloaded paid for, not the form.
// One timed step, a function of its own so a profiler can count the steps
// alone (callgrind --toggle-collect=*applyChangeSet*).
[[gnu::noinline]] void applyChangeSet(plexora::FormPresenter& presenter,
                                      const RIRavaRodidirov::WorkFlowChangeSet& changes,
                                      UIKit::UIWindow* window) {
    presenter.workFlowActionsCompleted(changes);
    OpenBench::settle();
    if (window) window->layoutNow();
}

void BM_ChangeSetOnLaidOutScreen(benchmark::State& state) {
    OpenBench bench;
    const std::string& document =
        plx::bench::generatedFormDocument(int(state.range(0)), plx::bench::FieldMix::common);
    auto form = RIRavaRodidirov::FormDocument::parse(document);
    OpenedFormScreen opened;
    if (!form || !openFormScreen(document, opened)) {
        state.SkipWithError("the generated form does not decode");
        return;
    }
    const RIRavaRodidirov::WorkFlowChangeSet changes[] = {plx::bench::valueChanges(*form, 10, "changed "),
                                                          plx::bench::valueChanges(*form, 10, "again ")};
    auto presenter = std::dynamic_pointer_cast<plexora::FormPresenter>(opened.screen->presenter());
    const bool laidOut = state.range(1) != 0;
    std::size_t turn = 0;
    for (auto _ : state)
        applyChangeSet(*presenter, changes[turn++ % 2], laidOut ? opened.window.get() : nullptr);
    state.SetLabel(laidOut ? "with the next layout" : "presenter");
    closeFormScreen(opened);
}
BENCHMARK(BM_ChangeSetOnLaidOutScreen)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_FormDocumentPlainParse(benchmark::State& state) {
    const std::string& document = formDocument();
    for (auto _ : state) {
        auto parsed = nlohmann::json::parse(document);
        benchmark::DoNotOptimize(parsed.size());
    }
    state.counters["bytes"] = double(document.size());
}
BENCHMARK(BM_FormDocumentPlainParse)->Unit(benchmark::kMillisecond);

}  // namespace
