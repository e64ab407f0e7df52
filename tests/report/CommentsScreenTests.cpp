// The comments module driven as a person would, over the local backend's
// comments server: threads load and page, comments with mentions are posted,
// replied to and deleted, and the module goes away whole.

#include "BuildPaths.h"
#include "Comments/CommentDataSource.h"
#include "Comments/CommentRouter.h"
#include "Comments/CommentViewCell.h"
#include "Comments/CommentViewController.h"
#include "Comments/UserListViewController.h"
#include "UISDK/OnboardingHandler.h"
#include "Utilities/Translator.h"
#include "support/AppFixture.h"
#include "support/FaultyCore.h"
#include "support/FileSizeLimit.h"

#include "Promise/Promise.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/RecordComments.h"
#include "RIRavaRodidirov/ServiceLocator.h"
#include "UIKit/PlatformSettings.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace commentsscreentest {

namespace fs = std::filesystem;
namespace RR = RIRavaRodidirov;
using namespace plexora;

// Five users; the signed-in one is Dana.
const char* commentsSample = R"({
  "currentUser": "u1",
  "users": [
    {"ouid": "u1", "mentionKey": "k1", "name": "Dana Reyes", "email": "dana@example.com"},
    {"ouid": "u2", "mentionKey": "k2", "name": "Lena Fischer", "email": "lena@example.com"},
    {"ouid": "u3", "mentionKey": "k3", "name": "Leo Park", "email": "leo@example.com"},
    {"ouid": "u4", "mentionKey": "k4", "name": "Omar Haddad", "email": "omar@example.com"}
  ]
})";

class CommentsScreenTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        m_folder = sandbox() / "comments-sample";
        fs::create_directories(m_folder / "apps/acme/desk");
        std::ofstream(m_folder / "apps/acme/desk/comments.json") << commentsSample;
        RR::ServiceLocator::setDefaultBackendFolders(m_folder, sandbox() / "data");
        backend = RR::ServiceLocator::defaultBackend();
        RR::ServiceLocator::setBackend(backend);
    }
    void TearDown() override {
        driver.reset();
        backend.reset();
        AppFixture::TearDown();
    }

    static ReportComponent deskReport() {
        ReportComponent report;
        report.m_workSpaceName = "acme";
        report.m_appLinkName = "desk";
        report.m_linkName = "Tickets";
        report.m_displayName = "Tickets";
        return report;
    }
    static RR::CommentScope scope() { return {"acme", "desk", "Tickets"}; }

    // Posts straight to the server, as another visit would have.
    std::string post(const std::string& text, std::optional<std::string> parent = std::nullopt,
                     const std::string& record = "r1") {
        auto stored = backend->addComment(scope(), record, text, parent).wait();
        EXPECT_TRUE(stored.hasValue());
        return stored.hasValue() ? stored->comment.id : std::string();
    }

    void open(bool readOnly = false, bool embedded = false,
              std::optional<std::string> notified = std::nullopt) {
        auto root = UIKit::UIViewController::make();
        navigation = UIKit::UIViewController::make<UIKit::UINavigationController>(root);
        driver = std::make_unique<UIKit::TestDriver>(navigation);
        screen = CommentRouter::createModule(deskReport(), "r1", readOnly, embedded, notified);
        navigation->pushViewController(screen, false);
        driver->advance(1);
    }
    std::vector<std::string> rowTexts() {
        std::vector<std::string> texts;
        auto source = screen->dataSource();
        if (!source) return texts;
        for (const auto& row : source->commentsViewModels()) texts.push_back(row.description.string());
        return texts;
    }
    bool shows(const std::string& text) {
        const auto texts = driver->visibleTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The record's comments as the server sends them, oldest first.
    std::vector<RR::Comment> stored() {
        auto page = backend->getComments(scope(), "r1", std::nullopt, std::nullopt).wait();
        return page.hasValue() ? page->comments : std::vector<RR::Comment>{};
    }
    CommentViewCell* cellAt(long row) {
        return dynamic_cast<CommentViewCell*>(
            screen->tableView()->cellForRow(UIKit::IndexPath::forRow(row, 0)).get());
    }

    fs::path m_folder;
    std::shared_ptr<RR::LocalBackend> backend;
    std::shared_ptr<UIKit::UINavigationController> navigation;
    std::shared_ptr<CommentViewController> screen;
    std::unique_ptr<UIKit::TestDriver> driver;
};

TEST_F(CommentsScreenTest, AThreadShowsItsCommentsAndRepliesAndAnEmptyOneSaysSo) {
    open();
    EXPECT_EQ(screen->title(), "Comments");
    EXPECT_TRUE(shows("No comments yet."));
    EXPECT_FALSE(screen->bottomView()->isHidden()) << "the composer stays for the first comment";
    driver->tapBack();
    driver->advance(1);

    const auto first = post("Pump is leaking");
    post("@{k2} can you look?", first);
    post("Fixed\nit");
    open();
    EXPECT_FALSE(shows("No comments yet."));
    EXPECT_EQ(rowTexts(),
              (std::vector<std::string>{"Pump is leaking", "Lena Fischer can you look?", "Fixed \nit"}));
    EXPECT_TRUE(shows("dana@example.com"));
    auto* reply = cellAt(1);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->avatarLeading(), 61) << "a reply stands indented under its comment";
    EXPECT_EQ(cellAt(0)->avatarLeading(), 15);
    ASSERT_TRUE(driver->saveSnapshot((fs::temp_directory_path() / "plx-comments-thread.png").string()));
}

TEST_F(CommentsScreenTest, ACommentWithAMentionGoesOutWithTheMentionsToken) {
    open();
    auto& text = *screen->textfield();
    ASSERT_TRUE(driver->typeInto(text, "hi @Le"));
    driver->advance(1);
    auto list = screen->childVC();
    ASSERT_TRUE(list) << "the list opens for what follows the @";
    ASSERT_TRUE(list->userList());
    // Asked one character behind the typing: for "L", both L-names.
    EXPECT_EQ(list->userList()->size(), 2u);
    EXPECT_TRUE(shows("Lena Fischer"));
    ASSERT_TRUE(driver->tapRow("Lena Fischer"));
    driver->advance(1);
    EXPECT_FALSE(screen->childVC()) << "a pick closes the list";
    EXPECT_EQ(text.text(), "hi Lena Fischer");
    EXPECT_EQ(text.selectedRange().location, 15);
    ASSERT_TRUE(driver->typeInto(text, " thanks"));
    EXPECT_EQ(screen->modelArray().size(), 1u);
    ASSERT_TRUE(screen->sendButton()->isEnabled());
    ASSERT_TRUE(driver->tap(*screen->sendButton()));
    driver->advance(1);
    // Sent as its token, the mention comes back as a mention of Lena.
    const auto comments = stored();
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments[0].comment, "hi Lena Fischer thanks");
    EXPECT_EQ(comments[0].mentions, (std::vector<RR::CommentMention>{{3, 12}}));
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"hi Lena Fischer thanks"}));
    EXPECT_EQ(text.text(), "") << "the composer empties once the comment is stored";
    EXPECT_TRUE(text.isEditable());
}

// Typed by hand, a token is text: only a user picked from the list is
// mentioned, and a typed "<br>" or "\\" shows as typed.
TEST_F(CommentsScreenTest, ATokenOrATagTypedByHandStaysText) {
    open();
    auto& text = *screen->textfield();
    ASSERT_TRUE(driver->typeInto(text, R"(@{k2} <br> a\b & @\{k3} )"));
    ASSERT_TRUE(driver->typeInto(text, "@Le"));
    driver->advance(1);
    ASSERT_TRUE(driver->tapRow("Leo Park"));
    driver->advance(1);
    ASSERT_TRUE(driver->tap(*screen->sendButton()));
    driver->advance(1);
    const auto comments = stored();
    ASSERT_EQ(comments.size(), 1u);
    const std::string shown = R"(@{k2} <br> a\b & @\{k3} Leo Park)";
    EXPECT_EQ(rowTexts(), std::vector<std::string>{shown});
    ASSERT_EQ(comments[0].mentions.size(), 1u) << "Leo Park alone is mentioned";
    EXPECT_EQ(comments[0].comment, R"(@{k2} &lt;br&gt; a\b &amp; @\{k3} Leo Park)");
}

TEST_F(CommentsScreenTest, TheListGoesAwayWhenTheQueryEmptiesOrNobodyMatches) {
    open();
    auto& text = *screen->textfield();
    ASSERT_TRUE(driver->typeInto(text, "@Om"));
    driver->advance(1);
    ASSERT_TRUE(screen->childVC());
    ASSERT_TRUE(driver->typeInto(text, "xz"));
    driver->advance(1);
    EXPECT_FALSE(screen->childVC()) << "nobody is called Omx";
    ASSERT_TRUE(driver->typeInto(text, " mail@x"));
    driver->advance(1);
    EXPECT_FALSE(screen->childVC()) << "an @ inside a word asks for nobody";
}

TEST_F(CommentsScreenTest, ARemovedScreenFreesTheWholeModule) {
    post("One");
    open();
    std::weak_ptr<CommentViewController> weakScreen = screen;
    std::weak_ptr<CommentViewToPresenterProtocol> weakPresenter = screen->presenter();
    std::weak_ptr<CommentDataSource> weakSource = screen->dataSource();
    ASSERT_FALSE(weakSource.expired());
    ASSERT_TRUE(driver->typeInto(*screen->textfield(), "@Le"));
    driver->advance(1);
    std::weak_ptr<UserListViewController> weakList = screen->childVC();
    ASSERT_FALSE(weakList.expired());
    screen.reset();
    ASSERT_TRUE(driver->tapBack());
    driver->advance(2);
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakPresenter.expired());
    EXPECT_TRUE(weakSource.expired());
    EXPECT_TRUE(weakList.expired());
}

TEST_F(CommentsScreenTest, AReplyIsWrittenUnderTheBannerAndLandsUnderItsComment) {
    const auto first = post("Pump is leaking");
    post("Second thread");
    open();
    auto* row = cellAt(0);
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->replyButton()->superview()) << "a phone comment row offers its reply icon";
    ASSERT_TRUE(driver->tap(*row->replyButton()));
    driver->advance(1);
    EXPECT_EQ(screen->parentId(), first);
    EXPECT_TRUE(shows("Replying to dana@example.com"));
    EXPECT_TRUE(screen->textfield()->isFirstResponder());
    ASSERT_TRUE(driver->typeInto(*screen->textfield(), "On my way"));
    ASSERT_TRUE(driver->tap(*screen->sendButton()));
    driver->advance(1);
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Pump is leaking", "On my way", "Second thread"}));
    EXPECT_FALSE(screen->parentId()) << "the reply target goes with the stored reply";
    EXPECT_FALSE(shows("Replying to dana@example.com"));
    const auto comments = stored();
    ASSERT_EQ(comments.size(), 2u);
    ASSERT_EQ(comments[0].replies.size(), 1u);
    EXPECT_EQ(comments[0].replies[0].comment, "On my way");
    EXPECT_EQ(screen->dataSource()->getCommentsTotalCount(), 3);

    // The banner's clear button gives up the reply.
    ASSERT_TRUE(driver->tap(*cellAt(2)->replyButton()));
    driver->advance(1);
    ASSERT_TRUE(shows("Replying to dana@example.com"));
    ASSERT_TRUE(driver->tapButton("Cancel reply") ||
                driver->tap(*driver->findViewByAccessibilityId("Cancel reply")));
    driver->advance(1);
    EXPECT_FALSE(screen->parentId());
    EXPECT_FALSE(shows("Replying to dana@example.com"));
}

TEST_F(CommentsScreenTest, ALongPressDeletesOwnCommentsAfterConfirmationAndOffersOnlyCopyForOthers) {
    post("Mine to delete");
    open();
    auto* row = cellAt(0);
    ASSERT_TRUE(row);
    ASSERT_TRUE(driver->fireGesture(*row, [](const UIKit::UIGestureRecognizer& g) {
        return dynamic_cast<const UIKit::UILongPressGestureRecognizer*>(&g) != nullptr;
    }));
    driver->advance(1);
    auto sheet = driver->alert();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->actions, (std::vector<std::string>{"Copy", "Delete", "Cancel"}));
    ASSERT_TRUE(driver->tapAlertAction("Delete"));
    driver->advance(1);
    auto confirmation = driver->alert();
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->message, "Delete this comment?");
    ASSERT_TRUE(driver->tapAlertAction("Delete"));
    driver->advance(2);
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(rowTexts().empty());
    EXPECT_TRUE(shows("No comments yet."));
}

TEST_F(CommentsScreenTest, ScrollingToTheEndLoadsThePageAfterTheLastComment) {
    for (int i = 1; i <= 13; ++i) post("Comment " + std::to_string(i));
    open();
    ASSERT_EQ(screen->dataSource()->numberOfRows(), RR::LocalBackend::commentsPageSize);
    EXPECT_TRUE(screen->dataSource()->hasLoadMoreComments());
    ASSERT_TRUE(driver->scrollToBottom(*screen->tableView()));
    driver->advance(1);
    ASSERT_EQ(screen->dataSource()->numberOfRows(), 13);
    EXPECT_EQ(rowTexts().back(), "Comment 13");
    EXPECT_FALSE(screen->dataSource()->hasLoadMoreComments());
}

// A comment posted before the thread is fully loaded does not anchor the next
// page; a page asked twice at once, or answered over comments already held,
// shows each comment once.
TEST_F(CommentsScreenTest, PostingBeforeTheEndLosesNoCommentAndNoPageMergesTwice) {
    for (int i = 1; i <= 13; ++i) post("Comment " + std::to_string(i));
    open();
    ASSERT_EQ(screen->dataSource()->numberOfRows(), RR::LocalBackend::commentsPageSize);
    ASSERT_TRUE(driver->typeInto(*screen->textfield(), "Mine"));
    ASSERT_TRUE(driver->tap(*screen->sendButton()));
    driver->advance(1);
    EXPECT_EQ(rowTexts().back(), "Mine");
    // Asked twice before the first answer: one request, one merge.
    screen->presenter()->loadMoreComments();
    screen->presenter()->loadMoreComments();
    driver->advance(1);
    std::vector<std::string> expected;
    for (int i = 1; i <= 13; ++i) expected.push_back("Comment " + std::to_string(i));
    expected.push_back("Mine");
    EXPECT_EQ(rowTexts(), expected);
    EXPECT_FALSE(screen->dataSource()->hasLoadMoreComments());

    // The server answering a page already held adds nothing.
    auto again = backend->getComments(scope(), "r1", stored()[9].id, 2).wait();
    ASSERT_TRUE(again.hasValue());
    screen->dataSource()->appendLoadMoreComments(*again);
    EXPECT_EQ(rowTexts(), expected);
}

TEST_F(CommentsScreenTest, ANotifiedCommentOpensItsPageHighlightedAndThePageBeforeMergesAbove) {
    std::vector<std::string> ids;
    for (int i = 1; i <= 25; ++i) ids.push_back(post("Comment " + std::to_string(i)));
    open(false, false, ids[19]);
    auto source = screen->dataSource();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->hasPreviousComments());
    const auto row = source->getViewModalIndex(ids[19]);
    ASSERT_EQ(source->viewModel(row)->commentId, ids[19]);
    EXPECT_EQ(rowTexts().front(), "Comment 15");
    auto* highlighted = cellAt(row);
    ASSERT_TRUE(highlighted);
    EXPECT_TRUE(highlighted->notificationCommentedCell());
    const auto before = source->numberOfRows();
    screen->presenter()->reverseLoadMoreCase();
    driver->advance(1);
    EXPECT_GT(source->numberOfRows(), before);
    EXPECT_EQ(source->previousLoadedCount(), source->numberOfRows() - before);
    // The page held comments 15 to 24 (25 followed, shown at the end); the
    // ten before them come in front.
    EXPECT_EQ(source->previousLoadedCount(), 10);
    EXPECT_EQ(rowTexts().front(), "Comment 5");
}

// Embedded in the tablet detail column: buttons instead of icons, replies in a
// box under the thread, deletes without confirmation.
TEST_F(CommentsScreenTest, OnATabletEmbeddedAReplyIsWrittenInTheBoxUnderItsThread) {
    UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
    const auto first = post("Pump is leaking");
    const auto reply = post("Looking", first);
    post("Other thread");
    open(false, true);
    driver->setTraits({.horizontalSizeClass = UIKit::UIUserInterfaceSizeClass::regular});
    ASSERT_TRUE(driver->resizeWindow({1024, 768}));
    screen->reloadUI(screen->dataSource());
    driver->advance(1);
    ASSERT_TRUE(screen->renderIpadUI());
    auto* top = cellAt(0);
    ASSERT_TRUE(top);
    EXPECT_TRUE(top->replyButtonforIpad()->superview()) << "a comment row shows Reply";
    EXPECT_TRUE(top->deleteButtonforIpad()->superview()) << "and Delete for its author";
    EXPECT_FALSE(top->replyButton()->superview()) << "but not the phone icon";
    EXPECT_FALSE(cellAt(1)->replyButtonforIpad()->superview()) << "a reply row has no Reply";

    ASSERT_TRUE(driver->tap(*top->replyButtonforIpad()));
    driver->advance(1);
    auto* box = cellAt(1);
    ASSERT_TRUE(box);
    ASSERT_TRUE(box->isBottomViewOpen()) << "the box opens under the thread's last reply";
    EXPECT_FALSE(cellAt(0)->isBottomViewOpen());
    EXPECT_FALSE(box->sendButton()->isEnabled());
    // The list of users stands above the box, at most 100 high and 398 wide.
    ASSERT_TRUE(driver->typeInto(*box->textfield(), "@Le"));
    driver->advance(1);
    auto list = screen->childVC();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->senderType(), UserListViewController::type::cell);
    const auto frame = screen->childVcWrapper()->frame();
    EXPECT_EQ(frame.size.width, 398);
    EXPECT_GT(frame.size.height, 0);
    EXPECT_LE(frame.size.height, 100);
    ASSERT_TRUE(driver->tapRow("Leo Park"));
    driver->advance(1);
    EXPECT_FALSE(screen->childVC());
    EXPECT_EQ(box->textfield()->text(), "Leo Park");
    EXPECT_EQ(box->modelArray().size(), 1u);
    ASSERT_TRUE(driver->typeInto(*box->textfield(), " thanks"));
    EXPECT_TRUE(box->sendButton()->isEnabled());
    ASSERT_TRUE(driver->tap(*box->sendButton()));
    EXPECT_EQ(box->textfield()->text(), "") << "the box empties before the server answers";
    driver->advance(1);
    const auto comments = stored();
    ASSERT_EQ(comments.size(), 2u);
    ASSERT_EQ(comments[0].replies.size(), 2u);
    EXPECT_EQ(comments[0].replies[1].comment, "Leo Park thanks") << "a reply to a reply joins the thread " << reply;
    EXPECT_EQ(comments[0].replies[1].mentions, (std::vector<RR::CommentMention>{{0, 8}}));

    // Delete goes at once.
    auto* other = cellAt(3);
    ASSERT_TRUE(other);
    ASSERT_EQ(other->commentId(), comments[1].id);
    ASSERT_TRUE(driver->tap(*other->deleteButtonforIpad()));
    driver->advance(1);
    auto sheet = driver->alert();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->actions, (std::vector<std::string>{"Delete"}));
    ASSERT_TRUE(driver->tapAlertAction("Delete"));
    driver->advance(2);
    EXPECT_EQ(stored().size(), 1u);
    ASSERT_TRUE(driver->saveSnapshot((fs::temp_directory_path() / "plx-comments-tablet.png").string()));
}

// A mention is one unit: a deletion that touches it takes it whole, a
// selection inside it grows to it, and only mentions in the mention colour
// become tokens.
TEST_F(CommentsScreenTest, AMentionIsDeletedAndSelectedWholeAndOnlyPickedNamesBecomeTokens) {
    open();
    auto& text = *screen->textfield();
    auto pick = [&](const std::string& typed, const std::string& name) {
        ASSERT_TRUE(driver->typeInto(text, typed));
        driver->advance(1);
        ASSERT_TRUE(driver->tapRow(name)) << typed;
        driver->advance(1);
    };
    pick("😀 @Le", "Lena Fischer");
    EXPECT_EQ(text.text(), "😀 Lena Fischer") << "the emoji before the mention shifts nothing";
    // A selection inside the mention grows to all of it.
    text.setSelectedRange({5, 2});
    EXPECT_EQ(text.selectedRange().location, 3);
    EXPECT_EQ(text.selectedRange().length, 12);
    // A backspace right after it takes it whole; the user stays picked.
    text.setSelectedRange({15, 0});
    // The screen makes the edit itself: the keystroke's own edit is refused.
    EXPECT_FALSE(text.deleteBackward());
    EXPECT_EQ(text.text(), "😀 ");
    EXPECT_EQ(screen->modelArray().size(), 1u);
    // The same name typed by hand is plain text and goes out as written.
    ASSERT_TRUE(driver->typeInto(text, "Lena Fischer and "));
    pick("@Le", "Lena Fischer");
    EXPECT_EQ(screen->getAPIString(text, screen->modelArray()), "😀 Lena Fischer and @{k2}");
    // Deleting everything at once forgets the picked users.
    text.setSelectedRange({0, text.attributedText().length()});
    EXPECT_FALSE(text.deleteBackward());
    EXPECT_EQ(text.text(), "");
    EXPECT_TRUE(screen->modelArray().empty());
    EXPECT_FALSE(screen->sendButton()->isEnabled());
    // Spaces alone may be sent, untrimmed.
    ASSERT_TRUE(driver->typeInto(text, "  "));
    EXPECT_TRUE(screen->sendButton()->isEnabled());
    ASSERT_TRUE(driver->tap(*screen->sendButton()));
    driver->advance(1);
    const auto comments = stored();
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments[0].comment, "  ");
}

TEST_F(CommentsScreenTest, TheMentionTipShowsTheFirstTimeACommentIsBegunOnly) {
    auto& onboarding = OnboardingHandler::current();
    onboarding.writeOnboardingTriggers({OnboardingHandler::Trigger::recordComments});
    open();
    ASSERT_TRUE(driver->tap(*screen->textfield()));
    driver->advance(0.5);
    EXPECT_TRUE(screen->onboardingVisible());
    EXPECT_TRUE(shows("Type @ to mention someone"));
    EXPECT_FALSE(onboarding.shouldOnboard(OnboardingHandler::Trigger::recordComments)) << "remembered";
    driver->advance(4);
    EXPECT_FALSE(screen->onboardingVisible());
    EXPECT_FALSE(shows("Type @ to mention someone"));
    screen->textfield()->resignFirstResponder();
    ASSERT_TRUE(driver->tap(*screen->textfield()));
    driver->advance(0.5);
    EXPECT_FALSE(screen->onboardingVisible()) << "only once";
}

TEST_F(CommentsScreenTest, TheKeyboardLiftsTheComposerByItsHeightAndLetsItBack) {
    post("One");  // a thread with comments does not take the keyboard by itself
    open();
    auto& bar = *screen->bottomView();
    const auto rest = bar.convert(bar.bounds(), screen->view().get()).maxY();
    screen->adjustLayoutByKeyboardState(true, {0, 500, 390, 300}, 0.25, nullptr);
    driver->advance(1);
    EXPECT_EQ(bar.convert(bar.bounds(), screen->view().get()).maxY(), screen->view()->bounds().maxY() - 300);
    screen->adjustLayoutByKeyboardState(false, {}, 0.25, nullptr);
    driver->advance(1);
    EXPECT_EQ(bar.convert(bar.bounds(), screen->view().get()).maxY(), rest);
}

// --- Under a core that goes wrong -------------------------------------------------------------

// One past the core's time-out.
constexpr double commentsPastTheTimeout = 61;

class CommentsFaultTest : public CommentsScreenTest {
protected:
    void SetUp() override {
        CommentsScreenTest::SetUp();
        core = std::make_unique<faults::FaultyCore>();
    }
    void TearDown() override {
        core.reset();
        CommentsScreenTest::TearDown();
    }
    // Focuses the composer, types and sends, then lets the keyboard go.
    void typeAndSend(const std::string& typed) {
        auto& text = *screen->textfield();
        ASSERT_TRUE(driver->tap(text));
        ASSERT_TRUE(driver->typeInto(text, typed));
        driver->advance(1);
        ASSERT_TRUE(screen->sendButton()->isEnabled());
        ASSERT_TRUE(driver->tap(*screen->sendButton()));
        driver->advance(1);
    }
    bool composerShown() {
        auto bar = screen->bottomView();
        return bar->superview() == screen->view().get() && driver->isVisible(*screen->textfield());
    }
    // A failure is told, it can be dismissed, and the composer still holds
    // the text, ready to send again.
    void expectToldAndKept(const std::string& typed) {
        EXPECT_TRUE(composerShown()) << "the composer left the screen";
        EXPECT_EQ(screen->textfield()->text(), typed) << "the typed text was lost";
        EXPECT_TRUE(screen->textfield()->isEditable());
        const auto shown = driver->visibleTexts();
        EXPECT_TRUE(std::find(shown.begin(), shown.end(), "Dismiss") != shown.end())
            << "no failure told: " << ::testing::PrintToString(shown);
        ASSERT_TRUE(driver->tapButton("Dismiss"));
        driver->advance(1);
        EXPECT_FALSE(shows("Dismiss"));
        EXPECT_TRUE(screen->sendButton()->isEnabled()) << "it can be sent again";
    }
    std::unique_ptr<faults::FaultyCore> core;
};

// The post fails at once, after the keyboard's hide was queued: the thread,
// the composer and the text stay, the failure is told, and the comment goes
// once it is sent again.
TEST_F(CommentsFaultTest, ACommentThatFailsToPostKeepsTheComposerAndTheTextAndSaysWhy) {
    post("One");
    open();
    for (const auto& kind : faults::coreErrorKinds()) {
        SCOPED_TRACE(kind.name);
        core->set("addComment", faults::Fault::fail, kind.error);
        typeAndSend("Pump 4 leaks");
        if (kind.name == "cancelled") {
            EXPECT_EQ(screen->textfield()->text(), "Pump 4 leaks");
            EXPECT_TRUE(composerShown());
        } else {
            expectToldAndKept("Pump 4 leaks");
        }
        screen->textfield()->setText("");
        if (HasFailure()) break;
    }
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"One"}));
    core->set("addComment", faults::Fault::none);
    typeAndSend("Pump 4 leaks");
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"One", "Pump 4 leaks"}));
    EXPECT_EQ(stored().size(), 2u);
    EXPECT_EQ(screen->textfield()->text(), "");
}

// Each way an answer can go wrong, on a post: told and kept, never a
// spinner past the time-out, never a comment shown twice; a comment stored
// but answered late joins the thread when its answer arrives.
TEST_F(CommentsFaultTest, APostThatStallsAnswersTwiceLateOrGarbageEndsToldOrDoneOnce) {
    const struct {
        faults::Fault fault;
        const char* name;
        bool stored;     // the server keeps it
        bool shown;      // the screen shows it as stored by the time-out
        bool shownLate;  // and once the held answers arrive
    } cases[] = {
        {faults::Fault::stall, "stall", false, false, false},
        {faults::Fault::garbage, "garbage", false, false, false},
        {faults::Fault::late, "late", true, false, true},
        {faults::Fault::twice, "twice", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        core->set("addComment", c.fault);
        typeAndSend("Valve 2");
        driver->advance(commentsPastTheTimeout);
        EXPECT_FALSE(screen->activityIndicator()->isAnimating()) << "a spinner past the time-out";
        if (c.shown) {
            EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Valve 2"}));
            EXPECT_EQ(screen->textfield()->text(), "");
        } else {
            EXPECT_TRUE(rowTexts().empty());
            expectToldAndKept("Valve 2");
        }
        core->releaseLate();
        driver->advance(1);
        EXPECT_EQ(stored().size(), c.stored ? 1u : 0u);
        EXPECT_EQ(rowTexts(), c.shownLate ? std::vector<std::string>{"Valve 2"} : std::vector<std::string>{});
        if (c.shownLate) {
            EXPECT_EQ(screen->textfield()->text(), "") << "a stored comment left in the composer";
        }
        for (const auto& comment : stored()) backend->deleteComment(scope(), "r1", comment.id).wait();
        ASSERT_TRUE(driver->tapBack());
        driver->advance(1);
        core->set("addComment", faults::Fault::none);
        if (HasFailure()) break;
    }
}

// The next page of a thread that fails or never comes is said, the
// comments already shown stay, and scrolling to the end again loads it.
TEST_F(CommentsFaultTest, ANextPageThatFailsOrStallsIsSaidAndTheNextScrollLoadsIt) {
    for (int i = 1; i <= 13; ++i) post("Comment " + std::to_string(i));
    const struct {
        faults::Fault fault;
        const char* name;
        double wait;
        std::string shown;
    } cases[] = {
        {faults::Fault::fail, "fails", 1, "The comments are locked."},
        {faults::Fault::stall, "stalls", commentsPastTheTimeout,
         KQLocalizedString("commonerror.requesttimedout")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        const auto firstPage = screen->dataSource()->numberOfRows();
        ASSERT_EQ(firstPage, RR::LocalBackend::commentsPageSize);
        core->set("getComments", c.fault,
                  Base::makeError<Base::GenericError>(std::string("The comments are locked.")));
        ASSERT_TRUE(driver->scrollToBottom(*screen->tableView()));
        driver->advance(c.wait);
        EXPECT_TRUE(shows(c.shown)) << ::testing::PrintToString(driver->visibleTexts());
        EXPECT_EQ(screen->dataSource()->numberOfRows(), firstPage) << "the shown comments stay";
        ASSERT_TRUE(driver->tapButton("Dismiss"));
        driver->advance(1);
        core->set("getComments", faults::Fault::none);
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
        ASSERT_TRUE(driver->scrollToBottom(*screen->tableView()));
        driver->advance(1);
        EXPECT_EQ(screen->dataSource()->numberOfRows(), 13);
        ASSERT_TRUE(driver->tapBack());
        driver->advance(1);
        if (HasFailure()) break;
    }
}

// The server stored the comment but answered after the time-out: the
// screen says it may already be stored (not "try again"), the thread takes
// it when the answer arrives, and a person who sent the kept text again
// first sees it once too; on a phone and a tablet.
TEST_F(CommentsFaultTest, ACommentAnsweredLateAndSentAgainIsStoredOnce) {
    for (const bool tablet : {false, true})
        for (const bool releasedFirst : {false, true}) {
            SCOPED_TRACE(
                std::string(tablet ? "tablet, " : "phone, ") +
                (releasedFirst ? "the late answer arrives before the retry" : "the retry goes first"));
            UIKit::PlatformSettings::setIdiom(tablet ? UIKit::UIUserInterfaceIdiom::pad
                                                     : UIKit::UIUserInterfaceIdiom::phone);
            open(false, tablet);
            if (tablet) {
                driver->setTraits({.horizontalSizeClass = UIKit::UIUserInterfaceSizeClass::regular});
                ASSERT_TRUE(driver->resizeWindow({1024, 768}));
                screen->reloadUI(screen->dataSource());
                driver->advance(1);
            }
            core->set("addComment", faults::Fault::late);
            typeAndSend("Valve 2");
            driver->advance(commentsPastTheTimeout);
            EXPECT_TRUE(shows(KQLocalizedString("commonerror.timedout.edit")))
                << ::testing::PrintToString(driver->visibleTexts());
            EXPECT_FALSE(shows(KQLocalizedString("commonerror.requesttimedout")))
                << "a comment made told as failed";
            EXPECT_FALSE(shows(KQLocalizedString("commonerror.erroroccured")));
            expectToldAndKept("Valve 2");
            core->set("addComment", faults::Fault::none);
            if (releasedFirst) {
                core->releaseLate();
                driver->advance(1);
                EXPECT_EQ(screen->textfield()->text(), "") << "a stored comment left in the composer";
            } else {
                ASSERT_TRUE(driver->tap(*screen->sendButton()));
                driver->advance(1);
                core->releaseLate();
                driver->advance(1);
            }
            EXPECT_EQ(stored().size(), 1u) << "the retry stored the comment again";
            EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Valve 2"}));
            // A new comment with the same words is a new write.
            typeAndSend("Valve 2");
            EXPECT_EQ(stored().size(), 2u);
            for (const auto& comment : stored()) backend->deleteComment(scope(), "r1", comment.id).wait();
            screen.reset();
            ASSERT_TRUE(driver->tapBack());
            driver->advance(1);
            if (HasFailure()) return;
        }
}

// Mention suggestions that cannot be fetched are told, not shown as
// nobody; the typed text stays and the next key asks again.
TEST_F(CommentsFaultTest, MentionSuggestionsThatFailAreToldAndTheNextKeyAsksAgain) {
    open();
    core->set("getUsers", faults::Fault::fail);
    auto& text = *screen->textfield();
    ASSERT_TRUE(driver->tap(text));
    ASSERT_TRUE(driver->typeInto(text, "@Le"));
    driver->advance(1);
    EXPECT_FALSE(shows("Leo Park"));
    EXPECT_TRUE(shows("Dismiss")) << "a failed list said nothing: "
                                  << ::testing::PrintToString(driver->visibleTexts());
    ASSERT_TRUE(driver->tapButton("Dismiss"));
    driver->advance(1);
    EXPECT_EQ(text.text(), "@Le");
    core->set("getUsers", faults::Fault::none);
    ASSERT_TRUE(driver->typeInto(text, "o"));
    driver->advance(1);
    EXPECT_TRUE(shows("Leo Park"));
}

// The thread itself: a failed or unreadable first page is told with a
// way back, a stalled one ends in the time-out's words, and one answered
// after the screen went changes nothing.
TEST_F(CommentsFaultTest, AThreadThatCannotBeReadIsToldAndTheScreenCanBeLeft) {
    post("One");
    const struct {
        faults::Fault fault;
        const char* name;
    } cases[] = {
        {faults::Fault::fail, "fail"},
        {faults::Fault::garbage, "garbage"},
        {faults::Fault::stall, "stall"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core->set("getComments", c.fault);
        open();
        driver->advance(commentsPastTheTimeout);
        const auto shown = driver->visibleTexts();
        EXPECT_FALSE(shows("One"));
        EXPECT_GT(shown.size(), 1u) << "nothing told: " << ::testing::PrintToString(shown);
        if (c.fault == faults::Fault::stall) {
            EXPECT_TRUE(shows("The request timed out. Please try again."));
        }
        ASSERT_TRUE(driver->tapBack());
        driver->advance(1);
        if (HasFailure()) break;
    }
    core->set("getComments", faults::Fault::late);
    open();
    std::weak_ptr<CommentViewController> gone = screen;
    screen.reset();
    ASSERT_TRUE(driver->tapBack());
    driver->advance(1);
    core->releaseLate();
    driver->advance(1);
    EXPECT_TRUE(gone.expired());
}

// A data folder with 24 KiB left (the store cannot write, not even its
// log): the thread still shows what is stored, and a comment sent is refused
// saying why, its text kept to send again.
TEST_F(CommentsFaultTest, OnAFullDiskTheThreadStillShowsAndACommentSentIsRefusedSayingWhy) {
    post("One");
    post("Two");
    // Every connection to the store closed, so that the next one opens on the full disk.
    core.reset();
    std::weak_ptr<RR::LocalBackend> gone = backend;
    backend.reset();
    RR::ServiceLocator::reset();
    ASSERT_TRUE(gone.expired()) << "the store is still open to write";
    RR::ServiceLocator::setDefaultBackendFolders(m_folder, sandbox() / "data");
    plx::test::FileSizeLimit full(24 * 1024);
    backend = RR::ServiceLocator::defaultBackend();
    RR::ServiceLocator::setBackend(backend);
    core = std::make_unique<faults::FaultyCore>();
    open();
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"One", "Two"})) << "what is stored is not shown";
    typeAndSend("Pump 4 leaks");
    const auto shown = driver->visibleTexts();
    EXPECT_TRUE(std::any_of(
        shown.begin(), shown.end(),
        [](const std::string& text) { return text.find("cannot be written to") != std::string::npos; }))
        << "the refusal is not said with its reason: " << ::testing::PrintToString(shown);
    expectToldAndKept("Pump 4 leaks");
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(stored().size(), 2u);
}

// A comments file that cannot be read opens to a message, not an empty
// thread, and nothing queued pins the composer that left the screen.
TEST_F(CommentsFaultTest, AnUnreadableCommentsFileOpensToAMessage) {
    std::ofstream(m_folder / "apps/acme/desk/comments.json") << "{\"users\": [";
    open();
    driver->advance(2);
    EXPECT_FALSE(shows("No comments yet."));
    EXPECT_GT(driver->visibleTexts().size(), 1u);
    ASSERT_TRUE(driver->tapBack());
    driver->advance(1);
}

// The screen's road table, derived: the road is walked once to find every
// call it makes, then walked again with each of those calls failing,
// stalling, answering twice, late and with garbage. Whatever happens no
// spinner outlasts the time-out, a typed comment is stored or still in the
// composer, and Back leaves the screen.
TEST_F(CommentsFaultTest, EveryCallOfTheRoadUnderEveryFaultEndsToldWithAWayOut) {
    post("One");
    const auto walk = [&] {
        open();
        auto& text = *screen->textfield();
        if (!driver->isVisible(text)) return;
        (void)driver->tap(text);
        (void)driver->typeInto(text, "Pump 4 leaks");
        driver->advance(1);
        if (screen->sendButton()->isEnabled()) (void)driver->tap(*screen->sendButton());
        driver->advance(commentsPastTheTimeout);
    };
    walk();
    const auto calls = core->callsMade();
    ASSERT_FALSE(calls.empty());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "KQRecordCommentsService::addComment"), calls.end());
    ASSERT_TRUE(driver->tapBack());
    driver->advance(1);
    for (const auto& call : calls) {
        for (const auto fault : {faults::Fault::fail, faults::Fault::stall, faults::Fault::twice,
                                 faults::Fault::late, faults::Fault::garbage}) {
            SCOPED_TRACE(call + " " + std::to_string(static_cast<int>(fault)));
            for (const auto& comment : stored())
                if (comment.comment == "Pump 4 leaks")
                    backend->deleteComment(scope(), "r1", comment.id).wait();
            core->set(call, fault);
            walk();
            EXPECT_FALSE(screen->activityIndicator()->isAnimating()) << "a spinner past the time-out";
            EXPECT_FALSE(shows("Loading is taking longer than expected."));
            const auto rows = rowTexts();
            const bool posted = std::find(rows.begin(), rows.end(), "Pump 4 leaks") != rows.end();
            if (!posted && composerShown()) {
                EXPECT_EQ(screen->textfield()->text(), "Pump 4 leaks") << "the typed text was lost";
            }
            if (shows("Dismiss")) {
                ASSERT_TRUE(driver->tapButton("Dismiss"));
                driver->advance(1);
            }
            core->set(call, faults::Fault::none);
            core->releaseLate();
            std::weak_ptr<CommentViewController> gone = screen;
            screen.reset();
            ASSERT_TRUE(driver->tapBack());
            driver->advance(1);
            EXPECT_TRUE(gone.expired()) << "the screen did not go";
            if (HasFailure()) return;
        }
    }
}

// A delete with no answer in time, on a phone and on a tablet. The thread is
// read again: a delete it shows made is told as one answered in time (the
// row goes, nothing asks to try again, where the next comment now stands);
// one it does not is told it may already be made, its row back where it
// was, and the person who taps its Delete again deletes that one, once.
TEST_F(CommentsFaultTest, ADeleteWithNoAnswerIsToldAsTheThreadStandsAndTriedAgainTakesTheOneChosen) {
    const struct {
        const char* name;
        faults::Fault fault;
        bool made;
        const char* words;  // what is told while the comment is still stored
    } cases[] = {
        {"answered late", faults::Fault::late, true, nullptr},
        {"made, then the core's time-out", faults::Fault::madeThenTimedOut, true, nullptr},
        {"made, then garbled", faults::Fault::madeThenGarbled, true, nullptr},
        {"stalled", faults::Fault::stall, false, "commonerror.timedout.edit"},
        {"garbled, not made", faults::Fault::garbage, false, "commonerror.unreadable.edit"},
        // "none" stands for an answer that names no comment gone.
        {"answered empty", faults::Fault::none, false, "commonerror.unreadable.edit"},
    };
    for (const bool tablet : {false, true})
        for (const auto& one : cases) {
            SCOPED_TRACE(std::string(tablet ? "tablet, " : "phone, ") + one.name);
            for (const auto& comment : stored()) backend->deleteComment(scope(), "r1", comment.id).wait();
            core.reset();
            core = std::make_unique<faults::FaultyCore>();
            post("The first of two");
            post("The second of two");
            UIKit::PlatformSettings::setIdiom(tablet ? UIKit::UIUserInterfaceIdiom::pad
                                                     : UIKit::UIUserInterfaceIdiom::phone);
            open(false, tablet);
            if (tablet) {
                driver->setTraits({.horizontalSizeClass = UIKit::UIUserInterfaceSizeClass::regular});
                ASSERT_TRUE(driver->resizeWindow({1024, 768}));
                screen->reloadUI(screen->dataSource());
                driver->advance(1);
            }
            // The first row's Delete, as the person taps it.
            const auto deleteFirstRow = [&] {
                auto* row = cellAt(0);
                ASSERT_TRUE(row);
                if (tablet) {
                    ASSERT_TRUE(driver->tap(*row->deleteButtonforIpad()));
                } else {
                    ASSERT_TRUE(driver->fireGesture(*row, [](const UIKit::UIGestureRecognizer& g) {
                        return dynamic_cast<const UIKit::UILongPressGestureRecognizer*>(&g) != nullptr;
                    }));
                }
                driver->advance(1);
                ASSERT_TRUE(driver->tapAlertAction("Delete"));
                driver->advance(1);
                if (driver->alert()) {
                    ASSERT_TRUE(driver->tapAlertAction("Delete"));
                }
            };
            if (one.fault == faults::Fault::none)
                core->answerWith<int>("KQRecordCommentsService::deleteComment", 0);
            else
                core->set("KQRecordCommentsService::deleteComment", one.fault);
            deleteFirstRow();
            driver->advance(commentsPastTheTimeout);
            EXPECT_FALSE(shows(KQLocalizedString("commonerror.requesttimedout")))
                << "a delete that may be made is told as failed";
            EXPECT_FALSE(shows(KQLocalizedString("recordsummary.label.deleting")));
            if (one.made) {
                EXPECT_FALSE(shows("Dismiss")) << ::testing::PrintToString(driver->visibleTexts());
                EXPECT_EQ(rowTexts(), (std::vector<std::string>{"The second of two"}));
            } else {
                EXPECT_TRUE(shows(KQLocalizedString(one.words)))
                    << ::testing::PrintToString(driver->visibleTexts());
                EXPECT_EQ(rowTexts(), (std::vector<std::string>{"The first of two", "The second of two"}))
                    << "the row chosen is not back where it was";
                ASSERT_TRUE(driver->tapButton("Dismiss"));
                driver->advance(1);
                // Told it may be made, the person taps the same Delete again.
                core->set("KQRecordCommentsService::deleteComment", faults::Fault::none);
                deleteFirstRow();
                driver->advance(2);
                const auto keys = core->keysSent("KQRecordCommentsService::deleteComment");
                ASSERT_EQ(keys.size(), 2u);
                // An answer, even one that names nothing gone, ends its attempt.
                if (one.fault != faults::Fault::none) {
                    EXPECT_EQ(keys[0], keys[1]) << "the retry is another write";
                }
            }
            core->releaseLate();
            driver->advance(2);
            const auto left = stored();
            ASSERT_EQ(left.size(), 1u) << "one comment went for the one chosen";
            EXPECT_EQ(left.front().comment, "The second of two") << "another comment went";
            EXPECT_EQ(rowTexts(), (std::vector<std::string>{"The second of two"}));
            EXPECT_FALSE(shows("Dismiss"));
            core->set("KQRecordCommentsService::deleteComment", faults::Fault::none);
            screen.reset();
            ASSERT_TRUE(driver->tapBack());
            driver->advance(1);
            if (HasFatalFailure()) return;
        }
}

// A delete with no answer in time whose thread then cannot be read: the row
// stays on screen and in the screen's model, so a long press on a phone (or
// the row's Delete on a tablet) offers Delete again, and that Delete carries
// the first one's key: one comment goes for the one chosen.
TEST_F(CommentsFaultTest, ADeleteWithNoAnswerOverAnUnreadableThreadKeepsTheRowToDeleteAgain) {
    const std::string call = "KQRecordCommentsService::deleteComment";
    const std::string read = "KQRecordCommentsService::getComments";
    for (const bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        for (const auto& comment : stored()) backend->deleteComment(scope(), "r1", comment.id).wait();
        core.reset();
        core = std::make_unique<faults::FaultyCore>();
        post("The first of two");
        post("The second of two");
        UIKit::PlatformSettings::setIdiom(tablet ? UIKit::UIUserInterfaceIdiom::pad
                                                 : UIKit::UIUserInterfaceIdiom::phone);
        open(false, tablet);
        if (tablet) {
            driver->setTraits({.horizontalSizeClass = UIKit::UIUserInterfaceSizeClass::regular});
            ASSERT_TRUE(driver->resizeWindow({1024, 768}));
            screen->reloadUI(screen->dataSource());
            driver->advance(1);
        }
        // The first row's Delete as the person asks it: what the sheet offers.
        const auto askDelete = [&]() -> std::vector<std::string> {
            auto* row = cellAt(0);
            EXPECT_TRUE(row);
            if (!row) return {};
            if (tablet) {
                EXPECT_TRUE(driver->tap(*row->deleteButtonforIpad()));
            } else {
                EXPECT_TRUE(driver->fireGesture(*row, [](const UIKit::UIGestureRecognizer& g) {
                    return dynamic_cast<const UIKit::UILongPressGestureRecognizer*>(&g) != nullptr;
                }));
            }
            driver->advance(1);
            auto sheet = driver->alert();
            EXPECT_TRUE(sheet);
            if (!sheet) return {};
            const auto offered = sheet->actions;
            if (std::find(offered.begin(), offered.end(), "Delete") == offered.end()) {
                driver->tapAlertAction(offered.back());
                driver->advance(1);
                return offered;
            }
            EXPECT_TRUE(driver->tapAlertAction("Delete"));
            driver->advance(1);
            if (driver->alert()) {
                EXPECT_TRUE(driver->tapAlertAction("Delete"));
            }
            return offered;
        };
        core->set(call, faults::Fault::stall);
        core->set(read, faults::Fault::fail);
        askDelete();
        driver->advance(commentsPastTheTimeout);
        EXPECT_TRUE(shows(KQLocalizedString("commonerror.timedout.edit")))
            << ::testing::PrintToString(driver->visibleTexts());
        EXPECT_FALSE(shows(KQLocalizedString("recordsummary.label.deleting")));
        EXPECT_TRUE(shows("The first of two")) << "the row left the screen";
        EXPECT_EQ(rowTexts(), (std::vector<std::string>{"The first of two", "The second of two"}))
            << "the screen's model lost the row it shows";
        ASSERT_TRUE(driver->tapButton("Dismiss"));
        driver->advance(1);
        core->set(call, faults::Fault::none);
        core->set(read, faults::Fault::none);
        const auto offered = askDelete();
        EXPECT_NE(std::find(offered.begin(), offered.end(), "Delete"), offered.end())
            << "no Delete offered on the row: " << ::testing::PrintToString(offered);
        driver->advance(2);
        const auto keys = core->keysSent(call);
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0], keys[1]) << "the Delete asked again is another write";
        const auto left = stored();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left.front().comment, "The second of two");
        EXPECT_EQ(rowTexts(), (std::vector<std::string>{"The second of two"}));
        EXPECT_FALSE(shows("The first of two"));
        EXPECT_FALSE(shows("Dismiss"));
        screen.reset();
        ASSERT_TRUE(driver->tapBack());
        driver->advance(1);
        if (HasFatalFailure()) return;
    }
}

// A comment's delete (its author's long press on a phone, its Delete on a
// tablet) and a thread's further replies read from its link on a tablet, each
// under each fault: told with a way out, no spinner past the time-out, the
// thread showing what the server holds, and a delete made once however often
// it is asked.
TEST_F(CommentsFaultTest, ADeleteOrARepliesReadThatGoesWrongIsToldAndTheThreadShowsWhatIsStored) {
    enum class Road { deleteOnPhone, deleteOnTablet, repliesOnTablet };
    using faults::Trial;
    const Road roads[] = {Road::deleteOnPhone, Road::deleteOnTablet, Road::repliesOnTablet};
    const Trial trials[] = {Trial::fail, Trial::stall, Trial::late, Trial::garbage, Trial::empty};
    const char* roadNames[] = {"delete on a phone", "delete on a tablet", "replies on a tablet"};
    for (const auto road : roads) {
        const bool tablet = road != Road::deleteOnPhone;
        const std::string call = road == Road::repliesOnTablet
                                     ? "KQRecordCommentsService::getCommentsForReplies"
                                     : "KQRecordCommentsService::deleteComment";
        if (tablet) UIKit::PlatformSettings::setIdiom(UIKit::UIUserInterfaceIdiom::pad);
        for (const auto trial : trials) {
            SCOPED_TRACE(std::string(roadNames[int(road)]) + " under " + faults::trialName(trial));
            for (const auto& comment : stored()) backend->deleteComment(scope(), "r1", comment.id).wait();
            core.reset();  // one fault service at a time, its counts this trial's
            core = std::make_unique<faults::FaultyCore>();
            const auto mine = post("Mine to delete");
            // Enough replies that the thread shows a link to the rest.
            for (int reply = 1; reply <= 6; ++reply) post("Reply " + std::to_string(reply), mine);
            open(false, tablet);
            if (tablet) {
                driver->setTraits({.horizontalSizeClass = UIKit::UIUserInterfaceSizeClass::regular});
                ASSERT_TRUE(driver->resizeWindow({1024, 768}));
                screen->reloadUI(screen->dataSource());
                driver->advance(1);
            }
            faults::plan(*core, call, trial, [&] {
                if (road == Road::repliesOnTablet)
                    return core->answerWith<RR::CommentsList>(call, RR::CommentsList{});
                core->answerWith<int>(call, 0);
            });
            auto* top = cellAt(0);
            ASSERT_TRUE(top);
            const auto askDelete = [&] {
                auto* row = cellAt(0);
                ASSERT_TRUE(row);
                if (road == Road::deleteOnPhone) {
                    ASSERT_TRUE(driver->fireGesture(*row, [](const UIKit::UIGestureRecognizer& g) {
                        return dynamic_cast<const UIKit::UILongPressGestureRecognizer*>(&g) != nullptr;
                    }));
                } else {
                    ASSERT_TRUE(driver->tap(*row->deleteButtonforIpad()));
                }
                driver->advance(1);
                ASSERT_TRUE(driver->tapAlertAction("Delete"));
                driver->advance(1);
                if (driver->alert()) {
                    ASSERT_TRUE(driver->tapAlertAction("Delete"));
                }
            };
            if (road == Road::repliesOnTablet) {
                auto more = driver->tapText("View more");
                ASSERT_TRUE(more) << more.message();
            } else
                askDelete();
            driver->advance(commentsPastTheTimeout);
            EXPECT_EQ(core->calls(call), 1);
            EXPECT_FALSE(screen->activityIndicator()->isAnimating()) << "a spinner past the time-out";
            EXPECT_FALSE(driver->findView([this](const UIKit::UIView& view) {
                const auto* wheel = dynamic_cast<const UIKit::UIActivityIndicatorView*>(&view);
                return wheel && wheel->isAnimating() && driver->isVisible(view);
            })) << "a row's spinner past the time-out";
            EXPECT_FALSE(shows("Loading is taking longer than expected."));
            const bool quiet = trial == Trial::empty && road == Road::repliesOnTablet;
            // A delete the thread, read again, shows as made is told as one
            // answered in time: the row goes, with no word to try again.
            const bool madeAndShown = road != Road::repliesOnTablet &&
                                      (stored().empty() || stored().front().comment != "Mine to delete");
            if (madeAndShown) {
                EXPECT_FALSE(shows("Dismiss")) << ::testing::PrintToString(driver->visibleTexts());
                EXPECT_FALSE(shows("Mine to delete"));
                EXPECT_FALSE(shows(KQLocalizedString("recordsummary.label.deleting")));
            } else if (!quiet) {
                EXPECT_TRUE(shows("Dismiss")) << ::testing::PrintToString(driver->visibleTexts());
            }
            if (shows("Dismiss")) {
                ASSERT_TRUE(driver->tapButton("Dismiss"));
                driver->advance(1);
            }
            core->releaseLate();
            driver->advance(2);
            const auto rows = rowTexts();
            const bool storedMine = !stored().empty() && stored().front().comment == "Mine to delete";
            EXPECT_EQ(std::find(rows.begin(), rows.end(), "Mine to delete") != rows.end(), storedMine)
                << "the thread shows a comment the server " << (storedMine ? "holds" : "no longer holds");
            if (road != Road::repliesOnTablet) {
                // Only a delete that reached the server made it; asked again, it is made once.
                EXPECT_EQ(storedMine, trial != Trial::late);
                core->set(call, faults::Fault::none);
                if (storedMine) {
                    askDelete();
                    driver->advance(2);
                    EXPECT_TRUE(stored().empty()) << "the comment and its reply are gone";
                    EXPECT_FALSE(shows("Mine to delete"));
                }
            } else {
                EXPECT_TRUE(storedMine);
                // The rest of the thread can be asked for again (an empty page
                // is the server's word that there is no more).
                core->set(call, faults::Fault::none);
                if (!quiet) {
                    auto again = driver->tapText("View more");
                    ASSERT_TRUE(again) << again.message();
                    driver->advance(2);
                    EXPECT_TRUE(shows("Reply 6")) << ::testing::PrintToString(driver->visibleTexts());
                }
            }
            core->set(call, faults::Fault::none);
            std::weak_ptr<CommentViewController> gone = screen;
            screen.reset();
            ASSERT_TRUE(driver->tapBack());
            driver->advance(1);
            EXPECT_TRUE(gone.expired()) << "the screen did not go";
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace commentsscreentest
