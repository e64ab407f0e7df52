/*
 * Runs the database manager against a real SQLite file in the fixture's documents folder and
 * checks what callers and the tables see. Calls on the manager return promises whose work sits on
 * queues the fixture steps, so a test starts one or more calls, settles the queues and only then
 * reads results. Some tests open their own manager with make, others go through the shared one,
 * which lives across tests and is therefore reset around each of them. Several tests go below the
 * manager, to the table layer or to sqlite3 itself, to plant rows, files or names that the manager
 * would not write. Failures are expected as error results in the promise, not as exceptions.
 */
#include "SettingsFixture.h"

#include "Database/DBManager.h"
#include "Database/SQLiteTable.h"

#include "RIRavaRodidirov/AddressMapInfo.h"

#include "Dispatch/DispatchQueue.h"
#include "Promise/Promise.h"

#include <algorithm>

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace plexora;

namespace {

class DatabaseTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        // Stepping is switched on before any manager exists, so its first statements are already
        // under the test's control.
        stepQueues(true);
        DBManager::resetShared();
    }
    void TearDown() override {
        // Work still queued by the test runs now, while the shared manager and the fixture's
        // folder are still there for it.
        settle();
        DBManager::resetShared();
        SettingsFixture::TearDown();
    }

    std::string path() const { return (documents() / DBManager::fileName).string(); }

    // Settles once so that work queued by the opening is done before the test adds its own. A
    // failed opening is recorded here and comes back as null, so tests that expect failure call
    // make themselves.
    std::shared_ptr<DBManager> open() {
        auto made = DBManager::make(path());
        EXPECT_TRUE(made.hasValue());
        settle();
        return made ? made.value() : nullptr;
    }

    // Drives the queues and then unwraps the promise. The result is dereferenced, so the promise
    // must be decided by one settle. What comes back may still hold an error: tests call value()
    // where success is required and hasValue() where failure is the point.
    template <class T>
    typename Promises::Promise<T>::Result finish(Promises::Promise<T> promise) {
        settle();
        EXPECT_FALSE(promise.isPending());
        return *promise.result();
    }

    static Foundation::Data bytes(const std::string& text) { return Foundation::Data::fromString(text); }

    // Counts rows in the table itself. Reading through fetchData gives one document and would not
    // show a second row under the same key.
    std::size_t rowsWithKey(DBManager& db, const std::string& key) {
        return finish(db.database()->select(DBManager::metaTable, "unique_key", key)).value().size();
    }
};

TEST_F(DatabaseTest, UpdateInsertsOnceThenReplacesTheDocument) {
    auto db = open();
    const auto key = MetaTableKeys::mapSearchHistory();
    // Here value() succeeds and what it holds is empty: a key that was never written is a normal
    // answer, not an error.
    EXPECT_FALSE(finish(db->fetchData(key)).value()) << "never written";

    EXPECT_TRUE(finish(db->update(bytes("[1]"), key)).value());
    EXPECT_TRUE(finish(db->update(bytes("[2]"), key)).value());
    EXPECT_EQ(finish(db->fetchData(key)).value(), bytes("[2]"));
    // The key is spelled out as stored text, so a change to it fails here; documents already saved
    // under the old text would no longer be found.
    EXPECT_EQ(rowsWithKey(*db, "KQMapSearch"), 1u);
    // The search compares whole lines, so the logged text has to match to the letter.
    EXPECT_NE(std::find(debugLines().begin(), debugLines().end(), "result = true"), debugLines().end());
    EXPECT_NE(std::find(debugLines().begin(), debugLines().end(), "Report Search Table = true"),
              debugLines().end());
    EXPECT_NE(std::find(debugLines().begin(), debugLines().end(), "Address Recents Table = true"),
              debugLines().end());
}

TEST_F(DatabaseTest, TwoWritesOfOneKeyAtOnceLeaveOneRowWithOneOfThem) {
    auto db = open();
    const auto key = MetaTableKeys::stateRestoration();
    // Both updates are started before either is finished. If looking for the row and inserting it
    // were separate steps that could interleave, both would find nothing and two rows would
    // result.
    auto first = db->update(bytes("first"), key);
    auto second = db->update(bytes("second"), key);
    EXPECT_TRUE(finish(first).value());
    EXPECT_TRUE(finish(second).value());
    EXPECT_EQ(rowsWithKey(*db, "StateRestoration"), 1u);
    // The update issued last wins, so the statements keep the order of the calls.
    EXPECT_EQ(finish(db->fetchData(key)).value(), bytes("second"));
}

TEST_F(DatabaseTest, KeysOfDocuments) {
    const auto a = component("o", "a", "r");
    const auto b = component("o", "a", "s");
    // The three parts are joined with underscores, and a difference in the last part alone, r
    // against s, is enough for a separate document.
    EXPECT_EQ(MetaTableKeys::reportSearchHistory(a).uniqueKey(), "o_a_r");
    EXPECT_EQ(MetaTableKeys::reportSearchHistory(b).uniqueKey(), "o_a_s");
    EXPECT_EQ(MetaTableKeys::addressRecents().uniqueKey(), "AddressRecents");
    EXPECT_EQ(MetaTableKeys::onPremiseClientInfo().uniqueKey(), "onPremiseClientInfo");
    EXPECT_EQ(MetaTableKeys::onPremisePortalInfo().uniqueKey(), "onPremisePortalInfo");
}

TEST_F(DatabaseTest, KeysWithQuotesAreStoredAsTheyAre) {
    auto db = open();
    // The key holds a single quote, a double quote and a semicolon. Pasted into the statement text
    // it would end the literal early; it has to travel as a value for the same document to come
    // back.
    const auto tricky =
        MetaTableKeys::reportSearchHistory(component("o'brien", "a\"; DROP TABLE AppMetaTable;--", "r"));
    EXPECT_TRUE(finish(db->update(bytes("doc"), tricky)).value());
    EXPECT_EQ(finish(db->fetchData(tricky)).value(), bytes("doc"));
    // A plain key that shares only the beginning of the tricky one finds nothing, so the whole key
    // is compared.
    EXPECT_FALSE(
        finish(db->fetchData(MetaTableKeys::reportSearchHistory(component("o'brien", "a", "r")))).value());
}

TEST_F(DatabaseTest, AddressesKeepEveryRowInOrderAndSkipUnreadableOnes) {
    auto db = open();
    // One address has a city in its details and the other has empty details, so both shapes make
    // the trip to the table and back.
    const RIRavaRodidirov::AddressMapInfo home{"Home", 12.5, 80.25, {.city = "Chennai"}};
    const RIRavaRodidirov::AddressMapInfo work{"Work", -1, 2, {}};
    db->storeAddressInfo(home);
    settle();
    // Three rows the reader cannot use, put in past the manager: bytes that are not JSON, JSON
    // that is an array, and a text value where bytes are stored. They sit between good rows, so
    // stopping at the first bad one would lose the later addresses.
    finish(db->database()->insert(DBManager::addressTable, {SQLiteValue(bytes("not json"))}));
    finish(db->database()->insert(DBManager::addressTable, {SQLiteValue(bytes("[1,2]"))}));
    finish(db->database()->insert(DBManager::addressTable, {SQLiteValue("text, not bytes")}));
    db->storeAddressInfo(home);
    db->storeAddressInfo(work);
    settle();
    const auto addresses = finish(db->retrieveAddressInfos()).value();
    // Home was stored twice and is expected twice: addresses are appended, not replaced by key as
    // documents are.
    EXPECT_EQ(addresses, (std::vector<RIRavaRodidirov::AddressMapInfo>{home, home, work}));
    // The table received six rows, but just the three that went through storeAddressInfo log a
    // status.
    EXPECT_EQ(std::count(debugLines().begin(), debugLines().end(), "Address info store status - true"), 3);
}

TEST_F(DatabaseTest, ReopeningKeepsEveryDocumentAndAddress) {
    {
        // The inner scope gives up this manager before the next is opened, so what is read later
        // has to come from the file.
        auto db = open();
        finish(db->update(bytes("kept"), MetaTableKeys::reportSearchHistory(component("o", "a", "r"))));
        db->storeAddressInfo({"Home", 1, 2, {}});
        // storeAddressInfo gives no promise to wait for, so the queues are settled before the
        // scope ends.
        settle();
    }
    auto again = open();
    EXPECT_EQ(finish(again->fetchData(MetaTableKeys::reportSearchHistory(component("o", "a", "r")))).value(),
              bytes("kept"));
    EXPECT_EQ(finish(again->retrieveAddressInfos()).value().size(), 1u);
}

TEST_F(DatabaseTest, SharedInstanceLivesInTheDocumentsFolder) {
    EXPECT_TRUE(finish(DBManager::shared().update(bytes("x"), MetaTableKeys::mapSearchHistory())).value());
    EXPECT_TRUE(std::filesystem::exists(path()));
    EXPECT_EQ(DBManager::shared().database()->path(), path());

    // Statements run on the database's own serial queue, answers on main.
    auto& queue = DBManager::shared().database()->queue();
    EXPECT_EQ(queue.label(), "plexora-app-db-queue");
    EXPECT_FALSE(queue.isConcurrent());
    std::string ranOn;
    auto done = DBManager::shared().database()->perform([&](SQLiteDatabase&) -> SQLiteDatabase::Result<bool> {
        // Outside a queue current() is null; the empty label then fails the comparison below
        // instead of crashing the test.
        ranOn = Dispatch::DispatchQueue::current() ? Dispatch::DispatchQueue::current()->label() : "";
        return true;
    });
    std::string answeredOn;
    done.done([&](bool) { answeredOn = Dispatch::DispatchQueue::current()->isMain() ? "main" : "other"; });
    // Both lambdas write to locals by reference, so they must have run before the labels are
    // compared and before the test returns.
    settle();
    EXPECT_EQ(ranOn, "plexora-app-db-queue");
    EXPECT_EQ(answeredOn, "main");
}

TEST_F(DatabaseTest, UnreadableFileGivesClearErrorsAndIsLeftAsItWas) {
    const std::string garbage(4096, 'x');
    // SQLite does not read a file's header until it first needs the contents, so a file of plain x
    // characters shows up as an error when the tables are made.
    writeFile(path(), garbage);
    auto db = DBManager::make(path());
    ASSERT_FALSE(db.hasValue()) << "its tables cannot be made";
    EXPECT_NE(db.error()->localizedDescription().find("not a database"), std::string::npos)
        << db.error()->localizedDescription();

    // The shared instance is handed out as a reference even though its file is unreadable, so the
    // error has to arrive through each call's promise.
    auto& shared = DBManager::shared();
    auto fetched = finish(shared.fetchData(MetaTableKeys::mapSearchHistory()));
    ASSERT_FALSE(fetched.hasValue());
    EXPECT_NE(fetched.error()->localizedDescription().find("not a database"), std::string::npos);
    EXPECT_FALSE(finish(shared.update(bytes("x"), MetaTableKeys::mapSearchHistory())).hasValue());
    EXPECT_FALSE(finish(shared.retrieveAddressInfos()).hasValue());
    // The shared manager is let go first, so the size is taken after it has finished with the
    // file: still 4096 bytes, neither emptied nor grown.
    DBManager::resetShared();
    EXPECT_EQ(std::filesystem::file_size(path()), garbage.size());
}

// A name the tables need is taken: the database opens, its tables cannot
// be made, and that is the error, not a log line.
TEST_F(DatabaseTest, ATableThatCannotBeMadeFailsTheOpening) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(path().c_str(), &handle), SQLITE_OK);
    // SQLite keeps tables and indexes in one namespace, so an index under the address table's name
    // blocks the creation of that table while the file itself stays valid.
    const std::string sql = std::string("CREATE TABLE Other (x TEXT); CREATE INDEX ") +
                            DBManager::addressTable + " ON Other (x);";
    EXPECT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // The raw handle is closed first, so the manager is not working beside a second open
    // connection.
    sqlite3_close(handle);
    auto db = DBManager::make(path());
    ASSERT_FALSE(db.hasValue());
    EXPECT_NE(db.error()->localizedDescription().find(DBManager::addressTable), std::string::npos)
        << db.error()->localizedDescription();
}

TEST_F(DatabaseTest, SharedInstanceWithoutAFileFailsEveryCall) {
    // A directory stands where the database file should be, and it has a child so that it is not
    // empty. SQLite cannot open a directory as a database.
    std::filesystem::create_directories(documents() / DBManager::fileName / "blocked");
    auto& db = DBManager::shared();
    EXPECT_FALSE(finish(db.fetchData(MetaTableKeys::mapSearchHistory())).hasValue());
    EXPECT_FALSE(finish(db.update(bytes("x"), MetaTableKeys::mapSearchHistory())).hasValue());
    // There is no result to check; the call only has to get through without a database. Its work
    // runs when the next line settles.
    db.storeAddressInfo({"Home", 1, 2, {}});
    EXPECT_FALSE(finish(db.retrieveAddressInfos()).hasValue());
}

TEST_F(DatabaseTest, TableLayerRefusesMissingTablesAndForeignNames) {
    auto db = open();
    auto missing = finish(db->database()->selectAll("NoSuchTable"));
    ASSERT_FALSE(missing.hasValue());
    EXPECT_NE(missing.error()->localizedDescription().find("no such table"), std::string::npos);
    // Table and column names cannot be bound as parameters in SQL, so they have to be checked as
    // text. The samples are a second statement, an empty name, a leading digit and a quote, each
    // tried as a table and as a column.
    for (const std::string name : {"AppMetaTable; DROP TABLE AppMetaTable", "", "1table", "a\"b"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(finish(db->database()->selectAll(name)).hasValue());
        EXPECT_FALSE(finish(db->database()->select(DBManager::metaTable, name, "x")).hasValue());
    }
    // Reading the table succeeds with no rows. Had the first name been run as written, the table
    // would be gone and value() would have nothing to give.
    EXPECT_EQ(finish(db->database()->selectAll(DBManager::metaTable)).value().size(), 0u)
        << "the table is still there";
}

}  // namespace
