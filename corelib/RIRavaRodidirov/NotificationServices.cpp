#include "RIRavaRodidirov/NotificationServices.h"

#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include <nlohmann/json.hpp>

#include <mutex>

namespace RIRavaRodidirov {

namespace {

struct NotificationServiceSlot {
    std::mutex mutex;
    std::shared_ptr<KQNotificationAPIService> service;
};

NotificationServiceSlot& notificationServiceSlot() {
    static auto* made = new NotificationServiceSlot();
    return *made;
}

Base::Error payloadFault(const std::string& message) {
    return Base::makeError<PlexoraError::NotificationError>(message);
}

std::optional<std::string> payloadText(const nlohmann::json& object, const char* key) {
    if (!object.contains(key)) return std::nullopt;
    const auto& value = object[key];
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    return std::nullopt;
}

}  // namespace

std::optional<KQNotification::Category> notificationCategory(int rawValue) {
    if (rawValue < 0 || rawValue > 7) return std::nullopt;
    return static_cast<KQNotification::Category>(rawValue);
}

int rawValue(KQNotification::Category category) {
    return static_cast<int>(category);
}

Result<KQNotification> NotificationInfoNewParser::notification(const std::string& jsonObjectText) {
    const auto object = nlohmann::json::parse(jsonObjectText, nullptr, false);
    if (object.is_discarded() || !object.is_object())
        return Base::makeUnexpected(payloadFault("The notification is not a JSON object."));
    KQNotification made;
    const auto id = payloadText(object, "notificationID");
    const auto message = payloadText(object, "message");
    if (!id || id->empty()) return Base::makeUnexpected(payloadFault("The notification has no identifier."));
    if (!message) return Base::makeUnexpected(payloadFault("The notification has no message."));
    made.notificationID = *id;
    made.message = *message;
    if (object.contains("category") && object["category"].is_number_integer()) {
        const auto category = notificationCategory(object["category"].get<int>());
        if (!category) return Base::makeUnexpected(payloadFault("The notification's category is unknown."));
        made.category = *category;
    }
    if (object.contains("isRead") && object["isRead"].is_boolean())
        made.isRead = object["isRead"].get<bool>();
    if (object.contains("isRedirectable") && object["isRedirectable"].is_boolean())
        made.isRedirectable = object["isRedirectable"].get<bool>();
    made.title = payloadText(object, "title");
    made.dateString = payloadText(object, "date").value_or("");
    if (const auto environment = payloadText(object, "environment"))
        made.environment = environmentFromRaw(*environment);
    made.userID = payloadText(object, "userID");
    return made;
}

KQNotificationAPIService::~KQNotificationAPIService() = default;

std::shared_ptr<KQNotificationAPIService> KQNotificationAPIService::shared() {
    auto& slot = notificationServiceSlot();
    {
        std::lock_guard lock(slot.mutex);
        if (slot.service) return slot.service;
    }
    return ServiceLocator::defaultBackend();
}

void KQNotificationAPIService::setShared(std::shared_ptr<KQNotificationAPIService> service) {
    auto& slot = notificationServiceSlot();
    std::lock_guard lock(slot.mutex);
    slot.service = std::move(service);
}

}  // namespace RIRavaRodidirov
