/*
 * Turns push payloads into notifications and keeps the process-wide notification service. A
 * payload is parsed to a JSON object, then read field by field; a failure on the way comes back as
 * a NotificationError result. The service lives in a mutex-guarded slot, and until one is set, or
 * after a null one is set, callers get the default backend.
 */
#include "RIRavaRodidirov/NotificationServices.h"
#include "RIRavaRodidirov/CallGuard.h"

#include "RIRavaRodidirov/JSONReading.h"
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
    // Allocated once and never destroyed, so the slot stays usable for code that still runs while
    // other statics are torn down at exit.
    static auto* made = new NotificationServiceSlot();
    return *made;
}

Base::Error payloadFault(const std::string& message) {
    return Base::makeError<PlexoraError::NotificationError>(message);
}

// A text, or a whole number written as one (identifiers come as either).
std::optional<std::string> payloadText(const nlohmann::json& object, const char* key) {
    // A missing key and an explicit null both give no value, so callers treat them alike; the
    // number 42 becomes "42".
    const auto* value = jsonreading::find(object, key);
    if (!value || value->is_null()) return std::nullopt;
    if (value->is_number_integer()) return std::to_string(jsonreading::integer(object, key, "", 0));
    return jsonreading::textValue(*value, key);
}

}  // namespace

std::optional<KQNotification::Category> notificationCategory(int rawValue) {
    // The bounds have to follow the enumeration: a cast from outside 0 to 7 would give a category
    // that no case handles.
    if (rawValue < 0 || rawValue > 7) return std::nullopt;
    return static_cast<KQNotification::Category>(rawValue);
}

int rawValue(KQNotification::Category category) {
    return static_cast<int>(category);
}

namespace {

// May throw jsonreading::Fault, so it is called inside the try block of notification().
Result<KQNotification> readNotification(const nlohmann::json& object) {
    KQNotification made;
    const auto id = payloadText(object, "notificationID");
    const auto message = payloadText(object, "message");
    // An empty identifier is refused like a missing one, while an empty message is accepted below.
    if (!id || id->empty()) return Base::makeUnexpected(payloadFault("The notification has no identifier."));
    if (!message) return Base::makeUnexpected(payloadFault("The notification has no message."));
    made.notificationID = *id;
    made.message = *message;
    // Without the key the category keeps the default of KQNotification; with it, an unknown number
    // fails the whole notification.
    if (jsonreading::find(object, "category")) {
        const auto raw = jsonreading::integer(object, "category", "", 0);
        // The range is tested before the cast to int, so a number too large for int cannot wrap
        // round to a valid category.
        const auto category = raw < 0 || raw > 7 ? std::nullopt : notificationCategory(int(raw));
        if (!category) return Base::makeUnexpected(payloadFault("The notification's category is unknown."));
        made.category = *category;
    }
    // The current value is passed as the fallback, so an absent flag leaves the default in place.
    made.isRead = jsonreading::flag(object, "isRead", "", made.isRead);
    made.isRedirectable = jsonreading::flag(object, "isRedirectable", "", made.isRedirectable);
    made.title = payloadText(object, "title");
    // A missing date becomes an empty text, whereas a missing title or user stays without a value.
    made.dateString = payloadText(object, "date").value_or("");
    if (const auto environment = payloadText(object, "environment"))
        made.environment = environmentFromRaw(*environment);
    made.userID = payloadText(object, "userID");
    return made;
}

}  // namespace

Result<KQNotification> NotificationInfoNewParser::notification(const std::string& jsonObjectText) {
    const auto object = jsonreading::parse(jsonObjectText, "The notification");
    if (!object || !object->is_object())
        return Base::makeUnexpected(payloadFault("The notification is not a JSON object."));
    try {
        return readNotification(*object);
    } catch (const jsonreading::Fault& fault) {
        return Base::makeUnexpected(
            payloadFault(std::string("The notification cannot be read: ") + fault.what()));
    }
}

KQNotificationAPIService::~KQNotificationAPIService() = default;

std::shared_ptr<KQNotificationAPIService> KQNotificationAPIService::shared() {
    return callguard::boundary<KQNotificationAPIService>();
}

std::shared_ptr<KQNotificationAPIService> KQNotificationAPIService::installed() {
    auto& slot = notificationServiceSlot();
    {
        // The lock covers only the look at the slot; it is released before the default backend is
        // asked for, so that call never runs under this mutex.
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
