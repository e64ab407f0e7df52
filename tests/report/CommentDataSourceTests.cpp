// The comments screen's model: which threads open, which rows carry a replies
// link and what it says, how pages and replies merge at either end, and how
// local posts and deletes change the rows.

#include "Comments/CommentDataSource.h"
#include "support/AppFixture.h"
#include "support/Reproducers.h"

#include "RIRavaRodidirov/Report/RecordComments.h"
#include "UIKit/NSAttributedString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace commentdatasourcetest {

namespace RR = RIRavaRodidirov;
using plexora::CommentDataSource;
using plexora::FetchType;
using Format = RR::CommentsDisplay::Format;

// The reply count and the loaded replies are independent: replyCount is what the server claims,
// while replies stays empty until a test fills it. With no parent the comment is top-level. The
// flags for earlier and later replies are not set here, so a test that needs them sets them
// itself.
RR::Comment comment(std::string id, std::optional<std::string> parent = std::nullopt, int replyCount = 0) {
    RR::Comment made;
    made.id = std::move(id);
    made.parentId = std::move(parent);
    made.comment = "text of " + made.id;
    made.replyCount = replyCount;
    made.userEmail = made.id + "@example.com";
    made.deleteAllowed = true;
    return made;
}

// The total adds one for each top-level comment plus its replyCount, not the number of replies
// loaded. One comment with replyCount 1 gives 2, and a thread of c1, c2 with 2 and c3 with 3 gives
// 1 + 3 + 4 = 8.
RR::CommentsList list(std::vector<RR::Comment> comments, Format format = Format::partial) {
    RR::CommentsList made;
    made.totalCount = 0;
    for (const auto& one : comments) made.totalCount += 1 + one.replyCount;
    // The move comes after the counting loop; moved earlier, the loop would run over an emptied
    // vector and leave the total at 0.
    made.comments = std::move(comments);
    made.format = format;
    return made;
}

// Flattens the source to the order on screen, replies listed right after their comment, so one
// comparison checks both which rows exist and where they stand.
std::vector<std::string> rowIDs(const CommentDataSource& source) {
    std::vector<std::string> ids;
    for (const auto& row : source.commentsViewModels()) ids.push_back(row.commentId);
    return ids;
}

// The replies link a row shows, if any.
std::optional<std::string> shownLink(const CommentDataSource::ViewModel& row) {
    // The flag reads opposite to what its name suggests: when it is true the row counts as showing
    // no link, whatever viewReplyText holds.
    if (row.isNumberOfRepliesEnabled) return std::nullopt;
    return row.viewReplyText;
}

class CommentDataSourceTest : public AppFixture {};

TEST_F(CommentDataSourceTest, ThreadsOpenByTheListsFormat) {
    // c1: no replies; c2: two replies, both loaded; c3: three replies, none loaded.
    auto c2 = comment("c2", std::nullopt, 2);
    c2.replies = {comment("r1", "c2"), comment("r2", "c2")};
    c2.hasMoreReplies = false;
    c2.hasPreviousReplies = false;
    // c3 claims three replies but carries none, so it adds a single row in every format; a reply
    // row needs a loaded reply, not just a count.
    const std::vector<RR::Comment> thread = {comment("c1"), c2, comment("c3", std::nullopt, 3)};
    struct Case {
        Format format;
        std::vector<std::string> rows;
    };
    for (const auto& one : std::vector<Case>{
             {Format::collapsed, {"c1", "c2", "c3"}},
             {Format::partial, {"c1", "c2", "r1", "r2", "c3"}},
             {Format::expanded, {"c1", "c2", "r1", "r2", "c3"}},
         }) {
        // Each format gets a fresh source, because opening a thread changes state kept inside the
        // source.
        CommentDataSource source(list(thread, one.format), false, false);
        EXPECT_EQ(rowIDs(source), one.rows) << int(one.format);
    }
    // Opening a collapsed thread shows its loaded replies, the last one marked.
    CommentDataSource collapsed(list(thread, Format::collapsed), false, false);
    collapsed.setRepliesViewEnabledDictValueTrue("c2");
    EXPECT_EQ(rowIDs(collapsed), (std::vector<std::string>{"c1", "c2", "r1", "r2", "c3"}));
    // The rows are now c1, c2, r1, r2, c3, so index 2 is r1 and index 3 is r2, the last of its
    // thread.
    EXPECT_FALSE(collapsed.viewModel(2)->isLastModel);
    EXPECT_TRUE(collapsed.viewModel(3)->isLastModel);
    EXPECT_EQ(collapsed.viewModel(3)->cellType, CommentDataSource::ViewModel::CellType::reply);
}

TEST_F(CommentDataSourceTest, TheRepliesLinkSaysWhatItWouldLoad) {
    struct Case {
        const char* name;
        int replyCount;
        int loaded;
        // Three states matter for both flags: true, false, and absent when the server did not say.
        // With both absent the link falls back to the full count, so "View 3 replies" appears
        // although one is already loaded.
        std::optional<bool> hasPrevious;
        std::optional<bool> hasMore;
        std::optional<std::string> commentText;  // the top-level row's link
        std::optional<std::string> lastReplyText;
    };
    for (const auto& one : std::vector<Case>{
             {"three replies, one loaded, no flags", 3, 1, std::nullopt, std::nullopt, "View 3 replies", std::nullopt},
             {"earlier replies exist", 3, 1, true, false, "Previous", std::nullopt},
             {"later replies exist", 3, 1, false, true, std::nullopt, "View more"},
             {"all loaded", 2, 2, false, false, std::nullopt, std::nullopt},
             {"no replies", 0, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
         }) {
        auto top = comment("c1", std::nullopt, one.replyCount);
        for (int i = 0; i < one.loaded; ++i) top.replies.push_back(comment("r" + std::to_string(i), "c1"));
        top.hasPreviousReplies = one.hasPrevious;
        top.hasMoreReplies = one.hasMore;
        CommentDataSource partial(list({top}, Format::partial), false, false);
        const auto* row = partial.viewModel(0);
        ASSERT_TRUE(row) << one.name;
        EXPECT_EQ(shownLink(*row), one.commentText) << one.name;
        // Row 0 is the comment and its replies follow, so the last loaded reply sits at index
        // `loaded`: 1 for one reply, 2 for two. With none loaded that index would be the comment
        // itself, hence the guard.
        if (one.loaded > 0) {
            const auto* last = partial.viewModel(one.loaded);
            ASSERT_TRUE(last) << one.name;
            EXPECT_EQ(shownLink(*last), one.lastReplyText) << one.name;
        }
    }
}

TEST_F(CommentDataSourceTest, PagesMergeAtEitherEndAndRepliesBeforeOrAfterTheLoadedOnes) {
    // Four replies claimed, the middle two loaded and both flags true, which leaves one to merge
    // at each end: r1 before and r4 after.
    auto top = comment("c5", std::nullopt, 4);
    top.replies = {comment("r2", "c5"), comment("r3", "c5")};
    top.hasPreviousReplies = true;
    top.hasMoreReplies = true;
    auto first = list({top, comment("c6")});
    first.hasMore = true;
    first.hasPrevious = true;
    CommentDataSource source(first, false, false);
    // These four ids are the anchors for asking for more: the first and last top-level comment for
    // pages, the first and last loaded reply for a thread.
    EXPECT_EQ(source.returnfirstCommentId(), "c5");
    EXPECT_EQ(source.returnlastCommentId(), "c6");
    EXPECT_EQ(source.getrepliesFirstCommentId("c5"), "r2");
    EXPECT_EQ(source.getrepliesLastCommentId("c5"), "r3");

    auto after = list({comment("c7")});
    after.hasMore = false;
    source.appendLoadMoreComments(after);
    EXPECT_FALSE(source.hasLoadMoreComments());
    // A page added at the end leaves this count absent; it gets a value once a page has been put
    // in front, which is 2 below for c3 and c4.
    EXPECT_EQ(source.previousLoadedCount(), std::nullopt);

    auto before = list({comment("c3"), comment("c4")});
    before.hasPrevious = false;
    source.appendPreviousLoadMoreComments(before);
    EXPECT_FALSE(source.hasPreviousComments());
    EXPECT_EQ(source.previousLoadedCount(), 2);

    auto earlier = list({comment("r1", "c5")});
    earlier.hasPrevious = false;
    // FetchType::one merges in front of the loaded replies and FetchType::two behind them.
    // Swapping the two would put r1 after r3 and r4 before r2.
    source.appendReplies(earlier, "c5", FetchType::one);
    auto later = list({comment("r4", "c5")});
    later.hasMore = false;
    source.appendReplies(later, "c5", FetchType::two);
    EXPECT_EQ(rowIDs(source), (std::vector<std::string>{"c3", "c4", "c5", "r1", "r2", "r3", "r4", "c6", "c7"}));
    EXPECT_EQ(source.hasPreviousReplies("c5"), false);
    // The index counts reply rows too: c3, c4, c5, r1 and r2 take 0 to 4, so r3 is at 5.
    EXPECT_EQ(source.getViewModalIndex("r3"), 5);
    // An unknown id yields 0, which is also the index of the first row. A caller that must tell
    // the two apart has to compare the id of the row it gets.
    EXPECT_EQ(source.getViewModalIndex("nothing"), 0);
}

TEST_F(CommentDataSourceTest, LocalPostsAndDeletesChangeTheRowsAndTheCount) {
    auto top = comment("c1", std::nullopt, 1);
    top.replies = {comment("r1", "c1")};
    CommentDataSource source(list({top}), false, false);
    EXPECT_EQ(source.getCommentsTotalCount(), 2);

    // Without a parent the new comment becomes a thread of its own at the end; with one it goes
    // after the loaded replies of that parent, so r2 lands above n1 although it was added later.
    source.addNewComment(comment("n1"), std::nullopt);
    source.addNewComment(comment("r2", "c1"), std::string("c1"));
    // The server later sends the same reply: it shows once.
    auto again = list({comment("r2", "c1")});
    source.appendReplies(again, "c1", FetchType::two);
    EXPECT_EQ(rowIDs(source), (std::vector<std::string>{"c1", "r1", "r2", "n1"}));

    source.deleteComment("n1");
    EXPECT_EQ(rowIDs(source), (std::vector<std::string>{"c1", "r1", "r2"}));
    source.deleteComment("r1");
    EXPECT_EQ(rowIDs(source), (std::vector<std::string>{"c1", "r2"}));
    const auto rows = rowIDs(source);
    source.deleteComment("no such comment");
    EXPECT_EQ(rowIDs(source), rows);
    // The lookup covers replies as well as top-level comments.
    EXPECT_EQ(source.findCommentFromCommentsAndReplies("r2")->parentId, "c1");
    EXPECT_TRUE(source.hasDeletePermission("r2"));
    // The second constructor argument makes the source read-only, and that overrides the comment's
    // own deleteAllowed, which the helper sets to true.
    CommentDataSource readOnly(list({top}), true, false);
    EXPECT_FALSE(readOnly.hasDeletePermission("c1"));
}

TEST_F(CommentDataSourceTest, TheTabletReplyBoxOpensUnderTheLastReplyOfTheTappedThread) {
    auto top = comment("c1", std::nullopt, 2);
    top.replies = {comment("r1", "c1"), comment("r2", "c1")};
    CommentDataSource source(list({top, comment("c2")}), false, true);
    // Despite its name this call closes every open reply box, as its second use below shows.
    // Clearing first keeps a box from an earlier tap from staying open next to the new one.
    source.refreshReplyButtonEnabledDictValueTrue();
    source.setReplyButtonEnabledDictValueTrue("c1");
    source.setCommentIdDict("c1");
    std::vector<std::string> boxes;
    for (const auto& row : source.commentsViewModels())
        if (row.showBottomTextviewForIPadReply()) boxes.push_back(row.commentId);
    EXPECT_EQ(boxes, (std::vector<std::string>{"r2"}));
    source.refreshReplyButtonEnabledDictValueTrue();
    for (const auto& row : source.commentsViewModels()) EXPECT_FALSE(row.showBottomTextviewForIPadReply());
    // A phone row never opens the box.
    source.changeRenderdIpadUi(false);
    source.setReplyButtonEnabledDictValueTrue("c2");
    source.setCommentIdDict("c2");
    // The rows are c1, r1, r2, c2, so index 3 is c2. It has no replies, which makes the tapped row
    // also the last of its thread.
    EXPECT_FALSE(source.viewModel(3)->showBottomTextviewForIPadReply());
}

TEST_F(CommentDataSourceTest, LineBreaksAndMentionsBecomeTheShownText) {
    CommentDataSource source(list({}), false, false);
    source.setTintColor(UIKit::UIColor::red());
    auto plain = comment("c1");
    plain.comment = "one<br>two";
    // Without mentions a break becomes a space and a newline. With mentions, as in the next case,
    // it becomes the newline alone.
    EXPECT_EQ(source.getDescription(plain).string(), "one \ntwo");
    auto mentioned = comment("c2");
    mentioned.comment = "Hello<br>Lena<br>bye";
    // Mention ranges count in the raw text, tags included: "Hello" takes 0 to 4 and "<br>" 5 to 8,
    // so Lena starts at 9. In the shown text the tag has shrunk to one character and she starts at
    // 6, which is why the attributes are read there.
    mentioned.mentions = {{9, 4}};
    const auto text = source.getDescription(mentioned);
    EXPECT_EQ(text.string(), "Hello\nLena\nbye");
    const auto& attributes = text.attributes(6);
    const auto* link = UIKit::attributeValue<std::string>(attributes, UIKit::NSAttributedStringKey::link);
    ASSERT_TRUE(link);
    EXPECT_EQ(*link, "mailto:Lena");
    EXPECT_EQ(UIKit::colorAttribute(attributes, UIKit::NSAttributedStringKey::foregroundColor), UIKit::UIColor::red());
    // A range outside the text is left out rather than trusted.
    mentioned.mentions = {{30, 4}};
    EXPECT_EQ(source.getDescription(mentioned).string(), "Hello\nLena\nbye");
}

// Ranges from the server are checked without overflowing: one at INT_MAX,
// lengths that pass the end, and the kept input that once ended the process.
TEST_F(CommentDataSourceTest, MentionRangesPastTheTextAreLeftOutWhateverTheirSize) {
    const auto bytes = plxtest::reproducer("comment-mention-range-overflow-terminate.bin");
    ASSERT_GE(bytes.size(), 1u);
    auto kept = comment("c1");
    std::size_t at = 1;
    // The first byte modulo 4 gives the number of ranges, each two 32-bit integers, and the
    // remaining bytes are the comment's text. The length check stops the loop before a range that
    // would run past the data.
    for (int i = 0; i < bytes[0] % 4 && at + 8 <= bytes.size(); ++i, at += 8) {
        std::int32_t location = 0, length = 0;
        // Copied with memcpy because the data starts at offset 1, where an integer may not be
        // aligned.
        std::memcpy(&location, bytes.data() + at, 4);
        std::memcpy(&length, bytes.data() + at + 4, 4);
        kept.mentions.push_back({location, length});
    }
    kept.comment = bytes.substr(at);
    // Pins down that the file still decodes to the overflowing range; otherwise the checks below
    // could pass without testing it.
    ASSERT_EQ(kept.mentions, (std::vector<RR::CommentMention>{{INT_MAX, 1}}));
    auto hostile = comment("c2");
    hostile.comment = "Hello Lena";
    // The text has 10 characters. In turn: a length far past the end, a sum that exceeds INT_MAX,
    // a negative start, an empty range at the very end, and {6, 4}, which ends exactly at 10 and
    // is Lena.
    hostile.mentions = {{6, INT_MAX}, {INT_MAX - 1, 2}, {-1, 3}, {10, 0}, {6, 4}};

    CommentDataSource source(list({}), false, false);
    source.appendLoadMoreComments(list({kept, hostile}));
    ASSERT_EQ(source.numberOfRows(), 2);
    EXPECT_EQ(source.viewModel(0)->description.string(), "hello \n world");
    const auto& shown = source.viewModel(1)->description;
    EXPECT_EQ(shown.string(), "Hello Lena");
    const auto* link =
        UIKit::attributeValue<std::string>(shown.attributes(7), UIKit::NSAttributedStringKey::link);
    ASSERT_TRUE(link) << "the one range inside the text stays a mention";
    EXPECT_EQ(*link, "mailto:Lena");
}

// What the server escapes comes back as typed: a literal "<br>", "&" and
// "<" show as they are, only the server's own "<br>" breaks the line.
TEST_F(CommentDataSourceTest, EscapedMarkupShowsAsTypedAndOnlyTheServersBreaksBreak) {
    CommentDataSource source(list({}), false, false);
    auto typed = comment("c1");
    // The entities are decoded once, so "&amp;lt;" ends as "&lt;" and not "<". The real "<br>"
    // must be recognised apart from the decoded one, or the typed tag would break the line too.
    typed.comment = "a &lt;br&gt; b<br>c &amp;lt; d &amp; e";
    EXPECT_EQ(source.getDescription(typed).string(), "a <br> b \nc &lt; d & e");
    // Any valid mention switches to the other path through getDescription, so the same text is
    // checked there; the space before the newline goes.
    typed.mentions = {{0, 1}};
    EXPECT_EQ(source.getDescription(typed).string(), "a <br> b\nc &lt; d & e");
}

}  // namespace commentdatasourcetest
