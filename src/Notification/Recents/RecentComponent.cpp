#include "Notification/Recents/RecentComponent.h"

namespace plexora {

bool RecentComponent::operator==(const RecentComponent& other) const {
    const auto environment = [](const RIRavaRodidirov::OptionalEnvironmentInfo& info) {
        return info ? std::optional(info->environment) : std::nullopt;
    };
    return component.linkName() == other.component.linkName() &&
           component.appLinkName() == other.component.appLinkName() &&
           component.workSpaceName() == other.component.workSpaceName() &&
           environment(environmentInfo) == environment(other.environmentInfo);
}

}  // namespace plexora
