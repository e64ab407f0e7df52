/*
 * Writes searched columns and their conditions as JSON dictionaries and reads them back. Both
 * directions recurse through the searched sub-columns, and enums travel as raw integers. Reading
 * checks each required key and gives none on a missing or mistyped one, while the sub-columns are
 * optional. Parts of a column that are not written get fixed values on reading.
 */
#include "Database/SearchableColumn+JSON.h"

namespace plexora {

using Foundation::PropertyListValue;
using namespace RIRavaRodidirov;

JSONDictionary toDictionary(const SearchCondition& condition) {
    PropertyListValue::Array values;
    for (const auto& value : condition.values) {
        JSONDictionary entry;
        entry.set("id", PropertyListValue(value.id));
        entry.set("string", PropertyListValue(value.string));
        values.emplace_back(std::move(entry));
    }
    JSONDictionary dictionary;
    dictionary.set("operator", PropertyListValue(rawValue(condition.operator_)));
    dictionary.set("values", PropertyListValue(std::move(values)));
    return dictionary;
}

JSONDictionary toDictionary(const SearchableColumn& column) {
    // A type carried by the property takes the place of the column's own. The property itself is
    // not written, so this one "type" entry is what tells the reader the effective type.
    ColumnType type = column.type;
    if (column.property.kind == ColumnProperty::carriesTypeKind && column.property.carriedType) {
        type = *column.property.carriedType;
    }
    JSONDictionary dictionary;
    dictionary.set("linkName", PropertyListValue(column.linkName));
    dictionary.set("displayName", PropertyListValue(column.displayName));
    dictionary.set("type", PropertyListValue(rawValue(type)));
    if (column.searchCondition)
        dictionary.set("searchCondition", PropertyListValue(toDictionary(*column.searchCondition)));
    // An absent list writes no key, while an empty one writes an empty array, so the two stay
    // distinct when read back.
    if (column.searchedSubColumns) {
        PropertyListValue::Array subColumns;
        for (const auto& sub : *column.searchedSubColumns) subColumns.emplace_back(toDictionary(sub));
        dictionary.set("searchedSubColumns", PropertyListValue(std::move(subColumns)));
    }
    return dictionary;
}

namespace {

// Null for a missing key and for a value that is not text alike. The pointer refers into the
// dictionary, so use it only while that lives.
const std::string* text(const JSONDictionary& dictionary, std::string_view key) {
    const auto* value = dictionary.find(key);
    return value ? value->asString() : nullptr;
}

}  // namespace

std::optional<SearchCondition> searchCondition(const JSONDictionary& dictionary) {
    const auto* op = dictionary.find("operator");
    if (!op || !op->asInteger()) return std::nullopt;
    auto searchOperator = searchOperatorFromRaw(*op->asInteger());
    // An integer that matches no known operator rejects the condition.
    if (!searchOperator) return std::nullopt;
    const auto* values = dictionary.find("values");
    if (!values || !values->asArray()) return std::nullopt;
    std::vector<ConditionValue> read;
    for (const auto& value : *values->asArray()) {
        const auto* entry = value.asDictionary();
        if (!entry) return std::nullopt;
        const auto* id = text(*entry, "id");
        const auto* string = text(*entry, "string");
        // One bad value rejects the whole condition, since leaving it out would change what is
        // searched for. An empty array is accepted.
        if (!id || !string) return std::nullopt;
        read.emplace_back(*id, *string);
    }
    // The value type is not stored; conditions read back count as applied.
    return SearchCondition(*searchOperator, std::move(read), SearchCondition::ValueType::applied);
}

// A condition is required, so a dictionary without "searchCondition" gives none, for sub-columns
// as well.
std::optional<SearchableColumn> searchableColumn(const JSONDictionary& dictionary) {
    const auto* linkName = text(dictionary, "linkName");
    const auto* displayName = text(dictionary, "displayName");
    const auto* type = dictionary.find("type");
    const auto* condition = dictionary.find("searchCondition");
    if (!linkName || !displayName || !type || !type->asInteger() || !condition ||
        !condition->asDictionary()) {
        return std::nullopt;
    }
    auto columnType = columnTypeFromRaw(*type->asInteger());
    auto readCondition = searchCondition(*condition->asDictionary());
    if (!columnType || !readCondition) return std::nullopt;

    // The default property carries no type, so writing this column again keeps the type just read.
    SearchableColumn column(*linkName, *displayName, {}, *columnType, ColumnProperty{},
                            std::move(readCondition), std::nullopt, ColumnAccessType::standard);
    if (const auto* subs = dictionary.find("searchedSubColumns"); subs && subs->asArray()) {
        std::vector<SearchableColumn> searched;
        // An element that is not an object discards the sub-column list, but an object that does
        // not read as a column is merely skipped. With one good column, [good, 5] leaves the list
        // unset and [good, {}] gives a list of one; the parent column is returned either way.
        bool allObjects = true;
        for (const auto& sub : *subs->asArray()) {
            const auto* object = sub.asDictionary();
            if (!object) {
                allObjects = false;
                break;
            }
            if (auto read = searchableColumn(*object)) searched.push_back(std::move(*read));
        }
        if (allObjects) column.searchedSubColumns = std::move(searched);
    }
    return column;
}

}  // namespace plexora
