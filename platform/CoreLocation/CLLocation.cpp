/*
 * Checks coordinate ranges and measures great-circle distances on a sphere.
 */
#include "CoreLocation/CLLocation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace CoreLocation {

// Both bounds are inclusive, and a NaN fails the comparison, so it counts as invalid.
bool CLLocationCoordinate2DIsValid(CLLocationCoordinate2D coordinate) {
    return std::abs(coordinate.latitude) <= 90 && std::abs(coordinate.longitude) <= 180;
}

CLLocation::CLLocation(CLLocationDegrees latitude, CLLocationDegrees longitude)
    : m_coordinate{latitude, longitude} {}

CLLocationDistance CLLocation::distance(const CLLocation& from) const {
    constexpr double radians = std::numbers::pi / 180;
    const double lat1 = m_coordinate.latitude * radians;
    const double lat2 = from.m_coordinate.latitude * radians;
    const double dLat = lat2 - lat1;
    // No wrap at the date line is needed: from 179 to -179 the difference is -358 degrees, and the
    // squared sine of its half equals that for 2 degrees.
    const double dLon = (from.m_coordinate.longitude - m_coordinate.longitude) * radians;
    // Haversine: exact enough at a metre, stable for small distances.
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding may lift the root just above 1 for opposite points, where asin would give NaN.
    return 2 * earthRadiusMetres * std::asin(std::min(1.0, std::sqrt(a)));
}

}  // namespace CoreLocation
