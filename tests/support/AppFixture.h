#pragma once
// Base fixture for tests of the library's screens and services: everything of
// RuntimeFixture, plus a fresh sandbox per test (Documents, Library/Caches and
// empty user defaults), the framework bundle at the source tree's resources,
// the phone idiom, the network on, the core library's services empty and the
// simulated device without a position. The
// teardown puts every process-wide instance back the same way, so no test
// leaves state for the next.

#include "support/RuntimeFixture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class AppFixture : public RuntimeFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& sandbox() const { return m_sandbox; }
    std::filesystem::path documents() const { return m_sandbox / "Documents"; }
    std::filesystem::path caches() const { return m_sandbox / "Library" / "Caches"; }
    // Debug lines the core library printed since the test began.
    const std::vector<std::string>& debugLines() const { return *m_debugLines; }

private:
    std::filesystem::path m_temporary;
    std::filesystem::path m_sandbox;
    std::string m_processSandbox;  // the test program's own, given back after the test
    std::shared_ptr<std::vector<std::string>> m_debugLines = std::make_shared<std::vector<std::string>>();
};
