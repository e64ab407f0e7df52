#pragma once
// The report columns and search operators a lookup picker searches a choice
// field's records by: a simple search over an integration field's display
// fields, an advanced one over a lookup's advanced display fields. Made
// afresh on every call.

#include <string>
#include <unordered_map>
#include <vector>

#include "RIRavaRodidirov/Report/Column.h"

namespace plexora {

class ChoiceViewModelProtocol;

using SearchOperatorInfo = std::unordered_map<std::string, std::vector<RIRavaRodidirov::SearchOperator>>;

// One column per display field, in order.
std::vector<RIRavaRodidirov::Column> columns(const ChoiceViewModelProtocol& viewModel);
// Each display field's link name to its one operator (by its kind).
SearchOperatorInfo operatorInfo(const ChoiceViewModelProtocol& viewModel);
// One column per advanced display field, typed by the field's kind.
std::vector<RIRavaRodidirov::Column> advancedDisplayFieldsColoumns(const ChoiceViewModelProtocol& viewModel);
// Each advanced display field's link name to its operators, in order.
SearchOperatorInfo advancedDisplayFieldsOperatorInfo(const ChoiceViewModelProtocol& viewModel);

}  // namespace plexora
