/*
 * Defines the delegates' destructors out of line, which under the Itanium C++ ABI makes each one
 * its class's key function, so the vtable is emitted here rather than in every including file.
 */
#include "Report/Search/SearchController/ViewElements/Cells/IPadSearchCellDelegates.h"

namespace plexora {

IPadSearchCompositeColumnCellDelegate::~IPadSearchCompositeColumnCellDelegate() = default;
IPadSearchOperatorPickerCellDelegate::~IPadSearchOperatorPickerCellDelegate() = default;
IPadSearchModeSelectionCellDelegate::~IPadSearchModeSelectionCellDelegate() = default;
IPadSearchDecisionCellDelegate::~IPadSearchDecisionCellDelegate() = default;
IPadSearchTextViewCellDelegate::~IPadSearchTextViewCellDelegate() = default;
IPadSearchDatePickerTableCellDelegate::~IPadSearchDatePickerTableCellDelegate() = default;

}  // namespace plexora
