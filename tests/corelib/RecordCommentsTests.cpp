// The local backend's comments server: pages of a record's thread around an
// anchor, reply pages, posting with mention tokens, deleting (authors only,
// a comment with its replies), the users a comment may mention, seeded sample
// threads, and values that never become SQL.

#include "BuildPaths.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/RecordComments.h"
#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "Promise/Promise.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace recordcomments {

namespace fs = std::filesystem;
using namespace RIRavaRodidirov;

// The current user is the author of what the tests post. Two of the names begin with the same two
// letters, so that a search can match more than one user.
const char* commentsUsers = R"({
  "currentUser": "u1",
  "users": [
    {"ouid": "u1", "mentionKey": "k1", "name": "Dana Reyes", "email": "dana@example.com"},
    {"ouid": "u2", "mentionKey": "k2", "name": "Lena Fischer", "email": "lena@example.com"},
    {"ouid": "u3", "mentionKey": "k3", "name": "Leo Park", "email": "park@example.com"}
  ]
})";

// The backend reads a made-up application whose folder holds nothing but the users file, so a
// thread has just what the test posts to it.
class RecordCommentsTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        setNetworkAvailable(true);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = fs::temp_directory_path() / ("plx-comments-" + std::string(test->name()) + "-" +
                                                 std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "sample/apps/acme/desk");
        std::ofstream(m_folder / "sample/apps/acme/desk/comments.json") << commentsUsers;
        backend = std::make_shared<LocalBackend>(m_folder / "sample", m_folder / "data");
    }
    // The backend is dropped before its folder is removed. The locator is reset because one of the
    // tests gives it default folders under this one.
    void TearDown() override {
        backend.reset();
        ServiceLocator::reset();
        setNetworkAvailable(true);
        fs::remove_all(m_folder);
        RuntimeFixture::TearDown();
    }
    // Gives the new comment's id, which the tests use as a parent and as an anchor. A refused post
    // fails the test and gives an empty id, and the test runs on.
    std::string post(const std::string& text, std::optional<std::string> parent = std::nullopt,
                     const std::string& record = "r1") {
        auto stored = backend->addComment(desk, record, text, parent).wait();
        EXPECT_TRUE(stored.hasValue()) << (stored.hasValue() ? "" : stored.error()->localizedDescription());
        return stored.hasValue() ? stored->comment.id : std::string();
    }
    // With no anchor this is the first page. With one, type 2 gives the page after it, 1 the page
    // before it and 0 the page holding it.
    Result<CommentsList> page(std::optional<std::string> anchor, std::optional<int> type,
                              const std::string& record = "r1") {
        return backend->getComments(desk, record, anchor, type).wait();
    }
    static std::vector<std::string> texts(const std::vector<Comment>& comments) {
        std::vector<std::string> out;
        for (const auto& one : comments) out.push_back(one.comment);
        return out;
    }
    // Both ends are included: numbered(1, 4) is c1 to c4.
    static std::vector<std::string> numbered(int from, int to) {
        std::vector<std::string> out;
        for (int i = from; i <= to; ++i) out.push_back("c" + std::to_string(i));
        return out;
    }

    const CommentScope desk{"acme", "desk", "Tickets"};
    std::shared_ptr<LocalBackend> backend;
    fs::path m_folder;
};

TEST_F(RecordCommentsTest, PagesComeAroundTheirAnchorWithTheirFlags) {
    std::vector<std::string> ids;
    // ids[0] is c1, so an anchor in the table below is one less than the number in the comment's
    // text: 9 stands for c10.
    for (int i = 1; i <= 25; ++i) ids.push_back(post("c" + std::to_string(i)));
    post("elsewhere", std::nullopt, "r2");
    struct Case {
        const char* name;
        std::optional<int> anchor;  // index into ids
        std::optional<int> type;
        std::vector<std::string> texts;
        bool hasPrevious;
        bool hasMore;
    };
    // A page holds at most ten comments. The page before an anchor ends right before it: c11 to
    // c20 for c21. The page holding an anchor starts five before it, c15 to c24 for c20. Near the
    // end, where c19 to c25 would be seven, it is filled up from before: c16 to c25 for c24.
    for (const auto& one : std::vector<Case>{
             {"the first page", std::nullopt, std::nullopt, numbered(1, 10), false, true},
             {"the page after c10", 9, 2, numbered(11, 20), true, true},
             {"the last page", 19, 2, numbered(21, 25), true, false},
             {"the page before c21", 20, 1, numbered(11, 20), true, true},
             {"the page before c5", 4, 1, numbered(1, 4), false, true},
             {"the page holding c20", 19, 0, numbered(15, 24), true, true},
             {"the page holding c24", 23, 0, numbered(16, 25), true, false},
         }) {
        auto got = page(one.anchor ? std::optional(ids[static_cast<std::size_t>(*one.anchor)]) : std::nullopt,
                        one.type);
        ASSERT_TRUE(got.hasValue()) << one.name;
        EXPECT_EQ(texts(got->comments), one.texts) << one.name;
        EXPECT_EQ(got->hasPrevious, one.hasPrevious) << one.name;
        EXPECT_EQ(got->hasMore, one.hasMore) << one.name;
        EXPECT_EQ(got->totalCount, 25) << one.name << ": the other record's comment is not counted";
    }
    // An anchor that is gone: nothing before or after it.
    auto gone = page(std::string("999999"), 2);
    // An unknown anchor is answered with an empty page, not with an error.
    ASSERT_TRUE(gone.hasValue());
    EXPECT_TRUE(gone->comments.empty());
}

TEST_F(RecordCommentsTest, RepliesComeWithTheirCommentAndPageAfterwards) {
    const auto parent = post("parent");
    std::vector<std::string> replies;
    for (int i = 1; i <= 5; ++i) replies.push_back(post("reply " + std::to_string(i), parent));
    // A reply to a reply joins its thread.
    post("reply 6", replies[2]);
    auto first = page(std::nullopt, std::nullopt);
    ASSERT_TRUE(first.hasValue());
    ASSERT_EQ(first->comments.size(), 1u);
    const auto& thread = first->comments[0];
    // The sixth reply was posted to reply 3 but counts under the parent, as a thread is one level
    // deep.
    EXPECT_EQ(thread.replyCount, 6);
    EXPECT_EQ(texts(thread.replies), (std::vector<std::string>{"reply 1", "reply 2", "reply 3"}));
    EXPECT_EQ(thread.hasMoreReplies, true);
    EXPECT_EQ(thread.hasPreviousReplies, false);
    EXPECT_EQ(thread.replies[0].parentId, parent);
    // totalCount takes in the replies, one comment and six of them, while the page lists the
    // single comment.
    EXPECT_EQ(first->totalCount, 7);

    // The anchor is the last reply already shown, so the next page goes on without a gap or a
    // repeat.
    auto after = backend->getCommentsForReplies(desk, "r1", parent, thread.replies.back().id, 2).wait();
    ASSERT_TRUE(after.hasValue());
    EXPECT_EQ(texts(after->comments), (std::vector<std::string>{"reply 4", "reply 5", "reply 6"}));
    EXPECT_FALSE(after->hasMore);
    auto before = backend->getCommentsForReplies(desk, "r1", parent, replies[3], 1).wait();
    ASSERT_TRUE(before.hasValue());
    EXPECT_EQ(texts(before->comments), (std::vector<std::string>{"reply 1", "reply 2", "reply 3"}));
    EXPECT_FALSE(before->hasPrevious);

    // Notified about a later reply, its thread opens at that reply.
    auto notified = page(replies[4], 0);
    ASSERT_TRUE(notified.hasValue());
    ASSERT_EQ(notified->comments.size(), 1u);
    // The anchor is reply 5. Three replies are shown with a comment, so this group is replies 4 to
    // 6, and the earlier three are just flagged.
    EXPECT_EQ(texts(notified->comments[0].replies), (std::vector<std::string>{"reply 4", "reply 5", "reply 6"}));
    EXPECT_EQ(notified->comments[0].hasPreviousReplies, true);
}

TEST_F(RecordCommentsTest, TokensComeBackAsMentionsAndLineBreaksAsTags) {
    // k2 and k3 are the mention keys of known users. "nobody" is no such key, and its token stays
    // as it was typed.
    const auto id = post("Hi @{k2},\nask 😀 @{k3} or @{nobody}");
    auto got = page(std::nullopt, std::nullopt);
    ASSERT_TRUE(got.hasValue());
    ASSERT_EQ(got->comments.size(), 1u);
    const auto& one = got->comments[0];
    EXPECT_EQ(one.id, id);
    // Mention offsets count in this returned text, with names and tags put in. "Hi " puts the
    // first name at 3, and its 12 units end at 15. The comma takes one, the tag four, "ask " four,
    // the emoji two and a space one, so the second name begins at 27.
    EXPECT_EQ(one.comment, "Hi Lena Fischer,<br>ask 😀 Leo Park or @{nobody}");
    // UTF-16 units: the emoji takes two.
    EXPECT_EQ(one.mentions, (std::vector<CommentMention>{{3, 12}, {27, 8}}));
    EXPECT_EQ(one.OUID, "u1");
    EXPECT_EQ(one.getUserEmail(), "dana@example.com");
    EXPECT_TRUE(one.deleteAllowed);
}

TEST_F(RecordCommentsTest, OnlyTheAuthorDeletesAndACommentTakesItsReplies) {
    const auto mine = post("mine");
    post("a reply", mine);
    // Another user's comment, written into the same database.
    std::ofstream(m_folder / "sample/apps/acme/desk/comments.json")
        << std::string(commentsUsers).replace(std::string(commentsUsers).find("\"u1\""), 4, "\"u2\"");
    // The replace above changes the first "u1" in the text, that of currentUser, and leaves the
    // user's own entry alone. The backend was made before the file changed, so it has to read the
    // users again for this post.
    const auto theirs = post("theirs");
    // The first user is current again, so the comment just posted now belongs to someone else.
    std::ofstream(m_folder / "sample/apps/acme/desk/comments.json") << commentsUsers;

    auto refused = backend->deleteComment(desk, "r1", theirs).wait();
    ASSERT_FALSE(refused.hasValue());
    auto wrongRecord = backend->deleteComment(desk, "r2", mine).wait();
    EXPECT_FALSE(wrongRecord.hasValue()) << "a comment is deleted only through its own record";
    auto removed = backend->deleteComment(desk, "r1", mine).wait();
    ASSERT_TRUE(removed.hasValue());
    // Two are removed: the comment and its one reply.
    EXPECT_EQ(*removed, 2);
    auto left = page(std::nullopt, std::nullopt);
    ASSERT_TRUE(left.hasValue());
    EXPECT_EQ(texts(left->comments), (std::vector<std::string>{"theirs"}));
    EXPECT_FALSE(left->comments[0].deleteAllowed);
    EXPECT_EQ(left->totalCount, 1);
}

TEST_F(RecordCommentsTest, ValuesStayValuesAndBadAsksFailClearly) {
    // The same text serves as comment and as record id, so it goes into the SQL by both. That the
    // thread can be read back shows the table is still there.
    const std::string sly = "x'); DROP TABLE record_comments; --";
    post(sly, std::nullopt, sly);
    auto got = page(std::nullopt, std::nullopt, sly);
    ASSERT_TRUE(got.hasValue());
    EXPECT_EQ(texts(got->comments), (std::vector<std::string>{sly}));
    EXPECT_FALSE(backend->addComment(desk, "r1", "", std::nullopt).wait().hasValue()) << "an empty comment";
    EXPECT_FALSE(backend->addComment(desk, "r1", "x", std::string("404")).wait().hasValue()) << "an unknown parent";
    EXPECT_FALSE(backend->getComments({"acme", "desk", ""}, "r1", std::nullopt, std::nullopt).wait().hasValue());
    // Offline, reading a thread and searching for users both fail, although the backend is a local
    // one.
    setNetworkAvailable(false);
    EXPECT_FALSE(page(std::nullopt, std::nullopt).hasValue());
    EXPECT_FALSE(backend->getUsers(desk, "L").wait().hasValue());
}

TEST_F(RecordCommentsTest, UsersMatchByTheStartOfANameOrTheAddress) {
    struct Case {
        std::string query;
        std::vector<std::string> names;
    };
    // Matching ignores case and begins at the start of a word of the name, so "fisch" finds a last
    // name while "ena", from inside a word, finds none. "park@" can match the address alone.
    for (const auto& one : std::vector<Case>{
             {"l", {"Lena Fischer", "Leo Park"}},
             {"Le", {"Lena Fischer", "Leo Park"}},
             {"fisch", {"Lena Fischer"}},
             {"park@", {"Leo Park"}},
             {"ena", {}},
         }) {
        auto users = backend->getUsers(desk, one.query).wait();
        ASSERT_TRUE(users.hasValue()) << one.query;
        std::vector<std::string> names;
        for (const auto& user : *users) names.push_back(user.displayName);
        EXPECT_EQ(names, one.names) << one.query;
    }
}

TEST_F(RecordCommentsTest, TheSampleSeedsThreadsOnItsFirstRecordsOnce) {
    // A second backend, on the real sample and with a store folder beside the fixture's, since the
    // made-up application has no sample threads.
    ServiceLocator::setDefaultBackendFolders(fs::path(plx::build::resourcesDir()) / "sample-app", m_folder / "seeded");
    auto sample = ServiceLocator::defaultBackend();
    const CommentScope orders{"plexora_demo", "field_service", "Work_Order_Notes"};
    auto definition = sample->reportDefinition(orders.owner, orders.appLinkName, orders.reportLinkName);
    ASSERT_TRUE(definition.hasValue());
    // A thread hangs on a record's id, so the report's definition is asked for its form, and the
    // form for its records.
    auto records = sample->formRecords(orders.owner, orders.appLinkName, definition->formLinkName);
    ASSERT_TRUE(records.hasValue());
    ASSERT_GE(records->size(), 2u);
    const auto& first = records->front().first;
    auto thread = sample->getComments(orders, first, std::nullopt, std::nullopt).wait();
    ASSERT_TRUE(thread.hasValue());
    ASSERT_EQ(thread->comments.size(), 3u);
    EXPECT_EQ(thread->comments[0].replies.size(), 2u);
    EXPECT_FALSE(thread->comments[0].replies[0].mentions.empty()) << "a seeded mention";
    // Asking a second time must read the stored thread: seeded again, it would hold six comments.
    auto again = sample->getComments(orders, first, std::nullopt, std::nullopt).wait();
    ASSERT_TRUE(again.hasValue());
    EXPECT_EQ(again->comments.size(), 3u) << "seeded once";
    auto second = sample->getComments(orders, (*records)[1].first, std::nullopt, std::nullopt).wait();
    ASSERT_TRUE(second.hasValue());
    EXPECT_EQ(second->comments.size(), 1u);
}

}  // namespace recordcomments
