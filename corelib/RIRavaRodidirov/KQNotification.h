#pragma once
// An in-app notification of the signed-in user, a page of them, and an
// application that sent some (the notification list's filter).

#include "RIRavaRodidirov/Environment.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace RIRavaRodidirov {

struct KQNotification {
    // What the notification is about; callers rely on the raw values 0 to 7.
    enum class Category : std::uint8_t {
        commentMention = 0,
        approval = 1,
        recordAssigned = 2,
        recordAdded = 3,
        recordUpdated = 4,
        announcement = 5,
        recordReminder = 6,
        newFeature = 7,
    };

    std::string notificationID;
    Category category = Category::recordAdded;
    bool isRead = false;
    // False: tapping the notification opens nothing.
    bool isRedirectable = true;
    // May carry runs marked bold with asterisks.
    std::string message;
    std::optional<std::string> title;
    // The server's date text, "Tue Mar 05 14:22:10 IST 2024".
    std::string dateString;
    std::optional<Environment> environment;
    // The user the notification is about (their picture shows in the row).
    std::optional<std::string> userID;

    bool operator==(const KQNotification&) const = default;
};

// The category at a raw position, none outside 0 to 7.
std::optional<KQNotification::Category> notificationCategory(int rawValue);
int rawValue(KQNotification::Category category);

struct KQNotificationList {
    bool isLastPage = true;
    std::vector<KQNotification> notifications;

    bool operator==(const KQNotificationList&) const = default;
};

struct KQNotificationApp {
    std::string displayName;
    std::string secondaryName;
    // "owner/appLinkName"; two applications are the same when these are equal.
    std::string identifier;

    bool operator==(const KQNotificationApp&) const = default;
};

}  // namespace RIRavaRodidirov
