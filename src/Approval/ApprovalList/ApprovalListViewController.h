/*
 * Declares the list screen as the presenter's view and as its table's data source and delegate, so
 * rows, headers and taps are answered from the one data source it holds. The screen owns its
 * presenter, while the presenter refers back weakly. Two fields carry state between calls: one
 * lets a single page request through per answer, the other remembers which row to select again
 * after a reload.
 */
#pragma once
// The approval list screen: a grouped table with one section per day of
// submission, pending or completed task rows, further pages of a filtered
// list when scrolled to the bottom, the form filter behind the navigation
// title, and the empty-state message. On a tablet it is the split screen's
// left pane and keeps its row selected.

#include "Approval/ApprovalList/ApprovalListDataSource.h"
#include "Approval/ApprovalList/ApprovalListPresenter.h"

#include "Parent/ParentTableViewController.h"
#include "Parent/RefreshViewProtocol.h"
#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"
#include "Shell/NavigationTitleView/NavigationTitleProtocol.h"

#include "UIKit/UITableView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class ApprovalListViewController final : public ParentTableViewController,
                                         public ApprovalListViewProtocol,
                                         public ContentLoading<ApprovalListViewController>,
                                         public ErrorHandling<ApprovalListViewController>,
                                         public RefreshViewProtocol,
                                         public NavigationTitle<ApprovalListViewController>,
                                         public UIKit::UITableViewDataSource,
                                         public UIKit::UITableViewDelegate {
public:
    ApprovalListViewController();
    ~ApprovalListViewController() override;

    const std::shared_ptr<ApprovalListPresenter>& presenter() const { return m_presenter; }
    // Has to be called before the view loads: viewDidLoad asks for the list only if a presenter is
    // set, and setting one later starts no fetch.
    void setPresenter(std::shared_ptr<ApprovalListPresenter> presenter) { m_presenter = std::move(presenter); }
    bool isLoading() const { return m_isLoading; }
    const std::string& viewTitle() const { return m_viewTitle; }
    const std::optional<Foundation::IndexPath>& selectedIndexPath() const { return m_selectedIndexPath; }

    void viewDidLoad() override;
    std::string className() const override { return "ApprovalListViewController"; }

    // --- ApprovalListViewProtocol ---------------------------------------------------
    void setViewTitle(const std::string& title) override;
    void showListLoader() override { showContentLoader(); }
    void showListActionLoader() override { showActionLoader(); }
    void hideListLoaders() override;
    void renderedApprovalList(const RIRavaRodidirov::Approval& approval) override;
    // The reference holds only until the data source is next replaced, which renderedApprovalList,
    // refreshView and setApprovalData do, so use it at once and don't keep it.
    ApprovalListDataSource& approvalData() override { return *m_approvalData; }
    // Must not be given null: approvalData and the table methods dereference the source without a
    // check.
    void setApprovalData(std::shared_ptr<ApprovalListDataSource> dataSource) override;
    void reloadTable() override;
    void showListError(const Base::Error& error) override { handle(error); }
    void removeRecord(const std::string& recordID) override;

    void handleContentLabel();
    void updateTableView();
    void refreshView() override;
    // Fetches the component's list again but, unlike refreshView, leaves the data source and the
    // loaders as they are.
    void networkFailureReloadData() override;
    void titleViewTapped() override;
    void popToRootView();

    // --- Table ------------------------------------------------------------------------
    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    std::shared_ptr<UIKit::UIView> viewForHeader(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UIView> viewForFooter(UIKit::UITableView& tableView, long section) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    void scrollViewDidScroll(UIKit::UIScrollView& scrollView) override;

private:
    void setupView();
    std::shared_ptr<ApprovalListViewController> self();

    std::shared_ptr<ApprovalListPresenter> m_presenter;
    // Starts as an empty source, not null, so the table can ask for its sections before the first
    // answer.
    std::shared_ptr<ApprovalListDataSource> m_approvalData = std::make_shared<ApprovalListDataSource>();
    // True while a further page may be asked for, false from that request until the next rendered
    // answer.
    bool m_isLoading = true;
    // Kept because each rendered answer sets the navigation title again, with a subtitle taken
    // from the new data.
    std::string m_viewTitle;
    // Set by a tap or by a selection made in code; while unset, the first row is tried. It is a
    // position and not a task, so after a removal or a new list it may stand for another task.
    std::optional<Foundation::IndexPath> m_selectedIndexPath;
};

}  // namespace plexora
