#pragma once
// The host's door to push messages: registers the device token with the
// notification server under an installation (INS) id that the core issues
// and the defaults keep, unregisters it, recognises the server's pushes and
// turns them into notifications, and resets the server's unread count. Its
// state is three keys of the standard user defaults shared with the host.
// The device token is never logged.

#include "RIRavaRodidirov/KQNotification.h"

#include "Foundation/PropertyListValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Promises {
template <class T>
class Promise;
}

namespace plexora {

class KQNotificationService {
public:
    KQNotificationService() = delete;

    using Payload = Foundation::PropertyListValue::Dictionary;

    // Reports no outcome; skips a token registered already when the host
    // set "is_apns_registered_for_new_notification_types".
    static void registerAPNS(const std::vector<std::uint8_t>& deviceToken);
    // Calls the completion exactly once, whatever the outcome.
    static void unRegisterAPNS(std::function<void()> completion);
    // Whether the payload holds "addInfo" as text.
    static bool isPlexoraServerNotification(const Payload& notificationInfo);
    // The notification the payload's "addInfo" JSON object describes.
    static std::optional<RIRavaRodidirov::KQNotification> kqNotification(const Payload& notificationInfo);
    static Promises::Promise<bool> resetNotificationCountToZero();

    // The token as the server takes it: two lower-case hex digits a byte.
    static std::string deviceTokenText(const std::vector<std::uint8_t>& deviceToken);

private:
    static void insID(std::function<void(std::optional<std::string>)> completion);
    static void withINSId(std::function<void(std::optional<std::string>)> completion);
};

}  // namespace plexora
