// The comments presenter between a recording screen and a held interactor:
// which page it asks for with which anchor, what it merges, and what a failure
// shows (nothing for a page, the error for the rest).

#include "Comments/CommentDataSource.h"
#include "Comments/CommentPresenter.h"
#include "support/AppFixture.h"

#include "Promise/Promise.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/RecordComments.h"
#include "UIKit/UIFont.h"

#include <gtest/gtest.h>

namespace commentpresentertest {

namespace RR = RIRavaRodidirov;
using namespace plexora;

// One request as the presenter made it. The defaulted equality lets a test compare a whole
// sequence of requests at once, so an extra or reordered request fails too.
struct Ask {
    std::string what;
    std::optional<std::string> anchor;
    std::optional<int> type;
    bool operator==(const Ask&) const = default;
};

// Each request waits until the test answers it.
class HeldInteractor final : public CommentPresenterToInteractorProtocol {
public:
    // The type is filled in by this recorder, not received: 0 when a comment id came along and
    // nothing when it did not. It shows which kind of opening was asked for.
    Promises::Promise<RR::CommentsList> fetchCommentsList(const std::string&,
                                                          const std::optional<std::string>& commentID) override {
        asks.push_back({"first", commentID, commentID ? std::optional<int>(0) : std::nullopt});
        return hold(lists);
    }
    Promises::Promise<RR::CommentsList> fetchCommentsForLoadMore(const std::string&, const std::string& commentID,
                                                                 FetchType fetchType) override {
        asks.push_back({"page", commentID, fetchTypeValue(fetchType)});
        return hold(lists);
    }
    // The parent goes into the description and the anchor holds the reply to continue from. A
    // missing fetch type is recorded as missing, so a test can tell it from one of the real types.
    Promises::Promise<RR::CommentsList> fetchCommentsForReplies(const std::string&, const std::string& parentID,
                                                                const std::optional<std::string>& commentID,
                                                                std::optional<FetchType> fetchType) override {
        asks.push_back({"replies of " + parentID, commentID,
                        fetchType ? std::optional<int>(fetchTypeValue(*fetchType)) : std::nullopt});
        return hold(lists);
    }
    // The callback parameter is ignored here and in addComment, so the presenter learns of an
    // answer through the promise alone.
    Promises::Promise<int> deleteComment(const std::string&, const std::string& commentID,
                                         std::function<void(int)>) override {
        asks.push_back({"delete", commentID, std::nullopt});
        return hold(deletes);
    }
    // The anchor field holds the parent comment here, and the text is kept exactly as it was
    // handed over.
    Promises::Promise<RR::CommentSuccessResponse> addComment(
        const std::string&, const std::string& comment, const std::optional<std::string>& parent,
        std::function<void(const RR::CommentSuccessResponse&)>) override {
        asks.push_back({"add " + comment, parent, std::nullopt});
        return hold(adds);
    }

    // Stores the resolver and leaves the promise pending. Tests index the vector right after a
    // request, so the resolver has to be in place by the time the promise is constructed.
    template <class T>
    static Promises::Promise<T> hold(std::vector<Promises::Resolver<T>>& into) {
        return Promises::Promise<T>([&](Promises::Resolver<T> resolver) { into.push_back(resolver); });
    }

    std::vector<Ask> asks;
    // First pages, further pages and replies share this vector, in the order asked. Deletes and
    // posts have their own, so an index here matches the one in asks only while nothing but lists
    // has been requested.
    std::vector<Promises::Resolver<RR::CommentsList>> lists;
    std::vector<Promises::Resolver<int>> deletes;
    std::vector<Promises::Resolver<RR::CommentSuccessResponse>> adds;
};

// Writes each call down as a short string in order, so a test can check the sequence the person
// would see and not just the final state.
class RecordingView final : public CommentPresenterToViewProtocol {
public:
    void showCommentsLoader() override { calls.push_back("loader"); }
    void hideCommentsLoader() override { calls.push_back("no loader"); }
    void showCommentsMessage(const std::string& message) override { calls.push_back("message " + message); }
    void hideCommentsMessage() override { calls.push_back("no message"); }
    void handleCommentsError(const Base::Error&) override { calls.push_back("error"); }
    void showCommentFailure(const Base::Error&) override { calls.push_back("failure"); }
    void setContentText(const std::optional<std::string>& text, UIKit::CGFloat, UIKit::UIFontWeight,
                        std::optional<UIKit::CGFloat>) override {
        calls.push_back("label " + text.value_or(""));
    }
    void removeContentLabel() override { calls.push_back("no label"); }
    void removeAllViews() override { calls.push_back("cleared"); }
    // Keeps the model it is given, and dataSource() hands the same object back. The presenter and
    // this view therefore work on one shared model, as on a real screen.
    void reloadUI(std::shared_ptr<CommentDataSource> source) override {
        shown = std::move(source);
        calls.push_back("reload ui");
    }
    void reloadData() override { calls.push_back("reload"); }
    void scrollToCommentedCell(const std::string& commentId) override { calls.push_back("scroll to " + commentId); }
    void showPageLoadingIndicator(bool atTop) override { calls.push_back(atTop ? "spinner top" : "spinner bottom"); }
    void hideLoadMoreIndicator() override { calls.push_back("no spinner"); }
    std::shared_ptr<CommentDataSource> dataSource() const override { return shown; }
    void refreshCommentsAfterDelete() override { calls.push_back("deleted"); }
    void reloadUIAfterAddComment(const std::optional<std::string>& parent, const RR::Comment& comment) override {
        calls.push_back("added " + comment.id + " under " + parent.value_or("-"));
    }

    std::vector<std::string> calls;
    std::shared_ptr<CommentDataSource> shown;
};

// Builds top-level comments with nothing but an id. Both flags are set explicitly, so by default
// the list says there is nothing before or after it, which differs from leaving them absent.
RR::CommentsList threadOf(std::vector<std::string> ids, bool hasMore = false, bool hasPrevious = false) {
    RR::CommentsList list;
    for (auto& id : ids) {
        RR::Comment one;
        one.id = std::move(id);
        list.comments.push_back(std::move(one));
    }
    list.totalCount = static_cast<int>(list.comments.size());
    list.hasMore = hasMore;
    list.hasPrevious = hasPrevious;
    return list;
}

// A connection error says nothing about whether the server acted. For a page that is a plain
// failure, but for a delete it leaves the outcome open.
Base::Error offline() {
    return Base::makeError<RR::PlexoraError::CommonError>(RR::PlexoraError::CommonError::Case::connection,
                                                          RR::PlexoraError::CommonError::notConnectedDetail,
                                                          std::string("offline"));
}

class CommentPresenterTest : public AppFixture {
protected:
    // Replaces the presenter but keeps the interactor and the view, so requests and calls from an
    // earlier presenter remain. A test that calls this twice reads the newest request with back()
    // and clears the calls itself. The notified id is set before viewDidLoad, which uses it for
    // the first request.
    void make(std::optional<std::string> notified = std::nullopt) {
        presenter = std::make_shared<CommentPresenter>(ReportComponent{}, "r1", false, false);
        presenter->setInteractor(interactor);
        presenter->setView(view);
        presenter->setCommentIdFromNotification(std::move(notified));
    }
    // Reads the presenter's own model, so it works without a view, but only once a first page has
    // been answered.
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const auto& row : presenter->dataSource()->commentsViewModels()) out.push_back(row.commentId);
        return out;
    }

    std::shared_ptr<HeldInteractor> interactor = std::make_shared<HeldInteractor>();
    std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>();
    std::shared_ptr<CommentPresenter> presenter;
};

TEST_F(CommentPresenterTest, TheFirstPageOpensAtTheNotifiedCommentAndAnEmptyOneSaysSo) {
    make(std::string("c7"));
    presenter->viewDidLoad();
    // The request is out before any pumping. The answer, in contrast, is handled when pump() runs
    // the promise's queued callbacks.
    ASSERT_EQ(interactor->asks, (std::vector<Ask>{{"first", "c7", 0}}));
    interactor->lists[0].fulfill(threadOf({"c6", "c7"}));
    pump();
    // Scrolling comes after the reload, since the row for c7 has to exist before it can be
    // scrolled to.
    EXPECT_EQ(view->calls, (std::vector<std::string>{"loader", "no loader", "no message", "reload ui", "scroll to c7"}));
    EXPECT_EQ(view->shown, presenter->dataSource()) << "screen and presenter share the model";

    view->calls.clear();
    make();
    presenter->viewDidLoad();
    // With no notified comment the request has neither anchor nor type, and the calls below end
    // without a scroll.
    EXPECT_EQ(interactor->asks.back(), (Ask{"first", std::nullopt, std::nullopt}));
    interactor->lists.back().fulfill(threadOf({}));
    pump();
    EXPECT_EQ(view->calls, (std::vector<std::string>{"loader", "no loader", "message No comments yet.", "reload ui"}));
}

TEST_F(CommentPresenterTest, PagesAreAnchoredOnTheRowsAtEitherEndAndAFailedOneChangesNothing) {
    make();
    presenter->viewDidLoad();
    // Both flags are true so that a page can be asked for in either direction; with hasPrevious
    // false the top would make no request, as the end of this test shows.
    interactor->lists[0].fulfill(threadOf({"c2", "c3"}, true, true));
    pump();
    view->calls.clear();

    // Both requests are open at the same time, so neither direction blocks the other. Type 2 asks
    // for what follows the last row, c3, and type 1 for what precedes the first, c2.
    presenter->loadMoreComments();
    presenter->reverseLoadMoreCase();
    ASSERT_EQ(interactor->asks.size(), 3u);
    EXPECT_EQ(interactor->asks[1], (Ask{"page", "c3", 2}));
    EXPECT_EQ(interactor->asks[2], (Ask{"page", "c2", 1}));
    // lists[1] is the page after and lists[2] the page before, in the order asked. Since the
    // second is rejected, the model still expects earlier comments.
    interactor->lists[1].fulfill(threadOf({"c4"}, false));
    interactor->lists[2].reject(offline());
    pump();
    EXPECT_EQ(ids(), (std::vector<std::string>{"c2", "c3", "c4"}));
    // Counts handleCommentsError alone, the call recorded as "error"; showCommentFailure is
    // recorded as "failure" and is outside this check.
    EXPECT_EQ(std::count(view->calls.begin(), view->calls.end(), "error"), 0) << "a failed page shows nothing";
    // One for the page that arrived and one for the page that failed: a spinner has to go in both
    // cases.
    EXPECT_EQ(std::count(view->calls.begin(), view->calls.end(), "no spinner"), 2);

    // With nothing before, the top asks nothing and only hides its spinner.
    auto& source = *presenter->dataSource();
    // Merged straight into the shared model, because the failed request left hasPrevious true.
    // This page ends that, and the presenter must notice although it did not fetch the page
    // itself.
    auto start = threadOf({"c1"});
    start.hasPrevious = false;
    source.appendPreviousLoadMoreComments(start);
    view->calls.clear();
    presenter->reverseLoadMoreCase();
    EXPECT_EQ(interactor->asks.size(), 3u);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"spinner top", "no spinner"}));
}

TEST_F(CommentPresenterTest, RepliesPostsAndDeletesReachTheScreenAndFailuresShowTheError) {
    make();
    presenter->viewDidLoad();
    interactor->lists[0].fulfill(threadOf({"c1"}));
    pump();
    view->calls.clear();

    presenter->loadRepliesList("c1", std::nullopt, std::nullopt);
    EXPECT_EQ(interactor->asks.back(), (Ask{"replies of c1", std::nullopt, std::nullopt}));
    auto replies = threadOf({"r1"});
    // threadOf leaves the parent unset, so it is added here to make r1 a reply.
    replies.comments[0].parentId = "c1";
    interactor->lists.back().fulfill(replies);
    pump();
    EXPECT_EQ(presenter->dataSource()->getrepliesLastCommentId("c1"), "r1") << "an absent type merges after";

    presenter->addComment("hi @{k2}", std::string("c1"));
    EXPECT_EQ(interactor->asks.back(), (Ask{"add hi @{k2}", "c1", std::nullopt}));
    RR::CommentSuccessResponse stored;
    // The stored comment has an id but no parent, so the "c1" in the recorded "added r2 under c1"
    // comes from the request, not from the answer.
    stored.comment.id = "r2";
    interactor->adds.back().fulfill(stored);
    presenter->deleteComment("c1");
    // Taken after the delete is requested but before it fails, so the one extra list request
    // checked below is known to come from the failure.
    const auto listsAsked = interactor->lists.size();
    interactor->deletes.back().reject(offline());
    pump();
    // A deletion with no answer that says what happened asks the thread
    // holding the comment first: still there, the failure is told over it.
    EXPECT_EQ(view->calls, (std::vector<std::string>{"reload", "added r2 under c1"}));
    ASSERT_EQ(interactor->lists.size(), listsAsked + 1);
    EXPECT_EQ(interactor->asks.back(), (Ask{"first", std::string("c1"), 0}));
    // c1 is still in the thread, so the delete did not happen: the screen is reloaded from this
    // answer first and the failure is shown after it.
    interactor->lists.back().fulfill(threadOf({"c1"}));
    pump();
    EXPECT_EQ(view->calls, (std::vector<std::string>{"reload", "added r2 under c1", "reload ui", "failure"}));
    // Gone from the thread, the deletion was made: told as one answered.
    view->calls.clear();
    // The same delete and the same error as before; the thread read afterwards is the sole
    // difference, and here it lacks c1.
    presenter->deleteComment("c1");
    interactor->deletes.back().reject(offline());
    pump();
    interactor->lists.back().fulfill(threadOf({"c2"}));
    pump();
    EXPECT_EQ(view->calls, (std::vector<std::string>{"reload ui", "deleted"}));
}

TEST_F(CommentPresenterTest, AnAnswerAfterTheScreenWentStillFillsThePresentersModel) {
    make();
    presenter->viewDidLoad();
    // Drops the fixture's reference while the first page is still pending, so the answer arrives
    // with no screen to show it. The presenter must still build its model, which ids() reads
    // directly.
    view.reset();
    interactor->lists[0].fulfill(threadOf({"c1"}));
    pump();
    ASSERT_TRUE(presenter->dataSource());
    EXPECT_EQ(ids(), (std::vector<std::string>{"c1"}));
}

}  // namespace commentpresentertest
