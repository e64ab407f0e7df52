/*
 * Merges pages of a record's comments into the list already loaded, and passes a screen's comment
 * calls on to the installed service. A call on RecordCommentsAPIService adds the report's scope
 * and goes to shared(), while installed() picks the service from one process-wide slot or falls
 * back to the default backend. The merging methods share one rule: an id already held in the same
 * list is skipped, so a page may be merged again without doubling anything.
 */
#include "RIRavaRodidirov/Report/RecordComments.h"

#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Promise/Promise.h"
#include "UIKit/UIImage.h"

#include <algorithm>
#include <mutex>

namespace RIRavaRodidirov {

namespace {

// Searches top-level comments only, so a reply's id gives null. The pointer goes into the vector
// and lasts only until that vector is changed.
Comment* topLevel(std::vector<Comment>& comments, const std::string& id) {
    auto found = std::find_if(comments.begin(), comments.end(), [&](const Comment& c) { return c.id == id; });
    return found == comments.end() ? nullptr : &*found;
}

struct CommentsServiceSlot {
    std::mutex mutex;
    std::shared_ptr<KQRecordCommentsService> service;
};

CommentsServiceSlot& commentsServiceSlot() {
    // Made on first use and never deleted, so the slot is still there for code that runs during
    // static destruction.
    static auto* made = new CommentsServiceSlot();
    return *made;
}

// The page without the comments already held: a page answered twice, or
// overlapping one already merged, adds nothing twice.
std::vector<Comment> notHeld(const std::vector<Comment>& held, const std::vector<Comment>& page) {
    std::vector<Comment> fresh;
    for (const auto& one : page) {
        const auto known = [&](const Comment& c) { return c.id == one.id; };
        // The second test catches an id repeated within the page itself: held a, b and page b, c,
        // c give just c.
        if (std::none_of(held.begin(), held.end(), known) && std::none_of(fresh.begin(), fresh.end(), known))
            fresh.push_back(one);
    }
    return fresh;
}

}  // namespace

void CommentsList::appendHasmoreComment(const std::vector<Comment>& page, bool hasmoreComment) {
    const auto fresh = notHeld(comments, page);
    comments.insert(comments.end(), fresh.begin(), fresh.end());
    // Taken over even when the page brought nothing new; hasPrevious stays, since this page tells
    // nothing about the other end.
    hasMore = hasmoreComment;
}

void CommentsList::appendHaspreviousComment(const std::vector<Comment>& page, bool haspreviousComment) {
    const auto fresh = notHeld(comments, page);
    // Inserted as one block, which keeps the page's own order: a, b put before c, d gives a, b, c,
    // d. Positions of the comments already loaded shift.
    comments.insert(comments.begin(), fresh.begin(), fresh.end());
    hasPrevious = haspreviousComment;
}

void CommentsList::appendHasmorereplies(const std::vector<Comment>& replies, const std::string& forCommentID,
                                        std::optional<bool> hasmorereplies) {
    auto* parent = topLevel(comments, forCommentID);
    // With no such top-level comment the replies and the flag are both dropped.
    if (!parent) return;
    const auto fresh = notHeld(parent->replies, replies);
    parent->replies.insert(parent->replies.end(), fresh.begin(), fresh.end());
    if (hasmorereplies) parent->hasMoreReplies = hasmorereplies;
}

void CommentsList::appendHaspreviousreplies(const std::vector<Comment>& replies,
                                            const std::string& forCommentID,
                                            std::optional<bool> haspreviousreplies) {
    auto* parent = topLevel(comments, forCommentID);
    if (!parent) return;
    const auto fresh = notHeld(parent->replies, replies);
    parent->replies.insert(parent->replies.begin(), fresh.begin(), fresh.end());
    if (haspreviousreplies) parent->hasPreviousReplies = haspreviousreplies;
}

void CommentsList::deleteComment(const std::string& commentID) {
    for (auto it = comments.begin(); it != comments.end(); ++it) {
        if (it->id == commentID) {
            // Uses replyCount rather than replies.size(), because only some replies may be loaded.
            // With a total of 10 and a replyCount of 3, 6 remain. It has to be read before the
            // erase, and the inner max keeps a negative count from raising the total.
            totalCount = std::max(0, totalCount - 1 - std::max(0, it->replyCount));
            comments.erase(it);
            return;
        }
        auto& replies = it->replies;
        auto reply =
            std::find_if(replies.begin(), replies.end(), [&](const Comment& c) { return c.id == commentID; });
        if (reply != replies.end()) {
            replies.erase(reply);
            // The parent's count and the record's total both drop by one, neither below 0. The
            // return that follows matters, as the erase has invalidated iterators into the
            // replies.
            it->replyCount = std::max(0, it->replyCount - 1);
            totalCount = std::max(0, totalCount - 1);
            return;
        }
    }
}

KQRecordCommentsService::~KQRecordCommentsService() = default;

Promises::Promise<std::shared_ptr<UIKit::UIImage>> KQRecordCommentsService::fetchProfileImage(
    const std::string&) {
    // An already fulfilled promise with no picture, so a service without pictures need not
    // override this.
    return Promises::Promise<std::shared_ptr<UIKit::UIImage>>::value(nullptr);
}

std::shared_ptr<KQRecordCommentsService> KQRecordCommentsService::shared() {
    return callguard::boundary<KQRecordCommentsService>();
}

std::shared_ptr<KQRecordCommentsService> KQRecordCommentsService::installed() {
    auto& slot = commentsServiceSlot();
    {
        // The lock ends with this block, so defaultBackend() runs without it. The returned
        // shared_ptr keeps the service alive even if setShared() replaces it meanwhile.
        std::lock_guard lock(slot.mutex);
        if (slot.service) return slot.service;
    }
    return ServiceLocator::defaultBackend();
}

void KQRecordCommentsService::setShared(std::shared_ptr<KQRecordCommentsService> service) {
    auto& slot = commentsServiceSlot();
    std::lock_guard lock(slot.mutex);
    // A null service uninstalls, and installed() then answers the default backend. The replaced
    // service may be destroyed here under the lock, so its destructor must not call back into this
    // slot.
    slot.service = std::move(service);
}

// Every call of a screen ends, in time: a stalled server ends in the time-out.
RecordCommentsAPIService::RecordCommentsAPIService(const ComponentProtocol& report)
    : m_scope{report.workSpaceName(), report.appLinkName(), report.linkName()} {}

Promises::Promise<CommentsList> RecordCommentsAPIService::getComments(
    const std::string& forRecordID, const std::optional<std::string>& commentID,
    std::optional<int> fetchType) const {
    // shared() is asked on each call, so an object made earlier uses a service installed later.
    return guarded(KQRecordCommentsService::shared()->getComments(m_scope, forRecordID, commentID, fetchType),
                   Handing::asGiven);
}

Promises::Promise<CommentsList> RecordCommentsAPIService::getCommentsForReplies(
    const std::string& forRecordID, const std::string& parentId, const std::optional<std::string>& commentID,
    std::optional<int> fetchType) const {
    return guarded(KQRecordCommentsService::shared()->getCommentsForReplies(m_scope, forRecordID, parentId,
                                                                            commentID, fetchType),
                   Handing::asGiven);
}

Promises::Promise<CommentSuccessResponse> RecordCommentsAPIService::addComment(
    const std::string& recordID, const std::string& comment,
    const std::optional<std::string>& parentCommentID, const std::optional<std::string>& writeKey,
    CompletionHandler<CommentSuccessResponse> lateAnswer) const {
    // An empty handler becomes one that ignores the answer, so the guard is always given something
    // it can call.
    if (!lateAnswer) lateAnswer = [](Result<CommentSuccessResponse>) {};
    // The lambda refers to the arguments and does not copy them, so it has to run before this
    // method returns.
    return guardedWritePromise<CommentSuccessResponse>(std::move(lateAnswer), Handing::asGiven, [&] {
        return KQRecordCommentsService::shared()->addComment(m_scope, recordID, comment, parentCommentID,
                                                             writeKey);
    });
}

Promises::Promise<int> RecordCommentsAPIService::deleteComment(const std::string& recordID,
                                                               const std::string& commentID,
                                                               const std::optional<std::string>& writeKey,
                                                               CompletionHandler<int> lateAnswer) const {
    if (!lateAnswer) lateAnswer = [](Result<int>) {};
    return guardedWritePromise<int>(std::move(lateAnswer), Handing::asGiven, [&] {
        return KQRecordCommentsService::shared()->deleteComment(m_scope, recordID, commentID, writeKey);
    });
}

Promises::Promise<std::vector<User>> RecordCommentsAPIService::getUsers(const std::string& query) const {
    return guarded(KQRecordCommentsService::shared()->getUsers(m_scope, query), Handing::asGiven);
}

Promises::Promise<std::shared_ptr<UIKit::UIImage>> KQUserAPIService::fetchProfileImage(
    const std::string& ofOUID) {
    // Needs no report scope: the picture is asked for by the user's identifier alone.
    return KQRecordCommentsService::shared()->fetchProfileImage(ofOUID);
}

}  // namespace RIRavaRodidirov
