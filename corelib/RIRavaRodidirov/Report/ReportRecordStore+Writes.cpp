// Records added and edited: each write one transaction, a record's number
// never handed out twice, and a write a person started kept under its key
// in the same transaction, so that its retry is not made twice.

#include "RIRavaRodidirov/Report/ReportRecordStore+Impl.h"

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

Result<std::string> ReportRecordStore::Impl::insert(const Scope& scope, const std::string& formLinkName,
                                                    const Values& values,
                                                    const std::optional<std::string>& recordID,
                                                    const KeyedWrite* keyed) {
    std::lock_guard lock(mutex);
    if (!isOpen()) return Base::makeUnexpected(failure("The report store is not open."));
    std::string madeID;
    auto error = transaction([&]() -> std::optional<Base::Error> {
        if (keyed) {
            // Kept before: the retry of a write whose answer was lost.
            bool held = false;
            Statement find;
            find.add("SELECT answer FROM write_keys WHERE write_key = ?", keyed->key)
                .add(" AND kind = ?", keyed->kind);
            if (auto failed = run(find, [&](sqlite3_stmt* row) {
                    held = true;
                    madeID = columnText(row, 0);
                }))
                return failed;
            if (held) return std::nullopt;
        }
        if (recordID) {
            // Made before (a retry after the answer was lost): nothing more to do.
            bool held = false;
            Statement find;
            find.add("SELECT 1 FROM records r WHERE ").append(scopeOf(scope, formLinkName));
            find.add(" AND r.record_id = ?", *recordID);
            if (auto failed = run(find, [&](sqlite3_stmt*) { held = true; })) return failed;
            madeID = *recordID;
            if (held) return std::nullopt;
        }
        long long next = 0;
        if (auto failed = nextSeq(next)) return failed;
        if (!recordID) madeID = std::to_string(4500000000000000LL + next);
        Statement record;
        record.add("INSERT INTO records (seq, owner, app, form, record_id) VALUES (?", next)
            .add(", ?", scope.owner)
            .add(", ?", scope.app)
            .add(", ?", formLinkName)
            .add(", ?)", madeID);
        if (auto failed = run(record)) return failed;
        if (auto failed = writeValues(next, values)) return failed;
        if (auto failed = refreshKeys(next, next)) return failed;
        if (!keyed) return std::nullopt;
        Statement key;
        key.add("INSERT INTO write_keys (write_key, kind, answer) VALUES (?", keyed->key)
            .add(", ?", keyed->kind)
            .add(", ?)", madeID);
        return run(key);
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

// Inside an edit's transaction: a key already kept gives back the answer it
// was kept with and the edit is not made again; else the edit is made and
// its key kept with the edit's answer.
template <class Store, class Edit>
std::optional<Base::Error> onceForKey(Store& impl, const std::optional<ReportRecordStore::KeyedWrite>& keyed,
                                      std::string& answer, Edit&& edit) {
    if (keyed) {
        bool held = false;
        Statement find;
        find.add("SELECT answer FROM write_keys WHERE write_key = ?", keyed->key)
            .add(" AND kind = ?", keyed->kind);
        if (auto failed = impl.run(find, [&](sqlite3_stmt* row) {
                held = true;
                answer = columnText(row, 0);
            }))
            return failed;
        if (held) return std::nullopt;
    }
    if (auto failed = edit(answer)) return failed;
    if (!keyed) return std::nullopt;
    Statement key;
    key.add("INSERT INTO write_keys (write_key, kind, answer) VALUES (?", keyed->key)
        .add(", ?", keyed->kind)
        .add(", ?)", answer);
    return impl.run(key);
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
        return onceForKey(*m_impl, keyed, answer, [&](std::string&) -> std::optional<Base::Error> {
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
        });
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
    auto error = m_impl->transaction([&]() -> std::optional<Base::Error> {
        return onceForKey(*m_impl, keyed, answer, [&](std::string& made) -> std::optional<Base::Error> {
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
        });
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
        return onceForKey(*m_impl, keyed, answer, [&](std::string&) -> std::optional<Base::Error> {
            for (const auto& recordID : recordIDs) {
                long long seq = 0;
                if (auto missing = sequenceOf(*m_impl, scope, formLinkName, recordID, seq)) return missing;
                if (auto failed = m_impl->writeValues(seq, values)) return failed;
                if (auto failed = m_impl->refreshKeys(seq, seq)) return failed;
            }
            return std::nullopt;
        });
    });
    if (error) return Base::makeUnexpected(*error);
    return Base::Unit{};
}

}  // namespace RIRavaRodidirov::Reports
