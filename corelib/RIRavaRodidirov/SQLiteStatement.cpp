#include "RIRavaRodidirov/SQLiteStatement.h"

#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"

#include "Dispatch/DispatchQueue.h"
#include "Dispatch/IdleWork.h"
#include "Foundation/Thread.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace RIRavaRodidirov {

namespace {

void bindSQLiteValue(sqlite3_stmt* stmt, int index, const SQLiteValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(stmt, index, text->c_str(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    } else if (const auto* number = std::get_if<long long>(&value)) {
        sqlite3_bind_int64(stmt, index, *number);
    } else if (const auto* real = std::get_if<double>(&value)) {
        sqlite3_bind_double(stmt, index, *real);
    } else if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&value)) {
        sqlite3_bind_blob(stmt, index, bytes->data(), static_cast<int>(bytes->size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(stmt, index);
    }
}

// SQLite's message, or what a person can act on for a file another
// program holds locked.
std::string sqliteFailure(sqlite3* db, int code) {
    const int primary = code & 0xff;
    // SQLITE_PROTOCOL: another program keeps the log's locks, and reads give up on them.
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_PROTOCOL)
        return sqliteBusyMessage;
    return sqlite3_errmsg(db);
}

}  // namespace

namespace {

// Runs a prepared statement with the values bound, to its end; the statement
// is reset for its next values either way.
Base::Expected<SQLiteOutcome, std::string> stepSQLiteStatement(sqlite3* db, sqlite3_stmt* stmt,
                                                               const std::vector<SQLiteValue>& params) {
    for (std::size_t i = 0; i < params.size(); ++i) bindSQLiteValue(stmt, static_cast<int>(i + 1), params[i]);
    SQLiteOutcome outcome;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            row.emplace_back(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)));
        }
        outcome.rows.push_back(std::move(row));
    }
    std::string message = step == SQLITE_DONE ? std::string() : sqliteFailure(db, step);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (step != SQLITE_DONE) return Base::makeUnexpected(std::move(message));
    outcome.lastRowid = sqlite3_last_insert_rowid(db);
    outcome.changes = sqlite3_changes(db);
    return outcome;
}

}  // namespace

Base::Expected<SQLiteOutcome, std::string> runSQLiteStatement(sqlite3* db, const char* sql,
                                                              const std::vector<SQLiteValue>& params) {
    sqlite3_stmt* stmt = nullptr;
    if (const int prepared = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); prepared != SQLITE_OK)
        return Base::makeUnexpected(sqliteFailure(db, prepared));
    auto outcome = stepSQLiteStatement(db, stmt, params);
    sqlite3_finalize(stmt);
    return outcome;
}

namespace {

// Connections of this process waiting for the write lock, and how many
// times a long writer has let go of it. This and the other tables the store's
// queues read are kept for the process: an exit from another thread may come
// while a road, a seed or its keys run.
struct WriteTurns {
    std::mutex mutex;
    std::condition_variable changed;
    int waiting = 0;
    unsigned long long released = 0;
};

WriteTurns& writeTurns() {
    static auto& turns = *new WriteTurns();
    return turns;
}

// When a road of the store roads last waited for another program's lock
// (steady clock, nanoseconds): a wait goes on in slices of a few
// milliseconds, each telling it again.
std::atomic<long long> roadsLastWaitedForAnotherProgram{0};

// The main thread's waits for a store's file while another program held it.
std::atomic<std::size_t> mainThreadWaits{0};

long long steadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Connections whose last wait ran out, and until when they wait no more: a
// file another program holds keeps a road of many statements from waiting
// the whole time for each.
struct GaveUp {
    std::mutex mutex;
    std::map<const sqlite3*, std::chrono::steady_clock::time_point> until;
};

GaveUp& gaveUp() {
    static auto& held = *new GaveUp();
    return held;
}

std::string fileOf(void* connection) {
    const char* name = sqlite3_db_filename(static_cast<sqlite3*>(connection), "main");
    return name ? name : "";
}

// One wait of a lock attempt: until a long writer lets go or a short slice
// passes (a writer of another process never says), for the time in all. On
// the main thread only while writers of this process hold the lock.
int waitInTurn(void* connection, int attempt) {
    using Clock = std::chrono::steady_clock;
    thread_local Clock::time_point began;
    const auto now = Clock::now();
    const auto* db = static_cast<const sqlite3*>(connection);
    // Another program's lock may be held for as long as it likes: the main
    // thread does not wait for it, unless it asked the store roads to wait
    // (a road run there at its call, as a host's own roads may be).
    if (isOnStoreRoads()) {
        if (writeLockedByAnotherProgram(fileOf(connection))) roadsLastWaitedForAnotherProgram = steadyNow();
    } else if (Foundation::isMainThread() && writeLockedByAnotherProgram(fileOf(connection))) {
        return 0;
    }
    // Not another program's lock, then: a writer of this process holds it,
    // however long it goes without a change or a commit (a table being made,
    // a lock just taken, a slow disk or a busy machine between its steps),
    // and the wait goes on to the busy time-out.
    auto& turns = writeTurns();
    if (attempt == 0) {
        began = now;
        std::lock_guard held(gaveUp().mutex);
        const auto found = gaveUp().until.find(db);
        if (found != gaveUp().until.end()) {
            if (now < found->second) return 0;
            gaveUp().until.erase(found);
        }
    }
    if (now - began >= std::chrono::milliseconds(sqliteBusyTimeoutMilliseconds)) {
        std::lock_guard held(gaveUp().mutex);
        gaveUp().until[db] = now + std::chrono::milliseconds(sqliteBusyRespiteMilliseconds);
        return 0;
    }
    if (Foundation::isMainThread() && writeLockedByAnotherProgram(fileOf(connection))) ++mainThreadWaits;
    std::unique_lock lock(turns.mutex);
    const auto seen = turns.released;
    ++turns.waiting;
    turns.changed.wait_for(lock, std::chrono::milliseconds(5), [&] { return turns.released != seen; });
    --turns.waiting;
    turns.changed.notify_all();
    return 1;
}

// After a commit: lets every connection of this process that waits for the
// write lock in first.
void letWaitingWritersIn() {
    auto& turns = writeTurns();
    std::unique_lock lock(turns.mutex);
    ++turns.released;
    turns.changed.notify_all();
    if (turns.waiting == 0) return;
    // Each waiter leaves its wait and takes the lock at once; the long
    // writer's next part then waits for them.
    turns.changed.wait_for(lock, std::chrono::milliseconds(50), [&] { return turns.waiting == 0; });
    lock.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The log's own checkpoint (which this hook replaces) at the same size,
// while this connection still has its turn, then the waiting connections'.
int afterCommit(void*, sqlite3* db, const char* name, int pages) {
    constexpr int checkpointPages = 1000;
    if (pages >= checkpointPages) sqlite3_wal_checkpoint(db, name);
    letWaitingWritersIn();
    return SQLITE_OK;
}

// The file was let go: every connection waits for it again.
void forgetGivenUpWaits() {
    std::lock_guard held(gaveUp().mutex);
    gaveUp().until.clear();
}

}  // namespace

bool saysDiskFull(const std::string& message) {
    return message.find(sqlite3_errstr(SQLITE_FULL)) != std::string::npos ||
           message.find(sqlite3_errstr(SQLITE_IOERR)) != std::string::npos;
}

bool isStoreBusy(const Base::Error& error) {
    if (!error) return false;
    const auto said = error->localizedDescription();
    return said.find(sqliteBusyMessage) != std::string::npos ||
           said.find(sqlite3_errstr(SQLITE_BUSY)) != std::string::npos ||
           said.find(sqlite3_errstr(SQLITE_PROTOCOL)) != std::string::npos;
}

Base::Error storeInUse(const Base::Error& error) {
    using PlexoraError::CommonError;
    // SQLite's own words ("database is locked") as what a person can act on.
    auto said = error->localizedDescription();
    for (const int code : {SQLITE_BUSY, SQLITE_PROTOCOL}) {
        const std::string locked = sqlite3_errstr(code);
        if (const auto at = said.find(locked); at != std::string::npos)
            said.replace(at, locked.size(), sqliteBusyMessage);
    }
    return Base::makeError<CommonError>(CommonError::Case::client, CommonError::unavailableDetail,
                                        std::move(said));
}

namespace {

thread_local bool heldWhileAsked = false;

}  // namespace

AskedOfHeldStore::AskedOfHeldStore(bool held) : m_previous(std::exchange(heldWhileAsked, held)) {}

AskedOfHeldStore::~AskedOfHeldStore() {
    heldWhileAsked = m_previous;
}

bool askedOfHeldStore() {
    return heldWhileAsked;
}

bool statementFindsStoreHeld(const std::filesystem::path& file) {
    if (heldWhileAsked) return true;
    if (file.empty()) return false;
    // A free file is asked again at most every few milliseconds (a page is
    // many statements); a held one each time, so that one let go is seen at once.
    using Clock = std::chrono::steady_clock;
    struct Seen {
        std::mutex mutex;
        std::map<std::string, std::pair<Clock::time_point, bool>> files;
    };
    static auto& seen = *new Seen();
    std::lock_guard seeing(seen.mutex);
    const auto now = Clock::now();
    auto& [when, held] = seen.files[file.string()];
    if (held || now - when > std::chrono::milliseconds(20)) {
        held = heldByAnotherProgram(file);
        when = now;
    }
    return held;
}

void afterStoreFree(const std::filesystem::path& file, Base::UniqueFunction<void()> then,
                    std::chrono::steady_clock::time_point until) {
    Dispatch::DispatchQueue::global(Dispatch::DispatchQoS::userInitiated)
        .async([file, until, then = std::move(then)]() mutable {
            // Locks SQLite would retry on for seconds a statement are
            // watched without it, up to the deadline.
            bool locked = writeLockedByAnotherProgram(file);
            while (locked && std::chrono::steady_clock::now() < until && !Dispatch::exitUnderWay()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                locked = writeLockedByAnotherProgram(file);
            }
            if (locked) return onStoreRoads(std::move(then));
            const auto inUse = usingStoreFile(file);
            sqlite3* db = nullptr;
            if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
                waitForWriteLockInTurn(db);
                if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
                    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                    forgetGivenUpWaits();
                }
                std::lock_guard held(gaveUp().mutex);
                gaveUp().until.erase(db);
            }
            sqlite3_close(db);
            onStoreRoads(std::move(then));
        });
}

namespace {

// Kept past the exit's end of statics: a road may still be under way then.
Dispatch::DispatchQueue& storeRoads() {
    static const auto& queue = *new std::shared_ptr<Dispatch::DispatchQueue>(
        Dispatch::DispatchQueue::create("plexora.localbackend.roads", Dispatch::DispatchQoS::userInitiated));
    return *queue;
}

}  // namespace

void onStoreRoads(Base::UniqueFunction<void()> work) {
    // Waiting on the queue is the call's local work: its time-out waits for it.
    storeRoads().async([asked = callguard::LocalWork::forCallBeingAsked(), work = std::move(work)]() mutable {
        asked.answer(std::move(work));
    });
}

std::size_t runStoreRoads() {
    return storeRoads().drain();
}

bool isOnStoreRoads() {
    return Dispatch::DispatchQueue::current() == &storeRoads();
}

void onStoreRoadsAndWait(const std::function<void()>& work) {
    if (isOnStoreRoads()) return work();
    const WaitBehindStoreRoads waiting;
    storeRoads().sync(work);
}

std::size_t mainThreadStoreWaits() {
    return mainThreadWaits.load();
}

WaitBehindStoreRoads::WaitBehindStoreRoads() : m_roadsWaitedBefore(roadsLastWaitedForAnotherProgram.load()) {}

WaitBehindStoreRoads::~WaitBehindStoreRoads() {
    if (Foundation::isMainThread() && roadsLastWaitedForAnotherProgram.load() != m_roadsWaitedBefore)
        ++mainThreadWaits;
}

bool onStoreRoadsAndWaitUnlessHeld(std::function<void()> work) {
    // Stepped by hand (tests), the queue runs it inline at once.
    if (isOnStoreRoads() || Dispatch::DispatchQueue::isManualStepping()) {
        onStoreRoadsAndWait(work);
        return true;
    }
    struct Done {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
    };
    auto done = std::make_shared<Done>();
    storeRoads().async([done, work = std::move(work)] {
        work();
        std::lock_guard held(done->mutex);
        done->done = true;
        done->ended.notify_all();
    });
    // A slice of a road's wait is a few milliseconds: one told within a
    // few of them is still under way.
    constexpr long long waitingLately = 20'000'000;
    std::unique_lock lock(done->mutex);
    while (!done->ended.wait_for(lock, std::chrono::milliseconds(1), [&] { return done->done; }))
        if (steadyNow() - roadsLastWaitedForAnotherProgram.load() < waitingLately) return false;
    return true;
}

namespace {

// Whether a process other than this one holds a lock that keeps a read lock
// of `length` bytes at `start` from being taken.
bool lockedByOther(int fd, off_t start, off_t length) {
    struct flock probe {};
    probe.l_type = F_RDLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = start;
    probe.l_len = length;
    return ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

}  // namespace

namespace {

// A descriptor of a file opened to ask its locks, closed with the last
// holder of it.
struct Probe {
    int fd = -1;
    Probe() = default;
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
    ~Probe() {
        if (fd >= 0) ::close(fd);
    }
};
using ProbeRef = std::shared_ptr<const Probe>;

// Closing any descriptor of a file drops every record lock this process
// holds on it, SQLite's own among them, and another program would then take
// the file as unused (and clear its log's index under SQLite's map): while a
// store of this process has the file open (usingStoreFile) its probes are
// kept open, and they are closed with the last of those stores, so that a
// folder removed after them keeps nothing of it open. Asked while none has,
// a probe is opened for that question alone. Kept for ever, as the exit's
// last roads may still ask.
struct Probes {
    std::mutex mutex;
    std::map<std::string, ProbeRef> kept;
    std::map<std::string, int> uses;
    // Of a file renamed away while still named elsewhere: a store may hold it.
    std::vector<ProbeRef> movedAway;
};

Probes& probes() {
    static auto* all = new Probes;
    return *all;
}

// The probe of the database file with `suffix` ("" or its log's index);
// null where there is no file.
ProbeRef lockProbe(const std::string& database, const char* suffix) {
    const std::string path = database + suffix;
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) return nullptr;
    auto& all = probes();
    std::lock_guard held(all.mutex);
    const bool used = all.uses.count(database) > 0;
    if (auto found = all.kept.find(path); found != all.kept.end()) {
        struct stat opened {};
        if (::fstat(found->second->fd, &opened) == 0 && opened.st_dev == named.st_dev &&
            opened.st_ino == named.st_ino)
            return found->second;
        if (::fstat(found->second->fd, &opened) == 0 && opened.st_nlink > 0)
            all.movedAway.push_back(found->second);
        all.kept.erase(found);
    }
    auto probe = std::make_shared<Probe>();
    probe->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (probe->fd < 0) return nullptr;
    if (used) all.kept.emplace(path, probe);
    return probe;
}

}  // namespace

std::shared_ptr<const void> usingStoreFile(const std::filesystem::path& file) {
    if (file.empty()) return nullptr;
    auto& all = probes();
    const std::string path = file.string();
    {
        std::lock_guard held(all.mutex);
        ++all.uses[path];
    }
    return std::shared_ptr<const void>(&all, [path](const void*) {
        auto& each = probes();
        std::lock_guard held(each.mutex);
        if (--each.uses[path] > 0) return;
        each.uses.erase(path);
        each.kept.erase(path);
        each.kept.erase(path + "-shm");
    });
}

bool heldByAnotherProgram(const std::filesystem::path& file) {
    if (file.empty()) return false;
    // SQLite's locks on the file: its pending byte and shared range past the
    // first gigabyte, and in the log's index the read slots 3 to 7 of the
    // eight lock bytes at 120 (its file formats' documents).
    constexpr off_t pendingByte = 0x40000000;
    constexpr off_t sharedFirst = pendingByte + 2, sharedSize = 510;
    constexpr off_t readSlots = 123, readSlotCount = 5;
    if (const auto probe = lockProbe(file.string(), "");
        probe &&
        (lockedByOther(probe->fd, pendingByte, 1) || lockedByOther(probe->fd, sharedFirst, sharedSize)))
        return true;
    const auto probe = lockProbe(file.string(), "-shm");
    if (!probe) return false;
    bool everySlot = true;
    for (off_t slot = readSlots; slot < readSlots + readSlotCount && everySlot; ++slot)
        everySlot = lockedByOther(probe->fd, slot, 1);
    return everySlot;
}

bool writeLockedByAnotherProgram(const std::filesystem::path& file) {
    if (file.empty()) return false;
    if (heldByAnotherProgram(file)) return true;
    // The journal's pending and reserved bytes, and the log's write lock:
    // the first of the eight lock bytes at 120 of its index.
    constexpr off_t pendingByte = 0x40000000, pendingAndReserved = 2;
    constexpr off_t logWriteLock = 120;
    if (const auto probe = lockProbe(file.string(), "");
        probe && lockedByOther(probe->fd, pendingByte, pendingAndReserved))
        return true;
    const auto probe = lockProbe(file.string(), "-shm");
    return probe && lockedByOther(probe->fd, logWriteLock, 1);
}

void onMainQueue(Base::UniqueFunction<void()> block) {
    Dispatch::DispatchQueue::main().async(std::move(block));
}

void waitForWriteLockInTurn(sqlite3* db) {
    // What is kept by connection outlives a closed one: a new connection at
    // its address starts with no wait given up.
    {
        std::lock_guard held(gaveUp().mutex);
        gaveUp().until.erase(db);
    }
    sqlite3_busy_handler(db, waitInTurn, db);
    sqlite3_wal_hook(db, afterCommit, nullptr);
}

bool sqliteCanWrite(sqlite3* db) {
    const int begun = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) & 0xff;
    if (begun == SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return begun != SQLITE_READONLY && begun != SQLITE_CANTOPEN && begun != SQLITE_PERM &&
           begun != SQLITE_FULL && begun != SQLITE_IOERR;
}

namespace {

// A file name as a URI path: the characters a URI gives meaning to escaped.
std::string uriPath(const std::string& path) {
    std::string out;
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* const hex = "0123456789ABCDEF";
            out += '%';
            out += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            out += hex[static_cast<unsigned char>(c) & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

bool holdsTable(sqlite3* db, const char* table) {
    auto found = runSQLiteStatement(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?",
                                    {std::string(table)});
    return found && !found->rows.empty();
}

}  // namespace

sqlite3* openSQLiteReadOnly(const std::filesystem::path& file, const char* table) {
    std::error_code error;
    if (file.empty() || !std::filesystem::is_regular_file(file, error)) return nullptr;
    // The log's files are made even to read a file kept in the log's mode;
    // where they cannot be, the file is read as it stands: nothing can
    // write it meanwhile.
    const std::string plain = file.string();
    const std::string asItStands = "file:" + uriPath(plain) + "?immutable=1";
    for (const std::string* name : {&plain, &asItStands}) {
        sqlite3* db = nullptr;
        const int flags =
            SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (name == &asItStands ? SQLITE_OPEN_URI : 0);
        if (sqlite3_open_v2(name->c_str(), &db, flags, nullptr) == SQLITE_OK && holdsTable(db, table))
            return db;
        sqlite3_close(db);
    }
    return nullptr;
}

sqlite3* openSQLiteStore(const std::filesystem::path& file, std::initializer_list<const char*> schema,
                         std::vector<std::string>* unmade) {
    const std::string name = file.empty() ? ":memory:" : file.string();
    sqlite3* db = nullptr;
    if (sqlite3_open(name.c_str(), &db) != SQLITE_OK) {
        printOnDebug("LocalBackend: cannot open " + name);
        sqlite3_close(db);
        return nullptr;
    }
    waitForWriteLockInTurn(db);
    // A file another program holds has its schema made by its next
    // statements: each of these would wait SQLite's own retry.
    const bool held = heldByAnotherProgram(file);
    for (const char* sql : schema) {
        if (held) {
            if (unmade) unmade->push_back(sql);
            continue;
        }
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            printOnDebug(std::string("LocalBackend: ") + (message ? message : "statement failed"));
            if (unmade) unmade->push_back(sql);
        }
        sqlite3_free(message);
    }
    return db;
}

SQLiteStore::SQLiteStore(std::string name, const std::filesystem::path& file,
                         std::initializer_list<const char*> schema)
    : m_name(std::move(name)),
      m_file(file),
      m_fileUse(usingStoreFile(file)),
      m_db(openSQLiteStore(file, schema, &m_unmadeSchema)) {
    if (m_db && !file.empty() && !heldByAnotherProgram(file) && !sqliteCanWrite(m_db)) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    if (m_db || file.empty()) return;
    m_unwritable = true;
    // A store that cannot be written still shows what it holds: the first
    // table of its schema tells that it holds anything.
    std::string first = schema.size() ? *schema.begin() : "";
    const auto named = first.find("EXISTS ");
    if (named == std::string::npos) return;
    first = first.substr(named + 7);
    first = first.substr(0, first.find_first_of(" ("));
    m_db = openSQLiteReadOnly(file, first.c_str());
    m_readOnly = m_db != nullptr;
    if (m_readOnly) printOnDebug(writeRefusal() + " It is read only.");
}

SQLiteStore::~SQLiteStore() {
    sqlite3_close(m_db);
}

std::string SQLiteStore::writeRefusal() const {
    return m_name + " cannot be written: its data folder \"" + m_file.parent_path().string() +
           "\" cannot be written to.";
}

Base::Error SQLiteStore::failure(const std::string& message) const {
    using PlexoraError::CommonError;
    if ((m_unwritable && message == writeRefusal()) || saysDiskFull(message))
        return Base::makeError<CommonError>(CommonError::Case::client, CommonError::unavailableDetail,
                                            message);
    return Base::makeError<Base::GenericError>(message);
}

// A schema statement that failed at the start (a full disk) is tried again
// before each statement; while it still fails, a statement that fails says
// its reason, not the table it left missing.
std::optional<std::string> SQLiteStore::makeUnmadeSchema() {
    std::optional<std::string> unmade;
    while (!m_readOnly && !m_unmadeSchema.empty()) {
        auto made = runSQLiteStatement(m_db, m_unmadeSchema.front().c_str(), {});
        if (!made) {
            unmade = made.error();
            break;
        }
        m_unmadeSchema.erase(m_unmadeSchema.begin());
    }
    return unmade;
}

Base::Expected<SQLiteOutcome, std::string> SQLiteStore::runStatement(const char* sql,
                                                                     const std::vector<SQLiteValue>& params) {
    if (!m_db) return Base::makeUnexpected(m_unwritable ? writeRefusal() : m_name + " is not open.");
    if (statementFindsStoreHeld(m_file)) return Base::makeUnexpected(m_name + ": " + sqliteBusyMessage);
    if (m_readOnly) {
        sqlite3_stmt* stmt = nullptr;
        const bool writes =
            sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) == SQLITE_OK && !sqlite3_stmt_readonly(stmt);
        sqlite3_finalize(stmt);
        if (writes) return Base::makeUnexpected(writeRefusal());
        // A table of its schema the file lacks is one a full disk kept from
        // being made: the reason is that the store cannot be written.
        auto outcome = runSQLiteStatement(m_db, sql, params);
        if (!outcome && outcome.error().rfind("no such table: ", 0) == 0)
            return Base::makeUnexpected(writeRefusal());
        if (!outcome) return Base::makeUnexpected(m_name + ": " + outcome.error());
        return outcome;
    }
    const auto unmade = makeUnmadeSchema();
    auto outcome = runSQLiteStatement(m_db, sql, params);
    if (!outcome) return Base::makeUnexpected(m_name + ": " + unmade.value_or(outcome.error()));
    return outcome;
}

Base::Expected<Base::Unit, std::string> SQLiteStore::runForEach(
    const char* sql, const std::vector<std::vector<SQLiteValue>>& paramsOfEach) {
    if (!m_db) return Base::makeUnexpected(m_unwritable ? writeRefusal() : m_name + " is not open.");
    if (statementFindsStoreHeld(m_file)) return Base::makeUnexpected(m_name + ": " + sqliteBusyMessage);
    sqlite3_stmt* stmt = nullptr;
    const auto unmade = makeUnmadeSchema();
    if (const int prepared = sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr); prepared != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return Base::makeUnexpected(m_name + ": " + unmade.value_or(sqliteFailure(m_db, prepared)));
    }
    const bool refused = m_readOnly && !sqlite3_stmt_readonly(stmt);
    std::optional<std::string> failed;
    for (std::size_t i = 0; !refused && !failed && i < paramsOfEach.size(); ++i)
        if (auto outcome = stepSQLiteStatement(m_db, stmt, paramsOfEach[i]); !outcome)
            failed = m_name + ": " + unmade.value_or(outcome.error());
    sqlite3_finalize(stmt);
    if (refused) return Base::makeUnexpected(writeRefusal());
    if (failed) return Base::makeUnexpected(std::move(*failed));
    return Base::Unit{};
}

}  // namespace RIRavaRodidirov
