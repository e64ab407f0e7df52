/*
 * Builds SQL text from checked names, binds the values and turns SQLite's result codes into
 * expected values or errors. The promise-returning methods copy their arguments into a block,
 * which run puts on the database's queue; there the matching Now method prepares, binds and steps
 * one statement. The connection handle is shared by all of them, so the Now methods belong on that
 * queue. A failure travels back as a SQLiteError through the promise.
 */
#include "Database/SQLiteTable.h"

#include "RIRavaRodidirov/SQLiteStatement.h"

#include "Dispatch/DispatchQueue.h"
#include "Promise/Promise.h"

#include <sqlite3.h>

namespace plexora {

namespace {

// Names are the code's own; anything else is refused rather than quoted.
bool isIdentifier(const std::string& name) {
    if (name.empty()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        // A digit may not come first: "a1" passes, "1a" and "a-b" are refused.
        if (!letter && !(digit && i > 0)) return false;
    }
    return true;
}

// Does no escaping, so call it only on names that passed isIdentifier, which admits no double
// quote.
std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}

// Borrows SQLite's misuse code for a name refused before any SQL reaches the library.
Base::Error badName(const std::string& name) {
    return Base::makeError<SQLiteError>(SQLITE_MISUSE, "not a table or column name: \"" + name + "\"");
}

const char* typeName(SQLiteType type) {
    switch (type) {
        case SQLiteType::text:
            return "TEXT";
        case SQLiteType::blob:
            return "BLOB";
        case SQLiteType::integer:
            return "INTEGER";
        case SQLiteType::real:
            return "REAL";
    }
    // Reached only by a value outside the enum; the switch covers every named type.
    return "TEXT";
}

// A prepared statement finalised on every path.
class Statement {
public:
    // A failed prepare leaves the statement null and its code in m_code, so callers check code()
    // before binding or stepping.
    Statement(sqlite3* handle, const std::string& sql) {
        m_code = sqlite3_prepare_v2(handle, sql.c_str(), -1, &m_stmt, nullptr);
    }
    // Finalising a null statement does nothing, so this also holds after a failed prepare.
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int code() const { return m_code; }
    sqlite3_stmt* get() const { return m_stmt; }

    // Picks the SQLite call by the type held in the variant. Indexes start at 1, and the result is
    // SQLite's own code.
    int bind(int index, const SQLiteValue& value) {
        return std::visit(
            [&](const auto& v) -> int {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>) {
                    return sqlite3_bind_null(m_stmt, index);
                } else if constexpr (std::is_same_v<V, std::string>) {
                    // SQLITE_TRANSIENT makes SQLite take its own copy, so the value need not
                    // outlive this call. The explicit length keeps text with embedded zero bytes
                    // whole.
                    return sqlite3_bind_text(m_stmt, index, v.data(), static_cast<int>(v.size()),
                                             SQLITE_TRANSIENT);
                } else if constexpr (std::is_same_v<V, Foundation::Data>) {
                    // A zero-length blob still reads back as bytes, not as null.
                    if (v.isEmpty()) return sqlite3_bind_zeroblob(m_stmt, index, 0);
                    return sqlite3_bind_blob(m_stmt, index, v.bytes(), static_cast<int>(v.count()),
                                             SQLITE_TRANSIENT);
                } else if constexpr (std::is_same_v<V, std::int64_t>) {
                    return sqlite3_bind_int64(m_stmt, index, v);
                } else {
                    // The only alternative left is double; a type added to Storage would land here
                    // unless it gets its own branch.
                    return sqlite3_bind_double(m_stmt, index, v);
                }
            },
            value.storage());
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_code = SQLITE_OK;
};

SQLiteValue columnValue(sqlite3_stmt* stmt, int i) {
    // Asks for the type before reading the value, because SQLite leaves the reported type
    // undefined once a read has converted the column.
    switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            return SQLiteValue(static_cast<std::int64_t>(sqlite3_column_int64(stmt, i)));
        case SQLITE_FLOAT:
            return SQLiteValue(sqlite3_column_double(stmt, i));
        case SQLITE_TEXT: {
            // The text is fetched first and its size after, so the byte count belongs to the UTF-8
            // form just returned.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            return SQLiteValue(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))));
        }
        case SQLITE_BLOB: {
            const void* blob = sqlite3_column_blob(stmt, i);
            const auto count = static_cast<std::size_t>(sqlite3_column_bytes(stmt, i));
            // SQLite gives a null pointer for a zero-length blob, so that case becomes empty data,
            // still distinct from a null value.
            return SQLiteValue(count ? Foundation::Data(blob, count) : Foundation::Data());
        }
        default:
            return SQLiteValue();
    }
}

}  // namespace

std::string SQLiteError::localizedDescription() const {
    return "Database error " + std::to_string(m_code) + ": " + m_message;
}

// Does not convert: text or a number gives none, just as a null does.
std::optional<Foundation::Data> SQLiteValue::bytes() const {
    if (const auto* data = std::get_if<Foundation::Data>(&m_storage)) return *data;
    return std::nullopt;
}

std::optional<std::string> SQLiteValue::text() const {
    if (const auto* text = std::get_if<std::string>(&m_storage)) return *text;
    return std::nullopt;
}

SQLiteDatabase::SQLiteDatabase(std::string path, sqlite3* handle,
                               std::shared_ptr<Dispatch::DispatchQueue> queue)
    : m_path(std::move(path)), m_handle(handle), m_queue(std::move(queue)) {}

// Queued blocks hold a shared reference to the database, so the connection is not closed while
// work is still waiting.
SQLiteDatabase::~SQLiteDatabase() {
    sqlite3_close_v2(m_handle);
}

SQLiteDatabase::Result<std::shared_ptr<SQLiteDatabase>> SQLiteDatabase::open(
    const std::string& path, std::shared_ptr<Dispatch::DispatchQueue> queue) {
    sqlite3* handle = nullptr;
    // Creates the file if it is absent. SQLITE_OPEN_FULLMUTEX has SQLite serialise calls on the
    // handle itself, in addition to the queue.
    const int code = sqlite3_open_v2(
        path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (code != SQLITE_OK) {
        // A failed open usually still yields a handle carrying the message; without one, the text
        // comes from the code alone. It is copied before the close below, which ends the handle's
        // life.
        std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code);
        sqlite3_close_v2(handle);
        return Base::makeUnexpected(
            Base::makeError<SQLiteError>(code, "cannot open " + path + ": " + message));
    }
    // Makes a statement wait for a lock held by another connection for up to this time before it
    // fails as busy.
    sqlite3_busy_timeout(handle, RIRavaRodidirov::sqliteBusyTimeoutMilliseconds);
    // The constructor is private, so make_shared cannot reach it. The object must be owned by a
    // shared_ptr, because run calls shared_from_this.
    return std::shared_ptr<SQLiteDatabase>(new SQLiteDatabase(path, handle, std::move(queue)));
}

// The message describes the latest call on the handle, so take it before making another one. In
// the returns below it is read before the statement is finalised.
Base::Error SQLiteDatabase::lastError(int code) const {
    return Base::makeError<SQLiteError>(code, sqlite3_errmsg(m_handle));
}

SQLiteDatabase::Result<bool> SQLiteDatabase::createTableNow(const std::string& table,
                                                            const std::vector<SQLiteColumn>& columns) {
    if (!isIdentifier(table)) return Base::makeUnexpected(badName(table));
    std::string sql = "CREATE TABLE IF NOT EXISTS " + quoted(table) + " (";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto& column = columns[i];
        if (!isIdentifier(column.name)) return Base::makeUnexpected(badName(column.name));
        if (i) sql += ", ";
        sql += quoted(column.name) + " " + typeName(column.type);
        // AUTOINCREMENT is part of the primary key clause and must follow it directly. An integer
        // key named id becomes "id" INTEGER PRIMARY KEY AUTOINCREMENT; SQLite rejects
        // AUTOINCREMENT on other column types.
        if (column.isPrimaryKey) sql += " PRIMARY KEY";
        if (column.isAutoIncrement) sql += " AUTOINCREMENT";
        if (column.isMandatory) sql += " NOT NULL";
        if (column.isUnique) sql += " UNIQUE";
    }
    sql += ")";
    Statement statement(m_handle, sql);
    if (statement.code() != SQLITE_OK) return Base::makeUnexpected(lastError(statement.code()));
    const int code = sqlite3_step(statement.get());
    if (code != SQLITE_DONE) return Base::makeUnexpected(lastError(code));
    return true;
}

// Names no columns, so SQLite wants one value for each column of the table, in table order; a
// different count already fails at the prepare.
SQLiteDatabase::Result<bool> SQLiteDatabase::insertNow(const std::string& table,
                                                       const std::vector<SQLiteValue>& values) {
    if (!isIdentifier(table)) return Base::makeUnexpected(badName(table));
    std::string sql = "INSERT INTO " + quoted(table) + " VALUES (";
    // Three values give "?, ?, ?". An empty list gives "VALUES ()", which SQLite refuses as a
    // syntax error.
    for (std::size_t i = 0; i < values.size(); ++i) sql += i ? ", ?" : "?";
    sql += ")";
    Statement statement(m_handle, sql);
    if (statement.code() != SQLITE_OK) return Base::makeUnexpected(lastError(statement.code()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Parameters count from 1 while the vector counts from 0.
        if (int code = statement.bind(static_cast<int>(i) + 1, values[i]); code != SQLITE_OK) {
            return Base::makeUnexpected(lastError(code));
        }
    }
    const int code = sqlite3_step(statement.get());
    if (code != SQLITE_DONE) return Base::makeUnexpected(lastError(code));
    return true;
}

// Without a column it reads the whole table. The comparison value is bound as text, yet SQLite
// converts it for a numeric column, so "7" finds the integer 7. No match gives an empty list, not
// an error.
SQLiteDatabase::Result<std::vector<SQLiteRow>> SQLiteDatabase::selectNow(
    const std::string& table, const std::optional<std::string>& column, const std::string& equals) {
    if (!isIdentifier(table)) return Base::makeUnexpected(badName(table));
    if (column && !isIdentifier(*column)) return Base::makeUnexpected(badName(*column));
    std::string sql = "SELECT * FROM " + quoted(table);
    if (column) sql += " WHERE " + quoted(*column) + " = ?";
    // Fixes the order of the rows, which SQL otherwise leaves open.
    sql += " ORDER BY rowid";
    Statement statement(m_handle, sql);
    if (statement.code() != SQLITE_OK) return Base::makeUnexpected(lastError(statement.code()));
    if (column) {
        if (int code = statement.bind(1, SQLiteValue(equals)); code != SQLITE_OK) {
            return Base::makeUnexpected(lastError(code));
        }
    }
    std::vector<SQLiteRow> rows;
    for (;;) {
        const int code = sqlite3_step(statement.get());
        if (code == SQLITE_DONE) break;
        if (code != SQLITE_ROW) return Base::makeUnexpected(lastError(code));
        // The values are copied out here because the next step invalidates SQLite's pointers to
        // this row.
        SQLiteRow row;
        const int count = sqlite3_column_count(statement.get());
        for (int i = 0; i < count; ++i)
            row[sqlite3_column_name(statement.get(), i)] = columnValue(statement.get(), i);
        rows.push_back(std::move(row));
    }
    return rows;
}

// True means that the statement ran, not that a row matched: an update whose condition finds
// nothing also ends in SQLITE_DONE.
SQLiteDatabase::Result<bool> SQLiteDatabase::updateNow(const std::string& table, const std::string& setColumn,
                                                       const SQLiteValue& value,
                                                       const std::string& whereColumn,
                                                       const std::string& equals) {
    for (const auto* name : {&table, &setColumn, &whereColumn}) {
        if (!isIdentifier(*name)) return Base::makeUnexpected(badName(*name));
    }
    Statement statement(m_handle, "UPDATE " + quoted(table) + " SET " + quoted(setColumn) + " = ? WHERE " +
                                      quoted(whereColumn) + " = ?");
    if (statement.code() != SQLITE_OK) return Base::makeUnexpected(lastError(statement.code()));
    // Parameters follow their place in the SQL: 1 is the new value, 2 the text compared in WHERE.
    if (int code = statement.bind(1, value); code != SQLITE_OK) return Base::makeUnexpected(lastError(code));
    if (int code = statement.bind(2, SQLiteValue(equals)); code != SQLITE_OK) {
        return Base::makeUnexpected(lastError(code));
    }
    const int code = sqlite3_step(statement.get());
    if (code != SQLITE_DONE) return Base::makeUnexpected(lastError(code));
    return true;
}

// The common path of the promise methods. Being a template defined here, it can be instantiated
// only from this source.
template <class T>
Promises::Promise<T> SQLiteDatabase::run(std::function<Result<T>(SQLiteDatabase&)> work) {
    return Promises::Promise<T>([&](Promises::Resolver<T> resolver) {
        // The block owns both the work and a reference to the database, so the caller may let go
        // of its own pointer before the block runs.
        m_queue->async(
            [self = shared_from_this(), work = std::move(work), resolver] { resolver.resolve(work(*self)); });
    });
}

// Lets several Now calls share one block, with nothing else from the serial queue running between
// them. It begins no transaction, so steps done before a failure stay written.
Promises::Promise<bool> SQLiteDatabase::perform(std::function<Result<bool>(SQLiteDatabase&)> work) {
    return run<bool>(std::move(work));
}

Promises::Promise<bool> SQLiteDatabase::createTable(const std::string& table,
                                                    const std::vector<SQLiteColumn>& columns) {
    // Captures copies, because the reference parameters may be gone by the time the block runs.
    return run<bool>([table, columns](SQLiteDatabase& db) { return db.createTableNow(table, columns); });
}

Promises::Promise<bool> SQLiteDatabase::insert(const std::string& table,
                                               const std::vector<SQLiteValue>& values) {
    return run<bool>([table, values](SQLiteDatabase& db) { return db.insertNow(table, values); });
}

Promises::Promise<std::vector<SQLiteRow>> SQLiteDatabase::select(const std::string& table,
                                                                 const std::string& column,
                                                                 const std::string& equals) {
    return run<std::vector<SQLiteRow>>(
        [table, column, equals](SQLiteDatabase& db) { return db.selectNow(table, column, equals); });
}

Promises::Promise<std::vector<SQLiteRow>> SQLiteDatabase::selectAll(const std::string& table) {
    return run<std::vector<SQLiteRow>>(
        [table](SQLiteDatabase& db) { return db.selectNow(table, std::nullopt, ""); });
}

Promises::Promise<bool> SQLiteDatabase::update(const std::string& table, const std::string& setColumn,
                                               const SQLiteValue& value, const std::string& whereColumn,
                                               const std::string& equals) {
    return run<bool>(
        [=](SQLiteDatabase& db) { return db.updateNow(table, setColumn, value, whereColumn, equals); });
}

}  // namespace plexora
