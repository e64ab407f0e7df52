#include "OML/OMLPageViews/PageRelationshipObserver.h"

namespace plexora {

void PageRelationshipObserver::stop(Foundation::ObjectIdentity target) {
    if (!m_name) return;
    Foundation::NotificationCenter::defaultCenter().removeObserver(target,
                                                                   Foundation::Notification::Name(*m_name));
    m_name.reset();
}

std::string pageElementIdentifier(const std::optional<std::string>& markupId,
                                  const std::string& componentId) {
    return markupId && !markupId->empty() ? *markupId : componentId;
}

std::optional<PageNotificationActionType> pageNotificationAction(
    const Foundation::Notification& notification) {
    const auto action = notification.object.as<PageNotificationActionType>();
    if (!action) return std::nullopt;
    return *action;
}

}  // namespace plexora
