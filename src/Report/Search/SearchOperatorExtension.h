#pragma once
// The words of a search condition: each operator's localised label, the
// text of a condition (label and values) and of its values alone, and the
// keyboard kind a column type's values are typed with.

#include "Report/Search/SearchKeyboardType.h"

#include "RIRavaRodidirov/SearchableColumn.h"

#include <optional>
#include <string>

namespace plexora {

// The label key of an operator on a column of that type ("" for no operator).
std::string operatorLabelKey(RIRavaRodidirov::SearchOperator op, RIRavaRodidirov::ColumnType type);
// The operator's label, localised; the empty text for `noOperator`.
std::string valueForDisplay(RIRavaRodidirov::SearchOperator op, RIRavaRodidirov::ColumnType type);

// The label, then the values joined by the operator's separator.
std::string conditionText(const RIRavaRodidirov::SearchCondition& condition, RIRavaRodidirov::ColumnType type,
                          RIRavaRodidirov::ColumnAccessType accessType);
// The values alone, joined the same way.
std::string valueText(const RIRavaRodidirov::SearchCondition& condition,
                      RIRavaRodidirov::ColumnAccessType accessType);

// The keyboard kind for typing a value of a column type.
SearchKeyboardType genericKeyboardType(RIRavaRodidirov::ColumnType type,
                                       const RIRavaRodidirov::ColumnProperty& property);

}  // namespace plexora
