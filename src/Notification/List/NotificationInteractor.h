#pragma once
// The notification list's server side: every core call as a promise that
// starts on a background queue. A first page also zeroes the icon badge and
// asks the server to reset its unread count, without waiting for it.

#include "Notification/List/NotificationProtocols.h"

namespace plexora {

class NotificationInteractor final : public NotificationInteractorInputProtocol {
public:
    ~NotificationInteractor() override;

    Promises::Promise<RIRavaRodidirov::KQNotificationList> fetchNewNotificationsFromServer(
        bool isUnread, const std::optional<RIRavaRodidirov::KQNotificationApp>& filteredApp) override;
    Promises::Promise<RIRavaRodidirov::KQNotificationList> fetchMoreNewNotificationFromServer(
        const std::string& lastNotficationID, bool isUnread,
        const std::optional<RIRavaRodidirov::KQNotificationApp>& filteredApp) override;
    Promises::Promise<RIRavaRodidirov::KQNotificationRedirection> fetchRedirectInfoFromServer(
        const std::string& notificationID, RIRavaRodidirov::KQNotification::Category category) override;
    Promises::Promise<std::string> markAllRead() override;
    Promises::Promise<std::string> markAsread(const std::string& notificationID) override;
    Promises::Promise<std::string> markAsUnRead(const std::string& notificationID) override;
    Promises::Promise<std::string> markAsDelete(
        const std::string& notificationID,
        RIRavaRodidirov::CompletionHandler<std::string> lateAnswer = nullptr) override;
};

}  // namespace plexora
