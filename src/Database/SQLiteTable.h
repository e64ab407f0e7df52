#pragma once
// A small typed layer over SQLite: one database file whose statements all run
// on a serial queue given to it, answering promises. Values are always bound
// as parameters; table and column names come from the code and are checked
// and quoted, never taken from outside input.

#include "Base/Error.h"
#include "Base/Expected.h"
#include "Foundation/Data.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace Dispatch {
class DispatchQueue;
}
namespace Promises {
template <class T>
class Promise;
}

namespace plexora {

class SQLiteError final : public Base::ErrorBase {
public:
    SQLiteError(int code, std::string message) : m_code(code), m_message(std::move(message)) {}
    int code() const { return m_code; }
    std::string localizedDescription() const override;

private:
    int m_code;
    std::string m_message;
};

// A stored value: nothing, text, bytes, an integer or a real.
class SQLiteValue {
public:
    using Storage = std::variant<std::monostate, std::string, Foundation::Data, std::int64_t, double>;
    SQLiteValue() = default;
    SQLiteValue(std::string text) : m_storage(std::move(text)) {}
    SQLiteValue(const char* text) : m_storage(std::string(text)) {}
    SQLiteValue(Foundation::Data bytes) : m_storage(std::move(bytes)) {}
    SQLiteValue(std::int64_t number) : m_storage(number) {}
    SQLiteValue(double number) : m_storage(number) {}

    const Storage& storage() const { return m_storage; }
    bool isNull() const { return std::holds_alternative<std::monostate>(m_storage); }
    // The bytes of the value, or none when it holds no bytes.
    std::optional<Foundation::Data> bytes() const;
    std::optional<std::string> text() const;

    bool operator==(const SQLiteValue&) const = default;

private:
    Storage m_storage;
};

enum class SQLiteType { text, blob, integer, real };

struct SQLiteColumn {
    std::string name;
    SQLiteType type = SQLiteType::text;
    bool isMandatory = false;
    bool isPrimaryKey = false;
    bool isUnique = false;
    bool isAutoIncrement = false;
};

// Column name to value.
using SQLiteRow = std::map<std::string, SQLiteValue>;

class SQLiteDatabase : public std::enable_shared_from_this<SQLiteDatabase> {
public:
    template <class T>
    using Result = Base::Expected<T, Base::Error>;

    // Opens (or creates) the file; statements run on queue. Fails with a
    // SQLiteError when the file cannot be opened.
    static Result<std::shared_ptr<SQLiteDatabase>> open(const std::string& path,
                                                        std::shared_ptr<Dispatch::DispatchQueue> queue);
    ~SQLiteDatabase();
    SQLiteDatabase(const SQLiteDatabase&) = delete;
    SQLiteDatabase& operator=(const SQLiteDatabase&) = delete;

    const std::string& path() const { return m_path; }
    Dispatch::DispatchQueue& queue() const { return *m_queue; }

    // Creating a table that exists keeps it and its rows.
    Promises::Promise<bool> createTable(const std::string& table, const std::vector<SQLiteColumn>& columns);
    // Values in column order.
    Promises::Promise<bool> insert(const std::string& table, const std::vector<SQLiteValue>& values);
    Promises::Promise<std::vector<SQLiteRow>> select(const std::string& table, const std::string& column,
                                                     const std::string& equals);
    // Every row, in stored order.
    Promises::Promise<std::vector<SQLiteRow>> selectAll(const std::string& table);
    Promises::Promise<bool> update(const std::string& table, const std::string& setColumn,
                                   const SQLiteValue& value, const std::string& whereColumn,
                                   const std::string& equals);

    // Direct forms for work that must run as one step on the queue; call them
    // only from a block running on queue().
    Result<bool> createTableNow(const std::string& table, const std::vector<SQLiteColumn>& columns);
    Result<bool> insertNow(const std::string& table, const std::vector<SQLiteValue>& values);
    Result<std::vector<SQLiteRow>> selectNow(const std::string& table,
                                             const std::optional<std::string>& column,
                                             const std::string& equals);
    Result<bool> updateNow(const std::string& table, const std::string& setColumn, const SQLiteValue& value,
                           const std::string& whereColumn, const std::string& equals);

    // Runs work on the queue and answers its result on the main queue.
    Promises::Promise<bool> perform(std::function<Result<bool>(SQLiteDatabase&)> work);

private:
    SQLiteDatabase(std::string path, sqlite3* handle, std::shared_ptr<Dispatch::DispatchQueue> queue);
    template <class T>
    Promises::Promise<T> run(std::function<Result<T>(SQLiteDatabase&)> work);
    Base::Error lastError(int code) const;

    std::string m_path;
    sqlite3* m_handle;
    std::shared_ptr<Dispatch::DispatchQueue> m_queue;
};

}  // namespace plexora
