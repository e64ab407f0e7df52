// A host may end at any moment after the library's start: while the start's
// tables are made at the idle priority, while its form is laid out on the
// main queue, after a first form, through a return from main, exit(), a
// change of appearance or the library's own end of its work ahead of need,
// and through exit() from another thread.
// Each run is a fresh process (plx_start_end_host, spawned: this program runs
// threads, so it never forks), and any sanitizer report, crash or word on
// standard error fails it.
//
// PLX_START_END_RUNS sets the runs per moment (CI runs a few; the developers'
// check runs 1,000).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kStartEndRunsInCI = 8;

int startEndRuns() {
    if (const char* runs = std::getenv("PLX_START_END_RUNS")) return std::max(1, std::atoi(runs));
    return kStartEndRunsInCI;
}

struct StartEndCase {
    const char* moment;  // as the failures name it
    long microseconds;   // the start of the moment's span
    bool form;           // a first form opened at once, before the span
};

// Each moment is spread over a millisecond by the run's number, the same
// spread every time.
long startEndSpan(const StartEndCase& moment, int run) {
    if (moment.microseconds == 0 && !moment.form) return run % 2 ? 0 : (run * 37 % 20) * 5;
    return moment.microseconds + (run * 37 % 20) * 50;
}

constexpr const char* kStartEndings[] = {"return", "exit", "appearance", "teardown"};

struct StartEndChild {
    pid_t pid = -1;
    int said = -1;  // its standard error, read as it comes
    std::string text;
    std::string name;
    bool killed = false;
};

bool spawnStartEnd(const std::string& host, const std::vector<std::string>& arguments, StartEndChild& child) {
    int err[2];
    if (::pipe2(err, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<std::string> copies{host};
    copies.insert(copies.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&child.pid, host.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(err[1]);
    if (spawned != 0) {
        ::close(err[0]);
        return false;
    }
    child.said = err[0];
    return true;
}

// One run of the host: its arguments, and how a failure names it.
struct PlannedStartEnd {
    std::vector<std::string> arguments;
    std::string name;
};

// Runs the planned runs, a few processes at a time; answers each run that
// ended otherwise than with status 0 and nothing said, with what it said.
std::vector<std::string> runStartEnds(const std::vector<PlannedStartEnd>& plan) {
    const std::string host =
        (fs::read_symlink("/proc/self/exe").parent_path() / "plx_start_end_host").string();
    const std::size_t atOnce = std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 1, 4);
    std::vector<std::string> faults;
    std::vector<StartEndChild> running;
    std::size_t next = 0;
    while (next < plan.size() || !running.empty()) {
        while (next < plan.size() && running.size() < atOnce) {
            StartEndChild child;
            child.name = plan[next].name;
            if (!spawnStartEnd(host, plan[next].arguments, child)) {
                faults.push_back(child.name + ": could not start " + host);
            } else {
                running.push_back(std::move(child));
            }
            ++next;
        }
        std::vector<pollfd> ready;
        for (const auto& child : running) ready.push_back({child.said, POLLIN, 0});
        if (ready.empty()) continue;
        // A child that says nothing for two minutes hangs: it is named and killed.
        if (::poll(ready.data(), ready.size(), 120'000) <= 0) {
            for (auto& child : running) {
                faults.push_back(child.name + ": no end within 120 s\n" + child.text.substr(0, 4000));
                ::kill(child.pid, SIGKILL);
                child.killed = true;
            }
        }
        for (std::size_t i = ready.size(); i-- > 0;) {
            if (!(ready[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            StartEndChild& child = running[i];
            char buffer[4096];
            const auto got = ::read(child.said, buffer, sizeof buffer);
            if (got > 0) {
                child.text.append(buffer, std::size_t(got));
                continue;
            }
            ::close(child.said);
            int status = 0;
            while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
            }
            if (!child.killed && (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !child.text.empty())) {
                const std::string how = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                            : "status " + std::to_string(WEXITSTATUS(status));
                faults.push_back(child.name + ": " + how + "\n" + child.text.substr(0, 4000));
            }
            running.erase(running.begin() + long(i));
        }
    }
    return faults;
}

TEST(StartEndTest, AHostEndsAtAnyMomentOfTheStartWithoutAFault) {
    const std::vector<StartEndCase> moments{
        {"at once", 0, false},      {"1 ms in", 1000, false},        {"5 ms in", 5000, false},
        {"20 ms in", 20000, false}, {"after a first form", 0, true},
    };
    const int runs = startEndRuns();
    std::vector<PlannedStartEnd> plan;
    for (int run = 0; run < runs; ++run) {
        for (const auto& moment : moments) {
            const char* ending = kStartEndings[run % std::size(kStartEndings)];
            std::vector<std::string> arguments{std::to_string(startEndSpan(moment, run)), ending};
            if (moment.form) arguments.emplace_back("form");
            plan.push_back({arguments, std::string(moment.moment) + ", run " + std::to_string(run) + ", " +
                                           ending + " after " + arguments[0] + " us"});
        }
    }
    const auto faults = runStartEnds(plan);
    std::cout << "[ start-end ] " << plan.size() << " starts ended, " << faults.size() << " with a fault\n";
    for (const auto& fault : faults) ADD_FAILURE() << fault;
}

// A host may leave by exit() from any of its threads while its first thread
// waits: one of its own, the one that started the library, a step of the
// library's own idle work or a block on one of its queues; or from one of its
// own while the first thread runs its main loop (a piece of the start's form
// under way there, making what that form keeps). Each run leaves at its own moment of the
// first 200 ms, where the start's steps make what they keep, the same spread
// every time.
TEST(StartEndTest, AnExitFromAnyThreadAtAnyMomentOfTheStartIsClean) {
    constexpr const char* kEndings[] = {"exit-elsewhere", "exit-from-starter", "exit-from-idle",
                                        "exit-from-worker", "exit-beside-loop"};
    const int runs = startEndRuns() * 2;
    std::vector<PlannedStartEnd> plan;
    for (int run = 0; run < runs; ++run) {
        const long microseconds = (run * 7919L) % 200'001;
        const char* ending = kEndings[run % std::size(kEndings)];
        plan.push_back({{std::to_string(microseconds), ending},
                        "run " + std::to_string(run) + ", " + ending + " after " +
                            std::to_string(microseconds) + " us"});
    }
    const auto faults = runStartEnds(plan);
    std::cout << "[ start-end ] " << plan.size() << " exits from another thread, " << faults.size()
              << " with a fault\n";
    for (const auto& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace
