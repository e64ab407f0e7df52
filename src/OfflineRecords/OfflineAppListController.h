/*
 * Declares the table screen for applications with stored entries and the header view above its
 * rows. The controller is the presenter's view and the table's data source and delegate at once:
 * the presenter hands it a list, it keeps a copy, and the table reads from that copy. The
 * presenter has to be set before the view loads, because the first fetch starts in viewDidLoad.
 */
#pragma once
// The first offline entries screen: the applications that have stored
// entries, each with its count, under a short explanation. It follows the
// store's notifications and closes the whole stack when a submission leaves
// no stored entry. A tap opens the application's form list.

#include "OfflineRecords/OfflineAppListProtocols.h"
#include "Parent/ParentTableViewController.h"
#include "PluginController/Views/ContentLabelProtocol.h"

#include "UIKit/Forward.h"
#include "UIKit/UITableView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class OfflineAppListHeaderView final : public UIKit::UIView {
public:
    explicit OfflineAppListHeaderView(UIKit::CGRect frame);
    ~OfflineAppListHeaderView() override;

    // Creates the label on first call and returns that same label afterwards.
    UIKit::UILabel& textLabel();
    std::string className() const override { return "OfflineAppListHeaderView"; }

private:
    std::shared_ptr<UIKit::UILabel> m_textLabel;
};

class OfflineAppListController final : public ParentTableViewController,
                                       public OfflineAppListViewHandling,
                                       public ContentLabel<OfflineAppListController>,
                                       public UIKit::UITableViewDataSource,
                                       public UIKit::UITableViewDelegate {
public:
    OfflineAppListController(std::shared_ptr<OfflineDBCache> offlineDBCache, OfflineScreenState state);
    ~OfflineAppListController() override;

    const std::shared_ptr<OfflinePresenterDelegate>& presenter() const { return m_presenter; }
    // Held strongly here, while OfflineAppListPresenter holds its view weakly, so the pair forms
    // no cycle.
    void setPresenter(std::shared_ptr<OfflinePresenterDelegate> presenter) {
        m_presenter = std::move(presenter);
    }
    const std::optional<OfflineAppList>& appList() const { return m_appList; }
    OfflineScreenState state() const { return m_state; }
    // Creates the header on first call, which also loads the controller's view because its width
    // is needed.
    OfflineAppListHeaderView& headerView();

    void viewDidLoad() override;
    void registerNotifications();
    void unregisterNotifications();
    void offlineEntriesChanged();
    void offlineEntriesSubmitted();
    void closeButtonTapped();

    // --- OfflineAppListViewHandling -----------------------------------------
    void reload(const OfflineAppList& appList) override;
    // Not necessarily immediate: while a screen of the stack is appearing or going, it schedules
    // itself again and returns.
    void close() override;
    void showFailure(const std::string& message) override;

    // --- Table ----------------------------------------------------------------
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const UIKit::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) override;

    std::string className() const override { return "OfflineAppListController"; }

private:
    std::shared_ptr<OfflinePresenterDelegate> m_presenter;
    // Empty until the first successful reload and replaced as a whole by each later one, so names
    // and counts shown together come from the same refresh.
    std::optional<OfflineAppList> m_appList;
    std::shared_ptr<OfflineDBCache> m_offlineDBCache;
    // Not interpreted here, only passed on to the form list that a tap opens.
    OfflineScreenState m_state;
    std::shared_ptr<OfflineAppListHeaderView> m_headerView;
};

}  // namespace plexora
