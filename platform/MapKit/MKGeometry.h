#pragma once
// Regions of the map: a centre and a span in degrees, made from distances in
// metres, and the map types.

#include "CoreLocation/CLLocation.h"

namespace MapKit {

using CoreLocation::CLLocationCoordinate2D;
using CoreLocation::CLLocationDegrees;
using CoreLocation::CLLocationDistance;

struct MKCoordinateSpan {
    CLLocationDegrees latitudeDelta = 0;
    CLLocationDegrees longitudeDelta = 0;
    bool operator==(const MKCoordinateSpan&) const = default;
};

struct MKCoordinateRegion {
    CLLocationCoordinate2D center;
    MKCoordinateSpan span;
    bool operator==(const MKCoordinateRegion&) const = default;
};

// Metres along a meridian per degree of latitude.
double metresPerDegreeOfLatitude();

// A region `latitudinalMeters` tall and `longitudinalMeters` wide around a centre.
MKCoordinateRegion MKCoordinateRegionMakeWithDistance(CLLocationCoordinate2D centerCoordinate,
                                                      CLLocationDistance latitudinalMeters,
                                                      CLLocationDistance longitudinalMeters);

enum class MKMapType { standard, satellite, hybrid };

}  // namespace MapKit
