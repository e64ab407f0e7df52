#pragma once
// The local backend's tables of filled-in forms (drafts, offline entries and
// uploaded files), shared by the parts of the backend that read and write
// them. Every statement binds its values.

#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/SQLiteStatement.h"

#include <sqlite3.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace RIRavaRodidirov {

class InputValues;

namespace localbackend {
// The text a report shows for a field's value (none for kinds without one),
// and for a value of a sub-form row.
std::optional<std::string> reportValueText(const InputValues& value);
std::string rowValueText(const FieldValue& value);
}  // namespace localbackend

// The drafts, offline entries and write keys tables, beside the backend's other tables.
class LocalBackend::FormStore {
public:
    using Param = SQLiteValue;
    using Row = std::vector<std::string>;

    explicit FormStore(const std::filesystem::path& file) {
        const std::string name = file.empty() ? ":memory:" : file.string();
        if (sqlite3_open(name.c_str(), &m_db) != SQLITE_OK) {
            printOnDebug("LocalBackend: cannot open " + name);
            sqlite3_close(m_db);
            m_db = nullptr;
            return;
        }
        waitForWriteLockInTurn(m_db);
        exec(
            "CREATE TABLE IF NOT EXISTS form_drafts (draft_id INTEGER PRIMARY KEY AUTOINCREMENT, owner TEXT "
            "NOT "
            "NULL, app TEXT NOT NULL, form TEXT NOT NULL, modified TEXT NOT NULL, body TEXT NOT NULL)");
        exec(
            "CREATE TABLE IF NOT EXISTS offline_entries (entry_id INTEGER PRIMARY KEY AUTOINCREMENT, owner "
            "TEXT "
            "NOT NULL, app TEXT NOT NULL, form TEXT NOT NULL, body TEXT NOT NULL, record_id TEXT)");
        // The ID of the record an entry is being sent as (entries of older
        // databases get the column here).
        auto hasRecordID = runSQLiteStatement(
            m_db, "SELECT 1 FROM pragma_table_info('offline_entries') WHERE name = 'record_id'", {});
        if (hasRecordID && hasRecordID->rows.empty())
            exec("ALTER TABLE offline_entries ADD COLUMN record_id TEXT");
        // The answer of each keyed write, so that its retry is answered and not stored again.
        exec(
            "CREATE TABLE IF NOT EXISTS write_keys (write_key TEXT PRIMARY KEY, kind TEXT NOT NULL, answer "
            "TEXT "
            "NOT NULL)");
        exec(
            "CREATE TABLE IF NOT EXISTS uploaded_files (file_id INTEGER PRIMARY KEY AUTOINCREMENT, owner "
            "TEXT NOT "
            "NULL, app TEXT NOT NULL, file_name TEXT NOT NULL, data BLOB NOT NULL)");
    }
    ~FormStore() { sqlite3_close(m_db); }
    FormStore(const FormStore&) = delete;
    FormStore& operator=(const FormStore&) = delete;

    // Runs one statement; the rows come back as texts.
    Result<std::vector<Row>> run(const char* sql, const std::vector<Param>& params) {
        std::lock_guard lock(m_mutex);
        if (!m_db)
            return Base::makeUnexpected(
                Base::makeError<Base::GenericError>(std::string("The form store is not open.")));
        auto outcome = runSQLiteStatement(m_db, sql, params);
        if (!outcome)
            return Base::makeUnexpected(
                Base::makeError<Base::GenericError>("The form store: " + outcome.error()));
        m_lastRowid = outcome->lastRowid;
        m_changes = outcome->changes;
        return std::move(outcome->rows);
    }
    long long lastRowid() const { return m_lastRowid; }
    int changes() const { return m_changes; }

private:
    void exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            printOnDebug(std::string("LocalBackend: ") + (message ? message : "statement failed"));
        }
        sqlite3_free(message);
    }

    std::mutex m_mutex;
    sqlite3* m_db = nullptr;
    long long m_lastRowid = 0;
    int m_changes = 0;
};

}  // namespace RIRavaRodidirov
