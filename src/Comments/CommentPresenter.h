#pragma once
// Runs the comments module: the first load of a record's thread (or of the
// page holding a notified comment), paging at both ends, a comment's replies,
// posting and deleting, and the mention user list. The data source is made
// on each successful first load and shared with the screen.

#include "Comments/CommentProtocols.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class CommentPresenter final : public CommentViewToPresenterProtocol,
                               public CommentInteractorToPresenterProtocol,
                               public std::enable_shared_from_this<CommentPresenter> {
public:
    CommentPresenter(ReportComponent report, std::string recordID, bool readOnlyComments, bool renderIpadUI);
    ~CommentPresenter() override;

    void setView(std::weak_ptr<CommentPresenterToViewProtocol> view) { m_view = std::move(view); }
    void setInteractor(std::shared_ptr<CommentPresenterToInteractorProtocol> interactor) {
        m_interactor = std::move(interactor);
    }
    void setRouter(std::shared_ptr<CommentPresenterToRouterProtocol> router) { m_router = std::move(router); }
    void setCommentIdFromNotification(std::optional<std::string> commentID) {
        m_commentIdFromNotification = std::move(commentID);
    }

    const std::shared_ptr<CommentPresenterToInteractorProtocol>& interactor() const { return m_interactor; }
    const std::shared_ptr<CommentPresenterToRouterProtocol>& router() const { return m_router; }
    const std::string& recordID() const { return m_recordID; }
    const ReportComponent& report() const { return m_report; }
    bool readOnlyComments() const { return m_readOnlyComments; }
    bool renderIPadUI() const { return m_renderIPadUI; }
    const std::optional<std::string>& commentIdFromNotification() const {
        return m_commentIdFromNotification;
    }
    const std::shared_ptr<CommentDataSource>& dataSource() const { return m_dataSource; }

    void viewDidLoad() override;
    void loadMoreComments() override;
    void reverseLoadMoreCase() override;
    void loadRepliesList(const std::string& parentId, const std::optional<std::string>& commentID,
                         std::optional<FetchType> fetchType) override;
    void addComment(const std::string& comment, const std::optional<std::string>& parentCommentID) override;
    void deleteComment(const std::string& commentID) override;
    std::shared_ptr<UserListViewController> getUserViewController() override;

private:
    // The thread as the server has it, over what is shown.
    void reloadThread();
    // The page beside the anchor comment, added to the thread by append;
    // loading stays set while it is on its way.
    void fetchPage(const std::string& anchor, FetchType type, bool& loading,
                   void (CommentDataSource::*append)(const RIRavaRodidirov::CommentsList&));

    std::weak_ptr<CommentPresenterToViewProtocol> m_view;
    std::shared_ptr<CommentPresenterToInteractorProtocol> m_interactor;
    std::shared_ptr<CommentPresenterToRouterProtocol> m_router;
    std::string m_recordID;
    ReportComponent m_report;
    std::shared_ptr<CommentDataSource> m_dataSource;
    bool m_readOnlyComments;
    bool m_renderIPadUI;
    // A page after or before the loaded ones is on its way.
    bool m_loadingMore = false;
    bool m_loadingPrevious = false;
    std::optional<std::string> m_commentIdFromNotification;
};

}  // namespace plexora
