/*
 * Holds a comment thread and flattens it into the rows a table shows. What the server sent and
 * what was posted here are stored apart: local comments follow the server's, and local replies are
 * filed under their parent's id. Maps keyed by comment id remember which replies are open and
 * where a reply is being written. Loading a page, posting and deleting change these stores and
 * then call getCommentViewModels, which builds the whole row list anew. Paging ids are taken from
 * the server's part alone.
 */
#include "Comments/CommentDataSource.h"

#include "Comments/CommentColorConstans.h"
#include "Constants/Strings.h"
#include "SectionList/Utils/FontManager.h"

#include "Foundation/StringUtils.h"
#include "UIKit/UIFont.h"

#include <algorithm>

namespace plexora {

namespace RR = RIRavaRodidirov;
using Format = RR::CommentsDisplay::Format;

namespace {

// What the server writes in a comment's text for what it cannot carry as it
// is: a line break, and the characters that would read as markup.
struct CommentTextCode {
    std::u16string_view code;
    std::string_view shown;
};
// None of these codes begins with another one, so at most one matches at a given place and their
// order here does not matter.
constexpr CommentTextCode commentTextCodes[] = {
    {u"<br>", "\n"}, {u"&lt;", "<"}, {u"&gt;", ">"}, {u"&amp;", "&"}};

struct CommentTextCodeAt {
    long location;
    long length;
    std::string_view shown;
};

// Each code in the text, left to right, never one inside another.
std::vector<CommentTextCodeAt> commentTextCodesIn(std::u16string_view text) {
    // Places count UTF-16 units, as NSRange does, so getDescription can use them unchanged. A code
    // of four units after a single letter is found at 1, and the scan goes on at 5.
    std::vector<CommentTextCodeAt> found;
    for (std::size_t at = 0; at < text.size();) {
        const auto* code =
            std::find_if(std::begin(commentTextCodes), std::end(commentTextCodes),
                         [&](const CommentTextCode& c) { return text.substr(at).starts_with(c.code); });
        if (code == std::end(commentTextCodes)) {
            ++at;
            continue;
        }
        found.push_back({static_cast<long>(at), static_cast<long>(code->code.size()), code->shown});
        // Steps over the whole code, so that its result is never read again: an escaped ampersand
        // followed by "lt;" shows as an ampersand and "lt;", not as a less-than sign.
        at += code->code.size();
    }
    return found;
}

}  // namespace

std::optional<CommentViewCellViewModel::ReplyButtonType> CommentViewCellViewModel::replyButtonTypeFromRaw(
    std::string_view raw) {
    // Matching is exact and case-sensitive; other text gives no value rather than a default.
    if (raw == "ipad") return ReplyButtonType::ipad;
    if (raw == "iphone") return ReplyButtonType::iphone;
    return std::nullopt;
}

std::optional<CommentViewCellViewModel::CellType> CommentViewCellViewModel::cellTypeFromRaw(
    std::string_view raw) {
    if (raw == "comment") return CellType::comment;
    if (raw == "reply") return CellType::reply;
    return std::nullopt;
}

// Applies to the iPad layout after a reply tap. The last row of a thread with its text view
// enabled shows the box at once. Otherwise a row with the replies flag set, or with no link text,
// shows it only if it has no replies, and a row with link text shows it unless that text is the
// one for previous replies.
bool CommentViewCellViewModel::showBottomTextviewForIPadReply() const {
    if (replyButtonType != ReplyButtonType::ipad || !isReplybuttonTapped) return false;
    if (isReplyTextViewEnabled && isLastModel) return true;
    if (isNumberOfRepliesEnabled || !viewReplyText) return !hasReplies;
    return *viewReplyText != Strings::recordCommentsPrevious();
}

CommentDataSource::CommentDataSource(RR::CommentsList commentList, bool isReadOnlyComments, bool renderIpadUI)
    : m_commentsList(std::move(commentList)),
      m_isReadOnlyComments(isReadOnlyComments),
      m_renderIPadUI(renderIpadUI) {
    // The open flags have to exist before the rows are built, because the row builder reads them.
    setRepliesViewEnabledDict();
    getCommentViewModels();
}

// --- Thread walking ----------------------------------------------------------------------------

std::vector<const RR::Comment*> CommentDataSource::allTopLevelComments() const {
    std::vector<const RR::Comment*> all;
    all.reserve(m_commentsList.comments.size() + m_localComments.size());
    for (const auto& comment : m_commentsList.comments) all.push_back(&comment);
    for (const auto& comment : m_localComments) all.push_back(&comment);
    return all;
}

// Covers the replies held here, loaded ones before local ones; replies the server merely counts
// are not among them.
std::vector<const RR::Comment*> CommentDataSource::allReplies(const RR::Comment& comment) const {
    std::vector<const RR::Comment*> all;
    for (const auto& reply : comment.getReplies()) all.push_back(&reply);
    if (auto local = m_localReplies.find(comment.id); local != m_localReplies.end())
        for (const auto& reply : local->second) all.push_back(&reply);
    return all;
}

// replyCount is the server's total, including replies not loaded yet. With 5 there and 2 posted
// here the result is 7.
long CommentDataSource::getRepliesCount(const RR::Comment& comment) const {
    const auto local = m_localReplies.find(comment.id);
    return comment.replyCount + (local == m_localReplies.end() ? 0 : static_cast<long>(local->second.size()));
}

bool CommentDataSource::hasAnyReplies(const RR::Comment& comment) const {
    return !allReplies(comment).empty();
}

// Uses find, as operator[] would add an entry and cannot be called on a const map. An unknown id
// counts as false.
bool CommentDataSource::flag(const std::map<std::string, bool>& dict, const std::string& id) {
    const auto found = dict.find(id);
    return found != dict.end() && found->second;
}

// Searches top-level comments alone; a reply's id gives null here and needs
// findCommentFromCommentsAndReplies.
const RR::Comment* CommentDataSource::getComment(const std::string& commentID) const {
    for (const auto* comment : allTopLevelComments())
        if (comment->id == commentID) return comment;
    return nullptr;
}

const RR::Comment* CommentDataSource::findCommentFromCommentsAndReplies(
    const std::string& ofCommentID) const {
    if (const auto* comment = getComment(ofCommentID)) return comment;
    for (const auto* comment : allTopLevelComments())
        for (const auto* reply : allReplies(*comment))
            if (reply->id == ofCommentID) return reply;
    return nullptr;
}

// --- Rows ------------------------------------------------------------------------------------------

void CommentDataSource::setRepliesViewEnabledDict() {
    m_repliesViewEnabledDict.clear();
    m_replyButtonEnabledDict.clear();
    for (const auto* comment : allTopLevelComments()) {
        m_replyButtonEnabledDict[comment->id] = false;
        bool enabled = true;
        switch (m_commentsList.format) {
            case Format::collapsed:
                // Collapsed threads start closed, except those without replies, where there is
                // nothing to hide.
                enabled = comment->replyCount == 0;
                break;
            case Format::partial:
                // With 3 of 3 replies loaded the thread is open. With 2 of 5 it is open only if
                // neither paging flag is true, an unset flag counting as not true. With none
                // loaded of 5 it stays closed.
                if (!comment->getReplies().empty() || comment->replyCount == 0) {
                    enabled = static_cast<long>(comment->getReplies().size()) == comment->replyCount ||
                              (comment->hasPreviousReplies != true && comment->hasMoreReplies != true);
                } else {
                    enabled = false;
                }
                break;
            case Format::expanded:
                enabled = true;
                break;
        }
        m_repliesViewEnabledDict[comment->id] = enabled;
    }
}

bool CommentDataSource::shouldShowRepliesView(const RR::Comment& comment) const {
    switch (m_commentsList.format) {
        case Format::expanded:
            return true;
        case Format::partial: {
            // Replies that came with the comment show whatever the stored flag says; the flag
            // decides for the remaining cases.
            if (!comment.getReplies().empty() && comment.replyCount != 0) return true;
            if (auto entry = m_repliesViewEnabledDict.find(comment.id);
                entry != m_repliesViewEnabledDict.end())
                return entry->second;
            // Without a stored flag, replies show only if the server counts none and some are held
            // here all the same.
            return comment.replyCount == 0 && hasAnyReplies(comment);
        }
        case Format::collapsed:
            break;
    }
    return flag(m_repliesViewEnabledDict, comment.id);
}

// Meets viewReplyText in the partial format: the last loaded reply of a thread with more to come
// gets false here, and that is the row which can carry the "view more" text. With replies A and B
// loaded out of 5, A gives true and B false.
bool CommentDataSource::shouldShowNumberOfRepliesview(const RR::Comment& comment) const {
    if (m_commentsList.format == Format::expanded) return true;
    if (m_commentsList.format == Format::partial) {
        const auto& loaded = comment.getReplies();
        if (!loaded.empty()) {
            if (static_cast<long>(loaded.size()) == comment.replyCount) return true;
            // Tests whether the flag is set at all, not its value. Below, both flags must be
            // present and false.
            if (!comment.hasMoreReplies) return false;
            return comment.hasPreviousReplies && *comment.hasPreviousReplies != true &&
                   *comment.hasMoreReplies != true;
        }
        if (const auto* parent = getComment(comment.parentId.value_or(""))) {
            if (parent->hasMoreReplies != true) return true;
            const auto& siblings = parent->getReplies();
            return siblings.empty() || siblings.back().id != comment.id;
        }
    }
    return flag(m_repliesViewEnabledDict, comment.id);
}

// A reply gets text only as the last loaded one of an incomplete thread, where it offers more. A
// comment gets the text for previous replies, the one with the count, or none when its replies are
// all held here.
std::optional<std::string> CommentDataSource::viewReplyText(const RR::Comment& comment) const {
    if (comment.parentId) {
        if (const auto* parent = getComment(*comment.parentId)) {
            const auto& loaded = parent->getReplies();
            if (!loaded.empty() && static_cast<long>(loaded.size()) < parent->replyCount &&
                loaded.back().id == comment.id)
                return Strings::recordCommentsView() + " " + Strings::recordCommentsMore();
            return std::nullopt;
        }
    }
    long n = comment.replyCount;
    if (n < 0) return std::nullopt;
    // For a stored top-level comment the count includes replies posted here. At 5 from the server,
    // 1 local and none loaded, n is 6 while 1 is held, so the text names 6.
    if (const auto* stored = getComment(comment.id)) n = getRepliesCount(*stored);
    if (n == 0) return std::nullopt;
    // Checked before hasMoreReplies, so a thread open at both ends offers the earlier replies here
    // and the later ones on its last loaded reply.
    if (comment.hasPreviousReplies == true) return Strings::recordCommentsPrevious();
    if (comment.hasMoreReplies == true) return std::nullopt;
    if (static_cast<long>(allReplies(comment).size()) >= n) return std::nullopt;
    // The replies text carries its own count; a table whose text lacks it
    // gets the count in front.
    std::string replies = Strings::recordCommentsReplies({n});
    const auto number = std::to_string(n);
    if (replies.find(number) == std::string::npos) replies = number + " " + replies;
    return Strings::recordCommentsView() + " " + replies;
}

// Copies all a cell needs into one value, so a row reflects the state at build time and later
// changes need a rebuild. The caller supplies isLastModel, since a comment alone does not tell its
// place in the thread.
CommentViewCellViewModel CommentDataSource::getCommentViewModel(const RR::Comment& comment,
                                                                ViewModel::CellType cellType,
                                                                bool isLastModel) const {
    ViewModel model;
    model.userEmail = comment.getUserEmail();
    model.description = getDescription(comment);
    model.date_Time = comment.dateTime;
    model.replyButtonType =
        m_renderIPadUI ? ViewModel::ReplyButtonType::ipad : ViewModel::ReplyButtonType::iphone;
    model.isNumberOfRepliesEnabled = shouldShowNumberOfRepliesview(comment);
    model.viewReplyText = viewReplyText(comment);
    model.cellType = cellType;
    model.userOUID = comment.OUID;
    model.hasReplies = getRepliesCount(comment) > 0;
    model.isLastModel = isLastModel;
    // An open reply text view counts as a tapped reply button too, even when the button's own flag
    // has been cleared.
    model.isReplybuttonTapped =
        flag(m_replyButtonEnabledDict, comment.id) || flag(m_commentIdDict, comment.id);
    model.isReplyTextViewEnabled = flag(m_commentIdDict, comment.id);
    model.commentId = comment.id;
    model.parentID = comment.parentId;
    model.isReadOnly = m_isReadOnlyComments;
    model.deleteAllowed = comment.deleteAllowed;
    return model;
}

// Adds the comment's row, then its replies if they are open. The last reply is marked as last; the
// comment's own row never is, even without replies.
void CommentDataSource::getCommentModels(const RR::Comment& comment, std::vector<ViewModel>& rows) const {
    rows.push_back(getCommentViewModel(comment, ViewModel::CellType::comment, false));
    if (!shouldShowRepliesView(comment)) return;
    // A reply posted here that the server has since sent shows once.
    std::vector<const RR::Comment*> replies;
    for (const auto& reply : comment.getReplies()) replies.push_back(&reply);
    if (auto local = m_localReplies.find(comment.id); local != m_localReplies.end()) {
        for (const auto& reply : local->second) {
            // The server's copy wins, as its replies were added first and a local one with the
            // same id is left out.
            const bool known = std::any_of(replies.begin(), replies.end(),
                                           [&](const RR::Comment* one) { return one->id == reply.id; });
            if (!known) replies.push_back(&reply);
        }
    }
    for (std::size_t i = 0; i < replies.size(); ++i)
        rows.push_back(getCommentViewModel(*replies[i], ViewModel::CellType::reply, i + 1 == replies.size()));
}

void CommentDataSource::getCommentViewModels() {
    // Built aside and then swapped in whole. Pointers handed out by viewModel end with the old
    // rows.
    std::vector<ViewModel> rows;
    for (const auto* comment : allTopLevelComments()) getCommentModels(*comment, rows);
    m_commentsViewModels = std::move(rows);
}

// A row out of range gives null. The pointer holds until the next rebuild, so a caller should not
// store it.
const CommentViewCellViewModel* CommentDataSource::viewModel(long row) const {
    if (row < 0 || row >= numberOfRows()) return nullptr;
    return &m_commentsViewModels[static_cast<std::size_t>(row)];
}

UIKit::NSAttributedString CommentDataSource::getDescription(const RR::Comment& comment) const {
    UIKit::Attributes attributes;
    attributes[std::string(UIKit::NSAttributedStringKey::font)] =
        FontManager::shared().customFont(16, UIKit::UIFontWeight::regular);
    attributes[std::string(UIKit::NSAttributedStringKey::foregroundColor)] =
        CommentColorConstans::label().value_or(UIKit::UIColor::black());
    UIKit::NSMutableAttributedString text(UIKit::NSAttributedString(comment.comment, attributes));
    // The codes are located before the mentions are styled but replaced afterwards. Mention ranges
    // count units of the text as sent, and replacing codes first would shift the ranges that
    // follow them.
    const auto& units = text.utf16();
    const auto codes = commentTextCodesIn(units);
    const long length = text.length();
    const auto colour = m_tintColor.value_or(CommentColorConstans::label().value_or(UIKit::UIColor::black()));
    // The end is tested by subtraction, so that location plus length cannot overflow. In a text of
    // 10 units, location 8 with length 3 is skipped, because 3 is more than the 2 units left.
    for (const auto& mention : comment.mentions) {
        // A range outside the text is the server's slip: it is skipped.
        if (mention.location < 0 || mention.length <= 0 || mention.location > length ||
            mention.length > length - mention.location)
            continue;
        const UIKit::NSRange range{mention.location, mention.length};
        // Cut by UTF-16 units, as the range counts them; a byte offset would be wrong after any
        // character outside ASCII.
        const auto mentioned = Foundation::Strings::fromUtf16(std::u16string_view(units).substr(
            static_cast<std::size_t>(mention.location), static_cast<std::size_t>(mention.length)));
        text.addAttribute(UIKit::NSAttributedStringKey::foregroundColor, colour, range);
        text.addAttribute(UIKit::NSAttributedStringKey::link, "mailto:" + mentioned, range);
    }
    // From the end, so that the places found stay where they are.
    const bool plain = comment.mentions.empty();
    // With codes at 1 and 6, the one at 6 goes first and leaves the place of the other as it was.
    // In a text without mentions a line break also gets a space in front; with mentions it becomes
    // the bare break.
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
        const bool lineBreak = code->shown == "\n";
        text.replaceCharacters({code->location, code->length},
                               plain && lineBreak ? std::string_view(" \n") : code->shown);
    }
    return text;
}

// --- Pages ---------------------------------------------------------------------------------------

void CommentDataSource::enableRepliesOfPage(const RR::CommentsList& page) {
    for (const auto& comment : page.comments)
        m_repliesViewEnabledDict[comment.id] = page.format == Format::expanded || comment.replyCount == 0;
}

void CommentDataSource::appendLoadMoreComments(const RR::CommentsList& page) {
    m_commentsList.appendHasmoreComment(page.comments, page.hasMore);
    // Local copies and reply flags are settled before the rebuild; otherwise a comment posted here
    // and brought by the page would show twice.
    dropLocalCommentsOf(page);
    enableRepliesOfPage(page);
    getCommentViewModels();
}

void CommentDataSource::appendPreviousLoadMoreComments(const RR::CommentsList& page) {
    // Taken before the append, so that the count below is the list's real growth: from 20 to 30
    // comments gives 10, whatever the page's size.
    const auto before = m_commentsList.comments.size();
    m_commentsList.appendHaspreviousComment(page.comments, page.hasPrevious);
    dropLocalCommentsOf(page);
    enableRepliesOfPage(page);
    m_previousLoadedCount = static_cast<long>(m_commentsList.comments.size() - before);
    getCommentViewModels();
}

// A comment posted here that a page now brings stands in the page's place.
void CommentDataSource::dropLocalCommentsOf(const RR::CommentsList& page) {
    // Replies posted here under such a comment stay in m_localReplies; filed by its id, they now
    // show under the page's copy.
    std::erase_if(m_localComments, [&](const RR::Comment& local) {
        return std::any_of(page.comments.begin(), page.comments.end(),
                           [&](const RR::Comment& one) { return one.id == local.id; });
    });
}

// Fetch type two adds later replies; any other type adds earlier ones. The open flags stay as they
// are, so in a collapsed list the new replies show only if the comment's flag is true, as
// setRepliesViewEnabledDictValueTrue makes it.
void CommentDataSource::appendReplies(const RR::CommentsList& replieslist, const std::string& commentID,
                                      FetchType fetchType) {
    if (fetchType == FetchType::two) {
        m_commentsList.appendHasmorereplies(replieslist.comments, commentID, replieslist.hasMore);
    } else {
        m_commentsList.appendHaspreviousreplies(replieslist.comments, commentID, replieslist.hasPrevious);
    }
    getCommentViewModels();
}

// The ends of what the server sent: a comment posted here is not one, so
// the next page is never asked after it.
std::string CommentDataSource::returnfirstCommentId() const {
    return m_commentsList.comments.empty() ? std::string() : m_commentsList.comments.front().id;
}

std::string CommentDataSource::returnlastCommentId() const {
    return m_commentsList.comments.empty() ? std::string() : m_commentsList.comments.back().id;
}

// --- Look-ups --------------------------------------------------------------------------------------

long CommentDataSource::getCommentsTotalCount() const {
    // Adds what the server's total does not include: 40 there, 2 local comments and 3 local
    // replies make 45.
    long local = static_cast<long>(m_localComments.size());
    for (const auto& [parent, replies] : m_localReplies) local += static_cast<long>(replies.size());
    return m_commentsList.totalCount + local;
}

long CommentDataSource::getViewModalIndex(const std::string& commentId) const {
    for (std::size_t i = 0; i < m_commentsViewModels.size(); ++i)
        if (m_commentsViewModels[i].commentId == commentId) return static_cast<long>(i);
    // An id without a row gives 0, the same as the first row, so a caller who must tell them apart
    // has to check the id.
    return 0;
}

// Only stores the colour; mentions in rows already built keep theirs until the next rebuild.
void CommentDataSource::setTintColor(std::optional<UIKit::UIColor> colour) {
    m_tintColor = std::move(colour);
}

// An empty result means either an unknown id or a top-level comment.
std::optional<std::string> CommentDataSource::getParentID(const std::string& commentID) const {
    const auto* comment = findCommentFromCommentsAndReplies(commentID);
    return comment ? comment->parentId : std::nullopt;
}

std::optional<std::string> CommentDataSource::getEmailID(const std::string& commentId) const {
    const auto* comment = getComment(commentId);
    return comment ? std::optional(comment->getUserEmail()) : std::nullopt;
}

bool CommentDataSource::hasDeletePermission(const std::string& forComment) const {
    // Read-only mode overrules the comment's own permission.
    if (m_isReadOnlyComments) return false;
    const auto* comment = findCommentFromCommentsAndReplies(forComment);
    return comment && comment->deleteAllowed;
}

std::optional<bool> CommentDataSource::hasPreviousReplies(const std::string& commentId) const {
    const auto* comment = getComment(commentId);
    return comment ? comment->hasPreviousReplies : std::nullopt;
}

// Looks at loaded replies alone, like its counterpart for the last one, so a reply posted here is
// never given as an end of the loaded range.
std::optional<std::string> CommentDataSource::getrepliesFirstCommentId(const std::string& parentId) const {
    const auto* comment = getComment(parentId);
    if (!comment || comment->getReplies().empty()) return std::nullopt;
    return comment->getReplies().front().id;
}

std::optional<std::string> CommentDataSource::getrepliesLastCommentId(const std::string& parentId) const {
    const auto* comment = getComment(parentId);
    if (!comment || comment->getReplies().empty()) return std::nullopt;
    return comment->getReplies().back().id;
}

// --- Local changes -------------------------------------------------------------------------------

void CommentDataSource::addNewComment(const RR::Comment& comment,
                                      const std::optional<std::string>& parentCommentID) {
    // A write answered late and sent again answers the same comment twice.
    if (findCommentFromCommentsAndReplies(comment.id)) return;
    if (parentCommentID) {
        m_localReplies[*parentCommentID].push_back(comment);
    } else {
        m_localComments.push_back(comment);
        // Opens the new comment's thread, so that replies to it show in a collapsed list as well.
        m_repliesViewEnabledDict[comment.id] = true;
    }
    // Posting closes the reply buttons that were open; a missing entry reads as false.
    m_replyButtonEnabledDict.clear();
    getCommentViewModels();
}

// Removes a local comment along with its local replies, or a single local reply, or the local
// replies under a server comment. It leaves the rows alone; deleteComment rebuilds them
// afterwards.
void CommentDataSource::deleteCommentInLocal(const std::string& commentID) {
    const auto local = std::find_if(m_localComments.begin(), m_localComments.end(),
                                    [&](const RR::Comment& one) { return one.id == commentID; });
    if (local != m_localComments.end()) {
        if (auto replies = m_localReplies.find(commentID); replies != m_localReplies.end())
            replies->second.clear();
        m_localComments.erase(local);
        return;
    }
    for (auto& [parent, replies] : m_localReplies) {
        if (parent == commentID) {
            // Emptied rather than erased, since erasing the entry would invalidate the loop's
            // iterator. Left filled, these replies would still count in getCommentsTotalCount.
            replies.clear();
            continue;
        }
        const auto reply = std::find_if(replies.begin(), replies.end(),
                                        [&](const RR::Comment& one) { return one.id == commentID; });
        if (reply != replies.end()) {
            replies.erase(reply);
            return;
        }
    }
}

// Both stores are searched, because a reply posted here and since sent by the server is in each of
// them.
void CommentDataSource::deleteComment(const std::string& commentId) {
    m_commentsList.deleteComment(commentId);
    deleteCommentInLocal(commentId);
    getCommentViewModels();
}

void CommentDataSource::setCommentIdDict(const std::string& commentId) {
    const auto* comment = getComment(commentId);
    if (!comment) return;
    // The mark goes to the end of the thread: the last local reply, else the last loaded one, else
    // the comment itself. With A and B loaded and C posted here, C is marked. Marks add up until
    // refreshReplyButtonEnabledDictValueTrue clears them.
    std::string target = comment->id;
    if (auto local = m_localReplies.find(comment->id);
        local != m_localReplies.end() && !local->second.empty()) {
        target = local->second.back().id;
    } else if (!comment->getReplies().empty()) {
        target = comment->getReplies().back().id;
    }
    m_commentIdDict[target] = true;
    getCommentViewModels();
}

// Ids of replies and unknown ids are ignored, as the flag belongs to top-level comments.
void CommentDataSource::setRepliesViewEnabledDictValueTrue(const std::string& commentId) {
    if (!getComment(commentId)) return;
    m_repliesViewEnabledDict[commentId] = true;
    getCommentViewModels();
}

// Unlike its neighbours it does not rebuild the rows, so the flag reaches them with the next
// rebuild.
void CommentDataSource::setReplyButtonEnabledDictValueTrue(const std::string& commentId) {
    if (getComment(commentId)) m_replyButtonEnabledDict[commentId] = true;
}

// Ends all replying: the buttons are reset and the text view marks dropped first, then the rows
// are rebuilt without them.
void CommentDataSource::refreshReplyButtonEnabledDictValueTrue() {
    m_replyButtonEnabledDict.clear();
    for (const auto* comment : allTopLevelComments()) m_replyButtonEnabledDict[comment->id] = false;
    m_commentIdDict.clear();
    getCommentViewModels();
}

void CommentDataSource::changeRenderdIpadUi(bool value) {
    m_renderIPadUI = value;
    // Needed because each row stores its button type when built.
    getCommentViewModels();
}

}  // namespace plexora
