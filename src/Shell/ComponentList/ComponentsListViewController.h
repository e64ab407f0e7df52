#pragma once
// The table screen that lists an application's components section by
// section through its data source. The one-column list and the sliding
// pane's list derive from it and add search, selection and navigation.

#include "Parent/ParentTableViewController.h"
#include "Shell/ComponentList/ComponentsListViewDataSource.h"

#include "UIKit/UITableView.h"

#include <memory>

namespace plexora {

class ComponentsListViewController : public ParentTableViewController,
                                     public UIKit::UITableViewDataSource,
                                     public UIKit::UITableViewDelegate {
public:
    explicit ComponentsListViewController(UIKit::UITableViewStyle style = UIKit::UITableViewStyle::plain);
    ~ComponentsListViewController() override;

    // Made on first read, loading and without search text.
    virtual ComponentsListViewDataSource& viewData();
    virtual void setViewData(std::unique_ptr<ComponentsListViewDataSource> viewData);
    virtual void setupView();
    // Keeps a title already set; else the data source's.
    virtual void updateTitle();

    void viewDidLoad() override;

    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UIView> viewForHeader(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat heightForHeader(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UIView> viewForFooter(UIKit::UITableView& tableView, long section) override;

    std::string className() const override;

private:
    std::unique_ptr<ComponentsListViewDataSource> m_viewData;
};

}  // namespace plexora
