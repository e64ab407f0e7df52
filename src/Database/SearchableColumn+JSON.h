#pragma once
// The stored form of searched columns and their conditions.

#include "RIRavaRodidirov/SearchableColumn.h"

#include "Foundation/PropertyListValue.h"

#include <optional>

namespace plexora {

using JSONDictionary = Foundation::PropertyListValue::Dictionary;

// "linkName", "displayName", "type" (the carried type for a property of kind
// 6), "searchCondition", and "searchedSubColumns" when the column has them.
JSONDictionary toDictionary(const RIRavaRodidirov::SearchableColumn& column);
// "operator" (raw value) and "values" ([{"id", "string"}]).
JSONDictionary toDictionary(const RIRavaRodidirov::SearchCondition& condition);

// None when a required entry is missing or mistyped. The column comes back
// with a plain property, access type 0, no sub-columns of its own; searched
// sub-columns that fail are skipped.
std::optional<RIRavaRodidirov::SearchableColumn> searchableColumn(const JSONDictionary& dictionary);
// Value type 1; none for an unknown operator or a malformed value.
std::optional<RIRavaRodidirov::SearchCondition> searchCondition(const JSONDictionary& dictionary);

}  // namespace plexora
