/*
 * Redirects the process-wide sandbox root and user defaults for the lifetime of one object, and
 * finds files that ship with the tests. The constructor saves the old root before it sets its own,
 * and the destructor puts that one back, so instances may nest but must end in reverse order.
 */
#pragma once
// A fresh sandbox folder per test: the file manager and user defaults point
// into it, and it is removed afterwards.

#include "Foundation/FileManager.h"
#include "Foundation/UserDefaults.h"

#include "BuildPaths.h"

#include <filesystem>
#include <random>
#include <string>

namespace plx_test {

class TempSandbox {
public:
    TempSandbox() : m_previousRoot(Foundation::FileManager::sandboxRoot()) {
        std::random_device random;
        // Two random numbers in the name keep test processes that run side by side in separate
        // folders.
        m_root = std::filesystem::temp_directory_path() /
                 ("plx-fdata-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(m_root);
        Foundation::FileManager::setSandboxRoot(m_root.string());
        Foundation::UserDefaults::resetAll();
    }
    ~TempSandbox() {
        Foundation::UserDefaults::resetStandardUserDefaults();
        Foundation::FileManager::setSandboxRoot(m_previousRoot);
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, which matters inside
        // a destructor.
        std::filesystem::remove_all(m_root, ec);
    }
    TempSandbox(const TempSandbox&) = delete;
    TempSandbox& operator=(const TempSandbox&) = delete;

    const std::filesystem::path& root() const { return m_root; }
    std::string path(const std::string& relative) const { return (m_root / relative).string(); }

private:
    std::string m_previousRoot;
    std::filesystem::path m_root;
};

inline std::filesystem::path fixturePath(const std::string& name) {
    return std::filesystem::path(plx::build::sourceDir()) / "tests" / "platform" / "runtime" / "fixtures" / name;
}

}  // namespace plx_test
