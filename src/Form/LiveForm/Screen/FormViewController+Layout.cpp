// How the screen follows its environment: a tablet changing between the two
// view modes rebuilds the table, a size change re-fits the columns, the
// keyboard keeps the bottom inset clear, column heights follow their
// content, an embedding page hears the form's height and may switch its
// scrolling off, and the first text field takes the focus when a form opens.

#include "Form/LiveForm/Screen/FormViewController.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Form/Cells/DefaultProtocol.h"
#include "Form/Cells/FormColorConstants.h"
#include "Form/Cells/TextInputProtocol.h"
#include "Form/LiveForm/Column/ColumnView.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/DataSource/UITableView+BatchUpdates.h"
#include "Form/LiveForm/FormProtocols.h"
#include "Form/LiveForm/ViewModel/TextValueViewModel.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UIViewControllerTransitioning.h"
#include "UIKit/UIWindow.h"

#include <cmath>

namespace plexora {

namespace {

// Regular needs both a tablet and a regular width. A tablet squeezed into a narrow split is
// compact, and so is a phone, even one whose width class is regular.
FormViewMode modeOf(const UIKit::UITraitCollection& traits) {
    return isPadIdiom() && traits.horizontalSizeClass == UIKit::UIUserInterfaceSizeClass::regular
               ? FormViewMode::regular
               : FormViewMode::compact;
}

}  // namespace

void FormViewController::willTransition(const UIKit::UITraitCollection&) {
    // Stays set until traitCollectionDidChange ends; meanwhile reloadSize resizes the columns
    // directly instead of inside a batch update.
    m_isTransitioning = true;
}

void FormViewController::traitCollectionDidChange(const UIKit::UITraitCollection* previous) {
    if (isPadIdiom()) {
        // With no previous traits there is nothing to compare with, which counts as a change.
        // Otherwise the old traits' mode is set against the current one, so a trait change that
        // leaves the mode alone does not reload the data.
        const bool changed = !previous || modeOf(*previous) != viewMode();
        if (changed) reloadData(false);
        reloadViewMode();
        reloadContentInset(false);
    }
    recolourSaveAsDraftButton();
    ParentViewController::traitCollectionDidChange(previous);
    // Cleared last, so everything above still runs as part of the transition.
    m_isTransitioning = false;
}

void FormViewController::viewWillTransition(UIKit::CGSize size,
                                            UIKit::UIViewControllerTransitionCoordinator& coordinator) {
    ParentViewController::viewWillTransition(size, coordinator);
    disabledBanner().reconfigure(size);
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    // The first argument, the work alongside the animation, is null: everything here waits for the
    // completion, when the views have reached their new size and widths can be measured.
    coordinator.animate(
        nullptr, Base::weakCallback<FormViewController>(
                     weak, [](FormViewController& self, UIKit::UIViewControllerTransitionCoordinator&) {
                         if (isPadIdiom()) {
                             if (self.viewMode() == FormViewMode::regular) self.reloadSize();
                             self.reloadViewMode();
                             self.reloadContentInset(false);
                         }
                         if (!self.isTableViewFooterVisible() && self.shouldShowSaveAsDraftButton())
                             self.setSaveAsDraftButtonShown(true);
                         // The footer's height is worked out from the table's size, so it has to
                         // be measured again after a resize.
                         self.reloadFooter();
                     }));
}

namespace {
// Where a row not shown yet stands: the table's standard row.
constexpr UIKit::CGFloat kUnshownRowEstimate = 44;
}  // namespace

void FormViewController::reloadViewMode() {
    const bool regular = viewMode() == FormViewMode::regular;
    view()->setBackgroundColor(regular ? FormColorConstants::tablePlainBackgroundColor()
                                       : FormColorConstants::tableGroupedBackgroundColor());
    tableView()->setBackgroundColor(UIKit::UIColor());
    applyRowEstimates();
}

// A field's row is asked for its height only once it comes on screen: a long
// form's rows below stand at one estimate meanwhile. A tablet's rows are its
// sections, few and tall, each estimated from its fields.
void FormViewController::applyRowEstimates() {
    const auto& table = tableView();
    const bool untilShown = viewMode() == FormViewMode::compact;
    // Both values are compared before they are set, because this runs on each trait or size change
    // on a tablet and an unchanged estimate need not disturb the table.
    if (table->estimatedRowHeight() != kUnshownRowEstimate) table->setEstimatedRowHeight(kUnshownRowEstimate);
    if (table->rowsEstimatedUntilShown() != untilShown) table->setRowsEstimatedUntilShown(untilShown);
}

void FormViewController::reloadContentInset(bool animated) {
    const auto& table = tableView();
    // The current insets are read and only the top is replaced, so the bottom room kept for the
    // keyboard survives. The top is 25 in regular mode and 0 in compact.
    auto insets = table->contentInset();
    insets.top = viewMode() == FormViewMode::regular ? 25 : 0;
    if (!animated) {
        table->setContentInset(insets);
        return;
    }
    UIKit::UIView::animate(0.3, [table, insets] { table->setContentInset(insets); });
}

void FormViewController::reloadSize() {
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    // Only the visible section cells are resized, and cells of another kind are passed over.
    auto proceedResizing = Base::weakCallback<FormViewController>(weak, [](FormViewController& self) {
        for (const auto& cell : self.tableView()->visibleCells())
            if (auto columns = std::dynamic_pointer_cast<SectionColumnViewCell>(cell))
                columns->reloadSize(false);
    });
    // During a trait change the columns are resized at once; at other times the same work runs
    // inside a batch update of the table.
    if (m_isTransitioning) {
        proceedResizing();
        return;
    }
    batchUpdates(*tableView(), proceedResizing, nullptr, false);
}

// Looks for section cells with a column whose height no longer matches its content. Compact mode
// has no columns to fit, so it returns straight away.
void FormViewController::reloadColoumnHeight() {
    if (viewMode() == FormViewMode::compact) return;
    bool changed = false;
    for (const auto& [linkName, cell] : m_staticCells) {
        auto columns = std::dynamic_pointer_cast<SectionColumnViewCell>(cell);
        if (!columns || columns->sectionViewModel().fieldsInSection.empty()) continue;
        for (const auto& column : columns->columnViews()) {
            // One column out of step is enough: with a frame of 300 and a fitted height of 340 the
            // whole cell is laid out again and its remaining columns need no look.
            if (column->frame().height() == column->fittedHeight()) continue;
            columns->viewDidAppear();
            changed = true;
            break;
        }
    }
    if (!changed) return;
    // An empty update pair makes the table ask for its row heights again without reloading any
    // cell, so text being edited is left in place. It is skipped when no column changed.
    tableView()->beginUpdates();
    tableView()->endUpdates();
}

void FormViewController::scrollViewWillBeginDragging(UIKit::UIScrollView&) {
    m_draggedWhileFadingIn = true;
}

void FormViewController::scrollViewDidEndDragging(UIKit::UIScrollView&, bool) {
    // The heights are settled when the finger lifts, whether or not the table goes on gliding.
    reloadColoumnHeight();
}

void FormViewController::adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame,
                                                     double duration, const Foundation::UserInfo*) {
    const auto& table = tableView();
    // A table that does not scroll, or a form inside a page, gets no keyboard inset, and
    // m_keyboardShown then keeps its earlier value.
    if (!table->isScrollEnabled() || m_componentUIDelegate.lock()) return;
    m_keyboardShown = isShowing;
    adjustBottomInsetForKeyboard(table, isShowing, keyboardFrame, duration, saveAsDraftRoom());
}

void FormViewController::disableComponentScrolling() {
    // This also stops adjustLayoutByKeyboardState from acting, since it returns early for a table
    // that does not scroll.
    tableView()->setScrollEnabled(false);
}

bool FormViewController::shouldEnableComponentScrolling(int heightPropertyType) const {
    return heightPropertyType != 0;
}

// --- The first field -----------------------------------------------------------------------------------

bool FormViewController::holdsFocusedField() const {
    // Asks for the view only if it is already loaded, so the question itself never loads it.
    const auto& root = viewIfLoaded();
    auto* window = root ? root->window() : nullptr;
    // A first responder need not be a view; one that is not gives null here and the answer is
    // false.
    const auto* focused = window ? dynamic_cast<const UIKit::UIView*>(window->firstResponder()) : nullptr;
    return focused && focused->isDescendant(root.get());
}

bool FormViewController::canMakeFirstTextInputFieldFirstResponder() const {
    if (!m_presenter) return false;
    auto page = m_componentUIDelegate.lock();
    // An embedded form may take the focus only when it is the page's sole component. If the page
    // is already gone, being embedded does not stand in the way.
    if (m_presenter->embedProperties() && page && !page->isOnlyOneComponentPresent()) return false;
    const auto& source = *m_presenter->dataSource();
    // A form with scan or image fields that act on load leaves the focus alone.
    return source.onLoadScanFieldViewModels().empty() && source.onLoadImageFieldViewModels().empty();
}

// Tries the first field on screen and does not search on for a later one that would do. Its errors
// differ in meaning: noVisibleCell says the table showed nothing to try, notFocusable says
// something was there and could not take the focus. The recursion below relies on that difference.
FormViewController::FirstResponderResult FormViewController::makeFirstTextInputFiedlFirstResponder(
    UIKit::UITableView& table) {
    for (const auto& cell : table.visibleCells()) {
        if (auto* keyboardLess = dynamic_cast<KeyboardLessFirstResponderProtocol*>(cell.get())) {
            auto* model = dynamic_cast<DefaultModelProtocol*>(cell.get());
            const FieldViewModel* viewModel = model ? &model->viewModel() : nullptr;
            // A missing, empty or disabled model ends the attempt; the next cell is not tried.
            if (!viewModel || !*viewModel || (*viewModel)->fieldBase.isDisabled)
                return {false, FirstResponderError::notFocusable};
            const auto* text = viewModel->as<TextValueViewModel>();
            // Both conditions must hold: a field with a scanner that also allows typing can still
            // take the focus.
            if (text && text->userInputProperties.scannerType != 0 &&
                text->userInputProperties.isManualInputDisabled)
                return {false, FirstResponderError::notFocusable};
            keyboardLess->makeKeyboardLessFirstResponder();
            return {true, std::nullopt};
        }
        if (auto columns = std::dynamic_pointer_cast<SectionColumnViewCell>(cell)) {
            auto columnList = columns->columnViews();
            if (columnList.empty()) return {false, FirstResponderError::notFocusable};
            bool allEmpty = true;
            for (const auto& column : columnList) {
                // Each column has a table of its own, searched by the same method. If the first
                // column shows no cells and the second starts with a text field, the second gets
                // the focus; if the first starts with a disabled field, the search ends and the
                // second is never tried.
                auto result = makeFirstTextInputFiedlFirstResponder(*column->tableView());
                if (result.becameFirstResponder) return result;
                if (result.errorType != FirstResponderError::noVisibleCell) {
                    allEmpty = false;
                    return {false, FirstResponderError::notFocusable};
                }
            }
            // A section whose columns show no cells counts as absent, and the next visible cell is
            // tried.
            if (allEmpty) continue;
        }
        // A cell that is neither a text input nor a section ends the search.
        return {false, FirstResponderError::notFocusable};
    }
    return {false, FirstResponderError::noVisibleCell};
}

}  // namespace plexora
