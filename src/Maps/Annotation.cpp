/*
 * Stores a map pin's position and icon texts; the texts arrive by value and are moved into the
 * members, which spares a second copy.
 */
#include "Maps/Annotation.h"

namespace plexora {

Annotation::Annotation(CoreLocation::CLLocationCoordinate2D coordinate, std::optional<std::string> iconName,
                       std::optional<std::string> iconBGColor, std::optional<std::string> iconColor)
    : m_coordinate(coordinate),
      m_iconName(std::move(iconName)),
      m_iconBGColor(std::move(iconBGColor)),
      m_iconColor(std::move(iconColor)) {}

Annotation::~Annotation() = default;

}  // namespace plexora
