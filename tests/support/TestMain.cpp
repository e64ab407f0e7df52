#include "Foundation/FileManager.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <system_error>

// Each test program keeps its files in a sandbox of its own: ctest runs programs (and the
// real-threads runs of one program) side by side, and a shared sandbox would let one run's
// stores and caches show up in another's.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const auto sandbox =
        std::filesystem::temp_directory_path() / ("plexora-test-" + std::to_string(::getpid()));
    Foundation::FileManager::setSandboxRoot(sandbox.string());
    const int status = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(sandbox, ec);
    return status;
}
