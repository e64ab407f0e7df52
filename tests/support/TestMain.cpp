#include "Foundation/FileManager.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// Each test program keeps its files in a scratch folder of its own: ctest runs programs (and
// the real-threads runs of one program) side by side, and a shared sandbox would let one run's
// stores and caches show up in another's. The folder is also the program's temporary folder
// (TMPDIR, which std::filesystem::temp_directory_path reads), so what a test or the library
// writes "to /tmp" (snapshots, the private fonts folder, the browser's profile) goes with it
// when the program ends; each screen test's fixture (AppFixture) has its own folder inside it.
// The folder goes at exit, after the program's static objects: the shared browser, one of them,
// writes to its profile inside the folder until its destructor has stopped it.
namespace {
std::filesystem::path& scratchFolder() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "plexora-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("plexora tests: no scratch folder");
        return 1;
    }
    const std::filesystem::path scratch = scratchFolder() = pattern;
    // A test's forked child exits through the same handlers; the folder is the parent's.
    static const pid_t owner = ::getpid();
    std::atexit([] {
        if (::getpid() != owner) return;
        std::error_code ignored;
        std::filesystem::remove_all(scratchFolder(), ignored);
    });
    const auto temporary = scratch / "tmp";
    std::filesystem::create_directories(temporary, ec);
    ::setenv("TMPDIR", temporary.c_str(), 1);
    Foundation::FileManager::setSandboxRoot((scratch / "sandbox").string());
    return RUN_ALL_TESTS();
}
