// The keys kept beside the values of the columns a page was ordered or
// grouped by (SortKey.h): made for every record of the form on the first
// such page, as a seed ends, or when the report is told before its form's
// records are written, written with every value from then on, and walked by
// index.

#include "RIRavaRodidirov/Report/ReportRecordStore+Impl.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Dispatch/DispatchQueue.h"
#include "Dispatch/IdleWork.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace RIRavaRodidirov::Reports {

using namespace recordstore;

namespace recordstore {

KeyRecipe keyRecipe(const Column& column, const std::string& datePattern) {
    KeyRecipe recipe;
    switch (valueKind(column)) {
        case ValueKind::number:
            recipe.kind = KeyRecipe::Kind::number;
            break;
        case ValueKind::date:
            return dateRecipe(datePattern);
        case ValueKind::time:
            recipe.kind = KeyRecipe::Kind::time;
            break;
        case ValueKind::text:
            break;
    }
    return recipe;
}

// Files, media and web content are neither ordered nor searched as texts.
bool seedKeys(const Column& column) {
    return !isMediaField(column.type) && !isWebField(column.type);
}

bool seedFolds(const Column& column) {
    return seedKeys(column) && valueKind(column) == ValueKind::text;
}

// One walk a column: a record's order key is its group key, which orders
// as the sort key does and keeps texts the collator calls equal together by
// their folded text, so the one walk serves sorted and grouped pages. Ties
// keep the order the records were added, reversed when the page's first
// column is descending: a backward walk of the same table.
const char* keyWalkTable() {
    return "CREATE TABLE IF NOT EXISTS key_walk (keyed INTEGER NOT NULL, order_key BLOB NOT NULL, "
           "seq INTEGER NOT NULL, PRIMARY KEY (keyed, order_key, seq)) WITHOUT ROWID";
}

// Each key walked and its group counted as keys come and go, whoever writes them.
const std::vector<KeyStructure>& keyTriggers() {
    static const auto& made = *new const std::vector<KeyStructure>{
        {"DROP TRIGGER IF EXISTS key_counted", R"sql(
            CREATE TRIGGER IF NOT EXISTS key_counted AFTER INSERT ON column_keys BEGIN
                INSERT OR IGNORE INTO key_walk VALUES (new.keyed, new.order_key, new.seq);
                INSERT INTO group_counts VALUES (new.keyed, plx_group_of(new.order_key), 1)
                    ON CONFLICT (keyed, group_id) DO UPDATE SET records = records + 1;
            END)sql"},
        {"DROP TRIGGER IF EXISTS key_uncounted", R"sql(
            CREATE TRIGGER IF NOT EXISTS key_uncounted AFTER DELETE ON column_keys BEGIN
                DELETE FROM key_walk WHERE keyed = old.keyed AND order_key = old.order_key AND seq = old.seq;
                UPDATE group_counts SET records = records - 1
                    WHERE keyed = old.keyed AND group_id = plx_group_of(old.order_key);
            END)sql"},
        {"DROP TRIGGER IF EXISTS key_recounted", R"sql(
            CREATE TRIGGER IF NOT EXISTS key_recounted AFTER UPDATE OF seq, keyed, order_key ON column_keys
            WHEN old.order_key IS NOT new.order_key OR old.keyed IS NOT new.keyed OR old.seq IS NOT new.seq
            BEGIN
                DELETE FROM key_walk WHERE keyed = old.keyed AND order_key = old.order_key AND seq = old.seq;
                INSERT OR IGNORE INTO key_walk VALUES (new.keyed, new.order_key, new.seq);
                UPDATE group_counts SET records = records - 1
                    WHERE keyed = old.keyed AND group_id = plx_group_of(old.order_key)
                    AND (plx_group_of(old.order_key) IS NOT plx_group_of(new.order_key)
                         OR old.keyed IS NOT new.keyed);
                INSERT INTO group_counts SELECT new.keyed, plx_group_of(new.order_key), 1
                    WHERE plx_group_of(old.order_key) IS NOT plx_group_of(new.order_key)
                        OR old.keyed IS NOT new.keyed
                    ON CONFLICT (keyed, group_id) DO UPDATE SET records = records + 1;
            END)sql"},
    };
    return made;
}

Statement orderedRecords(const KeyedOrder& keys) {
    Statement from;
    from.add(" FROM key_walk k0 CROSS JOIN records r");
    for (std::size_t i = 1; i < keys.keyed.size(); ++i) {
        const std::string k = "k" + std::to_string(i);
        from.add(" JOIN column_keys " + k + " ON " + k + ".seq = r.seq AND " + k + ".keyed = ?",
                 keys.keyed[i]);
    }
    from.add(" WHERE k0.keyed = ?", keys.keyed[0]);
    from.add(" AND r.seq = k0.seq AND ");
    return from;
}

Statement recordsWithKeys(const Shape& shape, const Statement& where) {
    Statement from;
    from.add(" FROM (SELECT r.seq AS seq, r.record_id AS record_id");
    for (std::size_t i = 0; i < shape.orders.size(); ++i) {
        from.add(", plx_group_key(?, ", shape.orders[i].recipe.text())
            .append(valueOf(shape.orders[i].linkName));
        from.add(") AS k" + std::to_string(i));
    }
    from.add(recordsOf(shape)).append(where);
    from.add(") o");
    return from;
}

}  // namespace recordstore

namespace {

// The keys a write of many records makes (records times columns) past which
// they are written together rather than through the triggers.
constexpr std::size_t kKeysWrittenTogether = 64;

// " AND k.column_name IN (?, ...)" for the columns written, if only those.
void onlyColumns(Statement& statement, const char* table, const ReportRecordStore::Values* columns) {
    if (!columns) return;
    statement.add(std::string(" AND ") + table + ".column_name IN (");
    for (std::size_t i = 0; i < columns->size(); ++i) statement.add(i ? ", ?" : "?", (*columns)[i].first);
    statement.add(")");
}

// The keys of the records a condition on "r" picks, for the columns
// written (all: none given), each made from its value; a key that stays as
// it was is not written again.
Statement keysOf(const Statement& records, const ReportRecordStore::Values* columns, bool sorted) {
    Statement keys;
    keys.add(
        "INSERT INTO column_keys (seq, keyed, order_key) SELECT "
        "r.seq, k.id, plx_group_key(k.recipe, v.value) FROM "
        "records r JOIN keyed_columns k ON k.owner = r.owner AND k.app = r.app AND k.form = "
        "r.form LEFT JOIN record_values v ON v.seq = r.seq AND v.column_name = "
        "k.column_name WHERE ");
    keys.append(records);
    onlyColumns(keys, "k", columns);
    // In the index's order: many keys (a seed's part) each land beside the
    // one before, and the pages they fill are written once.
    if (sorted) keys.add(" ORDER BY 2, 3");
    keys.add(
        " ON CONFLICT (seq, keyed) DO UPDATE SET order_key = excluded.order_key WHERE order_key <> "
        "excluded.order_key");
    return keys;
}

}  // namespace

std::optional<Base::Error> ReportRecordStore::Impl::refreshKeys(long long first, long long last,
                                                                const ReportRecordStore::Values* columns) {
    // One record's keys, a few, need no sort into the index's order.
    if (first == last) {
        const Statement record = Statement{}.add("r.seq = ?", first);
        if (columns && columns->empty()) return std::nullopt;
        if (auto failed = run(keysOf(record, columns, false))) return failed;
        return refreshFolds(record, columns);
    }
    return refreshKeysOf(Statement{}.add("r.seq BETWEEN ?", first).add(" AND ?", last), columns);
}

std::optional<Base::Error> ReportRecordStore::Impl::refreshKeys(const std::string& seqs,
                                                                const ReportRecordStore::Values* columns) {
    const Statement records = Statement{}.add("r.seq IN (SELECT value FROM json_each(?))", seqs);
    // Few keys find their places through the triggers, as one record's do.
    const auto listed = std::size_t(std::count(seqs.begin(), seqs.end(), ',')) + 1;
    if (!columns || columns->empty() || listed * columns->size() < kKeysWrittenTogether)
        return refreshKeysOf(records, columns);
    // Many keys (a bulk edit's) are written together: each record's old
    // key and new value read in one statement, a value's key made once, and
    // the walk and the group counts kept here as the triggers keep them,
    // with this connection's triggers off for the writes alone. Each group's
    // count changes once, each walk's key leaves and arrives in the walk's
    // order.
    struct Change {
        long long seq = 0;
        long long keyed = 0;
        std::optional<std::string> old;
        const std::string* made = nullptr;
    };
    std::vector<Change> changes;
    std::map<std::tuple<std::string, bool, std::string>, std::string> madeKeys;
    {
        Statement read;
        read.add(
            "SELECT r.seq, k.id, k.recipe, v.value, c.order_key FROM records r JOIN keyed_columns k ON "
            "k.owner = r.owner AND k.app = r.app AND k.form = r.form LEFT JOIN record_values v ON v.seq = "
            "r.seq AND v.column_name = k.column_name LEFT JOIN column_keys c ON c.seq = r.seq AND c.keyed = "
            "k.id WHERE ");
        read.append(records);
        onlyColumns(read, "k", columns);
        if (auto failed = run(read, [&](sqlite3_stmt* row) {
                const bool valued = sqlite3_column_type(row, 3) != SQLITE_NULL;
                auto at =
                    madeKeys.try_emplace({columnText(row, 2), valued, valued ? columnText(row, 3) : ""});
                if (at.second) {
                    const auto& [recipe, hasValue, value] = at.first->first;
                    at.first->second =
                        groupKey(KeyRecipe::fromText(recipe),
                                 hasValue ? std::optional<std::string_view>(value) : std::nullopt);
                }
                Change change{sqlite3_column_int64(row, 0), sqlite3_column_int64(row, 1), std::nullopt,
                              &at.first->second};
                if (sqlite3_column_type(row, 4) != SQLITE_NULL) {
                    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 4));
                    change.old.emplace(bytes ? bytes : "", std::size_t(sqlite3_column_bytes(row, 4)));
                    if (*change.old == *change.made) return;
                }
                changes.push_back(std::move(change));
            }))
            return failed;
    }
    if (changes.empty()) return refreshFolds(records, columns);
    // The groups each key leaves and joins, counted once each.
    std::map<std::pair<long long, std::string>, long long> left;
    std::map<std::pair<long long, std::string>, long long> joined;
    for (const auto& change : changes) {
        const std::string group = groupIdentityOfKey(*change.made);
        if (change.old) {
            const std::string was = groupIdentityOfKey(*change.old);
            if (was == group) continue;
            ++left[{change.keyed, was}];
        }
        ++joined[{change.keyed, group}];
    }
    std::optional<Base::Error> error;
    {
        TriggersOff quiet(m_db);
        auto write = [&](const char* sql, auto&& bindAll) {
            if (error) return;
            sqlite3_stmt* stmt = kept(sql);
            if (!stmt) {
                error = failure(std::string("The report store cannot run a query: ") + sqlite3_errmsg(m_db));
                return;
            }
            bindAll(stmt);
            if (sqlite3_step(stmt) != SQLITE_DONE)
                error = failure(std::string("The report store query failed: ") + sqlite3_errmsg(m_db));
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        };
        auto bindKey = [](sqlite3_stmt* stmt, int index, const std::string& key) {
            sqlite3_bind_blob(stmt, index, key.data(), int(key.size()), SQLITE_STATIC);
        };
        for (const auto& change : changes)
            write(change.old ? "UPDATE column_keys SET order_key = ?3 WHERE seq = ?1 AND keyed = ?2"
                             : "INSERT INTO column_keys (seq, keyed, order_key) VALUES (?1, ?2, ?3)",
                  [&](sqlite3_stmt* stmt) {
                      sqlite3_bind_int64(stmt, 1, change.seq);
                      sqlite3_bind_int64(stmt, 2, change.keyed);
                      bindKey(stmt, 3, *change.made);
                  });
        // The walk's keys that go, then those that come, each in the walk's order.
        std::vector<const Change*> order;
        for (const auto& change : changes)
            if (change.old) order.push_back(&change);
        std::sort(order.begin(), order.end(), [](const Change* a, const Change* b) {
            return std::tie(a->keyed, *a->old, a->seq) < std::tie(b->keyed, *b->old, b->seq);
        });
        for (const auto* change : order)
            write("DELETE FROM key_walk WHERE keyed = ?1 AND order_key = ?2 AND seq = ?3",
                  [&](sqlite3_stmt* stmt) {
                      sqlite3_bind_int64(stmt, 1, change->keyed);
                      bindKey(stmt, 2, *change->old);
                      sqlite3_bind_int64(stmt, 3, change->seq);
                  });
        order.clear();
        for (const auto& change : changes) order.push_back(&change);
        std::sort(order.begin(), order.end(), [](const Change* a, const Change* b) {
            return std::tie(a->keyed, *a->made, a->seq) < std::tie(b->keyed, *b->made, b->seq);
        });
        for (const auto* change : order)
            write("INSERT OR IGNORE INTO key_walk (keyed, order_key, seq) VALUES (?1, ?2, ?3)",
                  [&](sqlite3_stmt* stmt) {
                      sqlite3_bind_int64(stmt, 1, change->keyed);
                      bindKey(stmt, 2, *change->made);
                      sqlite3_bind_int64(stmt, 3, change->seq);
                  });
        // A group's count is lowered where it is held and raised where it
        // is held or made, as each key's trigger would.
        for (const auto& [group, count] : left)
            write("UPDATE group_counts SET records = records - ?3 WHERE keyed = ?1 AND group_id = ?2",
                  [&](sqlite3_stmt* stmt) {
                      sqlite3_bind_int64(stmt, 1, group.first);
                      bindKey(stmt, 2, group.second);
                      sqlite3_bind_int64(stmt, 3, count);
                  });
        for (const auto& [group, count] : joined)
            write(
                "INSERT INTO group_counts (keyed, group_id, records) VALUES (?1, ?2, ?3) ON CONFLICT (keyed, "
                "group_id) DO UPDATE SET records = records + excluded.records",
                [&](sqlite3_stmt* stmt) {
                    sqlite3_bind_int64(stmt, 1, group.first);
                    bindKey(stmt, 2, group.second);
                    sqlite3_bind_int64(stmt, 3, count);
                });
    }
    if (error) return error;
    return refreshFolds(records, columns);
}

std::optional<Base::Error> ReportRecordStore::Impl::refreshKeysOf(const Statement& records,
                                                                  const ReportRecordStore::Values* columns) {
    if (columns && columns->empty()) return std::nullopt;
    // A key that stays as it was is not written again: an edit of one value
    // rewrites one column's keys and their index, not every column's.
    if (auto failed = run(keysOf(records, columns, true))) return failed;
    return refreshFolds(records, columns);
}

std::optional<Base::Error> ReportRecordStore::Impl::dropKeys(long long first, long long last) {
    if (auto failed =
            run(Statement{}.add("DELETE FROM value_folds WHERE seq BETWEEN ?", first).add(" AND ?", last)))
        return failed;
    return run(Statement{}.add("DELETE FROM column_keys WHERE seq BETWEEN ?", first).add(" AND ?", last));
}

std::optional<Base::Error> ReportRecordStore::Impl::findKeyedColumn(const Scope& scope,
                                                                    const std::string& form,
                                                                    const std::string& column, long long& id,
                                                                    std::string& recipe) {
    id = 0;
    recipe.clear();
    Statement statement;
    statement.add("SELECT id, recipe FROM keyed_columns WHERE owner = ?", scope.owner)
        .add(" AND app = ?", scope.app)
        .add(" AND form = ?", form)
        .add(" AND column_name = ?", column);
    return run(statement, [&](sqlite3_stmt* row) {
        id = sqlite3_column_int64(row, 0);
        recipe = columnTextOf(row, 1);
    });
}

std::optional<Base::Error> ReportRecordStore::Impl::registerKeyedColumn(const Scope& scope,
                                                                        const std::string& form,
                                                                        const std::string& column,
                                                                        const KeyRecipe& recipe,
                                                                        long long& id) {
    if (auto error = run(Statement{}
                             .add("INSERT INTO keyed_columns (owner, app, form, column_name, recipe) "
                                  "VALUES (?",
                                  scope.owner)
                             .add(", ?", scope.app)
                             .add(", ?", form)
                             .add(", ?", column)
                             .add(", ?) ON CONFLICT (owner, app, form, column_name) DO UPDATE SET "
                                  "recipe = excluded.recipe",
                                  recipe.text())))
        return error;
    std::string made;
    return findKeyedColumn(scope, form, column, id, made);
}

std::optional<Base::Error> ReportRecordStore::Impl::makeKeyedColumn(const Scope& scope,
                                                                    const std::string& form,
                                                                    const std::string& column,
                                                                    const KeyRecipe& recipe, long long& id) {
    if (auto error = registerKeyedColumn(scope, form, column, recipe, id)) return error;
    if (auto error = writeColumnKeys(scope, form, {{id, recipe, column}})) return error;
    // Listed by a seed gone since: made now.
    return run(Statement{}.add("DELETE FROM keys_to_make WHERE kind IN ('keys', 'walk') AND id = ?", id));
}

std::optional<Base::Error> ReportRecordStore::Impl::writeColumnKeys(const Scope& scope,
                                                                    const std::string& form,
                                                                    const std::vector<ColumnToKey>& columns) {
    if (columns.empty()) return std::nullopt;
    // Keys added one by one each find their place in the walk and in their
    // group's count; many more than the file holds are written unwalked
    // and uncounted, then walked (a sort of them all) and counted once, in
    // this transaction, with this connection's triggers off.
    long long held = 0;
    long long adding = 0;
    if (auto error = run(Statement{}.add("SELECT count(*) FROM column_keys"),
                         [&](sqlite3_stmt* row) { held = sqlite3_column_int64(row, 0); }))
        return error;
    if (auto records = keptRecordCount(scope, form))
        adding = *records * static_cast<long long>(columns.size());
    // A key found its place costs about eight of its share of a sort.
    const bool bulk = adding * 8 > held;
    std::optional<TriggersOff> quiet;
    if (bulk) quiet.emplace(m_db);
    // The keys another recipe made go first, found by the form's records
    // (uncounted and unwalked by the triggers, or here in bulk).
    for (const auto& column : columns) {
        Statement gone;
        gone.add("DELETE FROM column_keys WHERE keyed = ?", column.id)
            .add(" AND seq IN (SELECT r.seq FROM records r WHERE ")
            .append(scopeOf(scope, form));
        gone.add(")");
        if (auto failed = run(gone)) return failed;
        if (bulk)
            if (auto failed = run(Statement{}.add("DELETE FROM key_walk WHERE keyed = ?", column.id)))
                return failed;
    }

    const auto keeping = keepingAll();
    sqlite3_stmt* add = kept("INSERT INTO column_keys (seq, keyed, order_key) VALUES (?1, ?2, ?3)");
    if (!add) return failure(std::string("The report store cannot run a query: ") + sqlite3_errmsg(m_db));
    std::optional<Base::Error> error;
    // Most columns repeat a few values over many records: each value's key
    // is made once, and counted for its group while the counts are not kept.
    struct Met {
        std::string key;
        long long records = 0;
    };
    std::unordered_map<std::string, Met> met;
    std::unordered_map<std::string, long long> groups;
    constexpr std::size_t kMetMost = 1 << 16;
    Met missing;
    auto tally = [&](const Met& made) {
        if (bulk && made.records) groups[groupIdentityOfKey(made.key)] += made.records;
    };
    sqlite3_stmt* count =
        bulk ? kept("INSERT INTO group_counts (keyed, group_id, records) VALUES (?1, ?2, ?3)") : nullptr;
    if (bulk && !count)
        return failure(std::string("The report store cannot run a query: ") + sqlite3_errmsg(m_db));
    for (const auto& column : columns) {
        if (bulk)
            if (auto failed = run(Statement{}.add("DELETE FROM group_counts WHERE keyed = ?", column.id)))
                return failed;
        missing = {groupKey(column.recipe, std::nullopt), 0};
        met.clear();
        groups.clear();
        auto ran = run(
            Statement{}
                .add("SELECT r.seq, v.value FROM records r LEFT JOIN record_values v ON v.seq = "
                     "r.seq AND v.column_name = ?",
                     column.name)
                .add(" WHERE r.owner = ?", scope.owner)
                .add(" AND r.app = ?", scope.app)
                .add(" AND r.form = ?", form),
            [&](sqlite3_stmt* row) {
                if (error) return;
                Met* made = &missing;
                if (sqlite3_column_type(row, 1) != SQLITE_NULL) {
                    const auto value = sqliteText(sqlite3_column_value(row, 1));
                    auto found = met.find(std::string(value));
                    if (found == met.end()) {
                        if (met.size() >= kMetMost) {
                            for (const auto& [text, was] : met) tally(was);
                            met.clear();
                        }
                        found = met.emplace(std::string(value), Met{groupKey(column.recipe, value), 0}).first;
                    }
                    made = &found->second;
                }
                ++made->records;
                sqlite3_bind_int64(add, 1, sqlite3_column_int64(row, 0));
                sqlite3_bind_int64(add, 2, column.id);
                sqlite3_bind_blob(add, 3, made->key.data(), int(made->key.size()), SQLITE_STATIC);
                if (sqlite3_step(add) != SQLITE_DONE)
                    error = failure(std::string("The report store query failed: ") + sqlite3_errmsg(m_db));
                sqlite3_reset(add);
            });
        sqlite3_clear_bindings(add);
        if (ran) return ran;
        if (error) return error;
        if (!bulk) continue;
        tally(missing);
        for (const auto& [text, made] : met) tally(made);
        for (const auto& [identity, records] : groups) {
            sqlite3_bind_int64(count, 1, column.id);
            sqlite3_bind_blob(count, 2, identity.data(), int(identity.size()), SQLITE_STATIC);
            sqlite3_bind_int64(count, 3, records);
            const int step = sqlite3_step(count);
            sqlite3_reset(count);
            if (step != SQLITE_DONE)
                return failure(std::string("The report store query failed: ") + sqlite3_errmsg(m_db));
        }
        sqlite3_clear_bindings(count);
    }
    if (!bulk) return std::nullopt;
    for (const auto& column : columns) {
        Statement walk;
        walk.add(
                "INSERT INTO key_walk (keyed, order_key, seq) SELECT keyed, order_key, seq FROM column_keys "
                "WHERE keyed = ?",
                column.id)
            .add(" AND seq IN (SELECT r.seq FROM records r WHERE ")
            .append(scopeOf(scope, form));
        walk.add(") ORDER BY 2, 3");
        if (auto failed = run(walk)) return failed;
    }
    return std::nullopt;
}

Result<long long> ReportRecordStore::Impl::keyedColumn(const Scope& scope, const std::string& form,
                                                       const std::string& column, const KeyRecipe& recipe) {
    long long id = 0;
    std::string made;
    if (auto failed = findKeyedColumn(scope, form, column, id, made)) return Base::makeUnexpected(*failed);
    if (id && made == recipe.text()) {
        const Listing listed = listing("keys", id, scope, form);
        // Not yet: its pages are ordered in the query meanwhile.
        if (listed == Listing::making) return 0;
        if (listed == Listing::made) return id;
    }
    if (auto failed = transaction([&] { return makeKeyedColumn(scope, form, column, recipe, id); }))
        return Base::makeUnexpected(*failed);
    return id;
}

namespace {

// The forms whose listed keys a seed of this process is making, by file
// (or store in memory), application and form.
class KeyMakers {
public:
    using Key = std::tuple<std::string, std::string, std::string, std::string>;
    static KeyMakers& shared() {
        static auto& makers = *new KeyMakers();
        return makers;
    }
    void add(const Key& key) {
        std::lock_guard lock(m_mutex);
        ++m_making[key];
    }
    void remove(const Key& key) {
        std::lock_guard lock(m_mutex);
        if (--m_making[key] <= 0) m_making.erase(key);
    }
    bool making(const Key& key) {
        std::lock_guard lock(m_mutex);
        return m_making.contains(key);
    }

private:
    std::mutex m_mutex;
    std::map<Key, int> m_making;
};

// About how many records one part of a column's listed keys covers, and
// how many of its keys one part walks (each beside the one before).
constexpr long long kListedPartRecords = 4000;
constexpr std::size_t kWalkPartKeys = 16000;

}  // namespace

ReportRecordStore::Impl::Listing ReportRecordStore::Impl::listing(const char* kind, long long id,
                                                                  const Scope& scope,
                                                                  const std::string& form) {
    bool listed = false;
    // A file without the list (read only, from before it) lists nothing.
    if (run(Statement{}
                .add("SELECT 1 FROM keys_to_make WHERE kind = ?", std::string(kind))
                .add(" AND id = ?", id),
            [&](sqlite3_stmt*) { listed = true; }) ||
        !listed)
        return Listing::made;
    const std::string where =
        file.empty() ? std::to_string(reinterpret_cast<std::uintptr_t>(this)) : file.string();
    return KeyMakers::shared().making({where, scope.owner, scope.app, form}) ? Listing::making
                                                                             : Listing::left;
}

std::optional<Base::Error> ReportRecordStore::Impl::listKeysToMake(const Scope& scope,
                                                                   const ReportDefinition& report) {
    const std::string& form = report.formLinkName;
    auto list = [&](const char* kind, long long id) {
        return run(
            Statement{}
                .add("INSERT OR REPLACE INTO keys_to_make (kind, id, next_seq) VALUES (?", std::string(kind))
                .add(", ?, 0)", id));
    };
    for (const auto& column : report.columns) {
        if (seedKeys(column)) {
            const KeyRecipe recipe = keyRecipe(column, report.formDateFormat);
            long long id = 0;
            std::string made;
            if (auto error = findKeyedColumn(scope, form, column.linkName, id, made)) return error;
            if (!id || made != recipe.text()) {
                if (auto error = registerKeyedColumn(scope, form, column.linkName, recipe, id)) return error;
                if (auto error = list("keys", id)) return error;
            }
        }
        if (seedFolds(column)) {
            std::optional<SearchedColumn> searched;
            if (auto error = findSearchedColumn(scope, form, column.linkName, searched)) return error;
            if (searched) continue;
            long long id = 0;
            if (auto error = registerSearchedColumn(scope, form, column.linkName, id)) return error;
            if (auto error = list("texts", id)) return error;
        }
    }
    return std::nullopt;
}

// What makeListedKeys makes: a column's keys or texts, from a record number on.
struct ReportRecordStore::Impl::Listed {
    std::string kind;
    long long id = 0;
    long long next = 0;
    std::string column;
    std::string recipe;
};

// The columns whose keys are listed from the same record on (a seed's) are
// made together, a part of records at a time, each record's keys of them
// all beside each other; what is left of each (its walk) after, column by
// column.
std::optional<Base::Error> ReportRecordStore::Impl::makeListedKeysTogether(
    const Scope& scope, const std::string& form, const std::vector<Listed>& listed,
    const std::function<bool()>& goOn) {
    std::map<long long, std::vector<const Listed*>> together;
    for (const auto& entry : listed)
        if (entry.kind == "keys") together[entry.next].push_back(&entry);
    for (const auto& [first, entries] : together) {
        if (entries.size() < 2) continue;
        std::vector<ColumnToKey> columns;
        for (const auto* entry : entries)
            columns.push_back({entry->id, KeyRecipe::fromText(entry->recipe), entry->column});
        long long next = first;
        for (bool done = false; !done;) {
            if (goOn && !goOn()) return std::nullopt;
            auto failed = transaction([&]() -> std::optional<Base::Error> {
                // Another connection may have moved one of them since: each goes on on its own.
                for (const auto& column : columns) {
                    std::optional<long long> now;
                    if (auto error =
                            run(Statement{}.add("SELECT next_seq FROM keys_to_make WHERE kind = 'keys' AND "
                                                "id = ?",
                                                column.id),
                                [&](sqlite3_stmt* row) { now = sqlite3_column_int64(row, 0); }))
                        return error;
                    if (now != next) {
                        done = true;
                        return std::nullopt;
                    }
                }
                std::optional<long long> end;
                Statement after;
                after.add("SELECT r.seq FROM records r WHERE ").append(scopeOf(scope, form));
                after.add(" AND r.seq >= ?", next)
                    .add(" ORDER BY r.seq LIMIT 1 OFFSET ?", kListedPartRecords);
                if (auto error = run(after, [&](sqlite3_stmt* row) { end = sqlite3_column_int64(row, 0); }))
                    return error;
                long long last = -1;
                if (auto error = keyListedPart(scope, form, columns, next, end, last)) return error;
                if (last < 0) {
                    done = true;
                    return std::nullopt;
                }
                next = end ? *end : last + 1;
                for (const auto& column : columns)
                    if (auto error = run(Statement{}
                                             .add("UPDATE keys_to_make SET next_seq = ?", next)
                                             .add(" WHERE kind = 'keys' AND id = ?", column.id)))
                        return error;
                return std::nullopt;
            });
            if (failed) return failed;
            if (!done) letWaitingWritersIn();
        }
    }
    return std::nullopt;
}

std::optional<Base::Error> ReportRecordStore::Impl::makeListedKeys(const Scope& scope,
                                                                   const std::string& form,
                                                                   const std::function<bool()>& goOn) {
    std::vector<Listed> listed;
    if (auto error = run(
            Statement{}
                .add("SELECT t.kind, t.id, t.next_seq, coalesce(k.column_name, s.column_name), "
                     "coalesce(k.recipe, '') "
                     "FROM keys_to_make t LEFT JOIN keyed_columns k ON t.kind = 'keys' AND k.id = t.id "
                     "LEFT JOIN searched_columns s ON t.kind = 'texts' AND s.id = t.id "
                     "WHERE coalesce(k.owner, s.owner) = ?",
                     scope.owner)
                .add(" AND coalesce(k.app, s.app) = ?", scope.app)
                .add(" AND coalesce(k.form, s.form) = ?", form),
            [&](sqlite3_stmt* row) {
                listed.push_back({columnTextOf(row, 0), sqlite3_column_int64(row, 1),
                                  sqlite3_column_int64(row, 2), columnTextOf(row, 3), columnTextOf(row, 4)});
            }))
        return error;
    if (auto failed = makeListedKeysTogether(scope, form, listed, goOn)) return failed;
    if (goOn && !goOn()) return std::nullopt;
    for (auto& entry : listed) {
        // A column's keys walked in their order once its records' keys are
        // all made, read once and written a part at a time.
        ListedWalk walk;
        for (bool done = false; !done;) {
            if (goOn && !goOn()) return std::nullopt;
            auto failed = transaction([&]() -> std::optional<Base::Error> {
                // Where it stands now: another connection (a seed's last part
                // listing its records, another process making the same keys)
                // may have moved it back or ended it since.
                std::optional<long long> next;
                if (auto error = run(Statement{}
                                         .add("SELECT next_seq FROM keys_to_make WHERE kind = ?", entry.kind)
                                         .add(" AND id = ?", entry.id),
                                     [&](sqlite3_stmt* row) { next = sqlite3_column_int64(row, 0); }))
                    return error;
                if (!next) {
                    done = true;
                    return std::nullopt;
                }
                entry.next = *next;
                // The part ends before the record kListedPartRecords on; none: it is the last.
                std::optional<long long> end;
                Statement after;
                after.add("SELECT r.seq FROM records r WHERE ").append(scopeOf(scope, form));
                after.add(" AND r.seq >= ?", entry.next)
                    .add(" ORDER BY r.seq LIMIT 1 OFFSET ?", kListedPartRecords);
                if (auto error = run(after, [&](sqlite3_stmt* row) { end = sqlite3_column_int64(row, 0); }))
                    return error;
                Statement records;
                records.add(
                    " FROM records r LEFT JOIN record_values v ON v.seq = r.seq AND v.column_name = ?",
                    entry.column);
                records.add(" WHERE ").append(scopeOf(scope, form));
                records.add(" AND r.seq >= ?", entry.next);
                if (end) records.add(" AND r.seq < ?", *end);
                if (entry.kind == "keys") {
                    long long last = -1;
                    if (auto error = keyListedPart(
                            scope, form, {{entry.id, KeyRecipe::fromText(entry.recipe), entry.column}},
                            entry.next, end, last))
                        return error;
                    // None left to key: the part walks them.
                    if (last < 0) return walkListedPart(entry.id, walk, done);
                    walk.read = false;
                    entry.next = end ? *end : last + 1;
                } else {
                    // Each distinct text of the part found or added once,
                    // then every record pointed to its own in one statement.
                    ListedTexts texts;
                    Statement distinct;
                    distinct.add("SELECT DISTINCT 0, ?", entry.id).add(", v.value").append(records);
                    if (auto error = writeFolds(distinct, &texts)) return error;
                    Statement point;
                    point.add("INSERT INTO value_folds (seq, searched, text_id) SELECT r.seq, ?", entry.id)
                        .add(", plx_listed_text(v.value)")
                        .append(records);
                    point.add(
                        " ON CONFLICT (seq, searched) DO UPDATE SET text_id = excluded.text_id WHERE text_id "
                        "IS "
                        "NOT excluded.text_id");
                    m_listedTexts = &texts;
                    auto pointed = run(point);
                    m_listedTexts = nullptr;
                    if (pointed) return pointed;
                    done = !end;
                    if (done)
                        return run(Statement{}
                                       .add("DELETE FROM keys_to_make WHERE kind = ?", entry.kind)
                                       .add(" AND id = ?", entry.id));
                    entry.next = *end;
                }
                return run(Statement{}
                               .add("UPDATE keys_to_make SET next_seq = ?", entry.next)
                               .add(" WHERE kind = ?", entry.kind)
                               .add(" AND id = ?", entry.id));
            });
            if (failed) return failed;
            if (!done) letWaitingWritersIn();
        }
    }
    return std::nullopt;
}

// A listed column's keys as a part makes them: each value's key made once,
// and the records each key went to, counted by group as the part ends.
struct ReportRecordStore::Impl::ListedKeys {
    struct Met {
        std::string key;
        long long records = 0;
    };
    explicit ListedKeys(const KeyRecipe& made) : recipe(made), missing{groupKey(made, std::nullopt), 0} {}
    Met& of(std::optional<std::string_view> value) {
        if (!value) return missing;
        auto found = met.find(*value);
        if (found == met.end()) {
            if (met.size() >= kMetMost) {
                for (const auto& [text, was] : met) tally(was);
                met.clear();
            }
            found = met.emplace(std::string(*value), Met{groupKey(recipe, *value), 0}).first;
        }
        return found->second;
    }
    void tally(const Met& made) {
        if (made.records) groups[groupIdentityOfKey(made.key)] += made.records;
    }
    // Each group's records added (or taken, below zero) by the part.
    std::unordered_map<std::string, long long>& counted() {
        tally(missing);
        missing.records = 0;
        for (auto& [text, made] : met) {
            tally(made);
            made.records = 0;
        }
        return groups;
    }
    static constexpr std::size_t kMetMost = 1 << 16;
    KeyRecipe recipe;
    Met missing;
    // Found by the value as SQLite holds it, with no copy.
    std::unordered_map<std::string, Met, TextHash, std::equal_to<>> met;
    std::unordered_map<std::string, long long> groups;
    long long last = -1;
};

// plx_listed_key(column, seq, value): the key of the value for the part
// under way (Impl::keyListedPart) in its column's place, the record counted
// in its group.
void ReportRecordStore::Impl::listedKeyFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    auto* keys = static_cast<Impl*>(sqlite3_user_data(context))->m_listedKeys;
    const auto column = static_cast<std::size_t>(sqlite3_value_int64(argv[0]));
    if (!keys || column >= keys->size()) {
        sqlite3_result_error(context, "no listed keys are being made", -1);
        return;
    }
    auto& made = (*keys)[column];
    made.last = std::max(made.last, static_cast<long long>(sqlite3_value_int64(argv[1])));
    auto& met = made.of(sqlite3_value_type(argv[2]) == SQLITE_NULL ? std::nullopt
                                                                   : std::optional(sqliteText(argv[2])));
    ++met.records;
    sqlite3_result_blob(context, met.key.data(), int(met.key.size()), SQLITE_TRANSIENT);
}

std::optional<Base::Error> ReportRecordStore::Impl::keyListedPart(const Scope& scope, const std::string& form,
                                                                  std::vector<ColumnToKey> columns,
                                                                  long long from,
                                                                  std::optional<long long> end,
                                                                  long long& last) {
    last = -1;
    // In the order of the keys' table: a part's keys land each after the one before.
    std::sort(columns.begin(), columns.end(),
              [](const ColumnToKey& a, const ColumnToKey& b) { return a.id < b.id; });
    // The walk and the counts are this part's to keep: a part's keys counted
    // by group in one write each, walked once they are all made.
    const TriggersOff quiet(m_db);
    std::vector<ListedKeys> keys;
    keys.reserve(columns.size());
    for (const auto& column : columns) keys.emplace_back(column.recipe);
    std::optional<Base::Error> error;
    auto step = [&](sqlite3_stmt* stmt) {
        const int done = sqlite3_step(stmt);
        if (done != SQLITE_ROW && done != SQLITE_DONE && !error)
            error = failure(std::string("The report store query failed: ") + sqlite3_errmsg(m_db));
        return done == SQLITE_ROW;
    };
    Statement range;
    range.add(" AND r.seq >= ?", from);
    if (end) range.add(" AND r.seq < ?", *end);
    // Most parts meet no key made before them (written since the column was
    // listed, or by another recipe): all their keys go in one statement,
    // record by record.
    long long held = 0;
    Statement keyed;
    keyed.add("SELECT count(*) FROM column_keys WHERE seq >= ?", from);
    if (end) keyed.add(" AND seq < ?", *end);
    keyed.add(" AND keyed IN (");
    for (std::size_t c = 0; c < columns.size(); ++c) keyed.add(c ? ", ?" : "?", columns[c].id);
    keyed.add(")");
    if (auto failed = run(keyed, [&](sqlite3_stmt* row) { held = sqlite3_column_int64(row, 0); }))
        return failed;
    if (held == 0) {
        Statement add;
        add.add("WITH k(place, id, name) AS (VALUES ");
        for (std::size_t c = 0; c < columns.size(); ++c)
            add.add((c ? ", (" : "(") + std::to_string(c) + ", ?", columns[c].id)
                .add(", ?)", columns[c].name);
        add.add(
               ") INSERT INTO column_keys (seq, keyed, order_key) SELECT r.seq, k.id, "
               "plx_listed_key(k.place, "
               "r.seq, v.value) FROM records r CROSS JOIN k LEFT JOIN record_values v ON v.seq = r.seq AND "
               "v.column_name = k.name WHERE ")
            .append(scopeOf(scope, form));
        add.append(range);
        m_listedKeys = &keys;
        auto failed = run(add);
        m_listedKeys = nullptr;
        if (failed) return failed;
        for (const auto& made : keys) last = std::max(last, made.last);
    } else {
        const auto keeping = keepingAll();
        sqlite3_stmt* put = kept(
            "INSERT INTO column_keys (seq, keyed, order_key) VALUES (?1, ?2, ?3) ON CONFLICT (seq, keyed) DO "
            "NOTHING");
        sqlite3_stmt* found = kept("SELECT order_key FROM column_keys WHERE seq = ?1 AND keyed = ?2");
        sqlite3_stmt* rekey = kept("UPDATE column_keys SET order_key = ?3 WHERE seq = ?1 AND keyed = ?2");
        sqlite3_stmt* unwalk = kept("DELETE FROM key_walk WHERE seq = ?1 AND keyed = ?2 AND order_key = ?3");
        if (!put || !found || !rekey || !unwalk)
            return failure(std::string("The report store cannot run a query: ") + sqlite3_errmsg(m_db));
        auto bindKey = [](sqlite3_stmt* stmt, long long seq, long long column, const std::string& key) {
            sqlite3_bind_int64(stmt, 1, seq);
            sqlite3_bind_int64(stmt, 2, column);
            sqlite3_bind_blob(stmt, 3, key.data(), int(key.size()), SQLITE_STATIC);
        };
        for (std::size_t c = 0; c < columns.size() && !error; ++c) {
            const long long id = columns[c].id;
            Statement rows;
            rows.add(
                    "SELECT r.seq, v.value FROM records r LEFT JOIN record_values v ON v.seq = r.seq AND "
                    "v.column_name = ?",
                    columns[c].name)
                .add(" WHERE ")
                .append(scopeOf(scope, form));
            rows.append(range);
            auto ran = run(rows, [&](sqlite3_stmt* row) {
                if (error) return;
                const long long seq = sqlite3_column_int64(row, 0);
                last = std::max(last, seq);
                auto& made = keys[c].of(sqlite3_column_type(row, 1) == SQLITE_NULL
                                            ? std::nullopt
                                            : std::optional(sqliteText(sqlite3_column_value(row, 1))));
                bindKey(put, seq, id, made.key);
                step(put);
                sqlite3_reset(put);
                if (error) return;
                if (sqlite3_changes(m_db) > 0) {
                    ++made.records;
                    return;
                }
                // Kept where it is the same, else moved to its group and out of the walk.
                sqlite3_bind_int64(found, 1, seq);
                sqlite3_bind_int64(found, 2, id);
                std::optional<std::string> was;
                if (step(found)) {
                    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(found, 0));
                    was.emplace(bytes ? bytes : "", std::size_t(sqlite3_column_bytes(found, 0)));
                }
                sqlite3_reset(found);
                if (error || !was || *was == made.key) return;
                bindKey(rekey, seq, id, made.key);
                step(rekey);
                sqlite3_reset(rekey);
                bindKey(unwalk, seq, id, *was);
                step(unwalk);
                sqlite3_reset(unwalk);
                --keys[c].groups[groupIdentityOfKey(*was)];
                ++made.records;
            });
            if (ran && !error) error = ran;
        }
        for (sqlite3_stmt* stmt : {put, found, rekey, unwalk}) sqlite3_clear_bindings(stmt);
        if (error) return error;
    }
    if (last < 0) return std::nullopt;
    const auto keeping = keepingAll();
    sqlite3_stmt* count = kept(
        "INSERT INTO group_counts (keyed, group_id, records) VALUES (?1, ?2, ?3) ON CONFLICT (keyed, "
        "group_id) DO UPDATE SET records = records + excluded.records");
    if (!count) return failure(std::string("The report store cannot run a query: ") + sqlite3_errmsg(m_db));
    for (std::size_t c = 0; c < columns.size() && !error; ++c) {
        // In the counts' order: a column of a group a record (its own text) writes each beside the last.
        std::vector<std::pair<std::string_view, long long>> groups;
        for (const auto& [identity, added] : keys[c].counted())
            if (added) groups.emplace_back(identity, added);
        std::sort(groups.begin(), groups.end());
        for (const auto& [identity, added] : groups) {
            sqlite3_bind_int64(count, 1, columns[c].id);
            sqlite3_bind_blob(count, 2, identity.data(), int(identity.size()), SQLITE_STATIC);
            sqlite3_bind_int64(count, 3, added);
            step(count);
            sqlite3_reset(count);
            if (error) break;
        }
    }
    sqlite3_clear_bindings(count);
    if (error) return error;
    // Walked once every record is keyed, from the first this made on.
    for (const auto& column : columns)
        if (auto failed =
                run(Statement{}
                        .add("INSERT INTO keys_to_make (kind, id, next_seq) VALUES ('walk', ?", column.id)
                        .add(", ?) ON CONFLICT (kind, id) DO UPDATE SET next_seq = min(next_seq, "
                             "excluded.next_seq)",
                             from)))
            return failed;
    return std::nullopt;
}

std::optional<Base::Error> ReportRecordStore::Impl::walkListedPart(long long id, ListedWalk& walk,
                                                                   bool& done) {
    std::optional<long long> from;
    if (auto error =
            run(Statement{}.add("SELECT next_seq FROM keys_to_make WHERE kind = 'walk' AND id = ?", id),
                [&](sqlite3_stmt* row) { from = sqlite3_column_int64(row, 0); }))
        return error;
    // What another connection committed since this one last looked.
    long long version = 0;
    if (auto error = run(Statement{}.add("PRAGMA data_version"),
                         [&](sqlite3_stmt* row) { version = sqlite3_column_int64(row, 0); }))
        return error;
    if (from && !walk.read) {
        walk.read = true;
        walk.version = version;
        walk.walked = 0;
        walk.keys.clear();
        walk.bytes.clear();
        if (auto error = run(Statement{}
                                 .add("SELECT order_key, seq FROM column_keys WHERE seq >= ?", *from)
                                 .add(" AND keyed = ?", id),
                             [&](sqlite3_stmt* row) {
                                 const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 0));
                                 const auto size = std::size_t(sqlite3_column_bytes(row, 0));
                                 walk.keys.push_back({walk.bytes.size(), size, sqlite3_column_int64(row, 1)});
                                 if (bytes) walk.bytes.append(bytes, size);
                             }))
            return error;
        // As the walk orders them: the keys' bytes, then the record numbers.
        std::sort(walk.keys.begin(), walk.keys.end(),
                  [&](const ListedWalk::Key& a, const ListedWalk::Key& b) {
                      const int order = walk.keyOf(a).compare(walk.keyOf(b));
                      return order != 0 ? order < 0 : a.seq < b.seq;
                  });
    }
    if (from) {
        // Read in an earlier part and written to since by another connection,
        // a key is walked only while it is still as read: one changed since
        // was walked by its own write (the triggers).
        const bool asRead = version == walk.version;
        constexpr std::size_t kRows = 64;
        std::string many = "INSERT OR IGNORE INTO key_walk (keyed, order_key, seq) VALUES ";
        for (std::size_t r = 0; r < kRows; ++r)
            many += (r ? ", (?1, ?" : "(?1, ?") + std::to_string(2 + 2 * r) + ", ?" +
                    std::to_string(3 + 2 * r) + ")";
        const auto keeping = keepingAll();
        sqlite3_stmt* rows = asRead ? kept(many) : nullptr;
        sqlite3_stmt* one = kept(
            asRead ? "INSERT OR IGNORE INTO key_walk (keyed, order_key, seq) VALUES (?1, ?2, ?3)"
                   : "INSERT OR IGNORE INTO key_walk (keyed, order_key, seq) SELECT keyed, order_key, seq "
                     "FROM column_keys WHERE keyed = ?1 AND order_key = ?2 AND seq = ?3");
        if (!one || (asRead && !rows))
            return failure(std::string("The report store cannot run a query: ") + sqlite3_errmsg(m_db));
        const std::size_t until = std::min(walk.keys.size(), walk.walked + kWalkPartKeys);
        auto put = [&](sqlite3_stmt* stmt, std::size_t count) -> std::optional<Base::Error> {
            sqlite3_bind_int64(stmt, 1, id);
            for (std::size_t r = 0; r < count; ++r) {
                const auto& key = walk.keys[walk.walked + r];
                const std::string_view bytes = walk.keyOf(key);
                sqlite3_bind_blob(stmt, int(2 + 2 * r), bytes.data(), int(bytes.size()), SQLITE_STATIC);
                sqlite3_bind_int64(stmt, int(3 + 2 * r), key.seq);
            }
            const int step = sqlite3_step(stmt);
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            if (step != SQLITE_DONE)
                return failure(std::string("The report store query failed: ") + sqlite3_errmsg(m_db));
            walk.walked += count;
            return std::nullopt;
        };
        while (walk.walked < until) {
            const bool batch = rows && until - walk.walked >= kRows;
            if (auto failed = batch ? put(rows, kRows) : put(one, 1)) return failed;
        }
        if (walk.walked < walk.keys.size()) return std::nullopt;
    }
    done = true;
    return run(Statement{}.add("DELETE FROM keys_to_make WHERE kind IN ('keys', 'walk') AND id = ?", id));
}

struct ReportRecordStore::Impl::KeyWork {
    std::shared_ptr<Dispatch::DispatchQueue> queue =
        Dispatch::DispatchQueue::create("plexora.records.keys", Dispatch::DispatchQoS::utility);
    // The store is closing: the work stops at its next part.
    std::atomic<bool> closing{false};
};

bool ReportRecordStore::Impl::keysMissing(const Scope& scope, const ReportDefinition& report) {
    for (const auto& column : report.columns) {
        if (seedKeys(column)) {
            long long id = 0;
            std::string made;
            if (findKeyedColumn(scope, report.formLinkName, column.linkName, id, made)) return false;
            if (!id || made != keyRecipe(column, report.formDateFormat).text()) return true;
        }
        if (seedFolds(column)) {
            std::optional<SearchedColumn> searched;
            if (findSearchedColumn(scope, report.formLinkName, column.linkName, searched)) return false;
            if (!searched) return true;
        }
    }
    return false;
}

bool ReportRecordStore::Impl::hasListed(const Scope& scope, const std::string& form) {
    bool listed = false;
    run(Statement{}
            .add("SELECT 1 FROM keys_to_make t LEFT JOIN keyed_columns k ON t.kind = 'keys' AND k.id = t.id "
                 "LEFT JOIN searched_columns s ON t.kind = 'texts' AND s.id = t.id "
                 "WHERE coalesce(k.owner, s.owner) = ?",
                 scope.owner)
            .add(" AND coalesce(k.app, s.app) = ?", scope.app)
            .add(" AND coalesce(k.form, s.form) = ? LIMIT 1", form),
        [&](sqlite3_stmt*) { listed = true; });
    return listed;
}

namespace {

// What of a report's columns their keys and texts are made by: a column
// added to the definition, or another recipe, asks for them again.
std::string keptColumnsOf(const ReportDefinition& report) {
    std::string kept = report.linkName;
    for (const auto& column : report.columns) {
        if (seedKeys(column))
            kept += '\n' + column.linkName + '\t' + keyRecipe(column, report.formDateFormat).text();
        if (seedFolds(column)) kept += '\n' + column.linkName + "\tfolded";
    }
    return kept;
}

}  // namespace

void ReportRecordStore::Impl::keepKeysLater(const Scope& scope, const ReportDefinition& report) {
    if (file.empty() || m_readOnly || !m_keysKept) return;
    const std::string& form = report.formLinkName;
    // A seed of this process makes the form's keys already; asked again
    // once it is done, for the columns of this report its own lacks.
    if (KeyMakers::shared().making({file.string(), scope.owner, scope.app, form})) return;
    // So does a seed under way in another process (or left by one gone),
    // whose last part lists the columns it keeps, over every record there
    // then: asked again once it is done.
    if (seedUnderWay(scope)) return;
    if (!m_keptLater.emplace(scope.owner, scope.app, keptColumnsOf(report)).second) return;
    auto making = std::make_shared<MakingKeys>(*this, scope, form);
    if (keysMissing(scope, report))
        if (auto failed = transaction([&]() -> std::optional<Base::Error> {
                if (auto error = listKeysToMake(scope, report)) return error;
                return dropListedOfEmptyForm(scope, form);
            })) {
            printOnDebug("ReportRecordStore: a report's keys not listed: " +
                         (*failed)->localizedDescription());
            return;
        }
    if (hasListed(scope, form)) makeKeysLater(scope, form, std::move(making));
}

bool ReportRecordStore::Impl::seedUnderWay(const Scope& scope) {
    bool underWay = false;
    run(Statement{}
            .add("SELECT 1 FROM seed_progress WHERE owner = ?", scope.owner)
            .add(" AND app = ? LIMIT 1", scope.app),
        [&](sqlite3_stmt*) { underWay = true; });
    return underWay;
}

std::optional<Base::Error> ReportRecordStore::Impl::dropListedOfEmptyForm(const Scope& scope,
                                                                          const std::string& form) {
    bool held = false;
    Statement records;
    records.add("SELECT 1 FROM records r WHERE ").append(scopeOf(scope, form));
    // A seed under way (its records to come) lists its own columns to make.
    records.add(" UNION ALL SELECT 1 FROM seed_progress WHERE owner = ?", scope.owner)
        .add(" AND app = ? LIMIT 1", scope.app);
    if (auto error = run(records, [&](sqlite3_stmt*) { held = true; })) return error;
    if (held) return std::nullopt;
    for (const char* kind : {"keys", "walk", "texts"}) {
        const std::string table = std::string(kind) == "texts" ? "searched_columns" : "keyed_columns";
        if (auto error = run(Statement{}
                                 .add("DELETE FROM keys_to_make WHERE kind = ?", std::string(kind))
                                 .add(" AND id IN (SELECT id FROM " + table + " WHERE owner = ?", scope.owner)
                                 .add(" AND app = ?", scope.app)
                                 .add(" AND form = ?)", form)))
            return error;
    }
    return std::nullopt;
}

void ReportRecordStore::keepKeysOf(const Scope& scope, const ReportDefinition& report) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->keepKeysLater(scope, report);
}

void ReportRecordStore::Impl::makeKeysLater(const Scope& scope, const std::string& form,
                                            std::shared_ptr<MakingKeys> making) {
    if (file.empty() || m_readOnly) return;
    if (!making) making = std::make_shared<MakingKeys>(*this, scope, form);
    if (!m_keyWork) m_keyWork = std::make_shared<KeyWork>();
    m_keyWork->queue->async([weak = std::weak_ptr(m_keyWork), making = std::move(making), where = file, scope,
                             form]() mutable {
        // The pages walk the keys once this ends, whenever the queue lets the block go.
        const auto done = std::move(making);
        const auto work = weak.lock();
        if (!work || work->closing) return;
        // At the thread's own priority: a part holds the file's write lock, and at
        // idle priority a busy core would leave it holding it while a person's
        // write waits.
        Impl own(where);
        if (!own.isOpen() || own.isReadOnly()) return;
        own.exec("PRAGMA synchronous = NORMAL");
        if (auto failed = own.makeListedKeys(
                scope, form, [&] { return !work->closing.load() && !Dispatch::exitUnderWay(); }))
            printOnDebug("ReportRecordStore: a form's keys not made: " + (*failed)->localizedDescription());
    });
}

void ReportRecordStore::Impl::upgradeOlderKeys() {
    if (!m_olderKeys || file.empty() || m_readOnly) return;
    std::vector<std::tuple<std::string, std::string, std::string>> forms;
    run(Statement{}.add("SELECT DISTINCT k.owner, k.app, k.form FROM keys_to_make t JOIN keyed_columns k ON "
                        "t.kind = 'keys' "
                        "AND k.id = t.id"),
        [&](sqlite3_stmt* row) {
            forms.emplace_back(columnTextOf(row, 0), columnTextOf(row, 1), columnTextOf(row, 2));
        });
    for (const auto& [owner, app, form] : forms) makeKeysLater({owner, app}, form);
    if (!m_keyWork) m_keyWork = std::make_shared<KeyWork>();
    // Then the older table, a part at a time, and dropped once empty.
    m_keyWork->queue->async([weak = std::weak_ptr(m_keyWork), where = file] {
        const auto work = weak.lock();
        if (!work || work->closing) return;
        Impl own(where);
        if (!own.isOpen() || own.isReadOnly()) return;
        own.exec("PRAGMA synchronous = NORMAL");
        for (bool empty = false; !empty && !work->closing && !Dispatch::exitUnderWay();) {
            auto failed = own.transaction([&]() -> std::optional<Base::Error> {
                if (auto error = own.run(Statement{}.add("DELETE FROM older_keys WHERE seq <= (SELECT "
                                                         "max(seq) FROM (SELECT seq FROM older_keys "
                                                         "ORDER BY seq LIMIT 2000))")))
                    return error;
                empty = true;
                if (auto error = own.run(Statement{}.add("SELECT 1 FROM older_keys LIMIT 1"),
                                         [&](sqlite3_stmt*) { empty = false; }))
                    return error;
                if (empty) return own.run(Statement{}.add("DROP TABLE older_keys"));
                return std::nullopt;
            });
            if (failed) {
                printOnDebug("ReportRecordStore: older keys not dropped: " +
                             (*failed)->localizedDescription());
                return;
            }
        }
    });
}

void ReportRecordStore::waitForKeys() {
    m_impl->waitForKeyWork();
}

void ReportRecordStore::Impl::waitForKeyWork() {
    std::shared_ptr<KeyWork> work;
    {
        std::lock_guard lock(mutex);
        work = m_keyWork;
    }
    if (work) work->queue->sync([] {});
}

void ReportRecordStore::Impl::endKeyWork() {
    if (!m_keyWork) return;
    m_keyWork->closing = true;
    // Waits for the part under way; a queue stepped by hand runs nothing meanwhile.
    m_keyWork->queue->sync([] {});
    m_keyWork.reset();
}

// A seed's keys being made, as this process's own (listing() tells pages).
ReportRecordStore::Impl::MakingKeys::MakingKeys(const Impl& store, const Scope& scope,
                                                const std::string& form)
    : m_key(
          store.file.empty() ? std::to_string(reinterpret_cast<std::uintptr_t>(&store)) : store.file.string(),
          scope.owner, scope.app, form) {
    KeyMakers::shared().add(m_key);
}

ReportRecordStore::Impl::MakingKeys::~MakingKeys() {
    KeyMakers::shared().remove(m_key);
}

Result<KeyedOrder> ReportRecordStore::Impl::keyedOrder(const Scope& scope, const std::string& form,
                                                       const Shape& shape) {
    KeyedOrder keyed;
    if (!m_keysKept) return keyed;
    for (const auto& term : shape.orders) {
        auto id = keyedColumn(scope, form, term.linkName, term.recipe);
        // Slower, but the same page: its keys are made as the query reads.
        if (!id) {
            printOnDebug("ReportRecordStore: a column's keys not made, ordered in the query: " +
                         id.error()->localizedDescription());
            return KeyedOrder{};
        }
        if (*id == 0) return KeyedOrder{};
        keyed.keyed.push_back(*id);
    }
    return keyed;
}

}  // namespace RIRavaRodidirov::Reports
