#include "Notification/List/NotificationPresenter.h"

#include "Notification/Shared/NotificationViewDataSource.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/PlexoraError.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "Promise/Promise.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITableViewCell.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using Foundation::IndexPath;
using Kind = NotificationRedirectionHandler::Redirection::Kind;

namespace {

// The delay before a read mark shows, as the row's swipe closes.
constexpr double notificationMarkDelay = 0.3;

}  // namespace

NotificationPresenter::NotificationPresenter(std::weak_ptr<NotificationViewProtocol> view,
                                             std::shared_ptr<NotificationInteractorInputProtocol> interactor,
                                             std::shared_ptr<NotificationRouterProtocol> router)
    : m_view(std::move(view)), m_interactor(std::move(interactor)), m_router(std::move(router)) {}

NotificationPresenter::~NotificationPresenter() {
    Foundation::NotificationCenter::defaultCenter().removeObserver(Foundation::ObjectIdentity(this));
}

void NotificationPresenter::addObserver() {
    auto& center = Foundation::NotificationCenter::defaultCenter();
    std::weak_ptr<NotificationPresenter> weak = weak_from_this();
    center.addObserver(weak, NotificationListNames::receivedWhenActive(), nullptr,
                       &NotificationPresenter::newNotificationReceivedWhenActive);
    center.addObserver(weak, NotificationListNames::readWhenActive(), nullptr,
                       &NotificationPresenter::newNotificationReadWhenActive);
}

std::string NotificationPresenter::message(const Base::Error& error) {
    if (const auto* notificationError = Base::errorAs<RR::PlexoraError::NotificationError>(error))
        if (notificationError->message()) return *notificationError->message();
    return error ? error->localizedDescription() : std::string();
}

// --- Loading ----------------------------------------------------------------------

void NotificationPresenter::viewDidLoad() {
    if (auto view = m_view.lock()) view->showContentLoader();
    if (m_interactor) loadNotifications();
}

void NotificationPresenter::refreshControlDidChange() {
    loadNotifications();
}

void NotificationPresenter::loadNotifications() {
    if (!m_interactor) return;
    auto self = shared_from_this();
    std::weak_ptr<NotificationPresenter> weak = self;
    m_interactor->fetchNewNotificationsFromServer(m_showOnlyunRead, m_filteredApp)
        .tap(Dispatch::DispatchQueue::main(),
             Base::weakCallback(weak, [](NotificationPresenter& presenter,
                                         const Promises::Promise<RR::KQNotificationList>::Result& result) {
                 if (result) return presenter.notificationsLoaded(*result);
                 presenter.dataLoaded(result.error());
             }));
}

void NotificationPresenter::loadmore() {
    if (!m_dataSource) return;
    if (const auto last = m_dataSource->lastNotification()) loadMoreNotifications(last->notificationID);
}

void NotificationPresenter::loadMoreNotifications(const std::string& lastNotificationID) {
    if (!m_interactor) return;
    std::weak_ptr<NotificationPresenter> weak = weak_from_this();
    m_interactor->fetchMoreNewNotificationFromServer(lastNotificationID, m_showOnlyunRead, m_filteredApp)
        .tap(Dispatch::DispatchQueue::main(),
             Base::weakCallback(weak, [](NotificationPresenter& presenter,
                                         const Promises::Promise<RR::KQNotificationList>::Result& result) {
                 if (result) return presenter.moreNotificationsLoaded(*result);
                 presenter.dataLoaded(result.error());
             }));
}

void NotificationPresenter::notificationsLoaded(const RR::KQNotificationList& list) {
    auto view = m_view.lock();
    if (view) {
        view->hideContentLoader();
        view->hideErrorMessage();
    }
    m_dataSource = std::make_shared<NotificationViewDataSource>(
        list.notifications.empty()
            ? NotificationViewDataSource::State(NotificationViewDataSource::NoContent{})
            : NotificationViewDataSource::State(NotificationViewDataSource::Loaded{list}));
    if (view) view->refreshUI(m_dataSource);
}

void NotificationPresenter::moreNotificationsLoaded(const RR::KQNotificationList& list) {
    auto view = m_view.lock();
    if (view) {
        view->hideContentLoader();
        view->hideErrorMessage();
    }
    if (!m_dataSource) return;
    // An empty page keeps the rows shown and ends the paging.
    if (list.notifications.empty()) {
        m_dataSource->setShouldLoadMore(false);
    } else {
        m_dataSource->addMoreItems(list);
    }
    if (view) view->refreshUI(m_dataSource);
}

void NotificationPresenter::dataLoaded(const Base::Error& error) {
    auto view = m_view.lock();
    m_dataSource = std::make_shared<NotificationViewDataSource>(NotificationViewDataSource::Initial{});
    if (!view) return;
    view->hideContentLoader();
    view->refreshUI(m_dataSource);
    view->handle(error);
}

// --- The filter ----------------------------------------------------------------------

bool NotificationPresenter::showMarkAllRead() const {
    if (!m_dataSource || m_filteredApp) return false;
    const auto& groups = m_dataSource->groupedNotifications();
    return !groups.todayNotifications.empty() || !groups.earlierNotifications.empty();
}

void NotificationPresenter::filterByPressed(const std::shared_ptr<UIKit::UIBarButtonItem>& sender) {
    m_router->showFilterby(shared_from_this(), sender);
}

void NotificationPresenter::filterWithApp(const std::optional<RR::KQNotificationApp>& filteredApp,
                                          bool unRead, UIKit::UIViewController& viewController) {
    m_filteredApp = filteredApp;
    m_showOnlyunRead = unRead;
    if (auto view = m_view.lock()) {
        view->configureNavigationBarButtonItem();
        view->showContentLoader();
    }
    loadNotifications();
    if (auto navigation = viewController.navigationController()) navigation->dismiss(true);
}

// --- Read marks, deletion ------------------------------------------------------------

void NotificationPresenter::markAllAsRead() {
    auto view = m_view.lock();
    if (view) view->showActionLoader();
    if (!m_interactor) return;
    std::weak_ptr<NotificationPresenter> weak = weak_from_this();
    m_interactor->markAllRead().tap(
        Dispatch::DispatchQueue::main(),
        Base::weakCallback(
            weak, [](NotificationPresenter& presenter, const Promises::Promise<std::string>::Result& result) {
                auto screen = presenter.m_view.lock();
                if (!result) {
                    if (screen) screen->completeLoading(message(result.error()), LoaderCompletionType::error);
                    return;
                }
                if (screen) {
                    screen->hideActionLoader(true);
                    screen->showContentLoader();
                }
                presenter.loadNotifications();
            }));
}

void NotificationPresenter::setRead(const IndexPath& indexPath, bool isRead) {
    if (!m_dataSource || !m_dataSource->groupedNotifications().contains(indexPath)) return;
    const auto notificationID =
        m_dataSource->groupedNotifications().notificationForIndexPath(indexPath).notificationID;
    std::weak_ptr<NotificationPresenter> weak = weak_from_this();
    Dispatch::DispatchQueue::main().asyncAfter(
        notificationMarkDelay,
        Base::weakCallback(weak, [indexPath, isRead, notificationID](NotificationPresenter& presenter) {
            if (!presenter.m_dataSource) return;
            auto& groups = presenter.m_dataSource->groupedNotifications();
            // The list may have changed meanwhile: only the same notification changes.
            if (!groups.contains(indexPath) ||
                groups.notificationForIndexPath(indexPath).notificationID != notificationID)
                return;
            auto notification = groups.notificationForIndexPath(indexPath);
            notification.isRead = isRead;
            groups.replaceNotification(notification, indexPath);
            if (auto view = presenter.m_view.lock()) view->tableView()->reloadData();
        }));
    if (!m_interactor) return;
    // The local change stands whatever the server answers.
    (isRead ? m_interactor->markAsread(notificationID) : m_interactor->markAsUnRead(notificationID))
        .catch_([](const Base::Error&) {});
}

void NotificationPresenter::markAsReadIndexPath(const IndexPath& indexPath) {
    setRead(indexPath, true);
}

void NotificationPresenter::markAsUnReadIndexPath(const IndexPath& indexPath) {
    setRead(indexPath, false);
}

void NotificationPresenter::deleteNotification(const IndexPath& indexPath) {
    if (!m_dataSource || !m_dataSource->groupedNotifications().contains(indexPath)) return;
    auto& groups = m_dataSource->groupedNotifications();
    const auto notificationID = groups.notificationForIndexPath(indexPath).notificationID;
    const auto sectionsBefore = groups.numberOfSections();
    groups.deleteNotification(indexPath);
    if (auto view = m_view.lock()) {
        // A group that empties takes its section along: the table reloads.
        if (groups.numberOfSections() == sectionsBefore) {
            view->tableView()->deleteRows({indexPath}, UIKit::UITableViewRowAnimation::right);
        } else {
            view->tableView()->reloadData();
        }
        view->configureNavigationBarButtonItem();
    }
    if (!m_interactor) return;
    std::weak_ptr<NotificationPresenter> weak = weak_from_this();
    // Made after all: the list as the server holds it.
    auto late = Base::weakCallback(weak, [](NotificationPresenter& presenter, RR::Result<std::string>) {
        presenter.loadNotifications();
    });
    m_interactor->markAsDelete(notificationID, std::move(late))
        .tap(Dispatch::DispatchQueue::main(),
             Base::weakCallback(weak, [](NotificationPresenter& presenter,
                                         const Promises::Promise<std::string>::Result& result) {
                 if (result) return;
                 // The row went at once: the failure is said, and the list read again shows
                 // what the server holds. A remove with no answer that says what happened
                 // may have been made: said so, and its own answer read again when it comes.
                 if (auto screen = presenter.m_view.lock()) {
                     screen->showActionLoader();
                     screen->completeLoading(RR::callguard::saysWhatHappened(result.error())
                                                 ? message(result.error())
                                                 : KQLocalizedString("commonerror.timedout.edit"),
                                             LoaderCompletionType::error);
                 }
                 presenter.loadNotifications();
             }));
}

// --- Notifications from elsewhere ----------------------------------------------------

void NotificationPresenter::newNotificationReceivedWhenActive(const Foundation::Notification& note) {
    auto notification = note.object.as<RR::KQNotification>();
    if (!notification || !m_dataSource || m_filteredApp) return;
    m_dataSource->addItemOnTop(*notification);
    if (auto view = m_view.lock()) {
        view->tableView()->reloadData();
        view->configureNavigationBarButtonItem();
    }
}

void NotificationPresenter::newNotificationReadWhenActive(const Foundation::Notification& note) {
    auto notification = note.object.as<RR::KQNotification>();
    if (!notification || !m_dataSource) return;
    m_dataSource->markRead(notification->notificationID);
    if (auto view = m_view.lock()) view->tableView()->reloadData();
}

// --- Opening a notification ----------------------------------------------------------

void NotificationPresenter::cellDidSelect(const IndexPath& indexPath) {
    if (!m_dataSource || !m_dataSource->groupedNotifications().contains(indexPath)) return;
    const auto notification = m_dataSource->groupedNotifications().notificationForIndexPath(indexPath);
    if (!notification.isRedirectable) return;
    m_selectedIndexPath = indexPath;
    auto view = m_view.lock();
    if (view) view->showActionLoader();
    if (!m_interactor) return;
    std::shared_ptr<UIKit::UIView> cell;
    if (view) cell = view->tableView()->cellForRow(indexPath);
    fetchAndPerformRedirection(notification, cell);
}

void NotificationPresenter::fetchAndPerformRedirection(const RR::KQNotification& notification,
                                                       const std::shared_ptr<UIKit::UIView>& sender) {
    if (!m_interactor) return;
    auto self = shared_from_this();
    std::weak_ptr<UIKit::UIView> weakSender = sender;
    m_interactor->fetchRedirectInfoFromServer(notification.notificationID, notification.category)
        .tap(Dispatch::DispatchQueue::main(),
             [self, weakSender](const Promises::Promise<RR::KQNotificationRedirection>::Result& result) {
                 auto view = self->m_view.lock();
                 if (!result) {
                     if (view) view->completeLoading(message(result.error()), LoaderCompletionType::error);
                     return;
                 }
                 if (view) view->hideActionLoader(true);
                 self->performRedirection(
                     NotificationRedirectionHandler::handleRedirection(*result, std::nullopt),
                     weakSender.lock(), self->m_selectedIndexPath);
             });
}

void NotificationPresenter::performRedirection(
    const NotificationRedirectionHandler::Redirection& uiRedirection,
    const std::shared_ptr<UIKit::UIView>& sender, const std::optional<IndexPath>& indexPath) {
    switch (uiRedirection.kind) {
        case Kind::openWith:
            m_router->showOpenWith(*uiRedirection.redirection, sender, shared_from_this());
            break;
        case Kind::recordSummary:
        case Kind::recordMentions:
            m_router->showNewDetailView(*uiRedirection.redirection);
            break;
        case Kind::recordApproval:
            m_router->showApproval(*uiRedirection.redirection);
            break;
        case Kind::announcement:
            m_router->navigateToAnnouncementURL(*uiRedirection.url);
            break;
        case Kind::unknownUpdateApp:
            m_router->showUnsupportedNotificationAlert();
            break;
        case Kind::error:
            break;
    }
    if (!indexPath || !uiRedirection.opensTarget()) return;
    if (m_dataSource && m_dataSource->groupedNotifications().contains(*indexPath)) {
        auto& groups = m_dataSource->groupedNotifications();
        auto notification = groups.notificationForIndexPath(*indexPath);
        notification.isRead = true;
        groups.replaceNotification(notification, *indexPath);
        if (m_interactor)
            m_interactor->markAsread(notification.notificationID).catch_([](const Base::Error&) {});
        if (auto view = m_view.lock()) view->refreshUI(m_dataSource);
    }
    m_selectedIndexPath.reset();
}

void NotificationPresenter::selectedOption(
    const RR::KQNotificationRedirection::PreferredReport& chossenReport,
    const RR::KQNotificationRedirection& redirection, UIKit::UIViewController& viewController) {
    auto navigation = viewController.navigationController();
    if (!navigation) return;
    auto self = shared_from_this();
    navigation->dismiss(true, [self, chossenReport, redirection] {
        self->performRedirection(
            NotificationRedirectionHandler::handleRedirection(redirection, chossenReport), nullptr,
            self->m_selectedIndexPath);
    });
}

void NotificationPresenter::closeViewController(UIKit::UIViewController& viewController) {
    if (auto navigation = viewController.navigationController()) navigation->dismiss(true, [] {});
}

}  // namespace plexora
