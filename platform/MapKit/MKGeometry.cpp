/*
 * Turns a ground size in metres into a region in degrees.
 */
#include "MapKit/MKGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace MapKit {

double metresPerDegreeOfLatitude() {
    return CoreLocation::earthRadiusMetres * std::numbers::pi / 180;
}

MKCoordinateRegion MKCoordinateRegionMakeWithDistance(CLLocationCoordinate2D centerCoordinate,
                                                      CLLocationDistance latitudinalMeters,
                                                      CLLocationDistance longitudinalMeters) {
    const double perDegree = metresPerDegreeOfLatitude();
    // Degrees of longitude narrow towards the poles: at latitude 60 the cosine is 0.5, so a given
    // width needs twice the degrees. The floor keeps the division finite at a pole.
    const double shrink = std::max(1e-6, std::cos(centerCoordinate.latitude * std::numbers::pi / 180));
    MKCoordinateSpan span{std::min(180.0, latitudinalMeters / perDegree),
                          std::min(360.0, longitudinalMeters / (perDegree * shrink))};
    return {centerCoordinate, span};
}

}  // namespace MapKit
