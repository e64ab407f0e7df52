#pragma once
// Places on the earth: a coordinate in degrees and a location with the
// great-circle distance between two of them, in metres.

namespace CoreLocation {

using CLLocationDegrees = double;
using CLLocationDistance = double;

struct CLLocationCoordinate2D {
    CLLocationDegrees latitude = 0;
    CLLocationDegrees longitude = 0;

    bool operator==(const CLLocationCoordinate2D&) const = default;
};

// Latitude within ±90 and longitude within ±180.
bool CLLocationCoordinate2DIsValid(CLLocationCoordinate2D coordinate);

// The largest distance the platform reports.
constexpr CLLocationDistance CLLocationDistanceMax = 1.7976931348623157e308;

class CLLocation {
public:
    // At latitude 0 and longitude 0.
    CLLocation() = default;
    CLLocation(CLLocationDegrees latitude, CLLocationDegrees longitude);

    CLLocationCoordinate2D coordinate() const { return m_coordinate; }
    // Metres along the earth's surface (a sphere of the mean radius).
    CLLocationDistance distance(const CLLocation& from) const;

    bool operator==(const CLLocation&) const = default;

private:
    CLLocationCoordinate2D m_coordinate;
};

// The sphere's radius the distances use, in metres.
constexpr double earthRadiusMetres = 6371008.8;

}  // namespace CoreLocation
