/*
 * Gives each test its own temporary folder, with the file manager's sandbox inside it, and cleared
 * user defaults. These settings are static, so TearDown resets them as well, before the base
 * fixture finishes.
 */
#include "AssetsFixture.h"

#include "Foundation/Bundle.h"
#include "Foundation/FileManager.h"
#include "Foundation/UserDefaults.h"
#include "UIKit/UIApplication.h"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

void AssetsFixture::SetUp() {
    RuntimeFixture::SetUp();
    m_settings.emplace();
    static std::atomic<int> counter{0};
    // The process id separates test runs going on at once, and the counter separates tests within
    // one process.
    m_temporary = fs::temp_directory_path() /
                  ("plexora-shared-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(m_temporary);
    fs::create_directories(m_temporary / "sandbox");
    Foundation::FileManager::setSandboxRoot((m_temporary / "sandbox").string());
    Foundation::UserDefaults::resetAll();
    Foundation::Bundle::setFrameworkBundleRoot(bundleRoot());
}

void AssetsFixture::TearDown() {
    UIKit::UIApplication::shared().resetForTesting();
    Foundation::UserDefaults::resetAll();
    Foundation::FileManager::setSandboxRoot("");
    Foundation::Bundle::setFrameworkBundleRoot(bundleRoot());
    m_settings.reset();
    std::error_code ec;
    // The error code overload reports a failed removal without throwing, so the base TearDown
    // still runs.
    fs::remove_all(m_temporary, ec);
    RuntimeFixture::TearDown();
}

void AssetsFixture::writeFile(const fs::path& path, const std::string& contents) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}
