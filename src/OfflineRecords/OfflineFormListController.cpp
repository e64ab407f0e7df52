/*
 * Lists an application's forms with their record counts and opens the records of the tapped one.
 * Loading is asynchronous: loadForms replaces the stored vector, then loadAndReload queues a table
 * reload on the main queue. The same path serves the first load and every change notice from the
 * store. The data source methods read only that vector, and check their row against it, since it
 * can change before the table has reloaded.
 */
#include "OfflineRecords/OfflineFormListController.h"

#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "OfflineRecords/OfflineAppListTableCell.h"
#include "OfflineRecords/OfflineRecordGridController.h"
#include "OfflineRecords/OfflineRecordListController.h"

#include "RIRavaRodidirov/Services.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Promise/Promise.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UINavigationController.h"

namespace plexora {

using namespace UIKit;
using RIRavaRodidirov::OfflineEntiresNotification;

OfflineFormListController::OfflineFormListController(RIRavaRodidirov::Application application,
                                                     OfflineScreenState state,
                                                     std::vector<OfflineForm> offlineForms)
    : ParentTableViewController(UITableViewStyle::plain),
      m_offlineForms(std::move(offlineForms)),
      m_application(std::move(application)),
      m_state(state) {}

OfflineFormListController::~OfflineFormListController() {
    // The observer is removed by address, since a weak pointer to this object can no longer be
    // locked once its destructor runs. The notification and the address must match those used at
    // registration.
    RIRavaRodidirov::unRegisterOfflineNotification(OfflineEntiresNotification::entriesChanged, this);
}

void OfflineFormListController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    setTitle(m_application.appName.value_or(""));
    auto& table = *tableView();
    // The table needs shared pointers to this controller, which cannot exist while its constructor
    // runs, so the wiring waits until the view has loaded.
    table.setDataSource(sharedAs<OfflineFormListController>());
    table.setDelegate(sharedAs<OfflineFormListController>());
    table.setEstimatedRowHeight(80);
    table.registerCell<OfflineAppListTableCell>(OfflineAppListTableCell::reuseIdentifier);
    // An empty footer keeps a plain table from drawing separator lines for rows that do not exist.
    table.setTableFooterView(UIView::make<UIView>());
    loadAndReload();
    RIRavaRodidirov::registerOfflineNotification(
        OfflineEntiresNotification::entriesChanged,
        std::weak_ptr<OfflineFormListController>(
            std::static_pointer_cast<OfflineFormListController>(sharedController())),
        &OfflineFormListController::offlineEntriesChanged);
}

void OfflineFormListController::loadAndReload() {
    std::weak_ptr<OfflineFormListController> weak =
        std::static_pointer_cast<OfflineFormListController>(sharedController());
    // Only a weak pointer goes into the callbacks, so a pending read does not keep a closed screen
    // alive. By the time the queued reload runs, the new forms are already in place.
    loadForms([weak] {
        Dispatch::DispatchQueue::main().async(Base::weakCallback(
            weak, [](OfflineFormListController& self) { self.tableView()->reloadData(); }));
    });
}

void OfflineFormListController::loadForms(std::function<void()> completion) {
    std::weak_ptr<OfflineFormListController> weak =
        std::static_pointer_cast<OfflineFormListController>(sharedController());
    RIRavaRodidirov::OfflineServices::shared()
        .fetchAvailableOfflineForms(m_application)
        .done(Base::weakCallback(weak,
                                 [completion = std::move(completion)](
                                     OfflineFormListController& self,
                                     const std::vector<std::pair<RIRavaRodidirov::FormInfo, int>>& pairs) {
                                     // The new list is built aside and swapped in whole, in the
                                     // order the service gave. An empty answer therefore empties
                                     // the table, and it also clears an earlier failure message.
                                     std::vector<OfflineForm> forms;
                                     for (const auto& [formInfo, count] : pairs)
                                         forms.push_back(OfflineForm{formInfo, count});
                                     self.m_offlineForms = std::move(forms);
                                     self.hideContentMessage();
                                     if (completion) completion();
                                 }))
        // Forms that cannot be read are never shown as none.
        .catch_(Base::weakCallback(weak, [](OfflineFormListController& self, const Base::Error& error) {
            // The forms read before are left untouched and no reload is queued; the message stays
            // until a later read succeeds.
            self.showContentMessage(failureText(error));
        }));
}

void OfflineFormListController::offlineEntriesChanged() {
    loadAndReload();
}

void OfflineFormListController::showOfflineRecordListViewController(const OfflineForm& form) {
    // The records are pushed, not presented, so outside a navigation controller a tap does
    // nothing.
    auto navigation = navigationController();
    if (!navigation) return;
    std::shared_ptr<UIViewController> records;
    if (UIDevice::current().userInterfaceIdiom() == UIUserInterfaceIdiom::pad) {
        records = UIViewController::make<OfflineRecordGridController>(form.formInfo, m_state);
    } else {
        records = UIViewController::make<OfflineRecordListController>(form.formInfo, m_state);
    }
    navigation->pushViewController(records, true);
}

void OfflineFormListController::closeButtonTapped() {
    dismiss(true);
}

long OfflineFormListController::numberOfRows(UITableView&, long) {
    return static_cast<long>(m_offlineForms.size());
}

std::shared_ptr<UITableViewCell> OfflineFormListController::cellForRow(UITableView& tableView,
                                                                       const IndexPath& indexPath) {
    auto cell = tableView.dequeue<OfflineAppListTableCell>(indexPath);
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A negative row turns into a huge unsigned number, so this one comparison rejects both ends.
    // A row out of range still returns a cell, as the table needs one, but its content is not set.
    if (row < m_offlineForms.size()) {
        const auto& form = m_offlineForms[row];
        // The badge is always requested here, and the view model hides it for a count of zero: 3
        // records show "3", 0 records show none.
        cell->setViewModel({form.formInfo.displayName, "", std::to_string(form.recordCount), false, true});
    }
    return cell;
}

void OfflineFormListController::didSelectRow(UITableView&, const IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    // The vector may already be shorter than the rows on screen: with five rows shown and three
    // forms left, a tap on row 4 is dropped here instead of reading past the end.
    if (indexPath.row >= 0 && row < m_offlineForms.size())
        showOfflineRecordListViewController(m_offlineForms[row]);
}

}  // namespace plexora
