// The record store's map: the report's matching records that have a place,
// within an area when one is given.

#include "RIRavaRodidirov/Report/ReportRecordStore+Impl.h"

#include "RIRavaRodidirov/JSONReading.h"

#include <nlohmann/json.hpp>

namespace RIRavaRodidirov::Reports {

using namespace recordstore;

// Builds one statement from the report's own conditions and the distance test, reads every match
// without paging, and wraps the records in the answer `describe` makes. A report with no map fails
// before the lock is taken; the lock is then held to the end, since `describe` queries the store
// too.
Result<ChildReport> ReportRecordStore::fetchMap(const Scope& scope, const ReportDefinition& report,
                                                const ReportAPIConfiguration& configuration,
                                                const std::optional<MapArea>& area) {
    if (!report.map)
        return Base::makeUnexpected(failure("The report \"" + report.displayName + "\" is no map."));
    const auto& map = *report.map;
    std::lock_guard lock(m_impl->mutex);
    auto shape = m_impl->searchedShape(scope, report, configuration);
    if (!shape) return Base::makeUnexpected(shape.error());

    std::vector<std::string> visibleNames;
    for (const auto& column : shape->visibleColumns) visibleNames.push_back(column.linkName);

    // Used only as a condition. With no area the centre is 0, 0 and the number itself doesn't
    // matter, only whether it is NULL.
    Statement distance;
    distance.add("plx_distance(").append(valueOf(map.latitudeColumn));
    distance.add(", ").append(valueOf(map.longitudeColumn));
    distance.add(", ?", area ? area->centre.latitude : 0.0).add(", ?)", area ? area->centre.longitude : 0.0);

    Statement query;
    // The names go in as one JSON array, so the SQL has a single placeholder however many columns
    // are shown. A record with none of them stored yields an empty object, not NULL.
    query.add(
        "SELECT r.record_id, (SELECT json_group_object(column_name, value) FROM record_values WHERE seq = "
        "r.seq AND column_name IN (SELECT value FROM json_each(?))), ",
        jsonList(visibleNames));
    // Latitude and longitude must stay result columns 2 and 3, where the row callback reads them.
    query.append(valueOf(map.latitudeColumn));
    query.add(", ").append(valueOf(map.longitudeColumn));
    query.add(" FROM records r WHERE ").append(scopeOf(scope, report.formLinkName));
    query.append(shape->where);
    // Only records with a place; within the distance when a centre is given.
    query.add(" AND ").append(distance);
    if (area) {
        // A NULL distance fails this comparison too, so records without a place drop out here as
        // well.
        query.add(" <= ?", area->kilometres);
    } else {
        query.add(" IS NOT NULL");
    }
    query.add(" ORDER BY r.seq");

    std::vector<Record> records;
    std::optional<Base::Error> decodeError;
    const std::vector<SharedColumn> columns(shape->visibleColumns.begin(), shape->visibleColumns.end());
    auto ran = m_impl->run(query, [&](sqlite3_stmt* stmt) {
        Record record;
        record.recordID = columnText(stmt, 0);
        // With exceptions off, bad JSON comes back as a discarded value, which the object check
        // catches.
        const auto values = nlohmann::json::parse(columnText(stmt, 1), nullptr, false);
        if (!values.is_object()) {
            // Kept outside the callback, so that one unreadable record fails the whole fetch after
            // the run.
            decodeError = failure("A stored record cannot be read.");
            return;
        }
        for (const auto& column : columns) {
            // The store writes each value as text; anything else was never written here.
            const auto* found = jsonreading::find(values, column->linkName);
            if (!found || !found->is_string()) continue;
            record.values.push_back(
                RecordValue{column, storedValue(*column, jsonreading::textValue(*found, column->linkName))});
        }
        // The statement kept only texts that are degrees.
        record.location = Location{sqlite3_column_double(stmt, 2), sqlite3_column_double(stmt, 3)};
        record.mapFormattingDetails = map.icon;
        records.push_back(std::move(record));
    });
    if (ran) return Base::makeUnexpected(*ran);
    if (decodeError) return Base::makeUnexpected(*decodeError);

    // `describe` moves `allColumns` out of the shape, so it comes after the last use of the shape.
    ChildReport answer = m_impl->describe(scope, report, *shape, configuration);
    answer.kind = ChildReport::Kind::map;
    answer.mapInfo = map.info;
    // Counted before the next line moves the records away.
    answer.totalRecords = int(records.size());
    answer.records.appendChunk(std::move(records));
    return answer;
}

}  // namespace RIRavaRodidirov::Reports
