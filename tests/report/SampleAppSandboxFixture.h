#pragma once
// A test over the sample application the local backend serves, in a folder
// of its own ("plx-FOLDER-TEST-PID"): the backend's data and the device's
// sandbox under it, the backend as the core's, the network on.

#include "BuildPaths.h"
#include "support/RuntimeFixture.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Foundation/FileManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace report_fixture {

class SampleAppSandboxTest : public RuntimeFixture {
protected:
    explicit SampleAppSandboxTest(std::string folder) : m_name(std::move(folder)) {}

    void SetUp() override {
        RuntimeFixture::SetUp();
        RIRavaRodidirov::setNetworkAvailable(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = std::filesystem::temp_directory_path() /
                   ("plx-" + m_name + "-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        Foundation::FileManager::setSandboxRoot((m_folder / "sandbox").string());
        backend = std::make_shared<RIRavaRodidirov::LocalBackend>(
            std::filesystem::path(plx::build::resourcesDir()) / "sample-app", m_folder / "data");
        RIRavaRodidirov::ServiceLocator::setBackend(backend);
    }
    // A fixture drops its screens before calling this.
    void TearDown() override {
        RIRavaRodidirov::ServiceLocator::reset();
        RIRavaRodidirov::setNetworkAvailable(true);
        backend.reset();
        Foundation::FileManager::setSandboxRoot("");
        std::filesystem::remove_all(m_folder);
        RuntimeFixture::TearDown();
    }

    std::shared_ptr<RIRavaRodidirov::LocalBackend> backend;

private:
    std::string m_name;
    std::filesystem::path m_folder;
};

}  // namespace report_fixture
