/*
 * Runs a list whose picked value comes back from its cells. A tap changes the rows in dataSource
 * and reloads the table; the cells then report their text through valueUpdate into
 * valueForSingleSelect, which done() passes to the delegate. A second tap on the chosen row tells
 * the delegate and empties that value, so a done() right after it passes nullopt. cancel()
 * dismisses without telling the delegate anything.
 */
#include "Report/ExportSettings/SelectViewController.h"

#include "Report/ExportSettings/SingleSelectCell.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Foundation/IndexPath.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

using namespace UIKit;

SelectViewControllerDelegate::~SelectViewControllerDelegate() = default;

SelectViewController::SelectViewController(const std::string& reportName)
    : ParentTableViewController(UITableViewStyle::plain), dataSource(reportName) {}

SelectViewController::~SelectViewController() = default;

void SelectViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    auto& table = *tableView();
    table.register_<SingleSelectCell>();
    table.setEstimatedRowHeight(78);
    // An empty footer keeps a plain table from drawing separators for rows below the last real
    // one.
    table.setTableFooterView(UIView::make<UIView>());
    setTitle(navigationTitle);
    const auto weak = weakController();
    navigationItem().setLeftBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.cancel"), UIBarButtonItemStyle::plain,
        Base::weakCallback<SelectViewController>(weak, [](auto& self) { self.cancel(); })));
    navigationItem().setRightBarButtonItem(UIBarButtonItem::withTitle(
        KQLocalizedString("ui.label.done"), UIBarButtonItemStyle::plain,
        Base::weakCallback<SelectViewController>(weak, [](auto& self) { self.done(); })));
    auto self = std::static_pointer_cast<SelectViewController>(weak.lock());
    table.setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
    table.setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
}

long SelectViewController::numberOfRows(UITableView&, long) {
    return long(dataSource.cellModels.size());
}

std::shared_ptr<UITableViewCell> SelectViewController::cellForRow(UITableView& table,
                                                                  const Foundation::IndexPath& indexPath) {
    auto cell = table.dequeue<SingleSelectCell>(indexPath);
    // Set before setupView, which can call valueUpdate at once; a reused cell would otherwise
    // report through the callback of its earlier use.
    cell->valueUpdate = Base::weakCallback<SelectViewController>(
        weakController(), [](SelectViewController& self, const std::optional<SingleSelectValue>& value) {
            self.dataSource.valueForSingleSelect = value;
        });
    cell->setupView(dataSource.cellModels.at(std::size_t(indexPath.row)));
    return cell;
}

void SelectViewController::didSelectRow(UITableView& table, const Foundation::IndexPath& indexPath) {
    dataSource.valueDeselected =
        Base::weakCallback<SelectViewController>(weakController(), [](SelectViewController& self) {
            // The delegate gets the value being dropped, so the reset has to come after the call.
            if (auto target = self.delegate.lock())
                target->valueDeSelected(self.dataSource.valueForSingleSelect);
            self.dataSource.valueForSingleSelect.reset();
        });
    dataSource.didSelectRowAt(indexPath);
    // Reloading sends each visible row through setupView again, which redraws the marks and lets a
    // newly chosen date or page number report its text.
    table.reloadData();
}

void SelectViewController::done() {
    if (auto target = delegate.lock()) target->valueForSingleSelect(dataSource.valueForSingleSelect);
    dismiss(true);
}

void SelectViewController::cancel() {
    dismiss(true);
}

void SelectViewController::touchesBeganWithEvent() {
    view()->endEditing(true);
}

}  // namespace plexora
