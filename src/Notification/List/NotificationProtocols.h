#pragma once
// The roles of the notification list module: what the presenter asks of the
// screen, of the server side and of navigation, and what the screen asks of
// the presenter.

#include "PluginController/Views/ContentLoadingProtocol.h"
#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "RIRavaRodidirov/NotificationServices.h"

#include "Foundation/IndexPath.h"
#include "Foundation/URL.h"
#include "UIKit/Forward.h"
#include "UIKit/UIPopoverPresentationController.h"

#include <memory>
#include <optional>
#include <string>

namespace Promises {
template <class T>
class Promise;
}

namespace plexora {

class NotificationViewDataSource;
class NotificationReportSelectionDelegate;
class NotificationFilterTableViewControllerDelegate;

// The in-process notifications of the list, by their fixed names.
struct NotificationListNames {
    static const Foundation::Notification::Name&
    receivedWhenActive();                                           // "KQNewNotificationReceivedWhenActive"
    static const Foundation::Notification::Name& readWhenActive();  // "KQNewNotificationReadWhenActive"
    static const Foundation::Notification::Name& badgeUpdate();     // "KQNotificationBadgeUpdate"
};

class NotificationViewProtocol : public ContentLoadingProtocol, public ErrorHandlingProtocol {
public:
    ~NotificationViewProtocol() override;
    virtual void refreshUI(const std::shared_ptr<NotificationViewDataSource>& dataSource) = 0;
    virtual void configureNavigationBarButtonItem() = 0;
    virtual const std::shared_ptr<UIKit::UITableView>& tableView() = 0;
};

class NotificationInteractorInputProtocol {
public:
    virtual ~NotificationInteractorInputProtocol();
    virtual Promises::Promise<RIRavaRodidirov::KQNotificationList> fetchNewNotificationsFromServer(
        bool isUnread, const std::optional<RIRavaRodidirov::KQNotificationApp>& filteredApp) = 0;
    virtual Promises::Promise<RIRavaRodidirov::KQNotificationList> fetchMoreNewNotificationFromServer(
        const std::string& lastNotficationID, bool isUnread,
        const std::optional<RIRavaRodidirov::KQNotificationApp>& filteredApp) = 0;
    virtual Promises::Promise<RIRavaRodidirov::KQNotificationRedirection> fetchRedirectInfoFromServer(
        const std::string& notificationID, RIRavaRodidirov::KQNotification::Category category) = 0;
    virtual Promises::Promise<std::string> markAllRead() = 0;
    virtual Promises::Promise<std::string> markAsread(const std::string& notificationID) = 0;
    virtual Promises::Promise<std::string> markAsUnRead(const std::string& notificationID) = 0;
    // A remove answered after the time-out may have been made: its own
    // answer then goes to `lateAnswer`.
    virtual Promises::Promise<std::string> markAsDelete(
        const std::string& notificationID,
        RIRavaRodidirov::CompletionHandler<std::string> lateAnswer = nullptr) = 0;
};

class NotificationRouterProtocol {
public:
    virtual ~NotificationRouterProtocol();
    virtual void showPopOver(const std::shared_ptr<UIKit::UIViewController>& controller,
                             const std::shared_ptr<UIKit::UIView>& sender,
                             const std::shared_ptr<UIKit::UIBarButtonItem>& senderBarButton,
                             UIKit::UIPopoverArrowDirection permittedDirection) = 0;
    virtual void showFilterby(const std::shared_ptr<NotificationFilterTableViewControllerDelegate>& delegate,
                              const std::shared_ptr<UIKit::UIBarButtonItem>& sender) = 0;
    virtual void showOpenWith(const RIRavaRodidirov::KQNotificationRedirection& redirection,
                              const std::shared_ptr<UIKit::UIView>& sender,
                              const std::shared_ptr<NotificationReportSelectionDelegate>& delegate) = 0;
    virtual void showNewDetailView(const RIRavaRodidirov::KQNotificationRedirection& redirection) = 0;
    virtual void showNewNotificaionLaunch(const RIRavaRodidirov::KQNotification& notification) = 0;
    virtual void showApproval(const RIRavaRodidirov::KQNotificationRedirection& redirection) = 0;
    virtual void navigateToAnnouncementURL(const Foundation::URL& url) = 0;
    virtual void showUnsupportedNotificationAlert() = 0;
};

// What the screen asks of the presenter.
class NotificationPresenterProtocol {
public:
    virtual ~NotificationPresenterProtocol();
    virtual void viewDidLoad() = 0;
    virtual void loadmore() = 0;
    virtual void refreshControlDidChange() = 0;
    virtual void cellDidSelect(const Foundation::IndexPath& indexPath) = 0;
    virtual bool showMarkAllRead() const = 0;
    virtual void filterByPressed(const std::shared_ptr<UIKit::UIBarButtonItem>& sender) = 0;
    virtual bool isFiltered() const = 0;
    virtual void markAllAsRead() = 0;
    virtual void markAsReadIndexPath(const Foundation::IndexPath& indexPath) = 0;
    virtual void markAsUnReadIndexPath(const Foundation::IndexPath& indexPath) = 0;
    virtual void deleteNotification(const Foundation::IndexPath& indexPath) = 0;
};

}  // namespace plexora
