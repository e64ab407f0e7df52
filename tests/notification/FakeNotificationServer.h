#pragma once
// A notification server a test scripts: it records every call and answers
// with what the test set, or passes list calls on to a real backend.

#include "RIRavaRodidirov/NotificationServices.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class FakeNotificationServer final : public RIRavaRodidirov::KQNotificationAPIService {
public:
    template <class T>
    using Result = RIRavaRodidirov::Result<T>;
    template <class T>
    using Handler = RIRavaRodidirov::CompletionHandler<T>;

    // Calls not scripted below go here.
    std::shared_ptr<RIRavaRodidirov::KQNotificationAPIService> passOn;

    // This answer and the next three belong to calls that ignore passOn; left unset, they get a
    // fixed successful reply.
    std::optional<Result<std::string>> insID;
    std::optional<Result<std::string>> registration;
    std::optional<Result<std::string>> unregistration;
    std::optional<Result<bool>> countReset;
    // When set, this wins over passOn, whichever id is asked for.
    std::optional<Result<RIRavaRodidirov::KQNotificationRedirection>> redirection;
    std::optional<Result<std::string>> markAll;
    // Shared by marking as read, marking as unread and deleting, so one value scripts all three.
    std::optional<Result<std::string>> marks;

    // Calls arrive on background queues.
    std::vector<std::string> callsMade() const;
    // Useful between two phases of a test, so that the next check sees only new calls.
    void clearCalls();
    // Holds the infos in call order, whether the call was answered with success or failure.
    std::vector<RIRavaRodidirov::APNSActionInfo> registrations;
    std::vector<RIRavaRodidirov::APNSActionInfo> unregistrations;

    // Cannot be scripted: it is answered by passOn or, without one, with a default-constructed
    // list.
    void fetchNewNotifications(const std::optional<std::string>& lastNotificationID, bool filterUnread,
                               const std::optional<RIRavaRodidirov::KQNotificationApp>& filteredApp,
                               Handler<RIRavaRodidirov::KQNotificationList> handler) override;
    void notificationMarkAsRead(const std::vector<std::string>& ids, Handler<std::string> handler) override;
    void notificationMarkAsUnRead(const std::vector<std::string>& ids, Handler<std::string> handler) override;
    void notificationDelete(const std::vector<std::string>& ids, Handler<std::string> handler) override;
    void notificationMarkAllRead(Handler<std::string> handler) override;
    void fetchNotifiedApplist(Handler<std::vector<RIRavaRodidirov::KQNotificationApp>> handler) override;
    void fetchNewNotificationRedirectionInfo(
        const std::string& notificationID, RIRavaRodidirov::KQNotification::Category category,
        Handler<RIRavaRodidirov::KQNotificationRedirection> handler) override;
    void fetchINSId(Handler<std::string> handler) override;
    void registerAPNS(const RIRavaRodidirov::APNSActionInfo& info, Handler<std::string> handler) override;
    void unRegisterAPNS(const RIRavaRodidirov::APNSActionInfo& info, Handler<std::string> handler) override;
    void resetNotificationCountToZero(Handler<bool> handler) override;

private:
    void note(std::string call);
    // Mutable because callsMade() is const and still has to lock it.
    mutable std::mutex m_mutex;
    // Guarded by m_mutex; reach it through note(), callsMade() and clearCalls().
    std::vector<std::string> m_calls;
};

// A failure carrying the core's notification error with this text.
Base::Error notificationError(const std::string& text);
