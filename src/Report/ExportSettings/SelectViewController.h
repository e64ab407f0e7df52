#pragma once
// The list a header or footer position's content is picked from. Done
// hands the value picked so far to the delegate; unticking the chosen row
// tells it at once.

#include "Parent/ParentTableViewController.h"
#include "Report/ExportSettings/SelectViewControllerDataSource.h"
#include "UIKit/Forward.h"

#include "UIKit/UITableView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class SelectViewControllerDelegate {
public:
    virtual ~SelectViewControllerDelegate();
    virtual void valueForSingleSelect(const std::optional<SingleSelectValue>& value) = 0;
    virtual void valueDeSelected(const std::optional<SingleSelectValue>& value) = 0;
};

class SelectViewController final : public ParentTableViewController,
                                   public UIKit::UITableViewDataSource,
                                   public UIKit::UITableViewDelegate {
public:
    explicit SelectViewController(const std::string& reportName);
    ~SelectViewController() override;
    std::string className() const override { return "SelectViewController"; }

    SelectViewControllerDataSource dataSource;
    std::weak_ptr<SelectViewControllerDelegate> delegate;
    std::string navigationTitle;

    void viewDidLoad() override;
    // A touch on the screen ends its editing (the keyboard goes away).
    void touchesBeganWithEvent() override;
    void done();
    void cancel();

    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
};

}  // namespace plexora
