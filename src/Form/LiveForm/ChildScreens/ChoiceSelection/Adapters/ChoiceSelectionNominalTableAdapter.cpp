#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionNominalTableAdapter.h"

#include "Form/LiveForm/ChildScreens/ChoiceSelection/Adapters/ChoiceSelectionAdapterSteps.h"

namespace plexora {

ChoiceSelectionNominalTableAdapter::ChoiceSelectionNominalTableAdapter(UIKit::UITableViewStyle style)
    : ChoiceSelectionTableAdapter(style) {}

ChoiceSelectionNominalTableAdapter::~ChoiceSelectionNominalTableAdapter() = default;

UIKit::CGFloat ChoiceSelectionNominalTableAdapter::nominalHeight() const {
    if (!isViewLoaded()) return emptyNominalHeight;
    auto& table = const_cast<ChoiceSelectionNominalTableAdapter*>(this)->tableView();
    return ChoiceSelectionAdapterSteps::restingHeight(table, table.adjustedContentInset(),
                                                      emptyNominalHeight);
}

}  // namespace plexora
