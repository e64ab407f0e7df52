#pragma once
// What the map report screen needs of the platform outside the map: an
// address text turned into a place, the device's country name, the first
// notched phone models, and a route handed to a maps application.

#include "CoreLocation/CLLocation.h"

#include <functional>
#include <optional>
#include <string>

namespace plexora {

struct MapsReportViewHelper {
    // The web addresses of the platform's maps service and of Google Maps.
    static const std::string& platformMapsWebAddress();
    static const std::string& googleMapsWebAddress();

    // Answers once, on the main queue; a failed lookup answers (0, 0).
    static void getCLLocation(
        const std::string& addressString,
        std::function<void(std::optional<CoreLocation::CLLocation>)> locationCompletion);
    static bool isIphoneX();
    // The current locale's region, named in the locale's language.
    static std::optional<std::string> countryName();
    // Without a device location the route starts nowhere ("saddr=").
    static void openMapsForLocation(const std::string& latitude, const std::string& longitude,
                                    const std::optional<CoreLocation::CLLocation>& deviceLocation);
    static void openGoogleMapsForLocation(const std::string& latitude, const std::string& longitude,
                                          const std::optional<CoreLocation::CLLocation>& deviceLocation);
};

}  // namespace plexora
