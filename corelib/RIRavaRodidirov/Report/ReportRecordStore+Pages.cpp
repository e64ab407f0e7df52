// The record store's reads: a list report's pages, the values a filter
// offers, and a form's records as they were added or as a lookup lists them.

#include "RIRavaRodidirov/Report/ReportRecordStore+Impl.h"

#include "Foundation/PercentEncoding.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace RIRavaRodidirov::Reports {

using namespace recordstore;

namespace {

std::string fingerprint(const Statement& statement) {
    std::string key = statement.sql;
    for (const auto& param : statement.params) {
        key += '\x1f';
        std::visit(
            [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                    key += v;
                } else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, Blob>) {
                    key += v.bytes;
                } else {
                    key += std::to_string(v);
                }
            },
            param);
    }
    return key;
}

FileValue::FileType fileTypeOf(const std::string& name) {
    static const auto& kinds = *new const std::map<std::string, FileValue::FileType>{
        {"png", FileValue::FileType::image},     {"jpg", FileValue::FileType::image},
        {"jpeg", FileValue::FileType::image},    {"gif", FileValue::FileType::image},
        {"heic", FileValue::FileType::image},    {"mp3", FileValue::FileType::audio},
        {"m4a", FileValue::FileType::audio},     {"wav", FileValue::FileType::audio},
        {"mp4", FileValue::FileType::video},     {"mov", FileValue::FileType::video},
        {"pdf", FileValue::FileType::document},  {"doc", FileValue::FileType::document},
        {"docx", FileValue::FileType::document}, {"xlsx", FileValue::FileType::document},
        {"txt", FileValue::FileType::document},
    };
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return FileValue::FileType::other;
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    auto found = kinds.find(extension);
    return found != kinds.end() ? found->second : FileValue::FileType::other;
}

// Equal texts, compared without a call for their order.
bool sameText(std::string_view lhs, std::string_view rhs) {
    return lhs.size() == rhs.size() && std::memcmp(lhs.data(), rhs.data(), lhs.size()) == 0;
}

// A text copied into the string its initializer makes, with no move.
struct TextCopy {
    std::string_view text;
    operator std::string() const { return std::string(text); }  // NOLINT(google-explicit-constructor)
};

// Whether every text of the column is shown as text: all but the kinds
// storedValue reads as links or files (the two name the same kinds).
bool storesText(const Column& column) {
    switch (rawValue(column.type)) {
        case emailColumnType:
        case phoneColumnType:
        case urlColumnType:
        case crmColumnType:
        case fileColumnType:
        case imageColumnType:
            return false;
        default:
            return true;
    }
}

Value textValue(std::string_view text) {
    return Value{Value::Storage{std::in_place_type<TextValue>, TextCopy{text}}};
}

}  // namespace

namespace recordstore {

// A stored text as its column shows it: e-mail, telephone, web and CRM
// columns as links, file and image columns as files, anything else (and a
// text that is no such thing) as text. The text is copied once, into the
// value that keeps it.
Value storedValue(const Column& column, std::string_view text) {
    if (storesText(column)) return textValue(text);
    switch (rawValue(column.type)) {
        case emailColumnType:
            if (text.find('@') != std::string_view::npos &&
                text.find_first_of(" \t\r\n") == std::string_view::npos) {
                auto url = "mailto:" + Foundation::Strings::addingPercentEncoding(
                                           text, Foundation::CharacterSet::urlPathAllowed());
                return Value{LinkValue{std::string(text), std::move(url)}};
            }
            break;
        case phoneColumnType: {
            std::string dial;
            for (char c : text)
                if ((c >= '0' && c <= '9') || (c == '+' && dial.empty())) dial += c;
            if (dial.size() > 1) return Value{PhoneNumberValue{"tel:" + dial, std::string(text)}};
            break;
        }
        case urlColumnType:
        case crmColumnType:
            if (text.starts_with("https://") || text.starts_with("http://"))
                return Value{LinkValue{std::string(text), std::string(text)}};
            break;
        case fileColumnType:
        case imageColumnType: {
            if (text.empty()) break;
            FileValue file;
            file.url = std::string(text);
            file.fileName = std::string(text.substr(text.find_last_of('/') + 1));
            file.fileType = rawValue(column.type) == imageColumnType ? FileValue::FileType::image
                                                                     : fileTypeOf(file.fileName);
            return Value{std::move(file)};
        }
        default:
            break;
    }
    return textValue(text);
}

}  // namespace recordstore

namespace {

// A stored value made where it is kept: as an element's initializer it is
// built in place, its text copied once and never moved.
struct StoredValueMaker {
    const Column& column;
    std::string_view text;
    bool plain;               // storesText(column)
    operator Value() const {  // NOLINT(google-explicit-constructor)
        return plain ? textValue(text) : storedValue(column, text);
    }
};

}  // namespace

ListReport ReportRecordStore::Impl::describe(const ReportRecordStore::Scope& scope,
                                             const ReportDefinition& report, Shape& shape,
                                             const ReportAPIConfiguration& configuration) {
    ListReport page;
    page.meta.linkName = report.linkName;
    page.meta.displayName = report.displayName;
    page.meta.customActions = report.customActions;
    page.meta.commentsEnabled = report.commentsEnabled;
    page.meta.hasCustomSummary = report.customSummary;
    page.meta.readOnlyComments = report.readOnlyComments;
    if (!report.customFilters.empty()) page.meta.customFilters = report.customFilters;
    BaseReport base;
    base.dataBlocks.reserve(1 + report.summaryBlocks.size());
    base.dataBlocks.push_back(report.dataBlock);
    base.dataBlocks.insert(base.dataBlocks.end(), report.summaryBlocks.begin(), report.summaryBlocks.end());
    base.columns = std::move(shape.allColumns);
    base.filters = report.filters;
    base.menuItems = report.menuItems;
    base.formLinkName = report.formLinkName;
    base.formDisplayName = report.formDisplayName;
    base.addRecordTitle = report.addTitle;
    base.editRecordTitle = report.editTitle;
    base.notificationEnabled = report.notificationEnabled;
    {
        // The user's switch wins over the definition's default.
        Statement switched;
        switched.add("SELECT enabled FROM report_notifications WHERE owner = ?", scope.owner)
            .add(" AND app = ?", scope.app)
            .add(" AND report = ?", report.linkName);
        run(switched, [&](sqlite3_stmt* row) { base.notificationEnabled = sqlite3_column_int(row, 0) != 0; });
    }
    base.hasAggregateSummary = report.hasAggregateSummary;
    base.hasRecordTemplate = report.recordTemplate.has_value();
    base.recordTemplate = report.recordTemplate;
    base.isGrouped = !shape.groupColumns.empty();
    page.baseReport = std::move(base);
    page.queryItems = configuration.queryItems;
    page.hierarchy = configuration.reportHierarchy;
    return page;
}

void ReportRecordStore::Impl::remember(const std::string& key, Continuation continuation) {
    if (!continuations.count(key)) {
        continuationOrder.push_back(key);
        if (continuationOrder.size() > 16) {
            continuations.erase(continuationOrder.front());
            continuationOrder.pop_front();
        }
    }
    continuations[key] = continuation;
}

namespace {

// The records of a page only, besides the shape's: those whose column holds
// the value (compared as the filters compare), or none, for an empty value.
std::optional<Base::Error> matchOnly(Shape& shape, const ReportDefinition& report,
                                     const ReportRecordStore::ColumnMatch& only) {
    if (!report.column(only.columnLinkName)) {
        return failure("The report \"" + report.displayName + "\" has no column \"" + only.columnLinkName +
                       "\".");
    }
    if (only.value.empty()) {
        shape.where.add(" AND coalesce(").append(valueOf(only.columnLinkName));
        shape.where.add(", '') = ''");
    } else {
        shape.where.add(" AND plx_fold(").append(valueOf(only.columnLinkName));
        shape.where.add(") = plx_fold(?)", only.value);
    }
    return std::nullopt;
}

// The page's records first (number, ID and group keys), one more than the
// page to tell whether more follow; their values are read after. With
// `after`, the default order goes on past the record a page ended with.
Statement pageQuery(const Shape& shape, const KeyedOrder& keyed, const Statement& where,
                    std::optional<long long> after, int startIndex, int limit) {
    Statement query;
    if (inQuery(shape, keyed)) {
        query.add("SELECT seq, record_id");
        for (std::size_t i = 0; i < shape.groupColumns.size(); ++i)
            query.add(", plx_group_of(k" + std::to_string(i) + ")");
        query.append(recordsWithKeys(shape, where));
        query.add(" ORDER BY ");
        for (std::size_t i = 0; i < shape.orders.size(); ++i)
            query.add("k" + std::to_string(i) + (shape.orders[i].descending ? " DESC, " : ", "));
        query.add(shape.orders.front().descending ? "seq DESC" : "seq");
        query.add(" LIMIT ?", static_cast<long long>(limit) + 1);
        query.add(" OFFSET ?", static_cast<long long>(startIndex - 1));
        return query;
    }
    query.add("SELECT r.seq, r.record_id");
    for (std::size_t i = 0; i < shape.groupColumns.size(); ++i)
        query.add(", plx_group_of(k" + std::to_string(i) + ".order_key)");
    if (keyed.keyed.empty())
        query.add(recordsOf(shape)).append(where);
    else {
        query.append(orderedRecords(keyed));
        query.append(where);
    }
    if (after) query.add(" AND r.seq > ?", *after);
    query.add(" ORDER BY ");
    for (std::size_t i = 0; i < shape.orders.size(); ++i)
        query.add("k" + std::to_string(i) + ".order_key" + (shape.orders[i].descending ? " DESC, " : ", "));
    // Ties in the order added, reversed under a descending first column:
    // the column's one index walked backward.
    if (keyed.keyed.empty())
        query.add("r.seq");
    else
        query.add(shape.orders.front().descending ? "k0.seq DESC" : "k0.seq");
    query.add(" LIMIT ?", static_cast<long long>(limit) + 1);
    query.add(" OFFSET ?", after ? 0LL : static_cast<long long>(startIndex - 1));
    return query;
}

// A group for each run of records with the same keys, in page order.
void groupRecords(ListReport& page, const PageRows& rows, const Shape& shape) {
    const std::size_t keyCount = shape.groupColumns.size();
    for (std::size_t i = 0; i < rows.records.size(); ++i) {
        const auto group = rows.groupKeys.begin() + std::ptrdiff_t(i * keyCount);
        if (i == 0 || !std::equal(group, group + std::ptrdiff_t(keyCount), group - std::ptrdiff_t(keyCount),
                                  [](const Blob& a, const Blob& b) { return a.bytes == b.bytes; })) {
            auto& made =
                page.groups.emplace_back(Group{true, shape.groupColumns, {}, std::nullopt, std::nullopt});
            // The store's own key: pages are joined by it, not by the text shown.
            made.key.emplace();
            for (std::size_t k = 0; k < keyCount; ++k)
                made.key->push_back((group + std::ptrdiff_t(k))->bytes);
        }
        page.groups.back().records.push_back(rows.records[i]);
    }
}

}  // namespace

// The page's records are built where they stay; the one past the page
// only says that more follow.
std::optional<Base::Error> ReportRecordStore::Impl::readPageRows(const Statement& query, std::size_t keyCount,
                                                                 std::size_t pageSize, PageRows& rows) {
    rows.records.reserve(std::min<std::size_t>(pageSize, 4096));
    rows.seqs.reserve(rows.records.capacity());
    return run(query, [&](sqlite3_stmt* stmt) {
        if (rows.records.size() == pageSize) {
            rows.more = true;
            return;
        }
        rows.seqs.push_back(sqlite3_column_int64(stmt, 0));
        rows.records.emplace_back().recordID = columnText(stmt, 1);
        for (std::size_t k = 0; k < keyCount; ++k) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, int(2 + k)));
            rows.groupKeys.push_back(
                Blob{std::string(bytes ? bytes : "", std::size_t(sqlite3_column_bytes(stmt, int(2 + k))))});
        }
    });
}

// The shown columns' values of the page's records, one row per stored
// value: SQLite hands over the texts as they are, with no object to build
// and parse again for every record.
std::optional<Base::Error> ReportRecordStore::Impl::readPageValues(PageRows& rows,
                                                                   std::vector<Column>& visibleColumns) {
    auto& records = rows.records;
    // Every record of the page holds the one copy of each column.
    std::vector<SharedColumn> columns;
    columns.reserve(visibleColumns.size());
    for (auto& column : visibleColumns) columns.emplace_back(std::move(column));
    // One slot per name, in the order of the names: a column shown twice
    // reads the same text.
    std::vector<std::string_view> names;
    names.reserve(columns.size());
    for (const auto& column : columns) names.push_back(column->linkName);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    const std::size_t slotCount = names.size();
    std::vector<std::size_t> slotOfColumn;
    slotOfColumn.reserve(columns.size());
    for (const auto& column : columns)
        slotOfColumn.push_back(
            std::size_t(std::lower_bound(names.begin(), names.end(), column->linkName) - names.begin()));
    std::vector<char> plain;
    plain.reserve(columns.size());
    for (const auto& column : columns) plain.push_back(storesText(*column));
    // The page's texts are copied out of SQLite's rows into one buffer,
    // and from there once into the values that keep them.
    auto& texts = pageTexts;
    texts.start(records.size() * slotCount);
    if (auto ran = readPageTexts(rows, names)) {
        texts.release();
        return ran;
    }
    for (std::size_t r = 0; r < records.size(); ++r) {
        const TextSlot* recordTexts = texts.slots.data() + r * slotCount;
        std::size_t count = 0;
        for (const std::size_t slot : slotOfColumn) count += recordTexts[slot].offset != TextSlot::none;
        auto& recordValues = records[r].values;
        recordValues.reserve(count);
        for (std::size_t i = 0; i < slotOfColumn.size(); ++i) {
            const TextSlot& slot = recordTexts[slotOfColumn[i]];
            if (slot.offset == TextSlot::none) continue;
            recordValues.emplace_back(columns[i],
                                      StoredValueMaker{*columns[i], texts.text(slot), plain[i] != 0});
        }
    }
    texts.release();
    return std::nullopt;
}

// Each record's texts of the named columns into its slots of pageTexts,
// one slot per name (`names` sorted, without repeats).
std::optional<Base::Error> ReportRecordStore::Impl::readPageTexts(
    const PageRows& rows, const std::vector<std::string_view>& names) {
    const auto& records = rows.records;
    const auto& seqs = rows.seqs;
    const std::size_t slotCount = names.size();
    auto& texts = pageTexts;
    // Where each record sits in the page, by its number.
    std::vector<std::pair<long long, std::size_t>> bySeq;
    bySeq.reserve(records.size());
    std::string seqList = "[";
    seqList.reserve(records.size() * 8 + 2);
    char digits[24];
    for (std::size_t i = 0; i < records.size(); ++i) {
        bySeq.emplace_back(seqs[i], i);
        if (i) seqList += ',';
        seqList.append(digits, std::to_chars(digits, digits + sizeof digits, seqs[i]).ptr);
    }
    seqList += ']';
    if (!std::is_sorted(bySeq.begin(), bySeq.end())) std::sort(bySeq.begin(), bySeq.end());
    // Each record's values are one range of the table's key; the ones
    // of columns not shown are passed over here rather than looked up
    // name by name.
    Statement values;
    values.add(
        "SELECT seq, column_name, value FROM record_values WHERE seq IN (SELECT value FROM json_each(?))",
        std::move(seqList));
    // The values come record by record in the order of their numbers,
    // each record's in the order of their names, as the table's key
    // holds them: the record and the name are most often the ones after
    // those before, found with one comparison each.
    constexpr std::size_t none = std::size_t(-1);
    long long currentSeq = 0;
    std::size_t recordSlots = none, nextRecord = 0, nextName = 0;
    bool first = true;
    return run(values, [&](sqlite3_stmt* stmt) {
        const long long seq = sqlite3_column_int64(stmt, 0);
        if (first || seq != currentSeq) {
            first = false;
            currentSeq = seq;
            nextName = 0;
            auto at = bySeq.begin() + std::ptrdiff_t(std::min(nextRecord, bySeq.size()));
            if (at == bySeq.end() || at->first != seq)
                at = std::lower_bound(bySeq.begin(), bySeq.end(), std::pair<long long, std::size_t>(seq, 0));
            if (at == bySeq.end() || at->first != seq) {
                recordSlots = none;
                return;
            }
            recordSlots = at->second * slotCount;
            nextRecord = std::size_t(at - bySeq.begin()) + 1;
        }
        if (recordSlots == none) return;
        const std::string_view name = columnView(stmt, 1);
        if (nextName >= slotCount || !sameText(names[nextName], name)) {
            const auto found = std::lower_bound(names.begin(), names.end(), name);
            if (found == names.end() || *found != name) return;
            nextName = std::size_t(found - names.begin());
        }
        texts.slots[recordSlots + nextName++] = texts.append(columnView(stmt, 2));
    });
}

Result<ListReport> ReportRecordStore::fetch(const Scope& scope, const ReportDefinition& report,
                                            const ReportAPIConfiguration& configuration, int startIndex,
                                            int limit, bool withTotal) {
    return fetch(scope, report, configuration, startIndex, limit, withTotal, std::nullopt);
}

Result<ListReport> ReportRecordStore::fetch(const Scope& scope, const ReportDefinition& report,
                                            const ReportAPIConfiguration& configuration, int startIndex,
                                            int limit, bool withTotal,
                                            const std::optional<ColumnMatch>& only) {
    if (startIndex < 1) return Base::makeUnexpected(failure("Records are counted from 1."));
    if (limit < 1) return Base::makeUnexpected(failure("A page holds at least one record."));
    std::lock_guard lock(m_impl->mutex);
    m_impl->keepKeysLater(scope, report);
    auto shape = m_impl->searchedShape(scope, report, configuration);
    if (!shape) return Base::makeUnexpected(shape.error());
    if (only)
        if (auto error = matchOnly(*shape, report, *only)) return Base::makeUnexpected(*error);

    Statement where = scopeOf(scope, report.formLinkName);
    where.append(shape->where);
    // The columns ordered by keep their keys from here on.
    auto keyed = m_impl->keyedOrder(scope, report.formLinkName, *shape);
    if (!keyed) return Base::makeUnexpected(keyed.error());

    const std::string key = fingerprint(where);
    std::optional<long long> after;
    if (shape->defaultOrder) {
        auto found = m_impl->continuations.find(key);
        if (found != m_impl->continuations.end() && found->second.nextStart == startIndex)
            after = found->second.lastSeq;
    }
    const std::size_t keyCount = shape->groupColumns.size();
    PageRows rows;
    if (auto ran = m_impl->readPageRows(pageQuery(*shape, *keyed, where, after, startIndex, limit), keyCount,
                                        std::size_t(limit), rows))
        return Base::makeUnexpected(*ran);
    if (!rows.records.empty() && !shape->visibleColumns.empty())
        if (auto ran = m_impl->readPageValues(rows, shape->visibleColumns)) return Base::makeUnexpected(*ran);

    ListReport page = m_impl->describe(scope, report, *shape, configuration);
    page.kind = ChildReport::Kind::list;
    page.shouldLoadMore = rows.more;
    if (shape->defaultOrder && !rows.records.empty())
        m_impl->remember(key, {startIndex + int(rows.records.size()), rows.seqs.back()});
    if (keyCount > 0) groupRecords(page, rows, *shape);
    page.records.appendChunk(std::move(rows.records));
    if (keyCount > 0)
        if (auto error = m_impl->countGroups(*shape, *keyed, where, page.groups, rows.groupKeys))
            return Base::makeUnexpected(*error);
    if (withTotal) {
        std::optional<long long> total;
        if (auto error =
                m_impl->pageTotal(scope, report.formLinkName, *shape, where, only.has_value(), total))
            return Base::makeUnexpected(*error);
        page.totalRecords = int(total.value_or(0));
    }
    return page;
}

Result<ReportRecordStore::FilterValuesPage> ReportRecordStore::filterValues(const Scope& scope,
                                                                            const ReportDefinition& report,
                                                                            const std::string& filterLinkName,
                                                                            int start, int limit) {
    if (!report.filter(filterLinkName) || !report.column(filterLinkName)) {
        return Base::makeUnexpected(
            failure("The report \"" + report.displayName + "\" has no filter \"" + filterLinkName + "\"."));
    }
    if (start < 1 || limit < 1) return Base::makeUnexpected(failure("A page of filter values starts at 1."));
    // One more than asked tells whether the page is the last.
    Statement query;
    query.add("SELECT DISTINCT v FROM (SELECT ").append(valueOf(filterLinkName));
    query.add(" AS v FROM records r WHERE ").append(scopeOf(scope, report.formLinkName));
    query.add(") WHERE coalesce(v, '') <> '' ORDER BY ");
    // A date or number filter lists its values in their own order.
    if (const char* function = keyFunction(valueKind(*report.column(filterLinkName))))
        query.add(std::string(function) + "(v), ");
    query.add("v COLLATE PLX_ICU LIMIT ?", static_cast<long long>(limit) + 1);
    query.add(" OFFSET ?", static_cast<long long>(start - 1));
    FilterValuesPage page;
    std::lock_guard lock(m_impl->mutex);
    if (auto error = m_impl->run(query, [&](sqlite3_stmt* stmt) {
            page.values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        })) {
        return Base::makeUnexpected(*error);
    }
    page.saturated = page.values.size() <= std::size_t(limit);
    if (!page.saturated) page.values.pop_back();
    return page;
}

Result<std::vector<ReportRecordStore::StoredRecord>> ReportRecordStore::formRecords(
    const Scope& scope, const std::string& formLinkName) {
    Statement statement;
    statement
        .add(
            "SELECT r.record_id, v.column_name, v.value FROM records r LEFT JOIN record_values v ON v.seq = "
            "r.seq WHERE r.owner = ?",
            scope.owner)
        .add(" AND r.app = ?", scope.app)
        .add(" AND r.form = ? ORDER BY r.seq, v.column_name", formLinkName);
    auto text = [](sqlite3_stmt* stmt, int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return std::string(bytes ? bytes : "", std::size_t(sqlite3_column_bytes(stmt, column)));
    };
    std::vector<StoredRecord> records;
    std::lock_guard lock(m_impl->mutex);
    if (auto error = m_impl->run(statement, [&](sqlite3_stmt* stmt) {
            auto id = text(stmt, 0);
            if (records.empty() || records.back().recordID != id) records.push_back({id, {}});
            if (sqlite3_column_type(stmt, 1) != SQLITE_NULL)
                records.back().values.emplace_back(text(stmt, 1), text(stmt, 2));
        })) {
        return Base::makeUnexpected(*error);
    }
    return records;
}

namespace {

// The ID and display text of each record a lookup's statement selects.
template <class Impl>
Result<std::vector<ReportRecordStore::LookupRecord>> lookupRows(Impl& impl, const Statement& statement) {
    auto text = [](sqlite3_stmt* stmt, int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return std::string(bytes ? bytes : "", std::size_t(sqlite3_column_bytes(stmt, column)));
    };
    std::vector<ReportRecordStore::LookupRecord> records;
    std::lock_guard lock(impl.mutex);
    if (auto error = impl.run(statement, [&](sqlite3_stmt* stmt) {
            records.push_back({text(stmt, 0), text(stmt, 1)});
        })) {
        return Base::makeUnexpected(*error);
    }
    return records;
}

}  // namespace

Result<std::vector<ReportRecordStore::LookupRecord>> ReportRecordStore::lookupRecordsNamed(
    const Scope& scope, const std::string& formLinkName, const std::string& displayColumn,
    const std::string& named, int limit) {
    if (limit < 0) return Base::makeUnexpected(failure("A lookup page runs from 0."));
    Statement statement;
    statement.add("SELECT r.record_id, coalesce(").append(valueOf(displayColumn));
    statement.add(", '') FROM records r WHERE r.owner = ?", scope.owner)
        .add(" AND r.app = ?", scope.app)
        .add(" AND r.form = ?", formLinkName)
        .add(" AND (r.record_id = ?", named)
        .add(" OR plx_match(")
        .append(valueOf(displayColumn));
    statement.add(", ?, 0))", named)
        .add(" ORDER BY r.record_id = ? DESC, coalesce(", named)
        .append(valueOf(displayColumn));
    statement.add(", '') = ? DESC", named).add(", r.seq LIMIT ?", static_cast<long long>(limit));
    return lookupRows(*m_impl, statement);
}

Result<std::vector<ReportRecordStore::LookupRecord>> ReportRecordStore::lookupRecords(
    const Scope& scope, const std::string& formLinkName, const std::string& displayColumn,
    const std::string& search, int start, int limit) {
    if (start < 0 || limit < 0) return Base::makeUnexpected(failure("A lookup page starts and runs from 0."));
    Statement statement;
    statement.add("SELECT r.record_id, coalesce(").append(valueOf(displayColumn));
    statement.add(", '') FROM records r WHERE r.owner = ?", scope.owner)
        .add(" AND r.app = ?", scope.app)
        .add(" AND r.form = ?", formLinkName);
    if (!search.empty()) {
        statement.add(" AND plx_match(").append(valueOf(displayColumn));
        statement.add(", ?, 0)", search);
    }
    statement.add(" ORDER BY r.seq LIMIT ?", static_cast<long long>(limit))
        .add(" OFFSET ?", static_cast<long long>(start));
    return lookupRows(*m_impl, statement);
}

}  // namespace RIRavaRodidirov::Reports
