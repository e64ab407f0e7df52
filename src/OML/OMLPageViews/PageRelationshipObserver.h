#pragma once
// The "relationship_<id>" observation of one element view whose base is not
// PageParentView (charts, gauges, embedded reports and forms): observing
// again drops the former name first, and an element without an id or
// without a relationship observes nothing.

#include "OML/OMLPageNotifications.h"

#include "Foundation/NotificationCenter.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class PageRelationshipObserver {
public:
    template <typename T>
    void observe(const std::shared_ptr<T>& target, const std::string& identifier, bool hasRelationship,
                 void (T::*action)(const Foundation::Notification&)) {
        stop(target.get());
        if (identifier.empty() || !hasRelationship) return;
        const auto name = relationshipNotificationName(identifier);
        Foundation::NotificationCenter::defaultCenter().addObserver(
            target, Foundation::Notification::Name(name), nullptr, action);
        m_name = name;
    }
    const std::optional<std::string>& name() const { return m_name; }

private:
    void stop(Foundation::ObjectIdentity target);

    std::optional<std::string> m_name;
};

// The page's action a relationship notification carries; none for any other object.
std::optional<PageNotificationActionType> pageNotificationAction(
    const Foundation::Notification& notification);

}  // namespace plexora
