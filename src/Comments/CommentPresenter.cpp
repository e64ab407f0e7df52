#include "Comments/CommentPresenter.h"

#include "Comments/CommentDataSource.h"
#include "Comments/UserListViewController.h"
#include "Constants/Strings.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Promise/Promise.h"
#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/RecordComments.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIViewController.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

namespace {

bool commentsOnPad() {
    return UIKit::UIDevice::current().userInterfaceIdiom() == UIKit::UIUserInterfaceIdiom::pad;
}

}  // namespace

CommentPresenter::CommentPresenter(ReportComponent report, std::string recordID, bool readOnlyComments,
                                   bool renderIpadUI)
    : m_recordID(std::move(recordID)),
      m_report(std::move(report)),
      m_readOnlyComments(readOnlyComments),
      m_renderIPadUI(renderIpadUI) {}

CommentPresenter::~CommentPresenter() = default;

// Continuations hold the presenter until they ran; the screen is read again
// each time and left alone once it is gone.
void CommentPresenter::viewDidLoad() {
    if (auto view = m_view.lock()) view->showCommentsLoader();
    if (!m_interactor) return;
    auto self = shared_from_this();
    m_interactor->fetchCommentsList(m_recordID, m_commentIdFromNotification)
        .done([self](const RR::CommentsList& list) {
            auto view = self->m_view.lock();
            if (view) view->hideCommentsLoader();
            self->m_dataSource =
                std::make_shared<CommentDataSource>(list, self->m_readOnlyComments, self->m_renderIPadUI);
            if (!view) return;
            if (list.totalCount != 0) {
                if (commentsOnPad()) {
                    view->removeContentLabel();
                } else {
                    view->hideCommentsMessage();
                }
            } else {
                const auto message = Strings::recordCommentNoCommentsMessage();
                if (commentsOnPad()) {
                    view->setContentText(message, 15, UIKit::UIFontWeight::regular, 0.3);
                } else {
                    view->showCommentsMessage(message);
                }
            }
            view->reloadUI(self->m_dataSource);
            if (self->m_commentIdFromNotification)
                view->scrollToCommentedCell(*self->m_commentIdFromNotification);
        })
        .catch_([self](const Base::Error& error) {
            auto view = self->m_view.lock();
            if (!view) return;
            view->hideCommentsLoader();
            view->removeAllViews();
            view->handleCommentsError(error);
        });
}

// One request per end at a time: a scroll that asks again while a page is
// on its way waits for it.
void CommentPresenter::loadMoreComments() {
    if (m_loadingMore) return;
    if (auto view = m_view.lock()) view->showPageLoadingIndicator(false);
    if (!m_dataSource || !m_interactor) return;
    fetchPage(m_dataSource->returnlastCommentId(), FetchType::two, m_loadingMore,
              &CommentDataSource::appendLoadMoreComments);
}

void CommentPresenter::reverseLoadMoreCase() {
    if (m_loadingPrevious) return;
    if (auto view = m_view.lock()) view->showPageLoadingIndicator(true);
    if (!m_dataSource) return;
    if (!m_dataSource->hasPreviousComments()) {
        if (auto view = m_view.lock()) view->hideLoadMoreIndicator();
        return;
    }
    if (!m_interactor) return;
    fetchPage(m_dataSource->returnfirstCommentId(), FetchType::one, m_loadingPrevious,
              &CommentDataSource::appendPreviousLoadMoreComments);
}

void CommentPresenter::fetchPage(const std::string& anchor, FetchType type, bool& loading,
                                 void (CommentDataSource::*append)(const RR::CommentsList&)) {
    loading = true;
    auto self = shared_from_this();
    m_interactor->fetchCommentsForLoadMore(m_recordID, anchor, type)
        .done([self, append](const RR::CommentsList& page) {
            if (!self->m_dataSource) return;
            ((*self->m_dataSource).*append)(page);
            if (auto view = self->m_view.lock()) view->reloadUI(self->m_dataSource);
        })
        // A page that did not come is said; scrolling to the end asks again.
        .catch_([self](const Base::Error& error) {
            if (auto view = self->m_view.lock()) view->showCommentFailure(error);
        })
        // The flag is the presenter's own, kept alive by self.
        .finally([self, &loading] {
            loading = false;
            if (auto view = self->m_view.lock()) view->hideLoadMoreIndicator();
        });
}

void CommentPresenter::loadRepliesList(const std::string& parentId,
                                       const std::optional<std::string>& commentID,
                                       std::optional<FetchType> fetchType) {
    if (!m_interactor) return;
    auto self = shared_from_this();
    m_interactor->fetchCommentsForReplies(m_recordID, parentId, commentID, fetchType)
        .done([self, parentId, fetchType](const RR::CommentsList& replies) {
            auto view = self->m_view.lock();
            if (!view) return;
            if (auto shown = view->dataSource())
                shown->appendReplies(replies, parentId, fetchType.value_or(FetchType::two));
            view->reloadData();
        })
        .catch_([self](const Base::Error& error) {
            auto view = self->m_view.lock();
            if (!view) return;
            view->showCommentFailure(error);
            // The row's spinner goes and its link comes back, to be tapped again.
            view->reloadData();
        });
}

namespace {

// A write with no answer that says what happened may have been made: the
// person is told so, not asked to try again as after a refusal, and an
// answer that could not be read is not told as a time-out.
Base::Error toldAsWrite(const Base::Error& error) {
    if (RR::callguard::saysWhatHappened(error)) return error;
    return Base::makeError<Base::GenericError>(mayBeMadeText(error));
}

}  // namespace

void CommentPresenter::addComment(const std::string& comment,
                                  const std::optional<std::string>& parentCommentID) {
    if (!m_interactor) return;
    auto self = shared_from_this();
    // Stored after all: the thread shows it, as a timely answer would.
    auto late = Base::weakCallback(
        weak_from_this(),
        [parentCommentID](CommentPresenter& presenter, const RR::CommentSuccessResponse& response) {
            if (auto view = presenter.m_view.lock())
                view->reloadUIAfterAddComment(parentCommentID, response.comment);
        });
    m_interactor->addComment(m_recordID, comment, parentCommentID, std::move(late))
        .done([self, parentCommentID](const RR::CommentSuccessResponse& response) {
            if (auto view = self->m_view.lock())
                view->reloadUIAfterAddComment(parentCommentID, response.comment);
        })
        .catch_([self](const Base::Error& error) {
            if (auto view = self->m_view.lock()) view->showCommentFailure(toldAsWrite(error));
        });
}

void CommentPresenter::deleteComment(const std::string& commentID) {
    if (!m_interactor) return;
    auto self = shared_from_this();
    const auto refused = [self](const Base::Error& error) {
        // The row left the screen at once: the thread is read again and
        // shows the comment that stayed.
        auto view = self->m_view.lock();
        if (!view) return;
        view->showCommentFailure(error);
        self->reloadThread();
    };
    // No answer that says what happened: the thread as stored does. Read
    // again, the next comment would stand where this one was and a Delete
    // tried again would take it, so the person is told to try again only
    // while this comment is still there.
    const auto unknown = [self, commentID](const Base::Error& error) {
        self->m_interactor->fetchCommentsList(self->m_recordID, commentID)
            .done([self, commentID, error](const RR::CommentsList& list) {
                self->m_dataSource =
                    std::make_shared<CommentDataSource>(list, self->m_readOnlyComments, self->m_renderIPadUI);
                auto view = self->m_view.lock();
                if (!view) return;
                view->reloadUI(self->m_dataSource);
                if (self->m_dataSource->findCommentFromCommentsAndReplies(commentID))
                    return view->showCommentFailure(toldAsWrite(error));
                view->refreshCommentsAfterDelete();
            })
            // Unread, the thread is as shown: the row and its model keep the
            // comment, so its Delete is offered again and sends the same key.
            .catch_([self, error](const Base::Error&) {
                if (auto view = self->m_view.lock()) view->showCommentFailure(toldAsWrite(error));
            });
    };
    const auto failed = [refused, unknown](const Base::Error& error) {
        if (RR::callguard::saysWhatHappened(error)) return refused(error);
        unknown(error);
    };
    // Made after all: the thread as stored.
    auto late = Base::weakCallback(weak_from_this(),
                                   [](CommentPresenter& presenter, int) { presenter.reloadThread(); });
    m_interactor->deleteComment(m_recordID, commentID, std::move(late))
        .done([self, commentID, unknown, failed](int removed) {
            // The server answers how many comments went with it: none is an
            // answer that does not say whether this one went.
            if (removed < 1) {
                return unknown(Base::makeError<RR::PlexoraError::ResponseError>(
                    RR::PlexoraError::ResponseError::Case::decodingFailed));
            }
            // The row leaves the model only now, with the screen.
            if (self->m_dataSource) self->m_dataSource->deleteComment(commentID);
            auto view = self->m_view.lock();
            if (!view) return;
            if (auto shown = view->dataSource(); shown && shown != self->m_dataSource)
                shown->deleteComment(commentID);
            view->refreshCommentsAfterDelete();
        })
        .catch_(failed);
}

void CommentPresenter::reloadThread() {
    if (!m_interactor) return;
    // Held weakly: the screen may go before the thread comes back.
    m_interactor->fetchCommentsList(m_recordID, std::nullopt)
        .done(Base::weakCallback(weak_from_this(),
                                 [](CommentPresenter& self, const RR::CommentsList& list) {
                                     self.m_dataSource = std::make_shared<CommentDataSource>(
                                         list, self.m_readOnlyComments, self.m_renderIPadUI);
                                     if (auto view = self.m_view.lock()) view->reloadUI(self.m_dataSource);
                                 }))
        .catch_([](const Base::Error&) {});
}

std::shared_ptr<UserListViewController> CommentPresenter::getUserViewController() {
    auto list = UIKit::UIViewController::make<UserListViewController>();
    list->setReport(m_report);
    return list;
}

}  // namespace plexora
