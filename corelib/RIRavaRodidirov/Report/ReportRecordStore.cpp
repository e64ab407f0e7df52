// The record store's connection: one SQLite database opened once, its
// statements kept prepared by their text, run with bound values under the
// store's lock, and writes inside transactions. The store's other parts
// are the files ReportRecordStore+Impl.h names.

#include "RIRavaRodidirov/Report/ReportRecordStore+Impl.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/SQLiteStatement.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace RIRavaRodidirov::Reports {

using namespace recordstore;

namespace recordstore {

// A full disk is a resource of the device that cannot be used, said with its reason.
Base::Error failure(std::string message) {
    using PlexoraError::CommonError;
    // The message text alone picks the error's case, so it must be tested here, before either
    // return moves it away.
    if (saysDiskFull(message))
        return Base::makeError<CommonError>(CommonError::Case::client, CommonError::unavailableDetail,
                                            std::move(message));
    return Base::makeError<Base::GenericError>(std::move(message));
}

// The view points into memory SQLite owns for this value, so it must be used or copied before the
// value is converted again or released. A NULL value gives an empty view, the same as an empty
// text.
std::string_view sqliteText(sqlite3_value* value) {
    // The text is asked for before its byte count, since this call may convert the value and so
    // change how many bytes it has.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? std::string_view(text, std::size_t(sqlite3_value_bytes(value))) : std::string_view();
}

}  // namespace recordstore

ReportRecordStore::ReportRecordStore(const std::filesystem::path& databaseFile)
    : m_fileUse(usingStoreFile(databaseFile)), m_impl(std::make_unique<Impl>(databaseFile)) {
    m_impl->upgradeOlderKeys();
}

ReportRecordStore::~ReportRecordStore() = default;

// Statements are finalized before the close because sqlite3_close refuses, and leaves the
// connection open, while one remains.
ReportRecordStore::Impl::~Impl() {
    endKeyWork();
    clearPrepared();
    sqlite3_close(m_db);
    if (m_turns >= 0) ::close(m_turns);
}

// m_turns holds three states: -2 means not tried yet, -1 no file or a failed open, and 0 or more
// the descriptor. The outcome is kept, so a failed open is not tried again. A database at "a.db"
// gets the turns file "a.db-turns".
int ReportRecordStore::Impl::turnsFile() {
    if (m_turns == -2) {
        // Its own descriptor (an open file description of its own): its locks
        // are this connection's, and closing it drops no lock of SQLite's.
        m_turns = file.empty()
                      ? -1
                      : ::open((file.string() + "-turns").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    }
    return m_turns;
}

namespace {

// The first byte of the turns file: held shared by every connection whose BEGIN waits.
bool lockFirstByte(int fd, short type, int command) {
    // Zeroed as a whole because the F_OFD_ commands require l_pid to be 0.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    // F_OFD_GETLK succeeds whether or not the byte is free, and writes F_UNLCK into the struct
    // when nothing conflicts. True therefore means "someone else holds it" for that command, and
    // "the lock was changed" for F_OFD_SETLK.
    return ::fcntl(fd, command, &lock) == 0 && (command != F_OFD_GETLK || lock.l_type != F_UNLCK);
}

}  // namespace

void ReportRecordStore::Impl::wantWriteLock(bool wanted) {
    if (m_readOnly) return;
    const int fd = turnsFile();
    // A read lock is shared, so several waiting connections can mark the byte at once. F_OFD_SETLK
    // does not block, and a failure just leaves this connection unmarked.
    if (fd >= 0) lockFirstByte(fd, wanted ? F_RDLCK : F_UNLCK, F_OFD_SETLK);
}

// Probing for a write lock conflicts with another connection's shared mark but takes nothing
// itself.
void ReportRecordStore::Impl::letWaitingWritersIn() {
    const int fd = turnsFile();
    if (fd < 0) return;
    // Another connection's lock on the byte, of this process or another.
    bool waiting = lockFirstByte(fd, F_WRLCK, F_OFD_GETLK);
    // After one full wait that did not help, later calls return at once while the byte stays
    // marked. For example, call 1 waits out the timeout, call 2 still sees the mark and returns,
    // call 3 finds the byte free and clears the flag, and call 4 may wait again.
    if (!waiting || m_waitedInVain) {
        m_waitedInVain = waiting;
        return;
    }
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(sqliteBusyTimeoutMilliseconds);
    while (waiting && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        waiting = lockFirstByte(fd, F_WRLCK, F_OFD_GETLK);
    }
    m_waitedInVain = waiting;
}

Base::Error ReportRecordStore::Impl::readOnlyError() const {
    using PlexoraError::CommonError;
    return Base::makeError<CommonError>(CommonError::Case::client, CommonError::unavailableDetail,
                                        "The report store cannot be written: its data folder \"" +
                                            file.parent_path().string() + "\" cannot be written to.");
}

Base::Error ReportRecordStore::Impl::closedError() const {
    using PlexoraError::CommonError;
    return Base::makeError<CommonError>(CommonError::Case::client, CommonError::unavailableDetail,
                                        "The report store is not open: its data folder \"" +
                                            file.parent_path().string() + "\" cannot be written to.");
}

// The values stay where they are until the statement is reset and its
// bindings cleared (run): SQLite need not copy them.
void ReportRecordStore::Impl::bind(sqlite3_stmt* stmt, const Statement& statement) {
    for (std::size_t i = 0; i < statement.params.size(); ++i) {
        // SQLite numbers parameters from 1, so params[0] goes to the first "?".
        const int index = int(i + 1);
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    sqlite3_bind_text(stmt, index, v.c_str(), int(v.size()), SQLITE_STATIC);
                } else if constexpr (std::is_same_v<T, Blob>) {
                    sqlite3_bind_blob(stmt, index, v.bytes.data(), int(v.bytes.size()), SQLITE_STATIC);
                } else if constexpr (std::is_same_v<T, long long>) {
                    sqlite3_bind_int64(stmt, index, v);
                } else {
                    sqlite3_bind_double(stmt, index, v);
                }
            },
            statement.params[i]);
    }
}

void ReportRecordStore::Impl::exec(const char* sql) {
    if (!m_db) return;
    char* message = nullptr;
    // The mask reduces an extended result code to its primary one: SQLITE_BUSY_SNAPSHOT, 517,
    // becomes 5, SQLITE_BUSY.
    if (const int done = sqlite3_exec(m_db, sql, nullptr, nullptr, &message) & 0xff; done != SQLITE_OK) {
        printOnDebug(std::string("ReportRecordStore: ") + (message ? message : "statement failed"));
        // The flag is only raised here, so a caller that wants to know about its own statement
        // must clear it beforehand.
        if (done == SQLITE_BUSY || done == SQLITE_LOCKED) m_execBusy = true;
    }
    sqlite3_free(message);
}

// Null means either that the SQL could not be prepared or that the same text is still being
// stepped, where sharing the statement would disturb the outer use. The map keeps ownership, and a
// later call may finalize an idle statement, so the pointer must not be held across calls.
sqlite3_stmt* ReportRecordStore::Impl::kept(const std::string& sql) {
    if (auto found = m_prepared.find(sql); found != m_prepared.end())
        return sqlite3_stmt_busy(found->second) ? nullptr : found->second;
    // At the limit all idle statements go, not just the oldest. Busy ones stay, so the map can
    // exceed kKeptStatements.
    if (m_prepared.size() >= kKeptStatements && !m_keepAll) {
        std::erase_if(m_prepared, [](const auto& entry) {
            if (sqlite3_stmt_busy(entry.second)) return false;
            sqlite3_finalize(entry.second);
            return true;
        });
    }
    sqlite3_stmt* stmt = nullptr;
    // SQL that is empty or only a comment prepares with SQLITE_OK but yields no statement, hence
    // the second test.
    if (sqlite3_prepare_v3(m_db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
            SQLITE_OK ||
        !stmt) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    m_prepared.emplace(sql, stmt);
    return stmt;
}

void ReportRecordStore::Impl::clearPrepared() {
    for (auto& [sql, stmt] : m_prepared) sqlite3_finalize(stmt);
    m_prepared.clear();
}

// The report's switches: saved for offline use, notifications on or off.

Result<Base::Unit> ReportRecordStore::setSavedOffline(const Scope& scope, const std::string& reportLinkName,
                                                      bool saved) {
    Statement statement;
    // Asking twice for the same state is harmless on removal: a DELETE that matches no row still
    // succeeds.
    if (saved) {
        statement.add("INSERT OR IGNORE INTO offline_reports (owner, app, report) VALUES (?", scope.owner)
            .add(", ?", scope.app)
            .add(", ?)", reportLinkName);
    } else {
        statement.add("DELETE FROM offline_reports WHERE owner = ?", scope.owner)
            .add(" AND app = ?", scope.app)
            .add(" AND report = ?", reportLinkName);
    }
    std::lock_guard lock(m_impl->mutex);
    if (auto error = m_impl->run(statement)) return Base::makeUnexpected(*error);
    return Base::Unit{};
}

Result<Base::Unit> ReportRecordStore::setNotificationEnabled(const Scope& scope,
                                                             const std::string& reportLinkName,
                                                             bool enabled) {
    Statement statement;
    // Switching off stores a row with 0 instead of deleting it, so "off" stays distinct from
    // "never set".
    statement
        .add("INSERT OR REPLACE INTO report_notifications (owner, app, report, enabled) VALUES (?",
             scope.owner)
        .add(", ?", scope.app)
        .add(", ?", reportLinkName)
        .add(", ?)", static_cast<long long>(enabled ? 1 : 0));
    std::lock_guard lock(m_impl->mutex);
    if (auto error = m_impl->run(statement)) return Base::makeUnexpected(*error);
    return Base::Unit{};
}

bool ReportRecordStore::isSavedOffline(const Scope& scope, const std::string& reportLinkName) {
    Statement statement;
    statement.add("SELECT 1 FROM offline_reports WHERE owner = ?", scope.owner)
        .add(" AND app = ?", scope.app)
        .add(" AND report = ?", reportLinkName);
    bool saved = false;
    std::lock_guard lock(m_impl->mutex);
    // A row's existence is the answer, so its column is not read. The error from run is not passed
    // on: a failed query also returns false.
    m_impl->run(statement, [&](sqlite3_stmt*) { saved = true; });
    return saved;
}

}  // namespace RIRavaRodidirov::Reports
