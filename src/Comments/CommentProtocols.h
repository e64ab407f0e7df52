#pragma once
// The record comments module's roles: what the screen asks of its presenter,
// what the presenter tells the screen and asks of the interactor, what a
// comment cell asks of the screen, and what the mention user list tells the
// text box that asked for it.

#include "Base/Error.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/Forward.h"
#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Promises {
template <class T>
class Promise;
}

namespace plexora {

class CommentDataSource;
class CommentViewCell;
class UserListViewController;

// The report a record's comments belong to.
struct ReportComponent : public RIRavaRodidirov::ComponentProtocol {
    std::string m_workSpaceName;
    std::optional<std::string> m_appDisplayname;
    std::string m_displayName;
    RIRavaRodidirov::ComponentType m_type = RIRavaRodidirov::ComponentType::report;
    std::optional<RIRavaRodidirov::ComponentOpenUrlInfo> m_openUrlInfo;
    std::string m_appLinkName;
    std::string m_linkName;
    RIRavaRodidirov::OptionalEnvironmentInfo m_environmentInfo;

    std::string workSpaceName() const override { return m_workSpaceName; }
    std::optional<std::string> appDisplayname() const override { return m_appDisplayname; }
    std::string displayName() const override { return m_displayName; }
    RIRavaRodidirov::ComponentType type() const override { return m_type; }
    std::optional<RIRavaRodidirov::ComponentOpenUrlInfo> openUrlInfo() const override {
        return m_openUrlInfo;
    }
    std::string appLinkName() const override { return m_appLinkName; }
    std::string linkName() const override { return m_linkName; }
    RIRavaRodidirov::OptionalEnvironmentInfo environmentInfo() const override { return m_environmentInfo; }

    // Every field of the component but its open-URL info.
    static ReportComponent of(const RIRavaRodidirov::ComponentProtocol& component);
};

// What the comments screen tells the screen it was opened from as it goes.
class CommentCountsUpdateDelegate {
public:
    virtual ~CommentCountsUpdateDelegate();
    virtual void updateCommentsCount(long count) = 0;
};

// Which reply page to fetch relative to an anchor reply: before it or after it.
enum class FetchType : unsigned char { one = 1, two = 2 };
inline int fetchTypeValue(FetchType type) {
    return static_cast<int>(type);
}

class CommentPresenterToRouterProtocol {
public:
    virtual ~CommentPresenterToRouterProtocol();
};

class CommentInteractorToPresenterProtocol {
public:
    virtual ~CommentInteractorToPresenterProtocol();
};

class CommentPresenterToInteractorProtocol {
public:
    virtual ~CommentPresenterToInteractorProtocol();
    // The first page, or the page holding the notified comment.
    virtual Promises::Promise<RIRavaRodidirov::CommentsList> fetchCommentsList(
        const std::string& forRecord, const std::optional<std::string>& commentID) = 0;
    // The page before (one) or after (two) the anchor comment.
    virtual Promises::Promise<RIRavaRodidirov::CommentsList> fetchCommentsForLoadMore(
        const std::string& forRecord, const std::string& commentID, FetchType fetchType) = 0;
    virtual Promises::Promise<RIRavaRodidirov::CommentsList> fetchCommentsForReplies(
        const std::string& forRecord, const std::string& parentID,
        const std::optional<std::string>& commentID, std::optional<FetchType> fetchType) = 0;
    // A delete answered after the time-out (it was made) goes to `lateAnswer`.
    virtual Promises::Promise<int> deleteComment(const std::string& recordID, const std::string& commentID,
                                                 std::function<void(int)> lateAnswer) = 0;
    // The comment carries each mention as its token. A comment answered
    // after the time-out (it was stored) goes to `lateAnswer`.
    virtual Promises::Promise<RIRavaRodidirov::CommentSuccessResponse> addComment(
        const std::string& recordID, const std::string& comment,
        const std::optional<std::string>& parentCommentID,
        std::function<void(const RIRavaRodidirov::CommentSuccessResponse&)> lateAnswer) = 0;
};

class CommentViewToPresenterProtocol {
public:
    virtual ~CommentViewToPresenterProtocol();
    virtual void viewDidLoad() = 0;
    virtual void loadMoreComments() = 0;
    virtual void reverseLoadMoreCase() = 0;
    virtual void loadRepliesList(const std::string& parentId, const std::optional<std::string>& commentID,
                                 std::optional<FetchType> fetchType) = 0;
    virtual void addComment(const std::string& comment,
                            const std::optional<std::string>& parentCommentID) = 0;
    virtual void deleteComment(const std::string& commentID) = 0;
    virtual std::shared_ptr<UserListViewController> getUserViewController() = 0;
};

// The comments screen as its presenter sees it.
class CommentPresenterToViewProtocol {
public:
    virtual ~CommentPresenterToViewProtocol();
    virtual void showCommentsLoader() = 0;
    virtual void hideCommentsLoader() = 0;
    virtual void showCommentsMessage(const std::string& message) = 0;
    virtual void hideCommentsMessage() = 0;
    virtual void handleCommentsError(const Base::Error& error) = 0;
    // A post, a deletion or a page of replies that failed, told over the
    // thread, which stays as it was.
    virtual void showCommentFailure(const Base::Error& error) = 0;
    // The tablet empty-thread label.
    virtual void setContentText(const std::optional<std::string>& text, UIKit::CGFloat size,
                                UIKit::UIFontWeight weight, std::optional<UIKit::CGFloat> alpha) = 0;
    virtual void removeContentLabel() = 0;
    virtual void removeAllViews() = 0;
    virtual void reloadUI(std::shared_ptr<CommentDataSource> dataSource) = 0;
    virtual void reloadData() = 0;
    virtual void scrollToCommentedCell(const std::string& commentId) = 0;
    // A new page-loading indicator, shown at the bottom (footer) or the top.
    virtual void showPageLoadingIndicator(bool atTop) = 0;
    virtual void hideLoadMoreIndicator() = 0;
    virtual std::shared_ptr<CommentDataSource> dataSource() const = 0;
    virtual void refreshCommentsAfterDelete() = 0;
    virtual void reloadUIAfterAddComment(const std::optional<std::string>& parentCommentID,
                                         const RIRavaRodidirov::Comment& comment) = 0;
};

// What a comment cell asks of the comments screen.
class CommentCellDelegate {
public:
    virtual ~CommentCellDelegate();
    virtual void enableReplying(const std::string& commentId) = 0;
    virtual void refreshreplyTapped(const std::string& commentId) = 0;
    virtual void refreshTableViewClearButtonTapped() = 0;
    virtual void enableReplyButtonActionForIpad(const std::string& commentId,
                                                const std::string& parentID) = 0;
    virtual void deleteComment(const std::string& commentId, const std::string& message,
                               const std::shared_ptr<UIKit::UIView>& sender,
                               const std::string& conformationMessage) = 0;
    virtual std::optional<std::string> getAPIString(UIKit::UITextView& textView,
                                                    const std::vector<RIRavaRodidirov::User>& models) = 0;
    virtual void addCommentFromCell(const std::string& comment,
                                    const std::optional<std::string>& commentID) = 0;
    virtual void fetchUserListFromCell(const std::optional<std::string>& query, UIKit::CGRect rect,
                                       UIKit::UIView& parentView,
                                       const std::shared_ptr<CommentViewCell>& cell) = 0;
    virtual void removeChildVc() = 0;
    virtual void focusOnTextview(UIKit::CGRect rect, UIKit::UIView& parentView) = 0;
    // The screen's table, to re-measure rows and reload.
    virtual std::shared_ptr<UIKit::UITableView> commentsTableView() = 0;
    virtual void endEditingInRootView() = 0;
};

// Told when a fetched user list is in place, by who asked.
class UserListViewControllerDelegate {
public:
    virtual ~UserListViewControllerDelegate();
    virtual void setChildVC() = 0;
    virtual void setUserListFromCell() = 0;
    // The list could not be fetched: the next key typed asks again.
    virtual void userListFailed(const Base::Error& error) = 0;
};

// Receives the tapped user.
class UserListViewControllerToCellDelegate {
public:
    virtual ~UserListViewControllerToCellDelegate();
    virtual void addUserID(const RIRavaRodidirov::User& user) = 0;
};

}  // namespace plexora
