#pragma once
// The notification list: rows under today and earlier, a mark-all bar item
// (with a confirmation sheet), a filter item, pull to refresh, a loading
// footer that asks for the next page when it scrolls into view, swipe
// actions on each row, and the shared loading, error and empty states.

#include "Notification/List/NotificationProtocols.h"
#include "Notification/Shared/NotificationViewDataSource.h"
#include "Parent/ParentTableViewController.h"
#include "Report/SwipeCell/SwipeCell.h"

#include "SafariServices/SFSafariViewController.h"
#include "UIKit/UITableView.h"

#include <memory>
#include <optional>

namespace plexora {

class NotificationViewController final
    : public ParentTableViewController,
      public ContentLoading<NotificationViewController, NotificationViewProtocol>,
      public ActionLoading<NotificationViewController>,
      public SwipeCellDelegate,
      public UIKit::UITableViewDataSource,
      public UIKit::UITableViewDelegate,
      public SafariServices::SFSafariViewControllerDelegate {
public:
    explicit NotificationViewController(UIKit::UITableViewStyle style = UIKit::UITableViewStyle::plain);
    ~NotificationViewController() override;

    const std::shared_ptr<NotificationPresenterProtocol>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<NotificationPresenterProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    const std::shared_ptr<NotificationViewDataSource>& dataSource() const { return m_dataSource; }

    void viewDidLoad() override;
    std::string className() const override { return "NotificationViewController"; }

    // --- What the presenter calls -------------------------------------------------
    void refreshUI(const std::shared_ptr<NotificationViewDataSource>& dataSource) override;
    void configureNavigationBarButtonItem() override;
    const std::shared_ptr<UIKit::UITableView>& tableView() override {
        return ParentTableViewController::tableView();
    }
    void networkFailureReloadData() override;

    std::optional<UIKit::UIColor> getThemeColor();
    void filterByPressed(const std::shared_ptr<UIKit::UIBarButtonItem>& sender);
    void markAsReadPressed();
    void handleLoadMoreUI();

    // --- Table ----------------------------------------------------------------------
    long numberOfSections(UIKit::UITableView& tableView) override;
    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::optional<std::string> titleForHeader(UIKit::UITableView& tableView, long section) override;
    void willDisplayHeaderView(UIKit::UITableView& tableView, UIKit::UIView& view, long section) override;
    UIKit::CGFloat heightForHeader(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const Foundation::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) override;
    void scrollViewDidScroll(UIKit::UIScrollView& scrollView) override;

    // --- Swipes -----------------------------------------------------------------------
    std::shared_ptr<SwipeCell> currentSwipedCell() const override { return m_currentSwipedCell; }
    void setCurrentSwipedCell(std::shared_ptr<SwipeCell> cell) override {
        m_currentSwipedCell = std::move(cell);
    }
    void didLongPressCell(SwipeCell&) override {}
    void overFlowMenuTappedOnCell(SwipeCell&, UIKit::UIButton&) override {}
    void swipeCellDidSelectLeftAction(SwipeCell&, const SwipeActionModel&) override {}
    void swipeCellDidSelectRightAction(SwipeCell& cell, const SwipeActionModel& action) override;

private:
    std::shared_ptr<NotificationPresenterProtocol> m_presenter;
    std::shared_ptr<NotificationViewDataSource> m_dataSource;
    std::shared_ptr<SwipeCell> m_currentSwipedCell;
};

}  // namespace plexora
