#pragma once
// The record store's insides, shared by its sources: the statement a call
// assembles, the shape a report's request takes in SQL, and the store's one
// connection (Impl). Included by ReportRecordStore*.cpp only.
//
// ReportRecordStore.cpp   the connection: statements run, kept, in transactions
// +Schema.cpp             the tables, the record-count triggers, the SQL functions
// +Conditions.cpp         a request's conditions and order as SQL (shapeOf)
// +Pages.cpp              list pages, filter values, a form's records and lookups
// +Map.cpp, +Calendar.cpp the map and calendar reads
// +Counts.cpp             totals, group sizes and aggregates
// +SortKeys.cpp           the keys kept beside the values of ordered columns
// +SearchTexts.cpp        the folded texts kept for searched columns
// +Writes.cpp             records added and edited, with their write keys
// +Seed.cpp               sample reports' generated records

#include "RIRavaRodidirov/Report/ReportRecordStore.h"
#include "RIRavaRodidirov/Report/SortKey.h"
#include "RIRavaRodidirov/SQLiteStatement.h"
#include "RIRavaRodidirov/WriteOnce.h"

#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <variant>

namespace RIRavaRodidirov::Reports {

namespace recordstore {

// Bytes bound as a BLOB: the stored sort keys are compared byte by byte.
struct Blob {
    std::string bytes;
};
using Param = std::variant<std::string, long long, double, Blob>;

Base::Error failure(std::string message);

// A statement with its values, assembled from fixed SQL pieces.
struct Statement {
    std::string sql;
    std::vector<Param> params;

    Statement& add(const std::string& piece) {
        sql += piece;
        return *this;
    }
    Statement& add(const std::string& piece, Param param) {
        sql += piece;
        params.push_back(std::move(param));
        return *this;
    }
    void append(const Statement& other) {
        sql += other.sql;
        params.insert(params.end(), other.params.begin(), other.params.end());
    }
};

// The value of one column of the current record.
Statement valueOf(const std::string& columnLinkName);
// The records of a form: "r.owner = ? AND r.app = ? AND r.form = ?".
Statement scopeOf(const ReportRecordStore::Scope& scope, const std::string& form);
std::string jsonList(const std::vector<std::string>& values);

std::string_view sqliteText(sqlite3_value* value);

// A column's text as SQLite holds it in the current row, valid until the
// next step. Read through the column's value, one call into the statement
// instead of one for the text and one for its length: the store's lock
// keeps the connection to one thread, so the value needs no mutex of its own.
inline std::string_view columnView(sqlite3_stmt* stmt, int index) {
    sqlite3_value* value = sqlite3_column_value(stmt, index);
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? std::string_view(text, std::size_t(sqlite3_value_bytes(value))) : std::string_view("");
}

inline std::string columnText(sqlite3_stmt* stmt, int index) {
    return std::string(columnView(stmt, index));
}

// What a column's values are compared and ordered as.
enum class ValueKind : std::uint8_t { text, number, date, time };

ValueKind valueKind(const Column& column);
// The SQL function that reads a stored text as the kind's value (NULL for a
// text that is none); none for text.
const char* keyFunction(ValueKind kind);
// How a column's stored keys are made.
KeyRecipe keyRecipe(const Column& column, const std::string& datePattern);

// A column whose records keep their values' folded texts (one list of the
// column's texts, each record pointing into it), so that a search reads the
// list instead of folding every record's value; `trigrams` when the list is
// also in the trigram index, which finds the texts holding three characters
// or more without reading the list.
struct SearchedColumn {
    long long id = 0;
    bool trigrams = false;
};
// The store's kept texts of a report's column; none where it keeps none and
// a search folds every value as it reads it.
using SearchedColumns = std::function<std::optional<SearchedColumn>(const std::string& linkName)>;

// The triggers that keep each column's walk (key_walk) and each group's
// count as its keys come and go, as made: a writer of many keys (a bulk
// write, a seed's listed keys) turns them off on its connection and writes
// both itself (Impl::TriggersOff).
struct KeyStructure {
    const char* drop;
    const char* create;
};
const std::vector<KeyStructure>& keyTriggers();
// The keys of each column in their order, walked by a sorted or grouped page.
const char* keyWalkTable();
// The index of the records by their folded texts, as made.
const char* foldIndex();

// Whether a seed keeps the column's keys, and its folded texts, once its
// records are written (Impl::listKeysToMake).
bool seedKeys(const Column& column);
bool seedFolds(const Column& column);

// What a configuration asks of a report, checked and turned into SQL.
// One column a page is grouped or sorted by, through its stored keys.
struct OrderTerm {
    std::string linkName;
    KeyRecipe recipe;
    bool descending = false;
    bool grouped = false;
};

struct Shape {
    Statement where;                // "AND ..." pieces after the scope
    std::vector<OrderTerm> orders;  // groups first, then sorts
    std::vector<std::string> groupColumns;
    std::vector<Column> visibleColumns;
    std::vector<Column> allColumns;  // with the hidden state asked for
    bool defaultOrder = true;
    // The count of the matching records when the only condition is one the
    // column's kept texts answer: read from them alone.
    std::optional<Statement> keptCount;
    // A condition is "one of these records" by their kept texts: the records
    // are best read by number from its list, in order, the scope checked on
    // each (the scope's index would read every record of the form).
    bool keptRecords = false;
};

// "FROM records r WHERE " as the shape reads best.
inline std::string recordsOf(const Shape& shape) {
    return shape.keptRecords ? " FROM records r NOT INDEXED WHERE " : " FROM records r WHERE ";
}

// `searchedColumns` (called under the store's lock) gives the columns' kept
// texts that conditions read instead of every value; none reads the values.
Result<Shape> shapeOf(const ReportDefinition& report, const ReportAPIConfiguration& configuration,
                      const SearchedColumns* searchedColumns = nullptr);

// The columns a page is ordered by, each through its keys: `keyed` the
// keys' IDs in the order of the shape's terms. The first drives the walk
// (its keys' index gives the page in order); the others join by record.
// Empty where the store could not make the keys (read only, a full disk):
// the query then makes each record's keys as it reads it (inQuery).
struct KeyedOrder {
    std::vector<long long> keyed;
};
inline bool inQuery(const Shape& shape, const KeyedOrder& order) {
    return order.keyed.empty() && !shape.orders.empty();
}
// "FROM (SELECT r.seq, r.record_id, <key 0> AS k0, ... FROM records r WHERE "
// then the caller's conditions, and ") o": the records with their keys made
// in the query, for a store that keeps none.
Statement recordsWithKeys(const Shape& shape, const Statement& where);

// What a page's first query read: its records (IDs only yet), their
// numbers and their group keys, record by record.
struct PageRows {
    std::vector<Record> records;
    std::vector<long long> seqs;
    std::vector<Blob> groupKeys;
    bool more = false;
};

// A stored text as its column shows it (+Pages.cpp).
Value storedValue(const Column& column, std::string_view text);

// "FROM ..." for records in the terms' order, with "WHERE " and the walk's
// own conditions; the caller's conditions follow.
Statement orderedRecords(const KeyedOrder& keys);

}  // namespace recordstore

class ReportRecordStore::Impl {
public:
    using Statement = recordstore::Statement;

    explicit Impl(const std::filesystem::path& file);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    std::mutex mutex;
    // Empty for a store in memory.
    const std::filesystem::path file;

    bool isOpen() const { return m_db != nullptr; }
    // Opened for reading only: the file or its folder cannot be written.
    bool isReadOnly() const { return m_readOnly; }
    Base::Error readOnlyError() const;
    // Why nothing can be read: a folder that cannot be written to stops
    // every report (the store writes as it reads), and the person is told so.
    Base::Error closedError() const;

    // Runs a statement; each row goes to `row` (which reads columns by index).
    template <class Row>
    std::optional<Base::Error> run(const Statement& statement, Row&& row);
    std::optional<Base::Error> run(const Statement& statement) {
        return run(statement, [](sqlite3_stmt*) {});
    }
    void exec(const char* sql);
    long long lastInsertRowid() const { return sqlite3_last_insert_rowid(m_db); }

    // One transaction around a body that answers an error or nothing; BEGIN
    // and the commit's own failure count too, so a half-done write never
    // stays and a failed one is never reported done.
    template <class Body>
    std::optional<Base::Error> transaction(Body&& body);

    // The file beside the database where the connections of every process
    // take turns: while a connection's BEGIN waits for the write lock it
    // holds a shared lock on its first byte, and a seed holds its lease on
    // another (+Seed.cpp). -1 for a store in memory, or where it cannot be made.
    int turnsFile();
    // Says, or stops saying, that this connection waits for the write lock.
    void wantWriteLock(bool wanted);
    // After a long writer's part (a seed's): while a connection of any
    // process says it waits, lets it take the write lock first, up to the
    // busy time-out, so that it waits for one part at most. One that said so
    // through a whole wait (gone, or waiting for another program) is waited
    // for again only once it said it no more.
    void letWaitingWritersIn();

    // Writes (+Writes.cpp).
    // Statements for the keys' one road (WriteOnce.h) on this connection.
    writekeys::Statement keyStatements();
    // A new record's texts by column.
    std::optional<Base::Error> writeValues(long long seq, const ReportRecordStore::Values& values);
    // A record and, when keyed, its key, in one transaction (insert).
    Result<std::string> insert(const Scope& scope, const std::string& formLinkName, const Values& values,
                               const std::optional<std::string>& recordID, const KeyedWrite* keyed,
                               const EditOptions& options);
    // Inside a transaction: the edit of the records numbered `seqs`, field
    // by field in the change's order (EditOptions), their keys with them.
    std::optional<Base::Error> editRecords(const std::vector<long long>& seqs, const Values& values,
                                           const EditOptions& options);
    // Inside a transaction: the change's turn as the options say
    // (RecordEditOptions), 0 for a change of no order.
    std::optional<Base::Error> turnOf(const EditOptions& options, long long& turn);
    // Inside a transaction: the fields (a JSON list of names) of the records
    // (a JSON list of numbers) changed at `turn`.
    std::optional<Base::Error> keepFieldTurns(const std::string& seqs, const std::string& fields,
                                              long long turn);
    // The next record number, inside a transaction.
    std::optional<Base::Error> nextSeq(long long& seq) { return nextSeqs(1, seq); }
    // Record numbers for `count` new records, inside a transaction: the
    // first of them, the others following it; past every number the counter
    // handed out and every record held (a database from before the counter
    // starts it at its newest record).
    std::optional<Base::Error> nextSeqs(long long count, long long& first);

    // Sort keys (+SortKeys.cpp).
    // The keys of the records numbered first to last for every keyed column
    // of their forms (or only those of `columns`), made again from their values.
    std::optional<Base::Error> refreshKeys(long long first, long long last,
                                           const ReportRecordStore::Values* columns = nullptr);
    // The same for the records whose numbers a JSON list holds.
    std::optional<Base::Error> refreshKeys(const std::string& seqs, const ReportRecordStore::Values* columns);
    // The same for the records a condition on "r" picks.
    std::optional<Base::Error> refreshKeysOf(const Statement& records,
                                             const ReportRecordStore::Values* columns);
    std::optional<Base::Error> dropKeys(long long first, long long last);
    // The ID of a column's keys made by the recipe, made first for every
    // record of the form when it has none or another recipe's.
    Result<long long> keyedColumn(const Scope& scope, const std::string& form, const std::string& column,
                                  const KeyRecipe& recipe);
    // Inside a transaction: a column's keys made by the recipe for every
    // record of the form (replacing another recipe's); `id` their ID.
    std::optional<Base::Error> makeKeyedColumn(const Scope& scope, const std::string& form,
                                               const std::string& column, const KeyRecipe& recipe,
                                               long long& id);
    // The column listed as keyed by the recipe; `id` its ID. Its keys are not written.
    std::optional<Base::Error> registerKeyedColumn(const Scope& scope, const std::string& form,
                                                   const std::string& column, const KeyRecipe& recipe,
                                                   long long& id);
    // Inside a transaction: the keys of every record of the form for each
    // listed column (its ID, recipe and name), replacing any it held.
    struct ColumnToKey {
        long long id = 0;
        KeyRecipe recipe;
        std::string name;
    };
    std::optional<Base::Error> writeColumnKeys(const Scope& scope, const std::string& form,
                                               const std::vector<ColumnToKey>& columns);
    // The ID (0: none) and recipe of a column's keys.
    std::optional<Base::Error> findKeyedColumn(const Scope& scope, const std::string& form,
                                               const std::string& column, long long& id, std::string& recipe);
    // Inside the transaction of a seed's last part: each of the report's
    // columns a page may be ordered by that keeps no keys yet is listed to
    // have them made (and each text column its folded texts), by
    // makeListedKeys once the seed's records are there. Until then its
    // pages are ordered, and its searches folded, in the query.
    std::optional<Base::Error> listKeysToMake(const Scope& scope, const ReportDefinition& report);
    // The keys and texts listed for the form's columns, made a short part
    // at a time, each part its own transaction, so that a person's write
    // waits for one part at most.
    std::optional<Base::Error> makeListedKeys(const Scope& scope, const std::string& form,
                                              const std::function<bool()>& goOn = {});
    // Inside a transaction: the keys of the columns for the form's records
    // numbered from `from` up to `end` (none: all), counted in their groups
    // and left to walk (a "walk" listing from `from` on); `last` the last
    // record keyed, -1 for none.
    std::optional<Base::Error> keyListedPart(const Scope& scope, const std::string& form,
                                             std::vector<ColumnToKey> columns, long long from,
                                             std::optional<long long> end, long long& last);
    struct ListedKeys;
    // plx_listed_key, the keys of keyListedPart's statement.
    static void listedKeyFunction(sqlite3_context* context, int, sqlite3_value** argv);
    // The keys of the listed columns that stand at the same record made
    // together, part by part (+SortKeys.cpp), before each column goes on alone.
    struct Listed;
    std::optional<Base::Error> makeListedKeysTogether(const Scope& scope, const std::string& form,
                                                      const std::vector<Listed>& listed,
                                                      const std::function<bool()>& goOn);
    // A column's keys to walk, sorted, and how many of them are walked.
    struct ListedWalk {
        bool read = false;
        // The file's data version as they were read.
        long long version = 0;
        // Each key's bytes in one buffer.
        struct Key {
            std::size_t offset = 0;
            std::size_t size = 0;
            long long seq = 0;
        };
        std::string bytes;
        std::vector<Key> keys;
        std::size_t walked = 0;
        std::string_view keyOf(const Key& key) const {
            return std::string_view(bytes).substr(key.offset, key.size);
        }
    };
    // Inside a transaction: the next part of the column's listed walk, its
    // keys read on the first; `done` once it is all walked and the column's
    // listings end.
    std::optional<Base::Error> walkListedPart(long long id, ListedWalk& walk, bool& done);
    // Whether a column's keys ("keys") or folded texts ("texts") are all
    // made, being made by this process (makeListedKeys), or listed and left
    // (by a store closed meanwhile, a process gone since): the report's
    // first page has those made again (keepKeysLater), and a page that
    // meets them before makes them itself.
    enum class Listing : std::uint8_t { made, making, left };
    Listing listing(const char* kind, long long id, const Scope& scope, const std::string& form);
    // The listed keys of the report's form made off the caller's thread, on
    // a connection of the store's own queue, once a report's page first
    // meets columns without keys (those written one by one, a file from
    // before): its pages are ordered in the query until they are made.
    // Once per report and store; none for a store in memory or read only.
    // Once per store and set of the report's columns and recipes: a column
    // added to the definition later is listed then. Called by the report's
    // pages and by whoever writes the form's records (keepKeysOf).
    void keepKeysLater(const Scope& scope, const ReportDefinition& report);
    // Inside a transaction: a form that holds no records has its listed
    // keys and texts made, every record added from now on writing them.
    std::optional<Base::Error> dropListedOfEmptyForm(const Scope& scope, const std::string& form);
    // The keys of a file from before, listed as it opened, made on the
    // store's queue, and its older table dropped there after, in parts.
    void upgradeOlderKeys();
    // Stops the store's queue at its next part and waits for it.
    void endKeyWork();
    // Waits for what the store's queue holds (ReportRecordStore::waitForKeys).
    void waitForKeyWork();
    class MakingKeys;
    // The listed keys of the form made on the store's queue, counted as
    // being made from now on (`making`, or a guard of its own).
    void makeKeysLater(const Scope& scope, const std::string& form, std::shared_ptr<MakingKeys> making = {});
    // Whether a column of the report has no keys or texts yet; whether the
    // form has any listed.
    bool keysMissing(const Scope& scope, const ReportDefinition& report);
    // Whether a seed of the application's reports is begun and not done, by any connection.
    bool seedUnderWay(const Scope& scope);
    bool hasListed(const Scope& scope, const std::string& form);
    // While it lives, the form's listed keys count as being made by this process.
    class MakingKeys {
    public:
        MakingKeys(const Impl& store, const Scope& scope, const std::string& form);
        ~MakingKeys();
        MakingKeys(const MakingKeys&) = delete;
        MakingKeys& operator=(const MakingKeys&) = delete;

    private:
        std::tuple<std::string, std::string, std::string, std::string> m_key;
    };
    // The keys of every column the shape orders by, made first where missing;
    // none (ordered in the query) where they cannot be made or are being made.
    Result<recordstore::KeyedOrder> keyedOrder(const Scope& scope, const std::string& form,
                                               const recordstore::Shape& shape);

    // Search texts (+SearchTexts.cpp).
    // The folded texts of the records numbered first to last for every
    // searched column of their forms.
    std::optional<Base::Error> refreshFolds(const Statement& records,
                                            const ReportRecordStore::Values* columns = nullptr);
    // Keeps the folded texts of `rows` (a record's number, its searched
    // column, the value or NULL): a text new to its column joins the
    // column's list (and the trigram index), and the record points to it.
    // Each text of a listed part (Impl::makeListedKeys) and its place in its
    // column's list, found by the value as SQLite holds it.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using ListedTexts = std::unordered_map<std::string, long long, TextHash, std::equal_to<>>;
    // `listed`: the rows are a part's distinct values, whose places are
    // kept there; the records point to them after (plx_listed_text).
    std::optional<Base::Error> writeFolds(const Statement& rows, ListedTexts* listed = nullptr);
    // plx_listed_text(value): the place of a listed part's text.
    static void listedTextFunction(sqlite3_context* context, int, sqlite3_value** argv);
    // The column's kept texts, if any.
    std::optional<Base::Error> findSearchedColumn(const Scope& scope, const std::string& form,
                                                  const std::string& column,
                                                  std::optional<recordstore::SearchedColumn>& found);
    // The column listed as searched; `id` its ID. Its texts are not written.
    std::optional<Base::Error> registerSearchedColumn(const Scope& scope, const std::string& form,
                                                      const std::string& column, long long& id);
    // Inside a transaction: the column's kept texts made for every record of the form.
    std::optional<Base::Error> makeSearchedColumn(const Scope& scope, const std::string& form,
                                                  const std::string& column);
    // The column's kept texts, made first for every record of the form;
    // none where the store cannot keep them (read only, or the making
    // failed): a search then folds every value as it reads it.
    std::optional<recordstore::SearchedColumn> searchedColumn(const Scope& scope, const std::string& form,
                                                              const std::string& column);

    // Counts (+Counts.cpp).
    // The records a form holds, where the file keeps their count.
    std::optional<long long> keptRecordCount(const ReportRecordStore::Scope& scope, const std::string& form);
    // Each group of a page counts every record of the store with its key, on
    // this page or not: a group's header gives its size, not what is loaded.
    // `keys` holds the page's records' group keys, record by record. Without
    // conditions beyond the scope a count walks only the keys' index.
    std::optional<Base::Error> countGroups(const recordstore::Shape& shape,
                                           const recordstore::KeyedOrder& order, const Statement& where,
                                           std::vector<Group>& groups,
                                           const std::vector<recordstore::Blob>& keys);
    // A page's total: the form's kept count without conditions, the kept
    // texts' count for the one condition they answer (not with `only`, the
    // page's own column match), else every matching record counted.
    std::optional<Base::Error> pageTotal(const Scope& scope, const std::string& form,
                                         recordstore::Shape& shape, const Statement& where, bool only,
                                         std::optional<long long>& total);

    // Seeds (+Seed.cpp).
    // Writes a sample report's records in parts, each committed with where
    // the seed stands (+Seed.cpp says how).
    std::optional<Base::Error> seedInParts(const ReportRecordStore::Scope& scope,
                                           const ReportDefinition& report);
    // Takes back the parts a failed attempt wrote itself, its records those
    // numbered from first + from on, up to the `done` it reached: an earlier
    // attempt's parts stay for the next to go on from.
    void discardParts(const ReportRecordStore::Scope& scope, const ReportDefinition& report, long long first,
                      int from, int done);

    // A report's request as SQL, its conditions reading the columns' kept
    // texts (+Conditions.cpp).
    Result<recordstore::Shape> searchedShape(const Scope& scope, const ReportDefinition& report,
                                             const ReportAPIConfiguration& configuration);

    // Pages (+Pages.cpp).
    // The page's records, at most `pageSize`, and whether more follow.
    std::optional<Base::Error> readPageRows(const Statement& query, std::size_t keyCount,
                                            std::size_t pageSize, recordstore::PageRows& rows);
    // The shown columns' values of the page's records (the columns move into them).
    std::optional<Base::Error> readPageValues(recordstore::PageRows& rows,
                                              std::vector<Column>& visibleColumns);
    std::optional<Base::Error> readPageTexts(const recordstore::PageRows& rows,
                                             const std::vector<std::string_view>& names);
    // A page's meta and base report as the definition and the request give
    // them; the shape's columns move into the page.
    ListReport describe(const ReportRecordStore::Scope& scope, const ReportDefinition& report,
                        recordstore::Shape& shape, const ReportAPIConfiguration& configuration);

    // Where the last default-order page of a query ended, so that the next
    // page continues from its last record instead of skipping the ones before.
    struct Continuation {
        int nextStart = 0;
        long long lastSeq = 0;
    };
    std::map<std::string, Continuation> continuations;
    std::list<std::string> continuationOrder;
    void remember(const std::string& key, Continuation continuation);

    // Where a page's texts wait between SQLite's rows and the records' values:
    // one buffer of their bytes and each record's slot per column name, kept
    // from page to page (under the lock) so that a page allocates only what
    // it hands over.
    struct TextSlot {
        static constexpr std::size_t none = std::size_t(-1);
        std::size_t offset = none;  // none: the record has no such value
        std::size_t size = 0;
    };
    struct PageTexts {
        std::unique_ptr<char[]> bytes;
        std::size_t used = 0;
        std::size_t capacity = 0;
        std::vector<TextSlot> slots;

        // Empties the buffer and gives each of `count` slots no value.
        void start(std::size_t count) {
            used = 0;
            slots.assign(count, TextSlot{});
        }
        // Keeps a copy of the text; answers its slot.
        TextSlot append(std::string_view text) {
            const TextSlot slot{used, text.size()};
            if (text.empty()) return slot;
            if (text.size() > capacity - used) grow(text.size());
            std::memcpy(bytes.get() + used, text.data(), text.size());
            used += text.size();
            return slot;
        }
        std::string_view text(const TextSlot& slot) const { return {bytes.get() + slot.offset, slot.size}; }
        // A page of a few large texts leaves no large buffer behind.
        void release() {
            constexpr std::size_t kept = std::size_t(1) << 20;
            if (capacity > kept) {
                bytes.reset();
                capacity = 0;
            }
            if (slots.capacity() * sizeof(TextSlot) > kept) std::vector<TextSlot>().swap(slots);
        }

    private:
        void grow(std::size_t more) {
            const std::size_t wanted = std::max({capacity * 2, used + more, std::size_t(4096)});
            auto grown = std::make_unique_for_overwrite<char[]>(wanted);
            if (used) std::memcpy(grown.get(), bytes.get(), used);
            bytes = std::move(grown);
            capacity = wanted;
        }
    };
    PageTexts pageTexts;

private:
    class SeedWriter;

    // The store's tables, each made when missing (+Schema.cpp).
    void createRecordTables();
    void createKeyTables();
    // A file whose keys are ordered by an index of their table gets the walk table instead.
    void walkOlderKeys();
    void createReportTables();
    bool hasTable(const char* name);
    // Whether the file keeps its keys in this store's layout.
    bool keysInThisLayout();
    // Whether no kept key orders a record without the value apart from the
    // empty texts (such keys are made again where the file can be written).
    bool missingKeysAsEmpties();
    // The functions and the collation the store's statements call.
    void addFunctions();
    // How many records each form holds, kept by the file's own triggers.
    void keepRecordCounts();
    static std::string columnTextOf(sqlite3_stmt* stmt, int index) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
        return text ? std::string(text, std::size_t(sqlite3_column_bytes(stmt, index))) : std::string();
    }
    // Whether the file takes writes: a read-only file or folder fails at the
    // first write with these, a busy one only waits.
    bool canWrite() { return file.empty() || sqliteCanWrite(m_db); }
    // Statements are kept prepared by their text: pages, seeded records and
    // lookups run the same few statements again and again. A report's
    // filters make texts of their own, so the kept ones are let go past a
    // bound.
    sqlite3_stmt* kept(const std::string& sql);
    // While the guard lives, kept statements held across other statements are not finalized.
    struct KeepingAll {
        bool& flag;
        bool was;
        ~KeepingAll() { flag = was; }
    };
    [[nodiscard]] KeepingAll keepingAll() { return {m_keepAll, std::exchange(m_keepAll, true)}; }
    // While the guard lives, no trigger fires on this connection (every
    // other keeps them): its writer keeps the walk and the counts itself.
    // Statements prepared before are prepared again as they next run.
    struct TriggersOff {
        sqlite3* db;
        explicit TriggersOff(sqlite3* connection) : db(connection) {
            sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        }
        ~TriggersOff() { sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr); }
        TriggersOff(const TriggersOff&) = delete;
        TriggersOff& operator=(const TriggersOff&) = delete;
    };
    void clearPrepared();
    void bind(sqlite3_stmt* stmt, const Statement& statement);

    static constexpr std::size_t kKeptStatements = 64;
    sqlite3* m_db = nullptr;
    bool m_readOnly = false;
    // The trigram index of the search texts can be written and read.
    bool m_trigrams = false;
    // The file keeps each form's record count as it writes.
    bool m_counted = false;
    // The file's keys are in this store's layout: pages may walk them.
    bool m_keysKept = false;
    // Kept statements are held by a caller: none is finalized to make room.
    bool m_keepAll = false;
    // The keys of the listed part under way, which plx_listed_key makes.
    std::vector<ListedKeys>* m_listedKeys = nullptr;
    ListedTexts* m_listedTexts = nullptr;
    // The queue keepKeysLater makes keys on, and the reports' columns it was
    // asked for (keptColumnsOf).
    struct KeyWork;
    std::shared_ptr<KeyWork> m_keyWork;
    std::set<std::tuple<std::string, std::string, std::string>> m_keptLater;
    // A file from before whose older keys are left to drop.
    bool m_olderKeys = false;
    std::unordered_map<std::string, sqlite3_stmt*> m_prepared;
    // turnsFile(), opened on first use; -2 before.
    int m_turns = -2;
    // An exec since found the file locked by another connection.
    bool m_execBusy = false;
    // The last letWaitingWritersIn waited in vain.
    bool m_waitedInVain = false;
    // The latest attempt (its key's place among this process's attempts)
    // each record's field took from this process: an earlier attempt of
    // this process arriving after it (a request held up while the next went
    // through) is older than it, whoever changed the field since.
    std::map<std::pair<long long, std::string>, long long> m_attemptsTaken;
    // Those of the transaction under way, taken once it commits.
    std::vector<std::pair<std::pair<long long, std::string>, long long>> m_attemptsTaking;
};

template <class Row>
std::optional<Base::Error> ReportRecordStore::Impl::run(const Statement& statement, Row&& row) {
    if (!m_db) return closedError();
    if (statementFindsStoreHeld(file))
        return recordstore::failure(std::string("The report store query failed: ") + sqliteBusyMessage);
    // A statement already stepping (a row that runs the same statement)
    // is left alone: this run prepares one of its own.
    sqlite3_stmt* stmt = kept(statement.sql);
    const bool own = stmt == nullptr;
    if (own && sqlite3_prepare_v2(m_db, statement.sql.c_str(), int(statement.sql.size()), &stmt, nullptr) !=
                   SQLITE_OK) {
        sqlite3_finalize(stmt);
        return recordstore::failure(std::string("The report store cannot run a query: ") +
                                    sqlite3_errmsg(m_db));
    }
    if (m_readOnly && !sqlite3_stmt_readonly(stmt)) {
        if (own) sqlite3_finalize(stmt);
        return readOnlyError();
    }
    bind(stmt, statement);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
    std::optional<Base::Error> error;
    if (step != SQLITE_DONE)
        error = recordstore::failure(std::string("The report store query failed: ") + sqlite3_errmsg(m_db));
    if (own) {
        sqlite3_finalize(stmt);
    } else {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    return error;
}

template <class Body>
std::optional<Base::Error> ReportRecordStore::Impl::transaction(Body&& body) {
    if (m_readOnly) return readOnlyError();
    wantWriteLock(true);
    auto begun = run(Statement{}.add("BEGIN IMMEDIATE"));
    // Found locked, the road asks again once the file is let go (as a
    // seed between its parts does for it): it waits for the lock meanwhile.
    if (!begun || !isStoreBusy(*begun)) wantWriteLock(false);
    if (begun) return begun;
    auto error = body();
    if (!error) error = run(Statement{}.add("COMMIT"));
    if (error && !sqlite3_get_autocommit(m_db)) exec("ROLLBACK");
    if (!error) {
        // Kept for the process's run, a bounded count (past it the store's turns alone order).
        if (m_attemptsTaken.size() > 100000) m_attemptsTaken.clear();
        for (auto& [field, order] : m_attemptsTaking) m_attemptsTaken[std::move(field)] = order;
    }
    m_attemptsTaking.clear();
    continuations.clear();
    continuationOrder.clear();
    return error;
}

}  // namespace RIRavaRodidirov::Reports
