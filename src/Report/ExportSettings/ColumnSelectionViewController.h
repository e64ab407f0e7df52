/*
 * Declares a table screen that stands between ExportColumnSectionDataSource, which holds the set,
 * the ticks and the search text, and a weakly held delegate, which receives the result as one
 * ColumnSelectionValue. Table callbacks use the data source's numbering: section 0 for the sets,
 * section 1 for the columns that the set and the search let through.
 */
#pragma once
// The columns an export takes: a set (all, quick view, detail view), then
// the set's columns ticked one by one, narrowed by a search, or all at once.
// Done hands the choice back and closes; with no column ticked it stays and
// says so. Cancel changes nothing.

#include "Parent/CardLayoutTableViewController.h"
#include "Report/ExportSettings/ExportColumnSectionDataSource.h"
#include "Report/ExportSettings/ExportSheetKeyboard.h"
#include "UIKit/Forward.h"

#include "UIKit/UISearchBar.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

class ColumnSelectionViewControllerDelegate {
public:
    virtual ~ColumnSelectionViewControllerDelegate();
    // The value comes by reference, so a receiver that wants it after the call takes a copy.
    virtual void didSelectColumns(const ColumnSelectionValue& value) = 0;
};

class ColumnSelectionViewController final : public CardLayoutTableViewController,
                                            public UIKit::UISearchBarDelegate,
                                            public ExportSheetKeyboard<ColumnSelectionViewController> {
public:
    // With no value the data source starts on the set of all fields with every column ticked; a
    // value that isn't the default brings back its own set and ticks.
    ColumnSelectionViewController(const std::vector<RIRavaRodidirov::Column>& columns,
                                  std::optional<ColumnSelectionValue> columnSelectionValue);
    ~ColumnSelectionViewController() override;
    std::string className() const override { return "ColumnSelectionViewController"; }

    // Weak, so the screen doesn't keep its receiver alive; lock it before each use.
    std::weak_ptr<ColumnSelectionViewControllerDelegate> delegate;
    const std::shared_ptr<UIKit::UIButton> selectAllButton;
    const std::shared_ptr<UIKit::UISearchBar> searchBar;
    // Not const like the two above, so it can be assigned after construction; it is null by
    // default.
    std::shared_ptr<UIKit::UIBarButtonItem> doneButton;
    // The ticks live in shared SelectedColumn entries, so a copy of this object would share its
    // ticks with the original.
    ExportColumnSectionDataSource dataSource;

    void viewDidLoad() override;
    UIKit::UIEdgeInsets tableViewEdgeInset() const override;
    void done();
    void cancel();
    void selectall();
    void clearSearch();

    // The parameter hides the member of the same name inside the method.
    void searchBarTextDidChange(UIKit::UISearchBar& searchBar, const std::string& searchText) override;

    long numberOfSections(UIKit::UITableView& tableView) override;
    // A search without matches still needs one row in section 1, for the no-result message.
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    UIKit::CGFloat heightForHeader(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UIView> viewForHeader(UIKit::UITableView& tableView, long section) override;
    void willDisplayCell(UIKit::UITableView& tableView, UIKit::UITableViewCell& cell,
                         const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;

private:
    void reloadColumns();
    void selectionChanged();
    UIKit::UIColor selectAllColour();
};

}  // namespace plexora
