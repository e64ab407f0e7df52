// Records added and edited: each write one transaction, a record's number
// never handed out twice, and a write a person started kept under its key
// in the same transaction, so that its retry is not made twice.

#include "RIRavaRodidirov/Report/ReportRecordStore+Impl.h"

#include "RIRavaRodidirov/WriteIdentity.h"

#include <algorithm>

namespace RIRavaRodidirov::Reports {

using namespace recordstore;

std::optional<Base::Error> ReportRecordStore::Impl::writeValues(long long seq,
                                                                const ReportRecordStore::Values& values) {
    for (const auto& [column, text] : values) {
        Statement value;
        value.add("INSERT OR REPLACE INTO record_values (seq, column_name, value) VALUES (?", seq)
            .add(", ?", column)
            .add(", ?)", text);
        if (auto failed = run(value)) return failed;
    }
    return std::nullopt;
}

std::optional<Base::Error> ReportRecordStore::Impl::nextSeqs(long long count, long long& first) {
    if (auto error = run(Statement{}.add("INSERT OR IGNORE INTO record_counter (id, last_seq) VALUES (1, "
                                         "(SELECT coalesce(max(seq), 0) "
                                         "FROM records))")))
        return error;
    if (auto error = run(Statement{}.add(
            "UPDATE record_counter SET last_seq = max(last_seq, (SELECT coalesce(max(seq), 0) FROM "
            "records)) + ? WHERE id = 1",
            count)))
        return error;
    long long last = 0;
    if (auto error = run(Statement{}.add("SELECT last_seq FROM record_counter WHERE id = 1"),
                         [&](sqlite3_stmt* stmt) { last = sqlite3_column_int64(stmt, 0); }))
        return error;
    first = last - count + 1;
    if (first <= 0) return failure("The report store has no record counter.");
    return std::nullopt;
}

writekeys::Statement ReportRecordStore::Impl::keyStatements() {
    return [this](const char* sql,
                  const std::vector<SQLiteValue>& params) -> Result<std::vector<std::vector<std::string>>> {
        if (!m_db) return Base::makeUnexpected(closedError());
        auto outcome = runSQLiteStatement(m_db, sql, params);
        if (!outcome)
            return Base::makeUnexpected(failure("The report store query failed: " + outcome.error()));
        return std::move(outcome->rows);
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
                                                    const KeyedWrite* keyed) {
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
                    if (auto failed = writeValues(seq, values)) return failed;
                    return refreshKeys(seq, seq, &values);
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
                                              const std::optional<std::string>& recordID) {
    return m_impl->insert(scope, formLinkName, values, recordID, nullptr);
}

Result<std::string> ReportRecordStore::insert(const Scope& scope, const std::string& formLinkName,
                                              const Values& values, const KeyedWrite& keyed) {
    return m_impl->insert(scope, formLinkName, values, std::nullopt, &keyed);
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

Result<Base::Unit> ReportRecordStore::update(const Scope& scope, const std::string& formLinkName,
                                             const std::vector<std::string>& recordIDs, const Values& values,
                                             const std::optional<KeyedWrite>& keyed) {
    std::lock_guard lock(m_impl->mutex);
    auto error = m_impl->transaction([&]() -> std::optional<Base::Error> {
        std::string answer;
        auto edit = [&](const std::optional<std::string>&, std::string&) -> std::optional<Base::Error> {
            for (const auto& recordID : recordIDs) {
                long long seq = 0;
                if (auto missing = sequenceOf(*m_impl, scope, formLinkName, recordID, seq)) return missing;
                if (auto failed = m_impl->writeValues(seq, values)) return failed;
                // Only the columns written can have other keys.
                if (auto failed = m_impl->refreshKeys(seq, seq, &values)) return failed;
            }
            return std::nullopt;
        };
        return onceForKey(*m_impl, keyed ? &*keyed : nullptr,
                          keyed ? editDigest(scope, formLinkName, recordIDs, &values) : std::string(), answer,
                          edit);
    });
    if (error) return Base::makeUnexpected(*error);
    return Base::Unit{};
}

}  // namespace RIRavaRodidirov::Reports
