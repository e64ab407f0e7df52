#pragma once
// One statement on an open SQLite database of the local backend: values bound
// by position (never spliced into the text), every row read back as texts.

#include "Base/Error.h"
#include "Base/Expected.h"
#include "Base/UniqueFunction.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace RIRavaRodidirov {

// How long every connection to a store's file waits for another's write
// before a statement fails as busy.
constexpr int sqliteBusyTimeoutMilliseconds = 2000;
// After a wait that ran out, how long the connection's statements fail as
// busy at once instead of waiting again.
constexpr int sqliteBusyRespiteMilliseconds = 10000;
// A statement's failure on a file another connection holds locked.
inline constexpr const char* sqliteBusyMessage = "it is in use by another program";

// Whether SQLite's message says the disk took no more (full, or failing to write).
bool saysDiskFull(const std::string& message);
// Whether a store's failure says its file is held by another program.
bool isStoreBusy(const Base::Error& error);
// That failure said as what it is: a resource of the device in use, with its reason.
Base::Error storeInUse(const Base::Error& error);

// Waits off the main thread, until `until` (the busy time-out from now
// unless told), for the file to be let go, then runs `then` on the store
// roads' queue.
void afterStoreFree(
    const std::filesystem::path& file, Base::UniqueFunction<void()> then,
    std::chrono::steady_clock::time_point until = std::chrono::steady_clock::now() +
                                                  std::chrono::milliseconds(sqliteBusyTimeoutMilliseconds));

// Runs `work` on the queue the stores' roads take in turn, never on the main
// thread: SQLite's own retry on a log another program keeps locked sleeps
// about ten seconds a statement. The guarded call being asked goes with it,
// its time-out waiting for the work as for a seed.
void onStoreRoads(Base::UniqueFunction<void()> work);
// Whether the calling thread is running a block of that queue.
bool isOnStoreRoads();
// Under manual stepping (tests): runs what waits on that queue on the
// caller's thread, the other queues' work left held; how many ran.
std::size_t runStoreRoads();
// Runs `work` on that queue and waits for it (at once when already on it):
// for a caller that must answer now, once heldByAnotherProgram said no.
void onStoreRoadsAndWait(const std::function<void()>& work);
// The same, unless a road there waits for another program's lock (for as
// long as that program likes) before `work` is done: then false at once,
// and `work` (which owns what it uses) still runs in its turn.
bool onStoreRoadsAndWaitUnlessHeld(std::function<void()> work);
// How often the main thread has waited for another program's lock on a
// store's file since the start: a slice of SQLite's busy wait while that
// program held it, or a wait on the store roads behind a road waiting for
// it. Read by tests: such a lock never keeps the main thread waiting,
// however busy the machine.
std::size_t mainThreadStoreWaits();
// Held around a wait for the store roads' work: on the main thread, a road
// that waited for another program's lock meanwhile counts as its wait.
class WaitBehindStoreRoads {
public:
    WaitBehindStoreRoads();
    ~WaitBehindStoreRoads();
    WaitBehindStoreRoads(const WaitBehindStoreRoads&) = delete;
    WaitBehindStoreRoads& operator=(const WaitBehindStoreRoads&) = delete;

private:
    long long m_roadsWaitedBefore;
};
// Posts the block to the main queue.
void onMainQueue(Base::UniqueFunction<void()> block);
// Whether another process holds the file's locks so that a read could not
// begin: its whole-file lock, or every read slot of its log. Asked of the
// locks alone, at once, without SQLite's own retry.
bool heldByAnotherProgram(const std::filesystem::path& file);
// While the answer lives, this process may hold connections to the file
// (a store of it is open): the descriptors kept to ask its locks
// (heldByAnotherProgram, writeLockedByAnotherProgram) stay open, and are
// closed with the last such answer.
std::shared_ptr<const void> usingStoreFile(const std::filesystem::path& file);
// Whether another process holds a lock that keeps this one from writing the
// file: those above, its log's write lock (a plain BEGIN IMMEDIATE) or its
// journal's reserved or pending lock. Asked the same way.
bool writeLockedByAnotherProgram(const std::filesystem::path& file);

// While it lives, a road asked of a file heldByAnotherProgram found held:
// each statement it runs on this thread fails as busy at once, in its
// store's words, instead of waiting SQLite's own retry.
class AskedOfHeldStore {
public:
    explicit AskedOfHeldStore(bool held);
    ~AskedOfHeldStore();
    AskedOfHeldStore(const AskedOfHeldStore&) = delete;
    AskedOfHeldStore& operator=(const AskedOfHeldStore&) = delete;

private:
    bool m_previous;
};
bool askedOfHeldStore();
// Whether a statement on `file` fails as busy at once: asked of a held store,
// or run while another program holds the file (no call waits SQLite's own
// retry, the main thread's least of all).
bool statementFindsStoreHeld(const std::filesystem::path& file);

template <class T>
using StoreAnswer = Base::UniqueFunction<void(Base::Expected<T, Base::Error>)>;
template <class T>
using StoreRoad = std::shared_ptr<Base::UniqueFunction<void(StoreAnswer<T>)>>;

// The answer given on the main queue.
template <class T>
void storeAnswerOnMain(StoreAnswer<T> completion, Base::Expected<T, Base::Error> result) {
    onMainQueue([completion = std::move(completion), result = std::move(result)]() mutable {
        completion(std::move(result));
    });
}

// Asks the road on the store roads' queue and answers on the main queue. An
// answer that found the file held by another program is asked once more
// when the file is free, or once the busy time-out has passed, and that
// answer goes on, a busy one said as storeInUse. The time-out runs from the
// road's start when it answered there (its write may have waited that long
// for another program's lock), from its answer when that came later (after
// a seed it waited for, which is no other program's lock).
template <class T>
void askedWhenStoreFree(const std::filesystem::path& file, StoreRoad<T> road, StoreAnswer<T> completion) {
    onStoreRoads([file, road = std::move(road), completion = std::move(completion)]() mutable {
        const auto began = std::chrono::steady_clock::now();
        const auto asking = std::make_shared<std::atomic<bool>>(true);
        AskedOfHeldStore held(heldByAnotherProgram(file));
        auto& ask = *road;
        ask([file, began, asking, road = std::move(road),
             completion = std::move(completion)](Base::Expected<T, Base::Error> result) mutable {
            if (result || file.empty() || !isStoreBusy(result.error()))
                return storeAnswerOnMain<T>(std::move(completion), std::move(result));
            const auto until = (asking->load() ? began : std::chrono::steady_clock::now()) +
                               std::chrono::milliseconds(sqliteBusyTimeoutMilliseconds);
            afterStoreFree(
                file,
                [file, road = std::move(road), completion = std::move(completion)]() mutable {
                    AskedOfHeldStore stillHeld(heldByAnotherProgram(file));
                    (*road)(
                        [completion = std::move(completion)](Base::Expected<T, Base::Error> again) mutable {
                            if (!again && isStoreBusy(again.error()))
                                return storeAnswerOnMain<T>(std::move(completion),
                                                            Base::makeUnexpected(storeInUse(again.error())));
                            storeAnswerOnMain<T>(std::move(completion), std::move(again));
                        });
                },
                until);
        });
        *asking = false;
    });
}

// Makes a connection wait for another's write lock up to that time, in
// turns with the other connections of this process: each commit wakes
// those waiting and lets them in before its connection writes again, so a
// long writer in parts (a seed) and a quick one (a form submission) take
// turns instead of one timing out. On the main thread (but for a road it
// runs for the store roads, as their sync does) a lock another program
// holds is not waited for: the statement fails as busy at once.
void waitForWriteLockInTurn(sqlite3* db);

// Whether the connection can write its file: false for a read-only file or
// folder and a disk too full for the log (a busy file only waits).
bool sqliteCanWrite(sqlite3* db);

// The file opened for reading only, for a store that cannot write it: what
// it holds is still shown. Where its folder cannot take the log's files
// either, the file is read as it stands. Null when the file holds no
// database with `table`.
sqlite3* openSQLiteReadOnly(const std::filesystem::path& file, const char* table);

// std::monostate binds NULL.
using SQLiteValue = std::variant<std::string, long long, double, std::vector<std::uint8_t>, std::monostate>;

struct SQLiteOutcome {
    // Each row's columns as texts, NULL as the empty text.
    std::vector<std::vector<std::string>> rows;
    long long lastRowid = 0;
    int changes = 0;
};

// Fails with SQLite's message.
Base::Expected<SQLiteOutcome, std::string> runSQLiteStatement(sqlite3* db, const char* sql,
                                                              const std::vector<SQLiteValue>& params);

// Opens a store's database (in memory for an empty path) and creates its
// schema; nullptr, logged, when the file cannot be opened. A failed schema
// statement is logged, kept in `unmade` when given, and the others still run.
sqlite3* openSQLiteStore(const std::filesystem::path& file, std::initializer_list<const char*> schema,
                         std::vector<std::string>* unmade = nullptr);

// A store's own database, opened with its schema and closed with the store.
// Each store says failures in its own error; one caller at a time holds
// mutex() for a read or write made of several statements.
class SQLiteStore {
public:
    // `name` starts the store's failure texts ("The comments store").
    SQLiteStore(std::string name, const std::filesystem::path& file,
                std::initializer_list<const char*> schema);
    ~SQLiteStore();
    SQLiteStore(const SQLiteStore&) = delete;
    SQLiteStore& operator=(const SQLiteStore&) = delete;

    // Fails with "<name>: <SQLite's message>"; a write to a store opened for
    // reading only, and every statement of a store that could be opened
    // neither to write nor to read, fails with writeRefusal(); a store in
    // memory that could not be opened says "<name> is not open.".
    Base::Expected<SQLiteOutcome, std::string> runStatement(const char* sql,
                                                            const std::vector<SQLiteValue>& params);
    // The same statement with each set of values in turn, prepared once;
    // stops at the first that fails, with its failure. Rows read are dropped.
    Base::Expected<Base::Unit, std::string> runForEach(
        const char* sql, const std::vector<std::vector<SQLiteValue>>& paramsOfEach);
    std::mutex& mutex() { return m_mutex; }
    // Opened for reading only: its file or folder cannot be written.
    bool isReadOnly() const { return m_readOnly; }
    // Why a write is refused: "<name> cannot be written: its data folder "…" cannot be written to."
    std::string writeRefusal() const;
    // A failure of runStatement as the error told: a refused write and a
    // full disk are a resource of the device that cannot be used, with its
    // reason; any other says its message.
    Base::Error failure(const std::string& message) const;

private:
    std::optional<std::string> makeUnmadeSchema();

    std::string m_name;
    std::filesystem::path m_file;
    std::shared_ptr<const void> m_fileUse;
    // Schema statements that failed when the store opened, made again first
    // (before m_db, which fills it).
    std::vector<std::string> m_unmadeSchema;
    sqlite3* m_db = nullptr;
    bool m_readOnly = false;
    // The file could not be opened to write.
    bool m_unwritable = false;
    std::mutex m_mutex;
};

}  // namespace RIRavaRodidirov
