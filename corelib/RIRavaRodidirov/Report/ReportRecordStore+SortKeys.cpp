// The keys kept beside the values of the columns a page was ordered or
// grouped by (SortKey.h): made for every record of the form on the first
// such page, or before a seed writes its records, written with every value
// from then on, and walked by index.

#include "RIRavaRodidirov/Report/ReportRecordStore+Impl.h"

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
            recipe.kind = KeyRecipe::Kind::date;
            recipe.datePattern = datePattern == "dd-MMM-yyyy" ? std::string() : datePattern;
            break;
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

Statement orderedRecords(const KeyedOrder& keys) {
    Statement from;
    from.add(" FROM value_keys k0 CROSS JOIN records r");
    for (std::size_t i = 1; i < keys.keyed.size(); ++i) {
        const std::string k = "k" + std::to_string(i);
        from.add(" JOIN value_keys " + k + " ON " + k + ".seq = r.seq AND " + k + ".keyed = ?",
                 keys.keyed[i]);
    }
    from.add(" WHERE k0.keyed = ?", keys.keyed[0]);
    from.add(" AND r.seq = k0.seq AND ");
    return from;
}

}  // namespace recordstore

std::optional<Base::Error> ReportRecordStore::Impl::refreshKeys(long long first, long long last) {
    // A key that stays as it was is not written again: an edit of one value
    // rewrites one column's keys and their indexes, not every column's.
    const auto keys =
        Statement{}
            .add(
                "INSERT INTO value_keys (seq, keyed, sort_key, group_key, group_id) SELECT "
                "r.seq, k.id, plx_sort_key(k.recipe, v.value), plx_group_key(k.recipe, v.value), "
                "plx_group_id(k.recipe, v.value) FROM "
                "records r JOIN keyed_columns k ON k.owner = r.owner AND k.app = r.app AND k.form = "
                "r.form LEFT JOIN record_values v ON v.seq = r.seq AND v.column_name = "
                "k.column_name WHERE r.seq BETWEEN ?",
                first)
            .add(
                " AND ? ON CONFLICT (seq, keyed) DO UPDATE SET sort_key = excluded.sort_key, group_key = "
                "excluded.group_key, group_id = excluded.group_id WHERE sort_key <> excluded.sort_key OR "
                "group_key <> excluded.group_key OR group_id <> excluded.group_id",
                last);
    if (auto failed = run(keys)) return failed;
    return refreshFolds(first, last);
}

std::optional<Base::Error> ReportRecordStore::Impl::dropKeys(long long first, long long last) {
    if (auto failed =
            run(Statement{}.add("DELETE FROM value_folds WHERE seq BETWEEN ?", first).add(" AND ?", last)))
        return failed;
    return run(Statement{}.add("DELETE FROM value_keys WHERE seq BETWEEN ?", first).add(" AND ?", last));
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

std::optional<Base::Error> ReportRecordStore::Impl::makeKeyedColumn(const Scope& scope,
                                                                    const std::string& form,
                                                                    const std::string& column,
                                                                    const KeyRecipe& recipe, long long& id) {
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
    if (auto error = findKeyedColumn(scope, form, column, id, made)) return error;
    return run(Statement{}.add(
        "INSERT OR REPLACE INTO value_keys (seq, keyed, sort_key, group_key, group_id) "
        "SELECT r.seq, k.id, plx_sort_key(k.recipe, v.value), plx_group_key(k.recipe, "
        "v.value), plx_group_id(k.recipe, v.value) FROM keyed_columns k JOIN records r ON r.owner = "
        "k.owner AND r.app "
        "= k.app AND r.form = k.form LEFT JOIN record_values v ON v.seq = r.seq AND "
        "v.column_name = k.column_name WHERE k.id = ?",
        id));
}

Result<long long> ReportRecordStore::Impl::keyedColumn(const Scope& scope, const std::string& form,
                                                       const std::string& column, const KeyRecipe& recipe) {
    long long id = 0;
    std::string made;
    if (auto failed = findKeyedColumn(scope, form, column, id, made)) return Base::makeUnexpected(*failed);
    if (id && made == recipe.text()) return id;
    if (auto failed = transaction([&] { return makeKeyedColumn(scope, form, column, recipe, id); }))
        return Base::makeUnexpected(*failed);
    return id;
}

std::optional<Base::Error> ReportRecordStore::Impl::keepKeysOf(const Scope& scope,
                                                               const ReportDefinition& report,
                                                               const std::vector<Column>& columns) {
    const std::string& form = report.formLinkName;
    for (const auto& column : columns) {
        if (!seedKeys(column)) continue;
        const KeyRecipe recipe = keyRecipe(column, report.formDateFormat);
        long long id = 0;
        std::string made;
        if (auto error = findKeyedColumn(scope, form, column.linkName, id, made)) return error;
        if (!id || made != recipe.text())
            if (auto error = makeKeyedColumn(scope, form, column.linkName, recipe, id)) return error;
        if (!seedFolds(column)) continue;
        std::optional<SearchedColumn> searched;
        if (auto error = findSearchedColumn(scope, form, column.linkName, searched)) return error;
        if (!searched)
            if (auto error = makeSearchedColumn(scope, form, column.linkName)) return error;
    }
    return std::nullopt;
}

Result<KeyedOrder> ReportRecordStore::Impl::keyedOrder(const Scope& scope, const std::string& form,
                                                       const Shape& shape) {
    KeyedOrder keyed;
    for (const auto& term : shape.orders) {
        auto id = keyedColumn(scope, form, term.linkName, term.recipe);
        if (!id) return Base::makeUnexpected(id.error());
        keyed.keyed.push_back(*id);
    }
    return keyed;
}

}  // namespace RIRavaRodidirov::Reports
