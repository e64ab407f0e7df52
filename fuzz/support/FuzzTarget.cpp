/*
 * Sets up the process a harness runs in and ends it when a check fails. prepare makes the scratch
 * folder, moves the temporary directory and the sandbox into it and puts the queues in manual
 * stepping; it comes first, since scratch is empty until then. Work given to the queues afterwards
 * runs when settle drains them.
 */
#include "support/FuzzTarget.h"

#include "BuildPaths.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/Bundle.h"
#include "Foundation/Clock.h"
#include "Foundation/FileManager.h"
#include "Foundation/RunLoop.h"
#include "Foundation/Thread.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace plxfuzz {
namespace {

std::string& scratchPath() {
    static std::string path;
    return path;
}

void removeScratch() {
    std::error_code ec;
    if (!scratchPath().empty()) std::filesystem::remove_all(scratchPath(), ec);
}

}  // namespace

void prepare() {
    static const bool prepared = [] {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "plexora-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("plexora fuzz: no scratch folder");
            std::abort();
        }
        scratchPath() = pattern;
        // Registered after scratchPath's string was constructed, so at exit it runs before that
        // string is destroyed.
        std::atexit(removeScratch);
        const std::filesystem::path root = pattern;
        std::filesystem::create_directories(root / "tmp", ec);
        ::setenv("TMPDIR", (root / "tmp").c_str(), 1);
        Foundation::setMainThread();
        Foundation::setCurrentClock(std::make_shared<Foundation::ManualClock>());
        // Background work waits for settle(), so a run does the same work every time.
        Dispatch::DispatchQueue::setManualStepping(true);
        Foundation::FileManager::setSandboxRoot((root / "sandbox").string());
        Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle");
        // The harnesses feed garbage on purpose: the parsers' complaints are not findings.
        RIRavaRodidirov::setDebugSink([](std::string_view) {});
        return true;
    }();
    (void)prepared;
}

const std::string& scratch() { return scratchPath(); }

void settle() {
    // Work on the run loop can add to the queues and the other way round, so rounds repeat until
    // one runs nothing. The bound stops work that keeps queueing itself.
    for (int round = 0; round < 1000; ++round) {
        const std::size_t ran =
            Foundation::RunLoop::main().runUntilIdle() + Dispatch::DispatchQueue::drainAllStepped();
        if (ran == 0) return;
    }
}

void check(bool holds, std::string_view what) {
    if (holds) return;
    // The length is passed because a string_view need not end in a zero byte.
    std::fprintf(stderr, "plexora fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace plxfuzz
