#include "Comments/CommentInteractor.h"

#include "RIRavaRodidirov/Report/RecordComments.h"
#include "RIRavaRodidirov/WriteKey.h"

#include "Promise/Promise.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

CommentInteractor::~CommentInteractor() = default;

Promises::Promise<RR::CommentsList> CommentInteractor::fetchCommentsList(
    const std::string& forRecord, const std::optional<std::string>& commentID) {
    // A notified comment asks for the page that holds it.
    return RR::RecordCommentsAPIService(m_report).getComments(
        forRecord, commentID, commentID ? std::optional<int>(0) : std::nullopt);
}

Promises::Promise<RR::CommentsList> CommentInteractor::fetchCommentsForLoadMore(const std::string& forRecord,
                                                                                const std::string& commentID,
                                                                                FetchType fetchType) {
    return RR::RecordCommentsAPIService(m_report).getComments(forRecord, commentID,
                                                              fetchTypeValue(fetchType));
}

Promises::Promise<RR::CommentsList> CommentInteractor::fetchCommentsForReplies(
    const std::string& forRecord, const std::string& parentID, const std::optional<std::string>& commentID,
    std::optional<FetchType> fetchType) {
    return RR::RecordCommentsAPIService(m_report).getCommentsForReplies(
        forRecord, parentID, commentID,
        fetchType ? std::optional<int>(fetchTypeValue(*fetchType)) : std::nullopt);
}

Promises::Promise<int> CommentInteractor::deleteComment(const std::string& recordID,
                                                        const std::string& commentID) {
    return RR::RecordCommentsAPIService(m_report).deleteComment(recordID, commentID);
}

Promises::Promise<RR::CommentSuccessResponse> CommentInteractor::addComment(
    const std::string& recordID, const std::string& comment,
    const std::optional<std::string>& parentCommentID,
    std::function<void(const RR::CommentSuccessResponse&)> lateAnswer) {
    const PendingComment pending{recordID, parentCommentID.value_or(std::string()), comment};
    auto& key = (*m_pendingKeys)[pending];
    if (key.empty()) key = RR::makeWriteKey();
    auto late = [keys = m_pendingKeys, pending,
                 lateAnswer = std::move(lateAnswer)](RR::Result<RR::CommentSuccessResponse> result) {
        if (!result) return;
        keys->erase(pending);
        if (lateAnswer) lateAnswer(*result);
    };
    return RR::RecordCommentsAPIService(m_report)
        .addComment(recordID, comment, parentCommentID, key, std::move(late))
        .tap([keys = m_pendingKeys,
              pending](const Promises::Promise<RR::CommentSuccessResponse>::Result& result) {
            if (result) keys->erase(pending);
        });
}

}  // namespace plexora
