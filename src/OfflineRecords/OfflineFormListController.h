#pragma once
// The forms of one application that have stored entries, each with its
// count; a tap opens the form's records: a list on phones, a grid on
// tablets. Reloads whenever the store's entries change.

#include "OfflineRecords/OfflineAppListProtocols.h"
#include "Parent/ParentTableViewController.h"
#include "PluginController/Views/ContentLabelProtocol.h"

#include "UIKit/UITableView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plexora {

class OfflineFormListController final : public ParentTableViewController,
                                        public ContentLabel<OfflineFormListController>,
                                        public UIKit::UITableViewDataSource,
                                        public UIKit::UITableViewDelegate {
public:
    OfflineFormListController(RIRavaRodidirov::Application application, OfflineScreenState state,
                              std::vector<OfflineForm> offlineForms = {});
    ~OfflineFormListController() override;

    const std::vector<OfflineForm>& offlineForms() const { return m_offlineForms; }
    const RIRavaRodidirov::Application& application() const { return m_application; }
    OfflineScreenState state() const { return m_state; }

    void viewDidLoad() override;
    // Reads the forms; the completion runs once the list is replaced (not
    // when the read fails).
    void loadForms(std::function<void()> completion);
    void offlineEntriesChanged();
    void showOfflineRecordListViewController(const OfflineForm& form);
    void closeButtonTapped();

    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const UIKit::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) override;

    std::string className() const override { return "OfflineFormListController"; }

private:
    void loadAndReload();

    std::vector<OfflineForm> m_offlineForms;
    RIRavaRodidirov::Application m_application;
    OfflineScreenState m_state;
};

}  // namespace plexora
