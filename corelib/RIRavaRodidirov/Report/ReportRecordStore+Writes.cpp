// Records added and edited: each write one transaction, a record's number
// never handed out twice, and a write a person started kept under its key
// in the same transaction, so that its retry is not made twice.

#include "RIRavaRodidirov/Report/ReportRecordStore+Impl.h"

#include "RIRavaRodidirov/Form/StoredChoices.h"
#include "RIRavaRodidirov/WriteIdentity.h"

#include <algorithm>
#include <map>
#include <set>

namespace RIRavaRodidirov::Reports {

using namespace recordstore;

std::optional<Base::Error> ReportRecordStore::Impl::writeValues(long long seq,
                                                                const ReportRecordStore::Values& values) {
    if (values.empty()) return std::nullopt;
    // A new record's values in one statement, its rows in their order: a
    // column named twice keeps its last.
    Statement value;
    value.add("INSERT INTO record_values (seq, column_name, value) VALUES ");
    for (std::size_t i = 0; i < values.size(); ++i)
        value.add(i ? ", (?" : "(?", seq).add(", ?", values[i].first).add(", ?)", values[i].second);
    value.add(" ON CONFLICT (seq, column_name) DO UPDATE SET value = excluded.value");
    return run(value);
}

std::optional<Base::Error> ReportRecordStore::Impl::nextSeqs(long long count, long long& first) {
    // The counter made at the newest record when missing, and moved past
    // every number it handed out and every record held; read back by a
    // statement of its own (a RETURNING clause costs a table of its rows).
    if (auto error = run(Statement{}
                             .add("INSERT INTO record_counter (id, last_seq) VALUES (1, (SELECT "
                                  "coalesce(max(seq), 0) FROM records) + ?1)",
                                  count)
                             .add(" ON CONFLICT (id) DO UPDATE SET last_seq = max(last_seq + ?1, "
                                  "excluded.last_seq)")))
        return error;
    long long last = 0;
    if (auto error = run(Statement{}.add("SELECT last_seq FROM record_counter WHERE id = 1"),
                         [&](sqlite3_stmt* stmt) { last = sqlite3_column_int64(stmt, 0); }))
        return error;
    first = last - count + 1;
    if (first <= 0) return failure("The report store has no record counter.");
    return std::nullopt;
}

namespace {

// The field a column belongs to: "Name.first", "Rows.2.Cell" and
// "Priority#choices" are parts of "Name", "Rows" and "Priority".
std::string_view fieldOfColumn(std::string_view column) {
    if (const auto kept = storedChoicesColumn(column)) column = *kept;
    return column.substr(0, column.find('.'));
}

// A JSON list of numbers, or of names as they are (bytes past ASCII kept:
// SQLite's JSON reads them as they come).
std::string seqList(const std::vector<long long>& seqs) {
    std::string out = "[";
    for (std::size_t i = 0; i < seqs.size(); ++i) out += (i ? "," : "") + std::to_string(seqs[i]);
    return out + "]";
}

template <class Names>
std::string nameList(const Names& names) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "[";
    for (const auto& name : names) {
        if (out.size() > 1) out += ',';
        out += '"';
        for (const unsigned char c : std::string_view(name)) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += char(c);
            } else if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += char(c);
            }
        }
        out += '"';
    }
    return out + "]";
}

using FieldSet = std::set<std::string, std::less<>>;

// What an edit does not send of the fields it replaces goes: a field's own
// column, its kept choices and its parts ("F.part", "F.2.cell"). The
// records' few column names are read and only those to go are deleted,
// most often none: a read costs less than a delete that finds nothing.
// Each column removed is told in `changed`.
template <class Store>
std::optional<Base::Error> removeUnsent(Store& impl, const std::string& seqs, std::optional<long long> one,
                                        const std::vector<std::string_view>& sent, const FieldSet& replaced,
                                        ReportRecordStore::Values& changed) {
    const std::string choices = storedChoicesName("");
    auto goes = [&](std::string_view column) {
        if (std::find(sent.begin(), sent.end(), column) != sent.end()) return false;
        for (const auto& field : replaced) {
            if (!column.starts_with(field)) continue;
            const auto rest = column.substr(field.size());
            if (rest.empty() || rest == choices || rest.front() == '.') return true;
        }
        return false;
    };
    std::vector<std::pair<long long, std::string>> gone;
    // One record's by its number (a list's IN costs a table of its numbers).
    Statement names;
    if (one)
        names.add("SELECT seq, column_name FROM record_values WHERE seq = ?", *one);
    else
        names.add("SELECT seq, column_name FROM record_values WHERE seq IN (SELECT value FROM json_each(?))",
                  seqs);
    if (auto failed = impl.run(names, [&](sqlite3_stmt* row) {
            const auto column = columnView(row, 1);
            if (goes(column)) gone.emplace_back(sqlite3_column_int64(row, 0), std::string(column));
        }))
        return failed;
    for (auto& [seq, column] : gone) {
        if (auto failed = impl.run(Statement{}
                                       .add("DELETE FROM record_values WHERE seq = ?", seq)
                                       .add(" AND column_name = ?", column)))
            return failed;
        const bool told = std::any_of(changed.begin(), changed.end(),
                                      [&](const auto& named) { return named.first == column; });
        if (!told) changed.emplace_back(std::move(column), std::string());
    }
    return std::nullopt;
}

}  // namespace

std::optional<Base::Error> ReportRecordStore::Impl::editRecords(const std::vector<long long>& seqs,
                                                                const ReportRecordStore::Values& values,
                                                                const EditOptions& options) {
    if (seqs.empty()) return std::nullopt;
    FieldSet fields(options.replacing.begin(), options.replacing.end());
    for (const auto& [column, text] : values) fields.emplace(fieldOfColumn(column));
    long long turn = 0;
    if (auto failed = turnOf(options, turn)) return failed;
    // The fields each record holds a later change of, left as they are: a
    // change taking a new turn is the latest, but an attempt's retry or a
    // given turn may be older than what a record holds.
    std::map<long long, FieldSet> later;
    if (turn > 0 && (!options.ordered || !options.attempt.empty())) {
        Statement held;
        held.add("SELECT seq, field FROM field_turns WHERE seq IN (SELECT value FROM json_each(?))",
                 seqList(seqs))
            .add(" AND turn > ?", turn);
        if (auto failed = run(held, [&](sqlite3_stmt* row) {
                later[sqlite3_column_int64(row, 0)].insert(columnText(row, 1));
            }))
            return failed;
    }
    if (options.attemptOrder > 0)
        for (const auto seq : seqs)
            for (const auto& field : fields)
                if (const auto at = m_attemptsTaken.find({seq, field});
                    at != m_attemptsTaken.end() && at->second > options.attemptOrder)
                    later[seq].insert(field);
    // Records alike in what they leave are written together: most often all.
    std::map<FieldSet, std::vector<long long>> alike;
    for (const auto seq : seqs) {
        const auto found = later.find(seq);
        alike[found == later.end() ? FieldSet() : found->second].push_back(seq);
    }
    // Each group in the records' order: its rows of every table keyed by
    // record are written in the order of their pages.
    for (auto& [left, group] : alike) std::sort(group.begin(), group.end());
    for (const auto& [left, group] : alike) {
        const auto takes = [&left](std::string_view field) { return !left.count(field); };
        const std::string list = seqList(group);
        ReportRecordStore::Values changed;
        std::vector<std::string_view> sent;
        // One record's values a statement each, the columns changed told by
        // the rows each wrote (a RETURNING clause costs a table of its rows,
        // more than one record's few statements).
        if (group.size() == 1) {
            for (const auto& [column, text] : values) {
                if (!takes(fieldOfColumn(column))) continue;
                sent.push_back(column);
                Statement write;
                write.add("INSERT INTO record_values (seq, column_name, value) VALUES (?", group.front())
                    .add(", ?", column)
                    .add(", ?)", text)
                    .add(
                        " ON CONFLICT (seq, column_name) DO UPDATE SET value = excluded.value WHERE value IS "
                        "NOT excluded.value");
                if (auto failed = run(write)) return failed;
                const bool told = std::any_of(changed.begin(), changed.end(),
                                              [&](const auto& named) { return named.first == column; });
                if (sqlite3_changes(m_db) > 0 && !told) changed.emplace_back(column, std::string());
            }
        }
        // Many records' values taken in one statement, each record's rows
        // together and in the order sent (a column named twice keeps its
        // last); the columns it changed come back, a value as it was is not
        // written.
        Statement write;
        write.add(
            "INSERT INTO record_values (seq, column_name, value) SELECT s.value, c.column1, c.column2 FROM "
            "json_each(?) s CROSS JOIN (VALUES ",
            list);
        for (const auto& [column, text] : values) {
            if (group.size() == 1 || !takes(fieldOfColumn(column))) continue;
            write.add(sent.empty() ? "(?" : ", (?", column).add(", ?)", text);
            sent.push_back(column);
        }
        write.add(
            ") c WHERE true ON CONFLICT (seq, column_name) DO UPDATE SET value = excluded.value "
            "WHERE value IS NOT excluded.value RETURNING column_name");
        if (group.size() > 1 && !sent.empty())
            if (auto failed = run(write, [&](sqlite3_stmt* row) {
                    const auto column = columnView(row, 0);
                    const bool told = std::any_of(changed.begin(), changed.end(),
                                                  [&](const auto& named) { return named.first == column; });
                    if (!told) changed.emplace_back(std::string(column), std::string());
                }))
                return failed;
        // What the edit does not send of a field it replaces is removed.
        FieldSet replaced;
        const bool merged = options.columns == EditOptions::Columns::mergedIn;
        for (const auto& field :
             merged ? FieldSet(options.replacing.begin(), options.replacing.end()) : fields)
            if (takes(field)) replaced.insert(field);
        if (!replaced.empty())
            if (auto failed =
                    removeUnsent(*this, list, group.size() == 1 ? std::optional(group.front()) : std::nullopt,
                                 sent, replaced, changed))
                return failed;
        if (turn > 0) {
            FieldSet turned;
            for (const auto& field : fields)
                if (takes(field)) turned.insert(field);
            if (auto failed = keepFieldTurns(list, nameList(turned), turn)) return failed;
        }
        if (options.attemptOrder > 0)
            for (const auto seq : group)
                for (const auto& field : fields)
                    if (takes(field)) m_attemptsTaking.push_back({{seq, field}, options.attemptOrder});
        // Only the columns changed can have other keys.
        if (changed.empty()) continue;
        if (auto failed = group.size() == 1 ? refreshKeys(group.front(), group.front(), &changed)
                                            : refreshKeys(list, &changed))
            return failed;
    }
    return std::nullopt;
}

std::optional<Base::Error> ReportRecordStore::Impl::turnOf(const EditOptions& options, long long& turn) {
    turn = 0;
    if (options.ordered) {
        auto taken = writekeys::takeTurn(keyStatements(), options.attempt);
        if (!taken) return taken.error();
        turn = *taken;
    } else if (options.turn > 0) {
        // A given turn keeps the store's own past it.
        if (auto raised = writekeys::keepTurn(keyStatements(), options.turn); !raised) return raised.error();
        turn = options.turn;
    }
    return std::nullopt;
}

std::optional<Base::Error> ReportRecordStore::Impl::keepFieldTurns(const std::string& seqs,
                                                                   const std::string& fields,
                                                                   long long turn) {
    Statement turned;
    turned.add("INSERT INTO field_turns (seq, field, turn) SELECT s.value, f.value, ?", turn)
        .add(" FROM json_each(?) s", seqs)
        .add(" CROSS JOIN json_each(?) f", fields)
        .add(" WHERE true ON CONFLICT (seq, field) DO UPDATE SET turn = excluded.turn");
    return run(turned);
}

writekeys::Statement ReportRecordStore::Impl::keyStatements() {
    return [this](const char* sql,
                  const std::vector<SQLiteValue>& params) -> Result<std::vector<std::vector<std::string>>> {
        if (!m_db) return Base::makeUnexpected(closedError());
        // The few statements of the keys and turns, run by every keyed or
        // ordered write, are kept prepared as the store's own are; one
        // stepping already (none is), or one that cannot be kept, runs on
        // its own.
        sqlite3_stmt* stmt = kept(sql);
        if (!stmt) {
            auto outcome = runSQLiteStatement(m_db, sql, params);
            if (!outcome)
                return Base::makeUnexpected(failure("The report store query failed: " + outcome.error()));
            return std::move(outcome->rows);
        }
        for (std::size_t i = 0; i < params.size(); ++i) {
            const int index = int(i + 1);
            const auto& value = params[i];
            if (const auto* text = std::get_if<std::string>(&value))
                sqlite3_bind_text(stmt, index, text->data(), int(text->size()), SQLITE_STATIC);
            else if (const auto* number = std::get_if<long long>(&value))
                sqlite3_bind_int64(stmt, index, *number);
            else if (const auto* real = std::get_if<double>(&value))
                sqlite3_bind_double(stmt, index, *real);
            else if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&value))
                sqlite3_bind_blob(stmt, index, bytes->data(), int(bytes->size()), SQLITE_STATIC);
            else
                sqlite3_bind_null(stmt, index);
        }
        std::vector<std::vector<std::string>> rows;
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
            auto& row = rows.emplace_back();
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) row.push_back(columnText(stmt, c));
        }
        std::string message;
        if (step != SQLITE_DONE) {
            const int primary = step & 0xff;
            message = primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_PROTOCOL
                          ? std::string(sqliteBusyMessage)
                          : std::string(sqlite3_errmsg(m_db));
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (step != SQLITE_DONE)
            return Base::makeUnexpected(failure("The report store query failed: " + message));
        return rows;
    };
}

namespace {

// What an edit of records was sent with, as the store's digest of it.
std::string editDigest(const ReportRecordStore::Scope& scope, const std::string& form,
                       const std::vector<std::string>& recordIDs, const ReportRecordStore::Values* values) {
    WriteBody body{scope.owner, scope.app, form};
    body.add(recordIDs);
    if (values)
        for (const auto& [column, text] : *values) body.add(column).add(text);
    return writeDigest(body.text());
}

// Inside a write's transaction: the edit once per key (WriteOnce.h), told
// what an earlier write of the same entry made; unkeyed, every time (and
// its digest is not made).
template <class Store, class Edit>
std::optional<Base::Error> onceForKey(Store& impl, const ReportRecordStore::KeyedWrite* keyed,
                                      const std::string& digest, std::string& answer, Edit&& edit) {
    if (!keyed) return edit(std::optional<std::string>(), answer);
    auto made = writekeys::once(impl.keyStatements(), {keyed->key, keyed->kind, digest},
                                [&](const std::optional<std::string>& earlier) -> Result<std::string> {
                                    std::string out;
                                    if (auto failed = edit(earlier, out))
                                        return Base::makeUnexpected(*failed);
                                    return out;
                                });
    if (!made) return made.error();
    answer = *made;
    return std::nullopt;
}

}  // namespace

Result<std::string> ReportRecordStore::Impl::insert(const Scope& scope, const std::string& formLinkName,
                                                    const Values& values,
                                                    const std::optional<std::string>& recordID,
                                                    const KeyedWrite* keyed, const EditOptions& options) {
    std::lock_guard lock(mutex);
    if (!isOpen()) return Base::makeUnexpected(failure("The report store is not open."));
    std::string madeID;
    auto error = transaction([&]() -> std::optional<Base::Error> {
        auto make = [&](const std::optional<std::string>& earlier,
                        std::string& made) -> std::optional<Base::Error> {
            // A correction of an entry whose record was made: that record, edited.
            if (earlier) {
                long long seq = 0;
                Statement find;
                find.add("SELECT seq FROM records r WHERE ").append(scopeOf(scope, formLinkName));
                find.add(" AND r.record_id = ?", *earlier);
                if (auto failed = run(find, [&](sqlite3_stmt* row) { seq = sqlite3_column_int64(row, 0); }))
                    return failed;
                if (seq != 0) {
                    made = *earlier;
                    return editRecords({seq}, values, options);
                }
            }
            if (recordID) {
                // Made before (a retry after the answer was lost): nothing more to do.
                bool held = false;
                Statement find;
                find.add("SELECT 1 FROM records r WHERE ").append(scopeOf(scope, formLinkName));
                find.add(" AND r.record_id = ?", *recordID);
                if (auto failed = run(find, [&](sqlite3_stmt*) { held = true; })) return failed;
                made = *recordID;
                if (held) return std::nullopt;
            }
            long long next = 0;
            if (auto failed = nextSeq(next)) return failed;
            if (!recordID) made = std::to_string(4500000000000000LL + next);
            Statement record;
            record.add("INSERT INTO records (seq, owner, app, form, record_id) VALUES (?", next)
                .add(", ?", scope.owner)
                .add(", ?", scope.app)
                .add(", ?", formLinkName)
                .add(", ?)", made);
            if (auto failed = run(record)) return failed;
            if (auto failed = writeValues(next, values)) return failed;
            // An attempt's record keeps its turn: the attempt's retry, an
            // edit of it, then loses to every change made after it.
            if (options.ordered && !options.attempt.empty()) {
                long long turn = 0;
                if (auto failed = turnOf(options, turn)) return failed;
                FieldSet fields(options.replacing.begin(), options.replacing.end());
                for (const auto& [column, text] : values) fields.emplace(fieldOfColumn(column));
                if (auto failed = keepFieldTurns(seqList({next}), nameList(fields), turn)) return failed;
            }
            return refreshKeys(next, next);
        };
        return onceForKey(*this, keyed, keyed ? editDigest(scope, formLinkName, {}, &values) : std::string(),
                          madeID, make);
    });
    if (error) return Base::makeUnexpected(*error);
    return madeID;
}

Result<std::string> ReportRecordStore::insert(const Scope& scope, const std::string& formLinkName,
                                              const Values& values,
                                              const std::optional<std::string>& recordID,
                                              const EditOptions& options) {
    return m_impl->insert(scope, formLinkName, values, recordID, nullptr, options);
}

Result<std::string> ReportRecordStore::insert(const Scope& scope, const std::string& formLinkName,
                                              const Values& values, const KeyedWrite& keyed,
                                              const EditOptions& options) {
    return m_impl->insert(scope, formLinkName, values, std::nullopt, &keyed, options);
}

long long ReportRecordStore::latestTurn() {
    std::lock_guard lock(m_impl->mutex);
    // Asked after every read: a file another program holds is not waited for.
    if (!m_impl->isOpen() || statementFindsStoreHeld(m_impl->file)) return 0;
    const auto latest = writekeys::latestTurn(m_impl->keyStatements());
    return latest ? *latest : 0;
}

Result<std::string> ReportRecordStore::reserveRecordID() {
    std::lock_guard lock(m_impl->mutex);
    if (!m_impl->isOpen()) return Base::makeUnexpected(failure("The report store is not open."));
    long long next = 0;
    if (auto error = m_impl->transaction([&] { return m_impl->nextSeq(next); }))
        return Base::makeUnexpected(*error);
    return std::to_string(4500000000000000LL + next);
}

namespace {

Base::Error unknownRecord(const std::string& recordID) {
    return Base::makeError<Base::GenericError>("No record \"" + recordID + "\" exists.");
}

template <class Store>
std::optional<Base::Error> sequenceOf(Store& impl, const ReportRecordStore::Scope& scope,
                                      const std::string& form, const std::string& recordID, long long& seq) {
    seq = 0;
    Statement find;
    find.add("SELECT seq FROM records r WHERE ");
    find.append(scopeOf(scope, form));
    find.add(" AND r.record_id = ?", recordID);
    if (auto error = impl.run(find, [&](sqlite3_stmt* stmt) { seq = sqlite3_column_int64(stmt, 0); }))
        return error;
    if (seq == 0) return unknownRecord(recordID);
    return std::nullopt;
}

}  // namespace

Result<ReportRecordStore::Values> ReportRecordStore::values(const Scope& scope,
                                                            const std::string& formLinkName,
                                                            const std::string& recordID) {
    std::lock_guard lock(m_impl->mutex);
    long long seq = 0;
    if (auto error = sequenceOf(*m_impl, scope, formLinkName, recordID, seq))
        return Base::makeUnexpected(*error);
    Values found;
    Statement read;
    read.add("SELECT column_name, value FROM record_values WHERE seq = ?", seq);
    if (auto error = m_impl->run(read, [&](sqlite3_stmt* stmt) {
            found.emplace_back(columnText(stmt, 0), columnText(stmt, 1));
        })) {
        return Base::makeUnexpected(*error);
    }
    return found;
}

Result<Base::Unit> ReportRecordStore::remove(const Scope& scope, const std::string& formLinkName,
                                             const std::vector<std::string>& recordIDs,
                                             const std::optional<KeyedWrite>& keyed) {
    std::lock_guard lock(m_impl->mutex);
    auto error = m_impl->transaction([&]() -> std::optional<Base::Error> {
        std::string answer;
        const auto digest = keyed ? editDigest(scope, formLinkName, recordIDs, nullptr) : std::string();
        auto edit = [&](const std::optional<std::string>&, std::string&) -> std::optional<Base::Error> {
            for (const auto& recordID : recordIDs) {
                long long seq = 0;
                // A record named twice was removed by its first mention.
                if (auto missing = sequenceOf(*m_impl, scope, formLinkName, recordID, seq)) {
                    if (std::count(recordIDs.begin(), recordIDs.end(), recordID) > 1) continue;
                    return missing;
                }
                if (auto failed = m_impl->dropKeys(seq, seq)) return failed;
                if (auto failed = m_impl->run(Statement{}.add("DELETE FROM records WHERE seq = ?", seq)))
                    return failed;
            }
            return std::nullopt;
        };
        return onceForKey(*m_impl, keyed ? &*keyed : nullptr, digest, answer, edit);
    });
    if (error) return Base::makeUnexpected(*error);
    return Base::Unit{};
}

Result<std::vector<std::string>> ReportRecordStore::duplicate(const Scope& scope,
                                                              const std::string& formLinkName,
                                                              const std::vector<std::string>& recordIDs,
                                                              const std::optional<KeyedWrite>& keyed) {
    std::lock_guard lock(m_impl->mutex);
    std::vector<std::string> copies;
    // The copies' IDs, kept with the key one to a line.
    std::string answer;
    const auto digest = keyed ? editDigest(scope, formLinkName, recordIDs, nullptr) : std::string();
    auto error = m_impl->transaction([&]() -> std::optional<Base::Error> {
        auto copy = [&](const std::optional<std::string>&, std::string& made) -> std::optional<Base::Error> {
            for (const auto& recordID : recordIDs) {
                long long seq = 0;
                if (auto missing = sequenceOf(*m_impl, scope, formLinkName, recordID, seq)) return missing;
                long long next = 0;
                if (auto failed = m_impl->nextSeq(next)) return failed;
                std::string copyID = std::to_string(4500000000000000LL + next);
                Statement record;
                record.add("INSERT INTO records (seq, owner, app, form, record_id) VALUES (?", next)
                    .add(", ?", scope.owner)
                    .add(", ?", scope.app)
                    .add(", ?", formLinkName)
                    .add(", ?)", copyID);
                if (auto failed = m_impl->run(record)) return failed;
                Statement values;
                values.add("INSERT INTO record_values (seq, column_name, value) SELECT ?", next)
                    .add(", column_name, value FROM record_values WHERE seq = ?", seq);
                if (auto failed = m_impl->run(values)) return failed;
                if (auto failed = m_impl->refreshKeys(next, next)) return failed;
                made += (made.empty() ? "" : "\n") + copyID;
            }
            return std::nullopt;
        };
        return onceForKey(*m_impl, keyed ? &*keyed : nullptr, digest, answer, copy);
    });
    if (error) return Base::makeUnexpected(*error);
    for (std::size_t at = 0; at < answer.size();) {
        const auto end = std::min(answer.find('\n', at), answer.size());
        copies.push_back(answer.substr(at, end - at));
        at = end + 1;
    }
    return copies;
}

namespace {

// Records' edits in one transaction. Refusing, one unknown ID fails the
// whole edit; else the records gone are left out and the answer is their
// IDs, one a line, kept with the key so that a retry answers the same.
enum class GoneRecords { refuse, leaveOut };

template <class Store>
Result<std::string> editStored(Store& impl, const ReportRecordStore::Scope& scope,
                               const std::string& formLinkName, const std::vector<std::string>& recordIDs,
                               const ReportRecordStore::Values& values,
                               const std::optional<ReportRecordStore::KeyedWrite>& keyed,
                               const RecordEditOptions& options, GoneRecords gone) {
    std::lock_guard lock(impl.mutex);
    std::string answer;
    auto error = impl.transaction([&]() -> std::optional<Base::Error> {
        auto edit = [&](const std::optional<std::string>&, std::string& out) -> std::optional<Base::Error> {
            // Every record's number in one read.
            std::map<std::string, long long, std::less<>> found;
            Statement find;
            // The IDs drive the join: each found by the records' own index of IDs.
            find.add("SELECT r.record_id, r.seq FROM json_each(?) j CROSS JOIN records r ON ",
                     nameList(recordIDs))
                .append(scopeOf(scope, formLinkName));
            find.add(" AND r.record_id = j.value");
            if (auto failed = impl.run(find, [&](sqlite3_stmt* row) {
                    found.emplace(columnText(row, 0), sqlite3_column_int64(row, 1));
                }))
                return failed;
            std::vector<long long> seqs;
            seqs.reserve(recordIDs.size());
            for (const auto& recordID : recordIDs) {
                const auto at = found.find(recordID);
                if (at == found.end()) {
                    if (gone == GoneRecords::refuse) return unknownRecord(recordID);
                    out += (out.empty() ? "" : "\n") + recordID;
                    continue;
                }
                if (std::find(seqs.begin(), seqs.end(), at->second) == seqs.end()) seqs.push_back(at->second);
            }
            if (seqs.empty()) return std::nullopt;
            return impl.editRecords(seqs, values, options);
        };
        return onceForKey(impl, keyed ? &*keyed : nullptr,
                          keyed ? editDigest(scope, formLinkName, recordIDs, &values) : std::string(), answer,
                          edit);
    });
    if (error) return Base::makeUnexpected(*error);
    return answer;
}

}  // namespace

Result<Base::Unit> ReportRecordStore::update(const Scope& scope, const std::string& formLinkName,
                                             const std::vector<std::string>& recordIDs, const Values& values,
                                             const std::optional<KeyedWrite>& keyed,
                                             const EditOptions& options) {
    auto edited =
        editStored(*m_impl, scope, formLinkName, recordIDs, values, keyed, options, GoneRecords::refuse);
    if (!edited) return Base::makeUnexpected(edited.error());
    return Base::Unit{};
}

Result<std::vector<std::string>> ReportRecordStore::updateExisting(
    const Scope& scope, const std::string& formLinkName, const std::vector<std::string>& recordIDs,
    const Values& values, const std::optional<KeyedWrite>& keyed, const EditOptions& options) {
    auto edited =
        editStored(*m_impl, scope, formLinkName, recordIDs, values, keyed, options, GoneRecords::leaveOut);
    if (!edited) return Base::makeUnexpected(edited.error());
    std::vector<std::string> gone;
    for (std::size_t at = 0; at < edited->size();) {
        const auto end = std::min(edited->find('\n', at), edited->size());
        gone.push_back(edited->substr(at, end - at));
        at = end + 1;
    }
    return gone;
}

}  // namespace RIRavaRodidirov::Reports
