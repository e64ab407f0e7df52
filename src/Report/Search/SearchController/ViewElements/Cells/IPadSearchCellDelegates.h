/*
 * Declares the callback interfaces through which cells pass user input on. Each call hands over
 * the reporting cell first, so one receiver can serve many rows and tell them apart. The cell
 * classes are merely forward declared, which lets a cell's header include this one without a
 * cycle.
 */
#pragma once
// What the tablet search cells report to the screen that shows them.

#include "Report/Search/SearchController/SearchMode.h"

#include "RIRavaRodidirov/SearchableColumn.h"

#include "UIKit/Forward.h"

#include <string>

namespace plexora {

class IPadSearchCompositeColumnCell;
class IPadSearchOperatorPickerCell;
class IPadSearchModeSelectionCell;
class IPadSearchDecisionCell;
class IPadSearchTextViewCell;
class IPadSearchDatePickerTableCell;

class IPadSearchCompositeColumnCellDelegate {
public:
    virtual ~IPadSearchCompositeColumnCellDelegate();
    virtual void searchCompositeColumnCell(IPadSearchCompositeColumnCell& cell, UIKit::UIButton& button) = 0;
};

class IPadSearchOperatorPickerCellDelegate {
public:
    virtual ~IPadSearchOperatorPickerCellDelegate();
    virtual void searchOperatorPickerCell(IPadSearchOperatorPickerCell& cell,
                                          RIRavaRodidirov::SearchOperator chosen) = 0;
};

class IPadSearchModeSelectionCellDelegate {
public:
    virtual ~IPadSearchModeSelectionCellDelegate();
    virtual void modeSelectionCell(IPadSearchModeSelectionCell& cell, SearchMode mode) = 0;
};

class IPadSearchDecisionCellDelegate {
public:
    virtual ~IPadSearchDecisionCellDelegate();
    // op is the operator for true or false, or noOperator when neither segment is selected.
    virtual void searchDecisionCell(IPadSearchDecisionCell& cell, RIRavaRodidirov::SearchOperator op) = 0;
};

class IPadSearchTextViewCellDelegate {
public:
    virtual ~IPadSearchTextViewCellDelegate();
    virtual void searchTextViewCellTextFieldDidBeginEditing(IPadSearchTextViewCell& cell) = 0;
    virtual void searchTextViewCell(IPadSearchTextViewCell& cell, const std::string& newValue) = 0;
    virtual void returnKeyTappedOnSearchTextViewCell(IPadSearchTextViewCell& cell) = 0;
    virtual void searchTextViewCellTextFieldDidEndEditing(IPadSearchTextViewCell& cell) = 0;
};

class IPadSearchDatePickerTableCellDelegate {
public:
    virtual ~IPadSearchDatePickerTableCellDelegate();
    // Sent after the cell has flipped showPicker and configured itself again, so the model already
    // holds the new state.
    virtual void valueTappedOnSearchDatePickerTableCell(IPadSearchDatePickerTableCell& cell) = 0;
    // Sent on picker movement and also from inside the cell's configure; an implementation that
    // configures the same cell from here would recurse.
    virtual void searchDatePickerTableCell(IPadSearchDatePickerTableCell& cell,
                                           const std::string& newValue) = 0;
};

}  // namespace plexora
