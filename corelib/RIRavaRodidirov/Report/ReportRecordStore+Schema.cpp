// The record store's tables, written when a file is opened (each only when
// missing), the triggers that keep each form's record count, and the SQL
// functions and collation its statements call.

#include "RIRavaRodidirov/Report/ReportRecordStore+Impl.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/StoredTexts.h"
#include "RIRavaRodidirov/SQLiteStatement.h"

#include <unicode/coll.h>
#include <unicode/normalizer2.h>
#include <unicode/stringpiece.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace RIRavaRodidirov::Reports {

using namespace recordstore;

namespace {

icu::UnicodeString unicode(const unsigned char* text, int bytes) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(reinterpret_cast<const char*>(text), bytes));
}

// Case folding, the ICU way, of the composed text: "Straße" and "STRASSE"
// fold alike, and so do a text typed composed and one stored decomposed.
icu::UnicodeString folded(sqlite3_value* value) {
    icu::UnicodeString text = unicode(sqlite3_value_text(value), sqlite3_value_bytes(value));
    UErrorCode status = U_ZERO_ERROR;
    const auto* nfc = icu::Normalizer2::getNFCInstance(status);
    // Most texts are composed already: the check costs less than a copy.
    if (U_SUCCESS(status) && !nfc->isNormalized(text, status)) {
        status = U_ZERO_ERROR;
        text = nfc->normalize(text, status);
    }
    text.foldCase();
    status = U_ZERO_ERROR;
    if (nfc && !nfc->isNormalized(text, status)) {
        status = U_ZERO_ERROR;
        text = nfc->normalize(text, status);
    }
    return text;
}

void foldFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const std::string out = foldedText(sqliteText(argv[0]));
    sqlite3_result_text(context, out.c_str(), int(out.size()), SQLITE_TRANSIENT);
}

// plx_group_key(recipe, text): the key a column's value is ordered and
// grouped by (SortKey.h); a NULL text is a record without the value.
template <std::string (*Key)(const KeyRecipe&, std::optional<std::string_view>)>
void keyFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const auto recipe = KeyRecipe::fromText(sqliteText(argv[0]));
    const auto text =
        sqlite3_value_type(argv[1]) == SQLITE_NULL ? std::nullopt : std::optional(sqliteText(argv[1]));
    const std::string key = Key(recipe, text);
    sqlite3_result_blob(context, key.data(), int(key.size()), SQLITE_TRANSIENT);
}

// plx_group_of(groupKey): the group identity a group key holds.
void groupOfFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const auto* bytes = static_cast<const char*>(sqlite3_value_blob(argv[0]));
    const std::string identity = groupIdentityOfKey(
        bytes ? std::string_view(bytes, std::size_t(sqlite3_value_bytes(argv[0]))) : std::string_view());
    sqlite3_result_blob(context, identity.data(), int(identity.size()), SQLITE_TRANSIENT);
}

// plx_number(text): the text as a number when all of it is one (spaces
// around and a leading "+" allowed), NULL otherwise, so "2491.00" equals 2491
// and "abc", "12abc" or an empty text are no number. Read the same way in
// every locale.
void numberFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (auto number = storedNumber(sqlite3_value_type(argv[0]) == SQLITE_NULL ? std::string_view()
                                                                              : sqliteText(argv[0]))) {
        sqlite3_result_double(context, *number);
        return;
    }
    sqlite3_result_null(context);
}

// plx_match(haystack, needle, how): 0 contains, 1 starts with, 2 ends with;
// literal text, no wildcards. A missing haystack matches nothing.
void matchFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    const auto haystack = folded(argv[0]);
    const auto needle = folded(argv[1]);
    bool found = false;
    switch (sqlite3_value_int(argv[2])) {
        case 1:
            found = haystack.startsWith(needle);
            break;
        case 2:
            found = haystack.endsWith(needle);
            break;
        default:
            found = haystack.indexOf(needle) >= 0;
            break;
    }
    sqlite3_result_int(context, found ? 1 : 0);
}

// plx_has(folded, needle, how): 0 contains, 1 starts with, 2 ends with, over
// texts folded already: their UTF-8 bytes compared as they are find what the
// folded UTF-16 texts would (plx_match), as no character's bytes start inside
// another's; and as there, the empty text is contained in none.
void hasFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_int(context, 0);
        return;
    }
    const std::string_view haystack = sqliteText(argv[0]);
    const std::string_view needle = sqliteText(argv[1]);
    bool found = false;
    switch (sqlite3_value_int(argv[2])) {
        case 1:
            found = haystack.starts_with(needle);
            break;
        case 2:
            found = haystack.ends_with(needle);
            break;
        default:
            found = !needle.empty() && haystack.find(needle) != std::string_view::npos;
            break;
    }
    sqlite3_result_int(context, found ? 1 : 0);
}

// plx_date(text): a stored date or date-time as the sortable
// "yyyy-mm-dd HH:MM:SS", a date at midnight; null for any other text. The
// wall-clock time as written: stored texts carry no zone, so the order is the
// same in every time zone and on the day a clock changes.
// plx_date(text, pattern) reads the text in the form's date pattern too.
void dateFunction(sqlite3_context* context, int count, sqlite3_value** argv) {
    const auto when = sqlite3_value_type(argv[0]) == SQLITE_NULL ? std::nullopt
                      : count > 1 ? patternDateTime(sqliteText(argv[0]), std::string(sqliteText(argv[1])))
                                  : storedDateTime(sqliteText(argv[0]));
    if (!when) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_text(context, when->c_str(), int(when->size()), SQLITE_TRANSIENT);
}

// plx_time(text): a stored time of day as the sortable "HH:MM:SS"; null for
// any other text.
void timeFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const auto when =
        sqlite3_value_type(argv[0]) == SQLITE_NULL ? std::nullopt : storedTimeOfDay(sqliteText(argv[0]));
    if (!when) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_text(context, when->c_str(), int(when->size()), SQLITE_TRANSIENT);
}

// A stored text that is a number of degrees within the limit; none otherwise.
std::optional<double> storedDegrees(sqlite3_value* value, double limit) {
    if (sqlite3_value_type(value) == SQLITE_NULL) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int bytes = sqlite3_value_bytes(value);
    if (!text || bytes == 0) return std::nullopt;
    double degrees = 0;
    const auto [end, error] = std::from_chars(text, text + bytes, degrees);
    if (error != std::errc() || end != text + bytes) return std::nullopt;
    if (!(degrees >= -limit && degrees <= limit)) return std::nullopt;
    return degrees;
}

// plx_distance(latitudeText, longitudeText, latitude, longitude): the
// great-circle distance in kilometres from a stored place to a centre; null
// when the stored texts are no place.
void distanceFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const auto latitude = storedDegrees(argv[0], 90);
    const auto longitude = storedDegrees(argv[1], 180);
    if (!latitude || !longitude) {
        sqlite3_result_null(context);
        return;
    }
    constexpr double earthRadiusKm = 6371.0088;
    constexpr double radians = 3.14159265358979323846 / 180;
    const double lat1 = *latitude * radians;
    const double lat2 = sqlite3_value_double(argv[2]) * radians;
    const double dLat = lat2 - lat1;
    const double dLon = (sqlite3_value_double(argv[3]) - *longitude) * radians;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
    sqlite3_result_double(context, 2 * earthRadiusKm * std::asin(std::min(1.0, std::sqrt(a))));
}

int collate(void* collator, int lhsBytes, const void* lhs, int rhsBytes, const void* rhs) {
    UErrorCode status = U_ZERO_ERROR;
    const auto result = static_cast<icu::Collator*>(collator)->compareUTF8(
        icu::StringPiece(static_cast<const char*>(lhs), lhsBytes),
        icu::StringPiece(static_cast<const char*>(rhs), rhsBytes), status);
    if (U_FAILURE(status)) return 0;
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

void destroyCollator(void* collator) {
    delete static_cast<icu::Collator*>(collator);
}

}  // namespace

ReportRecordStore::Impl::Impl(const std::filesystem::path& file) : file(file) {
    const std::string name = file.empty() ? ":memory:" : file.string();
    // A file another program holds keeps the tables it was made with: each
    // statement making or checking them would wait SQLite's own retry.
    bool held = !file.empty() && heldByAnotherProgram(file);
    // The store's own lock keeps the connection to one thread at a time:
    // SQLite's lock around every call would be a second.
    const bool opened =
        sqlite3_open_v2(name.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK;
    // A file another process is making as this one opens (its tables, its
    // log: a few moments, when both start together) is waited for, up to the
    // busy time-out, and its tables then made here too: skipped, every
    // statement of this connection would find none. The table made last
    // tells that all are there.
    if (opened && held && !hasTable("report_notifications")) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(sqliteBusyTimeoutMilliseconds);
        while (held && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            held = heldByAnotherProgram(file);
        }
    }
    if (!opened || (!held && !canWrite())) {
        sqlite3_close(m_db);
        // What the file holds is still shown; only writes are refused.
        m_db = openSQLiteReadOnly(file, "records");
        m_readOnly = m_db != nullptr;
        printOnDebug("ReportRecordStore: cannot write " + name + (m_readOnly ? "; it is read only" : ""));
        if (m_readOnly) {
            addFunctions();
            m_keysKept = keysInThisLayout() && missingKeysAsEmpties();
        }
        return;
    }
    waitForWriteLockInTurn(m_db);
    if (held) {
        exec("PRAGMA foreign_keys = ON");
        addFunctions();
        return;
    }
    // Readers go on beside a writer (a large seed on a connection of its
    // own) and see only what it committed.
    if (!file.empty()) exec("PRAGMA journal_mode = WAL");
    // A large seed's log is cut back once copied into the file.
    exec("PRAGMA journal_size_limit = 4194304");
    // A write touches a few scattered pages of each key and text index: kept
    // here (16 MiB; the default 2 MiB read them again from the file each time).
    exec("PRAGMA cache_size = -16384");
    exec("PRAGMA foreign_keys = ON");
    // Another process's writer in parts (a seed) makes way between its
    // parts while these are made, and a table its write kept from being
    // made is made once it lets go, up to the busy time-out.
    wantWriteLock(true);
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(sqliteBusyTimeoutMilliseconds);
    for (;;) {
        m_execBusy = false;
        createRecordTables();
        createKeyTables();
        createReportTables();
        if (!m_execBusy || std::chrono::steady_clock::now() >= until) break;
        while (writeLockedByAnotherProgram(file) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    wantWriteLock(false);
    addFunctions();
    // The key triggers call the functions.
    m_keysKept = m_keysKept && missingKeysAsEmpties();
}

// Each statement on its own: one that fails is said and the others still run.
void ReportRecordStore::Impl::createRecordTables() {
    exec(R"sql(
        CREATE TABLE IF NOT EXISTS records (seq INTEGER PRIMARY KEY, owner TEXT NOT NULL, app TEXT NOT NULL,
            form TEXT NOT NULL, record_id TEXT NOT NULL, UNIQUE (owner, app, form, record_id)))sql");
    exec("CREATE INDEX IF NOT EXISTS records_of_form ON records (owner, app, form, seq)");
    keepRecordCounts();
    // The last record number handed out: numbers (and the IDs made of
    // them) are never handed out twice, even after the newest records go.
    exec(R"sql(
        CREATE TABLE IF NOT EXISTS record_counter (id INTEGER PRIMARY KEY CHECK (id = 1),
            last_seq INTEGER NOT NULL))sql");
    exec(R"sql(
        CREATE TABLE IF NOT EXISTS record_values (seq INTEGER NOT NULL REFERENCES records (seq) ON DELETE CASCADE,
            column_name TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (seq, column_name)) WITHOUT ROWID)sql");
    // The turn of the last change each field of a record took (its columns
    // and their kept choices, parts and rows): an older change that arrives
    // later leaves the field as it is.
    exec(R"sql(
        CREATE TABLE IF NOT EXISTS field_turns (seq INTEGER NOT NULL REFERENCES records (seq) ON DELETE CASCADE,
            field TEXT NOT NULL, turn INTEGER NOT NULL, PRIMARY KEY (seq, field)) WITHOUT ROWID)sql");
    // Keyed writes' answers, shared with the backend's other stores (the
    // same file): a record's key is kept in the record's own transaction.
    if (m_db && !m_readOnly) {
        if (auto keys = writekeys::upgradeTable(keyStatements()); !keys)
            printOnDebug("ReportRecordStore: " + keys.error()->localizedDescription());
    }
}

void ReportRecordStore::Impl::createKeyTables() {
    // The columns a page was sorted or grouped by keep keys beside their
    // values (SortKey.h), one for every record of the form, written with
    // the values: a sorted page walks an index of them. Each column's
    // keys were made as its recipe says; another recipe makes them anew.
    exec(R"sql(
        CREATE TABLE IF NOT EXISTS keyed_columns (id INTEGER PRIMARY KEY, owner TEXT NOT NULL, app TEXT NOT NULL,
            form TEXT NOT NULL, column_name TEXT NOT NULL, recipe TEXT NOT NULL,
            UNIQUE (owner, app, form, column_name)))sql");
    // A file from before one index a column kept its keys in five: the
    // columns' keys are made again, each on its first page.
    // The keys ("keys", a keyed column's ID) and texts ("texts", a searched
    // column's) left to make (a seed's, a report's written one by one, a file
    // from before), and the record number they are made up to; the keys made
    // and left to walk ("walk", the keyed column's ID) from a record number on.
    exec(R"sql(
        CREATE TABLE IF NOT EXISTS keys_to_make (kind TEXT NOT NULL, id INTEGER NOT NULL, next_seq INTEGER NOT NULL,
            PRIMARY KEY (kind, id)) WITHOUT ROWID)sql");
    // A file from before keeps its keys in one table under five indexes: its
    // columns are listed to have their keys made again, and the table is put
    // aside under another name in the same transaction (listed once); it is
    // emptied and dropped off the open (the store's queue), in parts.
    if (hasTable("value_keys")) {
        // Its commit waits for no flush of the log: lost to a power cut, the
        // file is as it was and the next open lists them again.
        long long synchronous = 2;
        run(Statement{}.add("PRAGMA synchronous"),
            [&](sqlite3_stmt* row) { synchronous = sqlite3_column_int64(row, 0); });
        if (sqlite3_exec(
                m_db,
                "PRAGMA synchronous = NORMAL; BEGIN IMMEDIATE; INSERT OR IGNORE INTO keys_to_make "
                "SELECT 'keys', id, 0 FROM keyed_columns; ALTER TABLE value_keys RENAME TO older_keys; "
                "COMMIT",
                nullptr, nullptr, nullptr) != SQLITE_OK) {
            printOnDebug(std::string("ReportRecordStore: older keys not listed: ") + sqlite3_errmsg(m_db));
            if (!sqlite3_get_autocommit(m_db)) exec("ROLLBACK");
        }
        exec(("PRAGMA synchronous = " + std::to_string(synchronous)).c_str());
    }
    m_olderKeys = hasTable("older_keys");
    // A record's key of a column (SortKey.h's group key) orders both its
    // sorted and its grouped pages, walked forward or backward, and holds
    // its group identity (plx_group_of). Looked up by record here, walked
    // in order through key_walk (the same keys by column and key): two
    // tables, not a table and an index of it, so that a seed writes each in
    // its own order (the records' keys part by part, the walk sorted) rather
    // than one of them scattered. A file whose keys table went (made before
    // it) keeps no walk of them.
    if (!hasTable("column_keys"))
        exec("DROP TABLE IF EXISTS key_walk");
    else if (!hasTable("key_walk"))
        walkOlderKeys();
    exec(R"sql(
        CREATE TABLE IF NOT EXISTS column_keys (seq INTEGER NOT NULL, keyed INTEGER NOT NULL,
            order_key BLOB NOT NULL, PRIMARY KEY (seq, keyed)) WITHOUT ROWID)sql");
    exec(R"sql(
        CREATE TABLE IF NOT EXISTS group_counts (keyed INTEGER NOT NULL, group_id BLOB NOT NULL,
            records INTEGER NOT NULL, PRIMARY KEY (keyed, group_id)) WITHOUT ROWID)sql");
    exec(keyWalkTable());
    for (const auto& made : keyTriggers()) exec(made.create);
    m_keysKept = keysInThisLayout();
    // The columns a search read keep their values folded (SortKey.h's
    // foldedText), one list of distinct texts a column and each record's
    // place in it, written with the values: a search reads the list (or
    // finds its texts in the trigram index) and then the records by text.
    exec(R"sql(
        CREATE TABLE IF NOT EXISTS searched_columns (id INTEGER PRIMARY KEY, owner TEXT NOT NULL,
            app TEXT NOT NULL, form TEXT NOT NULL, column_name TEXT NOT NULL, trigrams INTEGER NOT NULL,
            UNIQUE (owner, app, form, column_name)))sql");
    exec(R"sql(
        CREATE TABLE IF NOT EXISTS search_texts (id INTEGER PRIMARY KEY, searched INTEGER NOT NULL,
            folded TEXT NOT NULL, UNIQUE (searched, folded)))sql");
    // A record without the value points nowhere.
    exec(R"sql(
        CREATE TABLE IF NOT EXISTS value_folds (seq INTEGER NOT NULL, searched INTEGER NOT NULL, text_id INTEGER,
            PRIMARY KEY (seq, searched)) WITHOUT ROWID)sql");
    exec(foldIndex());
    // The texts by their trigrams, as they are (folded already); where
    // SQLite has no trigram tokenizer the lists are read instead, and a
    // column whose texts were added without it is read so from then on.
    // A search only asks which texts hold a phrase, never ranks them: no
    // text's token count is kept (a row a text), though a file from
    // before keeps its own.
    m_trigrams = sqlite3_exec(m_db, R"sql(
        CREATE VIRTUAL TABLE IF NOT EXISTS search_trigrams USING fts5(folded, content='', columnsize=0,
            tokenize='trigram case_sensitive 1'))sql",
                              nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A file of the layout before the walk kept its keys' order in an index of
// the keys table: the walk is copied from it (read in its order, written
// in its own), the index dropped and the triggers made anew, in one
// transaction. Another connection doing the same meanwhile finds the table
// made and leaves it.
void ReportRecordStore::Impl::walkOlderKeys() {
    std::string sql = "BEGIN IMMEDIATE; ";
    for (const auto& made : keyTriggers()) sql += std::string(made.drop) + "; ";
    sql += std::string(keyWalkTable()).replace(0, std::strlen("CREATE TABLE IF NOT EXISTS"), "CREATE TABLE");
    sql +=
        "; INSERT INTO key_walk (keyed, order_key, seq) SELECT keyed, order_key, seq FROM column_keys "
        "ORDER BY keyed, order_key, seq; DROP INDEX IF EXISTS column_keys_ordered; ";
    for (const auto& made : keyTriggers()) sql += std::string(made.create) + "; ";
    sql += "COMMIT";
    char* message = nullptr;
    if (const int done = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) & 0xff;
        done != SQLITE_OK) {
        if (done == SQLITE_BUSY || done == SQLITE_LOCKED) m_execBusy = true;
        if (!sqlite3_get_autocommit(m_db)) exec("ROLLBACK");
        if (!hasTable("key_walk"))
            printOnDebug(std::string("ReportRecordStore: the keys' walk not made: ") +
                         (message ? message : "statement failed"));
    }
    sqlite3_free(message);
}

bool ReportRecordStore::Impl::hasTable(const char* name) {
    sqlite3_stmt* stmt = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(m_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", -1, &stmt,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, name, -1, SQLITE_STATIC);
        found = sqlite3_step(stmt) == SQLITE_ROW;
    }
    sqlite3_finalize(stmt);
    return found;
}

// An older file's columns name keys of its own table, until listed to be
// made again and the table put aside: none of them are walked.
bool ReportRecordStore::Impl::keysInThisLayout() {
    return hasTable("column_keys") && hasTable("key_walk") && hasTable("group_counts") &&
           hasTable("keyed_columns") && !hasTable("value_keys");
}

// A file from before kept a record without the value under an empty key,
// ahead of the empty texts. Read first: a file without such keys is not
// written; the index finds them, column by column.
bool ReportRecordStore::Impl::missingKeysAsEmpties() {
    std::vector<std::pair<long long, std::string>> stale;
    if (run(Statement{}.add("SELECT k.id, k.recipe FROM keyed_columns k WHERE EXISTS (SELECT 1 FROM "
                            "key_walk c WHERE c.keyed = k.id AND c.order_key = x'')"),
            [&](sqlite3_stmt* row) {
                stale.emplace_back(sqlite3_column_int64(row, 0), columnTextOf(row, 1));
            }))
        return false;
    if (stale.empty()) return true;
    if (m_readOnly) return false;
    auto failed = transaction([&]() -> std::optional<Base::Error> {
        for (const auto& [id, recipe] : stale)
            if (auto error = run(Statement{}
                                     .add("UPDATE column_keys SET order_key = ?",
                                          Blob{groupKey(KeyRecipe::fromText(recipe), std::nullopt)})
                                     .add(" WHERE keyed = ? AND order_key = x''", id)
                                     .add(" AND seq IN (SELECT seq FROM key_walk WHERE keyed = ? AND "
                                          "order_key = x'')",
                                          id)))
                return error;
        return std::nullopt;
    });
    if (failed)
        printOnDebug("ReportRecordStore: older keys of missing values kept: " +
                     (*failed)->localizedDescription());
    return !failed;
}

void ReportRecordStore::Impl::createReportTables() {
    exec(R"sql(
        CREATE TABLE IF NOT EXISTS seeded_reports (owner TEXT NOT NULL, app TEXT NOT NULL, report TEXT NOT NULL,
            PRIMARY KEY (owner, app, report)))sql");
    // A seed under way: its first record number and how many of its
    // records are written (in parts, each committed with this row).
    exec(R"sql(
        CREATE TABLE IF NOT EXISTS seed_progress (owner TEXT NOT NULL, app TEXT NOT NULL, report TEXT NOT NULL,
            first_seq INTEGER NOT NULL, done INTEGER NOT NULL, PRIMARY KEY (owner, app, report)))sql");
    exec(R"sql(
        CREATE TABLE IF NOT EXISTS offline_reports (owner TEXT NOT NULL, app TEXT NOT NULL, report TEXT NOT NULL,
            PRIMARY KEY (owner, app, report)))sql");
    exec(R"sql(
        CREATE TABLE IF NOT EXISTS report_notifications (owner TEXT NOT NULL, app TEXT NOT NULL,
            report TEXT NOT NULL, enabled INTEGER NOT NULL, PRIMARY KEY (owner, app, report)))sql");
}

void ReportRecordStore::Impl::addFunctions() {
    sqlite3_create_function_v2(m_db, "plx_fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, foldFunction,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(m_db, "plx_distance", 4, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               distanceFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(m_db, "plx_match", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               matchFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(m_db, "plx_has", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, hasFunction,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(m_db, "plx_number", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               numberFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(m_db, "plx_date", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, dateFunction,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(m_db, "plx_date", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, dateFunction,
                               nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(m_db, "plx_group_key", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               keyFunction<groupKey>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(m_db, "plx_listed_key", 3, SQLITE_UTF8, this, listedKeyFunction, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(m_db, "plx_listed_text", 1, SQLITE_UTF8, this, listedTextFunction, nullptr,
                               nullptr, nullptr);
    // Called by the group counts' triggers.
    sqlite3_create_function_v2(m_db, "plx_group_of", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                               nullptr, groupOfFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(m_db, "plx_time", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, timeFunction,
                               nullptr, nullptr, nullptr);
    UErrorCode status = U_ZERO_ERROR;
    icu::Collator* collator = icu::Collator::createInstance(icu::Locale::getRoot(), status);
    if (U_SUCCESS(status) && collator) {
        collator->setStrength(icu::Collator::SECONDARY);
        sqlite3_create_collation_v2(m_db, "PLX_ICU", SQLITE_UTF8, collator, collate, destroyCollator);
    } else {
        delete collator;
        printOnDebug("ReportRecordStore: no ICU collator");
    }
}

// How many records each form holds, kept by the file's own triggers as
// records come and go (whichever code writes them), so a page's total
// without conditions reads one row instead of counting every record. A
// file made before them is counted once, in the transaction adding them:
// a process that dies there leaves the file as it was.
void ReportRecordStore::Impl::keepRecordCounts() {
    auto ran = [&](const char* sql) {
        return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    auto kept = [&] {
        sqlite3_stmt* stmt = nullptr;
        bool present = false;
        if (sqlite3_prepare_v2(
                m_db, "SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = 'record_counted'", -1,
                &stmt, nullptr) == SQLITE_OK)
            present = sqlite3_step(stmt) == SQLITE_ROW;
        sqlite3_finalize(stmt);
        return present;
    };
    // Read first: a file that keeps them needs no write lock, which a
    // seed on another connection may hold a while.
    if (kept()) {
        m_counted = true;
        return;
    }
    if (!ran("BEGIN IMMEDIATE")) return;
    const bool counted = kept() || ran(R"sql(
            CREATE TABLE IF NOT EXISTS record_counts (owner TEXT NOT NULL, app TEXT NOT NULL,
                form TEXT NOT NULL, records INTEGER NOT NULL, PRIMARY KEY (owner, app, form)) WITHOUT ROWID;
            DELETE FROM record_counts;
            INSERT INTO record_counts SELECT owner, app, form, count(*) FROM records GROUP BY owner, app, form;
            CREATE TRIGGER record_counted AFTER INSERT ON records BEGIN
                INSERT INTO record_counts VALUES (new.owner, new.app, new.form, 1)
                    ON CONFLICT (owner, app, form) DO UPDATE SET records = records + 1;
            END;
            CREATE TRIGGER record_uncounted AFTER DELETE ON records BEGIN
                UPDATE record_counts SET records = records - 1
                    WHERE owner = old.owner AND app = old.app AND form = old.form;
            END;
            CREATE TRIGGER record_moved AFTER UPDATE OF owner, app, form ON records BEGIN
                UPDATE record_counts SET records = records - 1
                    WHERE owner = old.owner AND app = old.app AND form = old.form;
                INSERT INTO record_counts VALUES (new.owner, new.app, new.form, 1)
                    ON CONFLICT (owner, app, form) DO UPDATE SET records = records + 1;
            END;)sql");
    if (counted && ran("COMMIT")) {
        m_counted = true;
        return;
    }
    printOnDebug("ReportRecordStore: the record counts could not be kept; totals are counted");
    ran("ROLLBACK");
}

}  // namespace RIRavaRodidirov::Reports
