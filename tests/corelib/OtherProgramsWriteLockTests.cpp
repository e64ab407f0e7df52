// Another program writing the store (a plain BEGIN IMMEDIATE of its own
// connection): its lock is read as held for writing, a write asked meanwhile
// waits for it off the main thread and the store roads and says the store is
// in use when it is not let go, and the main thread's cached read beside
// that write never waits for it.

#include "BuildPaths.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/SQLiteStatement.h"
#include "RIRavaRodidirov/SectionList.h"

#include "support/OtherProgramsLock.h"
#include "support/RuntimeFixture.h"

#include "Foundation/RunLoop.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

namespace other_programs_write_lock {

using namespace RIRavaRodidirov;
namespace fs = std::filesystem;

plx::test::OtherProgramsWrite writingProgram(const fs::path& file, double seconds,
                                             const char* journal = "WAL") {
    return plx::test::OtherProgramsWrite(file, seconds, journal);
}

class OtherProgramsWriteLockTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        setNetworkAvailable(true);
        root = fs::temp_directory_path() / ("plx-writelock-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        fs::remove_all(root);
        RuntimeFixture::TearDown();
    }
    fs::path root;
};

TEST_F(OtherProgramsWriteLockTest, EveryLockThatKeepsAWriteOutIsReadAsHeld) {
    struct Case {
        const char* name;
        const char* journal;
    };
    for (const Case c :
         {Case{"the log's write lock", "WAL"}, Case{"the journal's reserved lock", "DELETE"}}) {
        SCOPED_TRACE(c.name);
        const auto file = root / (std::string(c.journal) + ".sqlite");
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            sqlite3_exec(db, "CREATE TABLE things (body TEXT)", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        EXPECT_FALSE(writeLockedByAnotherProgram(file));
        {
            auto other = writingProgram(file, 600, c.journal);
            ASSERT_TRUE(other.holds());
            EXPECT_TRUE(writeLockedByAnotherProgram(file));
            EXPECT_FALSE(heldByAnotherProgram(file)) << "reads go on beside it";
        }
        EXPECT_FALSE(writeLockedByAnotherProgram(file)) << "let go with its end";
    }
}

struct Kept {
    std::optional<std::string> said;
};

// A write on the store roads (keeping a report offline), not waited for,
// and the main thread's cached section-list read asked right after it, as a
// launch asks it; how often the main thread waited for the store meanwhile.
std::size_t writeBesideTheCachedRead(LocalBackend& backend, Kept& kept) {
    const auto app = Application::minimal("plexora_demo", "field_service");
    const Component report(app, "All_Work_Orders", "All Work Orders", ComponentType::report, false,
                           ThemeColor::blue, std::nullopt, std::nullopt, std::nullopt);
    const auto waitsBefore = mainThreadStoreWaits();
    backend.keepReportOffline(report, true, [&](Result<Base::Unit> done) {
        kept.said = done ? std::string("kept") : done.error()->localizedDescription();
    });
    EXPECT_TRUE(backend.fetchSectionListFromCache(app, std::nullopt)) << "the cached list is read";
    Foundation::RunLoop::main().runUntil([&] { return kept.said.has_value(); }, 30);
    return mainThreadStoreWaits() - waitsBefore;
}

TEST_F(OtherProgramsWriteLockTest,
       AWriteWaitingForAnotherProgramCostsTheMainThreadAFrameAndSaysTheStoreIsInUse) {
    const auto data = root / "data";
    LocalBackend backend(fs::path(plx::build::resourcesDir()) / "sample-app", data);
    std::optional<Result<SectionList>> listed;
    backend.fetchSectionList(
        Application::minimal("plexora_demo", "field_service"), std::nullopt,
        [&](Result<SectionList> list) { listed = std::move(list); }, true);
    ASSERT_TRUE(listed && *listed);
    {
        Kept kept;
        writeBesideTheCachedRead(backend, kept);
        ASSERT_EQ(kept.said, "kept");
    }
    const auto file = data / LocalBackend::databaseFileName;
    {
        auto other = writingProgram(file, 600);
        ASSERT_TRUE(other.holds());
        Kept kept;
        EXPECT_EQ(writeBesideTheCachedRead(backend, kept), 0u)
            << "the main thread waited for another program's lock";
        // Said while the other program holds on (for ten minutes).
        ASSERT_TRUE(kept.said) << "the write waited for the lock";
        EXPECT_THAT(*kept.said, ::testing::HasSubstr(sqliteBusyMessage));
    }
    {
        // Let go while the write waits: the write goes on and is made.
        auto other = writingProgram(file, 0.5);
        ASSERT_TRUE(other.holds());
        Kept kept;
        EXPECT_EQ(writeBesideTheCachedRead(backend, kept), 0u);
        EXPECT_EQ(kept.said, "kept");
    }
}

}  // namespace other_programs_write_lock
