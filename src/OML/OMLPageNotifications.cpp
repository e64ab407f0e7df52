/*
 * Each name is a fixed prefix plus the id, so a post reaches just the observers of that one
 * element or text. Observers must build their name through the same functions, as a differing name
 * is simply not heard.
 */
#include "OML/OMLPageNotifications.h"

#include "Foundation/NotificationCenter.h"

namespace plexora {

std::string relationshipNotificationName(const std::string& elementId) {
    return "relationship_" + elementId;
}

std::string externalDataNotificationName(const std::string& dataId) {
    return "external_data_" + dataId;
}

void postRelationshipNotification(const std::string& elementId, const PageNotificationActionType& action) {
    Foundation::NotificationCenter::defaultCenter().post(
        Foundation::Notification::Name(relationshipNotificationName(elementId)),
        Foundation::AnyObject::of(action));
}

void postExternalDataNotification(const std::string& dataId, const std::string& text) {
    Foundation::NotificationCenter::defaultCenter().post(
        Foundation::Notification::Name(externalDataNotificationName(dataId)),
        Foundation::AnyObject::of(text));
}

}  // namespace plexora
