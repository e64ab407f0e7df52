#include "OML/OMLPageNotifications.h"

namespace plexora {

std::string relationshipNotificationName(const std::string& elementId) {
    return "relationship_" + elementId;
}
std::string externalDataNotificationName(const std::string& dataId) {
    return "external_data_" + dataId;
}

}  // namespace plexora
