// What the record store counts: a report's matching records, the records
// of each group on a page, and the aggregates of its number columns.

#include "RIRavaRodidirov/Report/ReportRecordStore+Impl.h"

#include <algorithm>
#include <iomanip>
#include <locale>
#include <sstream>

namespace RIRavaRodidirov::Reports {

using namespace recordstore;

// The count comes from record_counts, which the file's triggers maintain, so no record is read. An
// empty result means the count is not available, either because the file keeps none or because the
// query failed; callers then count the records themselves, and an error here is never reported.
std::optional<long long> ReportRecordStore::Impl::keptRecordCount(const ReportRecordStore::Scope& scope,
                                                                  const std::string& form) {
    if (!m_counted) return std::nullopt;
    Statement counting = Statement{}
                             .add("SELECT records FROM record_counts WHERE owner = ?", scope.owner)
                             .add(" AND app = ?", scope.app)
                             .add(" AND form = ?", form);
    // A form with no row in record_counts yields no callback, so it counts as 0 records, which is
    // an answer and not an absence.
    long long total = 0;
    if (run(counting, [&](sqlite3_stmt* stmt) { total = sqlite3_column_int64(stmt, 0); }))
        return std::nullopt;
    return total;
}

// `keys` is flat: record r's key k stands at r * keyCount + k, and the groups' records follow one
// another in page order. Each group is known by its first record's keys. With two keys and groups
// of 3 and 2 records, the second group starts at record 3, so its keys are at 6 and 7.
std::optional<Base::Error> ReportRecordStore::Impl::countGroups(const Shape& shape, const KeyedOrder& order,
                                                                const Statement& where,
                                                                std::vector<Group>& groups,
                                                                const std::vector<Blob>& keys) {
    const std::size_t keyCount = shape.groupColumns.size();
    // The test for `made` also guards order.keyed[0] below, as the list of key IDs is empty when
    // the keys are made in the query.
    const bool made = inQuery(shape, order);
    // Without conditions beyond the scope a group's count is kept.
    if (shape.where.sql.empty() && keyCount == 1 && !made) {
        std::size_t firstRecord = 0;
        for (auto& group : groups) {
            long long total = 0;
            if (auto error = run(Statement{}
                                     .add("SELECT records FROM group_counts WHERE keyed = ?", order.keyed[0])
                                     .add(" AND group_id = ?", keys[firstRecord]),
                                 [&](sqlite3_stmt* stmt) { total = sqlite3_column_int64(stmt, 0); }))
                return error;
            group.recordCount = int(total);
            // With a single key per record, the record's index is also the key's index, so no
            // multiplication is needed here.
            firstRecord += group.records.size();
        }
        return std::nullopt;
    }
    // Else the page's groups are counted in one walk of the matching records.
    Statement counting;
    // Keys made in the query are plain columns (k0, k1); stored ones are the order_key column of
    // the joined tables k0, k1.
    const std::string column = made ? "" : ".order_key";
    counting.add("SELECT ");
    for (std::size_t k = 0; k < keyCount; ++k)
        counting.add("plx_group_of(k" + std::to_string(k) + column + "), ");
    counting.add("count(*)");
    if (made) {
        counting.append(recordsWithKeys(shape, where));
        // The conditions are already inside the subquery, so this only gives the "AND" pieces
        // below something to follow. The other branch has its WHERE from orderedRecords.
        counting.add(" WHERE 1");
    } else {
        counting.append(orderedRecords(order));
        counting.append(where);
    }
    // Each key is filtered on its own, so combinations that are not on the page can pass: groups
    // (A, 1) and (B, 2) also let (A, 2) through. GROUP BY keeps such a combination apart, and the
    // lookup at the end never asks for it. Values are bound by position, so these must be added
    // after those of `where`.
    for (std::size_t k = 0; k < keyCount; ++k) {
        counting.add(" AND plx_group_of(k" + std::to_string(k) + column + ") IN (");
        std::size_t firstRecord = 0;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            counting.add(g ? ", ?" : "?", keys[firstRecord * keyCount + k]);
            firstRecord += groups[g].records.size();
        }
        counting.add(")");
    }
    counting.add(" GROUP BY ");
    // Groups by result column number, "1, 2" for two keys, which puts count(*) at zero-based index
    // keyCount when the rows are read.
    for (std::size_t k = 0; k < keyCount; ++k) counting.add(k ? ", " + std::to_string(k + 1) : "1");
    // Each group by its keys' bytes, each key's length first.
    auto identity = [](auto&& keyAt, std::size_t count) {
        std::string out;
        for (std::size_t k = 0; k < count; ++k) {
            const std::string_view key = keyAt(k);
            out += std::to_string(key.size()) + ":";
            out += key;
        }
        return out;
    };
    std::unordered_map<std::string, long long> counted;
    if (auto error = run(counting, [&](sqlite3_stmt* stmt) {
            counted[identity(
                [&](std::size_t k) {
                    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, int(k)));
                    // SQLite answers a null pointer for an empty blob, so it is read as an empty
                    // key and matches an empty key of the page. The view lasts only until the next
                    // step; identity copies the bytes before that.
                    return bytes ? std::string_view(bytes, std::size_t(sqlite3_column_bytes(stmt, int(k))))
                                 : std::string_view();
                },
                keyCount)] = sqlite3_column_int64(stmt, int(keyCount));
        }))
        return error;
    std::size_t firstRecord = 0;
    for (auto& group : groups) {
        const auto found = counted.find(
            identity([&](std::size_t k) { return std::string_view(keys[firstRecord * keyCount + k].bytes); },
                     keyCount));
        group.recordCount = int(found == counted.end() ? 0 : found->second);
        firstRecord += group.records.size();
    }
    return std::nullopt;
}

// `where` must start with the scope's conditions, since recordsOf ends in "WHERE ", unlike
// shape.where, whose pieces start with "AND". When the shape has conditions, a total the caller
// already set is left as it is and nothing is queried.
std::optional<Base::Error> ReportRecordStore::Impl::pageTotal(const Scope& scope, const std::string& form,
                                                              Shape& shape, const Statement& where, bool only,
                                                              std::optional<long long>& total) {
    if (shape.where.sql.empty()) total = keptRecordCount(scope, form);
    if (total) return std::nullopt;
    Statement counting;
    if (shape.keptCount && !only)
        counting = std::move(*shape.keptCount);
    else
        counting.add("SELECT count(*)" + recordsOf(shape)).append(where);
    return run(counting, [&](sqlite3_stmt* stmt) { total = sqlite3_column_int64(stmt, 0); });
}

Result<int> ReportRecordStore::count(const Scope& scope, const ReportDefinition& report,
                                     const ReportAPIConfiguration& configuration) {
    // Held for the whole call: the helpers below use the store's one connection and do not take
    // the lock themselves.
    std::lock_guard lock(m_impl->mutex);
    m_impl->keepKeysLater(scope, report);
    auto shape = m_impl->searchedShape(scope, report, configuration);
    if (!shape) return Base::makeUnexpected(shape.error());
    if (shape->where.sql.empty() && !shape->keptCount)
        if (auto total = m_impl->keptRecordCount(scope, report.formLinkName)) return int(*total);
    Statement counting;
    if (shape->keptCount) {
        counting = std::move(*shape->keptCount);
    } else {
        // The scope has to come first, as the shape's conditions begin with "AND".
        counting.add("SELECT count(*)" + recordsOf(*shape)).append(scopeOf(scope, report.formLinkName));
        counting.append(shape->where);
    }
    long long total = 0;
    if (auto error =
            m_impl->run(counting, [&](sqlite3_stmt* stmt) { total = sqlite3_column_int64(stmt, 0); })) {
        return Base::makeUnexpected(*error);
    }
    return int(total);
}

// Runs one query per visible number column, so the results follow the order of the columns.
// Without a GROUP BY each query gives exactly one row, so a column with no numbers still gets its
// entry, with empty figures. The first query that fails ends the call, and the figures gathered so
// far are dropped.
Result<std::vector<AggregateSummaryInfo>> ReportRecordStore::aggregates(
    const Scope& scope, const ReportDefinition& report, const ReportAPIConfiguration& configuration) {
    std::lock_guard lock(m_impl->mutex);
    auto shape = m_impl->searchedShape(scope, report, configuration);
    if (!shape) return Base::makeUnexpected(shape.error());
    std::vector<AggregateSummaryInfo> out;
    for (const auto& column : shape->visibleColumns) {
        if (!isNumberField(column.type)) continue;
        Statement query;
        // The figures come in the column's own format: as many decimals as its values show.
        query
            .add(
                "SELECT min(n), max(n), avg(n), sum(n), max(CASE WHEN instr(t, '.') > 0 THEN length(t) - "
                "instr(t, '.') ELSE 0 END) FROM (SELECT plx_number(")
            .append(valueOf(column.linkName));
        // The column's value is read twice, as a number and as text, so its parameters are
        // appended twice, in the order of the placeholders. Trimming keeps trailing spaces from
        // counting as decimals.
        query.add(") AS n, trim(").append(valueOf(column.linkName));
        query.add(") AS t FROM records r WHERE ").append(scopeOf(scope, report.formLinkName));
        query.append(shape->where);
        // Texts that are no number are left out rather than counted as 0.
        query.add(") WHERE n IS NOT NULL");
        if (auto error = m_impl->run(query, [&](sqlite3_stmt* stmt) {
                // For the texts "12.50" and "7" the query finds 5 - 3 = 2 and 0 decimals, so the
                // larger, 2, applies to every figure: the average reads "9.75" and the sum
                // "19.50". A NULL, when no number was found, reads as 0.
                const int decimals = std::clamp(sqlite3_column_int(stmt, 4), 0, 10);
                const auto figure = [&](int i) -> std::optional<std::string> {
                    if (sqlite3_column_type(stmt, i) == SQLITE_NULL) return std::nullopt;
                    std::ostringstream text;
                    // The classic locale keeps the decimal point a "." and adds no thousands
                    // separators, whatever the process's global locale is.
                    text.imbue(std::locale::classic());
                    text << std::fixed << std::setprecision(decimals) << sqlite3_column_double(stmt, i);
                    return text.str();
                };
                // The query selects minimum, maximum, average, sum; the indexes hand them over as
                // average, minimum, maximum, sum. Changing the order of either list means changing
                // the other.
                out.push_back(
                    {column.displayName, column.linkName, figure(2), figure(0), figure(1), figure(3)});
            })) {
            return Base::makeUnexpected(*error);
        }
    }
    return out;
}

}  // namespace RIRavaRodidirov::Reports
