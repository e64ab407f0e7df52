// The core's calls the sample scripts make: every script run once with the
// fault service in front of the services, letting every call through. It
// writes what it counts to the file PLX_CALLS_MADE names (the fault service
// does, as it goes), for scripts/calls-unreached.sh to set beside the calls
// the screen tests make; without that file there is nothing to count for.

#include "AppearanceTrial.h"
#include "BuildPaths.h"
#include "HostScript.h"
#include "SampleHost.h"
#include "support/FaultyCore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

TEST(ScriptCalls, EveryScriptRunsWithTheFaultServiceLettingEveryCallThrough) {
    const char* file = std::getenv("PLX_CALLS_MADE");
    if (!file || !*file) GTEST_SKIP() << "PLX_CALLS_MADE names no file to count into";
    // The scripts' pictures go to a folder of the run's own.
    const auto pictures =
        std::filesystem::temp_directory_path() / ("plx-script-calls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pictures);
    for (const auto& script : appearancetrial::sampleScripts()) {
        SCOPED_TRACE(script.filename().string());
        std::ifstream in(script);
        std::stringstream text;
        text << in.rdbuf();
        const auto steps = samplehost::parseScript(text.str());
        ASSERT_TRUE(steps.hasValue()) << steps.error().text();
        samplehost::HostOptions options;
        options.resources = plx::build::resourcesDir();
        options.scriptFolder = script.parent_path();
        options.snapshots = pictures;
        samplehost::SampleHost host(options);
        const faults::FaultyCore core;
        std::ostringstream dumps;
        const auto ran = host.run(*steps, dumps);
        EXPECT_TRUE(ran.hasValue()) << (ran ? "" : ran.error().text());
    }
    std::filesystem::remove_all(pictures);
}

}  // namespace
