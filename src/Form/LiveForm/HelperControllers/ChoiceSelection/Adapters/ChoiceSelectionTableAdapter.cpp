/*
 * Table screen that lives inside a choice sheet and keeps the surrounding frame in step with it.
 * It passes its title to the frame's navigation bar, takes its background and mode from the weakly
 * held sheet, and reports a height measured from its table. Queries that could arrive early check
 * whether the view is loaded, because touching the table would otherwise load it.
 */
#include "Form/LiveForm/HelperControllers/ChoiceSelection/Adapters/ChoiceSelectionTableAdapter.h"

#include "Form/LiveForm/HelperControllers/ChoiceSelection/Adapters/ChoiceSelectionNavigationBar.h"
#include "Form/LiveForm/HelperControllers/ChoiceSelection/Adapters/ChoiceSelectionNavigationController.h"

#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"
#include "UIKit/UIViewControllerTransitioning.h"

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
    // Calls made before the view loaded had no effect, so the colour is applied here.
    reloadBackgroundColor();
}

void ChoiceSelectionTableAdapter::setTitle(std::string title) {
    UIKit::UITableViewController::setTitle(std::move(title));
    // The bar's title has no observer: its label is set with it.
    if (auto frame = choiceSelectionNavigationController()) {
        auto& bar = frame->navigationBar();
        // Reads the title back from the controller, since the parameter has been moved from.
        bar.setTitle(this->title());
        bar.titleLabel().setText(this->title());
    }
}

void ChoiceSelectionTableAdapter::viewWillTransition(
    UIKit::CGSize size, UIKit::UIViewControllerTransitionCoordinator& coordinator) {
    UIKit::UITableViewController::viewWillTransition(size, coordinator);
    // The animation block holds the controller weakly, so a transition does not keep a dismissed
    // screen alive.
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    coordinator.animate(
        [weak](UIKit::UIViewControllerTransitionCoordinator&) {
            if (auto self = std::dynamic_pointer_cast<ChoiceSelectionTableAdapter>(weak.lock()))
                self->reconfigureTitle(self->prefersPopOverTitle());
        },
        nullptr);
}

void ChoiceSelectionTableAdapter::reconfigureTitle(bool prefersPopOverTitle) {
    auto frame = choiceSelectionNavigationController();
    if (!frame) return;
    auto sheet = m_sheet.lock();
    const bool regular = sheet && sheet->viewMode() == FormViewMode::regular;
    // The caller's preference counts only in regular mode; in compact mode, or with no sheet, the
    // title is shown.
    frame->navigationBar().setShowsTitle(regular ? prefersPopOverTitle : true);
}

void ChoiceSelectionTableAdapter::reloadBackgroundColor() {
    if (!isViewLoaded()) return;
    auto sheet = m_sheet.lock();
    view()->setBackgroundColor(sheet ? sheet->backgroundColor() : std::nullopt);
}

// A content height of 440 with insets of 10 and 34 gives 484. Insets count by magnitude, so -10
// also adds 10. An unloaded or empty table yields emptyNominalHeight instead of zero.
UIKit::CGFloat ChoiceSelectionTableAdapter::nominalHeight() const {
    if (!isViewLoaded()) return emptyNominalHeight;
    auto& table = const_cast<ChoiceSelectionTableAdapter*>(this)->tableView();
    const auto insets = table.contentInset();
    const UIKit::CGFloat height = table.contentSize().height + std::abs(insets.top) + std::abs(insets.bottom);
    return height > 0 ? height : emptyNominalHeight;
}

// Null until the view is loaded, so callers must check the result.
UIKit::UIScrollView* ChoiceSelectionTableAdapter::scrollView() const {
    return isViewLoaded() ? &const_cast<ChoiceSelectionTableAdapter*>(this)->tableView() : nullptr;
}

// Below full height the same pan drags the sheet: the list must not coast on.
void ChoiceSelectionTableAdapter::scrollViewWillEndDragging(UIKit::UIScrollView& scrollView, UIKit::CGPoint,
                                                            UIKit::CGPoint& targetContentOffset) {
    auto sheet = m_sheet.lock();
    if (!sheet || sheet->viewMode() != FormViewMode::compact || sheet->state() == DragState::top) return;
    // Making the current offset the target stops the list where the finger left it.
    targetContentOffset = scrollView.contentOffset();
}

}  // namespace plexora
