/*
 * Fetches the users that match a mention query, shows them in a table and reports both the outcome
 * and the tapped user. An answer replaces the stored list, reloads the table and then tells the
 * delegate, by one of two methods chosen by the sender type. A failure clears the list first and
 * then passes the error on. Cells load their pictures separately and compare user IDs before
 * showing one, because a cell may be reused while a picture is on its way. Callbacks hold weak
 * pointers, so a pending request keeps neither the list nor a cell alive.
 */
#include "Comments/UserListViewController.h"

#include "Comments/CommentColorConstans.h"
#include "Extensions/UIView+Layout.h"
#include "SectionList/Utils/FontManager.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Promise/Promise.h"
#include "UIKit/CALayer.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;
namespace RR = RIRavaRodidirov;

UserViewCell::UserViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
    setCellView();
}

UserViewCell::~UserViewCell() = default;

void UserViewCell::setCellView() {
    m_iconView = UIView::make<UIImageView>();
    m_iconView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_iconView->setClipsToBounds(true);
    m_iconView->layer().setMasksToBounds(true);
    m_iconView->layer().setCornerRadius(10);
    m_idView = UIView::make<UILabel>();
    m_idView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_idView->setFont(FontManager::shared().customFont(16, UIFontWeight::regular));
    m_idView->setTextColor(CommentColorConstans::label());
    auto& content = contentView();
    content.addSubview(m_iconView);
    content.addSubview(m_idView);
    // Both views are added to the content view first, as constraints between them need a common
    // ancestor. The icon gives the row its height, 10 + 30 + 10 = 50 points, and the label, 15
    // points from top and bottom, gets the 20 in between.
    activateConstraints({
        {m_iconView->leadingAnchor().constraintEqualTo(content.leadingAnchor(), 15)},
        verticalEdgesEqual(*m_iconView, content, 10),
        sizeEqualToConstant(*m_iconView, {30, 30}),
        {m_idView->leadingAnchor().constraintEqualTo(m_iconView->trailingAnchor(), 10),
         m_idView->topAnchor().constraintEqualTo(m_iconView->topAnchor(), 5),
         m_idView->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -15),
         m_idView->bottomAnchor().constraintEqualTo(content.bottomAnchor(), -15)},
    });
}

void UserViewCell::configureModel(const RR::User& user) {
    m_idView->setText(user.displayName);
    // Recorded before the request starts, because both checks below compare against it. If the
    // cell shows user A and is then reused for B, A's picture arrives with A's ID, differs from
    // this field and is dropped.
    m_pictureOUID = user.OUID;
    std::weak_ptr<UserViewCell> weakSelf = std::static_pointer_cast<UserViewCell>(shared_from_this());
    RR::KQUserAPIService::fetchProfileImage(user.OUID).done(Base::weakCallback(
        weakSelf, [weakSelf, ouid = user.OUID](UserViewCell& self, const std::shared_ptr<UIImage>& image) {
            if (self.m_pictureOUID != ouid) return;
            if (!image) {
                self.m_iconView->setImage(nullptr);
                return;
            }
            Dispatch::DispatchQueue::main().async(
                Base::weakCallback<UserViewCell>(weakSelf, [image, ouid](UserViewCell& cell) {
                    // Checked again because the cell may have been given another user while this
                    // block waited in the main queue.
                    if (cell.m_pictureOUID == ouid) cell.m_iconView->setImage(image);
                }));
        }));
}

UserListViewController::UserListViewController() : ParentTableViewController(UITableViewStyle::plain) {}

UserListViewController::~UserListViewController() = default;

void UserListViewController::viewDidLoad() {
    ParentTableViewController::viewDidLoad();
    const auto& table = tableView();
    table->registerCell<UserViewCell>(cellIdentifier);
    table->setClipsToBounds(true);
    // An empty footer stops a plain table from drawing separator lines for rows that do not exist
    // below the last user.
    table->setTableFooterView(UIView::make());
    // sharedAs needs this controller to be owned by a shared_ptr, which holds by the time the view
    // loads but not in the constructor.
    table->setDataSource(sharedAs<UserListViewController>());
    table->setDelegate(sharedAs<UserListViewController>());
}

void UserListViewController::fetchUserList(const std::string& query) {
    // Without a report there is nothing to ask about: no request is sent, the current list stays
    // and the delegate hears nothing. Call setReport first.
    if (!m_report) return;
    std::weak_ptr<UserListViewController> weakSelf =
        std::static_pointer_cast<UserListViewController>(shared_from_this());
    RR::RecordCommentsAPIService(*m_report)
        .getUsers(query)
        .done(Base::weakCallback<UserListViewController>(
            weakSelf, [](UserListViewController& self,
                         const std::vector<RR::User>& users) { self.usersArrived(users); }))
        .catch_(Base::weakCallback<UserListViewController>(
            weakSelf, [](UserListViewController& self, const Base::Error& error) {
                // The list is cleared and the table reloaded before the delegate is told, so a
                // delegate that asks isUserListPresent() gets false and old names are not left on
                // show.
                self.m_userList.reset();
                self.tableView()->reloadData();
                if (auto delegate = self.m_delegate.lock()) delegate->userListFailed(error);
            }));
}

// An empty answer still tells the delegate, which then takes the list away.
void UserListViewController::usersArrived(std::vector<RR::User> users) {
    // The rows are in place before the delegate is called, so it can size or show the list from
    // the new users.
    m_userList = std::move(users);
    tableView()->reloadData();
    auto delegate = m_delegate.lock();
    if (!delegate) return;
    // The sender type is read when the answer arrives, not when the query was sent, so the value
    // set last decides which method is called.
    if (m_senderType == type::viewController) {
        delegate->setChildVC();
    } else {
        delegate->setUserListFromCell();
    }
}

long UserListViewController::numberOfRows(UITableView&, long) {
    // No answer yet, a failed one and an empty one all give 0 rows.
    return m_userList ? static_cast<long>(m_userList->size()) : 0;
}

std::shared_ptr<UITableViewCell> UserListViewController::cellForRow(UITableView& tableView,
                                                                    const IndexPath& indexPath) {
    // The table must be given a cell, so a row outside the list gets a blank one instead of null.
    // With 3 users, rows 0 to 2 pass and row 3 does not.
    if (!m_userList || indexPath.row < 0 || indexPath.row >= static_cast<long>(m_userList->size()))
        return std::make_shared<UITableViewCell>();
    auto cell =
        std::dynamic_pointer_cast<UserViewCell>(tableView.dequeueReusableCell(cellIdentifier, indexPath));
    if (!cell) return std::make_shared<UITableViewCell>();
    cell->configureModel((*m_userList)[static_cast<std::size_t>(indexPath.row)]);
    cell->setClipsToBounds(true);
    return cell;
}

void UserListViewController::didSelectRow(UITableView&, const IndexPath& indexPath) {
    if (!m_userList || indexPath.row < 0 || indexPath.row >= static_cast<long>(m_userList->size())) return;
    // The user is passed as a reference into m_userList, valid until the list is next replaced. If
    // the text box that asked has gone, the tap does nothing.
    if (auto delegate = m_userlistDelegate.lock())
        delegate->addUserID((*m_userList)[static_cast<std::size_t>(indexPath.row)]);
}

}  // namespace plexora
