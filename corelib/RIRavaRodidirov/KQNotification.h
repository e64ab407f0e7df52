#pragma once
// A push notification of an application: what it says and what it opens.

#include <optional>
#include <string>

namespace RIRavaRodidirov {

struct KQNotification {
    std::string notificationID;
    std::string message;
    std::string appOwner;
    std::string appLinkName;
    std::optional<std::string> componentLinkName;
    std::optional<std::string> recordID;
    // The comment a notification about a comment names.
    std::optional<std::string> commentID;

    bool operator==(const KQNotification&) const = default;
};

}  // namespace RIRavaRodidirov
