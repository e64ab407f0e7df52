#include "Notification/List/NotificationInteractor.h"

#include "Constants/UserDefaultKeys.h"
#include "Notification/APNS/KQNotificationService.h"
#include "Notification/Shared/NotificationPromises.h"

#include "Foundation/NotificationCenter.h"
#include "UIKit/UIApplication.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using RR::KQNotificationAPIService;

NotificationInteractor::~NotificationInteractor() = default;

const Foundation::Notification::Name& NotificationListNames::receivedWhenActive() {
    static const Foundation::Notification::Name name("KQNewNotificationReceivedWhenActive");
    return name;
}

const Foundation::Notification::Name& NotificationListNames::readWhenActive() {
    static const Foundation::Notification::Name name("KQNewNotificationReadWhenActive");
    return name;
}

const Foundation::Notification::Name& NotificationListNames::badgeUpdate() {
    static const Foundation::Notification::Name name("KQNotificationBadgeUpdate");
    return name;
}

Promises::Promise<RR::KQNotificationList> NotificationInteractor::fetchNewNotificationsFromServer(
    bool isUnread, const std::optional<RR::KQNotificationApp>& filteredApp) {
    UIKit::UIApplication::shared().setApplicationIconBadgeNumber(0);
    // The page does not wait for the count; a failed reset leaves the badge key.
    Dispatch::DispatchQueue::global(Dispatch::DispatchQoS::background).async([] {
        KQNotificationService::resetNotificationCountToZero().done(
            Dispatch::DispatchQueue::main(), [](bool reset) {
                if (!reset) return;
                setValue(UserDefaultKeys::notificationBadgeCount, std::string());
                Foundation::NotificationCenter::defaultCenter().post(NotificationListNames::badgeUpdate());
            });
    });
    return notificationServerCall<RR::KQNotificationList>(
        [isUnread, filteredApp](KQNotificationAPIService& service, auto handler) {
            service.fetchNewNotifications(std::nullopt, isUnread, filteredApp, std::move(handler));
        });
}

Promises::Promise<RR::KQNotificationList> NotificationInteractor::fetchMoreNewNotificationFromServer(
    const std::string& lastNotficationID, bool isUnread,
    const std::optional<RR::KQNotificationApp>& filteredApp) {
    return notificationServerCall<RR::KQNotificationList>(
        [lastNotficationID, isUnread, filteredApp](KQNotificationAPIService& service, auto handler) {
            service.fetchNewNotifications(lastNotficationID, isUnread, filteredApp, std::move(handler));
        });
}

Promises::Promise<RR::KQNotificationRedirection> NotificationInteractor::fetchRedirectInfoFromServer(
    const std::string& notificationID, RR::KQNotification::Category category) {
    return notificationServerCall<RR::KQNotificationRedirection>(
        [notificationID, category](KQNotificationAPIService& service, auto handler) {
            service.fetchNewNotificationRedirectionInfo(notificationID, category, std::move(handler));
        });
}

Promises::Promise<std::string> NotificationInteractor::markAllRead() {
    return notificationServerCall<std::string>([](KQNotificationAPIService& service, auto handler) {
        service.notificationMarkAllRead(std::move(handler));
    });
}

Promises::Promise<std::string> NotificationInteractor::markAsread(const std::string& notificationID) {
    return notificationServerCall<std::string>(
        [notificationID](KQNotificationAPIService& service, auto handler) {
            service.notificationMarkAsRead({notificationID}, std::move(handler));
        });
}

Promises::Promise<std::string> NotificationInteractor::markAsUnRead(const std::string& notificationID) {
    return notificationServerCall<std::string>(
        [notificationID](KQNotificationAPIService& service, auto handler) {
            service.notificationMarkAsUnRead({notificationID}, std::move(handler));
        });
}

Promises::Promise<std::string> NotificationInteractor::markAsDelete(
    const std::string& notificationID, RR::CompletionHandler<std::string> lateAnswer) {
    return notificationServerWrite<std::string>(
        [notificationID](KQNotificationAPIService& service, auto handler) {
            service.notificationDelete({notificationID}, std::move(handler));
        },
        std::move(lateAnswer));
}

}  // namespace plexora
