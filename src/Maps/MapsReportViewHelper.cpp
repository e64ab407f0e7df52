/*
 * Turns an address text into a coordinate, reads the device's model and region, and hands a route
 * to a maps application. Both route openers build a link text, through mapsRouteText for the web
 * addresses or directly for the Google Maps application, and pass it to openMapsText, which opens
 * it when it parses as a URL. Nothing is kept between calls but the two constant addresses, so the
 * methods need no order.
 */
#include "Maps/MapsReportViewHelper.h"

#include "Maps/MapsInteractor.h"

#include "RIRavaRodidirov/Plexora.h"

#include "CoreLocation/CLGeocoder.h"
#include "Foundation/Locale.h"
#include "Foundation/URL.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIDevice.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using CoreLocation::CLLocation;

const std::string& MapsReportViewHelper::platformMapsWebAddress() {
    static const std::string address = "https://maps.platform.invalid/";
    return address;
}

const std::string& MapsReportViewHelper::googleMapsWebAddress() {
    static const std::string address = "https://maps.google.com/";
    return address;
}

void MapsReportViewHelper::getCLLocation(const std::string& addressString,
                                         std::function<void(std::optional<CLLocation>)> locationCompletion) {
    CoreLocation::CLGeocoder().geocodeAddressString(
        addressString, [completion = std::move(locationCompletion)](
                           std::vector<CoreLocation::CLPlacemark> placemarks, Base::Error error) {
            // Starts as a default location rather than an empty optional, so the callback gets a
            // value even when the lookup fails; a caller can't tell failure by testing for
            // nullopt. When several placemarks come back, the first one decides.
            std::optional<CLLocation> location = CLLocation();
            if (error) RR::printOnDebug(error->localizedDescription());
            if (!placemarks.empty()) {
                // A placemark without a place keeps the default (0, 0).
                if (placemarks.front().location) location = placemarks.front().location;
            } else {
                RR::printOnDebug("Problem with the data received from geocoder");
            }
            if (completion) completion(location);
        });
}

bool MapsReportViewHelper::isIphoneX() {
    const std::string model = UIKit::UIDevice::current().machineIdentifier();
    // Two exact models, then a whole family by prefix: rfind with position 0 matches only at the
    // start, so "iPhone11,8" passes and "iPhone12,1" does not.
    return model == "iPhone10,3" || model == "iPhone10,6" || model.rfind("iPhone11,", 0) == 0;
}

std::optional<std::string> MapsReportViewHelper::countryName() {
    const auto locale = Foundation::Locale::current();
    RR::printOnDebug(locale.identifier());
    const auto region = locale.regionCode();
    // A locale can lack a region: "en_US" has "US" to name, a bare "en" has none and answers
    // nullopt.
    if (!region) return std::nullopt;
    auto name = locale.localizedStringForRegionCode(*region);
    if (name) RR::printOnDebug(*name);
    return name;
}

namespace {

std::string mapsRouteText(const std::string& webAddress, const std::string& latitude,
                          const std::string& longitude, const std::optional<CLLocation>& deviceLocation) {
    std::string start;
    if (deviceLocation) {
        start = MapsInteractor::decimalText(deviceLocation->coordinate().latitude) + "," +
                MapsInteractor::decimalText(deviceLocation->coordinate().longitude);
    }
    // Without a device location, "48.85" and "2.35" give "?saddr=&daddr=48.85,2.35" after the
    // address. Both texts go in as they are, without percent-encoding.
    return webAddress + "?saddr=" + start + "&daddr=" + latitude + "," + longitude;
}

void openMapsText(const std::string& text) {
    if (auto url = Foundation::URL::make(text)) UIKit::UIApplication::shared().open(*url);
}

}  // namespace

void MapsReportViewHelper::openMapsForLocation(const std::string& latitude, const std::string& longitude,
                                               const std::optional<CLLocation>& deviceLocation) {
    openMapsText(mapsRouteText(platformMapsWebAddress(), latitude, longitude, deviceLocation));
}

void MapsReportViewHelper::openGoogleMapsForLocation(const std::string& latitude,
                                                     const std::string& longitude,
                                                     const std::optional<CLLocation>& deviceLocation) {
    auto& application = UIKit::UIApplication::shared();
    const auto scheme = Foundation::URL::make("comgooglemaps://");
    // The installed application is preferred over the web address. Its link leaves saddr empty
    // whatever deviceLocation holds; only the web route below uses it.
    if (scheme && application.canOpenURL(*scheme)) {
        openMapsText("comgooglemaps://?saddr=&daddr=" + latitude + "," + longitude);
        return;
    }
    openMapsText(mapsRouteText(googleMapsWebAddress(), latitude, longitude, deviceLocation));
}

}  // namespace plexora
