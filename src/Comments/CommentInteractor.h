#pragma once
// Reaches the comments service for the comments module: each call builds a
// fresh service for the report and hands back its promise unchanged. A
// comment keeps its write key until it is stored, so that sending it again
// after a time-out stores it once.

#include "Comments/CommentProtocols.h"

#include "RIRavaRodidirov/WriteIdentity.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace plexora {

class CommentInteractor final : public CommentPresenterToInteractorProtocol {
public:
    explicit CommentInteractor(ReportComponent report) : m_report(std::move(report)) {}
    ~CommentInteractor() override;

    void setPresenter(std::weak_ptr<CommentInteractorToPresenterProtocol> presenter) {
        m_presenter = std::move(presenter);
    }
    std::shared_ptr<CommentInteractorToPresenterProtocol> presenter() const { return m_presenter.lock(); }
    const ReportComponent& report() const { return m_report; }

    Promises::Promise<RIRavaRodidirov::CommentsList> fetchCommentsList(
        const std::string& forRecord, const std::optional<std::string>& commentID) override;
    Promises::Promise<RIRavaRodidirov::CommentsList> fetchCommentsForLoadMore(const std::string& forRecord,
                                                                              const std::string& commentID,
                                                                              FetchType fetchType) override;
    Promises::Promise<RIRavaRodidirov::CommentsList> fetchCommentsForReplies(
        const std::string& forRecord, const std::string& parentID,
        const std::optional<std::string>& commentID, std::optional<FetchType> fetchType) override;
    Promises::Promise<int> deleteComment(const std::string& recordID, const std::string& commentID,
                                         std::function<void(int)> lateAnswer) override;
    Promises::Promise<RIRavaRodidirov::CommentSuccessResponse> addComment(
        const std::string& recordID, const std::string& comment,
        const std::optional<std::string>& parentCommentID,
        std::function<void(const RIRavaRodidirov::CommentSuccessResponse&)> lateAnswer) override;

private:
    std::weak_ptr<CommentInteractorToPresenterProtocol> m_presenter;
    ReportComponent m_report;
    // What a comment's write names: its record and the comment it is on or
    // answers, and its text.
    RIRavaRodidirov::WriteIdentity commentWrite(const char* road, const std::string& recordID,
                                                const std::string& comment, const std::string& text) const;
};

}  // namespace plexora
