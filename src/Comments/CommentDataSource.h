#pragma once
// The model behind the comments screen: the thread the server returned (top-
// level comments with the replies loaded so far), what the user posted during
// this visit, and which threads are open, which reply button was tapped and
// under which row the tablet reply box stands. From these it builds the flat
// rows of the table, every comment followed by its replies when its thread is
// open. Pages merge at either end, replies after or before the loaded ones.

#include "Comments/CommentProtocols.h"
#include "RIRavaRodidirov/Report/RecordComments.h"

#include "UIKit/NSAttributedString.h"
#include "UIKit/UIColor.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plexora {

// One row of the thread, a comment or a reply.
struct CommentViewCellViewModel {
    enum class ReplyButtonType : unsigned char { ipad, iphone };
    enum class CellType : unsigned char { comment, reply };
    static std::string_view rawValue(ReplyButtonType type) {
        return type == ReplyButtonType::ipad ? "ipad" : "iphone";
    }
    static std::string_view rawValue(CellType type) {
        return type == CellType::comment ? "comment" : "reply";
    }
    static std::optional<ReplyButtonType> replyButtonTypeFromRaw(std::string_view raw);
    static std::optional<CellType> cellTypeFromRaw(std::string_view raw);

    std::string userEmail;
    UIKit::NSAttributedString description;
    std::string date_Time;
    ReplyButtonType replyButtonType = ReplyButtonType::iphone;
    // True: the row needs no replies link.
    bool isNumberOfRepliesEnabled = false;
    std::optional<std::string> viewReplyText;
    CellType cellType = CellType::comment;
    std::string userOUID;
    bool hasReplies = false;
    bool isLastModel = false;  // the last reply row of its thread
    bool isReplybuttonTapped = false;
    bool isReplyTextViewEnabled = false;
    std::string commentId;
    std::optional<std::string> parentID;
    bool isReadOnly = false;
    bool deleteAllowed = false;

    // Whether the tablet row shows its inline reply box.
    bool showBottomTextviewForIPadReply() const;
    bool operator==(const CommentViewCellViewModel&) const = default;
};

class CommentDataSource {
public:
    using ViewModel = CommentViewCellViewModel;

    CommentDataSource(RIRavaRodidirov::CommentsList commentList, bool isReadOnlyComments, bool renderIpadUI);

    // --- Pages and replies from the presenter ---
    void appendLoadMoreComments(const RIRavaRodidirov::CommentsList& page);
    void appendPreviousLoadMoreComments(const RIRavaRodidirov::CommentsList& page);
    void appendReplies(const RIRavaRodidirov::CommentsList& replieslist, const std::string& commentID,
                       FetchType fetchType);
    // The first and last comments the server sent (comments posted on this
    // screen are not among them): the anchors of the pages before and after.
    std::string returnfirstCommentId() const;
    std::string returnlastCommentId() const;

    // --- Rows and flags ---
    long numberOfRows() const { return static_cast<long>(m_commentsViewModels.size()); }
    // Null for a row that is not there.
    const ViewModel* viewModel(long row) const;
    const std::vector<ViewModel>& commentsViewModels() const { return m_commentsViewModels; }
    const RIRavaRodidirov::CommentsList& commentsList() const { return m_commentsList; }
    bool hasLoadMoreComments() const { return m_commentsList.hasMore; }
    bool hasPreviousComments() const { return m_commentsList.hasPrevious; }
    long getCommentsTotalCount() const;
    // The first row of the comment; 0 when none.
    long getViewModalIndex(const std::string& commentId) const;
    std::optional<long> previousLoadedCount() const { return m_previousLoadedCount; }
    bool isReadOnlyComments() const { return m_isReadOnlyComments; }
    bool renderIPadUI() const { return m_renderIPadUI; }
    const std::optional<UIKit::UIColor>& tintColor() const { return m_tintColor; }
    // Mentions take the colour from the next rebuild on.
    void setTintColor(std::optional<UIKit::UIColor> colour);

    // --- Look-ups ---
    const RIRavaRodidirov::Comment* getComment(const std::string& commentID) const;
    const RIRavaRodidirov::Comment* findCommentFromCommentsAndReplies(const std::string& ofCommentID) const;
    std::optional<std::string> getParentID(const std::string& commentID) const;
    std::optional<std::string> getEmailID(const std::string& commentId) const;
    bool hasDeletePermission(const std::string& forComment) const;
    std::optional<bool> hasPreviousReplies(const std::string& commentId) const;
    std::optional<std::string> getrepliesFirstCommentId(const std::string& parentId) const;
    std::optional<std::string> getrepliesLastCommentId(const std::string& parentId) const;

    // --- Local changes ---
    void addNewComment(const RIRavaRodidirov::Comment& comment,
                       const std::optional<std::string>& parentCommentID);
    void deleteComment(const std::string& commentId);
    void deleteCommentInLocal(const std::string& commentID);
    void setCommentIdDict(const std::string& commentId);
    void setRepliesViewEnabledDictValueTrue(const std::string& commentId);
    void setReplyButtonEnabledDictValueTrue(const std::string& commentId);
    void refreshReplyButtonEnabledDictValueTrue();
    void changeRenderdIpadUi(bool value);
    // Rebuilds the rows from the thread and the flags.
    void getCommentViewModels();

    // The attributed text of a comment: "<br>" as line breaks, mentions as
    // links in the tint colour.
    UIKit::NSAttributedString getDescription(const RIRavaRodidirov::Comment& comment) const;

private:
    std::vector<const RIRavaRodidirov::Comment*> allTopLevelComments() const;
    std::vector<const RIRavaRodidirov::Comment*> allReplies(const RIRavaRodidirov::Comment& comment) const;
    long getRepliesCount(const RIRavaRodidirov::Comment& comment) const;
    bool hasAnyReplies(const RIRavaRodidirov::Comment& comment) const;
    void setRepliesViewEnabledDict();
    void enableRepliesOfPage(const RIRavaRodidirov::CommentsList& page);
    void dropLocalCommentsOf(const RIRavaRodidirov::CommentsList& page);
    bool shouldShowRepliesView(const RIRavaRodidirov::Comment& comment) const;
    bool shouldShowNumberOfRepliesview(const RIRavaRodidirov::Comment& comment) const;
    std::optional<std::string> viewReplyText(const RIRavaRodidirov::Comment& comment) const;
    ViewModel getCommentViewModel(const RIRavaRodidirov::Comment& comment, ViewModel::CellType cellType,
                                  bool isLastModel) const;
    void getCommentModels(const RIRavaRodidirov::Comment& comment, std::vector<ViewModel>& rows) const;
    static bool flag(const std::map<std::string, bool>& dict, const std::string& id);

    RIRavaRodidirov::CommentsList m_commentsList;
    std::vector<ViewModel> m_commentsViewModels;
    std::vector<RIRavaRodidirov::Comment> m_localComments;
    std::map<std::string, std::vector<RIRavaRodidirov::Comment>> m_localReplies;
    std::map<std::string, bool> m_repliesViewEnabledDict;
    std::map<std::string, bool> m_replyButtonEnabledDict;
    std::map<std::string, bool> m_commentIdDict;
    bool m_isReadOnlyComments;
    bool m_renderIPadUI;
    std::optional<UIKit::UIColor> m_tintColor;
    std::optional<long> m_previousLoadedCount;
};

}  // namespace plexora
