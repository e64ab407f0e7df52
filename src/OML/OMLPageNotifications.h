#pragma once
// The page's in-process notifications, all on the default centre:
// "relationship_<element id>" carries a PageNotificationActionType (show or
// hide the element's loader, or its new markup); "external_data_<data id>"
// carries the fetched text (empty when the fetch failed).

#include "OMLKit/XMLNode.h"

#include <optional>
#include <string>

namespace plexora {

struct PageNotificationActionType {
    enum class Kind : unsigned char { update, showLoader, hideLoader };
    Kind kind = Kind::showLoader;
    // The element's new markup, for update.
    std::optional<OMLKit::XMLNode> node;

    static PageNotificationActionType update(OMLKit::XMLNode node) { return {Kind::update, std::move(node)}; }
    static PageNotificationActionType showLoader() { return {Kind::showLoader, std::nullopt}; }
    static PageNotificationActionType hideLoader() { return {Kind::hideLoader, std::nullopt}; }
    bool operator==(const PageNotificationActionType&) const = default;
};

// Posted by the page when one of its AR viewers turns its camera on; the
// object is that viewer's identifier text.
inline constexpr const char* activeARViewNotificationName = "active_AR_view";

std::string relationshipNotificationName(const std::string& elementId);
std::string externalDataNotificationName(const std::string& dataId);
void postRelationshipNotification(const std::string& elementId, const PageNotificationActionType& action);
void postExternalDataNotification(const std::string& dataId, const std::string& text);

}  // namespace plexora
