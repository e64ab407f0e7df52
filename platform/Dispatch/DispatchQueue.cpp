#include "Dispatch/DispatchQueue.h"
#include "Dispatch/IdleWork.h"

#include "Base/Fatal.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"
#include "Foundation/Timer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

namespace Dispatch {

namespace {

void endAtExit();

// Worker threads shared by every queue. A thread is added whenever more jobs
// wait than threads are idle (so a block that waits on another block never
// starves it), up to a cap; idle threads stay for the next burst. The
// process's exit ends them before static objects are destroyed (see
// endAtExit): queued jobs are dropped, and the exit waits a while for those
// under way.
class WorkerPool {
public:
    static WorkerPool& shared() {
        static WorkerPool* const pool = new WorkerPool();  // a thread may outlive the exit's wait
        return *pool;
    }

    WorkerPool() {
        // A forked child has none of the parent's workers: it starts its own
        // for the jobs it submits, rather than waiting on threads it lacks.
        pthread_atfork(nullptr, nullptr, [] {
            WorkerPool& pool = shared();
            new (&pool.m_mutex) std::mutex();
            new (&pool.m_ready) std::condition_variable();
            new (&pool.m_parked) std::condition_variable();
            pool.m_idle = 0;
            pool.m_threads = 0;
        });
    }

    void submit(Base::UniqueFunction<void()> job) {
        endAtExit();
        bool spawn = false;
        {
            std::lock_guard lock(m_mutex);
            // Dropped once the exit began: destroyed below, outside the lock.
            if (m_ending) return;
            m_jobs.push_back(std::move(job));
            if (m_jobs.size() > m_idle && m_threads < kMaxThreads) {
                ++m_threads;
                spawn = true;
            }
        }
        if (spawn) {
            std::thread([this] { workLoop(); }).detach();
        } else {
            m_ready.notify_one();
        }
    }

    // Starts no job from now on and waits, up to the bound, for the jobs under
    // way; a job that waits for one that will never run ends the wait at the bound.
    void end(std::chrono::milliseconds bound) {
        std::deque<Base::UniqueFunction<void()>> dropped;
        {
            std::unique_lock lock(m_mutex);
            m_ending = true;
            dropped.swap(m_jobs);
            m_ready.notify_all();
            // A worker that ends the pool (a job that calls exit()) waits for the others alone.
            const std::size_t calling = t_isWorker ? 1 : 0;
            m_parked.wait_for(lock, bound, [&] { return m_idle + calling == m_threads; });
        }
    }

private:
    static constexpr std::size_t kMaxThreads = 64;
    static thread_local bool t_isWorker;

    void workLoop() {
        t_isWorker = true;
        for (;;) {
            Base::UniqueFunction<void()> job;
            {
                std::unique_lock lock(m_mutex);
                ++m_idle;
                if (m_ending) m_parked.notify_all();
                m_ready.wait(lock, [this] { return !m_jobs.empty() || m_ending; });
                if (m_ending) return;  // counted idle: the exit does not wait for it
                --m_idle;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            job();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_parked;
    std::deque<Base::UniqueFunction<void()>> m_jobs;
    std::size_t m_idle = 0;
    std::size_t m_threads = 0;
    bool m_ending = false;
};

thread_local bool WorkerPool::t_isWorker = false;

// The queues whose blocks this thread is running, innermost last.
thread_local std::vector<DispatchQueue*> t_running;

class RunningScope {
public:
    explicit RunningScope(DispatchQueue* queue) { t_running.push_back(queue); }
    ~RunningScope() { t_running.pop_back(); }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
};

std::atomic<bool> g_manualStepping{false};

struct ReporterSlot {
    std::mutex mutex;
    DispatchQueue::UncaughtExceptionReporter reporter;
};
ReporterSlot& reporterSlot() {
    static ReporterSlot* const slot = new ReporterSlot();  // reached from worker threads at exit
    return *slot;
}

std::string describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

void reportUncaught(const std::string& label, const std::exception_ptr& error) {
    const std::string what = describe(error);
    DispatchQueue::UncaughtExceptionReporter reporter;
    {
        auto& slot = reporterSlot();
        std::lock_guard lock(slot.mutex);
        reporter = slot.reporter;
    }
    if (reporter) {
        reporter(label, what);
        return;
    }
    std::fprintf(stderr, "Dispatch: a block on queue '%s' threw: %s\n", label.c_str(), what.c_str());
}

// Runs an async block at the worker loop's boundary: what escapes is reported,
// never thrown into the pool.
void runGuarded(const std::string& label, DispatchQueue::Work& work) {
    try {
        work();
        work = nullptr;
    } catch (...) {
        work = nullptr;
        reportUncaught(label, std::current_exception());
    }
}

// Stepped queues holding queued work, kept alive until drained.
struct SteppedRegistry {
    std::mutex mutex;
    std::vector<std::shared_ptr<DispatchQueue>> queues;
};
SteppedRegistry& stepped() {
    static SteppedRegistry* const registry = new SteppedRegistry();
    return *registry;
}

const char* qosName(DispatchQoS qos) {
    switch (qos) {
        case DispatchQoS::background: return "background";
        case DispatchQoS::utility: return "utility";
        case DispatchQoS::default_: return "default";
        case DispatchQoS::userInitiated: return "user-initiated";
        case DispatchQoS::userInteractive: return "user-interactive";
        case DispatchQoS::unspecified: return "unspecified";
    }
    return "default";
}

}  // namespace

struct DispatchQueue::Impl {
    struct Item {
        Work work;
        bool barrier = false;
        bool* admitted = nullptr;  // set for a sync caller waiting its turn
        bool released = false;     // not held by manual stepping; counted as background work
    };

    DispatchQueue& owner;
    const bool isMain;
    std::mutex mutex;
    std::condition_variable admittedChanged;
    std::deque<Item> items;
    std::size_t running = 0;
    bool barrierRunning = false;

    Impl(DispatchQueue& queue, bool main) : owner(queue), isMain(main) {}

    bool canStartLocked(const Item& item) const {
        if (!owner.isConcurrent() || item.barrier) return running == 0;
        return !barrierRunning;
    }

    // Starts every queued block the queue's rules allow, in order; blocks held
    // by manual stepping wait for the test.
    void scheduleLocked() {
        bool admittedSync = false;
        while (!items.empty() && canStartLocked(items.front())) {
            if (!items.front().released && !items.front().admitted && g_manualStepping.load()) break;
            Item item = std::move(items.front());
            items.pop_front();
            ++running;
            if (item.barrier || !owner.isConcurrent()) barrierRunning = true;
            if (item.admitted) {
                *item.admitted = true;
                admittedSync = true;
                continue;
            }
            WorkerPool::shared().submit(
                [queue = owner.shared_from_this(), work = std::move(item.work)]() mutable {
                    {
                        RunningScope scope(queue.get());
                        runGuarded(queue->label(), work);
                    }
                    queue->m_impl->finished();
                    Foundation::RunLoop::main().backgroundWorkEnded();
                });
        }
        if (admittedSync) admittedChanged.notify_all();
    }

    void finished() {
        std::lock_guard lock(mutex);
        --running;
        if (running == 0) barrierRunning = false;
        scheduleLocked();
    }

    // Hands the blocks held by manual stepping to the workers.
    void releaseHeldLocked() {
        for (auto& item : items) {
            if (item.released || item.admitted) continue;
            item.released = true;
            Foundation::RunLoop::main().backgroundWorkBegan();
        }
        scheduleLocked();
    }
};

DispatchQueue::DispatchQueue(std::string label, DispatchQoS qos, Attributes attributes, bool isMain)
    : m_label(std::move(label)),
      m_qos(qos),
      m_attributes(attributes),
      m_impl(std::make_unique<Impl>(*this, isMain)) {}

DispatchQueue::~DispatchQueue() = default;

DispatchQueue& DispatchQueue::main() {
    static std::shared_ptr<DispatchQueue>* const queue = [] {
        Foundation::RunLoop::main();  // the first thread to ask becomes main
        return new std::shared_ptr<DispatchQueue>(
            new DispatchQueue("main", DispatchQoS::userInteractive, Attributes::serial, true));
    }();
    return **queue;
}

DispatchQueue& DispatchQueue::global(DispatchQoS qos) {
    static auto* const queues = [] {
        auto* all = new std::array<std::shared_ptr<DispatchQueue>, 6>();
        for (std::size_t i = 0; i < all->size(); ++i) {
            const auto q = static_cast<DispatchQoS>(i);
            (*all)[i].reset(new DispatchQueue(std::string("global.") + qosName(q), q, Attributes::concurrent, false));
        }
        return all;
    }();
    return *(*queues)[static_cast<std::size_t>(qos)];
}

std::shared_ptr<DispatchQueue> DispatchQueue::create(std::string label, DispatchQoS qos, Attributes attributes) {
    return std::shared_ptr<DispatchQueue>(new DispatchQueue(std::move(label), qos, attributes, false));
}

bool DispatchQueue::isMain() const { return m_impl->isMain; }

DispatchQueue* DispatchQueue::current() {
    if (!t_running.empty()) return t_running.back();
    if (Foundation::isMainThread()) return &main();
    return nullptr;
}

void DispatchQueue::enqueue(Work work, bool barrier) {
    if (!work) return;
    if (m_impl->isMain) {
        Foundation::RunLoop::main().perform([work = std::move(work)]() mutable {
            RunningScope scope(&DispatchQueue::main());
            work();
        });
        return;
    }
    bool firstStepped = false;
    {
        std::lock_guard lock(m_impl->mutex);
        const bool released = !g_manualStepping.load();
        if (released) Foundation::RunLoop::main().backgroundWorkBegan();
        m_impl->items.push_back({std::move(work), barrier, nullptr, released});
        if (released) {
            m_impl->scheduleLocked();
        } else {
            firstStepped = true;
        }
    }
    if (firstStepped) {
        auto& registry = stepped();
        std::lock_guard lock(registry.mutex);
        auto self = shared_from_this();
        if (std::find(registry.queues.begin(), registry.queues.end(), self) == registry.queues.end()) {
            registry.queues.push_back(std::move(self));
        }
    }
}

namespace {

// One call of runAtIdlePriority: its thread (none under manual stepping) and
// whether it was told to end.
struct IdleRun {
    std::atomic<bool> ending{false};
    std::atomic<bool> finished{false};
    // The state file of the thread that started the run while each step waits
    // for that thread to be blocked (see sharesOneCore); -1 when none waits.
    int starterState = -1;
    std::thread thread;
    ~IdleRun() {
        if (starterState >= 0) ::close(starterState);
    }
};

// A thread of the idle priority on a core of its own never delays the main
// thread. Sharing the process's one core with it, it still runs, once the
// scheduler picks it, until the next tick: milliseconds a tap would wait.
bool sharesOneCore() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    return sched_getaffinity(0, sizeof(cores), &cores) == 0 && CPU_COUNT(&cores) == 1;
}

// Whether the thread whose state file this is runs or waits for the core,
// rather than sleeping or waiting for something else. Unreadable: it does not.
bool runsNow(int stateFile) {
    char text[512];
    const ssize_t read = ::pread(stateFile, text, sizeof(text) - 1, 0);
    if (read <= 0) return false;
    text[read] = '\0';
    // "tid (name) S ...": the name may hold spaces and brackets of its own.
    const char* nameEnd = std::strrchr(text, ')');
    return nameEnd != nullptr && nameEnd[1] == ' ' && nameEnd[2] == 'R';
}

// How often a step waiting for its starter looks again, and how long it waits
// at most: a few frames, so that a starter that never sleeps (a host spinning
// on the work's end) holds the work back no longer.
constexpr std::chrono::milliseconds kStarterLook{1};
constexpr std::chrono::milliseconds kStarterWaitAtMost{100};

void waitWhileTheStarterRuns(const IdleRun& run) {
    if (run.starterState < 0) return;
    const auto giveUp = std::chrono::steady_clock::now() + kStarterWaitAtMost;
    while (!run.ending.load() && runsNow(run.starterState) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(kStarterLook);
}

struct IdleRuns {
    std::mutex mutex;
    std::vector<std::shared_ptr<IdleRun>> runs;
};
IdleRuns& idleRuns() {
    static IdleRuns* const runs = [] {
        auto* made = new IdleRuns();
        // A forked child has none of its parent's idle threads: it keeps their
        // handles unjoined, never to be waited for.
        pthread_atfork(nullptr, nullptr, [] {
            auto& registry = idleRuns();
            new (&registry.mutex) std::mutex();
            new std::vector<std::shared_ptr<IdleRun>>(std::move(registry.runs));
            registry.runs.clear();
        });
        return made;
    }();
    return *runs;
}

// How long the exit waits for the workers' jobs under way.
constexpr std::chrono::seconds kExitWaitsForJobs{2};

// Set once the exit has ended the library's threads: no thread starts after it.
std::atomic<bool> g_endedForTheExit{false};

// Ends the library's threads for the exit, once, whichever thread leaves: the
// idle runs finish their step under way, the worker pool starts no further job.
// A thread of the library's own that calls exit() is not waited for.
void endForTheExit() {
    if (g_endedForTheExit.exchange(true)) return;
    endIdleWork();
    WorkerPool::shared().end(kExitWaitsForJobs);
    // The host's main thread may be inside the main loop: it finishes the block under way
    // and runs none after it.
    if (!Foundation::isMainThread()) Foundation::RunLoop::main().endForTheExit(kExitWaitsForJobs);
}

// The exit destroys static objects and runs the atexit list in the reverse of
// the order they were made and registered in, so an end registered at the
// start would run only after every function-local static made since (those a
// step of the start makes first) is gone. An end of the library's threads is
// therefore registered again after each idle step: whatever a finished step
// made outlives the threads that read it. A function-local static a step has
// only begun to use when the exit starts is still destroyed first: what the
// start's steps make is kept for the process instead (see MadeOnFirstUse).
void registerEndForTheExit() {
    if (!g_endedForTheExit.load()) (void)std::atexit(endForTheExit);
}

// A thread-local object of the process's first thread is destroyed first of
// all when that thread returns from main or calls exit(), before any static
// object; that thread ends no other way while the process goes on, so the
// object stands for that exit alone. An exit from any other thread ends the
// threads from the atexit list.
struct EndedAtExit {
    EndedAtExit() = default;
    EndedAtExit(const EndedAtExit&) = delete;
    EndedAtExit& operator=(const EndedAtExit&) = delete;
    ~EndedAtExit() { endForTheExit(); }
};

void endAtExit() {
    if (::gettid() == ::getpid()) {
        thread_local EndedAtExit ended;
        (void)ended;
    }
    static const bool registered = (registerEndForTheExit(), true);
    (void)registered;
}

}  // namespace

void runAtIdlePriority(std::string label, std::vector<DispatchQueue::Work> steps) {
    std::erase_if(steps, [](const DispatchQueue::Work& step) { return !step; });
    // Once the exit has ended the library's threads, none starts again.
    if (steps.empty() || g_endedForTheExit.load()) return;
    endAtExit();
    auto run = std::make_shared<IdleRun>();
    auto body = [run, label = std::move(label), steps = std::move(steps)]() mutable {
        for (auto& step : steps) {
            waitWhileTheStarterRuns(*run);
            if (run->ending.load()) break;
            runGuarded(label, step);
            registerEndForTheExit();
        }
        // What the steps held goes before the run counts as finished.
        steps.clear();
        run->finished = true;
    };
    auto& registry = idleRuns();
    std::lock_guard lock(registry.mutex);
    // Runs that finished by themselves are joined as the next one starts.
    std::erase_if(registry.runs, [](const std::shared_ptr<IdleRun>& earlier) {
        if (!earlier->finished.load()) return false;
        if (earlier->thread.joinable()) earlier->thread.join();
        return true;
    });
    registry.runs.push_back(run);
    if (g_manualStepping.load()) {
        DispatchQueue::global(DispatchQoS::background).async(std::move(body));
        return;
    }
    if (sharesOneCore()) {
        const std::string state = "/proc/self/task/" + std::to_string(::gettid()) + "/stat";
        run->starterState = ::open(state.c_str(), O_RDONLY | O_CLOEXEC);
    }
    run->thread = std::thread([body = std::move(body)]() mutable {
        // Lowering a thread's own priority needs no privilege; should it fail,
        // the work still runs, at the normal priority.
        sched_param none{};
        (void)pthread_setschedparam(pthread_self(), SCHED_IDLE, &none);
        // A new thread may have taken the core from its maker, and lowering its
        // priority alone does not give the core back until the next tick
        // (milliseconds a tap of the main thread would wait): yield it now.
        sched_yield();
        body();
    });
}

bool exitUnderWay() {
    return g_endedForTheExit.load();
}

void workAheadStepDone() {
    endAtExit();
    registerEndForTheExit();
}

void keptPastTheExitsEnd() {
    endAtExit();
    registerEndForTheExit();
}

void runAtIdlePriority(std::string label, DispatchQueue::Work work) {
    std::vector<DispatchQueue::Work> steps;
    steps.push_back(std::move(work));
    runAtIdlePriority(std::move(label), std::move(steps));
}

void endIdleWork() {
    std::vector<std::shared_ptr<IdleRun>> runs;
    {
        auto& registry = idleRuns();
        std::lock_guard lock(registry.mutex);
        runs.swap(registry.runs);
    }
    for (auto& run : runs) {
        run->ending = true;
        // The step under way is now waited for: where the system lets this process raise a
        // thread's priority again, it finishes at the normal one, not only when a core is idle.
        if (run->thread.joinable() && !run->finished.load()) {
            sched_param normal{};
            (void)pthread_setschedparam(run->thread.native_handle(), SCHED_OTHER, &normal);
        }
    }
    for (auto& run : runs) {
        if (!run->thread.joinable()) continue;
        if (run->thread.get_id() == std::this_thread::get_id()) {
            // A step that ends the idle work ends its own run after that step,
            // to be joined by the next end.
            auto& registry = idleRuns();
            std::lock_guard lock(registry.mutex);
            registry.runs.push_back(run);
            continue;
        }
        run->thread.join();
    }
}

void DispatchQueue::async(Work work) { enqueue(std::move(work), false); }

void DispatchQueue::asyncBarrier(Work work) { enqueue(std::move(work), true); }

void DispatchQueue::asyncAfter(TimeInterval delay, Work work) {
    if (!work) return;
    auto pending = std::make_shared<Work>(std::move(work));
    Foundation::Timer::scheduledTimer(delay, false, [queue = shared_from_this(), pending](Foundation::Timer&) {
        if (*pending) queue->async(std::move(*pending));
    });
}

void DispatchQueue::sync(const std::function<void()>& work) { syncImpl(work, false); }

void DispatchQueue::syncBarrier(const std::function<void()>& work) { syncImpl(work, true); }

void DispatchQueue::syncImpl(const std::function<void()>& work, bool barrier) {
    const bool onMainThread = Foundation::isMainThread();
    if ((m_impl->isMain && onMainThread) ||
        std::find(t_running.begin(), t_running.end(), this) != t_running.end()) {
        Base::fatal("DispatchQueue.sync onto '" + m_label +
                    "' from a block already running on it would deadlock; use async");
    }

    if (m_impl->isMain) {
        // Runs on the main thread; the caller waits until the main loop gets to it.
        std::mutex doneMutex;
        std::condition_variable doneChanged;
        bool done = false;
        std::exception_ptr escaped;
        Foundation::RunLoop::main().perform([&] {
            try {
                RunningScope scope(this);
                work();
            } catch (...) {
                escaped = std::current_exception();
            }
            std::lock_guard lock(doneMutex);
            done = true;
            doneChanged.notify_all();
        });
        std::unique_lock lock(doneMutex);
        doneChanged.wait(lock, [&] { return done; });
        if (escaped) std::rethrow_exception(escaped);
        return;
    }

    if (g_manualStepping.load()) {
        // A stepped queue counts as idle: the block runs at once, ahead of
        // anything queued, so a test can place it between queued steps.
        RunningScope scope(this);
        work();
        return;
    }

    bool admitted = false;
    {
        std::unique_lock lock(m_impl->mutex);
        m_impl->items.push_back({nullptr, barrier, &admitted});
        m_impl->scheduleLocked();
        m_impl->admittedChanged.wait(lock, [&] { return admitted; });
    }
    struct Finish {
        Impl& impl;
        ~Finish() { impl.finished(); }
    } finish{*m_impl};
    RunningScope scope(this);
    work();
}

void DispatchQueue::setManualStepping(bool on) {
    g_manualStepping.store(on);
    if (on) return;
    // Hand what was held back to the worker threads.
    std::vector<std::shared_ptr<DispatchQueue>> queues;
    {
        auto& registry = stepped();
        std::lock_guard lock(registry.mutex);
        queues.swap(registry.queues);
    }
    for (auto& queue : queues) {
        std::lock_guard lock(queue->m_impl->mutex);
        queue->m_impl->releaseHeldLocked();
    }
}

void DispatchQueue::setUncaughtExceptionReporter(UncaughtExceptionReporter reporter) {
    auto& slot = reporterSlot();
    std::lock_guard lock(slot.mutex);
    slot.reporter = std::move(reporter);
}

bool DispatchQueue::isManualStepping() { return g_manualStepping.load(); }

bool DispatchQueue::runNext() {
    if (m_impl->isMain) {
        Base::fatal("DispatchQueue::runNext steps background queues; pump the main run loop instead");
    }
    Work work;
    {
        std::lock_guard lock(m_impl->mutex);
        // Blocks released to the workers are theirs to run.
        auto it = std::find_if(m_impl->items.begin(), m_impl->items.end(), [](const Impl::Item& item) {
            return item.admitted == nullptr && !item.released;
        });
        if (it == m_impl->items.end()) return false;
        work = std::move(it->work);
        m_impl->items.erase(it);
    }
    RunningScope scope(this);
    work();
    return true;
}

std::size_t DispatchQueue::drain() {
    std::size_t ran = 0;
    while (runNext()) ++ran;
    return ran;
}

std::size_t DispatchQueue::pendingCount() const {
    if (m_impl->isMain) return Foundation::RunLoop::main().pendingTaskCount();
    std::lock_guard lock(m_impl->mutex);
    return m_impl->items.size();
}

std::size_t DispatchQueue::drainAllStepped() {
    std::size_t total = 0;
    for (;;) {
        std::vector<std::shared_ptr<DispatchQueue>> queues;
        {
            auto& registry = stepped();
            std::lock_guard lock(registry.mutex);
            queues = registry.queues;
        }
        std::size_t ran = 0;
        for (auto& queue : queues) ran += queue->drain();
        {
            auto& registry = stepped();
            std::lock_guard lock(registry.mutex);
            std::erase_if(registry.queues, [](const std::shared_ptr<DispatchQueue>& queue) {
                return queue->pendingCount() == 0;
            });
        }
        total += ran;
        if (ran == 0) return total;
    }
}

}  // namespace Dispatch
