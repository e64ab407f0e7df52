/*
 * Makes a keyed write happen once by keeping its key, digest and answer in SQLite tables, and
 * numbers changes from a one-row turn clock. A store wraps itself with onStore and runs
 * upgradeTable on opening; once, keepTurn and takeTurn then work on those tables through the same
 * Statement. They begin and commit nothing themselves, so on an error the caller has to roll back:
 * the write or a raised turn may already be in the open transaction. The clock only rises, whether
 * from a key's own turn or from a change taking the next one.
 */
#include "RIRavaRodidirov/WriteOnce.h"

#include "RIRavaRodidirov/WriteKey.h"

#include "Foundation/Date.h"

#include <cstdlib>

namespace RIRavaRodidirov::writekeys {

namespace {

// A type of its own, hidden in this file, so callers tell this refusal from a store failure
// through isReusedKey and not by its text.
class ReusedKeyError final : public Base::ErrorBase {
public:
    std::string localizedDescription() const override {
        return "This write's key was sent before with other values: the write is not made again.";
    }
};

double now() {
    return Foundation::Date::now().timeIntervalSince1970;
}

// Drops the rows and keeps only success or the error, for statements whose rows don't matter.
Result<Base::Unit> ran(const Result<std::vector<std::vector<std::string>>>& result) {
    if (!result) return Base::makeUnexpected(result.error());
    return Base::Unit{};
}

// Keys past their time, and the oldest beyond the count (with room for the
// one about to be kept), go. The oldest are the first kept: rows are numbered
// as they are kept, so the count costs a look at the newest row's number, not
// a walk past every key kept (a wall clock set back does not reorder them).
Result<Base::Unit> forgetOld(const Statement& run, const char* table = "write_keys") {
    // Rows with kept_at 0 carry no date and are not aged out here. The table name is joined into
    // the SQL because a name can't be bound as a parameter; callers pass only literals.
    if (auto old =
            ran(run((std::string("DELETE FROM ") + table + " WHERE kept_at > 0 AND kept_at < ?").c_str(),
                    {now() - keyLifetime}));
        !old)
        return old;
    // With 10000 as the newest row number, rows up to 10000 - 9999 = 1 go, leaving 9999 and room
    // for one. On an empty table max(rowid) is NULL, the comparison is never true and nothing is
    // deleted.
    return ran(run(
        (std::string("DELETE FROM ") + table + " WHERE rowid <= (SELECT max(rowid) FROM " + table + ") - ?")
            .c_str(),
        {mostKeptKeys - 1}));
}

// The defaults match those of the ALTER statements in upgradeTable, so a new table and an upgraded
// one behave alike. Keep the two in step.
constexpr const char* keysTable = R"(CREATE TABLE IF NOT EXISTS write_keys (
    write_key TEXT PRIMARY KEY,
    kind TEXT NOT NULL,
    answer TEXT NOT NULL,
    digest TEXT NOT NULL DEFAULT '',
    entry TEXT NOT NULL DEFAULT '',
    turn INTEGER NOT NULL DEFAULT 0,
    kept_at REAL NOT NULL DEFAULT 0))";

constexpr const char* attemptsTable = R"(CREATE TABLE IF NOT EXISTS attempt_turns (
    attempt TEXT PRIMARY KEY,
    turn INTEGER NOT NULL,
    kept_at REAL NOT NULL))";

Result<Base::Unit> makeAttemptsTable(const Statement& run) {
    if (auto made = ran(run(attemptsTable, {})); !made) return made;
    return ran(run("CREATE INDEX IF NOT EXISTS attempt_turns_age ON attempt_turns (kept_at)", {}));
}

// The table of the latest turn, its one row made from what the file holds:
// the keys' turns, and the record fields' where the records keep them.
Result<Base::Unit> makeTurnClock(const Statement& run) {
    if (auto made = ran(run("CREATE TABLE IF NOT EXISTS turn_clock (id INTEGER PRIMARY KEY CHECK (id = 1), "
                            "latest INTEGER NOT NULL)",
                            {}));
        !made)
        return made;
    // An existing row ends the work here, so opening again never recomputes or lowers the clock.
    auto held = run("SELECT 1 FROM turn_clock WHERE id = 1", {});
    if (!held) return Base::makeUnexpected(held.error());
    if (!held->empty()) return Base::Unit{};
    // A store may have no field_turns table, and a SELECT naming a missing table fails, so only
    // tables that exist enter the expression.
    auto tables = run(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name IN ('write_keys', 'field_turns')", {});
    if (!tables) return Base::makeUnexpected(tables.error());
    std::string latest = "0";
    // Each table found wraps the expression once more, as in max(max(0, a), b). The coalesce
    // matters because SQLite's max of several arguments is NULL if one of them is, as an empty
    // table would make it.
    for (const auto& row : *tables)
        if (!row.empty()) latest = "max(" + latest + ", (SELECT coalesce(max(turn), 0) FROM " + row[0] + "))";
    return ran(run(("INSERT OR IGNORE INTO turn_clock (id, latest) VALUES (1, " + latest + ")").c_str(), {}));
}

}  // namespace

Statement onStore(SQLiteStore& store) {
    // The store is captured by reference, so it must outlive the returned Statement.
    return [&store](const char* sql,
                    const std::vector<SQLiteValue>& params) -> Result<std::vector<std::vector<std::string>>> {
        auto outcome = store.runStatement(sql, params);
        if (!outcome) return Base::makeUnexpected(store.failure(outcome.error()));
        return std::move(outcome->rows);
    };
}

Result<Base::Unit> upgradeTable(const Statement& run) {
    if (auto made = ran(run(keysTable, {})); !made) return made;
    // CREATE TABLE IF NOT EXISTS leaves an older table as it was, so the columns really present
    // are read back.
    auto columns = run("SELECT name FROM pragma_table_info('write_keys')", {});
    if (!columns) return Base::makeUnexpected(columns.error());
    auto has = [&](const char* name) {
        for (const auto& row : *columns)
            if (!row.empty() && row.front() == name) return true;
        return false;
    };
    // Keys kept before their digests were: answered from the key, as then.
    static constexpr const char* added[][2] = {
        {"digest", "ALTER TABLE write_keys ADD COLUMN digest TEXT NOT NULL DEFAULT ''"},
        {"entry", "ALTER TABLE write_keys ADD COLUMN entry TEXT NOT NULL DEFAULT ''"},
        {"turn", "ALTER TABLE write_keys ADD COLUMN turn INTEGER NOT NULL DEFAULT 0"},
        {"kept_at", "ALTER TABLE write_keys ADD COLUMN kept_at REAL NOT NULL DEFAULT 0"},
    };
    // Each column is checked by itself, so a table that has only some of them gets just the rest.
    for (const auto& [name, sql] : added) {
        if (has(name)) continue;
        if (auto altered = ran(run(sql, {})); !altered) return altered;
    }
    // Must follow the added columns. Undated keys start their lifetime now; without a date,
    // forgetOld would never age them out.
    if (auto dated = ran(run("UPDATE write_keys SET kept_at = ? WHERE kept_at = 0", {now()})); !dated)
        return dated;
    // Serves the search in once for an entry's latest turn of one kind. It needs the entry and
    // turn columns, so it comes after they are added.
    if (auto index =
            ran(run("CREATE INDEX IF NOT EXISTS write_keys_entry ON write_keys (entry, kind, turn)", {}));
        !index)
        return index;
    if (auto index = ran(run("CREATE INDEX IF NOT EXISTS write_keys_age ON write_keys (kept_at)", {}));
        !index)
        return index;
    if (auto made = makeAttemptsTable(run); !made) return made;
    // Last, because the clock's first value is read from write_keys.turn, which an older table
    // gains only above.
    return makeTurnClock(run);
}

Result<std::string> once(const Statement& run, const KeyedWrite& keyed, const Write& write) {
    auto kept = run("SELECT kind, digest, answer FROM write_keys WHERE write_key = ?", {keyed.key});
    if (!kept) return Base::makeUnexpected(kept.error());
    if (!kept->empty()) {
        const auto& row = kept->front();
        // An empty kept digest can't be compared, so such a key is matched by its kind alone.
        const bool sameWrite = row[0] == keyed.kind && (row[1].empty() || row[1] == keyed.digest);
        if (!sameWrite) return Base::makeUnexpected(Base::makeError<ReusedKeyError>());
        return row[2];
    }
    const auto entry = entryOfWriteKey(keyed.key);
    const auto turn = turnOfWriteKey(keyed.key);
    std::optional<std::string> earlier;
    bool overtaken = false;
    // Keys of no entry all store an empty entry; looking them up would take unrelated edits for
    // earlier writes of one another.
    if (!entry.empty()) {
        auto made =
            run("SELECT answer, turn FROM write_keys WHERE entry = ? AND kind = ? ORDER BY turn DESC LIMIT 1",
                {entry, keyed.kind});
        if (!made) return Base::makeUnexpected(made.error());
        if (!made->empty()) {
            earlier = made->front()[0];
            // If turn 7 is kept, a key of turn 5 is overtaken and gets turn 7's answer without
            // writing, while a key of turn 9 runs the write with that answer as `earlier`. An
            // equal turn is not overtaken.
            overtaken = std::strtoll(made->front()[1].c_str(), nullptr, 10) > turn;
        }
    }
    auto answer = overtaken ? Result<std::string>(*earlier) : write(earlier);
    // A failed write returns before its key is kept, so the same key can be sent again and will
    // run the write.
    if (!answer) return answer;
    if (auto old = forgetOld(run); !old) return Base::makeUnexpected(old.error());
    if (auto keptNow =
            ran(run("INSERT INTO write_keys (write_key, kind, answer, digest, entry, turn, kept_at) VALUES "
                    "(?, ?, ?, ?, ?, ?, ?)",
                    {keyed.key, keyed.kind, *answer, keyed.digest, entry, turn, now()}));
        !keptNow)
        return Base::makeUnexpected(keptNow.error());
    // A key without a dot has turn 0 and leaves the clock alone. A key with an empty entry can
    // still carry a turn, and that raises it.
    if (turn > 0)
        if (auto raised = keepTurn(run, turn); !raised) return Base::makeUnexpected(raised.error());
    return answer;
}

bool isReusedKey(const Base::Error& error) {
    return Base::errorAs<ReusedKeyError>(error) != nullptr;
}

Result<long long> latestTurn(const Statement& run) {
    auto latest = run("SELECT latest FROM turn_clock WHERE id = 1", {});
    if (!latest) return Base::makeUnexpected(latest.error());
    if (latest->empty() || latest->front().empty()) return 0LL;
    return std::strtoll(latest->front().front().c_str(), nullptr, 10);
}

Result<Base::Unit> keepTurn(const Statement& run, long long turn) {
    static constexpr const char* raise =
        "UPDATE turn_clock SET latest = max(latest, ?) WHERE id = 1 RETURNING id";
    // An UPDATE that matches no row still succeeds, so RETURNING shows whether the clock row
    // exists. With latest 12 and turn 9 the value stays 12, but the row is returned all the same.
    auto raised = run(raise, {turn});
    if (raised && !raised->empty()) return Base::Unit{};
    // A file opened while another program held it has no clock yet.
    if (auto made = makeTurnClock(run); !made) return made;
    return ran(run(raise, {turn}));
}

Result<long long> takeTurn(const Statement& run, const std::string& attempt) {
    if (!attempt.empty()) {
        // Looked up before the clock moves, so a retry uses up no turn.
        auto taken = run("SELECT turn FROM attempt_turns WHERE attempt = ?", {attempt});
        if (!taken) return Base::makeUnexpected(taken.error());
        if (!taken->empty()) return std::strtoll(taken->front().front().c_str(), nullptr, 10);
    }
    static constexpr const char* next =
        "UPDATE turn_clock SET latest = latest + 1 WHERE id = 1 RETURNING latest";
    // Raising and reading in one statement: latest 41 becomes 42 and 42 is returned, with no
    // separate read that could see another value.
    auto raised = run(next, {});
    if (raised && raised->empty()) {
        // A file opened while another program held it has no clock yet.
        if (auto made = makeTurnClock(run); !made) return Base::makeUnexpected(made.error());
        raised = run(next, {});
    }
    if (!raised) return Base::makeUnexpected(raised.error());
    if (raised->empty())
        return Base::makeUnexpected(Base::makeError<Base::GenericError>("The store keeps no turns."));
    const long long turn = std::strtoll(raised->front().front().c_str(), nullptr, 10);
    // Without an attempt name nothing is remembered, so every such call takes a new turn.
    if (attempt.empty()) return turn;
    // An attempt's table made by a version before it (another program's open).
    if (auto made = makeAttemptsTable(run); !made) return Base::makeUnexpected(made.error());
    // Old attempts go before the insert, since forgetOld leaves room for just the one row about to
    // be added.
    if (auto old = forgetOld(run, "attempt_turns"); !old) return Base::makeUnexpected(old.error());
    if (auto kept = ran(run("INSERT INTO attempt_turns (attempt, turn, kept_at) VALUES (?, ?, ?)",
                            {attempt, turn, now()}));
        !kept)
        return Base::makeUnexpected(kept.error());
    return turn;
}

}  // namespace RIRavaRodidirov::writekeys
