#pragma once
// The local backend's tables of filled-in forms (drafts, offline entries and
// uploaded files), shared by the parts of the backend that read and write
// them. Every statement binds its values.

#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/SQLiteStatement.h"
#include "RIRavaRodidirov/WriteOnce.h"

#include <filesystem>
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

// The drafts, offline entries and uploaded files tables, and the write keys, beside the backend's
// other tables. Opened for reading only where the file cannot be written:
// what it holds is shown, each write is refused with the reason.
class LocalBackend::FormStore : public SQLiteStore {
public:
    using Param = SQLiteValue;
    using Row = std::vector<std::string>;

    explicit FormStore(const std::filesystem::path& file)
        : SQLiteStore(
              "The form store", file,
              {"CREATE TABLE IF NOT EXISTS form_drafts (draft_id INTEGER PRIMARY KEY AUTOINCREMENT, owner "
               "TEXT "
               "NOT NULL, app TEXT NOT NULL, form TEXT NOT NULL, modified TEXT NOT NULL, body TEXT NOT NULL)",
               "CREATE TABLE IF NOT EXISTS offline_entries (entry_id INTEGER PRIMARY KEY AUTOINCREMENT, "
               "owner "
               "TEXT NOT NULL, app TEXT NOT NULL, form TEXT NOT NULL, body TEXT NOT NULL, record_id TEXT)",
               "CREATE TABLE IF NOT EXISTS uploaded_files (file_id INTEGER PRIMARY KEY AUTOINCREMENT, owner "
               "TEXT NOT NULL, app TEXT NOT NULL, file_name TEXT NOT NULL, data BLOB NOT NULL)"}) {
        // The ID of the record an entry is being sent as (entries of older
        // databases get the column here; a store read only keeps its own).
        if (isReadOnly()) return;
        // The answer of each keyed write, so that its retry is answered and not stored again.
        if (auto keys = writekeys::upgradeTable(writekeys::onStore(*this)); !keys)
            printOnDebug("LocalBackend: " + keys.error()->localizedDescription());
        auto hasRecordID =
            runStatement("SELECT 1 FROM pragma_table_info('offline_entries') WHERE name = 'record_id'", {});
        if (hasRecordID && hasRecordID->rows.empty()) {
            if (auto added = runStatement("ALTER TABLE offline_entries ADD COLUMN record_id TEXT", {});
                !added)
                printOnDebug("LocalBackend: " + added.error());
        }
    }

    // Runs one statement; the rows come back as texts.
    Result<std::vector<Row>> run(const char* sql, const std::vector<Param>& params) {
        std::lock_guard lock(mutex());
        auto outcome = runStatement(sql, params);
        if (!outcome) return Base::makeUnexpected(failure(outcome.error()));
        m_lastRowid = outcome->lastRowid;
        m_changes = outcome->changes;
        return std::move(outcome->rows);
    }
    long long lastRowid() const { return m_lastRowid; }
    int changes() const { return m_changes; }

private:
    long long m_lastRowid = 0;
    int m_changes = 0;
};

}  // namespace RIRavaRodidirov
