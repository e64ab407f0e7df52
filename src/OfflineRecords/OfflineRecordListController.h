/*
 * Declares the table screen and its cell. The screen takes its data and record operations from
 * OfflineRecordFlows, its empty and failure messages from ContentLabel, and overrides the hooks at
 * the bottom so that the shared flows can refresh it and show screens over it.
 */
#pragma once
// A form's stored records on a phone, one row per record with its two
// titles; a tap opens the pager (offline entries) or the form (failed
// entries), a swipe deletes, the plus adds a record.

#include "OfflineRecords/OfflineRecordFlows.h"
#include "Parent/ParentTableViewController.h"
#include "PluginController/Views/ContentLabelProtocol.h"

#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>

namespace plexora {

// Holds no record: setViewModel copies the two titles into the labels, so a changed record shows
// only after the table is reloaded.
class OfflineRecordListTableViewCell final : public UIKit::UITableViewCell {
public:
    static constexpr const char* reuseIdentifier = "OfflineRecordListTableViewCell";
    // Always the subtitle style, whatever is asked.
    OfflineRecordListTableViewCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~OfflineRecordListTableViewCell() override;

    void setViewModel(const RIRavaRodidirov::OfflineRecord& record);
    std::string className() const override { return "OfflineRecordListTableViewCell"; }

private:
    void addSeperator();
};

// Acts as data source and delegate of its own table and hands itself over as a shared pointer, so
// it must be owned by one before viewDidLoad runs.
class OfflineRecordListController final : public ParentTableViewController,
                                          public OfflineRecordFlows,
                                          public ContentLabel<OfflineRecordListController>,
                                          public UIKit::UITableViewDataSource,
                                          public UIKit::UITableViewDelegate {
public:
    static constexpr const char* noRecordsMessage = "No Records Added";

    OfflineRecordListController(RIRavaRodidirov::FormInfo formInfo, OfflineScreenState state);
    ~OfflineRecordListController() override;

    void viewDidLoad() override;
    void setupViews();
    void showDetailView(long row);
    // Called by the swipe action; the table is refreshed only once the deletion reports back.
    void deleteButtonTapped(long row);

    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const UIKit::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UISwipeActionsConfiguration> trailingSwipeActionsConfiguration(
        UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) override;

    std::string className() const override { return "OfflineRecordListController"; }

protected:
    // Safe to call repeatedly, as it only reads the current report, sets or hides the message and
    // reloads.
    void refreshStep() override;
    void showContentFailure(const std::string& message) override { showContentMessage(message); }
    UIKit::UIViewController& flowScreen() override { return *this; }
    // Screens opened by the flows are presented modally, while the pager of showDetailView is
    // pushed.
    void presentFlowScreen(std::shared_ptr<UIKit::UIViewController> controller) override;
};

}  // namespace plexora
