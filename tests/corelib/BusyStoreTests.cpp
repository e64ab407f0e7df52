// A store opened on a disk too full for a table of its schema says the
// disk is full, not that the table is missing, and makes it once there is room.
// A store whose file another program holds locked: each statement fails
// saying so, a road of many statements waits for the lock once rather than
// for each, and the store works again once the lock is let go.

#include "RIRavaRodidirov/SQLiteStatement.h"

#include "support/FileSizeLimit.h"
#include "support/RuntimeFixture.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace busystore {

using namespace RIRavaRodidirov;

class BusyStoreTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        folder = std::filesystem::temp_directory_path() / ("plx-busy-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        if (locker) sqlite3_close(locker);
        std::filesystem::remove_all(folder);
        RuntimeFixture::TearDown();
    }
    // Another program's connection, holding the whole file.
    void lock(const std::filesystem::path& file) {
        ASSERT_EQ(sqlite3_open(file.c_str(), &locker), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(locker, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; CREATE TABLE zz_lock (x)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
    }
    void unlock() {
        ASSERT_EQ(sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(locker);
        locker = nullptr;
    }

    std::filesystem::path folder;
    sqlite3* locker = nullptr;
};

TEST_F(BusyStoreTest, EachStatementSaysTheFileIsInUseAndTheStoreWorksOnceItIsLetGo) {
    const auto file = folder / "things.sqlite";
    SQLiteStore store("The things store", file, {"CREATE TABLE things (body TEXT NOT NULL)"});
    ASSERT_TRUE(store.runStatement("INSERT INTO things (body) VALUES ('first')", {}));
    lock(file);
    const char* statements[] = {"SELECT count(*) FROM things", "INSERT INTO things (body) VALUES ('second')",
                                "SELECT body FROM things", "DELETE FROM things"};
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        auto ran = store.runStatement(sql, {});
        ASSERT_FALSE(ran);
        EXPECT_EQ(ran.error(), std::string("The things store: ") + sqliteBusyMessage);
    }
    unlock();
    auto read = store.runStatement("SELECT body FROM things", {});
    ASSERT_TRUE(read) << read.error();
    ASSERT_EQ(read->rows.size(), 1u);
    EXPECT_EQ(read->rows[0][0], "first");
    EXPECT_TRUE(store.runStatement("INSERT INTO things (body) VALUES ('second')", {}));
}

// A writer of this process holding the write lock in one long stretch (a
// seed, a store's tables being made, a slow disk or a busy machine keeping
// it from its next step) is waited for on the main thread, never taken for
// another program: the person's write is made once it lets go, and the file
// is not marked held for the statements after it.
TEST_F(BusyStoreTest, AWriterOfThisProcessHoldingTheLockIsWaitedForNotToldAsAnotherProgram) {
    struct Case {
        const char* name;
        const char* held;  // run by the other connection of this process, which then holds the lock
        std::vector<std::string> stored;
    };
    int index = 0;
    for (const auto& one : std::vector<Case>{
             {"rows being written",
              "BEGIN IMMEDIATE; INSERT INTO comments (body) VALUES ('seeded')",
              {"first", "seeded", "typed"}},
             {"a table being made",
              "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS later (x)",
              {"first", "typed"}},
             {"the lock taken before any change", "BEGIN IMMEDIATE", {"first", "typed"}},
         }) {
        SCOPED_TRACE(one.name);
        const auto file = folder / ("comments-" + std::to_string(++index) + ".sqlite");
        SQLiteStore store("The comments store", file, {"CREATE TABLE comments (body TEXT NOT NULL)"});
        ASSERT_TRUE(store.runStatement("INSERT INTO comments (body) VALUES ('first')", {}));
        sqlite3* seed = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &seed), SQLITE_OK);
        waitForWriteLockInTurn(seed);
        ASSERT_EQ(sqlite3_exec(seed, one.held, nullptr, nullptr, nullptr), SQLITE_OK);
        // Many frames, well within the busy time-out.
        constexpr auto held = std::chrono::milliseconds(sqliteBusyTimeoutMilliseconds / 4);
        std::thread seeder([seed, held] {
            std::this_thread::sleep_for(held);
            sqlite3_exec(seed, "COMMIT", nullptr, nullptr, nullptr);
        });
        auto made = store.runStatement("INSERT INTO comments (body) VALUES ('typed')", {});
        seeder.join();
        sqlite3_close(seed);
        ASSERT_TRUE(made) << made.error();
        auto read = store.runStatement("SELECT body FROM comments ORDER BY rowid", {});
        ASSERT_TRUE(read) << read.error();
        std::vector<std::string> stored;
        for (const auto& row : read->rows) stored.push_back(row[0]);
        EXPECT_EQ(stored, one.stored);
    }
}

TEST_F(BusyStoreTest, ATableTheFullDiskKeptFromBeingMadeIsMadeLaterAndMeanwhileTheDiskIsTheReason) {
    const auto file = folder / "things.sqlite";
    {
        SQLiteStore first("The things store", file,
                          {"CREATE TABLE IF NOT EXISTS things (body TEXT NOT NULL)"});
        ASSERT_TRUE(first.runStatement("INSERT INTO things (body) VALUES ('first')", {}));
    }
    const char* schema = "CREATE TABLE IF NOT EXISTS entries (body TEXT NOT NULL)";
    std::optional<SQLiteStore> store;
    {
        plx::test::FileSizeLimit full(std::filesystem::file_size(file));
        store.emplace("The things store", file,
                      std::initializer_list<const char*>{
                          "CREATE TABLE IF NOT EXISTS things (body TEXT NOT NULL)", schema});
        // The file-size limit stands for the full disk (SQLite calls it an I/O error).
        auto ran = store->runStatement("SELECT body FROM entries", {});
        ASSERT_FALSE(ran);
        EXPECT_EQ(ran.error(), "The things store: disk I/O error");
        auto held = store->runStatement("SELECT body FROM things", {});
        ASSERT_TRUE(held) << "what the store holds is still read: " << held.error();
        EXPECT_EQ(held->rows.size(), 1u);
    }
    auto read = store->runStatement("SELECT count(*) FROM entries", {});
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->rows[0][0], "0");
    auto things = store->runStatement("SELECT body FROM things", {});
    ASSERT_TRUE(things) << things.error();
    EXPECT_EQ(things->rows.size(), 1u);
}

// A store whose first table was made and the next not (the disk filled
// between them), opened where it can only be read: what it holds is read, and
// the table never made says the store cannot be written, never that it is missing.
TEST_F(BusyStoreTest, ATableNeverMadeInAStoreThatCanOnlyBeReadSaysTheStoreCannotBeWritten) {
    const auto file = folder / "things.sqlite";
    {
        SQLiteStore first("The things store", file,
                          {"CREATE TABLE IF NOT EXISTS things (body TEXT NOT NULL)"});
        // In the log's mode, as the backend keeps its stores.
        ASSERT_TRUE(first.runStatement("PRAGMA journal_mode=WAL", {}));
        ASSERT_TRUE(first.runStatement("INSERT INTO things (body) VALUES ('first')", {}));
    }
    // Too little room for the log's index: the store is opened to read only.
    plx::test::FileSizeLimit full(16 * 1024);
    SQLiteStore store("The things store", file,
                      {"CREATE TABLE IF NOT EXISTS things (body TEXT NOT NULL)",
                       "CREATE TABLE IF NOT EXISTS entries (body TEXT NOT NULL)"});
    ASSERT_TRUE(store.isReadOnly());
    auto held = store.runStatement("SELECT body FROM things", {});
    ASSERT_TRUE(held) << held.error();
    EXPECT_EQ(held->rows.size(), 1u);
    auto ran = store.runStatement("SELECT count(*) FROM entries", {});
    ASSERT_FALSE(ran);
    EXPECT_EQ(ran.error(), store.writeRefusal());
    EXPECT_EQ(ran.error().find("no such table"), std::string::npos);
}

}  // namespace busystore
