#pragma once
// The list layout of a report: one swipeable row per record, sections with
// group headers when the report is grouped, a loading footer while more
// records remain (it asks the host for the next page when it comes into
// view), pull-to-refresh, row selection, and every touch on a row (tap, long
// press, overflow button, swipe action) handed to the host. The host decides
// everything; the layout keeps the data source it shows and the open row.

#include "Report/QuickView/Layout/ReportLayoutProtocols.h"
#include "Report/QuickView/QuickViewDataSource.h"
#include "Report/SwipeCell/SwipeCell.h"

#include "Parent/ParentTableViewController.h"

#include "UIKit/Forward.h"
#include "UIKit/KeyValueObservation.h"
#include "UIKit/UIViewControllerPreviewing.h"

#include <memory>
#include <optional>

namespace plexora {

// An extra listener for row interactions (the kanban list).
class BaseReportViewInteractionProtocol {
public:
    virtual ~BaseReportViewInteractionProtocol();
    virtual void didInteracted(SwipeCell& cell, const Foundation::IndexPath& indexPath) = 0;
};

class ListReportViewController
    : public ParentTableViewController,
      public RefreshControl<ListReportViewController, ChildReportViewControllerProtocol>,
      public SwipeCellDelegate,
      public SwipeCellInteractionDelegate,
      public UIKit::UITableViewDataSource,
      public UIKit::UITableViewDelegate,
      public UIKit::UIViewControllerPreviewingDelegate {
public:
    static constexpr const char* cellIdentifier = "ListReportTableViewCell";
    static constexpr const char* headerIdentifier = "ReportTableViewHeaderFooterView";

    ListReportViewController(UIKit::UITableViewStyle style, std::shared_ptr<QuickViewDataSource> dataSource);
    ~ListReportViewController() override;

    const std::shared_ptr<QuickViewDataSource>& dataSource() const { return m_dataSource; }
    std::shared_ptr<BaseReportViewInteractionProtocol> interactionProtocol() const {
        return m_interaction.lock();
    }
    void setInteractionProtocol(std::weak_ptr<BaseReportViewInteractionProtocol> listener) {
        m_interaction = std::move(listener);
    }

    virtual void reloadReport();
    void viewDidLoad() override;
    // Back on the listing from a record it opened: the row is no longer
    // highlighted (a selection made for the bulk actions stays).
    void viewWillAppear(bool animated) override;

    // --- ChildReportViewControllerProtocol ---------------------------------------------
    void reloadChildReport(const std::shared_ptr<QuickViewDataSource>& dataSource) override;
    void endLoadingMore() override;
    void enableSelection(bool enabled) override;
    void select(const Foundation::IndexPath& indexPath, bool animated) override;
    void deselect(const Foundation::IndexPath& indexPath, bool animated) override;
    void updateSelectedCount(int, int) override {}
    void scrollTo(const Foundation::IndexPath& indexPath, bool animated) override;
    std::optional<Foundation::IndexPath> indexPathFor(const UIKit::UITableViewCell& cell) override;

    // --- RefreshControlProtocol --------------------------------------------------------
    std::shared_ptr<UIKit::UIRefreshControl> refreshControl() const override;
    void setRefreshControl(std::shared_ptr<UIKit::UIRefreshControl> control) override;
    void refreshActionSelector() override;
    void startRefresh() override;

    // --- SwipeCellDelegate ---------------------------------------------------------------
    std::shared_ptr<SwipeCell> currentSwipedCell() const override { return m_currentSwipedCell; }
    void setCurrentSwipedCell(std::shared_ptr<SwipeCell> cell) override;
    void didLongPressCell(SwipeCell& cell) override;
    void overFlowMenuTappedOnCell(SwipeCell& cell, UIKit::UIButton& overFlowButton) override;
    void swipeCellDidSelectLeftAction(SwipeCell& cell, const SwipeActionModel& action) override;
    void swipeCellDidSelectRightAction(SwipeCell& cell, const SwipeActionModel& action) override;
    void didInteract(SwipeCell& cell) override;

    // --- Table -------------------------------------------------------------------------------
    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    UIKit::CGFloat heightForHeader(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat estimatedHeightForHeader(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat heightForFooter(UIKit::UITableView& tableView, long section) override;
    UIKit::CGFloat estimatedHeightForFooter(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UIView> viewForHeader(UIKit::UITableView& tableView, long section) override;
    bool shouldHighlightRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    std::optional<Foundation::IndexPath> willSelectRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    void didDeselectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    void scrollViewDidScroll(UIKit::UIScrollView& scrollView) override;

    // --- Record previews (a firm press on a row) ----------------------------------------------
    std::shared_ptr<UIKit::UIViewController> previewingContext(UIKit::UIViewControllerPreviewing& context,
                                                               UIKit::CGPoint location) override;
    void previewingContextCommit(UIKit::UIViewControllerPreviewing& context,
                                 const std::shared_ptr<UIKit::UIViewController>& controller) override;

    std::string className() const override;

protected:
    // The row's cell, set up for the data source's shared model when its own differs.
    void prepare(const std::shared_ptr<class ListReportTableViewCell>& cell,
                 const Foundation::IndexPath& indexPath);

private:
    void updatePanGestures();
    std::optional<Foundation::IndexPath> indexPathOf(const SwipeCell& cell);

    std::weak_ptr<BaseReportViewInteractionProtocol> m_interaction;
    std::shared_ptr<QuickViewDataSource> m_dataSource;
    std::shared_ptr<SwipeCell> m_currentSwipedCell;
    bool m_hasContentSizeObserver = false;
    UIKit::NSKeyValueObservation m_contentSizeObservation;
    std::shared_ptr<UIKit::UIViewControllerPreviewing> m_previewingContext;
};

}  // namespace plexora
