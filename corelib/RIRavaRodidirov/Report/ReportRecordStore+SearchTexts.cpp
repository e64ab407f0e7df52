// The folded texts kept for the columns a search read: one list of a
// column's distinct texts (in the trigram index where SQLite has one) and
// each record's place in it, written with every value from then on.

#include "RIRavaRodidirov/Report/ReportRecordStore+Impl.h"

#include "RIRavaRodidirov/Plexora.h"

#include <utility>

namespace RIRavaRodidirov::Reports {

using namespace recordstore;

// Turns stored values into folded texts a search can compare, each distinct text held once per
// column and pointed at by the records that have it; the index named here leads from a text back
// to those records. The writing is done by writeFolds, fed by any query that gives a record's
// number, a column's number and a value: refreshFolds gives it chosen records, makeSearchedColumn
// and searchedColumn a whole form's. searchedColumn finds a column's list, makes or completes it
// inside a transaction, and answers with nothing while the list cannot be relied on.
const char* recordstore::foldIndex() {
    return "CREATE INDEX IF NOT EXISTS value_folds_by_text ON value_folds (searched, text_id)";
}

// Folds again the values of the records that `records`, a condition on `r`, selects. The join
// gives one row per record and searched column of its form, and the LEFT JOIN keeps a row where
// the record has no value, so that a value taken away also clears its old place.
std::optional<Base::Error> ReportRecordStore::Impl::refreshFolds(const Statement& records,
                                                                 const ReportRecordStore::Values* columns) {
    Statement rows;
    rows.add(
        "SELECT r.seq, s.id, v.value FROM records r JOIN searched_columns s ON s.owner = r.owner "
        "AND s.app = r.app AND s.form = r.form LEFT JOIN record_values v ON v.seq = r.seq AND "
        "v.column_name = s.column_name WHERE ");
    rows.append(records);
    // Null means every searched column of the form. An empty list matches no column, so nothing is
    // written.
    if (columns) {
        rows.add(" AND s.column_name IN (");
        for (std::size_t i = 0; i < columns->size(); ++i) rows.add(i ? ", ?" : "?", (*columns)[i].first);
        rows.add(")");
    }
    return writeFolds(rows);
}

// An SQL function from a value as stored to its text's number, read from the map writeFolds filled
// through `listed`. A value missing from that map fails the statement, so that no record is
// written with a wrong or empty place.
void ReportRecordStore::Impl::listedTextFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* texts = static_cast<Impl*>(sqlite3_user_data(context))->m_listedTexts;
    const auto found = texts ? texts->find(sqliteText(argv[0])) : ListedTexts::const_iterator();
    if (!texts || found == texts->end()) {
        sqlite3_result_error(context, "a listed part's text was not kept", -1);
        return;
    }
    sqlite3_result_int64(context, found->second);
}

// Without `listed`, each row's record is pointed at its text. With it, the texts are only added or
// found and their numbers put in the map, keyed by the stored value alone: emplace keeps the first
// number met, so the rows of one call must belong to one column.
std::optional<Base::Error> ReportRecordStore::Impl::writeFolds(const Statement& rows, ListedTexts* listed) {
    // The statements below are held across the rows' own: none is let go meanwhile.
    const auto keeping = keepingAll();
    sqlite3_stmt* findText = kept("SELECT id FROM search_texts WHERE searched = ?1 AND folded = ?2");
    sqlite3_stmt* addText = kept("INSERT INTO search_texts (searched, folded) VALUES (?1, ?2)");
    // A part's distinct values (`listed`) are often all new to their column
    // (a seed's first), or all held already (a later seed's): while most of
    // those met were new, each is added at once and looked up only where its
    // column holds it, a seek of the texts' index spared for a new one.
    sqlite3_stmt* addNew =
        listed ? kept(
                     "INSERT INTO search_texts (searched, folded) VALUES (?1, ?2) ON CONFLICT "
                     "(searched, folded) DO NOTHING")
               : nullptr;
    sqlite3_stmt* addTrigrams =
        m_trigrams ? kept("INSERT INTO search_trigrams (rowid, folded) VALUES (?1, ?2)") : nullptr;
    // A connection without the trigram index cannot add a new text to it, so it marks the column
    // as no longer wholly indexed. The closing condition makes that a write only the first time.
    sqlite3_stmt* unindexed =
        m_trigrams ? nullptr : kept("UPDATE searched_columns SET trigrams = 0 WHERE id = ?1 AND trigrams");
    // A record met again has its place replaced. IS NOT compares NULL as a value too, so a row
    // whose place is unchanged is not rewritten, while a change to or from NULL is.
    sqlite3_stmt* point = kept(
        "INSERT INTO value_folds (seq, searched, text_id) VALUES (?1, ?2, ?3) ON CONFLICT (seq, searched) "
        "DO UPDATE SET text_id = excluded.text_id WHERE text_id IS NOT excluded.text_id");
    if (!findText || !addText || !point || (listed && !addNew) || (m_trigrams ? !addTrigrams : !unindexed))
        return failure(std::string("The report store cannot run a query: ") + sqlite3_errmsg(m_db));
    std::optional<Base::Error> error;
    // True only for a row. The first failure is kept in `error`, and the code below checks it
    // before each further write.
    auto step = [&](sqlite3_stmt* stmt) {
        const int done = sqlite3_step(stmt);
        const bool row = done == SQLITE_ROW;
        if (!row && done != SQLITE_DONE && !error)
            error = failure(std::string("The report store query failed: ") + sqlite3_errmsg(m_db));
        return row;
    };
    // SQLITE_STATIC makes no copy: the string must live until the statement has been stepped and
    // reset.
    auto bindText = [](sqlite3_stmt* stmt, int index, const std::string& text) {
        sqlite3_bind_text(stmt, index, text.data(), int(text.size()), SQLITE_STATIC);
    };
    // The values met so far and their texts' places: most columns repeat
    // a few values over many records, folded once. Each by its column's
    // number's eight bytes and the value as stored.
    std::unordered_map<std::string, long long> met;
    constexpr std::size_t kMetMost = 1 << 16;
    long long newTexts = 0;
    long long heldTexts = 0;
    auto textID = [&](long long searched, std::string_view value) -> long long {
        // The number's fixed width keeps column and value apart: written as digits, column 1 with
        // "23" and column 12 with "3" would both give "123".
        std::string key(reinterpret_cast<const char*>(&searched), sizeof searched);
        key += value;
        if (auto found = met.find(key); found != met.end()) return found->second;
        // Bounds the memory used. A value forgotten here is only folded and looked up again.
        if (met.size() >= kMetMost) met.clear();
        const std::string text = foldedText(value);
        long long id = 0;
        bool added = false;
        // The counts choose which way to try first. Both start at 0, so the first text is inserted
        // at once; if it was held, the counts are 1 held to 0 new and the next text is looked up
        // first. Should that one prove new, they are 1 to 1 and inserting is tried again.
        if (addNew && heldTexts <= newTexts) {
            sqlite3_bind_int64(addNew, 1, searched);
            bindText(addNew, 2, text);
            step(addNew);
            sqlite3_reset(addNew);
            // An insert that met a conflict changes no row and leaves the last row number at that
            // of an earlier insert, so the number is read only when a row was added. Otherwise the
            // id stays 0 and the lookup below finds the held text.
            added = !error && sqlite3_changes(m_db) > 0;
            if (added) id = lastInsertRowid();
        }
        if (!id && !error) {
            sqlite3_bind_int64(findText, 1, searched);
            bindText(findText, 2, text);
            if (step(findText)) id = sqlite3_column_int64(findText, 0);
            sqlite3_reset(findText);
            if (id) ++heldTexts;
        }
        if (!id && !error) {
            sqlite3_bind_int64(addText, 1, searched);
            bindText(addText, 2, text);
            step(addText);
            sqlite3_reset(addText);
            id = lastInsertRowid();
            added = true;
        }
        if (added && !error) {
            ++newTexts;
            // The trigram row takes the text's own number as its rowid, so a match there names the
            // text directly.
            sqlite3_stmt* also = m_trigrams ? addTrigrams : unindexed;
            sqlite3_bind_int64(also, 1, m_trigrams ? id : searched);
            if (m_trigrams) bindText(also, 2, text);
            step(also);
            sqlite3_reset(also);
        }
        met.emplace(std::move(key), id);
        return id;
    };
    auto ran = run(rows, [&](sqlite3_stmt* row) {
        // After a failure the remaining rows pass without a write, and the error is returned once
        // the run ends.
        if (error) return;
        const long long seq = sqlite3_column_int64(row, 0);
        const long long searched = sqlite3_column_int64(row, 1);
        if (listed) {
            if (sqlite3_column_type(row, 2) == SQLITE_NULL) return;
            const auto value = sqliteText(sqlite3_column_value(row, 2));
            listed->emplace(std::string(value), textID(searched, value));
            return;
        }
        sqlite3_bind_int64(point, 1, seq);
        sqlite3_bind_int64(point, 2, searched);
        // A record without a value still gets its row, with no text.
        if (sqlite3_column_type(row, 2) == SQLITE_NULL)
            sqlite3_bind_null(point, 3);
        else
            sqlite3_bind_int64(point, 3, textID(searched, sqliteText(sqlite3_column_value(row, 2))));
        // Finding the text above may itself have failed, and its number must then not be written.
        if (!error) step(point);
        sqlite3_reset(point);
    });
    // The statements outlive this call while the strings bound to them do not, so no pointer to
    // them may stay behind.
    for (sqlite3_stmt* stmt : {findText, addText, addNew, addTrigrams, unindexed, point})
        if (stmt) sqlite3_clear_bindings(stmt);
    if (ran) return ran;
    return error;
}

// No error and an empty `found` means the column was never registered.
std::optional<Base::Error> ReportRecordStore::Impl::findSearchedColumn(const Scope& scope,
                                                                       const std::string& form,
                                                                       const std::string& column,
                                                                       std::optional<SearchedColumn>& found) {
    found.reset();
    return run(Statement{}
                   .add("SELECT id, trigrams FROM searched_columns WHERE owner = ?", scope.owner)
                   .add(" AND app = ?", scope.app)
                   .add(" AND form = ?", form)
                   .add(" AND column_name = ?", column),
               [&](sqlite3_stmt* row) {
                   // The trigram index counts as usable only where this connection has it and no
                   // text was added without it.
                   found = SearchedColumn{sqlite3_column_int64(row, 0),
                                          m_trigrams && sqlite3_column_int(row, 1) != 0};
               });
}

// Adds only the column's row. It has no texts yet, so its trigram mark starts set wherever this
// connection can index each one to come.
std::optional<Base::Error> ReportRecordStore::Impl::registerSearchedColumn(const Scope& scope,
                                                                           const std::string& form,
                                                                           const std::string& column,
                                                                           long long& id) {
    if (auto error = run(Statement{}
                             .add("INSERT INTO searched_columns (owner, app, form, column_name, "
                                  "trigrams) VALUES (?",
                                  scope.owner)
                             .add(", ?", scope.app)
                             .add(", ?", form)
                             .add(", ?", column)
                             .add(", ?)", static_cast<long long>(m_trigrams ? 1 : 0))))
        return error;
    id = lastInsertRowid();
    return std::nullopt;
}

// Must run inside a transaction: a column registered without its folds would later be found and
// taken as complete.
std::optional<Base::Error> ReportRecordStore::Impl::makeSearchedColumn(const Scope& scope,
                                                                       const std::string& form,
                                                                       const std::string& column) {
    long long id = 0;
    if (auto error = registerSearchedColumn(scope, form, column, id)) return error;
    // The column's number is bound as a constant, giving the three columns writeFolds reads.
    return writeFolds(Statement{}
                          .add("SELECT r.seq, ?", id)
                          .add(", v.value FROM records r LEFT JOIN record_values v ON v.seq = r.seq "
                               "AND v.column_name = ?",
                               column)
                          .add(" WHERE r.owner = ?", scope.owner)
                          .add(" AND r.app = ?", scope.app)
                          .add(" AND r.form = ?", form));
}

// An empty answer covers a column not kept, one still being made and a failure alike; failures to
// write are only printed for debugging.
std::optional<SearchedColumn> ReportRecordStore::Impl::searchedColumn(const Scope& scope,
                                                                      const std::string& form,
                                                                      const std::string& column) {
    std::optional<SearchedColumn> found;
    if (findSearchedColumn(scope, form, column, found)) return std::nullopt;
    if (found) {
        switch (listing("texts", found->id, scope, form)) {
            case Listing::made:
                return found;
            // Not yet: its searches fold every value meanwhile.
            case Listing::making:
                return std::nullopt;
            case Listing::left:
                break;
        }
    }
    if (m_readOnly) return found;
    // Texts listed by a seed gone since are made now, over what it made.
    if (found) {
        const long long id = found->id;
        // The folds and the removal from the list of work left commit together: if either fails,
        // the column stays listed and a later search tries again. Places already right are left as
        // they are.
        if (auto failed = transaction([&]() -> std::optional<Base::Error> {
                Statement rows;
                rows.add("SELECT r.seq, ?", id)
                    .add(
                        ", v.value FROM records r LEFT JOIN record_values v ON v.seq = r.seq AND "
                        "v.column_name = ?",
                        column)
                    .add(" WHERE ")
                    .append(scopeOf(scope, form));
                if (auto error = writeFolds(rows)) return error;
                return run(Statement{}.add("DELETE FROM keys_to_make WHERE kind = 'texts' AND id = ?", id));
            })) {
            printOnDebug("ReportRecordStore: a column's search texts not kept: " +
                         (*failed)->localizedDescription());
            return std::nullopt;
        }
        // What was read before the folding still holds: writeFolds clears the trigram mark only on
        // a connection without the index, where `found` already says it is unusable.
        return found;
    }
    if (auto failed = transaction([&] { return makeSearchedColumn(scope, form, column); })) {
        printOnDebug("ReportRecordStore: a column's search texts not kept: " +
                     (*failed)->localizedDescription());
        return std::nullopt;
    }
    // Read back after the commit, for the new number and the trigram mark as the folding left it.
    if (findSearchedColumn(scope, form, column, found)) return std::nullopt;
    return found;
}

}  // namespace RIRavaRodidirov::Reports
