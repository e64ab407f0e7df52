#pragma once
// A record's comment thread as the comments service answers it: pages of
// top-level comments, each with the replies loaded so far, paged at both ends
// relative to an anchor comment; posting, deleting, and the users a comment
// may mention. RecordCommentsAPIService is made for one report per call and
// asks the installed KQRecordCommentsService (the default backend unless a
// host or a test installs another).

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Services.h"

#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Promises {
template <class T>
class Promise;
}

namespace RIRavaRodidirov {

// A mentioned user's stretch of a comment's text, in UTF-16 units.
struct CommentMention {
    int location = 0;
    int length = 0;
    bool operator==(const CommentMention&) const = default;
};

struct Comment {
    std::string dateTime;  // shown under the comment as it stands
    std::string id;
    std::optional<std::string> parentId;  // none for a top-level comment
    std::string comment;                  // line breaks arrive as "<br>"
    std::vector<CommentMention> mentions;
    int replyCount = 0;  // replies the server holds for it
    std::string OUID;    // the author
    bool deleteAllowed = false;
    std::optional<bool> hasMoreReplies;
    std::optional<bool> hasPreviousReplies;
    std::string userEmail;
    std::vector<Comment> replies;  // those loaded with it, in order

    const std::vector<Comment>& getReplies() const { return replies; }
    const std::string& getUserEmail() const { return userEmail; }
    bool operator==(const Comment&) const = default;
};

namespace CommentsDisplay {
// How a thread's replies come: none with their comments, the first ones, or all.
enum class Format : unsigned char { collapsed = 0, partial = 1, expanded = 2 };
}  // namespace CommentsDisplay

struct CommentsList {
    std::vector<Comment> comments;
    int totalCount = 0;  // comments and replies of the record
    CommentsDisplay::Format format = CommentsDisplay::Format::partial;
    bool hasMore = false;
    bool hasPrevious = false;

    // A page after the loaded comments, or before them.
    void appendHasmoreComment(const std::vector<Comment>& page, bool hasmoreComment);
    void appendHaspreviousComment(const std::vector<Comment>& page, bool haspreviousComment);
    // Replies after (or before) the loaded replies of a top-level comment;
    // a flag that is given replaces the comment's own.
    void appendHasmorereplies(const std::vector<Comment>& replies, const std::string& forCommentID,
                              std::optional<bool> hasmorereplies);
    void appendHaspreviousreplies(const std::vector<Comment>& replies, const std::string& forCommentID,
                                  std::optional<bool> haspreviousreplies);
    // Drops a comment (with its replies) or a reply; counts follow.
    void deleteComment(const std::string& commentID);
    bool operator==(const CommentsList&) const = default;
};

struct CommentSuccessResponse {
    Comment comment;  // as stored
};

struct User {
    std::string OUID;        // account identifier: the picture is fetched by it
    std::string mentionKey;  // what the outgoing token carries
    std::string displayName;
    bool operator==(const User&) const = default;
};

// Which report's records the comments belong to.
struct CommentScope {
    std::string owner;
    std::string appLinkName;
    std::string reportLinkName;
};

// The comments server. Fetch types: absent (first page, no anchor), 0 (the
// page holding the anchor), 1 (the page before it), 2 (the page after it).
class KQRecordCommentsService {
public:
    virtual ~KQRecordCommentsService();
    virtual Promises::Promise<CommentsList> getComments(const CommentScope& scope,
                                                        const std::string& recordID,
                                                        const std::optional<std::string>& commentID,
                                                        std::optional<int> fetchType) = 0;
    virtual Promises::Promise<CommentsList> getCommentsForReplies(const CommentScope& scope,
                                                                  const std::string& recordID,
                                                                  const std::string& parentId,
                                                                  const std::optional<std::string>& commentID,
                                                                  std::optional<int> fetchType) = 0;
    // A comment is stored once per write key (WriteKey.h): a retry answers the first.
    virtual Promises::Promise<CommentSuccessResponse> addComment(
        const CommentScope& scope, const std::string& recordID, const std::string& comment,
        const std::optional<std::string>& parentCommentID,
        const std::optional<std::string>& writeKey = std::nullopt) = 0;
    // The answer is how many comments went (a comment takes its replies);
    // once per write key, as an add.
    virtual Promises::Promise<int> deleteComment(
        const CommentScope& scope, const std::string& recordID, const std::string& commentID,
        const std::optional<std::string>& writeKey = std::nullopt) = 0;
    virtual Promises::Promise<std::vector<User>> getUsers(const CommentScope& scope,
                                                          const std::string& query) = 0;
    // A user's picture; none when the user has none.
    virtual Promises::Promise<std::shared_ptr<UIKit::UIImage>> fetchProfileImage(const std::string& ouid);

    // The installed service guarded (CallGuard.h: once, main thread, time-out).
    static std::shared_ptr<KQRecordCommentsService> shared();
    // The installed service itself, or the default backend.
    static std::shared_ptr<KQRecordCommentsService> installed();
    static void setShared(std::shared_ptr<KQRecordCommentsService> service);
};

class RecordCommentsAPIService {
public:
    explicit RecordCommentsAPIService(const ComponentProtocol& report);

    Promises::Promise<CommentsList> getComments(const std::string& forRecordID,
                                                const std::optional<std::string>& commentID,
                                                std::optional<int> fetchType) const;
    Promises::Promise<CommentsList> getCommentsForReplies(const std::string& forRecordID,
                                                          const std::string& parentId,
                                                          const std::optional<std::string>& commentID,
                                                          std::optional<int> fetchType) const;
    // The server's answer after the time-out, when it still comes, goes to
    // `lateAnswer`: the comment may have been stored.
    Promises::Promise<CommentSuccessResponse> addComment(
        const std::string& recordID, const std::string& comment,
        const std::optional<std::string>& parentCommentID,
        const std::optional<std::string>& writeKey = std::nullopt,
        CompletionHandler<CommentSuccessResponse> lateAnswer = nullptr) const;
    Promises::Promise<int> deleteComment(const std::string& recordID, const std::string& commentID,
                                         const std::optional<std::string>& writeKey = std::nullopt,
                                         CompletionHandler<int> lateAnswer = nullptr) const;
    Promises::Promise<std::vector<User>> getUsers(const std::string& query) const;

private:
    CommentScope m_scope;
};

struct KQUserAPIService {
    static Promises::Promise<std::shared_ptr<UIKit::UIImage>> fetchProfileImage(const std::string& ofOUID);
};

}  // namespace RIRavaRodidirov
