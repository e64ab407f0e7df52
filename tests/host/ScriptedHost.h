#pragma once
// A sample host that a test plays steps on, run by run, as the sample host
// reads them, keeping its screens between runs.

#include "BuildPaths.h"
#include "HostScript.h"
#include "SampleHost.h"

#include "UIKit/TestDriver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace hosttests {

class ScriptedHost {
public:
    // Fails naming the step that failed and why, with what the run printed.
    ::testing::AssertionResult run(const std::string& script) {
        auto steps = samplehost::parseScript(script);
        if (!steps.hasValue()) return ::testing::AssertionFailure() << steps.error().text();
        std::ostringstream out;
        if (!m_host.run(*steps, out).hasValue()) return ::testing::AssertionFailure() << out.str();
        return ::testing::AssertionSuccess();
    }
    UIKit::TestDriver& driver() { return *m_host.driver(); }

private:
    static samplehost::HostOptions options() {
        samplehost::HostOptions options;
        options.resources = plx::build::resourcesDir();
        return options;
    }
    samplehost::HostOptions m_options = options();
    samplehost::SampleHost m_host{m_options};
};

}  // namespace hosttests
