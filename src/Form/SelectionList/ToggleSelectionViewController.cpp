/*
 * Fills a table with switch rows from m_dataSource and passes each flip to m_presenter.
 * Registration, dequeuing and the cast to ToggleSelectionCell share one reuse identifier and have
 * to change together. A flip comes back through the delegate set in cellForRow, and in
 * single-selection mode the other rows are cleared before the new state is reported.
 */
#include "Form/SelectionList/ToggleSelectionViewController.h"

#include "UIKit/UISwitch.h"

namespace plexora {

ToggleSelectionViewController::ToggleSelectionViewController(UIKit::UITableViewStyle style)
    : SelectionScreen(style) {}

ToggleSelectionViewController::~ToggleSelectionViewController() = default;

void ToggleSelectionViewController::registerCells(UIKit::UITableView& tableView) {
    tableView.registerCell<ToggleSelectionCell>("ToggleSelectionCell");
}

void ToggleSelectionViewController::viewDidLoad() {
    SelectionScreen::viewDidLoad();
    setUpScreen();
    if (m_presenter) m_presenter->load();
}

std::shared_ptr<UIKit::UITableViewCell> ToggleSelectionViewController::cellForRow(
    UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<ToggleSelectionCell>(
        tableView.dequeueReusableCell("ToggleSelectionCell", indexPath));
    cell->configure(m_dataSource.cellModel(indexPath));
    cell->setDelegate(sharedAs<ToggleSelectionViewController>());
    return cell;
}

void ToggleSelectionViewController::toggleSelectionCell(ToggleSelectionCell& cell, bool isOn) {
    if (!m_presenter) return;
    const auto& table = tableView();
    // The cell is looked up at flip time, because reused cells change rows; one that has left the
    // table gives no path and the flip is dropped.
    const auto indexPath = table->indexPathForCell(cell);
    if (!indexPath) return;
    if (!m_dataSource.allowMultiSelection) {
        for (long s = 0; s < table->numberOfSections(); ++s) {
            for (long r = 0; r < table->numberOfRows(s); ++r) {
                const Foundation::IndexPath each(r, s);
                m_presenter->deselect(each);
                if (auto visible = std::dynamic_pointer_cast<ToggleSelectionCell>(table->cellForRow(each)))
                    visible->toggleSwitch()->setOn(false, false);
            }
        }
        // The loop switched this cell off too, so its state is put back before select reports it.
        cell.toggleSwitch()->setOn(isOn, false);
    }
    m_presenter->select(isOn, *indexPath);
}

}  // namespace plexora
