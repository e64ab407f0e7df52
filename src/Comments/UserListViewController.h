#pragma once
// The users a comment may mention, for the text typed after "@": a small
// table of pictures and names. A tap hands the user to the text box that
// asked; the screen that placed the list is told once each answer is in.

#include "Comments/CommentProtocols.h"
#include "Parent/ParentTableViewController.h"
#include "RIRavaRodidirov/Report/RecordComments.h"

#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <optional>
#include <vector>

namespace plexora {

// One user: picture and name.
class UserViewCell final : public UIKit::UITableViewCell {
public:
    UserViewCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~UserViewCell() override;

    void configureModel(const RIRavaRodidirov::User& user);
    const std::shared_ptr<UIKit::UIImageView>& iconView() const { return m_iconView; }
    const std::shared_ptr<UIKit::UILabel>& idView() const { return m_idView; }
    std::string className() const override { return "UserViewCell"; }

private:
    void setCellView();

    std::shared_ptr<UIKit::UIImageView> m_iconView;
    std::shared_ptr<UIKit::UILabel> m_idView;
    // The user whose picture is awaited: a picture for an earlier user of a
    // reused cell is dropped.
    std::string m_pictureOUID;
};

class UserListViewController final : public ParentTableViewController,
                                     public UIKit::UITableViewDataSource,
                                     public UIKit::UITableViewDelegate {
public:
    // Who asked for the list: the screen's composer or a cell's reply box.
    enum class type : unsigned char { cell, viewController };
    static constexpr const char* cellIdentifier = "Cell";

    UserListViewController();
    ~UserListViewController() override;

    void setDelegate(std::weak_ptr<UserListViewControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    void setUserlistDelegate(std::weak_ptr<UserListViewControllerToCellDelegate> delegate) {
        m_userlistDelegate = std::move(delegate);
    }
    std::shared_ptr<UserListViewControllerToCellDelegate> userlistDelegate() const {
        return m_userlistDelegate.lock();
    }
    void setReport(const ReportComponent& report) { m_report = report; }
    void setSenderType(type senderType) { m_senderType = senderType; }
    type senderType() const { return m_senderType; }
    const std::optional<std::vector<RIRavaRodidirov::User>>& userList() const { return m_userList; }
    bool isUserListPresent() const { return m_userList && !m_userList->empty(); }

    // Asks for the users matching the query; the answer replaces the list.
    void fetchUserList(const std::string& query);

    void viewDidLoad() override;
    std::string className() const override { return "UserListViewController"; }

    long numberOfRows(UIKit::UITableView& tableView, long section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRow(UIKit::UITableView& tableView,
                                                       const UIKit::IndexPath& indexPath) override;
    void didSelectRow(UIKit::UITableView& tableView, const UIKit::IndexPath& indexPath) override;

private:
    void usersArrived(std::vector<RIRavaRodidirov::User> users);

    std::weak_ptr<UserListViewControllerDelegate> m_delegate;
    std::weak_ptr<UserListViewControllerToCellDelegate> m_userlistDelegate;
    std::optional<std::vector<RIRavaRodidirov::User>> m_userList;
    std::optional<ReportComponent> m_report;
    type m_senderType = type::viewController;
};

}  // namespace plexora
