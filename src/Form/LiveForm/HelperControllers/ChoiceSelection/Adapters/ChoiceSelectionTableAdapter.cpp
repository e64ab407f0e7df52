#include "Form/LiveForm/HelperControllers/ChoiceSelection/Adapters/ChoiceSelectionTableAdapter.h"

#include "UIKit/UITableView.h"

#include <cmath>

namespace plexora {

ChoiceSelectionTableAdapter::ChoiceSelectionTableAdapter(UIKit::UITableViewStyle style)
    : UIKit::UITableViewController(style) {}

ChoiceSelectionTableAdapter::~ChoiceSelectionTableAdapter() = default;

void ChoiceSelectionTableAdapter::viewDidLoad() {
    UIKit::UITableViewController::viewDidLoad();
    auto& table = tableView();
    table.setBounces(false);
    table.setKeyboardDismissMode(UIKit::UIScrollViewKeyboardDismissMode::onDrag);
}

UIKit::CGFloat ChoiceSelectionTableAdapter::nominalHeight() const {
    if (!isViewLoaded()) return emptyNominalHeight;
    auto& table = const_cast<ChoiceSelectionTableAdapter*>(this)->tableView();
    const auto insets = table.contentInset();
    const UIKit::CGFloat height = table.contentSize().height + std::abs(insets.top) + std::abs(insets.bottom);
    return height > 0 ? height : emptyNominalHeight;
}

UIKit::UIScrollView* ChoiceSelectionTableAdapter::scrollView() const {
    return isViewLoaded() ? &const_cast<ChoiceSelectionTableAdapter*>(this)->tableView() : nullptr;
}

// Below full height the same pan drags the sheet: the list must not coast on.
void ChoiceSelectionTableAdapter::scrollViewWillEndDragging(UIKit::UIScrollView& scrollView, UIKit::CGPoint,
                                                            UIKit::CGPoint& targetContentOffset) {
    auto sheet = m_sheet.lock();
    if (!sheet || sheet->viewMode() != FormViewMode::compact || sheet->state() == DragState::top) return;
    targetContentOffset = scrollView.contentOffset();
}

}  // namespace plexora
