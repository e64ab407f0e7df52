#include "Foundation/FileManager.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <filesystem>
#include <string>
#include <system_error>

// Each test program keeps its files in a scratch folder of its own: ctest runs programs (and
// the real-threads runs of one program) side by side, and a shared sandbox would let one run's
// stores and caches show up in another's. The folder is also the program's temporary folder
// (TMPDIR, which std::filesystem::temp_directory_path reads), so what a test or the library
// writes "to /tmp" (snapshots, the private fonts folder, the browser's profile) goes with it
// when the program ends; each screen test's fixture (AppFixture) has its own folder inside it.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "plexora-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("plexora tests: no scratch folder");
        return 1;
    }
    const std::filesystem::path scratch = pattern;
    const auto temporary = scratch / "tmp";
    std::filesystem::create_directories(temporary, ec);
    ::setenv("TMPDIR", temporary.c_str(), 1);
    Foundation::FileManager::setSandboxRoot((scratch / "sandbox").string());
    const int status = RUN_ALL_TESTS();
    std::filesystem::remove_all(scratch, ec);
    return status;
}
