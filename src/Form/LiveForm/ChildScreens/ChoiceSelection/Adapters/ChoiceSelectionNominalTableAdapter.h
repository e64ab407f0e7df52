#pragma once
// The base of a picker screen whose table rests at its whole content height
// (safe area included), not half the usable height, and does not grow for
// the keyboard; otherwise the table adapter.

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionTableAdapter.h"

namespace plexora {

class ChoiceSelectionNominalTableAdapter : public ChoiceSelectionTableAdapter {
public:
    explicit ChoiceSelectionNominalTableAdapter(
        UIKit::UITableViewStyle style = UIKit::UITableViewStyle::plain);
    ~ChoiceSelectionNominalTableAdapter() override;

    // Content height plus the adjusted insets (safe area included); 200 when not positive.
    UIKit::CGFloat nominalHeight() const final;
    bool shouldExpandOnKeyboardPresentation() const final { return false; }
    bool nominalHeightComparesToMaximumPossibleHeight() const final { return false; }
};

}  // namespace plexora
