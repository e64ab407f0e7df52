/*
 * Shows the selection in one of two ways, chosen in viewDidLoad from the presenter's
 * configuration. In editing mode the table keeps its own selection marks, which viewWillAppear
 * restores from the data source; otherwise checkmarks are set as cell accessories. Either way a
 * tap is sent to the presenter as the opposite of the row's stored state. The presenter answers
 * through updateView without a reload, so outside editing mode the tap handler redraws the mark
 * itself.
 */
#include "Form/SelectionList/SelectionViewController.h"

#include "Constants/Strings.h"
#include "Form/SelectionList/SelectionCell.h"

#include "RIRavaRodidirov/Plexora.h"
#include "UIKit/UIViewController.h"

namespace plexora {

SelectionViewController::SelectionViewController(UIKit::UITableViewStyle style) : SelectionScreen(style) {}

SelectionViewController::~SelectionViewController() {
    RIRavaRodidirov::printOnDebug("\n------\nSelection Controller Deinit\n------\n");
}

std::string SelectionViewController::applyTitle() const {
    return m_isEditingEnabled ? Strings::uiLabelDone() : Strings::uiLabelApply();
}

void SelectionViewController::registerCells(UIKit::UITableView& tableView) {
    tableView.registerCell<SelectionCell>("SelectionCell");
}

void SelectionViewController::viewDidLoad() {
    SelectionScreen::viewDidLoad();
    // Settled before load, because the refresh that load brings may create the apply button, whose
    // title depends on this flag.
    m_isEditingEnabled = m_presenter && m_presenter->configuration().isSetEditingEnabled;
    if (m_isEditingEnabled) {
        tableView()->setAllowsSelectionDuringEditing(true);
        tableView()->setAllowsMultipleSelectionDuringEditing(true);
        tableView()->setEditing(true, true);
    }
    setUpScreen();
    // Comes last: the table needs its data source and delegate from setUpScreen before the rows
    // arrive.
    if (m_presenter) m_presenter->load();
}

void SelectionViewController::viewWillAppear(bool animated) {
    SelectionScreen::viewWillAppear(animated);
    if (!m_isEditingEnabled) return;
    // The table does not know which rows the model has selected, so they are replayed into it.
    // IndexPath takes the row first: row 2 of section 1 is IndexPath(2, 1).
    for (std::size_t s = 0; s < m_dataSource.sections.size(); ++s) {
        const auto& rows = m_dataSource.sections[s].cellModels;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (rows[r].selected)
                tableView()->selectRow(Foundation::IndexPath(long(r), long(s)), false,
                                       UIKit::UITableViewScrollPosition::none);
        }
    }
}

std::shared_ptr<UIKit::UITableViewCell> SelectionViewController::cellForRow(
    UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) {
    auto cell =
        std::static_pointer_cast<SelectionCell>(tableView.dequeueReusableCell("SelectionCell", indexPath));
    const auto model = m_dataSource.cellModel(indexPath);
    cell->configure(model);
    if (m_isEditingEnabled) {
        // An empty background view replaces the usual highlight, leaving the editing mark to show
        // the selection.
        cell->setSelectedBackgroundView(UIKit::UIView::make(UIKit::CGRect{}));
        cell->setSeparatorInset({0, 50, 0, 0});
    } else {
        // Set in both cases, since a reused cell may still carry the checkmark of another row.
        cell->setAccessoryType(model.selected ? UIKit::UITableViewCellAccessoryType::checkmark
                                              : UIKit::UITableViewCellAccessoryType::none);
    }
    return cell;
}

void SelectionViewController::resetSelection(UIKit::UITableView& tableView) {
    for (long s = 0; s < tableView.numberOfSections(); ++s) {
        for (long r = 0; r < tableView.numberOfRows(s); ++r) {
            const Foundation::IndexPath indexPath(r, s);
            if (m_presenter) m_presenter->deselect(indexPath);
            // Rows that are off screen have no cell; cellForRow gives them their mark from the
            // data source when they appear.
            if (auto cell = tableView.cellForRow(indexPath))
                cell->setAccessoryType(UIKit::UITableViewCellAccessoryType::none);
        }
    }
}

void SelectionViewController::didSelectRow(UIKit::UITableView& tableView,
                                           const Foundation::IndexPath& indexPath) {
    if (!m_presenter) return;
    if (m_isEditingEnabled) {
        m_presenter->select(!m_dataSource.cellModel(indexPath).selected, indexPath);
        return;
    }
    if (!m_dataSource.allowMultiSelection) resetSelection(tableView);
    // Read after the reset: taken earlier, a tap on the row already chosen would give true and ask
    // to deselect it. Kept in a local because select can replace m_dataSource through updateView
    // before the checkmark is set below.
    const bool wasSelected = m_dataSource.cellModel(indexPath).selected;
    m_presenter->select(!wasSelected, indexPath);
    // Removes the table's highlight, so the next tap on this row arrives as a selection again.
    tableView.deselectRow(indexPath, true);
    if (auto cell = tableView.cellForRow(indexPath))
        cell->setAccessoryType(wasSelected ? UIKit::UITableViewCellAccessoryType::none
                                           : UIKit::UITableViewCellAccessoryType::checkmark);
}

// Matters only in editing mode, where the table keeps rows selected and reports a second tap here.
// Outside it, didSelectRow handles both directions.
void SelectionViewController::didDeselectRow(UIKit::UITableView&, const Foundation::IndexPath& indexPath) {
    if (!m_presenter || !m_isEditingEnabled) return;
    m_presenter->select(!m_dataSource.cellModel(indexPath).selected, indexPath);
}

UIKit::UIModalPresentationStyle SelectionViewController::adaptivePresentationStyle(
    UIKit::UIPresentationController&, const UIKit::UITraitCollection&) {
    return UIKit::UIModalPresentationStyle::fullScreen;
}

void SelectionViewController::prepareForPopoverPresentation(UIKit::UIPopoverPresentationController&) {}

}  // namespace plexora
