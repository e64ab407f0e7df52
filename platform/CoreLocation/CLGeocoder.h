#pragma once
// Turns a place's name into its position from a small gazetteer: the
// countries the sample's regions name, and whatever a test adds. The answer
// comes on the main queue.

#include "CoreLocation/CLLocation.h"

#include "Base/Error.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace CoreLocation {

struct CLPlacemark {
    std::string name;
    std::optional<CLLocation> location;
};

class CLGeocoder {
public:
    using Completion = std::function<void(std::vector<CLPlacemark>, Base::Error)>;

    // Names match whole, ignoring case; an unknown name answers no
    // placemarks and an error.
    void geocodeAddressString(const std::string& address, Completion completion) const;

    // Adds or replaces a named place for every geocoder; reset drops the added ones.
    static void addPlace(const std::string& name, CLLocation location);
    static void resetPlaces();
};

// The failure of a name the geocoder does not know.
class CLGeocodeError final : public Base::ErrorBase {
public:
    std::string localizedDescription() const override;
};

}  // namespace CoreLocation
