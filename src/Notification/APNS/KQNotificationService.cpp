#include "Notification/APNS/KQNotificationService.h"

#include "Constants/UserDefaultKeys.h"

#include "RIRavaRodidirov/NotificationServices.h"

#include "Foundation/Bundle.h"
#include "Foundation/UserDefaults.h"
#include "Promise/Promise.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIDevice.h"

#include <memory>

namespace plexora {

namespace RR = RIRavaRodidirov;

namespace {

std::string storedText(UserDefaultKeys key) {
    return Foundation::UserDefaults::standard().string(rawValue(key)).value_or("");
}

RR::APNSActionInfo actionInfo(const std::string& installID, const std::string& deviceToken) {
    RR::APNSActionInfo info;
    info.osVersion = UIKit::UIDevice::current().systemVersion();
    info.deviceName = UIKit::UIDevice::current().name();
    const auto identifier = Foundation::Bundle::main().object("CFBundleIdentifier");
    info.appID = identifier && identifier->asString() ? *identifier->asString() : std::string();
    info.apnsMode = RR::APNSMode::production;
    info.installID = installID;
    info.deviceToken = deviceToken;
    return info;
}

}  // namespace

std::string KQNotificationService::deviceTokenText(const std::vector<std::uint8_t>& deviceToken) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(deviceToken.size() * 2);
    for (const auto byte : deviceToken) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0xF]);
    }
    return text;
}

void KQNotificationService::insID(std::function<void(std::optional<std::string>)> completion) {
    RR::KQNotificationAPIService::shared()->fetchINSId(
        [completion = std::move(completion)](RR::Result<std::string> result) {
            if (!result) return completion(std::nullopt);
            setValue(UserDefaultKeys::apnsINSId, *result);
            completion(*result);
        });
}

void KQNotificationService::withINSId(std::function<void(std::optional<std::string>)> completion) {
    const auto stored = storedText(UserDefaultKeys::apnsINSId);
    if (!stored.empty()) return completion(stored);
    insID(std::move(completion));
}

void KQNotificationService::registerAPNS(const std::vector<std::uint8_t>& deviceToken) {
    const auto token = deviceTokenText(deviceToken);
    withINSId([token](std::optional<std::string> installID) {
        if (!installID) return;
        if (storedText(UserDefaultKeys::deviceToken) == token &&
            Foundation::UserDefaults::standard().bool_(rawValue(UserDefaultKeys::apnsRegisteredForNewTypes)))
            return;
        RR::KQNotificationAPIService::shared()->registerAPNS(
            actionInfo(*installID, token), [token](RR::Result<std::string> result) {
                if (result && *result == "registered") setValue(UserDefaultKeys::deviceToken, token);
            });
    });
}

void KQNotificationService::unRegisterAPNS(std::function<void()> completion) {
    UIKit::UIApplication::shared().setApplicationIconBadgeNumber(0);
    withINSId([completion = std::move(completion)](std::optional<std::string> installID) {
        if (!installID) return completion();
        RR::KQNotificationAPIService::shared()->unRegisterAPNS(
            actionInfo(*installID, storedText(UserDefaultKeys::deviceToken)),
            [completion](RR::Result<std::string> result) {
                if (result) {
                    setValue(UserDefaultKeys::deviceToken, std::string());
                    setValue(UserDefaultKeys::apnsINSId, std::string());
                }
                completion();
            });
    });
}

bool KQNotificationService::isPlexoraServerNotification(const Payload& notificationInfo) {
    const auto* found = notificationInfo.find("addInfo");
    return found && found->isString();
}

std::optional<RR::KQNotification> KQNotificationService::kqNotification(const Payload& notificationInfo) {
    if (notificationInfo.empty() || !isPlexoraServerNotification(notificationInfo)) return std::nullopt;
    auto parsed = RR::NotificationInfoNewParser::notification(*notificationInfo.find("addInfo")->asString());
    if (!parsed) return std::nullopt;
    return *parsed;
}

Promises::Promise<bool> KQNotificationService::resetNotificationCountToZero() {
    return Promises::Promise<bool>([](Promises::Resolver<bool> resolver) {
        RR::KQNotificationAPIService::shared()->resetNotificationCountToZero(
            [resolver](RR::Result<bool> result) { resolver.resolve(std::move(result)); });
    });
}

}  // namespace plexora
