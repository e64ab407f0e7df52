#pragma once
// The notification server as the core library offers it: pages of the
// user's notifications, read marks and deletion, the applications that sent
// some, where one notification leads, and the device's push registration.
// Each call completes exactly once; the local backend answers at once on the
// caller's thread.

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/KQNotification.h"
#include "RIRavaRodidirov/Services.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace RIRavaRodidirov {

// Where a notification leads, as the server tells it.
struct KQNotificationRedirection {
    struct PreferredReport {
        std::string displayName;
        std::string linkName;

        bool operator==(const PreferredReport&) const = default;
    };

    std::optional<std::string> urlString;
    std::optional<Component> component;
    std::optional<std::string> recordID;
    std::optional<std::string> commentID;
    std::optional<std::string> approvalID;
    std::optional<std::string> formLinkName;
    std::optional<std::vector<PreferredReport>> preferredReports;
    std::optional<Environment> environment;
    KQNotification::Category category = KQNotification::Category::recordAdded;
};

namespace NotificationInfo {
// The record a notification names, as the record summary takes it.
struct Record {
    std::string applinkName;
    std::string appOwnerName;
    std::string linkName;
    std::string recordID;
    OptionalEnvironmentInfo environmentInfo;

    bool operator==(const Record&) const = default;
};
}  // namespace NotificationInfo

enum class APNSMode : std::uint8_t { sandbox = 0, production = 1 };

// What a push registration or unregistration sends.
struct APNSActionInfo {
    std::string osVersion;
    std::string deviceName;
    std::string appID;
    APNSMode apnsMode = APNSMode::production;
    std::string installID;
    std::string deviceToken;

    bool operator==(const APNSActionInfo&) const = default;
};

// A push payload's notification object (its keys as texts) to a notification.
class NotificationInfoNewParser {
public:
    // Needs "notificationID" (text or number) and "message"; the rest is
    // optional. Fails with a NotificationError naming what is missing.
    static Result<KQNotification> notification(const std::string& jsonObjectText);
};

class KQNotificationAPIService {
public:
    virtual ~KQNotificationAPIService();

    // The first page (no last identifier) or the page after the identifier.
    virtual void fetchNewNotifications(const std::optional<std::string>& lastNotificationID,
                                       bool filterUnread, const std::optional<KQNotificationApp>& filteredApp,
                                       CompletionHandler<KQNotificationList> completionHandler) = 0;
    virtual void notificationMarkAsRead(const std::vector<std::string>& notificationIDs,
                                        CompletionHandler<std::string> completionHandler) = 0;
    virtual void notificationMarkAsUnRead(const std::vector<std::string>& notificationIDs,
                                          CompletionHandler<std::string> completionHandler) = 0;
    virtual void notificationDelete(const std::vector<std::string>& notificationIDs,
                                    CompletionHandler<std::string> completionHandler) = 0;
    virtual void notificationMarkAllRead(CompletionHandler<std::string> completionHandler) = 0;
    virtual void fetchNotifiedApplist(
        CompletionHandler<std::vector<KQNotificationApp>> completionHandler) = 0;
    virtual void fetchNewNotificationRedirectionInfo(
        const std::string& notificationID, KQNotification::Category category,
        CompletionHandler<KQNotificationRedirection> completionHandler) = 0;

    // --- Push registration ---------------------------------------------------
    virtual void fetchINSId(CompletionHandler<std::string> completionHandler) = 0;
    // "registered" when the device was registered.
    virtual void registerAPNS(const APNSActionInfo& info,
                              CompletionHandler<std::string> completionHandler) = 0;
    virtual void unRegisterAPNS(const APNSActionInfo& info,
                                CompletionHandler<std::string> completionHandler) = 0;
    // True once the server's unread count is 0.
    virtual void resetNotificationCountToZero(CompletionHandler<bool> completionHandler) = 0;

    // The installed service guarded (CallGuard.h: once, main thread, time-out).
    static std::shared_ptr<KQNotificationAPIService> shared();
    // The installed service itself, or the default backend.
    static std::shared_ptr<KQNotificationAPIService> installed();
    static void setShared(std::shared_ptr<KQNotificationAPIService> service);
};

}  // namespace RIRavaRodidirov
