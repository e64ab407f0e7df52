/*
 * Carries the reads and writes of a record's comments to the comments service, with m_report as
 * the only member state used. The fetches pass their arguments straight on and differ in which
 * anchor and direction they send. Adding and deleting go through keyedWrite instead, under an
 * identity built by commentWrite. Each of these writes reports its outcome twice over: through the
 * returned promise, and through a handler that also takes a late answer.
 */
#include "Comments/CommentInteractor.h"

#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/Report/ChildReport.h"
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

// The anchor comment is mandatory here, unlike in the first fetch, because the direction only has
// meaning relative to it.
Promises::Promise<RR::CommentsList> CommentInteractor::fetchCommentsForLoadMore(const std::string& forRecord,
                                                                                const std::string& commentID,
                                                                                FetchType fetchType) {
    return RR::RecordCommentsAPIService(m_report).getComments(forRecord, commentID,
                                                              fetchTypeValue(fetchType));
}

// parentID picks the thread; the anchor and the direction are optional independently of each
// other. A missing direction stays nullopt and is not replaced by a default number.
Promises::Promise<RR::CommentsList> CommentInteractor::fetchCommentsForReplies(
    const std::string& forRecord, const std::string& parentID, const std::optional<std::string>& commentID,
    std::optional<FetchType> fetchType) {
    return RR::RecordCommentsAPIService(m_report).getCommentsForReplies(
        forRecord, parentID, commentID,
        fetchType ? std::optional<int>(fetchTypeValue(*fetchType)) : std::nullopt);
}

Promises::Promise<int> CommentInteractor::deleteComment(const std::string& recordID,
                                                        const std::string& commentID,
                                                        std::function<void(int)> lateAnswer) {
    // One key for this comment's delete until an answer says what happened.
    return RR::keyedWrite<int>(
        commentWrite("comment delete", recordID, commentID, {}),
        [lateAnswer = std::move(lateAnswer)](RR::Result<int> result) {
            // A failed result is dropped here and never reaches lateAnswer. The second test
            // matters because calling an empty std::function throws.
            if (result && lateAnswer) lateAnswer(*result);
        },
        [&](const std::string& key, RR::CompletionHandler<int> handler) {
            // Two callbacks need the one handler, the late answer and the tap below, so it is
            // shared and lives until both have let go of it. The enclosing lambda captures by
            // reference, so it must run before deleteComment returns.
            auto shared = std::make_shared<RR::CompletionHandler<int>>(std::move(handler));
            RR::RecordCommentsAPIService(m_report)
                .deleteComment(recordID, commentID, key,
                               [shared](RR::Result<int> late) { (*shared)(std::move(late)); })
                .tap([shared](const Promises::Promise<int>::Result& r) {
                    (*shared)(r.hasValue() ? RR::Result<int>(r.value())
                                           : RR::Result<int>(Base::makeUnexpected(r.error())));
                });
        });
}

// The road keeps different writes on one comment apart. A reply "ok" to comment 7 on record 3
// gives "comment", a first body ending in 3, 7 and a second body of "ok"; deleting comment 7 has
// the same first body under "comment delete".
RR::WriteIdentity CommentInteractor::commentWrite(const char* road, const std::string& recordID,
                                                  const std::string& comment, const std::string& text) const {
    const auto info = RR::Reports::reportInfo(m_report);
    return RR::WriteIdentity(road,
                             RR::WriteBody{info.appOwner.value_or(""), info.appLinkName.value_or(""),
                                           info.linkName, recordID, comment},
                             RR::WriteBody{text});
}

// A top-level comment has no parent, so its identity carries an empty string in that place, while
// the service still receives the nullopt.
Promises::Promise<RR::CommentSuccessResponse> CommentInteractor::addComment(
    const std::string& recordID, const std::string& comment,
    const std::optional<std::string>& parentCommentID,
    std::function<void(const RR::CommentSuccessResponse&)> lateAnswer) {
    // The key names this comment (its record, what it answers, its text):
    // sent again after a lost answer it is stored once.
    return RR::keyedWrite<RR::CommentSuccessResponse>(
        commentWrite("comment", recordID, parentCommentID.value_or(""), comment),
        [lateAnswer = std::move(lateAnswer)](RR::Result<RR::CommentSuccessResponse> result) {
            if (result && lateAnswer) lateAnswer(*result);
        },
        [&](const std::string& key, RR::CompletionHandler<RR::CommentSuccessResponse> handler) {
            auto shared =
                std::make_shared<RR::CompletionHandler<RR::CommentSuccessResponse>>(std::move(handler));
            // The tap passes the promise's outcome to the handler as an RR::Result, value or
            // error.
            RR::RecordCommentsAPIService(m_report)
                .addComment(
                    recordID, comment, parentCommentID, key,
                    [shared](RR::Result<RR::CommentSuccessResponse> late) { (*shared)(std::move(late)); })
                .tap([shared](const Promises::Promise<RR::CommentSuccessResponse>::Result& r) {
                    (*shared)(r.hasValue()
                                  ? RR::Result<RR::CommentSuccessResponse>(r.value())
                                  : RR::Result<RR::CommentSuccessResponse>(Base::makeUnexpected(r.error())));
                });
        });
}

}  // namespace plexora
